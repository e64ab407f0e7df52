#pragma once
// Small builders of core fields for the view-model tests.

#include <memory>
#include <string>

#include "RIRavaRodidirov/Form/Fields.h"

namespace formtest {

inline RIRavaRodidirov::FieldBase named(std::string linkName) {
    RIRavaRodidirov::FieldBase base;
    base.linkName = linkName;
    base.displayName = "Label of " + linkName;
    return base;
}

inline RIRavaRodidirov::SubField textSub(RIRavaRodidirov::SubFieldType type, std::string linkName,
                                         std::string value = {}) {
    RIRavaRodidirov::SubField sub;
    sub.type = type;
    sub.linkName = std::move(linkName);
    sub.value = RIRavaRodidirov::TextFieldValue{std::move(value)};
    return sub;
}

inline RIRavaRodidirov::SubField choiceSub(RIRavaRodidirov::SubFieldType type, std::string linkName,
                                           std::optional<RIRavaRodidirov::Choice> selected = std::nullopt) {
    RIRavaRodidirov::SubField sub;
    sub.type = type;
    sub.linkName = std::move(linkName);
    sub.value = RIRavaRodidirov::SingleSelectChoiceFieldValue{{}, std::move(selected), {}, false};
    return sub;
}

}  // namespace formtest
