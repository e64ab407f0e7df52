#pragma once
// Helpers shared by the property-list and strings-table readers.

#include "Base/Error.h"
#include "Foundation/PropertyListSerialization.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Foundation::plist_detail {

// Deeper nesting than this is refused rather than recursed into.
constexpr int kMaxDepth = 512;

void appendUtf8(std::string& out, char32_t codePoint);

inline Base::Error malformed(std::string detail) {
    return Base::makeError<PropertyListError>(PropertyListError::Kind::malformed, std::move(detail));
}

Base::Expected<std::string, Base::Error> writeXML(const PropertyListValue& value);
Base::Expected<PropertyListValue, Base::Error> readXML(std::string_view xml);
Base::Expected<PropertyListValue, Base::Error> readBinary(const Data& data);

}  // namespace Foundation::plist_detail
