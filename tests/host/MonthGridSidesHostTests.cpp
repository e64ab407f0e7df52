// The tablet's month grid writes each day's number on the side of its cell
// where its weekday's name stands above it: the right reading left to right,
// the left reading right to left (both the trailing side).

#include "KeptDeviceSettings.h"
#include "ScriptedHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

#include <string>

namespace monthgridsides {
namespace {

using namespace UIKit;

// Where a text stands in its box, left or right of the box's middle.
struct Side {
    CGFloat text = 0;  // the text's middle, in the window
    CGFloat box = 0;   // the box's middle
    bool right() const { return text > box; }
};

TEST(MonthGridSidesHostTest, ADaysNumberStandsOnTheSideOfItsWeekdaysName) {
    const hosttests::KeptDeviceSettings kept;
    struct Case {
        const char* language;
        const char* thursday;  // 15 January 2026 is one
        const char* fifteen;
        bool right;
    };
    const Case cases[] = {{"en", "Thu", "15", true},
                          {"ar", "\u0627\u0644\u062e\u0645\u064a\u0633", "\u0661\u0665", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        hosttests::ScriptedHost host;
        ASSERT_TRUE(host.run(std::string("device tablet\nlanguage ") + c.language +
                             "\nopen field_service Visit_Calendar\nwait 2\n"));
        auto& driver = host.driver();
        std::optional<Side> name;
        std::optional<Side> day;
        driver.findView([&](const UIView& view) {
            if (auto* button = dynamic_cast<const UIButton*>(&view);
                button && button->currentTitle() == std::optional<std::string>(c.thursday) &&
                button->titleLabel()) {
                const auto title = driver.visibleRect(*button->titleLabel());
                const auto box = driver.visibleRect(view);
                name = Side{title.midX(), box.midX()};
            }
            if (auto* label = dynamic_cast<const UILabel*>(&view);
                label && label->text() == c.fifteen && view.superview() && view.superview()->superview()) {
                const auto box = driver.visibleRect(*view.superview()->superview());
                day = Side{driver.visibleRect(view).midX(), box.midX()};
            }
            return false;
        });
        ASSERT_TRUE(name) << driver.dump();
        ASSERT_TRUE(day) << driver.dump();
        EXPECT_EQ(name->right(), c.right)
            << "the weekday at " << name->text << " in a box about " << name->box;
        EXPECT_EQ(day->right(), c.right) << "the day at " << day->text << " in a box about " << day->box;
    }
}

}  // namespace
}  // namespace monthgridsides
