// The tablet form's section of columns side by side: a strip that scrolls
// sideways when the columns do not fit, in either direction of writing.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Column/ColumnView.h"
#include "Form/LiveForm/Column/SectionColumnViewCell.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace columnstrip {

using namespace formscreen;

class ColumnStripTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        UIKit::setLayoutDiagnosticHandler([this](const std::string& m) { diagnostics.push_back(m); });
    }
    void TearDown() override {
        UIKit::setLayoutDiagnosticHandler(nullptr);
        FormScreenFixture::TearDown();
    }

    // A section of three columns, one field in each, on a tablet too
    // narrow for them (three 467-point columns on a 1000-point screen).
    std::shared_ptr<plexora::SectionColumnViewCell> openThreeColumns() {
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        UIKit::PlatformSettings::setMainScreenSize({1000, 820});
        std::string fields = R"({"type": "section", "linkName": "details", "displayName": "Details"})";
        for (int column = 1; column <= 3; ++column)
            fields += R"(, {"type": "singleLine", "linkName": "c)" + std::to_string(column) +
                      R"(", "displayName": "Column )" + std::to_string(column) + R"(", "column": )" +
                      std::to_string(column) + "}";
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "order", "displayName": "Order", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [)" +
                      fields + "]}"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        settle();
        driver->pump();
        return std::dynamic_pointer_cast<plexora::SectionColumnViewCell>(
            screen->tableView()->cellForRow(Foundation::IndexPath(0, 0)));
    }

    // The text field of the column's field, as a person finds it.
    UIKit::UITextView* field(plexora::SectionColumnViewCell& cell, int column) {
        const auto columns = cell.columnViews();
        if (column < 0 || std::size_t(column) >= columns.size()) return nullptr;
        const auto& view = columns[std::size_t(column)];
        auto row = view->tableView()->cellForRow(Foundation::IndexPath(0, 0));
        if (!row) return nullptr;
        return dynamic_cast<UIKit::UITextView*>(driver->findView([&](const UIKit::UIView& v) {
            return dynamic_cast<const UIKit::UITextView*>(&v) && v.isDescendant(row.get());
        }));
    }
    bool shown(plexora::SectionColumnViewCell& cell, int column) {
        auto* input = field(cell, column);
        return input && driver->isVisible(*input);
    }

    // What the layout engine reported about placing the columns side by
    // side (the row's height is looked at on its own, below).
    std::vector<std::string> sidewaysConflicts() const {
        std::vector<std::string> found;
        for (const auto& message : diagnostics)
            for (const char* edge : {".leading", ".trailing", ".width"})
                if (message.find(edge) != std::string::npos) {
                    found.push_back(message);
                    break;
                }
        return found;
    }

    // What the layout engine reported about a row too short or too tall
    // for its columns.
    std::vector<std::string> rowHeightConflicts() const {
        std::vector<std::string> found;
        for (const auto& message : diagnostics)
            if (message.find("SectionColumnViewCell") != std::string::npos) found.push_back(message);
        return found;
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::vector<std::string> diagnostics;
};

TEST_F(ColumnStripTest, ColumnsPastTheEdgeAreReachedBySwipingSideways) {
    auto cell = openThreeColumns();
    ASSERT_TRUE(cell);
    auto& strip = *cell->scrollView();
    EXPECT_EQ(sidewaysConflicts(), std::vector<std::string>{});

    // Three 467-point columns and the strip's two 40-point insets.
    EXPECT_EQ(strip.contentSize().width, 3 * 467);
    EXPECT_EQ(strip.frame().width(), 1000);
    EXPECT_TRUE(shown(*cell, 0));
    EXPECT_FALSE(shown(*cell, 2)) << "the third column starts past the right edge";

    ASSERT_TRUE(driver->scroll(strip, {10000, 0}));
    EXPECT_EQ(strip.contentOffset().x, 3 * 467 + 40 - 1000) << "the strip comes to rest at its end";
    EXPECT_FALSE(shown(*cell, 0));
    ASSERT_TRUE(shown(*cell, 2));
    const auto last = driver->visibleRect(*field(*cell, 2));
    EXPECT_LE(last.maxX(), 1000 - 40 + 1) << "the last column ends one inset before the right edge";

    ASSERT_TRUE(driver->typeInto(*field(*cell, 2), "Far"));
    EXPECT_EQ(field(*cell, 2)->text(), "Far");
    EXPECT_TRUE(field(*cell, 2)->isFirstResponder());

    ASSERT_TRUE(driver->scroll(strip, {-10000, 0}));
    EXPECT_TRUE(shown(*cell, 0));
    EXPECT_EQ(sidewaysConflicts(), std::vector<std::string>{});
}

// Right to left the first column stands at the right and the strip opens
// there; the last column is reached by swiping the other way.
TEST_F(ColumnStripTest, RightToLeftTheStripOpensAtTheFirstColumnOnTheRight) {
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
    UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(
        UIKit::UISemanticContentAttribute::forceRightToLeft);
    auto cell = openThreeColumns();
    ASSERT_TRUE(cell);
    auto& strip = *cell->scrollView();
    ASSERT_TRUE(shown(*cell, 0));
    EXPECT_FALSE(shown(*cell, 2));
    EXPECT_GT(driver->visibleRect(*field(*cell, 0)).minX(), driver->visibleRect(*field(*cell, 1)).minX())
        << "the first column is right of the second";

    ASSERT_TRUE(driver->scroll(strip, {-10000, 0}));
    EXPECT_FALSE(shown(*cell, 0));
    ASSERT_TRUE(shown(*cell, 2));
    ASSERT_TRUE(driver->typeInto(*field(*cell, 2), "Far"));
    EXPECT_EQ(field(*cell, 2)->text(), "Far");
    EXPECT_EQ(sidewaysConflicts(), std::vector<std::string>{});
}

// A section's row is as tall as its tallest column at the row's width,
// when the form opens and while a note in one column grows and shrinks:
// the field under the note stays inside the row and nothing is clipped.
TEST_F(ColumnStripTest, TheRowKeepsTheHeightOfItsTallestColumnWhileANoteGrowsAndShrinks) {
    struct Layout {
        const char* name;
        int columns;
    };
    for (const Layout layout : {Layout{"one column across the row", 1}, Layout{"two columns", 2}}) {
        SCOPED_TRACE(layout.name);
        diagnostics.clear();
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        UIKit::PlatformSettings::setMainScreenSize({1180, 820});
        std::string fields = R"({"type": "section", "linkName": "visit", "displayName": "Visit"},
            {"type": "multiLine", "linkName": "notes", "displayName": "Notes", "column": 1},
            {"type": "singleLine", "linkName": "after", "displayName": "After", "column": 1})";
        if (layout.columns == 2)
            fields +=
                R"(, {"type": "singleLine", "linkName": "beside", "displayName": "Beside", "column": 2})";
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [)" +
                      fields + "]}"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        driver->advance(1);
        auto cell = std::dynamic_pointer_cast<plexora::SectionColumnViewCell>(
            screen->tableView()->cellForRow(Foundation::IndexPath(0, 0)));
        ASSERT_TRUE(cell);
        ASSERT_EQ(cell->columnViews().size(), std::size_t(layout.columns));

        // The row's height against what a person sees in it: the tallest
        // column, and the field under the note wholly inside the row.
        auto expectRowFits = [&](const char* when) {
            SCOPED_TRACE(when);
            UIKit::CGFloat tallest = 0;
            for (const auto& column : cell->columnViews())
                if (!column->isHidden()) tallest = std::max(tallest, column->frame().height());
            EXPECT_EQ(cell->frame().height(), tallest) << "the row is as tall as its tallest column";
            auto* after = driver->findTextInput("After");
            ASSERT_TRUE(after);
            const auto inRow = after->convert(after->bounds(), cell.get());
            EXPECT_GT(inRow.height(), 0);
            EXPECT_LE(inRow.maxY(), cell->bounds().height()) << "the field under the note is not cut off";
            EXPECT_EQ(driver->visibleRect(*after).height(), after->bounds().height());
            EXPECT_EQ(rowHeightConflicts(), std::vector<std::string>{});
            diagnostics.clear();
        };
        expectRowFits("opened");
        const auto opened = cell->frame().height();

        auto* notes = driver->findTextInput("Notes");
        ASSERT_TRUE(notes);
        for (int line = 1; line <= 5; ++line) {
            auto typed = driver->typeInto(*notes, "line " + std::to_string(line) + "\n");
            ASSERT_TRUE(typed) << typed.message();
            driver->advance(0.3);
        }
        EXPECT_GT(cell->frame().height(), opened + 60) << "the row grew with the note";
        expectRowFits("grown");

        ASSERT_TRUE(driver->clearText(*notes));
        driver->advance(0.3);
        EXPECT_EQ(cell->frame().height(), opened) << "the row shrank back with the note";
        expectRowFits("cleared");
        notes->resignFirstResponder();
        driver->pump();
    }
}

}  // namespace columnstrip
