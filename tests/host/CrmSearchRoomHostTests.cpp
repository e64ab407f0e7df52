// The tablet's CRM search stands in a popover, where a search has no Cancel
// (its Close and a tap beside it end it): its field takes the bar's width,
// with no room kept for a button it never shows; the search still answers.

#include "ScriptedHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crmsearchroom {
namespace {

using namespace UIKit;

TEST(CrmSearchRoomHostTest, TheTabletsSearchInItsPopoverKeepsNoRoomForACancel) {
    hosttests::ScriptedHost host;
    // The field holds a contact: its record opens first, and is deselected.
    ASSERT_TRUE(
        host.run("device tablet\nopen field_catalog every_field\nscroll to \"Asha Verma\"\n"
                 "tap \"Asha Verma\"\nwait 1\ntap Deselect\nwait 1\n"
                 "scroll to \"Value: CRM contact\"\ntap \"Value: CRM contact\"\nwait 1\n"
                 "type kochi into Search\nreturn\nwait 1\n"));
    auto& driver = host.driver();
    auto* bar = dynamic_cast<UISearchBar*>(driver.findViewByClass("UISearchBar"));
    ASSERT_TRUE(bar) << driver.dump();
    EXPECT_FALSE(bar->showsCancelButton());
    const auto field = driver.visibleRect(bar->searchTextField());
    const auto whole = driver.visibleRect(*bar);
    // The field's margins are the bar's own on both sides.
    EXPECT_NEAR(field.minX() - whole.minX(), whole.maxX() - field.maxX(), 1) << driver.dump();
    EXPECT_THAT(driver.visibleTexts(), ::testing::Contains(std::string("Jonas Berg")));
}

}  // namespace
}  // namespace crmsearchroom
