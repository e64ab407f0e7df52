#pragma once
// Reading and writing property lists, XML and binary ("bplist00"). Dates in
// XML are whole seconds in UTC, as the platform writes them; dates are kept
// between 1933 and 2069. A binary list whose shared objects would expand
// past a budget, or any list nested too deeply, is an error.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/PropertyListValue.h"

#include <string>

namespace Foundation {

// Why a property list could not be read or written.
class PropertyListError final : public Base::ErrorBase {
public:
    enum class Kind { malformed, unsupportedValue, io };
    PropertyListError(Kind kind, std::string detail) : m_kind(kind), m_detail(std::move(detail)) {}
    Kind kind() const { return m_kind; }
    const std::string& detail() const { return m_detail; }
    std::string localizedDescription() const override;

private:
    Kind m_kind;
    std::string m_detail;
};

class PropertyListSerialization {
public:
    enum class Format { xml, binary };

    // Detects the format from the first bytes.
    static Base::Expected<PropertyListValue, Base::Error> propertyList(const Data& data,
                                                                       Format* format = nullptr);
    static Base::Expected<PropertyListValue, Base::Error> propertyListFromXML(std::string_view xml);
    static Base::Expected<PropertyListValue, Base::Error> propertyListFromBinary(const Data& data);

    // Null values (anywhere) are refused. Binary lists store a dictionary
    // holding only "CF$UID" and a non-negative integer as a reference, the
    // form reading gives such a reference back.
    static Base::Expected<Data, Base::Error> data(const PropertyListValue& value, Format format = Format::xml);
    static Base::Expected<std::string, Base::Error> xmlString(const PropertyListValue& value);

    // File helpers: the write is atomic (a temporary file renamed into place).
    static Base::Expected<PropertyListValue, Base::Error> read(const std::string& path);
    static Base::Expected<Base::Unit, Base::Error> write(const PropertyListValue& value, const std::string& path);

    // ISO 8601 in UTC ("2026-01-01T00:00:00Z"), the plist date text.
    static std::string iso8601(const Date& date);
    static std::optional<Date> dateFromISO8601(std::string_view text);
};

}  // namespace Foundation
