// The floating save-as-draft bar over a long form: while it shows, the
// form's content and its scroll indicator end above it, so no field stays
// under it; it comes and goes without moving the fields in sight.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Screen/FormViewController.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

namespace formscreen {
namespace {

UIKit::CGRect inWindow(const UIKit::UIView& view) {
    return view.convert(view.bounds(), static_cast<const UIKit::UIView*>(nullptr));
}

class FloatingDraftBarTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(FloatingDraftBarTest, TheFormEndsAboveTheBarWhileItShowsAndItsFieldsStayPut) {
    if (GetParam()) useTablet();
    auto screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    advance(1);
    auto& table = *screen->tableView();
    const auto& bar = *screen->saveAsDraftButton();
    const auto footer = table.tableFooterView();
    ASSERT_TRUE(footer);
    // Every row measured once, so the footer stands where it stays.
    scrollToEnd(table);
    advance(0.5);
    // Short of where the form's own footer (and its draft button) comes in sight.
    const UIKit::CGFloat before = footer->frame().maxY() - table.bounds().height() - 120;
    ASSERT_GT(before, 0) << "a form longer than the screen";

    ASSERT_TRUE(driver->scroll(table, {0, before}));
    advance(0.5);
    ASSERT_EQ(bar.alpha(), 1) << "the bar shows while the footer is out of sight";
    const UIKit::CGFloat covered = inWindow(table).maxY() - inWindow(bar).minY();
    ASSERT_GT(covered, 0);
    EXPECT_NEAR(table.adjustedContentInset().bottom, covered, 0.5) << "the content ends above the bar";
    EXPECT_EQ(table.verticalScrollIndicatorInsets().bottom, table.contentInset().bottom)
        << "and so does the scroll indicator";
    // A field in sight, to follow as the bar goes and comes.
    const UIKit::UIView* field = driver->findView([&](const UIKit::UIView& view) {
        const auto* label = dynamic_cast<const UIKit::UILabel*>(&view);
        return label && !label->text().empty() && view.isDescendant(&table) && driver->isVisible(view) &&
               inWindow(view).minY() > inWindow(table).midY() - 200;
    });
    ASSERT_TRUE(field);
    const UIKit::CGRect seen = inWindow(*field);

    // On, a little at a time, until the footer shows.
    for (UIKit::CGFloat at = before; bar.alpha() > 0 && at < before + 400; at += 10) {
        ASSERT_TRUE(driver->scroll(table, {0, at}));
        advance(0.1);
    }
    EXPECT_EQ(bar.alpha(), 0) << "the footer's own button in sight, the bar goes";
    EXPECT_LT(table.contentInset().bottom, covered) << "and its room with it";
    EXPECT_NEAR(inWindow(*field).minY(), seen.minY() - (table.contentOffset().y - before), 0.5)
        << "the field moved with the scroll only";

    ASSERT_TRUE(driver->scroll(table, {0, before}));
    advance(0.5);
    EXPECT_EQ(bar.alpha(), 1);
    EXPECT_NEAR(inWindow(*field).minY(), seen.minY(), 0.5) << "back where it was";
}

INSTANTIATE_TEST_SUITE_P(Devices, FloatingDraftBarTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "tablet" : "phone";
                         });

}  // namespace
}  // namespace formscreen
