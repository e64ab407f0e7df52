/*
 * Makes constraints, keeps their fields small, and puts them into and out of the layout of a view
 * tree. A constraint leaves make() inactive; setActive() finds the view that owns it, adds it to
 * that view's installed list and tells the layout host, if there is one. Later changes to an
 * active constraint go to the same host and then mark the views around it for layout. Uncommon
 * fields live in a table keyed by the constraint's address, so m_named, m_multiplied and a zero
 * m_priority must always agree with what the table holds.
 */
#include "UIKit/NSLayoutConstraint.h"

#include "Base/Fatal.h"
#include "UIKit/LayoutEngine.h"
#include "UIKit/LayoutHost.h"
#include "UIKit/UILayoutGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace UIKit {

namespace {

bool isSize(NSLayoutAttribute a) { return a == NSLayoutAttribute::width || a == NSLayoutAttribute::height; }

// Text for messages only: %g keeps six significant digits, so 0.5 gives "0.5" and 1234567 gives
// "1.23457e+06".
std::string number(CGFloat value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

// Writes the field alone: the installed list and the host hear nothing, unlike with setActive().
void LayoutConstraintAccess::setOwner(NSLayoutConstraint& constraint, UIView* owner) { constraint.m_owner = owner; }
uint64_t LayoutConstraintAccess::activation(const NSLayoutConstraint& constraint) {
    return constraint.m_activation;
}

// Made by the ten thousand on a page: each word here is a fraction of a megabyte.
static_assert(sizeof(NSLayoutConstraint) == 56);
// The attributes, firstBaseline the last, are kept in four bits each.
static_assert(int(NSLayoutAttribute::firstBaseline) < 16);

NSLayoutConstraint::Pointer NSLayoutConstraint::make(LayoutItem firstItem, NSLayoutAttribute firstAttribute,
                                                     NSLayoutRelation relation, LayoutItem secondItem,
                                                     NSLayoutAttribute secondAttribute, CGFloat multiplier,
                                                     CGFloat constant) {
    // An item whose view or guide has gone reads as null, so it fails here too.
    Base::precondition(!firstItem.isNull() && firstAttribute != NSLayoutAttribute::notAnAttribute,
                       "NSLayoutConstraint: a constraint needs a first item and attribute");
    // Either half missing makes this a constant constraint, such as width == 44, and both halves
    // are then cleared. With both present, two sizes may pair across axes (width with height); any
    // other pair must agree in axis and in being a size, so leading with width fails.
    if (secondItem.isNull() || secondAttribute == NSLayoutAttribute::notAnAttribute) {
        Base::precondition(isSize(firstAttribute),
                           "NSLayoutConstraint: a constraint cannot be made that sets a location equal to a constant. "
                           "Location attributes must be specified in pairs.");
        secondItem = LayoutItem();
        secondAttribute = NSLayoutAttribute::notAnAttribute;
    } else if ((!isSize(firstAttribute) || !isSize(secondAttribute)) &&
               (layout::isHorizontal(firstAttribute) != layout::isHorizontal(secondAttribute) ||
                isSize(firstAttribute) != isSize(secondAttribute))) {
        // The message only when it fails: cells make thousands of constraints a screen.
        Base::fatal("NSLayoutConstraint: invalid pairing of layout attributes " + toString(firstAttribute) +
                    " and " + toString(secondAttribute));
    }
    // Object and count in one allocation: cells make thousands of constraints a screen.
    struct Made : NSLayoutConstraint {};
    // The constructor is private, but a struct local to this member may use it, which lets
    // make_shared build one. Made adds no fields, and the count destroys it as Made, so no virtual
    // destructor is needed.
    Pointer c = std::make_shared<Made>();
    c->m_firstItem = std::move(firstItem);
    c->m_firstAttribute = std::uint64_t(firstAttribute);
    // Shifted by one to fit two unsigned bits: -1, 0 and 1 are stored as 0, 1 and 2. relation()
    // takes the one off again.
    c->m_relation = std::uint64_t(int(relation) + 1);
    c->m_secondItem = std::move(secondItem);
    c->m_secondAttribute = std::uint64_t(secondAttribute);
    if (multiplier != 1) {
        c->madeRare().multiplier = multiplier;
        c->m_multiplied = true;
    }
    c->m_constant = constant;
    return c;
}

namespace {
// What the constraints that have any rare field hold, on the thread of their
// views. Never destroyed: constraints kept by statics go after it.
template <typename Rare>
std::unordered_map<const NSLayoutConstraint*, Rare>& rareFields() {
    static auto* fields = new std::unordered_map<const NSLayoutConstraint*, Rare>();
    return *fields;
}
}  // namespace

const NSLayoutConstraint::Rare& NSLayoutConstraint::rare() const {
    // at() throws when there is no entry, so callers look at the flags, or at m_priority being 0,
    // first.
    return rareFields<Rare>().at(this);
}

NSLayoutConstraint::Rare& NSLayoutConstraint::madeRare() {
    // Adds an entry with default fields when there is none, and otherwise gives the one already
    // there with its other fields untouched.
    return rareFields<Rare>()[this];
}

// Once none of the rare fields is in use, the entry goes.
void NSLayoutConstraint::forgetRare() {
    // Callers must clear their own flag, or store their whole priority, before calling. A
    // constraint with multiplier 2 that loses its name keeps its entry, as m_multiplied is still
    // set.
    if (!m_named && !m_multiplied && m_priority != 0) rareFields<Rare>().erase(this);
}

// 250 goes into the bits; 249.5 becomes 249 when cast, no longer matches, and goes to the table.
// The range is tested before the cast because casting a value the integer cannot hold is
// undefined.
void NSLayoutConstraint::storePriority(UILayoutPriority priority) {
    // Clamped to [1, 1000] by the caller; NaN fails the first test.
    if (priority >= 1 && priority <= LayoutPriority::required &&
        UILayoutPriority(std::uint16_t(priority)) == priority) {
        m_priority = std::uint64_t(priority);
        forgetRare();
        return;
    }
    // The zero written next is what sends priority() to the table, so the entry has to be there.
    madeRare().priority = priority;
    m_priority = 0;
}

NSLayoutConstraint::~NSLayoutConstraint() {
    // A later constraint may be allocated at this address and would find a stale entry as its own.
    // The test spares ordinary constraints the lookup.
    if (m_named || m_multiplied || m_priority == 0) rareFields<Rare>().erase(this);
}

// The reference points into the table or at a shared empty string; copy it to keep it past a
// change of name or the constraint's end.
const std::string& NSLayoutConstraint::identifier() const {
    static const std::string none;
    return m_named ? rare().identifier : none;
}

void NSLayoutConstraint::setIdentifier(std::string identifier) {
    if (identifier.empty()) {
        if (!m_named) return;
        // Cleared by hand, since the entry stays if a multiplier or a fractional priority still
        // needs it.
        madeRare().identifier.clear();
        m_named = false;
        forgetRare();
        return;
    }
    madeRare().identifier = std::move(identifier);
    m_named = true;
}

// Needs m_owner still set to reach what was measured above, so deactivation calls it before
// letting go of the owner. The superview of each item's view is marked as well, because a view's
// frame is set in its superview's layout.
void NSLayoutConstraint::invalidateLayout() const {
    // What measuring its owner (or a view above) found no longer holds.
    if (m_owner) {
        layout::contentDidChange(*m_owner, {.ownSize = true});
        layout::constraintsDidChangeInside(*m_owner);
    }
    for (const LayoutItem* item : {&m_firstItem, &m_secondItem}) {
        UIView* view = item->owningView();
        if (!view) continue;
        view->setNeedsLayout();
        if (UIView* parent = view->superview()) parent->setNeedsLayout();
    }
}

void NSLayoutConstraint::setConstant(CGFloat constant) {
    if (m_constant == constant) return;
    m_constant = constant;
    // An inactive constraint only stores the value; the host gets the whole constraint on
    // activation.
    if (!isActive()) return;
    if (auto* host = layout::hostOf(*m_owner)) host->constantDidChange(*this);
    invalidateLayout();
}

void NSLayoutConstraint::setPriority(UILayoutPriority priority) {
    // Clamped before any comparison, so setting 1200 on a required constraint counts as 1000 and
    // changes nothing.
    priority = std::clamp<UILayoutPriority>(priority, 1, LayoutPriority::required);
    const UILayoutPriority was = this->priority();
    // Only crossing 1000 while active is refused: 750 to 250 passes, 1000 to 999 is fatal.
    if (isActive() && (priority == LayoutPriority::required) != (was == LayoutPriority::required)) {
        Base::fatal(
            "Mutating a priority from required to not on an installed constraint (or vice-versa) is not "
            "supported. You passed priority " +
            number(priority) + " and the existing priority was " + number(was) + ".");
    }
    if (was == priority) return;
    storePriority(priority);
    if (!isActive()) return;
    if (auto* host = layout::hostOf(*m_owner)) host->priorityDidChange(*this);
    invalidateLayout();
}

void NSLayoutConstraint::setActive(bool active) {
    if (active == isActive()) return;
    if (!active) {
        // The installed list may hold the last reference; without this one, the erase below could
        // destroy the constraint in the middle of its own method.
        auto keep = shared_from_this();
        if (auto* host = layout::hostOf(*m_owner)) host->removeConstraint(*this);
        auto* st = layout::findState(*m_owner);
        if (st) {
            auto& list = st->installed;
            list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        }
        invalidateLayout();
        m_owner = nullptr;
        return;
    }
    installConstraintLayoutEngine();
    UIView* first = m_firstItem.owningView();
    UIView* second = m_secondItem.owningView();
    // The message only when it fails: activation is on every cell's path.
    if (!first) Base::fatal("NSLayoutConstraint: the first item of " + description() + " is gone");
    // A guide counts as the view that owns it. Two sibling views give their superview; a view and
    // its own descendant give the upper one; a constant constraint stays on the first item's view.
    UIView* owner = m_secondItem.isNull() ? first : layout::commonAncestor(first, second);
    if (!owner) {
        Base::fatal("Unable to activate constraint " + description() +
                    " because they have no common ancestor. Does the constraint or its anchors reference items in "
                    "different view hierarchies? That's illegal.");
    }
    static uint64_t activations = 0;
    // Each activation takes a new number, so a constraint switched off and on again counts as
    // later than those left active.
    m_activation = ++activations & ((std::uint64_t(1) << 42) - 1);
    m_owner = owner;
    auto& installed = layout::state(*owner).installed;
    // Room for the few constraints most views hold, in one allocation.
    if (installed.capacity() == 0) installed.reserve(4);
    // The list shares ownership, so an active constraint lives on when its maker drops the
    // pointer. When the host hears of it below, its number, owner and place in the list are
    // already set.
    installed.push_back(shared_from_this());
    layout::constraintWillJoin(*this, *owner);
    if (auto* host = layout::hostOf(*owner)) host->addConstraint(*this);
    invalidateLayout();
}

bool NSLayoutConstraint::involves(const UIView& view) const {
    for (const LayoutItem* item : {&m_firstItem, &m_secondItem}) {
        if (item->view() == &view) return true;
        if (UILayoutGuide* guide = item->guide(); guide && guide->owningView() == &view) return true;
    }
    return false;
}

// Goes in list order, skipping nulls; constraints already active return at once and keep their
// activation number.
void NSLayoutConstraint::activate(const std::vector<Pointer>& constraints) {
    for (const auto& c : constraints) {
        if (c) c->setActive(true);
    }
}

void NSLayoutConstraint::deactivate(const std::vector<Pointer>& constraints) {
    for (const auto& c : constraints) {
        if (c) c->setActive(false);
    }
}

std::string NSLayoutConstraint::description() const {
    // Indexed by the stored m_relation, not by the enum's value, so the order must match the shift
    // in make().
    static const char* relations[] = {"<=", "==", ">="};
    const std::string& name = identifier();
    std::string text = name.empty() ? "" : "'" + name + "' ";
    text += m_firstItem.description() + "." + toString(firstAttribute()) + " " + relations[m_relation] + " ";
    if (!m_secondItem.isNull()) {
        text += m_secondItem.description() + "." + toString(secondAttribute());
        if (multiplier() != 1) text += " * " + number(multiplier());
        // The sign is written apart from the number: -8 reads " - 8", and 0 is left out.
        if (m_constant != 0) text += (m_constant < 0 ? " - " : " + ") + number(std::abs(m_constant));
    } else {
        text += number(m_constant);
    }
    if (priority() != LayoutPriority::required) text += " @" + number(priority());
    return text;
}

std::vector<NSLayoutConstraint::Pointer> constraintsAffecting(const UIView& view) {
    std::vector<NSLayoutConstraint::Pointer> found;
    // Walking upward is enough: an owner is an ancestor of both items' views, or one of them, so
    // nothing below the view can involve it. Each constraint is installed on one view, so none is
    // found twice.
    for (const UIView* v = &view; v; v = v->superview()) {
        if (auto* st = layout::findState(*v)) {
            for (const auto& c : st->installed) {
                if (c->involves(view)) found.push_back(c);
            }
        }
    }
    return found;
}

void installConstraintLayoutEngine() {
    // Every activation asks. The engine installed here is known again by its
    // address while it lives (no other can have that address then), without
    // asking the engine's type each time.
    thread_local std::weak_ptr<UIViewLayoutEngine> installed;
    thread_local const UIViewLayoutEngine* installedAt = nullptr;
    UIViewLayoutEngine* current = UIView::layoutEngine();
    if (current && current == installedAt && !installed.expired()) return;
    // With no engine at all the cast gives null and one is installed. An engine of this kind set
    // by other code is left in place; one of another kind is replaced.
    if (dynamic_cast<layout::ConstraintLayoutEngine*>(current)) return;
    auto engine = std::make_shared<layout::ConstraintLayoutEngine>();
    // Held weakly, so remembering the engine does not keep it alive once another has taken its
    // place.
    installed = engine;
    installedAt = engine.get();
    UIView::setLayoutEngine(std::move(engine));
}

}  // namespace UIKit
