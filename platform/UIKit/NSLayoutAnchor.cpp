/*
 * Turns views and layout guides into items that can be constrained, and turns pairs of their
 * edges, centres and sizes into constraint objects. An item holds the layout node of its view or
 * guide, and an anchor is a copy of that item joined to one attribute. The relation methods of the
 * three anchor types differ only in the relation, multiplier and constant they pass on; all of
 * them end in one shared maker, which checks the pairing and builds the constraint. Nothing here
 * activates a constraint.
 */
#include "UIKit/NSLayoutAnchor.h"

#include "Base/Fatal.h"
#include "UIKit/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIView.h"

namespace UIKit {

std::string toString(NSLayoutAttribute attribute) {
    switch (attribute) {
        case NSLayoutAttribute::notAnAttribute: return "notAnAttribute";
        case NSLayoutAttribute::left: return "left";
        case NSLayoutAttribute::right: return "right";
        case NSLayoutAttribute::top: return "top";
        case NSLayoutAttribute::bottom: return "bottom";
        case NSLayoutAttribute::leading: return "leading";
        case NSLayoutAttribute::trailing: return "trailing";
        case NSLayoutAttribute::width: return "width";
        case NSLayoutAttribute::height: return "height";
        case NSLayoutAttribute::centerX: return "centerX";
        case NSLayoutAttribute::centerY: return "centerY";
        case NSLayoutAttribute::lastBaseline: return "lastBaseline";
        case NSLayoutAttribute::firstBaseline: return "firstBaseline";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}

// --- LayoutItem --------------------------------------------------------------

LayoutItem::LayoutItem(const UIView& view) {
    hold(layout::state(view).node);
}
LayoutItem::LayoutItem(const UILayoutGuide& guide) {
    hold(guide.m_node);
}
// A null pointer is accepted and holds no node, whereas the reference constructors always have an
// object to take one from.
LayoutItem::LayoutItem(const std::shared_ptr<UIView>& view) {
    if (view) hold(layout::state(*view).node);
}
LayoutItem::LayoutItem(const std::shared_ptr<UILayoutGuide>& guide) {
    if (guide) hold(guide->m_node);
}

// A view's node answers with the view itself, and a guide's node with the view that owns the
// guide. The result is null when the item has no node, when the node points at neither, or when
// the guide has no owner, so callers must check it.
UIView* LayoutItem::owningView() const {
    const detail::LayoutItemNode* n = node();
    if (!n) return nullptr;
    return n->view ? n->view : (n->guide ? n->guide->owningView() : nullptr);
}

// Identity of the node decides, not content: items made separately from one guide are equal, while
// two guides with the same identifier are not.
bool LayoutItem::operator==(const LayoutItem& other) const {
    return m_node == other.m_node;
}

// Text for messages, tried as a view first, then as a guide. A view of class UILabel with the
// identifier "title" gives "UILabel(title)", and without an identifier just "UILabel".
std::string LayoutItem::description() const {
    if (UIView* v = view()) {
        const std::string& id = v->accessibilityIdentifier();
        return v->className() + (id.empty() ? "" : "(" + id + ")");
    }
    if (UILayoutGuide* g = guide()) {
        switch (g->kind()) {
            case UILayoutGuide::Kind::safeArea: return "safeAreaLayoutGuide";
            case UILayoutGuide::Kind::layoutMargins: return "layoutMarginsGuide";
            case UILayoutGuide::Kind::readableContent: return "readableContentGuide";
            // Leaves the switch for the general form below, since only guides of this kind are
            // told apart by their identifier.
            case UILayoutGuide::Kind::user: break;
        }
        return "UILayoutGuide" + (g->identifier().empty() ? "" : "(" + g->identifier() + ")");
    }
    return "nil";
}

// The return type sorts attributes by axis. The relation methods below take an anchor of their own
// type, so pairing a leading edge with a top edge fails to compile rather than at run time. Each
// anchor gets its own copy of the item.
NSLayoutXAxisAnchor LayoutItem::leadingAnchor() const { return {*this, NSLayoutAttribute::leading}; }
NSLayoutXAxisAnchor LayoutItem::trailingAnchor() const { return {*this, NSLayoutAttribute::trailing}; }
NSLayoutXAxisAnchor LayoutItem::leftAnchor() const { return {*this, NSLayoutAttribute::left}; }
NSLayoutXAxisAnchor LayoutItem::rightAnchor() const { return {*this, NSLayoutAttribute::right}; }
NSLayoutXAxisAnchor LayoutItem::centerXAnchor() const { return {*this, NSLayoutAttribute::centerX}; }
NSLayoutYAxisAnchor LayoutItem::topAnchor() const { return {*this, NSLayoutAttribute::top}; }
NSLayoutYAxisAnchor LayoutItem::bottomAnchor() const { return {*this, NSLayoutAttribute::bottom}; }
NSLayoutYAxisAnchor LayoutItem::centerYAnchor() const { return {*this, NSLayoutAttribute::centerY}; }
NSLayoutDimension LayoutItem::widthAnchor() const { return {*this, NSLayoutAttribute::width}; }
NSLayoutDimension LayoutItem::heightAnchor() const { return {*this, NSLayoutAttribute::height}; }

// --- Anchors -----------------------------------------------------------------

namespace {
// One unit of system spacing, in points; the two system spacing methods scale it by the caller's
// multiplier.
constexpr CGFloat systemSpacing = 8;
// centerX belongs to neither this group nor the next, so it may be paired with leading or trailing
// as well as with left or right.
bool isDirectional(NSLayoutAttribute a) { return a == NSLayoutAttribute::leading || a == NSLayoutAttribute::trailing; }
bool isAbsolute(NSLayoutAttribute a) { return a == NSLayoutAttribute::left || a == NSLayoutAttribute::right; }
}  // namespace

// Every relation method ends here. The constraint reads: this attribute, relation, other attribute
// times multiplier plus constant. A null other means there is no second side, leaving the constant
// as the value to compare with.
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchorBase::make(NSLayoutRelation relation,
                                                             const NSLayoutAnchorBase* other, CGFloat multiplier,
                                                             CGFloat constant) const {
    if (other) {
        // The platform refuses to tie a direction-following edge to a fixed one.
        const bool mixed = (isDirectional(m_attribute) && isAbsolute(other->m_attribute)) ||
                           (isAbsolute(m_attribute) && isDirectional(other->m_attribute));
        // The types can't catch this case, because left and leading are both x-axis anchors.
        // Leading with trailing passes and leading with left stops here, in either order. Vertical
        // and size attributes are in neither group, so they always pass.
        if (mixed) {
            Base::fatal("A constraint cannot be made between a leading/trailing attribute and a right/left "
                        "attribute. Use leading/trailing for both or neither.");
        }
        return NSLayoutConstraint::make(m_item, m_attribute, relation, other->m_item, other->m_attribute, multiplier,
                                        constant);
    }
    // An empty item with notAnAttribute stands for the absent second side. The size methods that
    // come this way pass a multiplier of 1.
    return NSLayoutConstraint::make(m_item, m_attribute, relation, LayoutItem(), NSLayoutAttribute::notAnAttribute,
                                    multiplier, constant);
}

NSLayoutXAxisAnchor::NSLayoutXAxisAnchor(LayoutItem item, NSLayoutAttribute attribute)
    : NSLayoutAnchorBase(std::move(item), attribute) {}
// The constant is added to the other anchor's position, so its sign matters: a trailing edge held
// 16 points inside its container's trailing edge takes -16, and a leading edge takes 16.
std::shared_ptr<NSLayoutConstraint> NSLayoutXAxisAnchor::constraintEqualTo(const NSLayoutXAxisAnchor& anchor,
                                                                           CGFloat constant) const {
    return make(NSLayoutRelation::equal, &anchor, 1, constant);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutXAxisAnchor::constraintGreaterThanOrEqualTo(
    const NSLayoutXAxisAnchor& anchor, CGFloat constant) const {
    return make(NSLayoutRelation::greaterThanOrEqual, &anchor, 1, constant);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutXAxisAnchor::constraintLessThanOrEqualTo(
    const NSLayoutXAxisAnchor& anchor, CGFloat constant) const {
    return make(NSLayoutRelation::lessThanOrEqual, &anchor, 1, constant);
}
// The multiplier scales the spacing and not the anchor's position, so the maker still gets 1 as
// its multiplier: 2 here means the other anchor plus 16 points.
std::shared_ptr<NSLayoutConstraint> NSLayoutXAxisAnchor::constraintEqualToSystemSpacingAfter(
    const NSLayoutXAxisAnchor& anchor, CGFloat multiplier) const {
    return make(NSLayoutRelation::equal, &anchor, 1, systemSpacing * multiplier);
}

NSLayoutYAxisAnchor::NSLayoutYAxisAnchor(LayoutItem item, NSLayoutAttribute attribute)
    : NSLayoutAnchorBase(std::move(item), attribute) {}
std::shared_ptr<NSLayoutConstraint> NSLayoutYAxisAnchor::constraintEqualTo(const NSLayoutYAxisAnchor& anchor,
                                                                           CGFloat constant) const {
    return make(NSLayoutRelation::equal, &anchor, 1, constant);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutYAxisAnchor::constraintGreaterThanOrEqualTo(
    const NSLayoutYAxisAnchor& anchor, CGFloat constant) const {
    return make(NSLayoutRelation::greaterThanOrEqual, &anchor, 1, constant);
}
// Sets an upper limit on y. As y grows downwards, a bottom edge limited by its container's bottom
// with a constant of -20 stays at least 20 points above it.
std::shared_ptr<NSLayoutConstraint> NSLayoutYAxisAnchor::constraintLessThanOrEqualTo(
    const NSLayoutYAxisAnchor& anchor, CGFloat constant) const {
    return make(NSLayoutRelation::lessThanOrEqual, &anchor, 1, constant);
}
// A positive constant moves this anchor down, hence "below". A multiplier of 1.5 gives a gap of 12
// points, and 0 makes the two anchors meet.
std::shared_ptr<NSLayoutConstraint> NSLayoutYAxisAnchor::constraintEqualToSystemSpacingBelow(
    const NSLayoutYAxisAnchor& anchor, CGFloat multiplier) const {
    return make(NSLayoutRelation::equal, &anchor, 1, systemSpacing * multiplier);
}

NSLayoutDimension::NSLayoutDimension(LayoutItem item, NSLayoutAttribute attribute)
    : NSLayoutAnchorBase(std::move(item), attribute) {}
// The null anchor selects the one-sided form in the maker, which fixes the size to a number of
// points with no other item involved.
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualToConstant(CGFloat constant) const {
    return make(NSLayoutRelation::equal, nullptr, 1, constant);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintGreaterThanOrEqualToConstant(CGFloat constant) const {
    return make(NSLayoutRelation::greaterThanOrEqual, nullptr, 1, constant);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintLessThanOrEqualToConstant(CGFloat constant) const {
    return make(NSLayoutRelation::lessThanOrEqual, nullptr, 1, constant);
}
// The single number is the constant, not a factor: passing 8 asks for the other size plus 8
// points, not eight times that size.
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualTo(const NSLayoutDimension& anchor,
                                                                         CGFloat constant) const {
    return make(NSLayoutRelation::equal, &anchor, 1, constant);
}
// The multiplier applies before the constant: with 0.5 and 10, an other size of 200 gives 110.
// Width and height share this type, so one can be tied to the other, as in a width of 2 times the
// height for a two-to-one shape.
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualTo(const NSLayoutDimension& anchor,
                                                                         CGFloat multiplier, CGFloat constant) const {
    return make(NSLayoutRelation::equal, &anchor, multiplier, constant);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintGreaterThanOrEqualTo(const NSLayoutDimension& anchor,
                                                                                      CGFloat multiplier,
                                                                                      CGFloat constant) const {
    return make(NSLayoutRelation::greaterThanOrEqual, &anchor, multiplier, constant);
}
// Caps this size at a share of the other: with 0.8 and 0, an other size of 300 allows at most 240,
// and anything smaller also satisfies it.
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintLessThanOrEqualTo(const NSLayoutDimension& anchor,
                                                                                   CGFloat multiplier,
                                                                                   CGFloat constant) const {
    return make(NSLayoutRelation::lessThanOrEqual, &anchor, multiplier, constant);
}

}  // namespace UIKit
