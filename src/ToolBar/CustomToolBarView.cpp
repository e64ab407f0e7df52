/*
 * Turns the list of items into views in a horizontal stack over a blur. The constructor lays out
 * the top rule and an empty stack once; after that reload() clears the stack, makes a button or a
 * plain view for each item, has it configure itself and adds it in list order. Views are replaced
 * rather than updated, so a change to an item's width, text or image shows after the next
 * reload().
 */
#include "ToolBar/CustomToolBarView.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolBar/CustomToolBarItem.h"

#include "Base/WeakCallback.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

namespace plexora {

namespace {

// Set on buttons only; plain views carry no height of their own and take it from the stack.
constexpr UIKit::CGFloat kItemHeight = 54;

}  // namespace

// The colour is looked up on the first call and kept, so the returned reference stays valid for
// the life of the program.
const UIKit::UIColor& toolBarSeparatorColor() {
    static const UIKit::UIColor color = namedColor("clr_form_separator", fixedHexColor("#E0E0E0"));
    return color;
}

// --- Buttons ------------------------------------------------------------------------

CustomToolBarItemButton::CustomToolBarItemButton(std::shared_ptr<CustomToolBarItem> item)
    : UIButton(UIKit::CGRect()), m_item(std::move(item)) {}

CustomToolBarItemButton::~CustomToolBarItemButton() = default;

// Meant for one call per button: each call activates new size constraints and adds another touch
// handler, so a second one would send the action twice per tap.
void CustomToolBarItemButton::configure() {
    if (m_item->tintColor) setTintColor(m_item->tintColor);
    setEnabled(m_item->isEnabled);
    // Without a width the content decides.
    if (m_item->width) widthAnchor().constraintEqualToConstant(*m_item->width)->setActive(true);
    heightAnchor().constraintEqualToConstant(kItemHeight)->setActive(true);
    if (m_item->type == CustomToolBarItem::Type::title) {
        setTitle(m_item->title, UIKit::UIControlState::normal);
        setTitleColor(m_item->tintColor, UIKit::UIControlState::normal);
        titleLabel()->setFont(
            FontManager::shared().customFont(preferredTextSize() + 9 + 5, UIKit::UIFontWeight::semibold));
        // The side insets make up a title button's margin: a text 60 points wide gives a button of
        // 90.
        setContentEdgeInsets(UIKit::UIEdgeInsets{0, 15, 0, 15});
    } else if (m_item->type == CustomToolBarItem::Type::image) {
        // Leaves the image 54 - 15 - 15 = 24 points of height.
        setImageEdgeInsets(UIKit::UIEdgeInsets{15, 0, 15, 0});
        setImage(m_item->image, UIKit::UIControlState::normal);
        if (!m_item->accessibilityLabel.empty()) setAccessibilityLabel(m_item->accessibilityLabel);
    }
    // The handler is tied to the item's weak target, so a button that outlives the target does not
    // keep it alive. Without an action a tap does nothing.
    if (m_item->action) {
        addHandler(Base::weakCallback(m_item->target, m_item->action), UIKit::UIControlEvents::touchUpInside);
    }
}

void CustomToolBarItemButton::tintColorDidChange() {
    UIButton::tintColorDidChange();
    // Called from the base constructor too, before the item is set.
    if (m_item) setTitleColor(m_item->tintColor, UIKit::UIControlState::normal);
}

// --- Plain views -----------------------------------------------------------------------

CustomToolBarItemView::CustomToolBarItemView(std::shared_ptr<CustomToolBarItem> item)
    : UIView(UIKit::CGRect()), m_item(std::move(item)) {}

CustomToolBarItemView::~CustomToolBarItemView() = default;

// Fixed and flexible spaces end up as empty views that differ only in width and hugging; a
// separator also gets a line. Like the button's configure(), it adds constraints on each call.
void CustomToolBarItemView::configure() {
    if (m_item->width) widthAnchor().constraintEqualToConstant(*m_item->width)->setActive(true);
    if (m_item->type == CustomToolBarItem::Type::flexibleSpace) {
        // The room the other items leave goes to the space, not to a button.
        setContentHuggingPriority(UIKit::LayoutPriority::defaultLow - 1, UIKit::NSLayoutConstraintAxis::horizontal);
    }
    if (m_item->type != CustomToolBarItem::Type::separator) return;
    auto line = UIKit::UIView::make();
    line->setBackgroundColor(toolBarSeparatorColor());
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(line);
    // The line keeps 15 points clear above and below: in a stack 54 points high it is 24 high,
    // across the full width of its 1-point view.
    activateConstraints({edgesEqual(*line, *this, {15, 0, 15, 0})});
}

// --- The bar -----------------------------------------------------------------------------

CustomToolBarView::CustomToolBarView() : UIVisualEffectView(UIKit::UIBlurEffect::make(UIKit::UIBlurEffectStyle::prominent)) {
    // Only the frame of the bar is built here; `items` is still empty, and its views come with
    // reload().
    configureView();
}

CustomToolBarView::~CustomToolBarView() = default;

// Created on first use, so m_stackView is null until this has been called once. Code in this class
// goes through here before it touches the member.
UIKit::UIStackView& CustomToolBarView::stackView() {
    if (!m_stackView) {
        m_stackView = UIKit::UIView::make<UIKit::UIStackView>();
        m_stackView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        m_stackView->setDistribution(UIKit::UIStackViewDistribution::fill);
        m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_stackView;
}

void CustomToolBarView::configureView() {
    // Subviews of a visual effect view belong in its content view, not in the view itself.
    auto& content = contentView();
    auto rule = UIKit::UIView::make();
    rule->setBackgroundColor(toolBarSeparatorColor());
    rule->setTranslatesAutoresizingMaskIntoConstraints(false);
    content.addSubview(rule);
    // This call creates the stack, so it has to come before m_stackView is added on the next line.
    auto& stack = stackView();
    content.addSubview(m_stackView);
    auto safeArea = content.safeAreaLayoutGuide();
    // The rule is pinned to the content's edges and runs the full width, while the stack keeps to
    // the safe area, so the blur extends behind the insets but the items do not.
    activateConstraints({
        {rule->heightAnchor().constraintEqualToConstant(1),
         rule->topAnchor().constraintEqualTo(content.topAnchor())},
        horizontalEdgesEqual(*rule, content),
        edgesEqual(stack, *safeArea),
    });
}

// The items must not be null, as each is dereferenced. An empty list leaves just the blur and the
// rule.
void CustomToolBarView::reload() {
    auto& stack = stackView();
    // A copy of the list, so removing views does not disturb the loop over it.
    const auto old = stack.arrangedSubviews();
    for (const auto& view : old) {
        // Both steps count: taking a view out of the arranged list alone would leave it in the
        // stack as an ordinary subview, still drawn.
        view->removeFromSuperview();
        stack.removeArrangedSubview(view.get());
    }
    for (const auto& item : items) {
        std::shared_ptr<UIKit::UIView> view;
        // There is no default case: a new Type needs its own branch here, or `view` is still null
        // when it is used below.
        switch (item->type) {
            case CustomToolBarItem::Type::fixedSpace:
            case CustomToolBarItem::Type::flexibleSpace:
            case CustomToolBarItem::Type::separator: {
                auto plain = UIKit::UIView::make<CustomToolBarItemView>(item);
                plain->configure();
                view = plain;
                break;
            }
            case CustomToolBarItem::Type::title:
            case CustomToolBarItem::Type::image: {
                auto button = UIKit::UIView::make<CustomToolBarItemButton>(item);
                button->configure();
                view = button;
                break;
            }
        }
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        stack.addArrangedSubview(view);
    }
}

}  // namespace plexora
