// Rows of a form laid out by solvers that follow what earlier rows' solvers
// were asked: every row comes out as tall, and laid out the same inside, as
// when every row is solved afresh.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Screen/FormViewController.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

using namespace formscreen;

namespace {

class ReplayedRowLayoutTest : public FormScreenFixture {
protected:
    void TearDown() override {
        UIKit::setLayoutReplaysSolvers(true);
        FormScreenFixture::TearDown();
    }

    // Each row's height and the frames of everything in it (on a tablet,
    // the rows of the section's columns inside it), as the screen shows them
    // scrolled from the top of the form to its end.
    std::map<std::pair<long, long>, std::string> walkTheForm() {
        auto screen = openForm("field_catalog", "every_field", "Every field");
        EXPECT_TRUE(screen);
        std::map<std::pair<long, long>, std::string> rows;
        if (!screen) return rows;
        auto& table = *screen->tableView();
        driver->scrollToTop(table);
        auto dump = [](auto& self, const UIKit::UIView& view, std::string& out) -> void {
            const auto f = view.frame();
            char text[96];
            std::snprintf(text, sizeof text, "(%.6f %.6f %.6f %.6f)", f.minX(), f.minY(), f.width(),
                          f.height());
            out += text;
            if (dynamic_cast<const UIKit::UITableViewCell*>(&view)) out += "cell";
            for (const auto& sub : view.subviews()) self(self, *sub, out);
        };
        for (int step = 0; step < 400; ++step) {
            driver->pump();
            for (const auto& path : table.indexPathsForVisibleRows()) {
                auto cell = table.cellForRow(path);
                if (!cell) continue;
                std::string out = std::to_string(table.rectForRow(path).height()) + ":";
                dump(dump, *cell, out);
                rows[{path.section, path.row}] = out;
            }
            const auto offset = table.contentOffset();
            driver->scroll(table, {offset.x, offset.y + 150});
            if (table.contentOffset().y == offset.y) break;
        }
        return rows;
    }
};

TEST_F(ReplayedRowLayoutTest, RowsComeOutAsWhenEachIsSolvedAfresh) {
    struct Case {
        const char* name;
        bool tablet, rightToLeft, largeText;
    };
    const Case cases[] = {
        {"phone", false, false, false},
        {"tablet", true, false, false},
        {"phone, right to left", false, true, false},
        {"tablet, right to left, largest text", true, true, true},
        {"phone, largest text", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        if (c.tablet) useTablet();
        UIKit::PlatformSettings::setLayoutDirection(c.rightToLeft
                                                        ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                                                        : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
        UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(
            c.rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                          : UIKit::UISemanticContentAttribute::unspecified);
        UIKit::PlatformSettings::setContentSizeCategory(
            c.largeText ? UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge
                        : UIKit::UIContentSizeCategory::large);

        UIKit::setLayoutReplaysSolvers(false);
        const auto fresh = walkTheForm();
        size_t cells = 0;
        for (const auto& [path, row] : fresh)
            for (size_t at = row.find("cell"); at != std::string::npos; at = row.find("cell", at + 1))
                ++cells;
        ASSERT_GT(cells, 30u) << "the walk reaches the form's rows";
        UIKit::setLayoutReplaysSolvers(true);
        const auto first = walkTheForm();
        const auto before = UIKit::layoutSolvesReplayed();
        const auto again = walkTheForm();
        EXPECT_GE(UIKit::layoutSolvesReplayed() - before, fresh.size())
            << "the second walk follows the first";
        for (const auto* walk : {&first, &again}) {
            ASSERT_EQ(walk->size(), fresh.size());
            for (const auto& [path, row] : fresh) {
                auto it = walk->find(path);
                ASSERT_NE(it, walk->end());
                EXPECT_EQ(it->second, row) << "row " << path.second << " of section " << path.first
                                           << (walk == &first ? " (first walk)" : " (second walk)");
            }
        }
    }
}

}  // namespace
