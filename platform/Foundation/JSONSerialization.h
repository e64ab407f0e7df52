#pragma once
// JSON text to and from property-list values. Objects keep document order;
// null becomes the null value. Data and dates are not JSON and are refused.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/PropertyListValue.h"

#include <nlohmann/json_fwd.hpp>

namespace Foundation {

class JSONError final : public Base::ErrorBase {
public:
    explicit JSONError(std::string detail) : m_detail(std::move(detail)) {}
    const std::string& detail() const { return m_detail; }
    std::string localizedDescription() const override;

private:
    std::string m_detail;
};

struct JSONWritingOptions {
    bool prettyPrinted = false;
    bool sortedKeys = false;
    // Allow a root that is neither an array nor a dictionary.
    bool fragmentsAllowed = false;
};
struct JSONReadingOptions {
    bool fragmentsAllowed = false;
};

class JSONSerialization {
public:
    using WritingOptions = JSONWritingOptions;
    using ReadingOptions = JSONReadingOptions;

    static Base::Expected<PropertyListValue, Base::Error> jsonObject(const Data& data, ReadingOptions options = {});
    static Base::Expected<PropertyListValue, Base::Error> jsonObject(std::string_view text,
                                                                     ReadingOptions options = {});
    static Base::Expected<Data, Base::Error> data(const PropertyListValue& value, WritingOptions options = {});
    static Base::Expected<std::string, Base::Error> string(const PropertyListValue& value,
                                                           WritingOptions options = {});
    // An array or dictionary holding only JSON types, with finite numbers.
    static bool isValidJSONObject(const PropertyListValue& value);

    // Conversions to the JSON library's values. Going to JSON, data becomes
    // base64 text and a date its ISO 8601 text, so nothing is dropped.
    static nlohmann::ordered_json toJSON(const PropertyListValue& value);
    static PropertyListValue fromJSON(const nlohmann::json& json);
    static PropertyListValue fromJSON(const nlohmann::ordered_json& json);
};

}  // namespace Foundation
