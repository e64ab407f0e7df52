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
    NSLayoutRelation relation() const { return NSLayoutRelation(int(m_relation) - 1); }
    CGFloat multiplier() const { return m_multiplied ? rare().multiplier : 1; }

    CGFloat constant() const { return m_constant; }
    void setConstant(CGFloat constant);
    UILayoutPriority priority() const { return m_priority ? UILayoutPriority(m_priority) : rare().priority; }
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
    // What few constraints have (a name, a multiplier other than 1, a
    // priority that is no whole number) lives in a table of its own.
    struct Rare {
        std::string identifier;
        CGFloat multiplier = 1;
        UILayoutPriority priority = 0;
    };
    const Rare& rare() const;
    Rare& madeRare();
    void forgetRare();
    void storePriority(UILayoutPriority priority);

    LayoutItem m_firstItem;
    LayoutItem m_secondItem;
    CGFloat m_constant = 0;
    UIView* m_owner = nullptr;
    // The rest in one word: a page makes tens of thousands of constraints.
    // When it was last activated, for the solver's order: 42 bits, a count
    // a process activating a million constraints a second runs out of in
    // seven weeks.
    std::uint64_t m_activation : 42 = 0;
    // The priority where it is a whole number (1 to 1000: every priority a
    // view is given in practice), else 0 and the rare table holds it.
    std::uint64_t m_priority : 10 = std::uint64_t(LayoutPriority::required);
    std::uint64_t m_firstAttribute : 4 = std::uint64_t(NSLayoutAttribute::notAnAttribute);
    std::uint64_t m_secondAttribute : 4 = std::uint64_t(NSLayoutAttribute::notAnAttribute);
    std::uint64_t m_relation : 2 = std::uint64_t(int(NSLayoutRelation::equal) + 1);
    std::uint64_t m_named : 1 = false;
    std::uint64_t m_multiplied : 1 = false;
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
