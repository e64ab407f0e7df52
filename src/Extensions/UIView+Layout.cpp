/*
 * Builds Auto Layout constraints and, for the superview and parent operations, activates them.
 * Three templates write the edge equalities once for views and layout guides, and the public group
 * builders are thin overloads on top of them. The superview operations first fetch the superview
 * through one helper, then join groups and activate them in a single call. Both views must already
 * share an ancestor when constraints are activated, or UIKit raises an exception. The order inside
 * a group matters, because one caller picks a constraint out by index. The rest covers child
 * controllers, right-to-left scrolling, animated layout and the view-or-guide wrapper.
 */
#include "Extensions/UIView+Layout.h"

#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlatformVersion.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::NSLayoutConstraint;
using UIKit::UIEdgeInsets;
using UIKit::UIView;
using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;

namespace {

// Returns null for a view without a superview and then leaves its autoresizing flag alone.
// Otherwise translation is switched off before any constraint is added, since the constraints
// UIKit derives from the autoresizing mask would conflict with the ones pinned here.
UIView* preparedSuperview(UIView& view, bool switchOffAutoresizing = true) {
    UIView* superview = view.superview();
    if (superview && switchOffAutoresizing) view.setTranslatesAutoresizingMaskIntoConstraints(false);
    return superview;
}

// To is a view or a layout guide; both offer the same anchor names. A constant shifts the anchor
// down or towards the trailing side, so bottom and trailing are negated to move inwards: with
// insets of 16 in a 320 point wide target, the view runs from 16 to 304, counted from the leading
// edge.
template <typename To>
Constraints edgesOn(const UIView& view, const To& to, UIEdgeInsets insets) {
    return {view.topAnchor().constraintEqualTo(to.topAnchor(), insets.top),
            view.leadingAnchor().constraintEqualTo(to.leadingAnchor(), insets.left),
            view.bottomAnchor().constraintEqualTo(to.bottomAnchor(), -insets.bottom),
            view.trailingAnchor().constraintEqualTo(to.trailingAnchor(), -insets.right)};
}
// Both distances are passed as positive inward insets; the sign change for trailing happens here,
// so callers must not negate it themselves.
template <typename To>
Constraints sidesOn(const UIView& view, const To& to, UIKit::CGFloat leading, UIKit::CGFloat trailing) {
    return {view.leadingAnchor().constraintEqualTo(to.leadingAnchor(), leading),
            view.trailingAnchor().constraintEqualTo(to.trailingAnchor(), -trailing)};
}
// The vertical counterpart: top 10 and bottom 20 in a target 100 high leave the view 70 high.
template <typename To>
Constraints topAndBottomOn(const UIView& view, const To& to, UIKit::CGFloat top, UIKit::CGFloat bottom) {
    return {view.topAnchor().constraintEqualTo(to.topAnchor(), top),
            view.bottomAnchor().constraintEqualTo(to.bottomAnchor(), -bottom)};
}
}  // namespace

Constraints edgesEqual(const UIView& view, const UIView& to, UIEdgeInsets insets) {
    return edgesOn(view, to, insets);
}
Constraints edgesEqual(const UIView& view, const UIKit::UILayoutGuide& to, UIEdgeInsets insets) {
    return edgesOn(view, to, insets);
}
Constraints horizontalEdgesEqual(const UIView& view, const UIView& to, UIKit::CGFloat inset) {
    return sidesOn(view, to, inset, inset);
}
Constraints horizontalEdgesEqual(const UIView& view, const UIView& to, UIKit::CGFloat leading,
                                 UIKit::CGFloat trailing) {
    return sidesOn(view, to, leading, trailing);
}
Constraints horizontalEdgesEqual(const UIView& view, const UIKit::UILayoutGuide& to, UIKit::CGFloat inset) {
    return sidesOn(view, to, inset, inset);
}
Constraints verticalEdgesEqual(const UIView& view, const UIView& to, UIKit::CGFloat inset) {
    return topAndBottomOn(view, to, inset, inset);
}
Constraints verticalEdgesEqual(const UIView& view, const UIView& to, UIKit::CGFloat top,
                               UIKit::CGFloat bottom) {
    return topAndBottomOn(view, to, top, bottom);
}
Constraints verticalEdgesEqual(const UIView& view, const UIKit::UILayoutGuide& to, UIKit::CGFloat inset) {
    return topAndBottomOn(view, to, inset, inset);
}
Constraints centersEqual(const UIView& view, const UIView& to) {
    return {view.centerXAnchor().constraintEqualTo(to.centerXAnchor()),
            view.centerYAnchor().constraintEqualTo(to.centerYAnchor())};
}
Constraints sizeEqualToConstant(const UIView& view, UIKit::CGSize size) {
    return {view.widthAnchor().constraintEqualToConstant(size.width),
            view.heightAnchor().constraintEqualToConstant(size.height)};
}

// Keeps the order of the groups and of the constraints within each, which callers may rely on when
// indexing the result. Empty groups add nothing.
Constraints joinedConstraints(std::initializer_list<Constraints> groups) {
    Constraints all;
    for (const auto& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

void activateConstraints(std::initializer_list<Constraints> groups) {
    NSLayoutConstraint::activate(joinedConstraints(groups));
}

void fillSuperView(UIView& view, UIEdgeInsets insets) {
    UIView* superview = preparedSuperview(view);
    if (!superview) return;
    NSLayoutConstraint::activate(edgesEqual(view, *superview, insets));
}

void fillSafeArea(UIView& view, UIEdgeInsets insets) {
    UIView* superview = preparedSuperview(view);
    if (!superview) return;
    NSLayoutConstraint::activate(edgesEqual(view, *superview->safeAreaLayoutGuide(), insets));
}

void centerToSuperView(UIView& view) {
    UIView* superview = preparedSuperview(view);
    if (!superview) return;
    NSLayoutConstraint::activate(centersEqual(view, *superview));
}

// Top, bottom and height are all required, so the height also fixes the superview: a height of 44
// makes the superview 44 high. A superview whose own height is set to something else would be in
// conflict.
void fillSuperView(UIView& view, UIKit::CGFloat height) {
    UIView* superview = preparedSuperview(view);
    if (!superview) return;
    activateConstraints({verticalEdgesEqual(view, *superview),
                         {view.heightAnchor().constraintEqualToConstant(height)},
                         horizontalEdgesEqual(view, *superview)});
}

void adjustWidthToSuperView(UIView& view) {
    UIView* superview = preparedSuperview(view);
    if (!superview) return;
    NSLayoutConstraint::activate(horizontalEdgesEqual(view, *superview));
}

namespace {
// The result is leading, trailing, top, bottom, at indexes 0 to 3. Changing this order means
// changing the index used for the trailing priority below.
Constraints alignedToSuperView(UIView& view, UIView& superview, UIEdgeInsets insets) {
    return joinedConstraints({horizontalEdgesEqual(view, superview, insets.left, insets.right),
                              verticalEdgesEqual(view, superview, insets.top, insets.bottom)});
}
}  // namespace

void alignSuperView(UIView& view, UIEdgeInsets insets) {
    UIView* superview = preparedSuperview(view);
    if (!superview) return;
    NSLayoutConstraint::activate(alignedToSuperView(view, *superview, insets));
}

void alignSuperViewWithHighPriorityOnTrailing(UIView& view, UIEdgeInsets insets) {
    UIView* superview = preparedSuperview(view);
    if (!superview) return;
    auto constraints = alignedToSuperView(view, *superview, insets);
    // Index 1 is the trailing edge. The priority is lowered before activation because UIKit does
    // not allow a required constraint to become optional once it is active.
    constraints[1]->setPriority(UIKit::LayoutPriority::defaultHigh);
    NSLayoutConstraint::activate(constraints);
}

void alignBottom(UIView& view) {
    // The flag is left untouched here, so a caller that wants only these constraints to place the
    // view must switch translation off itself. The height is also left to the view or to other
    // constraints.
    UIView* superview = preparedSuperview(view, false);
    if (!superview) return;
    activateConstraints({horizontalEdgesEqual(view, *superview),
                         {view.bottomAnchor().constraintEqualTo(superview->bottomAnchor())}});
}

void addBorder(UIView& view, UIKit::UIRectEdge edge, std::optional<UIKit::UIColor> color, UIKit::CGFloat borderWidth) {
    auto border = UIView::make();
    border->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The strip has to be in the view before its constraints are activated, as they need a common
    // ancestor. Each call adds another strip; an earlier one is not replaced.
    view.addSubview(border);
    border->setBackgroundColor(std::move(color));
    auto activate = [](const std::shared_ptr<NSLayoutConstraint>& c) { c->setActive(true); };
    // The strip spans the full length of its edge and takes borderWidth as its thickness: a height
    // for top and bottom, a width for left and right.
    switch (edge) {
        case UIKit::UIRectEdge::top:
        case UIKit::UIRectEdge::bottom:
            activate(border->leadingAnchor().constraintEqualTo(view.leadingAnchor()));
            activate(border->trailingAnchor().constraintEqualTo(view.trailingAnchor()));
            activate(border->heightAnchor().constraintEqualToConstant(borderWidth));
            activate(edge == UIKit::UIRectEdge::top ? border->topAnchor().constraintEqualTo(view.topAnchor())
                                                    : border->bottomAnchor().constraintEqualTo(view.bottomAnchor()));
            break;
        case UIKit::UIRectEdge::left:
        case UIKit::UIRectEdge::right:
            activate(border->topAnchor().constraintEqualTo(view.topAnchor()));
            activate(border->bottomAnchor().constraintEqualTo(view.bottomAnchor()));
            activate(border->widthAnchor().constraintEqualToConstant(borderWidth));
            activate(edge == UIKit::UIRectEdge::left
                         ? border->leadingAnchor().constraintEqualTo(view.leadingAnchor())
                         : border->trailingAnchor().constraintEqualTo(view.trailingAnchor()));
            break;
        // A combination of edges matches no case either, so a border on two sides takes two calls.
        default:
            break;
    }
}

// The parent's top layout guide runs from the view's top to the safe
// area's top; the bottom one from the safe area's bottom to the view's.
namespace {
// How much of the parent a child covers: whole uses the parent view's four edges, content takes
// top and bottom from the safe area but the sides from the view, and safe takes all four edges
// from the safe area.
enum class Area { whole, content, safe };

// Does nothing until the child has been added to a parent controller. The child's view must also
// be in the parent's view tree by then, since the constraints are activated at once.
void pinToParent(UIKit::UIViewController& child, Area area) {
    auto parent = child.parent();
    if (!parent) return;
    UIView& view = *child.view();
    UIView& parentView = *parent->view();
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    auto safe = parentView.safeAreaLayoutGuide();
    Constraints constraints;
    if (area == Area::whole) {
        constraints = {view.topAnchor().constraintEqualTo(parentView.topAnchor()),
                       view.leadingAnchor().constraintEqualTo(parentView.leadingAnchor()),
                       view.bottomAnchor().constraintEqualTo(parentView.bottomAnchor()),
                       view.trailingAnchor().constraintEqualTo(parentView.trailingAnchor())};
    } else {
        // Only the sides differ between the two remaining modes. In a parent 800 wide with safe
        // area insets of 40 on each side, content is 800 wide and safe is 720.
        bool inSafeArea = area == Area::safe;
        constraints = {view.topAnchor().constraintEqualTo(safe->topAnchor()),
                       view.leadingAnchor().constraintEqualTo(inSafeArea ? safe->leadingAnchor()
                                                                         : parentView.leadingAnchor()),
                       view.bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
                       view.trailingAnchor().constraintEqualTo(inSafeArea ? safe->trailingAnchor()
                                                                          : parentView.trailingAnchor())};
        // Already implied by the two side constraints, so it cannot disagree with them.
        if (inSafeArea) constraints.push_back(view.centerXAnchor().constraintEqualTo(safe->centerXAnchor()));
    }
    NSLayoutConstraint::activate(constraints);
}
}  // namespace

void fillParent(UIKit::UIViewController& child) { pinToParent(child, Area::whole); }
void fillParentContentArea(UIKit::UIViewController& child) { pinToParent(child, Area::content); }
void fillParentSafeArea(UIKit::UIViewController& child) { pinToParent(child, Area::safe); }

// Size 16 is requested with the system's body font passed alongside. A search bar that yields no
// field is left as it is.
void updateFont(UIKit::UISearchBar& searchBar) {
    auto font = FontManager::shared().customFont(16, UIKit::UIFontWeight::regular,
                                                 UIKit::UIFont::preferredFont(UIKit::UIFontTextStyle::body));
    // Older systems reach the field under the key "searchField"; the
    // stand-in offers the same field either way.
    if (const auto& field = searchBar.searchTextFieldPtr()) field->setFont(font);
}

// Resolves the semantic attribute set on the appearance proxy, so an attribute set on one
// individual view does not change the answer.
bool appLayoutIsRightToLeft() {
    return UIView::userInterfaceLayoutDirection(UIView::appearance().semanticContentAttribute()) ==
           UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
}

void setContentOffsetForUserLayoutDirection(const std::shared_ptr<UIKit::UIScrollView>& scrollView) {
    if (!appLayoutIsRightToLeft()) return;
    // The superview is checked at the time of the call and not again when the block runs.
    if (!scrollView || !scrollView->superview()) return;
    // The block holds a strong reference, so the scroll view lives until it has run. Sizes are
    // read inside it, after layout done in the current turn of the loop.
    Dispatch::DispatchQueue::main().async([scrollView] {
        // Content 500 wide with a right inset of 10 in a 320 wide frame gives x = 190, which puts
        // the end of the content and its inset at the right edge.
        UIKit::CGFloat x = scrollView->contentSize().width + scrollView->contentInset().right - scrollView->frame().size.width;
        scrollView->setContentOffset({x, 0}, false);
    });
}

// Constraint changes must be made before this call. The superview is laid out, not the view
// itself, because the view's own frame is set by its superview's layout pass.
void layoutSuperview(UIView& view, double duration, bool animated) {
    auto* parent = view.superview();
    if (!parent) return;
    if (!animated) {
        parent->layoutIfNeeded();
        return;
    }
    // The animation block holds the superview weakly, so it does not extend its life.
    std::weak_ptr<UIView> weakParent = parent->sharedView();
    UIView::animate(duration,
                    Base::weakCallback(weakParent, [](UIView& strong) { strong.layoutIfNeeded(); }));
}

LayoutGuide::LayoutGuide(std::shared_ptr<UIView> view) : m_item(std::move(view)) {}
LayoutGuide::LayoutGuide(std::shared_ptr<UIKit::UILayoutGuide> guide) : m_item(std::move(guide)) {}

// Applies one getter to whichever item is held. Being a template with a deduced return type, it
// has to be defined before the accessors that use it, and a getter must return the same type for a
// view and a guide. The held pointer is dereferenced directly, so it must not be null.
template <typename Get>
auto LayoutGuide::anchor(Get get) const {
    return std::visit([&get](const auto& item) { return get(*item); }, m_item);
}

UIKit::NSLayoutXAxisAnchor LayoutGuide::leadingAnchor() const {
    return anchor([](const auto& i) { return i.leadingAnchor(); });
}
UIKit::NSLayoutXAxisAnchor LayoutGuide::trailingAnchor() const {
    return anchor([](const auto& i) { return i.trailingAnchor(); });
}
// Left and right stay physical sides, while leading and trailing swap in right-to-left layouts;
// UIKit does not allow the two kinds to be mixed in one constraint.
UIKit::NSLayoutXAxisAnchor LayoutGuide::leftAnchor() const {
    return anchor([](const auto& i) { return i.leftAnchor(); });
}
UIKit::NSLayoutXAxisAnchor LayoutGuide::rightAnchor() const {
    return anchor([](const auto& i) { return i.rightAnchor(); });
}
UIKit::NSLayoutXAxisAnchor LayoutGuide::centerXAnchor() const {
    return anchor([](const auto& i) { return i.centerXAnchor(); });
}
UIKit::NSLayoutYAxisAnchor LayoutGuide::topAnchor() const {
    return anchor([](const auto& i) { return i.topAnchor(); });
}
UIKit::NSLayoutYAxisAnchor LayoutGuide::bottomAnchor() const {
    return anchor([](const auto& i) { return i.bottomAnchor(); });
}
UIKit::NSLayoutYAxisAnchor LayoutGuide::centerYAnchor() const {
    return anchor([](const auto& i) { return i.centerYAnchor(); });
}
UIKit::NSLayoutDimension LayoutGuide::widthAnchor() const {
    return anchor([](const auto& i) { return i.widthAnchor(); });
}
UIKit::NSLayoutDimension LayoutGuide::heightAnchor() const {
    return anchor([](const auto& i) { return i.heightAnchor(); });
}

}  // namespace plexora
