// The tablet report's header bar: custom-filter chips with the one in force
// shown as selected, the multi-record action row, hiding, and what a tap
// hands to the screen.

#include "Report/ViewElements/ReportHeaderView.h"

#include "ValueViewHost.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIToolbar.h"

#include <gtest/gtest.h>

namespace {

namespace RR = RIRavaRodidirov;
using plexora::ReportAction;
using plexora::ReportHeaderView;
using RR::Reports::CustomFilter;
using RR::Reports::MenuItem;

// Writes each delegate call down as a string, in the order it arrives, so a test can compare the
// whole sequence at once. The senders are raw pointers kept beside those strings; they own
// nothing, so compare them only while the bar's buttons are still alive.
class HeaderScreen final : public plexora::ReportHeaderViewDelegate {
public:
    // No test here sets the theme, so the bar always gets an empty answer.
    std::optional<RR::ThemeInfo> getTheme() override { return theme; }
    void didApply(const CustomFilter& filter) override { events.push_back("apply " + filter.name); }
    void didRemoveCustomFilter() override { events.push_back("remove"); }
    void didPerform(const ReportAction& action, UIKit::UIButton& sender) override {
        events.push_back("perform " + action.buttonTitle());
        senders.push_back(&sender);
    }
    std::optional<RR::ThemeInfo> theme;
    std::vector<std::string> events;
    std::vector<UIKit::UIButton*> senders;
};

CustomFilter filter(const std::string& id, const std::string& name) {
    return CustomFilter{id, name, {}};
}

class ReportHeaderViewTest : public reporttest::ValueViewFixture {
protected:
    void SetUp() override {
        ValueViewFixture::SetUp();
        // The bar is pinned at the top and both sides but not at the bottom, so its height is left
        // to its own height constraint. The 375-point holder gives the row its width.
        bar = UIKit::UIView::make<ReportHeaderView>();
        bar->setDelegate(screen);
        auto holder = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {375, 200}});
        holder->addSubview(bar);
        UIKit::NSLayoutConstraint::activate(
            {bar->topAnchor().constraintEqualTo(holder->topAnchor()),
             bar->leadingAnchor().constraintEqualTo(holder->leadingAnchor()),
             bar->trailingAnchor().constraintEqualTo(holder->trailingAnchor())});
        host(holder);
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        // A button without a title adds an empty string instead of being skipped, so index i means
        // the same button in titles(), tags() and enabled().
        for (const auto& button : bar->buttons())
            out.push_back(button->title(UIKit::UIControlState::normal).value_or(""));
        return out;
    }
    std::vector<long> tags() const {
        std::vector<long> out;
        for (const auto& button : bar->buttons()) out.push_back(button->tag());
        return out;
    }
    std::vector<bool> enabled() const {
        std::vector<bool> out;
        for (const auto& button : bar->buttons()) out.push_back(button->isEnabled());
        return out;
    }
    // Separators sit among the arranged subviews beside the buttons and are told apart by tag
    // alone. Three buttons give two of them, one in each gap.
    long seperators() const {
        long count = 0;
        for (const auto& view : bar->stackView().arrangedSubviews())
            count += view->tag() == ReportHeaderView::seperatorTag ? 1 : 0;
        return count;
    }

    std::shared_ptr<HeaderScreen> screen = std::make_shared<HeaderScreen>();
    std::shared_ptr<ReportHeaderView> bar;
    // The order matters: a chip's tag is its filter's index here, so Open has tag 0 and Mine has
    // tag 1.
    const std::vector<CustomFilter> filters{filter("f1", "Open"), filter("f2", "Mine")};
};

TEST_F(ReportHeaderViewTest, CustomFilterChipsMarkTheFilterInForce) {
    EXPECT_EQ(bar->heightConstraint().constant(), 0) << "hidden when made";

    bar->setState(ReportHeaderView::CustomFilters{filters, "All Work Orders", std::nullopt});
    // The strip's width is set 0.1 s after the state, so the clock has to pass that point before
    // the width checks below.
    driver->advance(0.2);
    EXPECT_EQ(titles(), (std::vector<std::string>{"All Work Orders", "Open", "Mine"}));
    // The report chip comes first and carries -1, which cannot collide with a filter index.
    EXPECT_EQ(tags(), (std::vector<long>{-1, 0, 1}));
    EXPECT_EQ(seperators(), 2);
    // The selected chip is the disabled one, so false marks the selection in each enabled() check
    // on chips.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true})) << "no filter: the report chip is selected";
    EXPECT_EQ(bar->heightConstraint().constant(), 65);
    EXPECT_EQ(bar->contentView().layer().cornerRadius(), 10);
    EXPECT_GT(bar->widthConstraint().constant(), 0) << "the strip takes the row's width after 0.1 s";
    EXPECT_EQ(bar->scrollView().frame().size.width, bar->widthConstraint().constant());
    EXPECT_EQ(bar->stackView().frame().size.width, bar->widthConstraint().constant());
    EXPECT_EQ(bar->scrollView().frame().size.height, 45) << "5 points above the strip, 15 below";

    // This copy shares ownership of the first buttons. It lets the next check compare identity
    // instead of titles, and it keeps the old buttons alive so that a rebuilt one cannot reuse
    // their address in the last check.
    const auto first = bar->buttons();
    // filters[1] is Mine, the third button because the report chip stands first, so only the last
    // entry turns false.
    bar->setState(ReportHeaderView::CustomFilters{filters, "All Work Orders", filters[1]});
    EXPECT_EQ(bar->buttons(), first) << "the same filter count keeps the row";
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));

    bar->setState(ReportHeaderView::CustomFilters{filters, "All Work Orders", filter("f9", "Gone")});
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true}))
        << "an unknown filter selects the report chip";

    bar->setState(ReportHeaderView::Hidden{});
    EXPECT_EQ(bar->heightConstraint().constant(), 0);
    bar->setState(ReportHeaderView::CustomFilters{filters, "All Work Orders", std::nullopt});
    EXPECT_NE(bar->buttons().front(), first.front()) << "after hiding the row is built again";
}

TEST_F(ReportHeaderViewTest, TappingAChipSelectsItAndTellsTheScreen) {
    bar->setState(ReportHeaderView::CustomFilters{filters, "All Work Orders", std::nullopt});
    driver->advance(0.2);
    // Button 2 is Mine. No setState follows the tap, so the changed selection below comes from the
    // bar itself.
    auto tapped = driver->tap(*bar->buttons()[2]);
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
    // The report chip reports the removal of the filter instead of applying one.
    ASSERT_TRUE(driver->tap(*bar->buttons()[0]));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"apply Mine", "remove"}));

    // A filter chip left from an earlier look does nothing once actions show.
    auto stale = bar->buttons()[1];
    // The stale button is Open with tag 0, which is also the index of Delete in the new action
    // list. The local copy keeps the button alive after the row changes.
    bar->setState(ReportHeaderView::ReportActions{
        {ReportAction::menuItem(MenuItem{MenuItem::Kind::delete_, "Delete"})}});
    // Sends the event straight to the button's targets, because a tap needs the button to be on
    // screen.
    stale->sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_EQ(screen->events.size(), 2u);
}

TEST_F(ReportHeaderViewTest, ActionRowHandsThePressedActionAndButton) {
    const std::vector<ReportAction> actions{
        ReportAction::menuItem(MenuItem{MenuItem::Kind::delete_, "Delete"}),
        ReportAction::menuItem(MenuItem{MenuItem::Kind::duplicate, "Duplicate"}),
        ReportAction::menuItem(MenuItem{MenuItem::Kind::customAction, "Approve", "approve"}),
    };
    bar->setState(ReportHeaderView::ReportActions{actions});
    driver->advance(0.2);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Delete", "Duplicate", "Approve"}));
    // Actions have no leading report chip, so tags start at 0 and match the index in the list.
    EXPECT_EQ(tags(), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(seperators(), 2);
    // Half of the strip's 45-point height, which makes the ends fully round.
    EXPECT_EQ(bar->scrollView().layer().cornerRadius(), 22.5);
    EXPECT_EQ(bar->heightConstraint().constant(), 65);

    auto pressed = bar->buttons()[2];
    ASSERT_TRUE(driver->tap(*pressed));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"perform Approve"}));
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_EQ(screen->senders.size(), 1u);
    EXPECT_EQ(screen->senders.front(), pressed.get());

    bar->setAllButtonsInStackViewEnabled(false);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    // The tap's own result is not checked; the event count, still 1 from Approve, shows that
    // nothing reached the screen.
    driver->tap(*bar->buttons()[0]);
    EXPECT_EQ(screen->events.size(), 1u) << "disabled while nothing is selected";
}

TEST_F(ReportHeaderViewTest, ToolbarIsNotTranslucentWithoutANavigationBar) {
    bar->setState(ReportHeaderView::CustomFilters{filters, "All Work Orders", std::nullopt});
    // UIKit sends this callback when the tint changes; calling it directly runs the bar's response
    // without a colour change.
    bar->tintColorDidChange();
    EXPECT_FALSE(bar->toolBar().isTranslucent());
}

}  // namespace
