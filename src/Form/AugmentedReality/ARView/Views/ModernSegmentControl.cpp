/*
 * Shows a row of equal text segments over a bar that marks the selected one, and turns touches
 * into a selection. setItems rebuilds the segment views in the stack and, given any titles, ends
 * by selecting the first. Touches and programmatic calls both go through select, which recolours
 * the segments and pins the bar to the chosen one. The bar's two horizontal constraints refer to
 * segment views, so they have to be replaced whenever those views are.
 */
#include "Form/AugmentedReality/ARView/Views/ModernSegmentControl.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIVisualEffectView.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

ModernSegmentView::ModernSegmentView() {
    auto& text = label();
    addSubview(text.sharedView());
    // Centring plus the 15-point leading gap fixes both sides: in a segment 100 points wide the
    // label gets 70. The top gap is only a minimum.
    activateConstraints({centersEqual(text, *this),
                         {text.leadingAnchor().constraintEqualTo(leadingAnchor(), 15),
                          text.topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), 5)}});
}

ModernSegmentView::~ModernSegmentView() = default;

UIKit::UILabel& ModernSegmentView::label() {
    if (!m_label) {
        m_label = UIKit::UIView::make<UIKit::UILabel>();
        m_label->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_label->setTextColor(ColorConstants::label().value_or(UIKit::UIColor::black()));
        m_label->setTextAlignment(UIKit::NSTextAlignment::center);
        m_label->setFont(FontManager::shared().customFont(SystemPreferedTextSize::current().value() + 12,
                                                          UIKit::UIFontWeight::medium));
        // A long translation in a narrow header is drawn smaller, not cut.
        m_label->setAdjustsFontSizeToFitWidth(true);
        m_label->setMinimumScaleFactor(0.6);
    }
    return *m_label;
}

void ModernSegmentView::setTitle(std::string title) {
    // The label takes the text first, because the move below leaves title with no dependable
    // value.
    label().setText(title);
    m_title = std::move(title);
}

void ModernSegmentView::setSelected(bool selected) {
    m_isSelected = selected;
    recolour();
}

void ModernSegmentView::recolour() {
    label().setTextColor(
        m_isSelected ? tintColor()
                     : FormARColorConstants::arListCellLabelColor().value_or(UIKit::UIColor::black()));
}

void ModernSegmentView::tintColorDidChange() {
    UIKit::UIView::tintColorDidChange();
    // A selected title has the tint colour set on its label explicitly, so it must be set again
    // when the tint changes.
    recolour();
}

ModernSegmentControl::ModernSegmentControl() {
    configure();
}

ModernSegmentControl::~ModernSegmentControl() = default;

UIKit::UIView& ModernSegmentControl::floatingBar() {
    if (!m_floatingBar) {
        m_floatingBar = UIKit::UIView::make();
        m_floatingBar->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_floatingBar->setUserInteractionEnabled(false);
        m_floatingBar->layer().setShadowRadius(5);
        m_floatingBar->layer().setShadowColor(UIKit::UIColor::black().withAlphaComponent(0.3));
        m_floatingBar->layer().setShadowOffset({0, 0});
        m_floatingBar->layer().setShadowOpacity(0.5F);
        auto fill = UIKit::UIView::make();
        fill->setTranslatesAutoresizingMaskIntoConstraints(false);
        fill->setBackgroundColor(ColorConstants::secondaryBackground());
        // 14 is the control's corner radius of 16 less the 2-point inset, so the two curves run
        // parallel.
        fill->layer().setCornerRadius(14);
        m_floatingBar->addSubview(fill);
        activateConstraints({edgesEqual(*fill, *m_floatingBar)});
    }
    return *m_floatingBar;
}

UIKit::UIStackView& ModernSegmentControl::stackView() {
    if (!m_stackView) {
        m_stackView = UIKit::UIView::make<UIKit::UIStackView>();
        m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_stackView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        m_stackView->setDistribution(UIKit::UIStackViewDistribution::fillEqually);
        m_stackView->setSpacing(2);
    }
    return *m_stackView;
}

void ModernSegmentControl::configure() {
    layer().setCornerRadius(16);
    setClipsToBounds(true);
    auto blur = UIKit::UIView::make<UIKit::UIVisualEffectView>(
        UIKit::UIBlurEffect::make(UIKit::UIBlurEffectStyle::prominent));
    blur->setTranslatesAutoresizingMaskIntoConstraints(false);
    blur->setUserInteractionEnabled(false);
    addSubview(blur);
    // The bar under the stack: the titles are drawn over it.
    auto& bar = floatingBar();
    addSubview(bar.sharedView());
    auto& stack = stackView();
    addSubview(stack.sharedView());
    // The control takes its height from the blur: 45 points, of which the stack and the bar fill
    // 41 after the 2-point insets. The bar gets only its vertical edges here; setItems supplies
    // its width and select its leading edge once there are segments.
    activateConstraints({edgesEqual(*blur, *this),
                         {blur->heightAnchor().constraintEqualToConstant(height)},
                         edgesEqual(stack, *this, {2, 2, 2, 2}),
                         verticalEdgesEqual(bar, stack)});
}

// The order is the stack's, which is also that of the titles and of the selected index. The vector
// holds its own pointers, so setItems can take views out of the stack while walking the list.
std::vector<std::shared_ptr<ModernSegmentView>> ModernSegmentControl::segments() const {
    std::vector<std::shared_ptr<ModernSegmentView>> found;
    if (!m_stackView) return found;
    for (const auto& view : m_stackView->arrangedSubviews())
        if (auto segment = std::dynamic_pointer_cast<ModernSegmentView>(view)) found.push_back(segment);
    return found;
}

std::vector<std::string> ModernSegmentControl::items() const {
    std::vector<std::string> titles;
    for (const auto& segment : segments()) titles.push_back(segment->title().value_or(""));
    return titles;
}

void ModernSegmentControl::setItems(const std::vector<std::string>& items) {
    auto& stack = stackView();
    for (const auto& segment : segments()) {
        // Leaving the arranged list does not take a view off the screen, so it is also removed
        // from its superview.
        stack.removeArrangedSubview(segment.get());
        segment->removeFromSuperview();
    }
    // Both constraints refer to segments just removed. After an empty list the bar has neither
    // until titles are set again.
    if (m_floatingBarWidthConstraint) m_floatingBarWidthConstraint->setActive(false);
    if (m_floatingBarLeadingConstraint) m_floatingBarLeadingConstraint->setActive(false);
    if (items.empty()) return;
    for (const auto& title : items) {
        auto segment = UIKit::UIView::make<ModernSegmentView>();
        segment->setTitle(title);
        stack.addArrangedSubview(segment);
    }
    // Every segment has the same width, so the bar matches any of them.
    m_floatingBarWidthConstraint =
        floatingBar().widthAnchor().constraintEqualTo(segments().front()->widthAnchor());
    m_floatingBarWidthConstraint->setActive(true);
    select(0, false);
}

void ModernSegmentControl::select(long index, bool fire) {
    const auto all = segments();
    // With three segments, 3 or -1 returns here and leaves the selection and the bar as they were.
    if (index < 0 || size_t(index) >= all.size()) return;
    m_selectedIndex = index;
    for (size_t i = 0; i < all.size(); ++i) all[i]->setSelected(long(i) == index);
    // The old pin is released before the new one becomes active; two required leading edges at
    // different segments would conflict.
    if (m_floatingBarLeadingConstraint) m_floatingBarLeadingConstraint->setActive(false);
    m_floatingBarLeadingConstraint =
        floatingBar().leadingAnchor().constraintEqualTo(all[size_t(index)]->leadingAnchor());
    m_floatingBarLeadingConstraint->setActive(true);
    // Listeners run once the index and the colours are in place, so they can read selectedIndex().
    // Choosing the segment already selected sends the event too.
    if (fire) sendActions(UIKit::UIControlEvents::valueChanged);
    animateLayout(*this);
}

void ModernSegmentControl::animateLayout(UIKit::UIView& view) {
    // Not placed yet: laid out alone at no size, the 45-point ground could
    // not fit; the bar takes its place when the control is first laid out.
    if (!view.window()) return;
    std::weak_ptr<UIKit::UIView> weak = view.sharedView();
    UIKit::UIView::animate(0.3, Base::weakCallback(weak, [](UIKit::UIView& v) { v.layoutIfNeeded(); }));
}

void ModernSegmentControl::touchesBegan(const std::vector<UIKit::CGPoint>& touches) {
    auto& bar = floatingBar();
    bar.setTransform(bar.transform().scaledBy(pressedScale, pressedScale));
    animateLayout(bar);
    UIKit::UIControl::touchesBegan(touches);
}

void ModernSegmentControl::touchesMoved(const std::vector<UIKit::CGPoint>& touches) {
    // The selection follows the finger silently; the event waits for touchesEnded.
    moveTo(touches, false);
    UIKit::UIControl::touchesMoved(touches);
}

void ModernSegmentControl::touchesEnded(const std::vector<UIKit::CGPoint>& touches) {
    auto& bar = floatingBar();
    // 1.0416666666666667 is 1 / 0.96, which undoes the scaling of touchesBegan, so it has to
    // change together with pressedScale.
    bar.setTransform(bar.transform().scaledBy(1.0416666666666667, 1.0416666666666667));
    animateLayout(bar);
    moveTo(touches, true);
    UIKit::UIControl::touchesEnded(touches);
}

void ModernSegmentControl::moveTo(const std::vector<UIKit::CGPoint>& touches, bool fire) {
    if (touches.empty()) return;
    auto& stack = stackView();
    // Only the horizontal position counts. Half the control's height, 22.5 of 45, falls within
    // every laid-out segment, so a finger that drifts up or down still selects.
    const UIKit::CGPoint point{convert(touches.front(), &stack).x, bounds().size.height / 2};
    const auto all = segments();
    if (all.empty()) return;
    // Right to left the stack lays the first segment out on the right, so the
    // outer segments are found by where they are drawn, not by their order.
    size_t leftmost = 0, rightmost = 0;
    // In a control 308 points wide the stack has 304, and three segments lie at 0 to 100, 102 to
    // 202 and 204 to 304. An x of 150 selects the middle one, while 101 falls in the gap and
    // changes nothing.
    for (size_t i = 0; i < all.size(); ++i) {
        const auto frame = all[i]->frame();
        if (point.x >= frame.origin.x && point.x <= frame.origin.x + frame.size.width &&
            point.y >= frame.origin.y && point.y <= frame.origin.y + frame.size.height)
            return select(long(i), fire);
        if (frame.origin.x < all[leftmost]->frame().origin.x) leftmost = i;
        if (frame.origin.x > all[rightmost]->frame().origin.x) rightmost = i;
    }
    // Past either end the outer segment on that side is taken: in a stack 304 points wide, x = -5
    // gives the leftmost and 310 the rightmost.
    if (point.x < all[leftmost]->frame().origin.x) return select(long(leftmost), fire);
    const auto last = all[rightmost]->frame();
    if (point.x > last.origin.x + last.size.width) select(long(rightmost), fire);
}

}  // namespace plexora
