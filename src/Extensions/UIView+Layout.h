#pragma once
// The layout vocabulary of every screen: pinning a view to its superview
// (whole, inset, safe area, centred, by width or bottom), groups of
// constraints between any two views for a layout's list, a child screen's
// view into its parent, one-edge borders, the search bar's font and the
// right-to-left start of horizontal scrolling. Nothing is kept: every pinning
// call adds its constraints (all equalities at multiplier 1) and returns
// nothing; the group builders return theirs inactive.
//
// Insets apply left to the leading edge and right to the trailing edge, so
// layouts mirror in right-to-left languages. The superview operations do
// nothing to a view without a superview.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UIColor.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace plexora {

// Top, leading, bottom, trailing; insets pull the edges inwards.
void fillSuperView(UIKit::UIView& view, UIKit::UIEdgeInsets insets = {});
// The same four edges to the superview's safe area.
void fillSafeArea(UIKit::UIView& view, UIKit::UIEdgeInsets insets = {});
void centerToSuperView(UIKit::UIView& view);
// Top and bottom to the superview, the given height, full width.
void fillSuperView(UIKit::UIView& view, UIKit::CGFloat height);
void adjustWidthToSuperView(UIKit::UIView& view);
// Leading, trailing, top, bottom.
void alignSuperView(UIKit::UIView& view, UIKit::UIEdgeInsets insets = {});
// As alignSuperView, with the trailing edge at high priority so that it
// gives way to a view's own width.
void alignSuperViewWithHighPriorityOnTrailing(UIKit::UIView& view, UIKit::UIEdgeInsets insets = {});
// Leading, trailing, bottom; leaves autoresizing translation to the caller.
void alignBottom(UIKit::UIView& view);
// A new strip along one edge (top, left, bottom or right); any other edge
// value adds a strip without size. Left and right follow leading and trailing.
void addBorder(UIKit::UIView& view, UIKit::UIRectEdge edge, std::optional<UIKit::UIColor> color, UIKit::CGFloat borderWidth);

// A child screen's view, already in its parent's view; nothing without a parent.
// The whole parent view, under any bars.
void fillParent(UIKit::UIViewController& child);
// Between the parent's top and bottom bars.
void fillParentContentArea(UIKit::UIViewController& child);
// Between the bars and inside the parent's safe area, centred.
void fillParentSafeArea(UIKit::UIViewController& child);

// The application's font (16, regular) in the search field.
void updateFont(UIKit::UISearchBar& searchBar);
// Whether the app-wide view appearance lays out right to left.
bool appLayoutIsRightToLeft();
// In a right-to-left application, on a later turn of the main loop, scrolls
// horizontal content to its trailing end (not clamped).
void setContentOffsetForUserLayoutDirection(const std::shared_ptr<UIKit::UIScrollView>& scrollView);
// The view's superview lays out its changed constraints now, or over
// `duration` when animated; nothing without a superview.
void layoutSuperview(UIKit::UIView& view, double duration, bool animated);

// Constraints to activate together: each function below builds them, in the
// order it names, and activates none, so that a layout keeps its constraints
// in one list, or one activateConstraints call joining several groups.
using LayoutConstraints = std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>;

// Top, leading, bottom and trailing of view on those of to; insets pull the
// edges inwards, left at the leading edge.
LayoutConstraints edgesEqual(const UIKit::UIView& view, const UIKit::UIView& to,
                             UIKit::UIEdgeInsets insets = {});
LayoutConstraints edgesEqual(const UIKit::UIView& view, const UIKit::UILayoutGuide& to,
                             UIKit::UIEdgeInsets insets = {});
// Leading and trailing, each inset inwards.
LayoutConstraints horizontalEdgesEqual(const UIKit::UIView& view, const UIKit::UIView& to,
                                       UIKit::CGFloat inset = 0);
LayoutConstraints horizontalEdgesEqual(const UIKit::UIView& view, const UIKit::UIView& to,
                                       UIKit::CGFloat leading, UIKit::CGFloat trailing);
LayoutConstraints horizontalEdgesEqual(const UIKit::UIView& view, const UIKit::UILayoutGuide& to,
                                       UIKit::CGFloat inset = 0);
// Top and bottom, each inset inwards.
LayoutConstraints verticalEdgesEqual(const UIKit::UIView& view, const UIKit::UIView& to,
                                     UIKit::CGFloat inset = 0);
LayoutConstraints verticalEdgesEqual(const UIKit::UIView& view, const UIKit::UIView& to, UIKit::CGFloat top,
                                     UIKit::CGFloat bottom);
LayoutConstraints verticalEdgesEqual(const UIKit::UIView& view, const UIKit::UILayoutGuide& to,
                                     UIKit::CGFloat inset = 0);
// Centre X and centre Y.
LayoutConstraints centersEqual(const UIKit::UIView& view, const UIKit::UIView& to);
// Width and height.
LayoutConstraints sizeEqualToConstant(const UIKit::UIView& view, UIKit::CGSize size);
// Every group's constraints in one list, in the order given, for a layout that
// keeps them (to deactivate or swap later).
LayoutConstraints joinedConstraints(std::initializer_list<LayoutConstraints> groups);
// One activation of every group, in the order given.
void activateConstraints(std::initializer_list<LayoutConstraints> groups);

// A view or a layout guide, whichever constraints should pin to.
class LayoutGuide {
public:
    LayoutGuide(std::shared_ptr<UIKit::UIView> view);          // NOLINT(google-explicit-constructor)
    LayoutGuide(std::shared_ptr<UIKit::UILayoutGuide> guide);  // NOLINT(google-explicit-constructor)

    UIKit::NSLayoutXAxisAnchor leadingAnchor() const;
    UIKit::NSLayoutXAxisAnchor trailingAnchor() const;
    UIKit::NSLayoutXAxisAnchor leftAnchor() const;
    UIKit::NSLayoutXAxisAnchor rightAnchor() const;
    UIKit::NSLayoutXAxisAnchor centerXAnchor() const;
    UIKit::NSLayoutYAxisAnchor topAnchor() const;
    UIKit::NSLayoutYAxisAnchor bottomAnchor() const;
    UIKit::NSLayoutYAxisAnchor centerYAnchor() const;
    UIKit::NSLayoutDimension widthAnchor() const;
    UIKit::NSLayoutDimension heightAnchor() const;

private:
    template <typename Get>
    auto anchor(Get get) const;
    std::variant<std::shared_ptr<UIKit::UIView>, std::shared_ptr<UIKit::UILayoutGuide>> m_item;
};

}  // namespace plexora
