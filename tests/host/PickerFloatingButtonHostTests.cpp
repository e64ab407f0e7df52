// A users multi-select's picker (the every-field form's Helpers, two users)
// on phone and tablet: once one is picked its floating "1 selected" button
// stands under the rows, so a finger on the second name picks it; the button
// shows the selected ones and, tapped again, every one, as a static
// multi-select's does; the list is as tall as its rows and the room under them.

#include "ScriptedHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pickerfloating {
namespace {

using namespace UIKit;

CGRect inWindow(const UIView& view) {
    return view.convert(view.bounds(), static_cast<const UIView*>(nullptr));
}

struct Row {
    std::string name;
    bool picked = false;
    CGRect frame;
};

// The picker's rows a person sees, top to bottom, and whether each is picked.
std::vector<Row> shownRows(TestDriver& driver, const UITableView& list) {
    std::vector<Row> rows;
    for (const auto& cell : list.visibleCells()) {
        if (!driver.isVisible(*cell)) continue;
        Row row{"", cell->accessibilityIdentifier() == "choice_selected", inWindow(*cell)};
        if (auto* label = driver.findView([&](const UIView& view) {
                return dynamic_cast<const UILabel*>(&view) && view.isDescendant(cell.get());
            }))
            row.name = static_cast<UILabel*>(label)->text();
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> names(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.name);
    return out;
}

TEST(PickerFloatingButtonHostTest, TheSelectedButtonCoversNoRowAndShowsTheSelectedOnes) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        hosttests::ScriptedHost host;
        ASSERT_TRUE(host.run(std::string("device ") + device +
                             "\nopen plexora_demo/field_catalog every_field\nwait 1\n"
                             "scroll to \"Value: Helpers\"\nwait 1\ntap \"Value: Helpers\"\nwait 2\n"
                             "tap Ravi\nwait 1\n"));
        auto& driver = host.driver();
        UITableView* list = nullptr;
        for (auto* above = driver.findView("Meera"); above && !list; above = above->superview())
            list = dynamic_cast<UITableView*>(above);
        ASSERT_TRUE(list) << "the picker lists the helpers";
        auto* button = driver.findView([&](const UIView& view) {
            return view.className() == "ChoiceSelectionNavigationButton" && driver.isVisible(view);
        });
        ASSERT_TRUE(button) << "the floating button shows once one is picked";
        ASSERT_TRUE(driver.findView("1 selected"));
        // Every row shows whole, and the button stands clear of each.
        const CGRect shown = inWindow(*list);
        EXPECT_GE(list->bounds().height() + 0.5, list->contentSize().height) << "the list holds its rows";
        auto rows = shownRows(driver, *list);
        ASSERT_EQ(names(rows), (std::vector<std::string>{"Ravi", "Meera"}));
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_GE(row.frame.minY() + 0.5, shown.minY());
            EXPECT_LE(row.frame.maxY(), shown.maxY() + 0.5);
            EXPECT_FALSE(row.frame.intersects(inWindow(*button)));
        }

        // The button lists the selected ones, and again every one.
        ASSERT_TRUE(host.run("tap \"1 selected\"\nwait 1\n"));
        EXPECT_EQ(names(shownRows(driver, *list)), std::vector<std::string>{"Ravi"});
        EXPECT_TRUE(static_cast<UIButton*>(button)->isSelected());
        ASSERT_TRUE(host.run("tap \"1 selected\"\nwait 1\n"));
        EXPECT_EQ(names(shownRows(driver, *list)), (std::vector<std::string>{"Ravi", "Meera"}));
        EXPECT_FALSE(static_cast<UIButton*>(button)->isSelected());

        // A finger on the middle of the second name picks it.
        ASSERT_TRUE(host.run("tap Meera\nwait 1\n"));
        rows = shownRows(driver, *list);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows[0].picked);
        EXPECT_TRUE(rows[1].picked) << "Meera is picked";
        EXPECT_TRUE(driver.findView("2 selected"));
    }
}

}  // namespace
}  // namespace pickerfloating
