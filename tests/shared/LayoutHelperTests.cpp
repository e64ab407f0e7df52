// Pinning views to their superviews and child screens to their parents; a
// pair of constraints swapped, a stack view emptied.

#include "shared/ThemeTestSupport.h"

#include "Extensions/NSLayoutConstraint+Swap.h"
#include "Extensions/UIStackView+Arranged.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

namespace plexora::test {
namespace {

using UIKit::CGRect;
using UIKit::UIView;

// Gives the tests below a common way to pin one view and read the frame that layout produces.
class LayoutHelpers : public ScreenFixture {
protected:
    // A 300 x 200 superview holding `view`, laid out after `pin`.
    template <typename Pin>
    CGRect frameAfter(Pin pin, UIKit::UIUserInterfaceLayoutDirection direction =
                                   UIKit::UIUserInterfaceLayoutDirection::leftToRight) {
        auto superview = UIView::make(CGRect{0, 0, 300, 200});
        // The attribute is set on the superview and again on the view, since in UIKit a subview
        // does not inherit it.
        if (direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft) {
            superview->setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
        }
        auto view = UIView::make();
        if (direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft) {
            view->setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
        }
        // Must come before pin, because the pinning helpers do nothing for a view that has no
        // superview.
        superview->addSubview(view);
        pin(*view);
        superview->layoutIfNeeded();
        return view->frame();
    }
};

TEST_F(LayoutHelpers, InsetsPullEdgesInwardsAndLeftMeansLeading) {
    // In the order top, left, bottom, right. The frame starts at x 20 and y 10, with width 300 -
    // 20 - 40 = 240 and height 200 - 10 - 30 = 160. Mirrored, the right inset lies on the left
    // side, so x becomes 40.
    const UIKit::UIEdgeInsets insets{10, 20, 30, 40};
    EXPECT_EQ(frameAfter([&](UIView& v) { fillSuperView(v, insets); }), (CGRect{20, 10, 240, 160}));
    EXPECT_EQ(frameAfter([&](UIView& v) { alignSuperView(v, insets); }), (CGRect{20, 10, 240, 160}));
    EXPECT_EQ(frameAfter([&](UIView& v) { fillSuperView(v, insets); }, UIKit::UIUserInterfaceLayoutDirection::rightToLeft),
              (CGRect{40, 10, 240, 160}))
        << "mirrored: the left inset lies on the right";
    // A bare number is not taken as a distance from the edges: the view still covers the full 300
    // x 200.
    EXPECT_EQ(frameAfter([](UIView& v) { fillSuperView(v, 200.0); }), (CGRect{0, 0, 300, 200}));
}

TEST_F(LayoutHelpers, WithoutSuperviewNothingHappensAndAlignBottomLeavesAutoresizingAlone) {
    auto loose = UIView::make();
    fillSuperView(*loose, {});
    fillSafeArea(*loose, {});
    centerToSuperView(*loose);
    adjustWidthToSuperView(*loose);
    // The helpers must leave before they clear this flag. A view with the flag off and no
    // constraints would have nothing left to define its frame.
    EXPECT_TRUE(loose->translatesAutoresizingMaskIntoConstraints());
    EXPECT_TRUE(loose->constraints().empty());

    auto superview = UIView::make(CGRect{0, 0, 300, 200});
    auto bottom = UIView::make();
    superview->addSubview(bottom);
    alignBottom(*bottom);
    EXPECT_TRUE(bottom->translatesAutoresizingMaskIntoConstraints());
    // The three constraints are held by the superview, the closest common ancestor of the two
    // views they join.
    EXPECT_EQ(superview->constraints().size(), 3u);
}

// The group builders pin to a sibling or a layout guide, not only the
// superview, and leave every constraint inactive until activated.
TEST_F(LayoutHelpers, GroupsPinToASiblingOrGuideInBothDirections) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        LayoutConstraints (*group)(const UIView& view, const UIView& to);
        // Expected frames follow from the sibling. Insets 5 and 10 across give x 50 + 5 = 55 and
        // width 200 - 15 = 185, or x 60 when mirrored. The same insets downwards give y 25 and
        // height 85. Centring 40 x 30 gives x 50 + 80 = 130 and y 20 + 35 = 55.
        CGRect ltr;
        CGRect rtl;
    };
    // The sibling sits at {50, 20, 200, 100}; the view is 40 x 30 where a group leaves a size open.
    const Case cases[] = {
        {"edges",
         [](const UIView& v, const UIView& to) {
             // Top 1, left 2, bottom 3, right 4: x is 50 + 2 = 52, y is 20 + 1 = 21, and the size
             // is 194 x 96. Mirrored, the 4 lies on the left and x is 54.
             return edgesEqual(v, to, {1, 2, 3, 4});
         },
         {52, 21, 194, 96},
         {54, 21, 194, 96}},
        {"horizontal",
         [](const UIView& v, const UIView& to) { return horizontalEdgesEqual(v, to, 5, 10); },
         {55, 0, 185, 30},
         {60, 0, 185, 30}},
        {"horizontal, one inset",
         [](const UIView& v, const UIView& to) { return horizontalEdgesEqual(v, to, 5); },
         {55, 0, 190, 30},
         {55, 0, 190, 30}},
        {"vertical",
         [](const UIView& v, const UIView& to) { return verticalEdgesEqual(v, to, 5, 10); },
         {0, 25, 40, 85},
         {0, 25, 40, 85}},
        {"centres",
         [](const UIView& v, const UIView& to) { return centersEqual(v, to); },
         {130, 55, 40, 30},
         {130, 55, 40, 30}},
    };
    for (const Case& c : cases) {
        for (bool rtl : {false, true}) {
            auto superview = UIView::make(CGRect{0, 0, 300, 200});
            auto sibling = UIView::make(CGRect{50, 20, 200, 100});
            auto view = UIView::make();
            // The builders only return constraints. With the flag left on, the view's empty frame
            // would turn into constraints of its own and conflict with the group.
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            if (rtl) {
                for (UIView* each : {superview.get(), sibling.get(), view.get()})
                    each->setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
            }
            // Both views join the same superview before anything is activated, as a constraint
            // between two views needs a common ancestor.
            superview->addSubview(sibling);
            superview->addSubview(view);
            auto group = c.group(*view, *sibling);
            for (const auto& constraint : group) EXPECT_FALSE(constraint->isActive()) << c.name;
            // Where a group fixes an axis, the size gives way.
            auto size = sizeEqualToConstant(*view, {40, 30});
            // Lowered while still inactive, since UIKit does not let an active constraint change
            // from required to optional. At full priority the width of 40 would clash with the 194
            // that the edges group demands.
            for (const auto& constraint : size) constraint->setPriority(UIKit::LayoutPriority::defaultLow);
            activateConstraints({group, size});
            superview->layoutIfNeeded();
            EXPECT_EQ(view->frame(), rtl ? c.rtl : c.ltr) << c.name << (rtl ? ", right to left" : "");
        }
    }

    auto superview = UIView::make(CGRect{0, 0, 300, 200});
    auto view = UIView::make();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    superview->addSubview(view);
    superview->setLayoutMargins({10, 20, 30, 40});
    // The margins and the extra inset of 1 add up: x is 20 + 1 = 21, y is 10 + 1 = 11, the width
    // 300 - 60 - 2 = 238 and the height 200 - 40 - 2 = 158.
    auto kept = joinedConstraints({edgesEqual(*view, *superview->layoutMarginsGuide(), {1, 1, 1, 1})});
    ASSERT_EQ(kept.size(), 4u);
    UIKit::NSLayoutConstraint::activate(kept);
    superview->layoutIfNeeded();
    EXPECT_EQ(view->frame(), (CGRect{21, 11, 238, 158})) << "to a guide";
}

TEST_F(LayoutHelpers, BorderIsAStripAlongOneEdgeOnly) {
    auto view = UIView::make(CGRect{0, 0, 300, 200});
    addBorder(*view, UIKit::UIRectEdge::bottom, UIKit::UIColor::red(), 2);
    addBorder(*view, UIKit::UIRectEdge::all, UIKit::UIColor::blue(), 2);
    view->layoutIfNeeded();
    // The call with all edges still adds a subview, but one of size zero. The bottom strip of
    // height 2 starts at 200 - 2 = 198.
    ASSERT_EQ(view->subviews().size(), 2u);
    EXPECT_EQ(view->subviews()[0]->frame(), (CGRect{0, 198, 300, 2}));
    EXPECT_EQ(view->subviews()[1]->frame().size, (UIKit::CGSize{0, 0})) << "several edges draw nothing";
}

TEST_F(LayoutHelpers, ChildScreensFillTheParentOrStayBetweenItsBars) {
    UIKit::PlatformSettings::setWindowSafeAreaInsets({40, 0, 30, 0});
    auto orphan = UIKit::UIViewController::make();
    fillParent(*orphan);
    // Without a parent the call changes nothing, so the view keeps its autoresizing behaviour.
    EXPECT_TRUE(orphan->view()->translatesAutoresizingMaskIntoConstraints());

    struct Case {
        void (*pin)(UIKit::UIViewController&);
        bool keepsBetweenBars;
    };
    // With safe area insets of 40 above and 30 below, staying between the bars gives y 40 and
    // height 600 - 70 = 530. The parent sits in no navigation or tab controller, so content area
    // and safe area expect the same numbers.
    for (const Case& c : {Case{fillParent, false}, Case{fillParentContentArea, true}, Case{fillParentSafeArea, true}}) {
        auto window = std::make_shared<UIKit::UIWindow>(CGRect{0, 0, 300, 600});
        auto parent = UIKit::UIViewController::make();
        window->setRootViewController(parent);
        auto child = UIKit::UIViewController::make();
        // The parent link and the view hierarchy both have to exist before the pin, which looks
        // for the parent and its view.
        parent->addChild(child);
        parent->view()->addSubview(child->view());
        c.pin(*child);
        window->layoutIfNeeded();
        EXPECT_EQ(child->view()->frame().origin.y, c.keepsBetweenBars ? 40 : 0);
        EXPECT_EQ(child->view()->frame().size.height, c.keepsBetweenBars ? 530 : 600);
    }
}

TEST_F(LayoutHelpers, RightToLeftScrollStartsAtTheTrailingEndOnALaterTurn) {
    // Returns the superview along with the scroll view so that the caller keeps it alive; a view
    // does not own its superview.
    auto make = [] {
        auto superview = UIView::make(CGRect{0, 0, 300, 100});
        auto scroll = UIView::make<UIKit::UIScrollView>(CGRect{0, 0, 300, 100});
        scroll->setContentSize({1000, 100});
        superview->addSubview(scroll);
        return std::make_pair(superview, scroll);
    };
    auto [ltrSuper, ltr] = make();
    setContentOffsetForUserLayoutDirection(ltr);
    settle();
    EXPECT_EQ(ltr->contentOffset().x, 0);

    // Set before the second pair is made, because the proxy applies to views created afterwards.
    UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    auto [rtlSuper, rtl] = make();
    setContentOffsetForUserLayoutDirection(rtl);
    EXPECT_EQ(rtl->contentOffset().x, 0) << "not during the call";
    settle();
    // The trailing end is content width minus visible width: 1000 - 300 = 700.
    EXPECT_EQ(rtl->contentOffset(), (UIKit::CGPoint{700, 0}));
}

TEST_F(LayoutHelpers, ASwapDropsTheFirstRaisesTheSecondAndSkipsAMissingOne) {
    auto superview = UIView::make(CGRect{0, 0, 300, 200});
    auto view = UIView::make();
    superview->addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto narrow = view->widthAnchor().constraintEqualToConstant(10);
    auto wide = view->widthAnchor().constraintEqualToConstant(20);
    narrow->setActive(true);
    // Widths of 10 and 20 cannot both hold as required constraints, so raising the second only
    // works with the first one down.
    swapConstraints(narrow, wide);
    EXPECT_FALSE(narrow->isActive());
    EXPECT_TRUE(wide->isActive());
    superview->layoutIfNeeded();
    EXPECT_EQ(view->frame().size.width, 20);
    // A null second constraint just switches the first one off, and a null first one below just
    // switches the second on.
    swapConstraints(wide, nullptr);
    EXPECT_FALSE(wide->isActive());
    swapConstraints(nullptr, narrow);
    EXPECT_TRUE(narrow->isActive());
}

TEST_F(LayoutHelpers, EmptyingAStackTakesEveryArrangedViewOutOfTheTree) {
    auto stack = UIView::make<UIKit::UIStackView>(
        std::vector<std::shared_ptr<UIView>>{UIView::make(), UIView::make(), UIView::make()});
    // A copy of the list, which also keeps the views alive so that their superviews can be checked
    // once the stack has let go of them.
    const auto arranged = stack->arrangedSubviews();
    removeAllArrangedSubviews(*stack);
    EXPECT_TRUE(stack->arrangedSubviews().empty());
    // Checked separately because in UIKit a view taken off the arranged list alone remains a
    // subview of the stack.
    EXPECT_TRUE(stack->subviews().empty());
    for (const auto& view : arranged) EXPECT_EQ(view->superview(), nullptr);
}

}  // namespace
}  // namespace plexora::test
