#pragma once
// Constraints: inspectable records of "first.attr relation multiplier ×
// second.attr + constant" at a priority. An active constraint is installed
// on the nearest common ancestor of its items and takes part in the layout
// pass of the views it positions.

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class NSLayoutConstraint : public std::enable_shared_from_this<NSLayoutConstraint> {
public:
    using Pointer = std::shared_ptr<NSLayoutConstraint>;

    // constraint(item:attribute:relatedBy:toItem:attribute:multiplier:constant:).
    // A null second item needs notAnAttribute, and only sizes may go without one.
    static Pointer make(LayoutItem firstItem, NSLayoutAttribute firstAttribute, NSLayoutRelation relation,
                        LayoutItem secondItem, NSLayoutAttribute secondAttribute, CGFloat multiplier = 1,
                        CGFloat constant = 0);

    ~NSLayoutConstraint();
    NSLayoutConstraint(const NSLayoutConstraint&) = delete;
    NSLayoutConstraint& operator=(const NSLayoutConstraint&) = delete;

    const LayoutItem& firstItem() const { return m_firstItem; }
    const LayoutItem& secondItem() const { return m_secondItem; }
    NSLayoutAttribute firstAttribute() const { return NSLayoutAttribute(m_firstAttribute); }
    NSLayoutAttribute secondAttribute() const { return NSLayoutAttribute(m_secondAttribute); }
    NSLayoutRelation relation() const { return NSLayoutRelation(m_relation); }
    CGFloat multiplier() const { return m_multiplier; }

    CGFloat constant() const { return m_constant; }
    void setConstant(CGFloat constant);
    UILayoutPriority priority() const { return m_priority; }
    // Moving an active constraint between required and optional is a
    // programming error, as on the platform.
    void setPriority(UILayoutPriority priority);
    const std::string& identifier() const;
    void setIdentifier(std::string identifier);

    bool isActive() const { return m_owner != nullptr; }
    // Activating needs items in one view tree (a loud failure otherwise).
    void setActive(bool active);
    // The view the constraint is installed on while active.
    UIView* owner() const { return m_owner; }
    bool involves(const UIView& view) const;

    static void activate(const std::vector<Pointer>& constraints);
    static void deactivate(const std::vector<Pointer>& constraints);

    // "<identifier> first.attr == second.attr × m + c @p" for logs and failures.
    std::string description() const;

private:
    friend struct LayoutConstraintAccess;
    NSLayoutConstraint() = default;
    void invalidateLayout() const;

    LayoutItem m_firstItem;
    LayoutItem m_secondItem;
    CGFloat m_multiplier = 1;
    CGFloat m_constant = 0;
    UILayoutPriority m_priority = LayoutPriority::required;
    // Attributes and relation in a byte each, beside the priority: a page
    // makes tens of thousands of constraints.
    std::int8_t m_firstAttribute = std::int8_t(NSLayoutAttribute::notAnAttribute);
    std::int8_t m_secondAttribute = std::int8_t(NSLayoutAttribute::notAnAttribute);
    std::int8_t m_relation = std::int8_t(NSLayoutRelation::equal);
    // Few constraints are named: the names live in a table of their own.
    bool m_named = false;
    UIView* m_owner = nullptr;
    uint64_t m_activation = 0;  // when it was last activated, for the solver's order
};

// Every active constraint that has the view (or one of its layout guides)
// as an item, wherever it is installed.
std::vector<NSLayoutConstraint::Pointer> constraintsAffecting(const UIView& view);

// Installs the constraint layout engine (idempotent; constraints, stack and
// list views call it, so code seldom needs to).
void installConstraintLayoutEngine();

// Where the engine says which constraint it broke when required constraints
// cannot all hold (standard error until one is set; null goes back to it).
using LayoutDiagnosticHandler = std::function<void(const std::string& message)>;
void setLayoutDiagnosticHandler(LayoutDiagnosticHandler handler);

// A view built afresh (a row, a view a stack measures) lays out with a
// solver that follows what the solvers of views of its class were asked
// before and takes their solution where it asks the same (the same answer
// as solving). Off: every such solver solves. On this thread; on by default.
void setLayoutReplaysSolvers(bool on);
// Solves taken so on this thread, counted from the start.
std::uint64_t layoutSolvesReplayed();
// The room this thread keeps for the solvers of a screen's rows, taken and
// touched now, as a screen laid out before would have left it: the first
// screen's solvers then take no fresh memory. For a warm-up off screen.
void keepLayoutRoom();

}  // namespace UIKit
