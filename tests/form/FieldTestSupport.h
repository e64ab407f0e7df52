#pragma once
// Small builders of core fields for the view-model tests.

#include <memory>
#include <string>

#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/Fields.h"

#include <gtest/gtest.h>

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

// Texts come back as "T(<key>)", so a test sees which key a view model asked
// for; the provider is cleared again after each test.
class TranslatedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        plexora::setViewModelTextProvider([](std::string_view key) { return "T(" + std::string(key) + ")"; });
    }
    void TearDown() override { plexora::setViewModelTextProvider(nullptr); }
};

}  // namespace formtest
