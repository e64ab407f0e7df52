// UIView's constraint-layout members: anchors, guides and installed constraints.
#include "UIKit/UIView.h"

#include "UIKit/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"

#include <algorithm>

namespace UIKit {

NSLayoutXAxisAnchor UIView::leadingAnchor() const { return LayoutItem(*this).leadingAnchor(); }
NSLayoutXAxisAnchor UIView::trailingAnchor() const { return LayoutItem(*this).trailingAnchor(); }
NSLayoutXAxisAnchor UIView::leftAnchor() const { return LayoutItem(*this).leftAnchor(); }
NSLayoutXAxisAnchor UIView::rightAnchor() const { return LayoutItem(*this).rightAnchor(); }
NSLayoutXAxisAnchor UIView::centerXAnchor() const { return LayoutItem(*this).centerXAnchor(); }
NSLayoutYAxisAnchor UIView::topAnchor() const { return LayoutItem(*this).topAnchor(); }
NSLayoutYAxisAnchor UIView::bottomAnchor() const { return LayoutItem(*this).bottomAnchor(); }
NSLayoutYAxisAnchor UIView::centerYAnchor() const { return LayoutItem(*this).centerYAnchor(); }
NSLayoutYAxisAnchor UIView::firstBaselineAnchor() const { return {LayoutItem(*this), NSLayoutAttribute::firstBaseline}; }
NSLayoutYAxisAnchor UIView::lastBaselineAnchor() const { return {LayoutItem(*this), NSLayoutAttribute::lastBaseline}; }
NSLayoutDimension UIView::widthAnchor() const { return LayoutItem(*this).widthAnchor(); }
NSLayoutDimension UIView::heightAnchor() const { return LayoutItem(*this).heightAnchor(); }

namespace {
std::shared_ptr<UILayoutGuide> systemGuide(
    const UIView& view, std::shared_ptr<UILayoutGuide> layout::ViewLayoutState::Guides::*slot,
    UILayoutGuide::Kind kind) {
    auto& guide = layout::state(view).madeGuides().*slot;
    if (!guide) {
        guide = std::make_shared<UILayoutGuide>(kind);
        LayoutGuideAccess::setOwner(*guide, const_cast<UIView*>(&view));
        layout::subtreeDidChange(view);
    }
    return guide;
}
}  // namespace

std::shared_ptr<UILayoutGuide> UIView::safeAreaLayoutGuide() const {
    return systemGuide(*this, &layout::ViewLayoutState::Guides::safeArea, UILayoutGuide::Kind::safeArea);
}
std::shared_ptr<UILayoutGuide> UIView::layoutMarginsGuide() const {
    return systemGuide(*this, &layout::ViewLayoutState::Guides::margins, UILayoutGuide::Kind::layoutMargins);
}
std::shared_ptr<UILayoutGuide> UIView::readableContentGuide() const {
    return systemGuide(*this, &layout::ViewLayoutState::Guides::readable,
                       UILayoutGuide::Kind::readableContent);
}

std::vector<std::shared_ptr<UILayoutGuide>> UIView::layoutGuides() const {
    auto* st = layout::findState(*this);
    return st && st->guides ? st->guides->added : std::vector<std::shared_ptr<UILayoutGuide>>{};
}

void UIView::addLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide) {
    if (!guide || guide->owningView() == this) return;
    if (UIView* old = guide->owningView()) old->removeLayoutGuide(guide.get());
    layout::state(*this).madeGuides().added.push_back(guide);
    LayoutGuideAccess::setOwner(*guide, this);
    setNeedsLayout();
}

void UIView::removeLayoutGuide(const UILayoutGuide* guide) {
    auto* st = layout::findState(*this);
    if (!st || !st->guides || !guide) return;
    auto& added = st->guides->added;
    auto it = std::find_if(added.begin(), added.end(), [&](auto& g) { return g.get() == guide; });
    if (it == added.end()) return;
    auto keep = *it;
    added.erase(it);
    // Constraints that used the guide go with it.
    std::vector<NSLayoutConstraint::Pointer> dropped;
    for (UIView* v = this; v; v = v->superview()) {
        if (auto* vs = layout::findState(*v)) {
            for (auto& c : vs->installed) {
                if (c->firstItem().guide() == guide || c->secondItem().guide() == guide) dropped.push_back(c);
            }
        }
    }
    NSLayoutConstraint::deactivate(dropped);
    LayoutGuideAccess::setOwner(*keep, nullptr);
    setNeedsLayout();
}

std::vector<std::shared_ptr<NSLayoutConstraint>> UIView::constraints() const {
    auto* st = layout::findState(*this);
    return st ? st->installed : std::vector<std::shared_ptr<NSLayoutConstraint>>{};
}

void UIView::addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    if (constraint) constraint->setActive(true);
}
void UIView::addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    NSLayoutConstraint::activate(constraints);
}
void UIView::removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    if (constraint && constraint->owner() == this) constraint->setActive(false);
}
void UIView::removeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints) removeConstraint(c);
}

std::vector<std::shared_ptr<NSLayoutConstraint>> UIView::constraintsAffectingLayout(NSLayoutConstraintAxis axis) const {
    auto all = constraintsAffecting(*this);
    std::erase_if(all, [axis](const auto& c) {
        return layout::isHorizontal(c->firstAttribute()) != (axis == NSLayoutConstraintAxis::horizontal);
    });
    return all;
}

}  // namespace UIKit
