// The compact bar of embedded components: when it shows and how tall it is,
// the order of its buttons, icon and text buttons, badges, and the title's
// subtitle gap and tap action.

#include "embedded/EmbeddedFixture.h"

#include "Html/PageComponentBadge.h"
#include "Html/PageComponentBarButton.h"
#include "Html/PageComponentBarButtonView.h"
#include "Html/PageComponentNavigationBar.h"
#include "Html/PageComponentTitleView.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace plexora::embeddedtests {
namespace {

// Puts one empty bar on a screen and lays it out before each test. The tests then change the bar
// through its update methods and measure the result in the screen's coordinates.
class PageComponentNavigationBarTest : public EmbeddedFixture {
protected:
    void SetUp() override {
        EmbeddedFixture::SetUp();
        screen = UIKit::UIViewController::make();
        bar = UIKit::UIView::make<PageComponentNavigationBar>();
        const auto& root = screen->view();
        root->addSubview(bar);
        // The bar gets a position and a width but no height, so each height a test measures comes
        // from the bar's own content.
        UIKit::NSLayoutConstraint::activate({
            bar->topAnchor().constraintEqualTo(root->topAnchor(), 100),
            bar->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
            bar->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        });
        driver.emplace(screen);
        driver->pump();
    }
    void TearDown() override {
        // The driver was made from the screen, so it goes before the base fixture takes down what
        // the screen runs on.
        driver.reset();
        EmbeddedFixture::TearDown();
    }
    // Makes an icon item whose tag lets a test recognise it later. The action is wrapped, so an
    // item made without one can still be tapped: the wrapper checks for an empty function before
    // calling it.
    static PageComponentBarButtonItem icon(long tag, std::optional<int> badge = std::nullopt,
                                           std::function<void()> tapped = {}) {
        PageComponentBarButtonItem item(UIKit::UIImage::named("ic_close", frameworkBundle()),
                                        [tapped](PageComponentBarButtonItem&) {
                                            if (tapped) tapped();
                                        });
        item.tag = tag;
        item.badge = badge;
        return item;
    }
    // An item without an image is shown by its title. The action is left empty, as no test taps a
    // text button.
    static PageComponentBarButtonItem text(long tag, std::string title) {
        PageComponentBarButtonItem item(nullptr, {});
        item.title = std::move(title);
        item.tag = tag;
        return item;
    }
    // Runs a layout pass first, so a frame read straight after an update is current. The result is
    // in the coordinates of the screen's view, which lets frames of views with different parents
    // be compared.
    UIKit::CGRect frameOf(const UIKit::UIView& view) {
        driver->pump();
        return view.convert(view.bounds(), screen->view().get());
    }
    UIKit::CGFloat barHeight() { return frameOf(*bar).height(); }

    std::shared_ptr<UIKit::UIViewController> screen;
    std::shared_ptr<PageComponentNavigationBar> bar;
    std::optional<UIKit::TestDriver> driver;
};

TEST_F(PageComponentNavigationBarTest, ItShowsOnlyWithButtonsOrATitleAndTakesTheirHeight) {
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(barHeight(), 0);

    bar->updateTitleItem(PageComponentTitleItem{"Leads", std::nullopt});
    EXPECT_FALSE(bar->isHidden());
    const auto title = frameOf(*bar->titleView());
    // The bar is the title's height plus 12 above and 12 below, hence 24.
    EXPECT_NEAR(barHeight(), title.height() + 24, 0.5) << "12 points above and below the title";
    EXPECT_NEAR(title.minY() - frameOf(*bar).minY(), 12, 0.5);

    bar->updateTitleItem(std::nullopt);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(barHeight(), 0);

    bar->updateRightBarButtons({icon(1)});
    EXPECT_FALSE(bar->isHidden());
    // A button of 30 points with 6 above and 6 below gives at least 42. It is a lower bound
    // because a button may be taller than 30.
    EXPECT_GE(barHeight(), 30 + 12) << "the buttons keep 6 points above and below";
    // The right list is emptied before the left one is filled, so each list is shown to keep the
    // bar visible on its own, and the bar hides only when both are empty and there is no title.
    bar->updateRightBarButtons({});
    bar->updateLeftBarButtons({icon(2)});
    EXPECT_FALSE(bar->isHidden());
    bar->updateLeftBarButtons({});
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(barHeight(), 0);
}

TEST_F(PageComponentNavigationBarTest, ButtonsStandFromTheTrailingEdgeLeftItemsFirst) {
    bar->updateLeftBarButtons({icon(1), icon(2)});
    bar->updateRightBarButtons({icon(3)});
    auto buttons = bar->barButtonView()->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<long> tags;
    for (const auto& button : buttons) tags.push_back(button->item().tag);
    EXPECT_EQ(tags, (std::vector<long>{1, 2, 3}));
    const auto a = frameOf(*buttons[0]), b = frameOf(*buttons[1]), c = frameOf(*buttons[2]);
    // The row runs from right to left. With icons 30 wide in a bar that ends at x = W, the first
    // spans W-35 to W-5, the second W-75 to W-45, and the third ends at W-85.
    EXPECT_NEAR(a.maxX(), frameOf(*bar).maxX() - 5, 0.5) << "the first item stands at the trailing edge";
    EXPECT_NEAR(a.minX() - b.maxX(), 10, 0.5);
    EXPECT_NEAR(b.minX() - c.maxX(), 10, 0.5);

    // Replacing the right list keeps the left one and rebuilds the whole row.
    bar->updateRightBarButtons({icon(4), icon(5)});
    // The earlier list still owns the old buttons. Their addresses therefore can't be reused, and
    // comparing pointers below really tells a new button from an old one.
    auto rebuilt = bar->barButtonView()->buttons();
    tags.clear();
    for (const auto& button : rebuilt) tags.push_back(button->item().tag);
    EXPECT_EQ(tags, (std::vector<long>{1, 2, 4, 5}));
    EXPECT_NE(rebuilt[0], buttons[0]);
    EXPECT_EQ(buttons[0]->superview(), nullptr) << "old buttons leave the row";
}

TEST_F(PageComponentNavigationBarTest, IconButtonsAreSquareAndTextButtonsFollowTheirText) {
    bar->updateRightBarButtons({icon(1), text(2, "Mark all as read")});
    auto buttons = bar->barButtonView()->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    const auto square = frameOf(*buttons[0]);
    // The width is exact but the height only a minimum, as the row may stretch a button
    // vertically.
    EXPECT_EQ(square.width(), 30);
    EXPECT_GE(square.height(), 30);
    const auto wide = frameOf(*buttons[1]);
    // The limit is twice an icon's width, so a text button squeezed to the icon size would fail.
    EXPECT_GT(wide.width(), 60) << "a text button is as wide as its text";
    EXPECT_EQ(buttons[1]->titleColor(UIKit::UIControlState::normal), buttons[1]->tintColor());
}

TEST_F(PageComponentNavigationBarTest, BadgesShowCountsOfAtLeastOne) {
    // A badge value with the text it should show; an empty second field means that the badge must
    // be hidden.
    struct Case {
        std::optional<int> badge;
        std::optional<std::string> shown;
    };
    // The order matters: 7 comes before 1234 because the width of the one-digit badge is stored
    // and then compared with the longer one. Zero, a negative count and no count all hide the
    // badge.
    const std::vector<Case> cases = {
        {7, "7"}, {1234, "1234"}, {0, std::nullopt}, {-3, std::nullopt}, {std::nullopt, std::nullopt}};
    std::optional<UIKit::CGFloat> singleDigitWidth;
    for (const auto& c : cases) {
        // Each case gets a new button, so a badge can't pass on what the case before left in it.
        bar->updateRightBarButtons({icon(1, c.badge)});
        auto button = bar->barButtonView()->buttons().at(0);
        const auto& badge = button->badge();
        EXPECT_EQ(badge->badgeValue(), c.shown);
        EXPECT_EQ(badge->isHidden(), !c.shown);
        // A hidden badge has no text or place worth measuring.
        if (!c.shown) continue;
        EXPECT_EQ(badge->text(), c.shown);
        const auto frame = frameOf(*badge);
        const auto image = frameOf(*button->imageView());
        EXPECT_EQ(frame.height(), 15);
        EXPECT_NEAR(frame.midX(), image.maxX(), 0.5) << "centred on the icon's top right corner";
        EXPECT_NEAR(frame.midY(), image.minY(), 0.5);
        if (c.shown->size() == 1) {
            singleDigitWidth = frame.width();
            // Width and height are both 15, which makes the rounded badge a circle.
            EXPECT_EQ(frame.width(), 15) << "one digit is a circle";
        } else {
            ASSERT_TRUE(singleDigitWidth);
            EXPECT_GT(frame.width(), *singleDigitWidth) << "more digits make a pill";
        }
    }
}

TEST_F(PageComponentNavigationBarTest, TappingAButtonRunsItsItemsAction) {
    std::vector<long> tapped;
    bar->updateRightBarButtons({icon(1, std::nullopt, [&] { tapped.push_back(1); }),
                                icon(2, std::nullopt, [&] { tapped.push_back(2); })});
    auto buttons = bar->barButtonView()->buttons();
    // The second button is tapped first, so the expected order 2, 1 shows that each tap ran its
    // own item's action and not simply the first in the row.
    ASSERT_TRUE(driver->tap(*buttons[1]));
    ASSERT_TRUE(driver->tap(*buttons[0]));
    EXPECT_EQ(tapped, (std::vector<long>{2, 1}));
    // Two buttons with one tag: the first in the row answers.
    bar->updateRightBarButtons({icon(9), icon(9)});
    auto same = bar->barButtonView()->buttons();
    // The item passed in is a new one that was never in the bar, so the lookup has to go by tag.
    // An unknown tag gives null.
    EXPECT_EQ(bar->getButton(icon(9)), same[0]);
    EXPECT_EQ(bar->getButton(icon(8)), nullptr);
}

TEST_F(PageComponentNavigationBarTest, TheSubtitleGapIsTenPointsOnlyWithBothTexts) {
    struct Case {
        std::string title;
        std::optional<std::string> subTitle;
        UIKit::CGFloat gap;
    };
    // The title without a subtitle comes second, so the 10 point gap must also go away again when
    // the same bar gets a new title. The empty subtitle label then starts right where the title
    // label ends.
    for (const auto& c : std::vector<Case>{{"Leads", "12 records", 10}, {"Leads", std::nullopt, 0}}) {
        bar->updateTitleItem(PageComponentTitleItem{c.title, c.subTitle});
        const auto& title = bar->titleView();
        EXPECT_NEAR(frameOf(*title->subTextLabel()).minY() - frameOf(*title->textLabel()).maxY(), c.gap, 0.5)
            << c.subTitle.value_or("(none)");
    }
}

TEST_F(PageComponentNavigationBarTest, OnlyATitleWithAnActionShowsTheArrowAndTakesTaps) {
    std::vector<std::string> heard;
    // The title allows interaction but its action is empty. That isn't enough: the arrow stays
    // hidden, takes up no width beside the text, and the gesture is off.
    bar->updateTitleItem(PageComponentTitleItem{"Leads", std::nullopt, true, {}});
    const auto& title = bar->titleView();
    EXPECT_TRUE(title->arrowImageView()->isHidden()) << "interaction without an action";
    EXPECT_FALSE(title->tapGesture()->isEnabled());
    EXPECT_EQ(frameOf(*title->arrowImageView()).width(), 0);

    bar->updateTitleItem(
        PageComponentTitleItem{"Leads", std::nullopt, true, [&] { heard.push_back("old"); }});
    EXPECT_FALSE(title->arrowImageView()->isHidden());
    EXPECT_GT(frameOf(*title->arrowImageView()).width(), 0);
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*title));
    // The title changes between two taps. If the update kept the first action or added the new one
    // to it, the list would hold more than one "old".
    bar->updateTitleItem(
        PageComponentTitleItem{"Orders", std::nullopt, true, [&] { heard.push_back("new"); }});
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*title));
    EXPECT_EQ(heard, (std::vector<std::string>{"old", "new"}))
        << "a tap never reaches the old title's action";

    // The other half of the rule: here there is an action but interaction is off. Both are needed
    // for the arrow and for taps.
    bar->updateTitleItem(
        PageComponentTitleItem{"Orders", std::nullopt, false, [&] { heard.push_back("off"); }});
    EXPECT_TRUE(title->arrowImageView()->isHidden());
    EXPECT_FALSE(title->tapGesture()->isEnabled());
}

}  // namespace
}  // namespace plexora::embeddedtests
