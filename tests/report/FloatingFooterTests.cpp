// The tablet listing's floating count bar: what it says and whether a tap
// asks for the summary, for each state and status; an unknown total pulses
// until it arrives.

#include "Report/ViewElements/FloatingFooterView.h"

#include "ValueViewHost.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

namespace {

using plexora::FloatingFooterView;
using Kind = FloatingFooterView::State::Kind;
using Status = FloatingFooterView::Status;

// Counts the taps that reach the delegate, so a test can tell a tap that was passed on from one
// that was ignored.
class Screen final : public plexora::FloatingFooterViewDelegate {
public:
    void didTapFloatingFooter(FloatingFooterView&) override { ++taps; }
    int taps = 0;
};

class FloatingFooterTest : public reporttest::ValueViewFixture {
protected:
    void SetUp() override {
        // The base fixture goes first; the driver and host() used here come from it.
        ValueViewFixture::SetUp();
        footer = UIKit::UIView::make<FloatingFooterView>(UIKit::CGRect{{20, 100}, {300, 44}});
        footer->setDelegate(screen);
        host(footer);
    }
    // Created with the fixture, so it already exists when SetUp hands it to the footer.
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<FloatingFooterView> footer;
};

TEST_F(FloatingFooterTest, TextTapAndIconFollowStateAndStatus) {
    struct Case {
        Kind kind;
        int count;
        std::optional<int> total;
        Status status;
        std::string text;
        bool tappable;
        bool icon;
        bool spinner;
    };
    // "####" takes the place of a missing total. Refreshing overrides the rest: the aggregate bar
    // loses both its count and its tap.
    const Case cases[] = {
        {Kind::normal, 12, 240, Status::online, "12 of 240", false, false, false},
        {Kind::aggregate, 12, 240, Status::online, "12 of 240", true, false, false},
        {Kind::selected, 3, 240, Status::online, "3 of 240 selected", false, false, false},
        {Kind::normal, 50, std::nullopt, Status::offline, "50 of ####", false, true, false},
        {Kind::selected, 2, std::nullopt, Status::online, "2 of #### selected", false, false, false},
        {Kind::aggregate, 12, 240, Status::refreshing, "Refreshing…", false, false, true},
    };
    // One footer goes through all the rows, so each row also proves that the icon or spinner of
    // the row before was removed.
    for (const auto& c : cases) {
        footer->setState({c.kind, c.count, c.total}, c.status);
        driver->pump();
        EXPECT_EQ(footer->displayLabel().text(), c.text);
        EXPECT_EQ(footer->tapGesture().isEnabled(), c.tappable) << c.text;
        EXPECT_EQ(footer->displayImage().image() != nullptr, c.icon) << c.text;
        // The spinner counts as shown when it is attached to a parent view.
        EXPECT_EQ(footer->activityIndicator().superview() != nullptr, c.spinner) << c.text;
    }

    footer->setState({Kind::aggregate, 12, 240}, Status::online);
    ASSERT_TRUE(driver->tap(*footer));
    EXPECT_EQ(screen->taps, 1) << "the aggregate bar asks for the summary";
    footer->setState({Kind::normal, 12, 240}, Status::online);
    // The result is left unchecked, since the bar may refuse the tap; the unchanged count of 1 is
    // the proof.
    driver->tap(*footer);
    EXPECT_EQ(screen->taps, 1) << "a plain count is not tappable";
}

TEST_F(FloatingFooterTest, AnUnknownTotalPulsesUntilItArrives) {
    footer->setState({Kind::normal, 50, std::nullopt}, Status::online);
    driver->pump();
    EXPECT_NEAR(footer->displayLabel().alpha(), 0.2, 1e-6) << "the count pulses";

    // Same count, now with a total: the text must change and the label return to full opacity, so
    // a pulse still running would fail below.
    footer->setState({Kind::normal, 50, 300}, Status::online);
    driver->pump();
    EXPECT_EQ(footer->displayLabel().text(), "50 of 300");
    EXPECT_DOUBLE_EQ(footer->displayLabel().alpha(), 1);
}

}  // namespace
