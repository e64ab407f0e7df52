/*
 * Lays out a toolbar in a real view hierarchy and measures the views it makes from its items.
 * Tests assign the items, call reload to build the views, and pump the driver before reading
 * frames. The expected frames follow from a bar 390 points wide and 54 high. Taps go through the
 * driver, so they also prove that each button is wired to its target.
 */
#include "AssetsFixture.h"

#include "ToolBar/CustomToolBarItem.h"
#include "ToolBar/CustomToolBarView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/TestDriver.h"

using namespace plexora;
using UIKit::CGRect;

namespace {

// Target for the button actions; it counts calls so a test can tell which action fired and how
// often.
class Receiver {
public:
    void share() { ++shares; }
    void done() { ++dones; }
    int shares = 0;
    int dones = 0;
};

// A screen with the bar along its bottom, 390 points wide.
class ToolBarTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        screen = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(screen);
        bar = UIKit::UIView::make<CustomToolBarView>();
        // Switched off so that the constraints below, and not the bar's initial frame, decide its
        // place and size.
        bar->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto& root = screen->view();
        root->addSubview(bar);
        UIKit::NSLayoutConstraint::activate({
            bar->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
            bar->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
            bar->topAnchor().constraintEqualTo(root->topAnchor(), 400),
            bar->heightAnchor().constraintEqualToConstant(54),
        });
        // The root gets its size before the pump, so the constraints resolve to a bar of 390 by 54
        // points.
        root->setFrame(CGRect(0, 0, 390, 844));
        driver->pump();
    }
    void TearDown() override {
        driver.reset();
        AssetsFixture::TearDown();
    }

    // The pointers do not own the views. They are good until the next reload, which replaces the
    // views, so fetch them again after it.
    std::vector<UIKit::UIView*> itemViews() {
        std::vector<UIKit::UIView*> views;
        for (const auto& view : bar->stackView().arrangedSubviews()) views.push_back(view.get());
        return views;
    }
    // A view's frame is in its superview's coordinates, so the view must have a superview for this
    // conversion.
    CGRect frameInBar(const UIKit::UIView& view) { return view.superview()->convert(view.frame(), bar.get()); }
    std::shared_ptr<UIKit::UIImage> icon() { return UIKit::UIImage::systemNamed("square.and.arrow.up"); }

    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<CustomToolBarView> bar;
};

TEST_F(ToolBarTest, ItemsLaidOutLeftToRightWithTheirSizesAndInsets) {
    auto receiver = std::make_shared<Receiver>();
    bar->items = {CustomToolBarItem::withImage(icon(), receiver, &Receiver::share), CustomToolBarItem::separator(),
                  CustomToolBarItem::withTitle("Done", receiver, &Receiver::done), CustomToolBarItem::flexibleSpace(),
                  CustomToolBarItem::withImage(icon(), receiver, &Receiver::share)};
    EXPECT_TRUE(itemViews().empty()) << "nothing shows before reload";
    bar->reload();
    driver->pump();

    auto views = itemViews();
    ASSERT_EQ(views.size(), 5u);
    // Images and titles become buttons, while separators and spaces become plain item views. A
    // failed cast gives null and stops the test at the assertion below.
    auto* first = dynamic_cast<CustomToolBarItemButton*>(views[0]);
    auto* separator = dynamic_cast<CustomToolBarItemView*>(views[1]);
    auto* title = dynamic_cast<CustomToolBarItemButton*>(views[2]);
    auto* space = dynamic_cast<CustomToolBarItemView*>(views[3]);
    auto* last = dynamic_cast<CustomToolBarItemButton*>(views[4]);
    ASSERT_TRUE(first && separator && title && space && last);

    EXPECT_EQ(frameInBar(*first), CGRect(0, 0, 54, 54));
    // Insets of 15 above and below leave 24 of the 54 points for the image's height.
    EXPECT_EQ(first->imageEdgeInsets(), (UIKit::UIEdgeInsets{15, 0, 15, 0}));
    EXPECT_EQ(frameInBar(*separator).width(), 1);
    ASSERT_EQ(separator->subviews().size(), 1u);
    const CGRect rule = separator->subviews()[0]->frame();
    EXPECT_EQ(rule.minY(), 15);
    EXPECT_EQ(separator->bounds().height() - rule.maxY(), 15);
    EXPECT_EQ(separator->subviews()[0]->backgroundColor(), toolBarSeparatorColor());
    EXPECT_EQ(frameInBar(*title).height(), 54);
    EXPECT_EQ(title->contentEdgeInsets(), (UIKit::UIEdgeInsets{0, 15, 0, 15}));
    EXPECT_EQ(title->titleLabel()->text(), "Done");
    EXPECT_TRUE(space->subviews().empty());
    // The last button ends at the bar's right edge, so it starts at 390 - 54 = 336, which is also
    // where the flexible space must end.
    EXPECT_EQ(frameInBar(*last), CGRect(390 - 54, 0, 54, 54));
    EXPECT_DOUBLE_EQ(frameInBar(*space).minX(), frameInBar(*title).maxX());
    EXPECT_DOUBLE_EQ(frameInBar(*space).maxX(), 390 - 54) << "the flexible space takes what is left";

    // The buttons send their actions to the target.
    ASSERT_TRUE(driver->tap(*title));
    // Two items share this action but just the last one is tapped, so one share is expected.
    ASSERT_TRUE(driver->tap(*last));
    EXPECT_EQ(receiver->dones, 1);
    EXPECT_EQ(receiver->shares, 1);
}

TEST_F(ToolBarTest, TitleFontIsTheSemiboldApplicationFontAtTheDynamicSize) {
    // An empty target and a null action are allowed: the button is still built, but registers for
    // no control events.
    auto item = CustomToolBarItem::withTitle("Save", {}, nullptr);
    item->tintColor = UIKit::UIColor::orange();
    item->isEnabled = false;
    bar->items = {item};
    bar->reload();
    auto* button = dynamic_cast<CustomToolBarItemButton*>(itemViews().at(0));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleLabel()->font().pointSize(), 17) << "large category: 3 + 9 + 5";
    EXPECT_EQ(button->titleLabel()->font().weight(), UIKit::UIFontWeight::semibold);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->allControlEvents(), UIKit::UIControlEvents{}) << "no action, no target";
    EXPECT_EQ(button->titleColor(UIKit::UIControlState::normal), UIKit::UIColor::orange());
    // Whatever the tint becomes, the title keeps the item's colour.
    button->setTintColor(UIKit::UIColor::blue());
    EXPECT_EQ(button->titleColor(UIKit::UIControlState::normal), UIKit::UIColor::orange());
}

TEST_F(ToolBarTest, ReloadReplacesTheItemsAndAnEmptyListLeavesTheTopRule) {
    bar->items = {CustomToolBarItem::separator(), CustomToolBarItem::fixedSpace(20)};
    bar->reload();
    // The second reload with the same items shows that the old views are removed first; otherwise
    // there would be four.
    bar->reload();
    EXPECT_EQ(itemViews().size(), 2u) << "a reload rebuilds, it does not add";
    bar->items.clear();
    bar->reload();
    driver->pump();
    EXPECT_TRUE(itemViews().empty());
    // In UIKit a view taken out of the arranged list can remain a subview of the stack, so both
    // lists are checked.
    EXPECT_TRUE(bar->stackView().subviews().empty());
    // The content: the rule along the top, then the empty stack.
    const auto& content = bar->contentView().subviews();
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[0]->frame(), CGRect(0, 0, 390, 1));
    EXPECT_EQ(content[0]->backgroundColor(), toolBarSeparatorColor());
    auto blur = std::dynamic_pointer_cast<UIKit::UIBlurEffect>(bar->effect());
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->style(), UIKit::UIBlurEffectStyle::prominent);
}

}  // namespace
