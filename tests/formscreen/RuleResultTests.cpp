// What a field's rules change shows on the form a person is filling in: a
// value typed into a field with a rule hides, shows, fills, disables and
// marks other fields on screen, and the form that is submitted holds the
// same.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>

namespace ruleresult {

using namespace formscreen;
using RIRavaRodidirov::FieldTaskType;
using RIRavaRodidirov::WorkFlowChangeSet;
using ::testing::Contains;
using ::testing::Not;

// Rules by the link name of the field they belong to.
class Rules final : public RIRavaRodidirov::WorkFlowRunner {
public:
    using Rule = std::function<WorkFlowChangeSet(const Form&)>;
    std::map<std::string, Rule> rules;
    mutable std::mutex mutex;
    mutable std::vector<std::string> ran;

    bool hasRule(const Form&, const FieldAccessPath& path) const override {
        return rules.count(path.fieldLinkName()) > 0;
    }
    WorkFlowChangeSet executeFieldActions(const Form& form, bool) const override {
        return RIRavaRodidirov::WorkFlowController::deviceChangeSet(form);
    }
    WorkFlowChangeSet executeFieldActionsWithCondition(const std::string& linkName,
                                                       const Form& form) const override {
        {
            std::lock_guard lock(mutex);
            ran.push_back(linkName);
        }
        return rules.at(linkName)(form);
    }
};

// A change set of the given tasks on a copy of the form, each field changed
// by its function first.
struct Task {
    std::string linkName;
    FieldTaskType type;
    std::function<RIRavaRodidirov::FieldPtr(const RIRavaRodidirov::FieldProtocol&)> change;
};
WorkFlowChangeSet changing(const Form& snapshot, const std::vector<Task>& tasks) {
    Form altered = snapshot;
    std::vector<FieldAccessPath> paths;
    std::vector<FieldTaskType> types;
    for (const Task& task : tasks) {
        if (auto field = altered.getField(task.linkName); field && task.change) {
            if (auto changed = task.change(*field)) altered.setField(changed);
        }
        paths.push_back(FieldAccessPath::field(task.linkName));
        types.push_back(task.type);
    }
    return WorkFlowChangeSet(std::move(paths), std::move(types), {}, std::move(altered));
}

class RuleResultTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        RIRavaRodidirov::WorkFlowController::setRunner(rules);
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    void TearDown() override {
        screen.reset();
        FormScreenFixture::TearDown();
        RIRavaRodidirov::WorkFlowController::setRunner(nullptr);
    }
    std::shared_ptr<plexora::FormPresenter> presenter() {
        return std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    RIRavaRodidirov::FieldPtr engineField(const std::string& linkName) {
        const auto form = presenter()->interactor()->form();
        return form ? form->getField(linkName) : nullptr;
    }
    std::string engineText(const std::string& linkName) {
        const auto field = engineField(linkName);
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        if (const auto* link = value.as<RIRavaRodidirov::LinkInputValue>()) return link->url;
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "?";
    }
    // Every text the form shows from top to bottom, scrolling a screen at a time.
    std::vector<std::string> textsWhileScrolling() {
        auto& table = *screen->tableView();
        std::vector<std::string> seen;
        driver->scrollToTop(table);
        for (int page = 0; page < 80; ++page) {
            for (auto& text : texts()) seen.push_back(text);
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().size.height * 0.8});
            if (table.contentOffset().y <= before) break;
        }
        driver->scrollToTop(table);
        return seen;
    }
    void typeAndSettle(const std::string& label, const std::string& text) {
        auto typed = driver->typeInto(label, text);
        ASSERT_TRUE(typed) << typed.message();
        settle();
        driver->pump();
    }

    std::shared_ptr<Rules> rules = std::make_shared<Rules>();
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(RuleResultTest, ARuleHidesFillsDisablesAndMarksOtherFieldsOnScreen) {
    rules->rules["email"] = [](const Form& snapshot) {
        return changing(
            snapshot,
            {{"site_address", FieldTaskType::hide(), [](auto& f) { return f.updateAttributeIsHidden(true); }},
             {"website", FieldTaskType::setValue(),
              [](auto& f) { return f.setValueFor(RIRavaRodidirov::TextFieldValue{"rule.example"}); }},
             {"customer_name", FieldTaskType::disable(),
              [](auto& f) { return f.updateAttributeIsDisabled(true); }},
             {"phone", FieldTaskType::error(),
              [](auto& f) { return f.updateAttributeErrorMessage("Call first"); }}});
    };
    ASSERT_THAT(texts(), Contains("Site address"));
    typeAndSettle("E-mail", "ann@example.com");
    ASSERT_THAT(rules->ran, Contains("email"));
    ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    const auto shown = texts();
    EXPECT_THAT(shown, Not(Contains("Site address"))) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Contains("rule.example")) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Contains("Call first")) << ::testing::PrintToString(shown);
    EXPECT_EQ(engineText("website"), "rule.example");
    EXPECT_EQ(engineText("email"), "ann@example.com");
    ASSERT_TRUE(engineField("site_address"));
    EXPECT_TRUE(engineField("site_address")->isHidden());
    const auto name = presenter()->dataSource()->getViewModel(FieldAccessPath::field("customer_name"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->fieldBase.isDisabled);
}

// A long form makes a field's view model only once it is shown or asked
// for: a rule that fills, hides and marks fields below the screen, before
// anyone scrolled there, is what the form stores and shows once scrolled
// to, and a field below that no rule touched shows its own value.
TEST_F(RuleResultTest, FieldsNotShownYetTakeARulesChangesAndShowThemWhenScrolledTo) {
    rules->rules["email"] = [](const Form& snapshot) {
        return changing(
            snapshot,
            {{"visits", FieldTaskType::setValue(),
              [](auto& f) { return f.setValueFor(RIRavaRodidirov::TextFieldValue{"77"}); }},
             {"hours", FieldTaskType::hide(), [](auto& f) { return f.updateAttributeIsHidden(true); }},
             {"quote", FieldTaskType::error(),
              [](auto& f) { return f.updateAttributeErrorMessage("Quote needed"); }}});
    };
    const auto first = texts();
    ASSERT_THAT(first, Not(Contains("Visits"))) << "the fields must start below the screen";
    ASSERT_THAT(first, Not(Contains("Hours")));
    typeAndSettle("E-mail", "ann@example.com");
    ASSERT_THAT(rules->ran, Contains("email"));
    EXPECT_EQ(engineText("visits"), "77");
    const auto visits = presenter()->dataSource()->getViewModel(FieldAccessPath::field("visits"));
    ASSERT_TRUE(visits.as<plexora::TextValueViewModel>());
    EXPECT_EQ(visits.as<plexora::TextValueViewModel>()->fieldValue(), "77");
    EXPECT_FALSE(presenter()->dataSource()->shownPosition(FieldAccessPath::field("hours")));
    const auto shown = textsWhileScrolling();
    EXPECT_THAT(shown, Contains("77")) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Contains("Quote needed")) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Not(Contains("Hours"))) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Contains("16-Dec-2026")) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Contains("ann@example.com")) << ::testing::PrintToString(shown);
}

// A change set whose value makes a row taller moves the rows below it on
// the next layout, every row in the place its table gives it; the screen
// stays where it was scrolled to, and the field being typed in keeps its
// focus, its text and its caret.
TEST_F(RuleResultTest, AValueThatMakesARowTallerMovesTheRowsBelowAndLeavesScrollAndFocus) {
    auto& table = *screen->tableView();
    const auto at = presenter()->dataSource()->shownPosition(FieldAccessPath::field("job_notes"));
    ASSERT_TRUE(at && at->pointer.asField());
    const Foundation::IndexPath notes(at->pointer.asField()->no, at->pointer.asField()->section);
    const Foundation::IndexPath below(notes.row + 1, notes.section);
    ASSERT_TRUE(driver->scroll(table, {0, table.rectForRow(notes).minY() - 250}));
    driver->pump();
    UIKit::UIView* titleView = driver->findTextInput("Job title");
    auto* title = dynamic_cast<UIKit::UITextInput*>(titleView);
    ASSERT_NE(title, nullptr);
    typeAndSettle("Job title", "Roof");
    ASSERT_TRUE(titleView->isFirstResponder());
    const auto caret = title->selectedRange();
    const UIKit::CGPoint offset = table.contentOffset();
    ASSERT_GT(offset.y, 0);
    const UIKit::CGRect notesBefore = table.rectForRow(notes), belowBefore = table.rectForRow(below);

    std::string longNotes;
    for (int line = 1; line <= 8; ++line)
        longNotes += "Check the gutter on side " + std::to_string(line) + ". ";
    const auto snapshot = presenter()->interactor()->form();
    ASSERT_TRUE(snapshot);
    presenter()->workFlowActionsCompleted(changing(
        *snapshot, {{"job_notes", FieldTaskType::setValue(),
                     [&](auto& f) { return f.setValueFor(RIRavaRodidirov::TextFieldValue{longNotes}); }}}));
    settle();
    driver->pump();

    const UIKit::CGFloat grown = table.rectForRow(notes).height() - notesBefore.height();
    EXPECT_GT(grown, 20) << "the notes take more lines";
    EXPECT_EQ(table.rectForRow(notes).minY(), notesBefore.minY());
    EXPECT_EQ(table.rectForRow(below), belowBefore.offsetBy(0, grown)) << "the row below moves";
    for (const auto& path : table.indexPathsForVisibleRows())
        EXPECT_EQ(table.cellForRow(path)->frame(), table.rectForRow(path)) << Foundation::toString(path);
    EXPECT_EQ(table.contentOffset(), offset) << "the screen stays where it was";
    EXPECT_TRUE(titleView->isFirstResponder());
    EXPECT_EQ(title->selectedRange(), caret);
    EXPECT_EQ(engineText("job_title"), "Roof");
    EXPECT_THAT(texts(), Contains(::testing::HasSubstr("side 8"))) << ::testing::PrintToString(texts());
}

// A rule that gives one field a value: the value each kind of field takes and
// what a person then reads in it.
struct ValueCase {
    const char* name;
    FieldAccessPath path;
    std::function<RIRavaRodidirov::InputValues(const RIRavaRodidirov::FieldProtocol&)> value;
    const char* shown;
};

RIRavaRodidirov::InputValues selecting(const RIRavaRodidirov::FieldProtocol& field, const char* key,
                                       const char* text) {
    auto value = field.getValue();
    if (auto* single = value.as<RIRavaRodidirov::SingleSelectChoiceFieldValue>()) {
        auto changed = *single;
        changed.selectedChoice = RIRavaRodidirov::Choice{key, text};
        return changed;
    }
    if (auto* multi = value.as<RIRavaRodidirov::MultiSelectChoiceFieldValue>()) {
        auto changed = *multi;
        changed.selectedChoices = {RIRavaRodidirov::Choice{key, text}};
        return changed;
    }
    return value;
}

TEST_F(RuleResultTest, EveryKindOfFieldShowsTheValueARuleGaveIt) {
    using RIRavaRodidirov::TextFieldValue;
    const std::vector<ValueCase> cases = {
        {"one line", FieldAccessPath::field("job_title"), [](auto&) { return TextFieldValue{"Roof survey"}; },
         "Roof survey"},
        {"many lines", FieldAccessPath::field("job_notes"),
         [](auto&) { return TextFieldValue{"Bring a ladder"}; }, "Bring a ladder"},
        {"number", FieldAccessPath::field("visits"), [](auto&) { return TextFieldValue{"42"}; }, "42"},
        {"date", FieldAccessPath::field("visit_date"), [](auto&) { return TextFieldValue{"18-Dec-2026"}; },
         "18-Dec-2026"},
        {"formula", FieldAccessPath::field("total"), [](auto&) { return TextFieldValue{"99.00"}; }, "99.00"},
        {"phone", FieldAccessPath::field("phone"),
         [](auto&) {
             return RIRavaRodidirov::PhoneInputValue{"+91", "9000000001"};
         },
         "9000000001"},
        {"drop-down", FieldAccessPath::field("priority"), [](auto& f) { return selecting(f, "low", "Low"); },
         "Low"},
        {"multi-select", FieldAccessPath::field("skills"),
         [](auto& f) { return selecting(f, "pl", "Plumbing"); }, "Plumbing"},
        {"link", FieldAccessPath::field("website"),
         [](auto&) {
             return RIRavaRodidirov::LinkInputValue{"ruled.example", "", ""};
         },
         "ruled.example"},
        {"CRM record", FieldAccessPath::field("crm_contact"),
         [](auto&) {
             return std::optional<RIRavaRodidirov::CRMFieldValue>(
                 RIRavaRodidirov::CRMFieldValue{"Ravi Kumar", "c-78", {}, {}});
         },
         "Ravi Kumar"},
        {"name part", FieldAccessPath::subField("customer_name", "first_name"),
         [](auto&) { return TextFieldValue{"Meera"}; }, "Meera"},
        {"address line", FieldAccessPath::subField("site_address", "district_city"),
         [](auto&) { return TextFieldValue{"Mysuru"}; }, "Mysuru"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_THAT(textsWhileScrolling(), Not(Contains(c.shown)));
        rules->rules["email"] = [&c](const Form& snapshot) {
            Form altered = snapshot;
            const auto field = altered.getField(c.path.fieldLinkName());
            RIRavaRodidirov::FieldPtr changed;
            if (c.path.kind() == FieldAccessPath::Kind::subField) {
                if (auto* composite =
                        dynamic_cast<const RIRavaRodidirov::CompositeFieldProtocol*>(field.get()))
                    changed = composite->setValue(c.path.subFieldLinkName(), c.value(*field));
            } else if (field) {
                changed = field->setValueFor(c.value(*field));
            }
            EXPECT_TRUE(changed) << "the field does not take the value";
            if (changed) altered.setField(changed);
            return WorkFlowChangeSet({c.path}, {FieldTaskType::setValue()}, {}, std::move(altered));
        };
        typeAndSettle("E-mail", "x");
        const auto shown = textsWhileScrolling();
        EXPECT_THAT(shown, Contains(c.shown)) << ::testing::PrintToString(shown);
    }
}

// What a rule does to the form's shape: footer buttons, choices and rows.
struct ShapeCase {
    const char* name;
    std::function<WorkFlowChangeSet(const Form&)> rule;
    const char* shownBefore;
    const char* shownAfter;  // or null: the text before is gone
};

TEST_F(RuleResultTest, ARuleChangesTheFootersButtonsTheChoicesAndTheRowsOnScreen) {
    const std::vector<ShapeCase> cases = {
        {"footer button hidden",
         [](const Form& snapshot) {
             Form altered = snapshot;
             for (auto& button : altered.buttons)
                 if (button.linkName == "reset") button.isHidden = true;
             return WorkFlowChangeSet({FieldAccessPath::field("reset")}, {FieldTaskType::hide()}, {},
                                      altered);
         },
         "Reset", nullptr},
        {"choice cleared",
         [](const Form& snapshot) {
             Form altered = snapshot;
             auto field = altered.getField("priority");
             auto value = field->getValue();
             auto single = *value.as<RIRavaRodidirov::SingleSelectChoiceFieldValue>();
             single.selectedChoice.reset();
             altered.setField(field->setValueFor(single));
             return WorkFlowChangeSet({FieldAccessPath::field("priority")}, {FieldTaskType::clear()}, {},
                                      altered);
         },
         "High", nullptr},
        {"choices added",
         [](const Form& snapshot) {
             Form altered = snapshot;
             auto field = altered.getField("visit_type");
             auto value = field->getValue();
             auto single = *value.as<RIRavaRodidirov::SingleSelectChoiceFieldValue>();
             single.choices =
                 RIRavaRodidirov::ChoiceList{{"install", "Install"}, {"urgent", "Emergency call"}};
             altered.setField(field->setValueFor(single));
             return WorkFlowChangeSet({FieldAccessPath::field("visit_type")}, {FieldTaskType::addChoices()},
                                      {}, altered);
         },
         "Survey", "Emergency call"},
        {"address located",
         [](const Form& snapshot) {
             Form altered = snapshot;
             const auto* address =
                 dynamic_cast<const RIRavaRodidirov::AddressField*>(altered.getField("site_address").get());
             auto changed = std::make_shared<RIRavaRodidirov::AddressField>(*address);
             changed->latitude = 12.2958;
             changed->longitude = 76.6394;
             altered.setField(changed);
             return WorkFlowChangeSet({FieldAccessPath::subField("site_address", address->latitudeLinkName),
                                       FieldAccessPath::subField("site_address", address->longitudeLinkName)},
                                      {FieldTaskType::setValue(), FieldTaskType::setValue()}, {}, altered);
         },
         "12.971600, 77.594600", "12.295800, 76.639400"},
        {"row added",
         [](const Form& snapshot) {
             Form altered = snapshot;
             const auto* parts =
                 dynamic_cast<const RIRavaRodidirov::SubFormField*>(altered.getField("parts").get());
             auto changed = std::make_shared<RIRavaRodidirov::SubFormField>(*parts);
             changed->appendEntry(
                 RIRavaRodidirov::SubFormField::createEmptyEntry("parts", changed->fields(), "row-3", {}));
             changed->updateEntry("row-3", FieldAccessPath::subFormField("parts", "row-3", "part_name"),
                                  RIRavaRodidirov::TextFieldValue{"Filter"});
             altered.setField(changed);
             return WorkFlowChangeSet({FieldAccessPath::field("parts")}, {FieldTaskType::addRows()}, {},
                                      altered);
         },
         "2 records added", "3 records added"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> before;
        before = textsWhileScrolling();
        scrollToEnd(*screen->tableView());
        for (auto& text : texts()) before.push_back(text);
        ASSERT_THAT(before, Contains(c.shownBefore)) << ::testing::PrintToString(before);
        rules->rules["email"] = c.rule;
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
        typeAndSettle("E-mail", "x");
        auto after = textsWhileScrolling();
        scrollToEnd(*screen->tableView());
        for (auto& text : texts()) after.push_back(text);
        if (c.shownAfter) {
            EXPECT_THAT(after, Contains(c.shownAfter)) << ::testing::PrintToString(after);
        } else {
            EXPECT_THAT(after, Not(Contains(c.shownBefore))) << ::testing::PrintToString(after);
        }
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
}

TEST_F(RuleResultTest, ARulesAlertIsShownOnceWhateverWayItComes) {
    struct AlertCase {
        const char* name;
        FieldTaskType task;
        void (*set)(Form&, const std::string&);
    } cases[] = {
        {"alert list", FieldTaskType::alertMessages(),
         [](Form& form, const std::string& text) { form.alertMessages = {text}; }},
        {"alert text", FieldTaskType::error(),
         [](Form& form, const std::string& text) { form.alertText = text; }},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = std::string("Check the domain: ") + c.name;
        rules->rules["email"] = [&c, message](const Form& snapshot) {
            Form altered = snapshot;
            c.set(altered, message);
            return WorkFlowChangeSet({}, {}, {c.task}, std::move(altered));
        };
        typeAndSettle("E-mail", "a");
        advance(0.5);  // the alert comes in
        auto alert = driver->alert();
        ASSERT_TRUE(alert) << "no alert";
        EXPECT_EQ(alert->message, message);
        ASSERT_FALSE(alert->actions.empty());
        ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
        advance(0.5);
        settle();
        // The next run of the rule changes nothing: the alert is not shown again.
        rules->rules["email"] = [](const Form& snapshot) {
            return RIRavaRodidirov::WorkFlowController::deviceChangeSet(snapshot);
        };
        typeAndSettle("E-mail", "b");
        advance(0.5);
        EXPECT_FALSE(driver->alert()) << "the alert came back";
    }
}

}  // namespace ruleresult
