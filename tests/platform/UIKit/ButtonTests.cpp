/*
 * Drives buttons through state changes, taps, tint, layout and configurations, and compares what
 * they report with what their label and image view hold. The fixture's watch() attaches a counting
 * handler and hands back a token, which fired() turns into the count so far. Geometry is worked
 * out by hand from a 10-point font whose characters measure 5 by 12 points, so the expected
 * rectangles depend on that font being set first.
 */
#include "TextTestFixture.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class ButtonTest : public TextTestFixture {
protected:
    // Counts primary actions of a button.
    int watch(UIButton& button) {
        // The handler holds its own reference to the counter, so it stays valid when the vector
        // reallocates or is destroyed before the button.
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        button.addHandler([counter](UIControl&) { ++*counter; }, UIControlEvents::touchUpInside);
        // The token is the index of the counter just added: 0 for the first watch, 1 for the next.
        // It stays good because counters are appended and not removed.
        return int(counters.size()) - 1;
    }
    int fired(int token) const { return *counters[std::size_t(token)]; }
    std::vector<std::shared_ptr<int>> counters;
};

}  // namespace

TEST_F(ButtonTest, StatesFallBackToNormal) {
    auto button = UIButton::button(UIButtonType::custom);
    button->setTitle("Save");
    button->setTitle("Saving", UIControlState::highlighted);
    button->setTitleColor(UIColor::blue());
    auto image = std::make_shared<UIImage>(CGSize{10, 10}, 2.0);
    button->setImage(image);

    // The title expected for one combination of flags, given that titles were set for the normal
    // and highlighted states alone.
    struct Case {
        bool enabled, selected, highlighted;
        const char* title;
    };
    const Case cases[] = {
        {true, false, false, "Save"}, {true, false, true, "Saving"}, {false, false, false, "Save"},
        {true, true, false, "Save"},  {true, true, true, "Save"},  // selected+highlighted is its own state
    };
    for (const Case& c : cases) {
        // Each row sets all three flags, so nothing carries over from the row before. Row two is
        // exactly highlighted and finds "Saving"; row five is selected and highlighted, has no
        // title of its own and goes back to "Save", not to "Saving".
        button->setEnabled(c.enabled);
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->currentTitleColor(), UIColor::blue());
        EXPECT_EQ(button->currentImage(), image);
    }
    // Asking for a state by name falls back too, whatever state the button is in. No background
    // image was set for any state, so that fallback ends with nothing.
    EXPECT_EQ(button->title(UIControlState::disabled), "Save");
    EXPECT_FALSE(button->backgroundImage(UIControlState::selected));

    // The attributed title wins over the plain one.
    button->setHighlighted(false);
    // The last row left the button selected, so this title, set without naming a state, is reached
    // through the fallback as well.
    button->setAttributedTitle(NSAttributedString("Rich"));
    EXPECT_EQ(button->currentTitle(), "Rich");
}

TEST_F(ButtonTest, TapsReachOnlyEnabledVisibleInteractiveButtons) {
    // The container between window and button lets the cases below block a tap from an ancestor as
    // well as from the button itself.
    auto window = makeWindow();
    auto container = UIView::make<UIView>(CGRect(0, 0, 200, 200));
    window->addSubview(container);
    auto button = UIButton::button(UIButtonType::system);
    container->addSubview(button);
    const int taps = watch(*button);

    // One way to block a tap, with the step that undoes it.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> reset;
    };
    const Case cases[] = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"hidden", [&] { button->setHidden(true); }, [&] { button->setHidden(false); }},
        {"hidden container", [&] { container->setHidden(true); }, [&] { container->setHidden(false); }},
        {"transparent", [&] { button->setAlpha(0); }, [&] { button->setAlpha(1); }},
        {"container not interactive", [&] { container->setUserInteractionEnabled(false); },
         [&] { container->setUserInteractionEnabled(true); }},
    };
    // Each reset must undo its set completely, or a later case would pass because of an earlier
    // block. The count is compared with 0 every time, so a tap that returned false but still fired
    // would show up here.
    for (const Case& c : cases) {
        c.set();
        EXPECT_FALSE(button->tap()) << c.name;
        EXPECT_EQ(fired(taps), 0) << c.name;
        c.reset();
    }
    // These handlers are added after the blocked taps, so the list holds the events of one
    // successful tap. Its order matters: touch down comes before the primary action.
    std::vector<std::string> events;
    button->addHandler([&](UIControl&) { events.push_back("down"); }, UIControlEvents::touchDown);
    button->addHandler([&](UIControl&) { events.push_back("primary"); },
                       UIControlEvents::primaryActionTriggered);
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(fired(taps), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "primary"}));
}

TEST_F(ButtonTest, MenuAsPrimaryActionShowsTheMenuInsteadOfFiring) {
    auto button = UIButton::button(UIButtonType::system);
    const int taps = watch(*button);
    button->setMenu(std::make_shared<UIMenu>());
    // Having a menu is not enough to replace the action: until the flag below is set, a tap still
    // fires the handler.
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(fired(taps), 1);
    button->setShowsMenuAsPrimaryAction(true);
    EXPECT_TRUE(button->tap());
    // The tap was accepted but the count stays at 1. The presentation count of 1 then shows that
    // this tap opened the menu and the earlier one did not.
    EXPECT_EQ(fired(taps), 1);
    EXPECT_EQ(button->menuPresentationCount(), 1);
}

TEST_F(ButtonTest, SystemButtonsTakeTheTintAndDimWhenDisabled) {
    auto window = makeWindow();
    auto button = UIButton::button(UIButtonType::system);
    window->addSubview(button);
    button->setTitle("Go");
    button->setImage(std::make_shared<UIImage>(CGSize{10, 10}, 2.0));
    // The tint is set on the window after the button was added and given its title, so the button
    // has to pick up an inherited colour that changes later. The label is checked without a layout
    // pass in between.
    window->setTintColor(UIColor::orange());
    EXPECT_EQ(button->currentTitleColor(), UIColor::orange());
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::orange());
    EXPECT_EQ(button->currentImageTintColor(), UIColor::orange());
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitleColor(), UIColor::systemGray());
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::systemGray());

    // A custom button draws its images as they are and keeps its own colours.
    auto custom = UIButton::button(UIButtonType::custom);
    window->addSubview(custom);
    custom->setImage(std::make_shared<UIImage>(CGSize{10, 10}, 2.0));
    // No tint at all, although the window is orange: an empty value here means the image keeps its
    // own colours.
    EXPECT_FALSE(custom->currentImageTintColor());
    EXPECT_EQ(custom->currentTitleColor(), UIColor::white());
    // A close button has an image without being given one.
    EXPECT_TRUE(UIButton::button(UIButtonType::close)->currentImage());
}

TEST_F(ButtonTest, ImageAndTitlePlacementFollowAlignmentInsetsAndDirection) {
    auto button = UIButton::button(UIButtonType::custom);
    // Set before any measuring, since every number below follows from this font size.
    button->titleLabel()->setFont(UIFont::systemFont(10));
    button->setTitle("abcd");  // 20 x 12
    button->setImage(std::make_shared<UIImage>(CGSize{10, 10}, 2.0));
    button->setContentEdgeInsets({2, 4, 2, 4});
    // Width is image 10, title 20 and side insets 4 + 4, which makes 38. Height is the taller of
    // the two, 12, with 2 + 2, which makes 16.
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{10 + 20 + 8, 12 + 4}));
    button->setFrame(CGRect(0, 0, 100, 40));
    // The insets leave 92 by 36 points. The 30 points of content are centred at 4 + (92 - 30) / 2
    // = 35, and the title follows the image at 45. Vertically each part is centred by itself: 2 +
    // (36 - 10) / 2 = 15 and 2 + (36 - 12) / 2 = 14.
    EXPECT_EQ(button->imageRect(), CGRect(35, 15, 10, 10));
    EXPECT_EQ(button->titleRect(), CGRect(45, 14, 20, 12));

    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::leading);
    EXPECT_EQ(button->imageRect().origin.x, 4);
    // Leading now means the right edge: the image ends at 100 - 4 = 96 and the title ends where
    // the image starts, at 86.
    button->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    EXPECT_TRUE(button->imageIsOnRight());
    EXPECT_EQ(button->imageRect().maxX(), 96);
    EXPECT_EQ(button->titleRect().maxX(), 86);

    // Direction and alignment go back first, so that the title's starting point is again the 45
    // worked out above and the 10-point inset takes it to 50.
    button->setSemanticContentAttribute(UISemanticContentAttribute::forceLeftToRight);
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
    button->setTitleEdgeInsets({0, 10, 0, 0});
    EXPECT_EQ(button->titleRect().origin.x, 50);  // centred content moves by half
    // The rectangles are computed on request, but the subviews get their frames in a layout pass,
    // so one must run before they are compared.
    button->layoutIfNeeded();
    EXPECT_EQ(button->titleLabel()->frame(), button->titleRect());
    EXPECT_EQ(button->imageView()->frame(), button->imageRect());
}

TEST_F(ButtonTest, ConfigurationSuppliesTitleImageAndInsets) {
    UIButtonConfiguration config = UIButtonConfiguration::filled();
    config.title = "Submit";
    // In the order top, left, bottom, right, these give 6 points across and 4 down, so mixing up
    // the axes would change the size expected below.
    config.contentInsets = {1, 2, 3, 4};
    auto fired = std::make_shared<int>(0);
    auto button = UIView::make<UIButton>(
        config, UIAction::make("Submit", nullptr, "submit", UIMenuElementAttributes::none,
                               UIMenuElementState::off, [fired](UIAction&) { ++*fired; }));
    EXPECT_EQ(button->currentTitle(), "Submit");
    EXPECT_EQ(button->currentTitleColor(), UIColor::white());
    button->titleLabel()->setFont(UIFont::systemFont(10));
    // "Submit" is six characters of 5 points, 30 in all. The configuration has no image, so
    // nothing else adds to the width.
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{30 + 6, 12 + 4}));
    button->tap();
    EXPECT_EQ(*fired, 1);
}

// A configuration, replaced, gives its own title; removed, the button's own
// title and colour come back.
TEST_F(ButtonTest, AReplacedOrRemovedConfigurationGivesWayAsSet) {
    auto button = UIView::make<UIButton>(UIButtonType::custom);
    button->setTitle("Plain");
    button->setTitleColor(UIColor::red());
    EXPECT_FALSE(button->configuration());
    UIButtonConfiguration config = UIButtonConfiguration::filled();
    config.title = "Submit";
    button->setConfiguration(config);
    EXPECT_EQ(button->currentTitle(), "Submit");
    EXPECT_EQ(button->currentTitleColor(), UIColor::white());
    config.title = "Send";
    button->setConfiguration(config);
    // Stops the test if there is no configuration, because the next line dereferences the
    // optional.
    ASSERT_TRUE(button->configuration());
    EXPECT_EQ(button->configuration()->title, "Send");
    EXPECT_EQ(button->currentTitle(), "Send");
    button->setConfiguration(std::nullopt);
    EXPECT_FALSE(button->configuration());
    // Title and colour were set before the first configuration, so they must have been kept
    // underneath it through both replacements.
    EXPECT_EQ(button->currentTitle(), "Plain");
    EXPECT_EQ(button->currentTitleColor(), UIColor::red());
}
