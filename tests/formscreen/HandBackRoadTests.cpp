// One road for what the screens a tapped field opens hand back, on the form
// and in a sub-form row: a date picker's Done and Clear, a choice picker's
// single and multiple selection and a record chooser's pick and removal show
// the same on both screens and reach the record alike.

#include "FormAndRowFixture.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionDelegate.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/Pickers/PickerDelegate.h"

#include "UIKit/TestDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace handbackroad {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::Not;

constexpr const char* kFields = R"(
    {"type": "date", "linkName": "due", "displayName": "Due"},
    {"type": "dropdown", "linkName": "size", "displayName": "Size",
     "choices": [{"key": "s", "value": "Small"}, {"key": "l", "value": "Large"}]},
    {"type": "multiselect", "linkName": "kit", "displayName": "Kit",
     "choices": [{"key": "g", "value": "Gloves"}, {"key": "h", "value": "Helmet"}]},
    {"type": "crm", "linkName": "lead", "displayName": "Lead", "module": 0})";

// A value as one line: a text as it stands, choices by their keys, a record by its id.
std::string line(const rr::InputValues& value) {
    if (const auto* text = value.as<rr::TextFieldValue>()) return text->value;
    if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>())
        return single->selectedChoice ? single->selectedChoice->key : "(none)";
    if (const auto* multi = value.as<rr::MultiSelectChoiceFieldValue>()) {
        std::string keys;
        for (const auto& choice : multi->selectedChoices) keys += (keys.empty() ? "" : ",") + choice.key;
        return keys.empty() ? "(none)" : keys;
    }
    if (const auto* crm = value.as<std::optional<rr::CRMFieldValue>>()) return *crm ? (*crm)->id : "(none)";
    if (value.isNone()) return "(none)";
    return "?";
}

// The rows' owner, keeping the last value it was given for each field.
class HandBackOwner final : public QuietSubFormOwner {
public:
    std::map<std::string, std::string> given;
    void update(const rr::InputValues& value, const rr::FieldAccessPath& path, bool, bool) override {
        given[path.fieldLinkName()] = line(value);
    }
    void didEndEditing(const rr::InputValues& value, const rr::FieldAccessPath& path, bool, bool) override {
        given[path.fieldLinkName()] = line(value);
    }
};

class HandBackRoadTest : public FormAndRowFixture {
protected:
    void SetUp() override {
        FormAndRowFixture::SetUp();
        open(kFields, owner);
    }
    // The screen's field editor, which the pickers and choosers answer.
    template <typename Delegate>
    std::shared_ptr<Delegate> screenAs() const {
        if (inRow()) return std::static_pointer_cast<Delegate>(rowPresenter->fieldEditor());
        return std::static_pointer_cast<Delegate>(formPresenter->fieldEditor());
    }
    plexora::PickerUserInfo openedFor(const std::string& linkName) const {
        return plexora::PickerUserInfo{{{linkName, std::any(field(linkName))}}};
    }
    plexora::ChoiceModel choice(const std::string& linkName, std::size_t index) const {
        return field(linkName).as<plexora::ChoiceViewModelProtocol>()->choiceModels().at(index);
    }
    // The chooser's list as the person saw it.
    plexora::CRMViewModel chooser() const {
        auto crm = *field("lead").as<plexora::CRMViewModel>();
        crm.records.clear();
        for (const std::string id : {"c1", "c2"}) {
            rr::CRMFieldValue value;
            value.id = id;
            value.displayText = id == "c1" ? "Asha Verma" : "Ravi Rao";
            crm.records.emplace_back(value, rr::ModuleType::leads);
        }
        return crm;
    }
    // What the form's engine holds, or what the row's owner was last given.
    std::string stored(const std::string& linkName) {
        if (inRow()) {
            const auto found = owner->given.find(linkName);
            return found == owner->given.end() ? "(nothing)" : found->second;
        }
        return line(engineValue(linkName));
    }

    std::shared_ptr<HandBackOwner> owner = std::make_shared<HandBackOwner>();
};

TEST_P(HandBackRoadTest, WhatAPickerHandsBackShowsAndIsHandedOnAlike) {
    struct Case {
        const char* what;
        const char* linkName;
        std::function<void()> answer;
        const char* shown;  // a text the field then shows; none: see gone
        const char* gone;   // a text the field no longer shows
        const char* storedAfter;
    };
    const std::vector<Case> cases = {
        {"a date picked", "due",
         [&] { screenAs<plexora::PickerDelegate>()->pickerDonePressed("01-Jan-2027", openedFor("due")); },
         "01-Jan-2027", nullptr, "01-Jan-2027"},
        {"the date cleared", "due",
         [&] { screenAs<plexora::PickerDelegate>()->pickerClearPressed(openedFor("due")); }, nullptr,
         "01-Jan-2027", ""},
        {"a choice picked", "size",
         [&] {
             screenAs<plexora::ChoiceSelectionDelegate>()->didSelectChoice(choice("size", 1), field("size"));
         },
         "Large", nullptr, "l"},
        {"two choices picked", "kit",
         [&] {
             screenAs<plexora::ChoiceSelectionDelegate>()->didSelectChoices(
                 {choice("kit", 0), choice("kit", 1)}, field("kit"));
         },
         "Gloves, Helmet", nullptr, "g,h"},
        {"a record chosen", "lead",
         [&] { screenAs<plexora::CRMChoiceRecordPageDelegate>()->selectedCRMChoice(1, chooser()); },
         "Ravi Rao", nullptr, "c2"},
        {"the record removed", "lead",
         [&] {
             const auto list = chooser();
             screenAs<plexora::CRMChoiceRecordPageDelegate>()->deSelectedCRMChoice(list.records[1], list);
         },
         nullptr, "Ravi Rao", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(inRow() ? "row: " : "form: ") + c.what);
        c.answer();
        driver->pump();
        if (c.shown) {
            EXPECT_THAT(texts(), Contains(c.shown));
        }
        if (c.gone) {
            EXPECT_THAT(texts(), Not(Contains(c.gone)));
        }
        EXPECT_EQ(stored(c.linkName), c.storedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, HandBackRoadTest, ::testing::Bool(), formOrRow);

}  // namespace handbackroad
