/*
 * Checks how a count appears as a badge on a button, by building real buttons, laying them out on
 * a test screen and reading the resulting frames. A typical test makes a button, hands it to
 * place(), looks up the badge among the subviews and compares positions through centreIn(). Frames
 * mean something only after that layout, whereas the presence of a badge can be checked as soon as
 * the button exists. The last test gets its button out of a bar button item and taps it.
 */
#include "AssetsFixture.h"

#include "Extensions/TintButton.h"
#include "ToolBar/UIBadge.h"
#include "ToolBar/UIButton+Badge.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/TestDriver.h"

using namespace plexora;
using UIKit::CGRect;

namespace {

class Filter {
public:
    void open() { ++opens; }
    int opens = 0;
};

class BadgeTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        screen = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(screen);
    }
    void TearDown() override {
        // The driver was built on top of the base fixture's setup, so it goes before that setup is
        // undone.
        driver.reset();
        AssetsFixture::TearDown();
    }

    // Places the button at a fixed spot and lays it out.
    template <typename Button>
    void place(const std::shared_ptr<Button>& button) {
        screen->view()->addSubview(button);
        button->setTranslatesAutoresizingMaskIntoConstraints(true);
        button->setFrame(CGRect(100, 100, 80, 44));
        driver->pump();
        // The button places its image and title after the constraints of
        // its subviews are solved; a second pass reads where they went.
        button->setNeedsLayout();
        driver->pump();
    }
    // Looks at direct subviews only and returns null when none is a UIBadge. The pointer is
    // borrowed from the button, so it must not outlive it.
    UIBadge* badgeOf(UIKit::UIView& button) {
        for (const auto& sub : button.subviews()) {
            if (auto* badge = dynamic_cast<UIBadge*>(sub.get())) return badge;
        }
        return nullptr;
    }
    // A frame is expressed in the superview's coordinates, so the conversion starts from the
    // superview and not from the view itself. The view must therefore have a superview.
    UIKit::CGPoint centreIn(const UIKit::UIView& view, const UIKit::UIView& in) {
        return view.superview()->convert(UIKit::CGPoint{view.frame().midX(), view.frame().midY()}, &in);
    }

    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(BadgeTest, SingleDigitIsAWhiteOnRedCircleOnTheImagesTopRightCorner) {
    auto button = makeBadgeButton(std::nullopt, UIKit::UIImage::systemNamed("line.3.horizontal.decrease"), 7);
    place(button);
    auto* badge = badgeOf(*button);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->text(), "7");
    EXPECT_EQ(badge->badgeValue, "7");
    EXPECT_EQ(badge->textColor(), UIKit::UIColor::white());
    EXPECT_EQ(badge->backgroundColor(), UIKit::UIColor::red());
    EXPECT_EQ(badge->frame().size, UIKit::CGSize(18, 18));
    // Half of the 18-point side, which turns the square into a circle.
    EXPECT_EQ(badge->layer().cornerRadius(), 9);
    const auto& image = *button->imageView();
    EXPECT_EQ(centreIn(*badge, *button), (UIKit::CGPoint{image.frame().maxX(), image.frame().minY()}));
}

TEST_F(BadgeTest, LongValuesWidenAndNonPositiveValuesShowNothing) {
    auto wide = makeBadgeButton(std::nullopt, UIKit::UIImage::systemNamed("calendar"), 12045);
    place(wide);
    ASSERT_TRUE(badgeOf(*wide));
    EXPECT_EQ(badgeOf(*wide)->frame().height(), 18);
    EXPECT_GT(badgeOf(*wide)->frame().width(), 18) << "a pill as wide as its text";
    EXPECT_EQ(badgeOf(*wide)->frame().width(), badgeOf(*wide)->intrinsicContentSize().width);

    // These buttons are never placed: for 0 and -3 no badge subview exists even before layout. The
    // title is checked to show that the rest of the button is still built.
    for (long value : {0L, -3L}) {
        auto none = makeBadgeButton("Filter", UIKit::UIImage::systemNamed("calendar"), value);
        EXPECT_FALSE(badgeOf(*none)) << value;
        EXPECT_EQ(none->titleLabel()->text(), "Filter");
    }
}

TEST_F(BadgeTest, TitleOnlyButtonCarriesTheBadgeOnItsTitle) {
    auto button = makeBadgeButton<TintButton>("Filter", nullptr, 3);
    place(button);
    auto* badge = badgeOf(*button);
    ASSERT_TRUE(badge);
    const auto& title = *button->titleLabel();
    EXPECT_EQ(centreIn(*badge, *button), (UIKit::CGPoint{title.frame().maxX(), title.frame().minY()}));
}

TEST_F(BadgeTest, BarButtonItemHoldsASizedTintButtonThatSendsItsAction) {
    auto filter = std::make_shared<Filter>();
    auto item = makeBadgeBarButtonItem(UIKit::UIImage::systemNamed("line.3.horizontal.decrease"), filter,
                                       &Filter::open, 2, {40, 32});
    auto button = std::dynamic_pointer_cast<TintButton>(item->customView());
    ASSERT_TRUE(button);
    ASSERT_TRUE(badgeOf(*button));
    EXPECT_EQ(badgeOf(*button)->text(), "2");
    // No frame is set here, so the 40 by 32 size read below has to come from the button that the
    // item made.
    screen->view()->addSubview(button);
    driver->pump();
    EXPECT_EQ(button->frame().size, UIKit::CGSize(40, 32));
    button->simulateTap();
    EXPECT_EQ(filter->opens, 1);
}

}  // namespace
