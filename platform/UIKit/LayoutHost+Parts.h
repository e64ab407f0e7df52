#pragma once
// What the layout host's sources share (LayoutHost*.cpp only): the entries it
// keeps per view, guide and constraint, and the small readings of views and
// attributes each part makes.
//
// LayoutHost.cpp               the host's life: made over a tree, letting go of views
// LayoutHost+Placing.cpp       views and guides as variables: frames held, content sizes
// LayoutHost+Solving.cpp       constraints in and out, the solver brought up to them, frames applied
// LayoutHost+Measuring.cpp     a view measured alone, and what a measure keeps for the next
// LayoutHost+Arithmetic.cpp    a view of one or two subviews measured without a solver

#include "UIKit/LayoutHost.h"

#include "UIKit/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TextLayoutCache.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextView.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <queue>
#include <span>
#include <typeinfo>
#include <utility>

namespace UIKit::layout {

namespace cs = ConstraintSolver;

namespace hosting {

// Below every priority a constraint can have: among layouts that meet the
// constraints equally well, views take the smallest size (an alert box with
// a message of any height inside it hugs the message).
inline constexpr double compactPriority = 0.01;

inline bool isEdge(NSLayoutAttribute a) {
    switch (a) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::top:
        case NSLayoutAttribute::bottom:
        case NSLayoutAttribute::leading:
        case NSLayoutAttribute::trailing:
            return true;
        default:
            return false;
    }
}

inline double clean(double v) {
    return std::round(v * 1e6) / 1e6;
}

inline bool isRightToLeft(const UIView* view) {
    return view &&
           view->effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
}

// The attribute as (coefficient of the minimum edge, coefficient of the size).
inline std::pair<double, double> coefficients(NSLayoutAttribute a, bool rtl) {
    switch (a) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::top:
            return {1, 0};
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::bottom:
        case NSLayoutAttribute::firstBaseline:
        case NSLayoutAttribute::lastBaseline:
            return {1, 1};
        case NSLayoutAttribute::centerX:
        case NSLayoutAttribute::centerY:
            return {1, 0.5};
        case NSLayoutAttribute::width:
        case NSLayoutAttribute::height:
            return {0, 1};
        // Mirrored: leading grows leftwards in right-to-left layouts.
        case NSLayoutAttribute::leading:
            return rtl ? std::pair{-1.0, -1.0} : std::pair{1.0, 0.0};
        case NSLayoutAttribute::trailing:
            return rtl ? std::pair{-1.0, 0.0} : std::pair{1.0, 1.0};
        case NSLayoutAttribute::notAnAttribute:
            break;
    }
    return {0, 0};
}

inline cs::Relation relationOf(NSLayoutRelation r) {
    switch (r) {
        case NSLayoutRelation::lessThanOrEqual:
            return cs::Relation::lessThanOrEqual;
        case NSLayoutRelation::greaterThanOrEqual:
            return cs::Relation::greaterThanOrEqual;
        case NSLayoutRelation::equal:
            break;
    }
    return cs::Relation::equal;
}

// Found once per view where it keeps layout state: every host built over
// it asks again.
inline WrappingShape shapeOf(UIView& view) {
    ViewLayoutState* st = findState(view);
    if (st && st->wrappingShape != 0) return WrappingShape(st->wrappingShape);
    WrappingShape shape = WrappingShape::other;
    if (dynamic_cast<UILabel*>(&view)) {
        shape = WrappingShape::label;
    } else if (dynamic_cast<UITextView*>(&view)) {
        shape = WrappingShape::text;
    } else if (dynamic_cast<UIStackView*>(&view)) {
        shape = WrappingShape::stack;
    }
    if (st) st->wrappingShape = std::uint8_t(shape);
    return shape;
}

inline UIView* wrappingText(UIView& view) {
    switch (shapeOf(view)) {
        case WrappingShape::label:
            return static_cast<UILabel&>(view).numberOfLines() != 1 ? &view : nullptr;
        case WrappingShape::text:
            return static_cast<UITextView&>(view).isScrollEnabled() ? nullptr : &view;
        case WrappingShape::unknown:
        case WrappingShape::other:
        case WrappingShape::stack:
            break;
    }
    return nullptr;
}

// Content as tall as the width it is given: a label of more than one line,
// a text view that grows with its text instead of scrolling, or a stack
// view holding such text (its own size is taken at no width). The shape is
// found the first time and kept by the caller.
inline UIView* wrappingLabel(UIView& view, WrappingShape& shape) {
    if (shape == WrappingShape::unknown) shape = shapeOf(view);
    switch (shape) {
        case WrappingShape::label:
            return static_cast<UILabel&>(view).numberOfLines() != 1 ? &view : nullptr;
        case WrappingShape::text:
            return static_cast<UITextView&>(view).isScrollEnabled() ? nullptr : &view;
        case WrappingShape::stack:
            return layout::holdsWrappingText(view) ? &view : nullptr;
        case WrappingShape::unknown:
        case WrappingShape::other:
            break;
    }
    return nullptr;
}

// The walks read the subviews in place, by index, taking no share of each:
// what they call changes no view's subviews.
template <typename F>
inline void forEachInSubtree(UIView& top, F&& f) {
    f(top);
    for (size_t i = 0; i < top.subviews().size(); ++i) forEachInSubtree(*top.subviews()[i], f);
}

// As above, leaving out the views below the top that lay out alone (see
// laysOutAlone): their own hosts hold them.
template <typename F>
inline void forEachOutsideLoneViews(UIView& top, F&& f) {
    f(top);
    for (size_t i = 0; i < top.subviews().size(); ++i) {
        UIView* sub = top.subviews()[i].get();
        if (auto* st = findState(*sub); st && laysOutAlone(*st)) continue;
        forEachOutsideLoneViews(*sub, f);
    }
}

// As above, leaving out the islands below the top too (their hosts hold them).
template <typename F>
inline void forEachInHostSubtree(UIView& top, F&& f, bool rowsStay) {
    f(top);
    for (size_t i = 0; i < top.subviews().size(); ++i) {
        UIView* sub = top.subviews()[i].get();
        auto* st = findState(*sub);
        if (st && ((st->island && !rowsStay) || laysOutAlone(*st))) continue;
        forEachInHostSubtree(*sub, f, rowsStay || (st && st->holdsRows));
    }
}
template <typename F>
inline void forEachInHostSubtree(UIView& top, F&& f) {
    forEachInHostSubtree(top, f, rowsStayInTree(top));
}

// Above any priority a view's content takes, below required.
inline constexpr double widthProbePriority = cs::required - 1e-3;

inline bool isPlacedBySuperview(const UIView& view) {
    auto* st = findState(view);
    return st && st->placedBySuperview;
}

// Whether an item of the constraints lies inside a view placed by its
// superview below `top` (not the placed view itself).
inline bool reachesPlacedContent(std::span<NSLayoutConstraint* const> constraints, const UIView& top) {
    auto inside = [&](const LayoutItem& item) {
        const UIView* view = item.owningView();
        if (!view || view == &top) return false;
        for (const UIView* above = view->superview(); above && above != &top; above = above->superview()) {
            if (isPlacedBySuperview(*above)) return true;
        }
        return false;
    };
    return std::any_of(constraints.begin(), constraints.end(), [&](const NSLayoutConstraint* c) {
        return inside(c->firstItem()) || (!c->secondItem().isNull() && inside(c->secondItem()));
    });
}

// A stack's tie of an arranged view to a share of the stack's own length
// (installed on the stack): the stack gives the view that share of
// whatever size the stack gets (see UIStackView's sharedLength).
inline bool sharesStackLength(const NSLayoutConstraint& c) {
    // The cheap reads first: every constraint a host takes in is asked.
    const NSLayoutAttribute a = c.firstAttribute();
    if ((a != NSLayoutAttribute::width && a != NSLayoutAttribute::height) || c.secondAttribute() != a ||
        c.relation() != NSLayoutRelation::equal || c.priority() < LayoutPriority::required - 1)
        return false;
    const UIView* stack = c.owner();
    const UIView* view = c.firstItem().view();
    return stack && view && view->superview() == stack && c.secondItem().view() == stack &&
           isPlacedBySuperview(*view) && dynamic_cast<const UIStackView*>(stack);
}

inline void putFrame(UIView& view, const CGRect& frame) {
    if (view.transform().isIdentity()) {
        if (!(view.frame() == frame)) view.setFrame(frame);
    } else {
        const CGRect b = view.bounds();
        if (!(b.size == frame.size)) view.setBounds(CGRect(b.origin, frame.size));
        const CGPoint center{frame.midX(), frame.midY()};
        if (!(view.center() == center)) view.setCenter(center);
    }
}

}  // namespace hosting

struct LayoutHost::ViewEntry {
    cs::Variable x, y, w, h;
    uint32_t refs = 0;
    bool pinned = false;
    // The frame held by autoresizing: x, width, y, height, each following
    // its share of the superview's size.
    cs::Constraint pins[4];
    double pinShare[4] = {};
    double pinConstant[4] = {};
    UIView* pinParent = nullptr;
    // The root of a tree: its bounds size.
    cs::Constraint rootSize[2];
    // Views placed by constraints: the weakest pull towards no size.
    cs::Constraint compact[2];
    // What the content asks for along each axis (width, height).
    cs::Variable content[2];
    cs::Constraint hug[2], resist[2];
    double contentValue[2] = {-1, -1};
    UILayoutPriority hugPriority[2] = {}, resistPriority[2] = {};
    double measuredWidth = -1;  // wrapping text: the width its height was measured at
    WrappingShape shape = WrappingShape::unknown;
    // Its place in the host's list of wrapping views, while it is listed.
    uint32_t wrappingSlot = UINT32_MAX;
    // Its content size is to be read again at the next solve (m_contentDue).
    bool contentDue = false;
    // The solver holds no content size yet along the axis: contentValue is
    // handed to it once the structure is in (m_contentWaiting).
    bool contentWaiting[2] = {false, false};
    // A stack holding wrapping text: whether its width is held was not
    // asked yet (0), is to be asked once the constraints are in (1), or was
    // asked (2); held, it takes no content width and only its height at
    // that width (see settleDeferredContent).
    uint8_t widthProbe = 0;
    bool widthHeld = false;
    // Tracked while constraints are brought in: its preferred constraints
    // (compact, and content priorities below required) wait for the end.
    bool preferencesPending = false;
    // Its frame is held by required equalities to a superview whose size is
    // held (see fixedByParent): no content size or preferences of its own,
    // which could change nothing. Until one of `fixedBy` leaves the solver
    // or the superview's size is let go.
    bool preferencesSkipped = false;
    boost::container::small_vector<NSLayoutConstraint*, 4> fixedBy;
    // Constraints whose constant holds this view's bounds origin.
    std::vector<NSLayoutConstraint*> crossing;
    // A scroll view whose content's edges constraints reach: the content's
    // width and height, each held at the size last set by hand (see
    // heldContentPriority), and the size the engine last gave it. Only the
    // axes some constraint reached.
    cs::Variable extent[2];
    cs::Constraint extentHold[2];
    double extentHeld[2] = {}, extentWritten[2] = {};
    int8_t sizesContent = -1;  // not asked yet
};

struct LayoutHost::GuideEntry {
    cs::Variable x, y, w, h;
    uint32_t refs = 0;
    UIView* owner = nullptr;
    std::vector<cs::Constraint> ties;
    UIEdgeInsets insets;
    // The owner's bounds origin: a scrolled view's guides stay where it shows.
    CGPoint origin;
};

// In place for what a constraint between two items reaches: a host holds
// thousands of them.
struct LayoutHost::Retained {
    boost::container::small_vector<UIView*, 4> views;
    boost::container::small_vector<UILayoutGuide*, 2> guides;
    // Views between an item and the constraint's owner: their bounds origins
    // are in the constant, with these factors.
    struct Crossing {
        UIView* view;
        bool horizontal;
        double factor;
    };
    boost::container::small_vector<Crossing, 2> crossed;
};

struct LayoutHost::ConstraintEntry {
    // Set aside: out of the solver while the host measures its content.
    enum class State : uint8_t { pending, held, broken, aside };
    // Back from being set aside, it goes in as it would have had it stayed:
    // one that was held yields to what changed meanwhile; one still to come
    // yields to constraints activated after it.
    enum class Return : uint8_t { none, yields, yieldsToNewer };
    State state = State::pending;
    Return returning = Return::none;
    bool queued = false;
    bool constantStale = false;
    bool reported = false;
    std::string conflict;  // what it broke against, for the report
    cs::Constraint id;
    Retained retained;
};

}  // namespace UIKit::layout
