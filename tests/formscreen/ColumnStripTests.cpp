// The tablet form's section of columns side by side: a strip that scrolls
// sideways when the columns do not fit, in either direction of writing.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Column/ColumnView.h"
#include "Form/LiveForm/Column/SectionColumnViewCell.h"
#include "Form/LiveForm/FormRouter.h"
#include "Form/LiveForm/FormViewController.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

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
    // side (a row's height catching up with its columns is another matter).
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

}  // namespace columnstrip
