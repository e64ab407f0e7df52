// The phone's bulk edit started far down the listing comes back where it
// left: after the submit and the listing's refresh the rows above the edited
// one stand at the very points they stood, and the edited one shows its new
// value in its place.

#include "ScriptedHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace bulkeditplace {
namespace {

using namespace UIKit;

// Each listing row's name (its label's first part) by where it stands on screen.
std::map<std::string, CGFloat> rowsOnScreen(TestDriver& driver) {
    std::map<std::string, CGFloat> rows;
    driver.findView([&](const UIView& view) {
        if (dynamic_cast<const UITableViewCell*>(&view) && driver.isVisible(view) &&
            !view.accessibilityLabel().empty()) {
            const auto& label = view.accessibilityLabel();
            rows.emplace(label.substr(0, label.find(',')), driver.visibleRect(view).minY());
        }
        return false;
    });
    return rows;
}

TEST(BulkEditPlaceHostTest, AnEditFarDownComesBackWhereItLeft) {
    for (const int offset : {1300, 3300}) {
        SCOPED_TRACE(offset);
        hosttests::ScriptedHost host;
        ASSERT_TRUE(host.run("open field_service\ntap Work Orders\ntap All Work Orders\nwait 1\nscroll " +
                             std::to_string(offset) + "\nwait 1\n"));
        auto* table = host.driver().firstTableView();
        ASSERT_TRUE(table);
        const auto before = rowsOnScreen(host.driver());
        // The third row in sight, a name shown once there.
        std::string edited;
        CGFloat editedAt = 0;
        for (const auto& [name, top] : before) {
            if (top > 150 && top < 400 && (edited.empty() || top < editedAt)) {
                edited = name;
                editedAt = top;
            }
        }
        ASSERT_FALSE(edited.empty()) << host.driver().dump();
        ASSERT_TRUE(host.run("tap More\nwait 1\ntap Edit\nwait 1\ntap \"" + edited +
                             "\"\nwait 1\ntap Edit\nwait 1\ntap Technician\ntap Next\nwait 1\n"
                             "type \"Rosa Diaz\" into Technician\ntap Submit\nwait 3\n"));
        const auto after = rowsOnScreen(host.driver());
        ASSERT_TRUE(after.count("Rosa Diaz")) << host.driver().dump();
        EXPECT_NEAR(after.at("Rosa Diaz"), editedAt, 1);
        for (const auto& [name, top] : before) {
            if (top < editedAt && after.count(name)) {
                EXPECT_NEAR(after.at(name), top, 1) << name;
            }
        }
    }
}

}  // namespace
}  // namespace bulkeditplace
