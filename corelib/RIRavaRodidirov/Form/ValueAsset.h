#pragma once
// A stored field value in its coded form, the way a sub-form row keeps the
// values it was loaded with. The form is a keyed object whose "type" names
// the kind ("text", "decision", "singleSelect", "multiSelect", "media",
// "image", "crm", "ar") beside that kind's own members; bytes are base64.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Base/Error.h"
#include "Base/Expected.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

namespace RIRavaRodidirov {

struct ValueAsset {
    FieldValue value;

    std::string encoded() const;
    static Base::Expected<ValueAsset, Base::Error> decode(std::string_view json);
    // The same form as a member of a larger record; `path` names it in errors.
    nlohmann::json toJSON() const;
    static Base::Expected<ValueAsset, Base::Error> fromJSON(const nlohmann::json& json, std::string path = {});

    bool operator==(const ValueAsset&) const = default;
};

}  // namespace RIRavaRodidirov
