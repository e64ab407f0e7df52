#pragma once
// The values kept as JSON text (a file's metadata, a recording's length, a
// sub-form row's loading and media info) read back through their own fromJSON.

#include "Foundation/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace plexora {

template <typename T>
Base::Expected<T, Base::Error> decodeJSONText(std::string_view text) {
    auto json = Foundation::parseJSON(text);
    if (!json) return Base::makeUnexpected(json.error());
    return T::fromJSON(*json);
}

}  // namespace plexora
