// A tablet's column layout keeps the field being edited in sight: taking a
// half-hidden field into editing brings all of it into view, and a field
// that grows while it is typed into keeps its caret on screen.

#include "FormScreenFixture.h"

#include "Form/Cells/ChoiceCells/InlineChoices/InlineChoiceCell.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "UIKit/Keyboard.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

#include <gtest/gtest.h>

#include <cmath>

namespace columnediting {

using namespace formscreen;

// Two columns on a tablet; the first is more than twice the screen's
// height, with one of each kind of text input in its middle.
std::string visitForm() {
    std::string fields = R"({"type": "section", "linkName": "visit", "displayName": "Visit"})";
    for (int i = 1; i <= 16; ++i)
        fields += R"(, {"type": "singleLine", "linkName": "line)" + std::to_string(i) +
                  R"(", "displayName": "Line )" + std::to_string(i) + R"(", "column": 1})";
    fields += R"(,
        {"type": "multiLine", "linkName": "notes", "displayName": "Notes", "column": 1},
        {"type": "address", "linkName": "site", "displayName": "Site", "column": 1, "subFields": [
            {"type": "addressLine1", "linkName": "l1", "displayName": "Street"}]},
        {"type": "radio", "linkName": "kind", "displayName": "Kind", "column": 1, "itemsPerRow": 3,
         "allowOther": true, "choices": [{"key": "a", "value": "Install"}, {"key": "b", "value": "Repair"}]},
        {"type": "singleLine", "linkName": "after", "displayName": "After", "column": 1},
        {"type": "singleLine", "linkName": "beside", "displayName": "Beside", "column": 2})";
    for (int i = 17; i <= 28; ++i)
        fields += R"(, {"type": "singleLine", "linkName": "line)" + std::to_string(i) +
                  R"(", "displayName": "Line )" + std::to_string(i) + R"(", "column": 1})";
    return R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
               "buttons": [], "fields": [)" +
           fields + "]}";
}

class ColumnEditingScrollTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        useTablet();
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(visitForm()), plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        // The form fades in and gives its first field the focus; the person
        // puts the keyboard away.
        driver->advance(1);
        ASSERT_TRUE(UIKit::Keyboard::hide());
        driver->pump();
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    plexora::InlineChoiceCell* kindCell() {
        return dynamic_cast<plexora::InlineChoiceCell*>(driver->findView([](const UIKit::UIView& view) {
            const auto* cell = dynamic_cast<const plexora::InlineChoiceCell*>(&view);
            return cell && cell->viewModel() && cell->viewModel()->displayName() == "Kind";
        }));
    }
    // The text input of that name as the screen shows it now (rows are
    // dequeued afresh as the table measures them); "Other" is the radio's
    // other-choice text.
    UIKit::UIView* input(const std::string& name) {
        UIKit::UIView* view = nullptr;
        if (name != "Other")
            view = driver->findTextInput(name);
        else if (auto* cell = kindCell())
            view = cell->otherChoiceView()->textField().get();
        if (!view) ADD_FAILURE() << "no text input " << name << "\n" << driver->dump();
        return view;
    }
    // Picks "Other" on the radio and gives it a text, so its text field shows.
    void openOtherText() {
        auto* cell = kindCell();
        ASSERT_TRUE(cell);
        const auto top = cell->convert(cell->bounds(), window.get()).minY();
        ASSERT_TRUE(
            driver->scroll(*screen->tableView(), {0, screen->tableView()->contentOffset().y + top - 300}));
        cell = kindCell();
        ASSERT_TRUE(cell);
        for (const auto& row : cell->choiceViews())
            for (auto* choice : row)
                if (choice->alpha() != 0 && choice->textLabel()->text() == "Other") {
                    ASSERT_TRUE(driver->tap(*choice));
                }
        ASSERT_TRUE(driver->typeInto(*input("Other"), "Leak"));
        ASSERT_TRUE(driver->pressReturn());
    }
    // Scrolls the form until the field's lower edge lies that far below the
    // screen's (the table measures the rows it scrolls to, so it takes a
    // few moves).
    void placeLowerEdge(const std::string& name, UIKit::CGFloat belowTheScreen) {
        for (int pass = 0; pass < 8; ++pass) {
            auto* field = input(name);
            ASSERT_TRUE(field);
            const UIKit::CGRect inWindow = field->convert(field->bounds(), window.get());
            const auto move = inWindow.maxY() - window->bounds().height() - belowTheScreen;
            if (std::abs(move) < 1) return;
            ASSERT_TRUE(
                driver->scroll(*screen->tableView(), {0, screen->tableView()->contentOffset().y + move}));
        }
    }
    // Seen whole: on screen and clear of the keyboard.
    bool wholeInSight(UIKit::UIView& view) {
        UIKit::CGRect shown = driver->visibleRect(view);
        if (UIKit::Keyboard::isVisible()) {
            const auto& screenBounds = window->bounds();
            shown = shown.intersection(
                UIKit::CGRect(0, 0, screenBounds.width(), UIKit::Keyboard::frame().minY()));
        }
        return shown.width() >= view.bounds().width() - 0.5 && shown.height() >= view.bounds().height() - 0.5;
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(ColumnEditingScrollTest, AHalfHiddenFieldComesWhollyIntoSightWhenEditingBegins) {
    for (const std::string name : {"After", "Notes", "Street", "Other"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
        if (name == "Other") openOtherText();
        // Half of the field hangs below the screen's lower edge.
        placeLowerEdge(name, input(name)->bounds().height() / 2);
        auto* field = input(name);
        ASSERT_TRUE(field);
        ASSERT_FALSE(wholeInSight(*field)) << "the field starts half hidden";
        ASSERT_FALSE(driver->visibleRect(*field).isEmpty());

        ASSERT_TRUE(driver->tap(*field));
        ASSERT_TRUE(field->isFirstResponder());
        driver->advance(0.5);
        EXPECT_TRUE(wholeInSight(*input(name)));
        input(name)->resignFirstResponder();
        driver->pump();
    }
}

// A multi-line field grows with each line typed; its lower edge, where the
// caret is, stays clear of the keyboard.
TEST_F(ColumnEditingScrollTest, TheGrowingFieldFollowsTheCaretWhileTyping) {
    // Taken into editing half hidden: it comes up to rest on the keyboard.
    placeLowerEdge("Notes", input("Notes")->bounds().height() / 2);
    ASSERT_TRUE(driver->tap(*input("Notes")));
    driver->advance(0.5);
    ASSERT_TRUE(wholeInSight(*input("Notes")));
    const auto before = input("Notes")->bounds().height();
    for (int line = 1; line <= 6; ++line) {
        auto typed = driver->typeInto(*input("Notes"), "\nline " + std::to_string(line));
        ASSERT_TRUE(typed) << typed.message();
        driver->advance(0.3);
    }
    auto* notes = input("Notes");
    ASSERT_GT(notes->bounds().height(), before + 60) << "the field grew";
    EXPECT_TRUE(wholeInSight(*notes));
}

}  // namespace columnediting
