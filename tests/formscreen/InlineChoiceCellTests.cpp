// Radio and check-box fields with few choices, listed inside their cells as
// a person meets them: rows of one to three choices by device and section,
// a tap picks (and a second tap on a radio choice clears), the radio
// field's "other" text, disabled fields, and rows kept when only the
// selection changes.

#include "FormScreenFixture.h"

#include "Form/Cells/ChoiceCells/InlineChoices/InlineChoiceCell.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

#include <gmock/gmock.h>

namespace inlinechoicecells {

using namespace formscreen;
using plexora::InlineChoiceCell;
using plexora::InlineChoiceView;
using ::testing::ElementsAre;

const std::string visitFields = R"(
    {"type": "radio", "linkName": "kind", "displayName": "Kind", "itemsPerRow": 3, "allowOther": true,
     "choices": [{"key": "a", "value": "Install"}, {"key": "b", "value": "Repair"},
                 {"key": "c", "value": "Survey"}, {"key": "d", "value": "Audit"},
                 {"key": "e", "value": "Remove"}]},
    {"type": "checkbox", "linkName": "checks", "displayName": "Checks", "itemsPerRow": 3, "allowOther": true,
     "choices": [{"key": "p", "value": "Power off"}, {"key": "q", "value": "PPE worn"},
                 {"key": "r", "value": "Area taped"}]},
    {"type": "radio", "linkName": "locked", "displayName": "Locked", "itemsPerRow": 3, "disabled": true,
     "choices": [{"key": "x", "value": "Yes"}, {"key": "y", "value": "No"}], "selected": "x"},
    {"type": "singleLine", "linkName": "note", "displayName": "Note"})";

class InlineChoiceCellTest : public FormScreenFixture {
protected:
    static Form visitForm(const std::string& fieldsJson = visitFields) {
        return parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                             "appOwnerName": "owner", "buttons": [], "fields": [)" +
                         fieldsJson + "]}");
    }
    void open(const std::string& fieldsJson = visitFields) { open(visitForm(fieldsJson)); }
    void open(const Form& form) {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    InlineChoiceCell* cellOf(const std::string& name) {
        auto* found = driver->findView([&](const UIKit::UIView& view) {
            const auto* cell = dynamic_cast<const InlineChoiceCell*>(&view);
            return cell && cell->viewModel() && cell->viewModel()->displayName() == name;
        });
        if (!found) ADD_FAILURE() << "no inline cell for " << name << "\n" << driver->dump();
        return dynamic_cast<InlineChoiceCell*>(found);
    }
    // The rows as a person reads them: "Install|Repair|Survey", a picked
    // choice with "*", an invisible placeholder as "_".
    static std::vector<std::string> rows(const InlineChoiceCell& cell) {
        std::vector<std::string> out;
        for (const auto& row : cell.choiceViews()) {
            std::string line;
            for (const auto* view : row) {
                std::string shown = view->alpha() == 0 ? "_" : view->textLabel()->text();
                if (view->isSelected()) shown += "*";
                line += (line.empty() ? "" : "|") + shown;
            }
            out.push_back(line);
        }
        return out;
    }
    InlineChoiceView* choice(InlineChoiceCell& cell, const std::string& text) {
        for (const auto& row : cell.choiceViews())
            for (auto* view : row)
                if (view->alpha() != 0 && view->textLabel()->text() == text) return view;
        ADD_FAILURE() << "no choice " << text;
        return nullptr;
    }
    void tapChoice(const std::string& field, const std::string& text) {
        auto* cell = cellOf(field);
        ASSERT_TRUE(cell);
        auto* view = choice(*cell, text);
        ASSERT_TRUE(view);
        auto result = driver->tap(*view);
        ASSERT_TRUE(result) << result.message();
        driver->pump();
    }
    const RIRavaRodidirov::FieldProtocol* stored(const std::string& linkName) {
        form = presenter->interactor()->form();
        return form ? form->getField(linkName).get() : nullptr;
    }
    std::string storedRadio(const std::string& linkName) {
        const auto* radio =
            dynamic_cast<const RIRavaRodidirov::SingleSelectChoiceFieldProtocol*>(stored(linkName));
        if (!radio) return "?";
        const auto& picked = radio->choiceValue().selectedChoice;
        return picked ? picked->value : "none";
    }
    std::string storedChecks(const std::string& linkName) {
        const auto* checks =
            dynamic_cast<const RIRavaRodidirov::MultiSelectChoiceFieldProtocol*>(stored(linkName));
        if (!checks) return "?";
        std::string out;
        for (const auto& picked : checks->choiceValue().selectedChoices)
            out += (out.empty() ? "" : ",") + picked.value;
        return out;
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::optional<RIRavaRodidirov::Form> form;
};

TEST_F(InlineChoiceCellTest, ChoicesFillRowsByDeviceAndTheCheckBoxCellNeverOffersOther) {
    struct Case {
        const char* name;
        bool tablet;
        std::vector<std::string> kind;
        std::vector<std::string> checks;
        bool separators;  // every row but the last shows a hairline
    };
    const std::vector<Case> cases{
        {"phone",
         false,
         {"Install", "Repair", "Survey", "Audit", "Remove", "Other"},
         {"Power off", "PPE worn", "Area taped"},
         true},
        {"tablet",
         true,
         {"Install|Repair|Survey", "Audit|Remove|Other"},
         {"Power off|PPE worn|Area taped"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tablet) useTablet();
        open();
        auto* kind = cellOf("Kind");
        auto* checks = cellOf("Checks");
        ASSERT_TRUE(kind && checks);
        EXPECT_EQ(kind->className(), "InlineRadioCell");
        EXPECT_EQ(checks->className(), "InlineCheckBoxCell");
        EXPECT_EQ(rows(*kind), c.kind);
        EXPECT_EQ(rows(*checks), c.checks);
        const auto views = kind->choiceViews();
        for (std::size_t r = 0; r < views.size(); ++r)
            EXPECT_EQ(!views[r].front()->separator()->isHidden(), c.separators && r + 1 < views.size()) << r;
        EXPECT_TRUE(kind->otherChoiceView()->isHidden()) << "no other text held yet";
        EXPECT_TRUE(checks->otherChoiceView()->isHidden());
        EXPECT_TRUE(kind->noChoiceLabel()->isHidden());
    }
}

TEST_F(InlineChoiceCellTest, ARadioTapPicksOneChoiceAndASecondTapClearsItWithoutRebuildingTheRows) {
    useTablet();
    open();
    auto* kind = cellOf("Kind");
    ASSERT_TRUE(kind);
    auto* install = choice(*kind, "Install");

    tapChoice("Kind", "Repair");
    tapChoice("Kind", "Audit");
    kind = cellOf("Kind");
    EXPECT_EQ(rows(*kind), (std::vector<std::string>{"Install|Repair|Survey", "Audit*|Remove|Other"}));
    EXPECT_EQ(storedRadio("kind"), "Audit");
    EXPECT_EQ(choice(*kind, "Install"), install) << "a new selection keeps the row views";

    tapChoice("Kind", "Audit");
    kind = cellOf("Kind");
    EXPECT_EQ(rows(*kind), (std::vector<std::string>{"Install|Repair|Survey", "Audit|Remove|Other"}));
    EXPECT_EQ(storedRadio("kind"), "none");
}

TEST_F(InlineChoiceCellTest, TheOtherChoiceOpensItsTextFieldKeepsWhatIsTypedAndClosesForARealChoice) {
    useTablet();
    open();
    tapChoice("Kind", "Other");
    auto* kind = cellOf("Kind");
    ASSERT_TRUE(kind);
    const auto& field = kind->otherChoiceView()->textField();
    EXPECT_FALSE(kind->otherChoiceView()->isHidden());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(kind->otherChoiceView()->textFieldLeadingConstraint()->constant(), 15);
    ASSERT_TRUE(driver->typeInto(*field, "Inspect"));
    ASSERT_TRUE(driver->pressReturn());
    driver->pump();
    EXPECT_EQ(storedRadio("kind"), "Inspect");
    kind = cellOf("Kind");
    EXPECT_EQ(rows(*kind), (std::vector<std::string>{"Install|Repair|Survey", "Audit|Remove|Other*"}));
    EXPECT_EQ(kind->otherChoiceView()->textField()->text(), "Inspect");

    tapChoice("Kind", "Survey");
    kind = cellOf("Kind");
    EXPECT_TRUE(kind->otherChoiceView()->isHidden());
    EXPECT_FALSE(kind->otherChoiceView()->textField()->isFirstResponder());
    EXPECT_EQ(storedRadio("kind"), "Survey");
}

TEST_F(InlineChoiceCellTest, CheckBoxTapsKeepEveryPickAndATapOnAPickedOneRemovesOnlyIt) {
    useTablet();
    open();
    tapChoice("Checks", "PPE worn");
    tapChoice("Checks", "Power off");
    EXPECT_EQ(storedChecks("checks"), "PPE worn,Power off");
    tapChoice("Checks", "PPE worn");
    EXPECT_EQ(storedChecks("checks"), "Power off");
    auto* checks = cellOf("Checks");
    ASSERT_TRUE(checks);
    EXPECT_EQ(rows(*checks), (std::vector<std::string>{"Power off*|PPE worn|Area taped"}));
    EXPECT_TRUE(checks->otherChoiceView()->isHidden());
}

// A record whose check box holds a ticked answer that is none of the
// field's choices (another client's "other" text): the cell shows it under
// the choices, read only, and the form keeps it as it came.
TEST_F(InlineChoiceCellTest, ACheckBoxShowsAStoredAnswerThatIsNoneOfItsChoices) {
    auto form = visitForm();
    auto field = form.getField("checks");
    auto value = *field->getValue().as<RIRavaRodidirov::MultiSelectChoiceFieldValue>();
    value.selectedChoices = {{"q", "PPE worn"}, {"Ladder checked", "Ladder checked"}};
    form.setField(field->setValueFor(value));
    open(form);
    auto* checks = cellOf("Checks");
    ASSERT_TRUE(checks);
    EXPECT_EQ(rows(*checks), (std::vector<std::string>{"Power off", "PPE worn*", "Area taped"}));
    ASSERT_FALSE(checks->otherChoiceView()->isHidden()) << "the stored answer is out of sight";
    EXPECT_EQ(checks->otherChoiceView()->textField()->text(), "Ladder checked");
    EXPECT_THAT(driver->visibleTexts(), ::testing::Contains("Ladder checked"));
    EXPECT_FALSE(checks->otherChoiceView()->textField()->isEnabled()) << "shown, not typed";
    EXPECT_EQ(storedChecks("checks"), "PPE worn,Ladder checked");

    tapChoice("Checks", "Power off");
    checks = cellOf("Checks");
    EXPECT_EQ(checks->otherChoiceView()->textField()->text(), "Ladder checked");
    EXPECT_EQ(storedChecks("checks"), "PPE worn,Ladder checked,Power off");
}

TEST_F(InlineChoiceCellTest, ADisabledFieldShowsItsPickFadedAndATapTellsThePersonWhy) {
    useTablet();
    open();
    auto* locked = cellOf("Locked");
    ASSERT_TRUE(locked);
    auto* yes = choice(*locked, "Yes");
    ASSERT_TRUE(yes);
    EXPECT_FALSE(yes->isEnabled());
    EXPECT_TRUE(yes->isSelected());
    EXPECT_NEAR(yes->selectionImageView()->alpha(), 0.4, 1e-6);
    driver->tap(*yes);
    driver->pump();
    EXPECT_EQ(storedRadio("locked"), "Yes");
    locked->focus();
    driver->pump();
    EXPECT_TRUE(locked->disabledBanner()->isShown());
}

TEST_F(InlineChoiceCellTest, ARadioFieldWithoutChoicesSaysSo) {
    open(
        R"({"type": "radio", "linkName": "empty", "displayName": "Empty", "itemsPerRow": 3, "allowOther": true,
             "choices": []})");
    auto* empty = cellOf("Empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(rows(*empty).empty());
    EXPECT_FALSE(empty->noChoiceLabel()->isHidden());
    EXPECT_EQ(empty->noChoiceLabel()->text(), "No choices found.");
    EXPECT_TRUE(empty->otherChoiceView()->isHidden());
}

}  // namespace inlinechoicecells
