// One text-editing road for the form and a sub-form row: typing into the
// same kinds of fields, on the form and in a presented row editor, shows the
// same text while typing and once the edit ends, and hands on the same value.

#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace texteditroad {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using ::testing::Contains;

// The work order form's own text fields, again as the fields of a row.
constexpr const char* kRowFields = R"(
    {"type": "singleLine", "linkName": "Technician", "displayName": "Technician"},
    {"type": "decimal", "linkName": "Hours", "displayName": "Hours", "numberFormat": 4, "decimalLength": 2},
    {"type": "currency", "linkName": "Quote", "displayName": "Quote", "numberFormat": 1, "decimalLength": 2,
     "currencyDisplayText": "$"},
    {"type": "phoneNumber", "linkName": "Phone", "displayName": "Phone", "region": "IN"})";

// The row's owner, keeping the last value it was given for each field.
class TextOwner final : public QuietSubFormOwner {
public:
    std::map<std::string, std::string> typed;
    std::map<std::string, std::string> ended;
    void didChange(const rr::InputValues& value, const rr::FieldAccessPath& path) override {
        typed[path.fieldLinkName()] = text(value);
    }
    void didEndEditing(const rr::InputValues& value, const rr::FieldAccessPath& path, bool, bool) override {
        ended[path.fieldLinkName()] = text(value);
    }

private:
    static std::string text(const rr::InputValues& value) {
        const auto* held = value.as<rr::TextFieldValue>();
        return held ? held->value : "?";
    }
};

class TextEditRoadTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (inRow())
            openRow();
        else
            openWorkOrder();
    }
    bool inRow() const { return GetParam(); }

    void openWorkOrder() {
        form = openForm("field_service", "Add_Work_Order", "Add Work Order");
        ASSERT_TRUE(form);
        ASSERT_TRUE(driver->scrollToTop(*form->tableView()));
    }
    void openRow() {
        const auto subForm = oneRowSubForm("work", "Work", kRowFields);
        auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, owner);
        module.screen->setTitle("Work");
        row = module.screen;
        presentRowEditor(module.screen);
    }

    UIKit::UITextView* editor(const std::string& label) {
        auto* view = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(label));
        EXPECT_TRUE(view) << "no text view " << label << "\n" << driver->dump();
        return view;
    }
    // The value the form's engine holds, or the one the row's owner was last given.
    std::string stored(const std::string& linkName, bool ended) {
        if (inRow()) {
            const auto& heard = ended ? owner->ended : owner->typed;
            const auto found = heard.find(linkName);
            return found == heard.end() ? "(nothing)" : found->second;
        }
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
        const auto current = presenter->interactor()->form();
        const auto field = current ? current->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : rr::InputValues::none();
        const auto* text = value.as<rr::TextFieldValue>();
        return text ? text->value : "?";
    }

    std::shared_ptr<TextOwner> owner = std::make_shared<TextOwner>();
    std::shared_ptr<plexora::FormViewController> form;
    std::shared_ptr<plexora::SubFormViewController> row;
};

TEST_P(TextEditRoadTest, TypedTextShowsAndIsHandedOnAlikeWhileTypingAndOnceTheEditEnds) {
    struct Case {
        const char* label;
        const char* keys;
        const char* whileTyping;
        const char* shownAfter;
        const char* message;      // what the field says once the edit ends; none: nothing
        const char* storedAfter;  // none: a value of another kind than text
    };
    const Case cases[] = {
        {"Technician", "Pump 4", "Pump 4", "Pump 4", nullptr, "Pump 4"},
        // A grouped number is typed plain and shown with its grouping.
        {"Hours", "1234,5", "1234,5", "1.234,5", nullptr, "1234.5"},
        {"Quote", "1234.5", "1234.5", "1,234.5", nullptr, "1234.5"},
        // A number too short for its region is refused once the edit ends.
        {"Phone", "12", "12", "12", "Enter a valid phone number.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(inRow() ? "row: " : "form: ") + c.label);
        auto typed = driver->typeInto(c.label, c.keys);
        ASSERT_TRUE(typed) << typed.message();
        ASSERT_TRUE(editor(c.label));
        EXPECT_EQ(editor(c.label)->text(), c.whileTyping);
        ASSERT_TRUE(driver->pressReturn());
        driver->pump();
        ASSERT_TRUE(editor(c.label));
        EXPECT_FALSE(editor(c.label)->isFirstResponder());
        EXPECT_EQ(editor(c.label)->text(), c.shownAfter);
        if (c.storedAfter) {
            EXPECT_EQ(stored(c.label, true), c.storedAfter);
        }
        EXPECT_THAT(texts(), Contains(c.shownAfter));
        if (c.message) {
            EXPECT_THAT(texts(), Contains(c.message));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, TextEditRoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& place) {
                             return place.param ? "InARow" : "OnTheForm";
                         });

}  // namespace texteditroad
