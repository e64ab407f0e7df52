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

namespace {

// A guide for readable text fills its margins up to this priority, then
// stays within the readable width.
constexpr double readableFillPriority = 999.5;

// Below every priority a constraint can have: among layouts that meet the
// constraints equally well, views take the smallest size (an alert box with
// a message of any height inside it hugs the message).
constexpr double compactPriority = 0.01;

// Where the constraints leave a scroll view's content size free, it rests
// at the size last set by hand (none: no size): above the pull towards no
// size, so content of no size of its own fills a size set by hand.
constexpr double heldContentPriority = 0.05;

bool isEdge(NSLayoutAttribute a) {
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

double clean(double v) {
    return std::round(v * 1e6) / 1e6;
}

bool isRightToLeft(const UIView* view) {
    return view &&
           view->effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
}

// The attribute as (coefficient of the minimum edge, coefficient of the size).
std::pair<double, double> coefficients(NSLayoutAttribute a, bool rtl) {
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

cs::Relation relationOf(NSLayoutRelation r) {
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
WrappingShape shapeOf(UIView& view) {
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

UIView* wrappingText(UIView& view) {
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
UIView* wrappingLabel(UIView& view, WrappingShape& shape) {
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

std::string describeView(const UIView* view) {
    if (!view) return "nil";
    const std::string& id = view->accessibilityIdentifier();
    return view->className() + (id.empty() ? "" : "(" + id + ")");
}

// The walks read the subviews in place, by index, taking no share of each:
// what they call changes no view's subviews.
template <typename F>
void forEachInSubtree(UIView& top, F&& f) {
    f(top);
    for (size_t i = 0; i < top.subviews().size(); ++i) forEachInSubtree(*top.subviews()[i], f);
}

// As above, leaving out the views below the top that lay out alone (see
// laysOutAlone): their own hosts hold them.
template <typename F>
void forEachOutsideLoneViews(UIView& top, F&& f) {
    f(top);
    for (size_t i = 0; i < top.subviews().size(); ++i) {
        UIView* sub = top.subviews()[i].get();
        if (auto* st = findState(*sub); st && laysOutAlone(*st)) continue;
        forEachOutsideLoneViews(*sub, f);
    }
}

// As above, leaving out the islands below the top too (their hosts hold them).
template <typename F>
void forEachInHostSubtree(UIView& top, F&& f, bool rowsStay) {
    f(top);
    for (size_t i = 0; i < top.subviews().size(); ++i) {
        UIView* sub = top.subviews()[i].get();
        auto* st = findState(*sub);
        if (st && ((st->island && !rowsStay) || laysOutAlone(*st))) continue;
        forEachInHostSubtree(*sub, f, rowsStay || (st && st->holdsRows));
    }
}
template <typename F>
void forEachInHostSubtree(UIView& top, F&& f) {
    forEachInHostSubtree(top, f, rowsStayInTree(top));
}

// The view's guide of that kind, if it made one.
const UILayoutGuide* systemGuide(const UIView& view, UILayoutGuide::Kind kind) {
    auto* st = findState(view);
    if (!st || !st->guides) return nullptr;
    switch (kind) {
        case UILayoutGuide::Kind::safeArea:
            return st->guides->safeArea.get();
        case UILayoutGuide::Kind::layoutMargins:
            return st->guides->margins.get();
        case UILayoutGuide::Kind::readableContent:
            return st->guides->readable.get();
        case UILayoutGuide::Kind::user:
            break;
    }
    return nullptr;
}

// Islands whose hosts changed since the end of the last layout pass over them.
std::vector<std::weak_ptr<LayoutHost>>& changedIslands() {
    thread_local std::vector<std::weak_ptr<LayoutHost>> islands;
    return islands;
}

}  // namespace

namespace {
// A view without subviews answers for itself; one with subviews keeps its
// answer in `slot` (see ViewLayoutState::wrapsBelow). Asked of every level
// of nested stacks, walking the whole subtree each time grew with the
// square of the depth.
template <typename Own>
bool subtreeHolds(const UIView& view, std::uint8_t ViewLayoutState::*slot, const Own& own) {
    if (view.subviews().empty()) return own(view);
    ViewLayoutState& st = state(view);
    if (st.*slot != 0) return st.*slot == 2;
    bool found = own(view);
    for (size_t i = 0; !found && i < view.subviews().size(); ++i)
        found = subtreeHolds(*view.subviews()[i], slot, own);
    st.*slot = found ? 2 : 1;
    return found;
}
}  // namespace

bool holdsWrappingText(const UIView& view) {
    return subtreeHolds(view, &ViewLayoutState::wrapsBelow,
                        [](const UIView& v) { return wrappingText(const_cast<UIView&>(v)) != nullptr; });
}

bool usesSystemGuides(const UIView& view) {
    return subtreeHolds(view, &ViewLayoutState::guidesBelow, [](const UIView& v) {
        const ViewLayoutState* st = findState(v);
        return st && st->guides && (st->guides->safeArea || st->guides->margins || st->guides->readable);
    });
}

void subtreeDidChange(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        ViewLayoutState* st = findState(*v);
        if (!st || (st->wrapsBelow == 0 && st->guidesBelow == 0)) {
            // The view that changed may keep nothing (it had no subviews)
            // while the one above it does.
            if (v == &view) continue;
            break;
        }
        st->wrapsBelow = st->guidesBelow = 0;
    }
}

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

std::shared_ptr<LayoutHost> LayoutHost::forTree(UIView& root) {
    return std::make_shared<LayoutHost>(root, false);
}

namespace {
std::atomic<std::uint64_t> lastInputsVersion{0};

// A page measures thousands of views alone, each by a short-lived host of
// its own: the lists such a host fills go to the next one (on this thread)
// instead of back to the heap. A few of each, and none grown large.
template <typename T>
std::vector<std::vector<T>>& spares() {
    thread_local std::vector<std::vector<T>> lists;
    return lists;
}
template <typename T>
void takeSpare(std::vector<T>& list) {
    auto& lists = spares<T>();
    if (lists.empty()) return;
    list = std::move(lists.back());
    lists.pop_back();
}
template <typename T>
void giveSpare(std::vector<T>& list) {
    constexpr std::size_t keptLists = 16, largestKept = 256;
    auto& lists = spares<T>();
    if (list.capacity() == 0 || list.capacity() > largestKept || lists.size() >= keptLists) return;
    list.clear();
    lists.push_back(std::move(list));
}
}  // namespace

LayoutHost::LayoutHost(UIView& root, bool measuring)
    : m_root(root),
      m_measuring(measuring),
      m_island(!measuring && isIsland(root)),
      m_alone(!measuring && laysOutAlone(root)),
      m_inputs(lastInputsVersion.fetch_add(1, std::memory_order_relaxed) + 1) {
    if (!m_measuring) return;
    takeSpare(m_pending);
    takeSpare(m_owners);
    takeSpare(m_origins);
    takeSpare(m_changes);
    takeSpare(m_reads);
    for (auto* list : {&m_wrapping, &m_wrappingDue, &m_contentDue, &m_preferencesPending}) takeSpare(*list);
}

void LayoutHost::inputsChanged() {
    m_inputs = lastInputsVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

LayoutHost::~LayoutHost() {
    if (!m_measuring) return;
    giveSpare(m_pending);
    giveSpare(m_owners);
    giveSpare(m_origins);
    giveSpare(m_changes);
    giveSpare(m_reads);
    for (auto* list : {&m_wrapping, &m_wrappingDue, &m_contentDue, &m_preferencesPending}) giveSpare(*list);
}

void LayoutHost::discard() {
    m_views.forEach([this](const UIView& view, ViewEntry&) {
        if (auto* st = findState(view); st && st->trackedHost == this) {
            st->trackedBy.reset();
            st->trackedHost = nullptr;
        }
    });
}

bool LayoutHost::tracks(const UIView& view) const {
    return m_views.find(&view) != m_views.end();
}

void LayoutHost::letGoOf(UIView& top) {
    auto inside = [&](const UIView* v) { return v && (v == &top || v->isDescendant(&top)); };
    std::vector<NSLayoutConstraint*> reaching;
    m_constraints.forEach([&](const NSLayoutConstraint& c, const ConstraintEntry& entry) {
        const bool reaches = std::any_of(entry.retained.views.begin(), entry.retained.views.end(), inside) ||
                             std::any_of(entry.retained.guides.begin(), entry.retained.guides.end(),
                                         [&](const UILayoutGuide* g) { return inside(g->owningView()); }) ||
                             inside(c.firstItem().owningView()) || inside(c.secondItem().owningView());
        if (reaches) reaching.push_back(const_cast<NSLayoutConstraint*>(&c));
    });
    if (reaching.empty()) return;
    inputsChanged();
    for (NSLayoutConstraint* c : reaching) removeConstraint(*c);
}

// --- Variables and views ------------------------------------------------------

cs::Variable LayoutHost::newVariable(VariableOwner owner) {
    const cs::Variable v = m_solver.makeVariable();
    // A tree's host moves what changed; every host follows wrapping text by it.
    if (m_owners.size() <= v.id) m_owners.resize(std::max<size_t>({v.id + 1, 2 * m_owners.size(), 64}));
    m_owners[v.id] = owner;
    return v;
}

double LayoutHost::valueOf(cs::Variable v) const {
    return m_solver.value(v);
}

LayoutHost::ViewEntry& LayoutHost::track(UIView& view) {
    if (auto it = m_views.find(&view); it != m_views.end()) {
        ++it->second.refs;
        return it->second;
    }
    ViewEntry& entry = m_views[&view];
    entry.refs = 1;
    entry.x = newVariable({&view, nullptr});
    entry.y = newVariable({&view, nullptr});
    entry.w = newVariable({&view, nullptr});
    entry.h = newVariable({&view, nullptr});
    // A view laying out alone is tracked by the host around it, which holds
    // its frame; its own host hears of its size from the engine.
    if (!m_measuring && !(&view == &m_root && laysOutAlone(view))) {
        auto& st = state(view);
        st.trackedBy = weak_from_this();
        st.trackedHost = this;
    }
    place(view, entry);
    return entry;
}

void LayoutHost::release(UIView& view) {
    auto it = m_views.find(&view);
    if (it == m_views.end() || --it->second.refs > 0) return;
    ViewEntry entry = std::move(it->second);
    m_views.erase(it);
    unplace(view, entry);
    for (int axis = 0; axis < 2; ++axis) {
        removeOwn(entry.extentHold[axis]);
        if (entry.extent[axis].isValid()) m_solver.releaseVariable(entry.extent[axis]);
    }
    for (cs::Variable v : {entry.x, entry.y, entry.w, entry.h}) {
        m_solver.releaseVariable(v);
        if (v.id < m_owners.size()) m_owners[v.id] = {};
    }
    if (!m_measuring) {
        if (auto* st = findState(view); st && st->trackedHost == this) {
            st->trackedBy.reset();
            st->trackedHost = nullptr;
        }
    }
    markDirty();
}

bool LayoutHost::isPinned(const UIView& view) {
    if (view.translatesAutoresizingMaskIntoConstraints()) return true;
    auto* st = findState(view);
    return st && st->placedBySuperview;
}

void LayoutHost::place(UIView& view, ViewEntry& entry) {
    if (&view == &m_root) {
        if (m_measuring) {
            updateIntrinsic(view, entry);
            return;
        }
        const CGSize size = view.bounds().size;
        entry.rootSize[0] = addOwn(cs::Expression(-size.width).add(entry.w), cs::Relation::equal,
                                   cs::required, {nullptr, &view, nullptr, "width (bounds)"});
        entry.rootSize[1] = addOwn(cs::Expression(-size.height).add(entry.h), cs::Relation::equal,
                                   cs::required, {nullptr, &view, nullptr, "height (bounds)"});
        return;
    }
    entry.pinned = isPinned(view);
    noteRead(view, MeasuredRead::Kind::pinned, entry.pinned, {});
    if (entry.pinned) {
        pinFrame(view, entry);
        return;
    }
    // While a batch of constraints comes in, the view's preferences wait
    // until the batch is in: a required constraint whose view already
    // leans on an error of a preference finds no subject of its own and
    // costs the solver a phase with an artificial variable. Preferences
    // cannot refuse a required constraint, so the same ones break.
    if (m_flushing && !entry.preferencesPending) {
        entry.preferencesPending = true;
        m_preferencesPending.push_back(&view);
    }
    updateIntrinsic(view, entry);
    if (!entry.preferencesPending) addPreferences(view, entry);
}

void LayoutHost::addPreferences(UIView& view, ViewEntry& entry) {
    if (entry.preferencesSkipped) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (entry.content[axis].isValid() && !entry.hug[axis].isValid())
            tieContent(view, entry, axis, entry.hugPriority[axis], entry.resistPriority[axis]);
    }
    entry.compact[0] = addOwn(cs::Expression().add(entry.w), cs::Relation::equal, compactPriority,
                              {nullptr, &view, nullptr, "width (compact)"});
    entry.compact[1] = addOwn(cs::Expression().add(entry.h), cs::Relation::equal, compactPriority,
                              {nullptr, &view, nullptr, "height (compact)"});
}

void LayoutHost::addPendingPreferences() {
    const auto pending = std::exchange(m_preferencesPending, {});
    for (UIView* view : pending) {
        auto it = m_views.find(view);
        if (it == m_views.end() || !it->second.preferencesPending) continue;
        it->second.preferencesPending = false;
        if (fixedByParent(*view, it->second)) {
            skipPreferences(it->second);
            continue;
        }
        addPreferences(*view, it->second);
    }
}

// The constraints that hold the view's frame from its superview's size: for
// each axis two independent required equalities between the view's own
// edges (or a size of its own) and the superview itself, whose size the
// host holds (the root of a tree, or a view held where its frame is, its
// size following no other). Content priorities that are required can refuse
// the frame, so such views keep theirs.
bool LayoutHost::fixedByParent(UIView& view, ViewEntry& entry) {
    using Axis = NSLayoutConstraintAxis;
    if (&view == &m_root || entry.pinned) return false;
    UIView* parent = view.superview();
    if (!parent) return false;
    auto found = m_views.find(parent);
    if (found == m_views.end()) return false;
    ViewEntry& above = found->second;
    // A scroll view's edges seen from inside are its content's, which its
    // content sizes.
    if (sizesContent(*parent, above)) return false;
    if (parent == &m_root) {
        if (m_measuring) return false;
    } else if (!above.pinned || above.pinShare[1] != 0 || above.pinShare[3] != 0 ||
               !above.pins[1].isValid() || !above.pins[3].isValid()) {
        return false;
    }
    for (const auto a : {Axis::horizontal, Axis::vertical}) {
        if (view.contentHuggingPriority(a) >= cs::required ||
            view.contentCompressionResistancePriority(a) >= cs::required)
            return false;
    }
    const ViewLayoutState* st = findState(*parent);
    if (!st) return false;
    const bool rtl = isRightToLeft(&view);
    // Per axis, the (edge, size) coefficients found so far.
    std::pair<double, double> seen[2][2];
    int count[2] = {0, 0};
    boost::container::small_vector<NSLayoutConstraint*, 4> by;
    for (const auto& c : st->installed) {
        if (count[0] == 2 && count[1] == 2) break;
        if (c->priority() < cs::required || c->relation() != NSLayoutRelation::equal) continue;
        const LayoutItem* own = nullptr;
        NSLayoutAttribute attribute{};
        const LayoutItem& first = c->firstItem();
        const LayoutItem& second = c->secondItem();
        if (first.view() == &view && !first.guide() &&
            (second.isNull() || (second.view() == parent && !second.guide()))) {
            own = &first;
            attribute = c->firstAttribute();
        } else if (second.view() == &view && !second.guide() && first.view() == parent && !first.guide()) {
            own = &second;
            attribute = c->secondAttribute();
        }
        if (!own || attribute == NSLayoutAttribute::notAnAttribute ||
            attribute == NSLayoutAttribute::firstBaseline || attribute == NSLayoutAttribute::lastBaseline)
            continue;
        // A size tied to nothing is a size of its own; an edge needs the superview.
        if (second.isNull() && attribute != NSLayoutAttribute::width &&
            attribute != NSLayoutAttribute::height)
            continue;
        auto held = m_constraints.find(c.get());
        if (held == m_constraints.end() || held->second.state != ConstraintEntry::State::held) continue;
        const int axis = isHorizontal(attribute) ? 0 : 1;
        if (count[axis] == 2) continue;
        const auto k = coefficients(attribute, rtl);
        if (count[axis] == 1) {
            const auto& o = seen[axis][0];
            if (std::abs(o.first * k.second - o.second * k.first) < 1e-9) continue;
        }
        seen[axis][count[axis]++] = k;
        by.push_back(c.get());
    }
    if (count[0] < 2 || count[1] < 2) return false;
    entry.fixedBy = std::move(by);
    return true;
}

// What updateIntrinsic and addPreferences made for the view goes.
void LayoutHost::removePreferences(ViewEntry& entry) {
    for (auto& c : entry.compact) removeOwn(c);
    for (int axis = 0; axis < 2; ++axis) {
        removeOwn(entry.hug[axis]);
        removeOwn(entry.resist[axis]);
        if (entry.content[axis].isValid()) {
            m_solver.removeEditVariable(entry.content[axis]);
            m_solver.releaseVariable(entry.content[axis]);
            entry.content[axis] = {};
        }
        entry.contentValue[axis] = -1;
    }
    entry.measuredWidth = -1;
    entry.widthHeld = false;
    if (entry.widthProbe == 2) entry.widthProbe = 0;
}

void LayoutHost::skipPreferences(ViewEntry& entry) {
    entry.preferencesSkipped = true;
    removePreferences(entry);
    unlistWrapping(entry);
}

// The frame is no longer held for the view: its content and preferences
// come back (at the end of the batch, while constraints come in).
void LayoutHost::restorePreferences(UIView& view, ViewEntry& entry) {
    if (!entry.preferencesSkipped) return;
    entry.preferencesSkipped = false;
    entry.fixedBy.clear();
    if (m_flushing && !entry.preferencesPending) {
        entry.preferencesPending = true;
        m_preferencesPending.push_back(&view);
    }
    // While they wait, the content ties below required wait with them.
    updateIntrinsic(view, entry);
    if (!entry.preferencesPending) addPreferences(view, entry);
}

// The view's size is let go: what it held for its subviews holds no more.
void LayoutHost::restoreChildPreferences(UIView& view) {
    for (size_t i = 0; i < view.subviews().size(); ++i) {
        UIView* sub = view.subviews()[i].get();
        auto it = m_views.find(sub);
        if (it != m_views.end()) restorePreferences(*sub, it->second);
    }
}

void LayoutHost::unplace(UIView& view, ViewEntry& entry) {
    if (entry.pinned) restoreChildPreferences(view);
    entry.preferencesSkipped = false;
    entry.fixedBy.clear();
    for (auto& c : entry.pins) removeOwn(c);
    for (auto& c : entry.rootSize) removeOwn(c);
    removePreferences(entry);
    entry.pinned = false;
    entry.preferencesPending = false;
    std::fill(std::begin(entry.pinShare), std::end(entry.pinShare), 0.0);
    if (UIView* parent = std::exchange(entry.pinParent, nullptr)) release(*parent);
    unlistWrapping(entry);
}

// A host of a long page lists thousands of wrapping views: a view leaves
// its slot empty (the order of the others stays), and the list closes up
// once half of it is empty.
void LayoutHost::listWrapping(UIView& view, ViewEntry& entry) {
    if (entry.wrappingSlot != UINT32_MAX) return;
    entry.wrappingSlot = uint32_t(m_wrapping.size());
    m_wrapping.push_back(&view);
    m_wrappingDue.push_back(&view);
}

void LayoutHost::unlistWrapping(ViewEntry& entry) {
    if (entry.wrappingSlot == UINT32_MAX) return;
    m_wrapping[entry.wrappingSlot] = nullptr;
    entry.wrappingSlot = UINT32_MAX;
    ++m_wrappingGaps;
}

void LayoutHost::closeWrappingGaps() {
    if (2 * m_wrappingGaps <= m_wrapping.size()) return;
    std::erase(m_wrapping, nullptr);
    m_wrappingGaps = 0;
    for (size_t i = 0; i < m_wrapping.size(); ++i) m_views.at(m_wrapping[i]).wrappingSlot = uint32_t(i);
}

// The frame as autoresizing keeps it: each edge and the size take their
// share of a change in the superview's size (none without flexible parts).
void LayoutHost::pinFrame(UIView& view, ViewEntry& entry) {
    UIView& parent = *view.superview();
    const CGRect frame = view.frame();
    const CGSize parentSize = parent.bounds().size;
    noteRead(
        view, MeasuredRead::Kind::frame, false,
        {frame.minX(), frame.minY(), frame.width(), frame.height(), parentSize.width, parentSize.height});
    // Only views that translate their mask are autoresized; a view placed by
    // its superview's code stays where that code put it.
    const bool autoresized = parent.autoresizesSubviews() && view.translatesAutoresizingMaskIntoConstraints();
    const UIViewAutoresizing mask = autoresized ? view.autoresizingMask() : UIViewAutoresizing::none;
    struct Axis {
        double min, size, far, parentSize;
        bool flexMin, flexSize, flexFar;
    };
    const Axis axes[2] = {
        {frame.minX(), frame.width(), parentSize.width - frame.maxX(), parentSize.width,
         has(mask, UIViewAutoresizing::flexibleLeftMargin), has(mask, UIViewAutoresizing::flexibleWidth),
         has(mask, UIViewAutoresizing::flexibleRightMargin)},
        {frame.minY(), frame.height(), parentSize.height - frame.maxY(), parentSize.height,
         has(mask, UIViewAutoresizing::flexibleTopMargin), has(mask, UIViewAutoresizing::flexibleHeight),
         has(mask, UIViewAutoresizing::flexibleBottomMargin)},
    };
    double share[4], constant[4];
    for (int a = 0; a < 2; ++a) {
        const Axis& ax = axes[a];
        const int count = int(ax.flexMin) + int(ax.flexSize) + int(ax.flexFar);
        const double total = (ax.flexMin ? std::max(ax.min, 0.0) : 0) +
                             (ax.flexSize ? std::max(ax.size, 0.0) : 0) +
                             (ax.flexFar ? std::max(ax.far, 0.0) : 0);
        auto shareOf = [&](bool flex, double part) {
            if (!flex) return 0.0;
            return total > 0 ? std::max(part, 0.0) / total : 1.0 / count;
        };
        share[2 * a] = shareOf(ax.flexMin, ax.min);
        share[2 * a + 1] = shareOf(ax.flexSize, ax.size);
        constant[2 * a] = ax.min - share[2 * a] * ax.parentSize;
        constant[2 * a + 1] = ax.size - share[2 * a + 1] * ax.parentSize;
    }
    // Measuring its content may have taken some of the pins out (setAsideFor).
    const bool sameShape = std::any_of(std::begin(entry.pins), std::end(entry.pins),
                                       [](cs::Constraint c) { return c.isValid(); }) &&
                           std::equal(std::begin(share), std::end(share), entry.pinShare);
    if (sameShape) {
        for (int i = 0; i < 4; ++i) {
            if (!entry.pins[i].isValid()) {
                addPin(view, entry, i, constant[i]);
                continue;
            }
            if (constant[i] == entry.pinConstant[i]) continue;
            entry.pinConstant[i] = constant[i];
            // Each pin reads `variable − share × parent size − constant = 0`.
            setOwnConstant(entry.pins[i], -constant[i]);
        }
        return;
    }
    restoreChildPreferences(view);
    for (auto& c : entry.pins) removeOwn(c);
    UIView* oldParent = std::exchange(entry.pinParent, nullptr);
    const bool needsParent = std::any_of(std::begin(share), std::end(share), [](double s) { return s != 0; });
    if (needsParent) {
        track(parent);
        entry.pinParent = &parent;
    }
    if (oldParent) release(*oldParent);
    std::copy(std::begin(share), std::end(share), entry.pinShare);
    for (int i = 0; i < 4; ++i) addPin(view, entry, i, constant[i]);
}

// Pin i (minX, width, minY, height) reads `variable − share × parent size − constant = 0`.
void LayoutHost::addPin(UIView& view, ViewEntry& entry, int i, double constant) {
    static const char* autoresizedNames[4] = {"minX (autoresizing)", "width (autoresizing)",
                                              "minY (autoresizing)", "height (autoresizing)"};
    static const char* placed[4] = {"minX (placed by its superview)", "width (placed by its superview)",
                                    "minY (placed by its superview)", "height (placed by its superview)"};
    const char* const* names = view.translatesAutoresizingMaskIntoConstraints() ? autoresizedNames : placed;
    const cs::Variable vars[4] = {entry.x, entry.w, entry.y, entry.h};
    cs::Expression e(-constant);
    e.add(vars[i]);
    if (entry.pinShare[i] != 0) {
        const ViewEntry& parent = m_views.at(entry.pinParent);
        e.add(i < 2 ? parent.w : parent.h, -entry.pinShare[i]);
    }
    entry.pins[i] = addOwn(e, cs::Relation::equal, cs::required, {nullptr, &view, nullptr, names[i]});
    entry.pinConstant[i] = constant;
}

// Content size as edit variables: the size resists going below it and hugs
// it from above, each at the view's own priority.
void LayoutHost::updateIntrinsic(UIView& view, ViewEntry& entry) {
    if (entry.preferencesSkipped) return;
    UIView* wraps = wrappingLabel(view, entry.shape);
    // A stack's content size measures all it holds at no width, and its
    // height follows the width it gets: where the constraints hold that
    // width whatever it asks, it is measured at that width only. Asked once
    // the constraints are in.
    if (wraps && entry.shape == WrappingShape::stack && entry.widthProbe == 0 &&
        !entry.content[0].isValid() && !entry.content[1].isValid()) {
        entry.widthProbe = 1;
        m_contentDeferred.push_back(&view);
        listWrapping(view, entry);
        markDirty();
        return;
    }
    if (entry.widthProbe == 1) return;
    if (!wraps) entry.widthHeld = false;
    using Axis = NSLayoutConstraintAxis;
    CGSize intrinsic{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    if (entry.widthHeld) {
        noteRead(view, MeasuredRead::Kind::held, true,
                 {view.contentHuggingPriority(Axis::horizontal), view.contentHuggingPriority(Axis::vertical),
                  view.contentCompressionResistancePriority(Axis::horizontal),
                  view.contentCompressionResistancePriority(Axis::vertical)});
        if (m_measuring) m_reads.back().shape = entry.shape;
    } else {
        intrinsic = view.intrinsicContentSize();
        if (m_measuring) {
            noteRead(view, MeasuredRead::Kind::content, wraps != nullptr,
                     {intrinsic.width, intrinsic.height, view.contentHuggingPriority(Axis::horizontal),
                      view.contentHuggingPriority(Axis::vertical),
                      view.contentCompressionResistancePriority(Axis::horizontal),
                      view.contentCompressionResistancePriority(Axis::vertical)});
            m_reads.back().shape = entry.shape;
        }
    }
    if (wraps) {
        listWrapping(view, entry);
    } else {
        unlistWrapping(entry);
    }
    for (int axis = 0; axis < 2; ++axis) {
        double value = axis == 0 ? intrinsic.width : intrinsic.height;
        if (axis == 1 && wraps && (value != UIViewNoIntrinsicMetric || entry.widthHeld) &&
            entry.measuredWidth >= 0) {
            // Wrapping text is as tall as it is at the width it was given.
            value = wraps->sizeThatFits({entry.measuredWidth, 1e6}).height;
            noteRead(view, MeasuredRead::Kind::wrapped, false,
                     {CGFloat(entry.measuredWidth), CGFloat(value)});
            if (m_measuring) m_reads.back().shape = entry.shape;
        }
        // Held at less than no width, it takes no height (not the one it
        // took at the last target, which a host built afresh never saw).
        const auto a = NSLayoutConstraintAxis(axis);
        const UILayoutPriority hug = view.contentHuggingPriority(a);
        const UILayoutPriority resist = view.contentCompressionResistancePriority(a);
        if (value == UIViewNoIntrinsicMetric || value < 0) {
            if (entry.content[axis].isValid()) {
                removeOwn(entry.hug[axis]);
                removeOwn(entry.resist[axis]);
                m_solver.removeEditVariable(entry.content[axis]);
                m_solver.releaseVariable(entry.content[axis]);
                entry.content[axis] = {};
                entry.contentValue[axis] = -1;
                markDirty();
            }
            continue;
        }
        if (!entry.content[axis].isValid()) {
            entry.content[axis] = newVariable({});
            m_solver.addEditVariable(entry.content[axis], cs::required);
        }
        if (value != entry.contentValue[axis]) {
            entry.contentValue[axis] = value;
            // Only a size tied by preferences waits: a required one may
            // refuse a constraint as it comes in.
            if (m_contentWaits && hug < cs::required && resist < cs::required) {
                if (!entry.contentWaiting[0] && !entry.contentWaiting[1]) m_contentWaiting.push_back(&view);
                entry.contentWaiting[axis] = true;
            } else {
                entry.contentWaiting[axis] = false;
                m_solver.suggestValue(entry.content[axis], value);
            }
            markDirty();
        }
        if (!entry.hug[axis].isValid() || !entry.resist[axis].isValid() || hug != entry.hugPriority[axis] ||
            resist != entry.resistPriority[axis]) {
            removeOwn(entry.hug[axis]);
            removeOwn(entry.resist[axis]);
            if (entry.preferencesPending && hug < cs::required && resist < cs::required) {
                // Added with the view's other preferences (place).
                entry.hugPriority[axis] = hug;
                entry.resistPriority[axis] = resist;
                continue;
            }
            tieContent(view, entry, axis, hug, resist);
        }
    }
}

namespace {
// Above any priority a view's content takes, below required.
constexpr double widthProbePriority = cs::required - 1e-3;
}  // namespace

// Two independent required equalities in the solver tie the view's
// horizontal edges (or its width) to a superview whose width is held: the
// root of a tree, the root measured at a required width, a view held at a
// width of its own, or one held so in turn. Nothing else can move it.
bool LayoutHost::widthHeldByParent(UIView& view, int depth) {
    if (&view == &m_root) return !m_measuring || m_targetPriority[0] >= cs::required;
    auto found = m_views.find(&view);
    if (found == m_views.end()) return false;
    const ViewEntry& entry = found->second;
    if (entry.pinned) return entry.pinShare[1] == 0 && entry.pins[1].isValid();
    UIView* parent = view.superview();
    if (!parent || depth == 0) return false;
    auto above = m_views.find(parent);
    if (above == m_views.end() || sizesContent(*parent, above->second)) return false;
    const ViewLayoutState* st = findState(*parent);
    if (!st) return false;
    const bool rtl = isRightToLeft(&view);
    std::pair<double, double> seen[2];
    int count = 0;
    for (const auto& c : st->installed) {
        if (c->priority() < cs::required || c->relation() != NSLayoutRelation::equal) continue;
        const LayoutItem& first = c->firstItem();
        const LayoutItem& second = c->secondItem();
        if (first.guide() || second.guide()) continue;
        NSLayoutAttribute attribute{};
        if (first.view() == &view && second.view() == parent) {
            attribute = c->firstAttribute();
            if (c->secondAttribute() != attribute) continue;
        } else if (second.view() == &view && first.view() == parent) {
            attribute = c->secondAttribute();
            if (c->firstAttribute() != attribute) continue;
        } else {
            continue;
        }
        if (!isHorizontal(attribute)) continue;
        auto held = m_constraints.find(c.get());
        if (held == m_constraints.end() || held->second.state != ConstraintEntry::State::held) continue;
        const auto k = coefficients(attribute, rtl);
        if (count == 1 && std::abs(seen[0].first * k.second - seen[0].second * k.first) < 1e-9) continue;
        seen[count++] = k;
        if (count == 2) return widthHeldByParent(*parent, depth - 1);
    }
    return false;
}

// Whether the constraints hold the view's width where it is, whatever its
// content asks: pulled hard either way, it does not move.
bool LayoutHost::widthIsHeld(UIView& view, ViewEntry& entry) {
    using Axis = NSLayoutConstraintAxis;
    if (view.contentHuggingPriority(Axis::horizontal) >= widthProbePriority ||
        view.contentCompressionResistancePriority(Axis::horizontal) >= widthProbePriority ||
        m_solver.hasEditVariable(entry.w))
        return false;
    if (widthHeldByParent(view, 4)) return true;
    const double at = valueOf(entry.w);
    m_solver.addEditVariable(entry.w, widthProbePriority);
    bool held = true;
    for (const double to : {at - 1024, at + 1024}) {
        m_solver.suggestValue(entry.w, to);
        if (std::abs(valueOf(entry.w) - at) > 1e-6) {
            held = false;
            break;
        }
    }
    m_solver.removeEditVariable(entry.w);
    markDirty();
    return held;
}

// After the constraints came in: the deferred stacks learn whether their
// width is held, and those held before are asked again (a constraint or a
// target may have let go).
void LayoutHost::settleDeferredContent() {
    if (!m_widthsHeld.empty()) {
        for (UIView* view : std::exchange(m_widthsHeld, {})) {
            auto it = m_views.find(view);
            if (it == m_views.end() || !it->second.widthHeld) continue;
            ViewEntry& entry = it->second;
            if (!entry.pinned && !entry.preferencesSkipped && widthIsHeld(*view, entry)) {
                m_widthsHeld.push_back(view);
                continue;
            }
            entry.widthHeld = false;
            updateIntrinsic(*view, entry);
        }
    }
    for (UIView* view : std::exchange(m_contentDeferred, {})) {
        auto it = m_views.find(view);
        if (it == m_views.end() || it->second.widthProbe != 1) continue;
        ViewEntry& entry = it->second;
        entry.widthProbe = 2;
        if (entry.pinned || entry.preferencesSkipped) continue;
        if (widthIsHeld(*view, entry)) {
            entry.widthHeld = true;
            entry.measuredWidth = clean(valueOf(entry.w));
            m_widthsHeld.push_back(view);
        }
        updateIntrinsic(*view, entry);
    }
}

void LayoutHost::tieContent(UIView& view, ViewEntry& entry, int axis, UILayoutPriority hug,
                            UILayoutPriority resist) {
    const cs::Variable size = axis == 0 ? entry.w : entry.h;
    cs::Expression e;
    e.add(size).add(entry.content[axis], -1);
    entry.resist[axis] = addOwn(
        e, cs::Relation::greaterThanOrEqual, resist,
        {nullptr, &view, nullptr,
         axis == 0 ? "width (content, resisting compression)" : "height (content, resisting compression)"});
    entry.hug[axis] = addOwn(
        e, cs::Relation::lessThanOrEqual, hug,
        {nullptr, &view, nullptr, axis == 0 ? "width (content, hugging)" : "height (content, hugging)"});
    entry.hugPriority[axis] = hug;
    entry.resistPriority[axis] = resist;
    markDirty();
}

// --- Guides ------------------------------------------------------------------

LayoutHost::GuideEntry& LayoutHost::track(UILayoutGuide& guide) {
    if (auto it = m_guides.find(&guide); it != m_guides.end()) {
        ++it->second.refs;
        return it->second;
    }
    GuideEntry& entry = m_guides[&guide];
    entry.refs = 1;
    entry.x = newVariable({nullptr, &guide});
    entry.y = newVariable({nullptr, &guide});
    entry.w = newVariable({nullptr, &guide});
    entry.h = newVariable({nullptr, &guide});
    placeGuide(guide, entry);
    return entry;
}

void LayoutHost::release(UILayoutGuide& guide) {
    auto it = m_guides.find(&guide);
    if (it == m_guides.end() || --it->second.refs > 0) return;
    GuideEntry entry = std::move(it->second);
    m_guides.erase(it);
    unplaceGuide(entry);
    for (cs::Variable v : {entry.x, entry.y, entry.w, entry.h}) {
        m_solver.releaseVariable(v);
        if (v.id < m_owners.size()) m_owners[v.id] = {};
    }
    markDirty();
}

namespace {
// The ties of a system guide to its view, as `Σ terms + constant = 0` with
// the constant read from the insets; readable guides also cap their width.
struct Tie {
    cs::Relation relation;
    double priority;
    double constant;
};
std::vector<Tie> tiesFor(UILayoutGuide::Kind kind, UIEdgeInsets in, CGPoint origin) {
    std::vector<Tie> ties = {
        {cs::Relation::equal, cs::required, -(origin.y + in.top)},  // y = origin + top
        {cs::Relation::equal, cs::required, in.top + in.bottom},    // h = H − top − bottom
    };
    if (kind == UILayoutGuide::Kind::readableContent) {
        ties.push_back({cs::Relation::lessThanOrEqual, cs::required, in.left + in.right});  // w ≤ W − l − r
        ties.push_back({cs::Relation::lessThanOrEqual, cs::required, -UILayoutGuide::readableWidth});
        ties.push_back(
            {cs::Relation::equal, readableFillPriority, in.left + in.right});  // w = W − l − r, preferably
        ties.push_back({cs::Relation::equal, cs::required,
                        -(origin.x + (in.left - in.right) / 2)});  // centred in the margins
    } else {
        ties.push_back({cs::Relation::equal, cs::required, -(origin.x + in.left)});  // x = origin + left
        ties.push_back({cs::Relation::equal, cs::required, in.left + in.right});  // w = W − l − r
    }
    return ties;
}
}  // namespace

void LayoutHost::placeGuide(UILayoutGuide& guide, GuideEntry& entry) {
    if (guide.kind() == UILayoutGuide::Kind::user || !guide.owningView()) return;
    UIView& owner = *guide.owningView();
    ViewEntry& view = track(owner);
    entry.owner = &owner;
    entry.insets = guide.systemInsets();
    entry.origin = owner.bounds().origin;
    noteRead(owner, MeasuredRead::Kind::insets, false,
             {entry.insets.top, entry.insets.left, entry.insets.bottom, entry.insets.right,
              CGFloat(guide.kind())});
    noteRead(owner, MeasuredRead::Kind::origin, false, {entry.origin.x, entry.origin.y});
    const auto ties = tiesFor(guide.kind(), entry.insets, entry.origin);
    const bool readable = guide.kind() == UILayoutGuide::Kind::readableContent;
    for (size_t i = 0; i < ties.size(); ++i) {
        cs::Expression e(ties[i].constant);
        switch (i) {
            case 0:
                e.add(entry.y);
                break;
            case 1:
                e.add(entry.h).add(view.h, -1);
                break;
            case 2:
                if (readable) {
                    e.add(entry.w).add(view.w, -1);
                } else {
                    e.add(entry.x);
                }
                break;
            case 3:
                if (readable) {
                    e.add(entry.w);
                } else {
                    e.add(entry.w).add(view.w, -1);
                }
                break;
            case 4:
                e.add(entry.w).add(view.w, -1);
                break;
            case 5:
                e.add(entry.x).add(entry.w, 0.5).add(view.w, -0.5);
                break;
            default:
                break;
        }
        entry.ties.push_back(
            addOwn(e, ties[i].relation, ties[i].priority, {nullptr, nullptr, &guide, "edge (insets)"}));
    }
}

void LayoutHost::unplaceGuide(GuideEntry& entry) {
    for (auto& c : entry.ties) removeOwn(c);
    entry.ties.clear();
    if (UIView* owner = std::exchange(entry.owner, nullptr)) release(*owner);
}

void LayoutHost::updateGuideInsets(UILayoutGuide& guide, GuideEntry& entry) {
    const UIEdgeInsets insets = guide.systemInsets();
    const CGPoint origin = entry.owner ? entry.owner->bounds().origin : CGPoint{};
    if ((insets == entry.insets && origin == entry.origin) || entry.ties.empty()) return;
    entry.insets = insets;
    entry.origin = origin;
    const auto ties = tiesFor(guide.kind(), insets, origin);
    for (size_t i = 0; i < ties.size() && i < entry.ties.size(); ++i)
        setOwnConstant(entry.ties[i], ties[i].constant);
}

// --- Constraints --------------------------------------------------------------

void LayoutHost::addPath(cs::Expression& e, UIView* from, UIView* space, bool horizontal, double factor,
                         Retained& retained) {
    for (UIView* p = from; p && p != space; p = p->superview()) {
        ViewEntry& entry = track(*p);
        retained.views.push_back(p);
        e.add(horizontal ? entry.x : entry.y, factor);
        const CGPoint origin = p->bounds().origin;
        noteRead(*p, MeasuredRead::Kind::origin, false, {origin.x, origin.y});
        e.constant -= factor * (horizontal ? origin.x : origin.y);
        retained.crossed.push_back({p, horizontal, factor});
    }
}

bool LayoutHost::sizesContent(UIView& view, ViewEntry& entry) {
    if (entry.sizesContent < 0) {
        auto* scroll = dynamic_cast<UIScrollView*>(&view);
        entry.sizesContent = scroll && scroll->sizesContentByConstraints() ? 1 : 0;
    }
    return entry.sizesContent == 1;
}

cs::Variable LayoutHost::contentExtent(UIView& scroll, ViewEntry& entry, int axis) {
    if (entry.extent[axis].isValid()) return entry.extent[axis];
    const CGSize size = static_cast<UIScrollView&>(scroll).contentSize();
    const double held = axis == 0 ? size.width : size.height;
    entry.extent[axis] = newVariable({&scroll, nullptr});
    entry.extentHeld[axis] = entry.extentWritten[axis] = held;
    entry.extentHold[axis] =
        addOwn(cs::Expression(-held).add(entry.extent[axis]), cs::Relation::equal, heldContentPriority,
               {nullptr, &scroll, nullptr, axis == 0 ? "content width" : "content height"});
    return entry.extent[axis];
}

void LayoutHost::addTerm(cs::Expression& e, const LayoutItem& item, NSLayoutAttribute attribute,
                         double factor, UIView* space, bool fromInside, Retained& retained) {
    const bool horizontal = isHorizontal(attribute);
    UIView* owner = item.owningView();
    const auto [cm, cs] = coefficients(attribute, isRightToLeft(owner));
    if (UILayoutGuide* guide = item.guide()) {
        GuideEntry& entry = track(*guide);
        retained.guides.push_back(guide);
        e.add(horizontal ? entry.x : entry.y, factor * cm);
        e.add(horizontal ? entry.w : entry.h, factor * cs);
        if (cm != 0 && owner != space) addPath(e, owner, space, horizontal, factor * cm, retained);
        return;
    }
    UIView* view = item.view();
    if (!view) return;
    ViewEntry& entry = track(*view);
    retained.views.push_back(view);
    // A view's own edges, seen from inside it, start at zero; a scroll
    // view's are its content's, whose far edges lie at the content size.
    if (view == space && cs != 0 && fromInside && isEdge(attribute) && sizesContent(*view, entry)) {
        e.add(contentExtent(*view, entry, horizontal ? 0 : 1), factor * cs);
        return;
    }
    e.add(horizontal ? entry.w : entry.h, factor * cs);
    if (cm == 0 || view == space) return;
    e.add(horizontal ? entry.x : entry.y, factor * cm);
    addPath(e, view->superview(), space, horizontal, factor * cm, retained);
}

cs::Expression LayoutHost::expressionFor(const NSLayoutConstraint& c, Retained& retained) {
    UIView* space = c.owner();
    cs::Expression e(-c.constant());
    const bool apart = !c.secondItem().isNull() && c.firstItem().owningView() != c.secondItem().owningView();
    addTerm(e, c.firstItem(), c.firstAttribute(), 1, space, apart, retained);
    if (!c.secondItem().isNull())
        addTerm(e, c.secondItem(), c.secondAttribute(), -c.multiplier(), space, apart, retained);
    return e;
}

namespace {

bool isPlacedBySuperview(const UIView& view) {
    auto* st = findState(view);
    return st && st->placedBySuperview;
}

// Whether an item of the constraints lies inside a view placed by its
// superview below `top` (not the placed view itself).
bool reachesPlacedContent(std::span<NSLayoutConstraint* const> constraints, const UIView& top) {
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
bool sharesStackLength(const NSLayoutConstraint& c) {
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

}  // namespace

// In activation order, as they would have reached a host that was there
// all along: which constraint breaks in a conflict depends on it.
void LayoutHost::addSubtree(UIView& top) {
    inputsChanged();
    // The views hold them meanwhile.
    std::vector<NSLayoutConstraint*> found;
    auto collect = [&](UIView& view) {
        auto* st = findState(view);
        if (!st) return;
        for (const auto& c : st->installed) found.push_back(c.get());
        // A row inside this island gives its constraints here.
        if (m_island && &view != &m_root && st->host) {
            st->host->discard();
            st->host.reset();
        }
    };
    // An island's host takes in every constraint below it. A host measuring
    // a view alone stops at the views a stack places (its arranged views):
    // they are held where their frames are and the stack's size comes from
    // measuring each of them alone, so nothing inside them moves the root.
    // Taking them in as well made every level of nested stacks solve the
    // whole subtree below it again, time and memory growing with the square
    // of the depth. A constraint from above that reaches inside one takes
    // the whole subtree in after all.
    if (m_island) {
        forEachOutsideLoneViews(top, collect);
    } else if (m_measuring) {
        bool stopped = false;
        auto walk = [&](auto& self, UIView& view) -> void {
            if (&view != &top && isPlacedBySuperview(view)) {
                stopped = true;
                return;
            }
            collect(view);
            for (size_t i = 0; i < view.subviews().size(); ++i) self(self, *view.subviews()[i]);
        };
        walk(walk, top);
        if (stopped && reachesPlacedContent(found, top)) {
            m_tookPlacedContent = true;
            found.clear();
            forEachInSubtree(top, collect);
        }
        // Measured alone, the arranged view would be held at the frame of
        // the last layout (none before the first), and the tie would size
        // the stack after that frame instead of after its content: the
        // same view measured differently before and after its first layout,
        // and every host above measuring again once it was laid out.
        std::erase_if(found, [](const NSLayoutConstraint* c) { return sharesStackLength(*c); });
    } else {
        forEachInHostSubtree(top, collect);
        if (m_alone) std::erase_if(found, [](const NSLayoutConstraint* c) { return sharesStackLength(*c); });
    }
    std::sort(found.begin(), found.end(), [](const NSLayoutConstraint* a, const NSLayoutConstraint* b) {
        return LayoutConstraintAccess::activation(*a) < LayoutConstraintAccess::activation(*b);
    });
    m_constraints.reserve(m_constraints.size() + found.size());
    for (NSLayoutConstraint* c : found) addConstraint(*c);
}

// The views' preferences go first, as they came in last (place): the
// required constraints then leave a solver that leans on no error of theirs.
void LayoutHost::removeSubtree(UIView& top) {
    inputsChanged();
    if (m_measuredContent && m_measuredContent->isDescendant(&top)) finishMeasuring();
    // A tree's host holds nothing of the islands below the top.
    auto forEachHeld = [&](auto&& f) {
        if (m_island) {
            forEachOutsideLoneViews(top, f);
        } else {
            forEachInHostSubtree(top, f);
        }
    };
    std::vector<UIView*> unpreferred;
    forEachHeld([&](UIView& view) {
        auto it = m_views.find(&view);
        if (it == m_views.end() || &view == &m_root || it->second.pinned) return;
        ViewEntry& entry = it->second;
        if (entry.preferencesPending) return;
        for (auto& c : entry.compact) removeOwn(c);
        for (int axis = 0; axis < 2; ++axis) {
            if (entry.hugPriority[axis] >= cs::required || entry.resistPriority[axis] >= cs::required)
                continue;
            removeOwn(entry.hug[axis]);
            removeOwn(entry.resist[axis]);
        }
        entry.preferencesPending = true;
        unpreferred.push_back(&view);
    });
    forEachHeld([&](UIView& view) {
        if (auto* st = findState(view)) {
            const auto installed = st->installed;
            for (const auto& c : installed) removeConstraint(*c);
        }
    });
    // A view something outside still holds keeps its preferences.
    for (UIView* view : unpreferred) {
        auto it = m_views.find(view);
        if (it == m_views.end() || !it->second.preferencesPending) continue;
        it->second.preferencesPending = false;
        addPreferences(*view, it->second);
    }
}

// View constraints wait for the next update: a cell configured before its
// table gives it its height would otherwise conflict with its old frame.
void LayoutHost::addConstraint(NSLayoutConstraint& c) {
    inputsChanged();
    if (m_constraints.count(&c) || !c.owner()) return;
    // Built again each time the view lays out, the host of a view laying out
    // alone finds the views its stacks place where the last layout left
    // them: a tie to a share of the stack, which the stack gives them as it
    // places them (sharedLength), would size the stack after that old frame.
    // So does an island's host, which holds its arranged views at their frames.
    if ((m_alone || m_island) && sharesStackLength(c)) return;
    if (!m_measuring) {
        // Reaching into an island from outside: its constraints come here.
        for (const LayoutItem* item : {&c.firstItem(), &c.secondItem()}) {
            for (UIView* v = item->owningView(); v && v != c.owner(); v = v->superview()) {
                if (isIsland(*v)) dissolveIsland(*v);
            }
        }
        if (m_constraints.count(&c)) return;
    }
    queue(c, m_constraints[&c]);
}

void LayoutHost::queue(NSLayoutConstraint& c, ConstraintEntry& entry) {
    markDirty();
    if (entry.queued) return;
    entry.queued = true;
    m_pending.push_back(&c);
}

// The constraint activated last wins a required conflict with others
// activated before it (collapsing a view by a zero height breaks what sized
// it); one retried after it broke yields instead.
bool LayoutHost::insertUserConstraint(NSLayoutConstraint& c, ConstraintEntry& entry, bool yields) {
    entry.retained = {};
    const auto returning = std::exchange(entry.returning, ConstraintEntry::Return::none);
    const cs::Expression e = expressionFor(c, entry.retained);
    for (const auto& crossing : entry.retained.crossed) m_views[crossing.view].crossing.push_back(&c);
    markDirty();
    cs::AddResult added = m_solver.add(e, relationOf(c.relation()), c.priority());
    for (int attempt = 0; !added && !yields && attempt < 8; ++attempt) {
        NSLayoutConstraint* victim = latestUserConstraint(*added.conflict, &c);
        if (!victim) break;
        if (returning == ConstraintEntry::Return::yields ||
            (returning == ConstraintEntry::Return::yieldsToNewer &&
             LayoutConstraintAccess::activation(*victim) > LayoutConstraintAccess::activation(c))) {
            breakConstraint(c, entry, victim->description());
            return false;
        }
        breakConstraint(*victim, m_constraints.at(victim), c.description());
        added = m_solver.add(e, relationOf(c.relation()), c.priority());
    }
    if (!added) {
        breakConstraint(c, entry, entry.reported ? std::string() : describeAll(*added.conflict));
        return false;
    }
    entry.id = added.constraint;
    entry.state = ConstraintEntry::State::held;
    entry.reported = false;
    setOrigin(entry.id, {&c});
    return true;
}

void LayoutHost::releaseRetained(NSLayoutConstraint& c, ConstraintEntry& entry) {
    if (entry.id.isValid()) {
        m_solver.remove(entry.id);
        clearOrigin(entry.id);
        entry.id = {};
    }
    Retained retained = std::move(entry.retained);
    entry.retained = {};
    for (UIView* v : retained.views) {
        auto it = m_views.find(v);
        if (it != m_views.end() && it->second.preferencesSkipped &&
            std::find(it->second.fixedBy.begin(), it->second.fixedBy.end(), &c) != it->second.fixedBy.end())
            restorePreferences(*v, it->second);
    }
    for (const auto& crossing : retained.crossed) std::erase(m_views[crossing.view].crossing, &c);
    for (UILayoutGuide* g : retained.guides) release(*g);
    for (UIView* v : retained.views) release(*v);
    markDirty();
}

// Leaves the constraint out of the solver, kept for a later retry. It is
// reported at the end of the layout pass if it still does not fit then: a
// view's own layout code may yet move what it conflicts with.
void LayoutHost::breakConstraint(NSLayoutConstraint& c, ConstraintEntry& entry, std::string conflict) {
    releaseRetained(c, entry);
    if (entry.state != ConstraintEntry::State::broken) m_broken.push_back(&c);
    entry.state = ConstraintEntry::State::broken;
    if (!entry.reported) entry.conflict = std::move(conflict);
}

void LayoutHost::reportBroken() {
    if (m_measuring) return;
    for (NSLayoutConstraint* c : m_broken) {
        ConstraintEntry& entry = m_constraints.at(c);
        if (entry.reported) continue;
        entry.reported = true;
        reportDiagnostic("Unable to simultaneously satisfy constraints: " + c->description() +
                         " conflicts with " +
                         (entry.conflict.empty() ? std::string("the layout") : entry.conflict) +
                         ". Will attempt to recover by breaking " + c->description() + ".");
    }
}

std::string LayoutHost::describeAll(const cs::Conflict& conflict) const {
    std::string text;
    for (cs::Constraint other : conflict.with) text += (text.empty() ? "" : "; ") + describe(other);
    return text;
}

void LayoutHost::removeConstraint(NSLayoutConstraint& c) {
    inputsChanged();
    auto it = m_constraints.find(&c);
    if (it == m_constraints.end()) return;
    ConstraintEntry entry = std::move(it->second);
    m_constraints.erase(it);
    if (entry.queued) std::erase(m_pending, &c);
    if (entry.state == ConstraintEntry::State::broken) std::erase(m_broken, &c);
    if (entry.state == ConstraintEntry::State::aside)
        std::erase_if(m_aside, [&](const auto& aside) { return aside.first == &c; });
    if (entry.state == ConstraintEntry::State::held) releaseRetained(c, entry);
    markDirty();
}

void LayoutHost::constantDidChange(NSLayoutConstraint& c) {
    inputsChanged();
    auto it = m_constraints.find(&c);
    if (it == m_constraints.end()) return;
    it->second.constantStale = true;
    queue(c, it->second);
}

void LayoutHost::priorityDidChange(NSLayoutConstraint& c) {
    inputsChanged();
    auto it = m_constraints.find(&c);
    if (it == m_constraints.end()) return;
    ConstraintEntry& entry = it->second;
    // Read again when it comes back.
    if (entry.state == ConstraintEntry::State::aside) return;
    if (entry.state == ConstraintEntry::State::held) releaseRetained(c, entry);
    if (entry.state == ConstraintEntry::State::broken) std::erase(m_broken, &c);
    entry.state = ConstraintEntry::State::pending;
    queue(c, entry);
}

void LayoutHost::setUserConstant(NSLayoutConstraint& c, ConstraintEntry& entry) {
    entry.constantStale = false;
    double constant = -c.constant();
    for (const auto& crossing : entry.retained.crossed) {
        const CGPoint origin = crossing.view->bounds().origin;
        constant -= crossing.factor * (crossing.horizontal ? origin.x : origin.y);
    }
    markDirty();
    auto conflict = m_solver.setConstant(entry.id, constant);
    for (int attempt = 0; conflict && attempt < 8; ++attempt) {
        NSLayoutConstraint* victim = latestUserConstraint(*conflict, &c);
        if (!victim) break;
        breakConstraint(*victim, m_constraints.at(victim), c.description());
        conflict = m_solver.setConstant(entry.id, constant);
    }
    if (conflict) breakConstraint(c, entry, describeAll(*conflict));
}

NSLayoutConstraint* LayoutHost::latestUserConstraint(const cs::Conflict& conflict,
                                                     const NSLayoutConstraint* except) const {
    NSLayoutConstraint* latest = nullptr;
    for (cs::Constraint id : conflict.with) {
        const Origin* origin = originOf(id);
        if (!origin || !origin->constraint || origin->constraint == except) continue;
        NSLayoutConstraint* c = origin->constraint;
        if (!latest || LayoutConstraintAccess::activation(*c) > LayoutConstraintAccess::activation(*latest))
            latest = c;
    }
    return latest;
}

// Brings the solver up to the constraints: new ones in activation order,
// changed constants, then broken ones that may fit now (quietly: they were
// reported when they broke).
void LayoutHost::flush() {
    m_flushing = true;
    flushConstraints();
    m_flushing = false;
    addPendingPreferences();
}

void LayoutHost::flushConstraints() {
    // Two lists turn about, so constraints queued meanwhile reuse the room.
    std::vector<NSLayoutConstraint*> pending;
    while (!m_pending.empty()) {
        pending.clear();
        std::swap(pending, m_pending);
        for (NSLayoutConstraint* c : pending) {
            auto it = m_constraints.find(c);
            if (it == m_constraints.end()) continue;
            ConstraintEntry& entry = it->second;
            entry.queued = false;
            switch (entry.state) {
                case ConstraintEntry::State::pending:
                    insertUserConstraint(*c, entry, false);
                    break;
                case ConstraintEntry::State::held:
                    if (entry.constantStale) setUserConstant(*c, entry);
                    break;
                case ConstraintEntry::State::broken:
                case ConstraintEntry::State::aside:
                    break;
            }
        }
    }
    if (pending.capacity() > m_pending.capacity()) {
        pending.clear();
        m_pending.swap(pending);
    }
    if (m_broken.empty()) return;
    const auto broken = std::exchange(m_broken, {});
    for (NSLayoutConstraint* c : broken) {
        auto it = m_constraints.find(c);
        if (it == m_constraints.end()) continue;
        it->second.state = ConstraintEntry::State::pending;
        it->second.constantStale = false;
        insertUserConstraint(*c, it->second, true);
    }
}

// --- The engine's own constraints ----------------------------------------------

cs::Constraint LayoutHost::addOwn(const cs::Expression& e, cs::Relation relation, double priority,
                                  Origin origin) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const cs::AddResult added = m_solver.add(e, relation, priority);
        markDirty();
        if (added) {
            setOrigin(added.constraint, origin);
            return added.constraint;
        }
        if (!breakUserConstraint(*added.conflict, describe(origin))) break;
    }
    return {};
}

void LayoutHost::setOwnConstant(cs::Constraint c, double constant) {
    if (!c.isValid()) return;
    markDirty();
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto conflict = m_solver.setConstant(c, constant);
        if (!conflict) return;
        if (!breakUserConstraint(*conflict, describe(c))) return;
    }
}

void LayoutHost::removeOwn(cs::Constraint& c) {
    if (!c.isValid()) return;
    m_solver.remove(c);
    clearOrigin(c);
    c = {};
    markDirty();
}

// Breaks the most recent view constraint of a conflict with one of the
// engine's own (which hold views where autoresizing or the window put
// them); false when the conflict has none.
bool LayoutHost::breakUserConstraint(const cs::Conflict& conflict, const std::string& with) {
    for (auto it = conflict.with.rbegin(); it != conflict.with.rend(); ++it) {
        const Origin* origin = originOf(*it);
        if (!origin || !origin->constraint) continue;
        NSLayoutConstraint& c = *origin->constraint;
        auto entry = m_constraints.find(&c);
        if (entry == m_constraints.end()) continue;
        breakConstraint(c, entry->second, with);
        return true;
    }
    return false;
}

std::string LayoutHost::describe(const Origin& o) {
    if (o.constraint) return o.constraint->description();
    if (o.guide) return LayoutItem(*o.guide).description() + "." + o.what;
    return describeView(o.view) + "." + o.what;
}

std::string LayoutHost::describe(cs::Constraint c) const {
    const Origin* origin = originOf(c);
    return origin ? describe(*origin) : std::string("a constraint");
}

void LayoutHost::setOrigin(cs::Constraint c, const Origin& origin) {
    if (m_origins.size() <= c.id) m_origins.resize(std::max<size_t>({c.id + 1, 2 * m_origins.size(), 64}));
    m_origins[c.id] = origin;
}

void LayoutHost::clearOrigin(cs::Constraint c) {
    if (c.id < m_origins.size()) m_origins[c.id].reset();
}

const LayoutHost::Origin* LayoutHost::originOf(cs::Constraint c) const {
    return c.id < m_origins.size() && m_origins[c.id] ? &*m_origins[c.id] : nullptr;
}

void LayoutHost::markDirty() {
    m_dirty = true;
    if (m_island && !m_listed && !m_measuringNow) {
        m_listed = true;
        changedIslands().push_back(weak_from_this());
    }
}

void LayoutHost::finishIslands(UIView& top) {
    auto& islands = changedIslands();
    if (islands.empty()) return;
    const auto listed = std::exchange(islands, {});
    for (const auto& weak : listed) {
        auto host = weak.lock();
        if (!host) continue;
        // Another tree's: its own pass finishes it.
        if (!host->m_root.isDescendant(&top)) {
            islands.push_back(weak);
            continue;
        }
        host->m_listed = false;
        if (host->hasChanges()) host->update();
        host->reportBroken();
    }
}

// --- Views changing -----------------------------------------------------------

void LayoutHost::geometryDidChange(UIView& view, bool duringLayoutPass) {
    if (&view == m_measuredContent) finishMeasuring();
    auto it = m_views.find(&view);
    if (it == m_views.end()) return;
    ViewEntry& entry = it->second;
    // A new frame can break a constraint that alone kept the view tracked:
    // hold the entry until the change is through.
    ++entry.refs;
    const bool wasDirty = m_dirty;
    const std::uint64_t inputs = m_inputs;
    m_dirty = false;
    if (&view == &m_root && !m_measuring) {
        const CGSize size = view.bounds().size;
        setOwnConstant(entry.rootSize[0], -size.width);
        setOwnConstant(entry.rootSize[1], -size.height);
    } else if (entry.pinned) {
        pinFrame(view, entry);
    }
    if (!entry.crossing.empty()) {
        const auto crossing = entry.crossing;
        for (NSLayoutConstraint* c : crossing) constantDidChange(*c);
    }
    const bool changed = m_dirty;
    m_dirty = wasDirty || changed;
    // The root's frame and its children's are set by the island's own code;
    // a frame held further in, set by code, is content.
    if (&view == &m_root || view.superview() == &m_root || m_updating) {
        m_inputs = inputs;
    } else if (changed) {
        inputsChanged();
    }
    // Views tied to this one move at the next pass.
    if (changed && !m_measuring && !duringLayoutPass) m_root.setNeedsLayout();
    release(view);
}

void LayoutHost::placementDidChange(UIView& view) {
    inputsChanged();
    if (&view == m_measuredContent) finishMeasuring();
    auto it = m_views.find(&view);
    if (it == m_views.end() || &view == &m_root) return;
    ViewEntry& entry = it->second;
    ++entry.refs;  // as above
    if (entry.pinned != isPinned(view)) {
        unplace(view, entry);
        place(view, entry);
    } else if (entry.pinned) {
        pinFrame(view, entry);
    } else {
        updateIntrinsic(view, entry);
    }
    release(view);
    if (m_dirty && !m_measuring) m_root.setNeedsLayout();
}

void LayoutHost::intrinsicSizeDidChange(UIView& view) {
    inputsChanged();
    auto it = m_views.find(&view);
    if (it == m_views.end() || it->second.pinned || (&view == &m_root && !m_measuring)) return;
    updateIntrinsic(view, it->second);
}

void LayoutHost::intrinsicSizeMayHaveChanged(UIView& view) {
    inputsChanged();
    auto it = m_views.find(&view);
    if (it == m_views.end() || it->second.pinned || (&view == &m_root && !m_measuring)) return;
    if (!it->second.contentDue) {
        it->second.contentDue = true;
        m_contentDue.push_back(&view);
    }
    markDirty();
}

void LayoutHost::wrappingContentDidChange(UIView& view) {
    inputsChanged();
    auto it = m_views.find(&view);
    if (it == m_views.end() || it->second.pinned) return;
    // Text below that started or stopped wrapping (a label's lines, a text
    // view's scrolling, a label joining) lists the view or takes it off.
    const bool listed = it->second.wrappingSlot != UINT32_MAX;
    if (listed != (wrappingLabel(view, it->second.shape) != nullptr)) return intrinsicSizeDidChange(view);
    if (!listed || it->second.measuredWidth < 0) return;
    // Measured again once, at the next solve, however many texts changed.
    it->second.measuredWidth = -1;
    m_wrappingDue.push_back(&view);
    markDirty();
}

void LayoutHost::refresh(UIView& view) {
    const bool wasDirty = std::exchange(m_dirty, false);
    refreshOnce(view);
    if (m_dirty && &view != &m_root) inputsChanged();
    m_dirty = m_dirty || wasDirty;
}

void LayoutHost::refreshOnce(UIView& view) {
    if (auto it = m_views.find(&view); it != m_views.end()) holdContentSize(view, it->second);
    if (auto* st = findState(view); st && st->guides) {
        const auto& g = *st->guides;
        for (auto* guide : {g.safeArea.get(), g.margins.get(), g.readable.get()}) {
            if (!guide) continue;
            if (auto it = m_guides.find(guide); it != m_guides.end()) updateGuideInsets(*guide, it->second);
        }
    }
    for (const auto& sub : view.subviews()) {
        auto it = m_views.find(sub.get());
        if (it != m_views.end() && !it->second.pinned) updateIntrinsic(*sub, it->second);
    }
}

// --- Solving ----------------------------------------------------------------

void LayoutHost::gatherChanges() {
    const auto changes = m_solver.takeChanges();
    m_changes.insert(m_changes.end(), changes.begin(), changes.end());
}

// One sweep over the wrapping views in list order, as a walk over all of
// them would go, visiting only those whose width may have moved: listed or
// measured again since, or whose width variable the solver moved. A width
// that moves behind the sweep waits for the next one.
bool LayoutHost::followWrappingText() {
    bool moved = false;
    closeWrappingGaps();
    gatherChanges();
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> due;
    auto slotOf = [&](UIView* view) -> uint32_t {
        auto it = view ? m_views.find(view) : m_views.end();
        return it == m_views.end() ? UINT32_MAX : it->second.wrappingSlot;
    };
    std::vector<UIView*> later;
    auto takeNew = [&](uint32_t behind) {
        for (; m_changesSeen < m_changes.size(); ++m_changesSeen) {
            const cs::Variable v = m_changes[m_changesSeen];
            UIView* view = v.id < m_owners.size() ? m_owners[v.id].view : nullptr;
            auto it = view ? m_views.find(view) : m_views.end();
            if (it == m_views.end() || it->second.wrappingSlot == UINT32_MAX || !(it->second.w == v))
                continue;
            if (behind != UINT32_MAX && it->second.wrappingSlot <= behind) {
                later.push_back(view);
            } else {
                due.push(it->second.wrappingSlot);
            }
        }
    };
    for (UIView* view : std::exchange(m_wrappingDue, {})) {
        if (const uint32_t slot = slotOf(view); slot != UINT32_MAX) due.push(slot);
    }
    takeNew(UINT32_MAX);
    uint32_t last = UINT32_MAX;
    while (!due.empty()) {
        const uint32_t slot = due.top();
        due.pop();
        if (slot == last) continue;
        last = slot;
        UIView* view = m_wrapping[slot];
        if (!view) continue;
        ViewEntry& entry = m_views.at(view);
        const double width = clean(valueOf(entry.w));
        if (width == entry.measuredWidth) continue;
        entry.measuredWidth = width;
        const double before = entry.contentValue[1];
        updateIntrinsic(*view, entry);
        moved = moved || entry.contentValue[1] != before;
        gatherChanges();
        takeNew(slot);
    }
    m_wrappingDue.insert(m_wrappingDue.end(), later.begin(), later.end());
    return moved;
}

CGRect LayoutHost::frameFromSolver(const ViewEntry& entry) const {
    return CGRect(clean(valueOf(entry.x)), clean(valueOf(entry.y)), std::max(0.0, clean(valueOf(entry.w))),
                  std::max(0.0, clean(valueOf(entry.h))));
}

namespace {
void putFrame(UIView& view, const CGRect& frame) {
    if (view.transform().isIdentity()) {
        if (!(view.frame() == frame)) view.setFrame(frame);
    } else {
        const CGRect b = view.bounds();
        if (!(b.size == frame.size)) view.setBounds(CGRect(b.origin, frame.size));
        const CGPoint center{frame.midX(), frame.midY()};
        if (!(view.center() == center)) view.setCenter(center);
    }
}
}  // namespace

void LayoutHost::applyFrame(UIView& view, const ViewEntry& entry) {
    putFrame(view, frameFromSolver(entry));
}

// A content size set by hand (not the one the engine gave) is where the
// content's free axes rest.
void LayoutHost::holdContentSize(UIView& view, ViewEntry& entry) {
    if (!entry.extent[0].isValid() && !entry.extent[1].isValid()) return;
    const CGSize size = static_cast<UIScrollView&>(view).contentSize();
    for (int axis = 0; axis < 2; ++axis) {
        const double now = axis == 0 ? size.width : size.height;
        if (!entry.extent[axis].isValid() || now == entry.extentWritten[axis] ||
            now == entry.extentHeld[axis])
            continue;
        entry.extentHeld[axis] = now;
        setOwnConstant(entry.extentHold[axis], -now);
    }
}

void LayoutHost::applyContentSize(UIView& view, ViewEntry& entry) {
    auto& scroll = static_cast<UIScrollView&>(view);
    CGSize size = scroll.contentSize();
    for (int axis = 0; axis < 2; ++axis) {
        if (!entry.extent[axis].isValid()) continue;
        const double value = std::max(0.0, clean(valueOf(entry.extent[axis])));
        (axis == 0 ? size.width : size.height) = value;
        entry.extentWritten[axis] = value;
    }
    if (!(size == scroll.contentSize())) scroll.setContentSize(size);
}

void LayoutHost::update() {
    const bool wasUpdating = std::exchange(m_updating, true);
    updateOnce();
    m_updating = wasUpdating;
}

void LayoutHost::updateOnce() {
    if (m_measuredContent && !m_measuringNow) finishMeasuring();
    for (UIView* view : std::exchange(m_contentDue, {})) {
        auto it = m_views.find(view);
        if (it == m_views.end() || !it->second.contentDue) continue;
        it->second.contentDue = false;
        if (!it->second.pinned) updateIntrinsic(*view, it->second);
    }
    for (int pass = 0; pass < 4 && m_dirty; ++pass) {
        flush();
        if (m_contentWaits) giveWaitingContent();
        settleDeferredContent();
        for (int round = 0; round < 8 && followWrappingText(); ++round) {
        }
        m_dirty = false;
        if (m_measuring) {
            // Nothing moves: what moved matters no more.
            m_changes.clear();
            m_changesSeen = 0;
            return;
        }
        if (m_measuringNow) return;
        gatherChanges();
        std::vector<cs::Variable> changes = std::exchange(m_changes, {});
        m_changesSeen = 0;
        std::sort(changes.begin(), changes.end(), [](cs::Variable a, cs::Variable b) { return a.id < b.id; });
        changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
        std::vector<UIView*> views;
        std::vector<UILayoutGuide*> guides;
        for (cs::Variable v : changes) {
            const VariableOwner& owner = m_owners[v.id];
            if (owner.view && (views.empty() || views.back() != owner.view)) views.push_back(owner.view);
            if (owner.guide && (guides.empty() || guides.back() != owner.guide))
                guides.push_back(owner.guide);
        }
        for (UIView* view : views) applySolved(*view);
        for (UILayoutGuide* guide : guides)
            if (auto it = m_guides.find(guide); it != m_guides.end()) applySolved(*guide, it->second);
    }
}

void LayoutHost::applyAll() {
    std::vector<UIView*> views;
    m_views.forEach([&](const UIView& view, ViewEntry&) { views.push_back(const_cast<UIView*>(&view)); });
    for (UIView* view : views) applySolved(*view);
    m_guides.forEach([&](const UILayoutGuide& guide, GuideEntry& g) {
        applySolved(const_cast<UILayoutGuide&>(guide), g);
    });
}

// A view's solved content size, then its frame. Taking the content size may
// drop the view's entry.
void LayoutHost::applySolved(UIView& view) {
    auto it = m_views.find(&view);
    if (it == m_views.end()) return;
    if (it->second.extent[0].isValid() || it->second.extent[1].isValid()) {
        applyContentSize(view, it->second);
        it = m_views.find(&view);
        if (it == m_views.end()) return;
    }
    if (it->second.pinned || &view == &m_root) return;
    applyFrame(view, it->second);
}

void LayoutHost::applySolved(UILayoutGuide& guide, const GuideEntry& g) {
    if (guide.kind() != UILayoutGuide::Kind::user) return;
    LayoutGuideAccess::setFrame(
        guide, CGRect(clean(valueOf(g.x)), clean(valueOf(g.y)), std::max(0.0, clean(valueOf(g.w))),
                      std::max(0.0, clean(valueOf(g.h)))));
}

void LayoutHost::applyChildren(UIView& view) {
    // A size set by hand that the constraints overrule goes back to theirs.
    if (auto it = m_views.find(&view);
        it != m_views.end() && (it->second.extent[0].isValid() || it->second.extent[1].isValid()))
        applyContentSize(view, it->second);
    for (const auto& sub : view.subviews()) {
        auto it = m_views.find(sub.get());
        if (it == m_views.end() || it->second.pinned) continue;
        applyFrame(*sub, it->second);
    }
}

namespace {
// Views keeping sizes measured alone, on any thread: while none does, a
// change need not walk up looking for them.
std::atomic<long> viewsKeepingFits{0};
// A few targets per view: at no size, and at the width it is shown at.
constexpr size_t keptFitsPerView = 4;
}  // namespace

void LayoutHost::noteRead(UIView& view, MeasuredRead::Kind kind, bool flag,
                          std::initializer_list<CGFloat> values) {
    if (!m_measuring) return;
    MeasuredRead& read = m_reads.emplace_back(MeasuredRead{&view, kind, flag});
    std::copy(values.begin(), values.end(), read.values);
}

// A read is its view, a word of kind, flag and shape, and its values: eight
// bytes each, but two priorities to a word where they are floats exactly.
namespace {
// Calls `f.template operator()<Count, From>()` with the number of values the
// kind carries and where its four priorities start (From + 4 > Count: none).
template <typename F>
auto byKind(MeasuredRead::Kind kind, F&& f) {
    using Kind = MeasuredRead::Kind;
    switch (kind) {
        case Kind::content:
            return f.template operator()<6, 2>();
        case Kind::wrapped:
            return f.template operator()<2, 2>();
        case Kind::pinned:
            return f.template operator()<0, 0>();
        case Kind::frame:
            return f.template operator()<6, 6>();
        case Kind::origin:
            return f.template operator()<2, 2>();
        case Kind::insets:
            return f.template operator()<5, 5>();
        case Kind::held:
            break;
    }
    return f.template operator()<4, 0>();  // held
}

// Whether the read has priorities and each is a float exactly (NaN is not).
bool narrowPriorities(const MeasuredRead& read) {
    return byKind(read.kind, [&]<std::size_t Count, std::size_t From>() {
        if constexpr (From + 4 <= Count) {
            for (std::size_t i = From; i < From + 4; ++i)
                if (!(CGFloat(float(read.values[i])) == read.values[i])) return false;
            return true;
        }
        return false;
    });
}

// The words a read takes packed.
std::size_t packedWords(const MeasuredRead& read, bool narrow) {
    return 2 + byKind(read.kind, []<std::size_t Count, std::size_t From>() { return Count; }) -
           (narrow ? 2 : 0);
}

// One read's values in and out of its words, by its kind's counts, so each
// copy is of a size known here.
template <std::size_t Count, std::size_t From>
std::uint64_t* packValues(std::uint64_t* out, const CGFloat* values, bool narrow) {
    if constexpr (From + 4 <= Count) {
        if (narrow) {
            std::memcpy(out, values, From * sizeof(CGFloat));
            out += From;
            for (std::size_t k = From; k < From + 4; k += 2)
                *out++ = std::uint64_t(std::bit_cast<std::uint32_t>(float(values[k]))) |
                         std::uint64_t(std::bit_cast<std::uint32_t>(float(values[k + 1]))) << 32;
            std::memcpy(out, values + From + 4, (Count - From - 4) * sizeof(CGFloat));
            return out + (Count - From - 4);
        }
    }
    std::memcpy(out, values, Count * sizeof(CGFloat));
    return out + Count;
}

template <std::size_t Count, std::size_t From>
const std::uint64_t* unpackValues(const std::uint64_t* in, CGFloat* values, bool narrow) {
    if constexpr (From + 4 <= Count) {
        if (narrow) {
            std::memcpy(values, in, From * sizeof(CGFloat));
            in += From;
            for (std::size_t k = From; k < From + 4; k += 2, ++in) {
                values[k] = std::bit_cast<float>(std::uint32_t(*in));
                values[k + 1] = std::bit_cast<float>(std::uint32_t(*in >> 32));
            }
            std::memcpy(values + From + 4, in, (Count - From - 4) * sizeof(CGFloat));
            return in + (Count - From - 4);
        }
    }
    std::memcpy(values, in, Count * sizeof(CGFloat));
    return in + Count;
}
}  // namespace

KeptReads::KeptReads(std::span<const MeasuredRead> reads) {
    // Kept at their own size: counted first, then written in place.
    std::size_t words = 0;
    for (const MeasuredRead& read : reads) words += packedWords(read, narrowPriorities(read));
    m_words.resize(words);
    std::uint64_t* out = m_words.data();
    for (const MeasuredRead& read : reads) {
        const bool narrow = narrowPriorities(read);
        *out++ = std::bit_cast<std::uintptr_t>(read.view);
        *out++ = std::uint64_t(read.kind) | std::uint64_t(read.flag) << 8 | std::uint64_t(read.shape) << 16 |
                 std::uint64_t(narrow) << 24;
        out = byKind(read.kind, [&]<std::size_t Count, std::size_t From>() {
            return packValues<Count, From>(out, read.values, narrow);
        });
    }
}

std::size_t KeptReads::unpack(std::size_t at, MeasuredRead& read) const {
    const std::uint64_t* in = m_words.data() + at;
    read.view = std::bit_cast<UIView*>(std::uintptr_t(in[0]));
    const std::uint64_t head = in[1];
    read.kind = MeasuredRead::Kind(head & 0xff);
    read.flag = (head >> 8 & 0xff) != 0;
    read.shape = WrappingShape(head >> 16 & 0xff);
    const bool narrow = (head >> 24 & 0xff) != 0;
    const std::uint64_t* end = byKind(read.kind, [&]<std::size_t Count, std::size_t From>() {
        return unpackValues<Count, From>(in + 2, read.values, narrow);
    });
    return std::size_t(end - m_words.data());
}

bool LayoutHost::readsHold(const std::vector<MeasuredRead>& reads) {
    return std::all_of(reads.begin(), reads.end(), [](const MeasuredRead& read) { return readHolds(read); });
}

bool LayoutHost::readsHold(const KeptReads& reads) {
    return reads.all([](const MeasuredRead& read) { return readHolds(read); });
}

bool LayoutHost::readHolds(const MeasuredRead& read) {
    using Axis = NSLayoutConstraintAxis;
    WrappingShape shape = read.shape;
    UIView& view = *read.view;
    const CGFloat* v = read.values;
    switch (read.kind) {
        case MeasuredRead::Kind::content: {
            const CGSize intrinsic = view.intrinsicContentSize();
            if ((wrappingLabel(view, shape) != nullptr) != read.flag || intrinsic.width != v[0] ||
                intrinsic.height != v[1] || view.contentHuggingPriority(Axis::horizontal) != v[2] ||
                view.contentHuggingPriority(Axis::vertical) != v[3] ||
                view.contentCompressionResistancePriority(Axis::horizontal) != v[4] ||
                view.contentCompressionResistancePriority(Axis::vertical) != v[5])
                return false;
            break;
        }
        case MeasuredRead::Kind::held:
            if ((wrappingLabel(view, shape) != nullptr) != read.flag ||
                view.contentHuggingPriority(Axis::horizontal) != v[0] ||
                view.contentHuggingPriority(Axis::vertical) != v[1] ||
                view.contentCompressionResistancePriority(Axis::horizontal) != v[2] ||
                view.contentCompressionResistancePriority(Axis::vertical) != v[3])
                return false;
            break;
        case MeasuredRead::Kind::wrapped: {
            UIView* wraps = wrappingLabel(view, shape);
            if (!wraps || wraps->sizeThatFits({v[0], 1e6}).height != v[1]) return false;
            break;
        }
        case MeasuredRead::Kind::pinned:
            if (isPinned(view) != read.flag) return false;
            break;
        case MeasuredRead::Kind::frame: {
            const CGRect frame = view.frame();
            const CGSize parentSize = view.superview() ? view.superview()->bounds().size : CGSize{};
            if (!(frame == CGRect(v[0], v[1], v[2], v[3])) || !(parentSize == CGSize(v[4], v[5])))
                return false;
            break;
        }
        case MeasuredRead::Kind::origin:
            if (!(view.bounds().origin == CGPoint(v[0], v[1]))) return false;
            break;
        case MeasuredRead::Kind::insets: {
            const UILayoutGuide* guide = systemGuide(view, UILayoutGuide::Kind(int(v[4])));
            if (!guide || !(guide->systemInsets() == UIEdgeInsets{v[0], v[1], v[2], v[3]})) return false;
            break;
        }
    }
    return true;
}

bool LayoutHost::keepsMeasurements() {
    return viewsKeepingFits.load(std::memory_order_relaxed) > 0;
}

namespace {
// Hosts kept for measuring a view again, most recent last. A long page
// measures thousands of views alone: only the last ones keep their hosts
// (each holds a solver over the view's subtree); the others keep the sizes
// they found and build a host again should another target come.
struct KeptHost {
    LayoutItem item;  // the view, while it lives
    ViewLayoutState* state;
    const LayoutHost* host;
    std::uint32_t serial;  // the state's keptHostSerial when kept
};
std::uint32_t& lastKeptHostSerial() {
    thread_local std::uint32_t serial = 0;
    return serial;
}
constexpr size_t keptHostsLimit = 128;
std::deque<KeptHost>& keptHosts() {
    thread_local std::deque<KeptHost> kept;
    return kept;
}
}  // namespace

void LayoutHost::keepHost(ViewLayoutState& state, std::unique_ptr<LayoutHost> host) {
    const LayoutHost* kept = host.get();
    state.measuringHost = std::move(host);
    if (!kept) return;
    auto& hosts = keptHosts();
    state.keptHostSerial = ++lastKeptHostSerial();
    hosts.push_back({LayoutItem(*state.node->view), &state, kept, state.keptHostSerial});
    while (hosts.size() > keptHostsLimit) {
        const KeptHost oldest = std::move(hosts.front());
        hosts.pop_front();
        // Gone, or its host since taken out or replaced: nothing to let go.
        if (oldest.item.isNull() || oldest.state->measuringHost.get() != oldest.host) continue;
        // Kept again later in the list: the later entry stands.
        if (oldest.state->keptHostSerial != oldest.serial) continue;
        std::unique_ptr<LayoutHost> ending = std::move(oldest.state->measuringHost);
    }
}

void LayoutHost::forgetMeasurements(const UIView& view) {
    if (auto* st = findState(view)) forgetMeasurements(*st);
}

void LayoutHost::forgetMeasurements(ViewLayoutState& state) {
    state.laidOutFromFit = false;
    state.measuringHost.reset();
    if (state.fits.empty()) return;
    state.fits.clear();
    viewsKeepingFits.fetch_sub(1, std::memory_order_relaxed);
}

namespace {
// What the solvers of hosts just built were asked, by the class of their
// root: views of one class usually ask the same, a row of a list shown
// again always does.
struct KeptScript {
    const std::type_info* type;
    bool measuring;
    std::shared_ptr<const cs::Solver::Script> script;
    size_t bytes;
    std::uint64_t used;
};
struct KeptScripts {
    std::vector<KeptScript> scripts;
    size_t bytes = 0;
    std::uint64_t clock = 0, followed = 0;
    bool on = true;
};
KeptScripts& keptScripts() {
    thread_local KeptScripts kept;
    return kept;
}
// A screenful of rows and the views their stacks measure alone.
constexpr size_t scriptsPerClass = 4;
constexpr size_t scriptBudget = 8u << 20;
}  // namespace

void LayoutHost::followScripts() {
    // Whether or not scripts are followed, so a host solves alike either way.
    m_contentWaits = true;
    if (!keptScripts().on) return;
    std::vector<std::shared_ptr<const cs::Solver::Script>> scripts;
    for (const KeptScript& kept : keptScripts().scripts)
        if (*kept.type == typeid(m_root) && kept.measuring == m_measuring) scripts.push_back(kept.script);
    m_solver.follow(std::move(scripts));
}

// The content sizes, in the order they came, after the structure.
void LayoutHost::giveWaitingContent() {
    m_contentWaits = false;
    m_solver.markResumePoint();
    for (UIView* view : std::exchange(m_contentWaiting, {})) {
        auto it = m_views.find(view);
        if (it == m_views.end()) continue;
        ViewEntry& entry = it->second;
        for (int axis = 0; axis < 2; ++axis) {
            if (!std::exchange(entry.contentWaiting[axis], false) || !entry.content[axis].isValid()) continue;
            m_solver.suggestValue(entry.content[axis], entry.contentValue[axis]);
        }
    }
}

void LayoutHost::keepScript() {
    auto result = m_solver.finishFollowing();
    if (!result.script || result.calls == 0) return;
    KeptScripts& kept = keptScripts();
    ++kept.clock;
    if (result.followed) {
        ++kept.followed;
        for (KeptScript& k : kept.scripts)
            if (k.script == result.script) k.used = kept.clock;
        return;
    }
    const size_t bytes = cs::Solver::bytes(*result.script);
    if (bytes > scriptBudget / 8) return;
    auto oldest = [&](bool sameClass) {
        auto found = kept.scripts.end();
        size_t count = 0;
        for (auto it = kept.scripts.begin(); it != kept.scripts.end(); ++it) {
            if (sameClass && (*it->type != typeid(m_root) || it->measuring != m_measuring)) continue;
            ++count;
            if (found == kept.scripts.end() || it->used < found->used) found = it;
        }
        return std::pair{found, count};
    };
    auto drop = [&](std::vector<KeptScript>::iterator it) {
        kept.bytes -= it->bytes;
        kept.scripts.erase(it);
    };
    if (auto [it, count] = oldest(true); count >= scriptsPerClass) drop(it);
    while (!kept.scripts.empty() && kept.bytes + bytes > scriptBudget) drop(oldest(false).first);
    kept.scripts.push_back({&typeid(m_root), m_measuring, std::move(result.script), bytes, kept.clock});
    kept.bytes += bytes;
}

std::uint64_t LayoutHost::scriptsFollowed() {
    return keptScripts().followed;
}

void LayoutHost::forgetScripts() {
    keptScripts().scripts.clear();
    keptScripts().bytes = 0;
}

}  // namespace UIKit::layout

namespace UIKit {

void setLayoutReplaysSolvers(bool on) {
    layout::keptScripts().on = on;
    if (!on) layout::LayoutHost::forgetScripts();
}

std::uint64_t layoutSolvesReplayed() {
    return layout::LayoutHost::scriptsFollowed();
}

void keepLayoutRoom() {
    ConstraintSolver::Solver::keepRoom();
}

}  // namespace UIKit

namespace UIKit::layout {

CGSize LayoutHost::measureAlone(UIView& view, CGSize target, UILayoutPriority horizontal,
                                UILayoutPriority vertical) {
    const UIUserInterfaceLayoutDirection direction = view.effectiveUserInterfaceLayoutDirection();
    const UISemanticContentAttribute appearance =
        PlatformSettings::current().appearanceSemanticContentAttribute;
    const std::uint64_t textGeneration = detail::textLayoutGeneration();
    auto asked = [&](const KeptFit& fit) {
        return fit.target == target && fit.horizontal == horizontal && fit.vertical == vertical &&
               fit.direction == direction && fit.appearance == appearance &&
               fit.textGeneration == textGeneration;
    };
    // The host goes with the sizes: out of the view while they are.
    std::unique_ptr<LayoutHost> host;
    if (auto* st = findState(view)) {
        auto& fits = st->fits;
        if (auto it = std::find_if(fits.begin(), fits.end(), asked); it != fits.end()) {
            // Out of the list while its reads are asked again: they run view code.
            KeptFit fit = std::move(*it);
            fits.erase(it);
            if (fits.empty()) {
                host = std::move(st->measuringHost);
                viewsKeepingFits.fetch_sub(1, std::memory_order_relaxed);
            }
            if (readsHold(fit.reads)) {
                const CGSize size = fit.size;
                auto& again = state(view);
                if (again.fits.empty()) viewsKeepingFits.fetch_add(1, std::memory_order_relaxed);
                again.fits.push_back(std::move(fit));
                if (host) keepHost(again, std::move(host));
                keptSizesChanged();
                return size;
            }
        }
        if (!host) host = std::move(findState(view)->measuringHost);
    }
    if (auto fit = fitByArithmetic(view, target, horizontal, vertical)) {
        fit->target = target;
        fit->horizontal = horizontal;
        fit->vertical = vertical;
        fit->direction = direction;
        fit->appearance = appearance;
        fit->textGeneration = textGeneration;
        const CGSize size = fit->size;
        auto& st = state(view);
        if (st.fits.size() >= keptFitsPerView) st.fits.erase(st.fits.begin());
        if (st.fits.empty()) viewsKeepingFits.fetch_add(1, std::memory_order_relaxed);
        st.fits.push_back(std::move(*fit));
        if (host) keepHost(st, std::move(host));
        keptSizesChanged();
        return size;
    }
    // Another target for the same content: the host that measured it last
    // moves its targets and solves from where it was, instead of taking in
    // every constraint again.
    const bool reusable = host && host->m_direction == direction && host->m_appearance == appearance &&
                          host->m_textGeneration == textGeneration && readsHold(host->m_reads);
    if (!reusable) {
        host = std::make_unique<LayoutHost>(view, true);
        host->m_direction = direction;
        host->m_appearance = appearance;
        host->m_textGeneration = textGeneration;
        host->addSubtree(view);
        host->followScripts();
    }
    const CGSize size = host->measure(target, horizontal, vertical);
    if (!reusable) host->keepScript();
    auto& st = state(view);
    auto& fits = st.fits;
    if (fits.size() >= keptFitsPerView) fits.erase(fits.begin());
    if (fits.empty()) viewsKeepingFits.fetch_add(1, std::memory_order_relaxed);
    fits.push_back({target, horizontal, vertical, direction, appearance, textGeneration, size,
                    KeptReads(host->m_reads), host->lentFrames()});
    keepHost(st, std::move(host));
    keptSizesChanged();
    return size;
}

std::vector<KeptFrame> LayoutHost::lentFrames() const {
    std::vector<KeptFrame> frames;
    // Where a host laying the root out alone would hold other views or
    // constraints (guides, scroll content, views inside arranged views,
    // islands), or break one this host broke, it is left to that host.
    if (!m_measuring || m_tookPlacedContent || m_guides.size() != 0 || !m_broken.empty()) return frames;
    bool lends = true;
    m_views.forEach([&](const UIView& view, const ViewEntry& entry) {
        if (!lends) return;
        if (entry.extent[0].isValid() || entry.extent[1].isValid()) lends = false;
        for (const UIView* v = &view; lends && v && v != &m_root; v = v->superview()) {
            const ViewLayoutState* st = findState(*v);
            if (st && (st->island || st->holdsRows)) lends = false;
        }
        if (lends && &view != &m_root && !entry.pinned)
            frames.push_back({const_cast<UIView*>(&view), frameFromSolver(entry)});
    });
    // A view held where its frame is (an arranged view, one placed by
    // autoresizing) moves as its superview's code places it, maybe only
    // after the fit's frames are put; a host holding it would follow it
    // there. Nor does a view's bounds origin wait.
    for (const MeasuredRead& read : m_reads)
        if (read.kind == MeasuredRead::Kind::frame || read.kind == MeasuredRead::Kind::origin) lends = false;
    if (!lends) frames.clear();
    return frames;
}

namespace {
// Frames put by layOutFromFit: no host holds the views they move.
thread_local bool s_puttingKeptFrames = false;
}  // namespace

bool puttingKeptFrames() {
    return s_puttingKeptFrames;
}

bool LayoutHost::layOutFromFit(UIView& view) {
    ViewLayoutState* st = findState(view);
    const CGSize size = view.bounds().size;
    // At a size it was not measured at (a row's share of a stack), a view
    // arithmetic measures is laid out by it too: held at its size, as the
    // host built for its layout holds it.
    auto byArithmetic = [&] {
        auto fit = fitByArithmetic(view, size, LayoutPriority::required, LayoutPriority::required);
        if (!fit || !(fit->size == size)) return false;
        // As below: laid out, the view needs no frames found at its other sizes.
        auto& laid = state(view);
        for (KeptFit& kept : laid.fits) kept.frames = {};
        laid.measuringHost.reset();
        laid.laidOutFromFit = true;
        keptSizesChanged();
        const bool was = std::exchange(s_puttingKeptFrames, true);
        for (const KeptFrame& kept : fit->frames) putFrame(*kept.view, kept.frame);
        s_puttingKeptFrames = was;
        return true;
    };
    if (!st || st->fits.empty()) return byArithmetic();
    const UIUserInterfaceLayoutDirection direction = view.effectiveUserInterfaceLayoutDirection();
    const UISemanticContentAttribute appearance =
        PlatformSettings::current().appearanceSemanticContentAttribute;
    const std::uint64_t textGeneration = detail::textLayoutGeneration();
    auto it = std::find_if(st->fits.begin(), st->fits.end(), [&](const KeptFit& fit) {
        return !fit.frames.empty() && fit.size == size && fit.direction == direction &&
               fit.appearance == appearance && fit.textGeneration == textGeneration;
    });
    if (it == st->fits.end()) return byArithmetic();
    // Taken whether or not they hold: laid out once, the views are there.
    // The reads run view code, which may measure the view again.
    const std::vector<KeptFrame> frames = std::exchange(it->frames, {});
    const KeptReads reads = it->reads;
    if (!readsHold(reads)) return false;
    for (const KeptFrame& kept : frames)
        if (!kept.view->isDescendant(&view)) return false;
    st = &state(view);
    // Laid out, the view needs the frames found at its other sizes no more,
    // nor the host that found them: a long page laid out so would keep the
    // last hundred-odd solvers for nothing.
    for (KeptFit& fit : st->fits) fit.frames = {};
    st->measuringHost.reset();
    st->laidOutFromFit = true;
    keptSizesChanged();
    const bool was = std::exchange(s_puttingKeptFrames, true);
    for (const KeptFrame& kept : frames) putFrame(*kept.view, kept.frame);
    s_puttingKeptFrames = was;
    return true;
}

void LayoutHost::setFittingTargets(UIView& view, ViewEntry& entry, CGSize target, UILayoutPriority horizontal,
                                   UILayoutPriority vertical) {
    // The last target gives way; one of the same priority only moves.
    const UILayoutPriority priorities[2] = {horizontal, vertical};
    const double values[2] = {target.width, target.height};
    for (int axis = 0; axis < 2; ++axis) {
        cs::Constraint& t = m_targets[axis];
        if (t.isValid() && m_targetPriority[axis] == priorities[axis]) {
            setOwnConstant(t, -values[axis]);
            continue;
        }
        removeOwn(t);
        m_targetPriority[axis] = priorities[axis];
        if (priorities[axis] <= 0) continue;
        t = addOwn(cs::Expression(-values[axis]).add(axis == 0 ? entry.w : entry.h), cs::Relation::equal,
                   priorities[axis],
                   {nullptr, &view, nullptr, axis == 0 ? "width (fitting)" : "height (fitting)"});
    }
}

CGSize LayoutHost::measure(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) {
    auto found = m_views.find(&m_root);
    ViewEntry& entry = found != m_views.end() ? found->second : track(m_root);
    // A width held now and not at the last target (or the other way round)
    // is asked again, as a host built for this target asks it.
    if (m_targetPriority[0] != horizontal) {
        for (UIView* view : m_wrapping) {
            auto it = view ? m_views.find(view) : m_views.end();
            if (it == m_views.end() || it->second.widthProbe != 2 || it->second.widthHeld) continue;
            it->second.widthProbe = 1;
            m_contentDeferred.push_back(view);
        }
    }
    setFittingTargets(m_root, entry, target, horizontal, vertical);
    m_dirty = true;
    update();
    return CGSize(std::max(0.0, clean(valueOf(entry.w))), std::max(0.0, clean(valueOf(entry.h))));
}

}  // namespace UIKit::layout

namespace UIKit::layout {

std::optional<CGSize> LayoutHost::measureContent(UIView& content, CGSize target, UILayoutPriority horizontal,
                                                 UILayoutPriority vertical) {
    if (m_measuring || m_measuringNow || m_updating || content.superview() != &m_root ||
        !content.translatesAutoresizingMaskIntoConstraints())
        return std::nullopt;
    auto keep = shared_from_this();
    if (m_measuredContent && m_measuredContent != &content) finishMeasuring();
    const bool widthByPin = horizontal >= cs::required;
    if (!m_measuredContent) setAsideFor(content, widthByPin);
    ViewEntry& entry = m_views.at(&content);
    if (widthByPin && entry.pins[1].isValid()) {
        // A required width: the pin that holds it is moved there rather than
        // taken out for a target and put back (each reaching every row
        // the width is in).
        const double share = entry.pinShare[1];
        const double constant =
            target.width - (share != 0 ? share * valueOf(m_views.at(entry.pinParent).w) : 0.0);
        if (constant != entry.pinConstant[1]) {
            entry.pinConstant[1] = constant;
            setOwnConstant(entry.pins[1], -constant);
        }
        setFittingTargets(content, entry, target, 0, vertical);
    } else {
        restoreChildPreferences(content);
        removeOwn(entry.pins[1]);
        setFittingTargets(content, entry, target, horizontal, vertical);
    }
    m_measuringNow = true;
    m_dirty = true;
    update();
    m_measuringNow = false;
    // What was measured stays in the solver until the next update, which
    // starts from it.
    markDirty();
    return CGSize(std::max(0.0, clean(valueOf(entry.w))), std::max(0.0, clean(valueOf(entry.h))));
}

// What outside the content view could reach it waits, in activation order,
// and the content view's size is let go of its autoresizing (all but the
// width's pin when `keepWidth`: measuring moves that pin instead). One in
// the solver that reaches nothing inside stays: with the root held at its
// bounds it moves nothing inside, and taking it out and back in cost more
// than the measure.
void LayoutHost::setAsideFor(UIView& content, bool keepWidth) {
    auto reaches = [&](const NSLayoutConstraint& c) {
        for (const LayoutItem* item : {&c.firstItem(), &c.secondItem()}) {
            const UIView* view = item->owningView();
            if (view && view->isDescendant(&content)) return true;
        }
        return false;
    };
    std::vector<NSLayoutConstraint*> outside;
    auto collect = [&](auto& self, UIView& view) -> void {
        if (&view == &content) return;
        if (auto* st = findState(view))
            for (const auto& c : st->installed) outside.push_back(c.get());
        for (const auto& sub : view.subviews()) self(self, *sub);
    };
    collect(collect, m_root);
    std::sort(outside.begin(), outside.end(), [](const NSLayoutConstraint* a, const NSLayoutConstraint* b) {
        return LayoutConstraintAccess::activation(*a) < LayoutConstraintAccess::activation(*b);
    });
    for (NSLayoutConstraint* c : outside) {
        auto it = m_constraints.find(c);
        if (it == m_constraints.end()) continue;
        ConstraintEntry& entry = it->second;
        const auto was = entry.state;
        if (was == ConstraintEntry::State::aside) continue;
        if (was == ConstraintEntry::State::held && !entry.queued && !reaches(*c)) continue;
        if (was == ConstraintEntry::State::held) releaseRetained(*c, entry);
        if (was == ConstraintEntry::State::broken) std::erase(m_broken, c);
        if (entry.queued) {
            std::erase(m_pending, c);
            entry.queued = false;
        }
        entry.state = ConstraintEntry::State::aside;
        m_aside.emplace_back(c, uint8_t(was));
    }
    ViewEntry& entry = track(content);
    restoreChildPreferences(content);
    // The edges' pins stay: what is inside follows the content view's edges
    // alone, so where it sits changes no size.
    if (!keepWidth) removeOwn(entry.pins[1]);
    removeOwn(entry.pins[3]);
    m_measuredContent = &content;
}

// Back from measuring: the content view held where its frame is (which the
// measured size usually already is), then what was set aside.
void LayoutHost::finishMeasuring() {
    UIView& content = *std::exchange(m_measuredContent, nullptr);
    for (auto& t : m_targets) removeOwn(t);
    pinFrame(content, m_views.at(&content));
    release(content);
    restoreAside();
    markDirty();
}

void LayoutHost::restoreAside() {
    const auto aside = std::exchange(m_aside, {});
    for (const auto& [c, was] : aside) {
        auto it = m_constraints.find(c);
        if (it == m_constraints.end()) continue;
        ConstraintEntry& entry = it->second;
        entry.constantStale = false;
        if (ConstraintEntry::State(was) == ConstraintEntry::State::broken) {
            entry.state = ConstraintEntry::State::broken;
            m_broken.push_back(c);
            continue;
        }
        entry.state = ConstraintEntry::State::pending;
        entry.returning = ConstraintEntry::State(was) == ConstraintEntry::State::held
                              ? ConstraintEntry::Return::yields
                              : ConstraintEntry::Return::yieldsToNewer;
        queue(*c, entry);
    }
}

}  // namespace UIKit::layout

// --- Measuring by arithmetic ------------------------------------------------
//
// A view whose constraints tie it to one subview only (edges, sizes, lengths
// of its own) is measured without a solver: each axis is one unknown, the
// subview's length, with the view's length and the subview's place fixed
// lines of it through two required equalities (with one, see solveTwo).
// A view holding two subviews, as a column its title and its content, is
// solved the same way over five lengths an axis (see solvePair).
// The same constraints a host
// measuring it alone would take (its own and the engine's: the target, the
// subview's content and its pull towards no size) are met priority by
// priority, each priority's errors summed, as the solver weighs them. Where
// that leaves one length, it is the solver's; where it leaves several, or the
// shape is any other (guides, views placed by their superview, crossings,
// right to left, baselines, ratios across axes), the solver measures.

namespace UIKit::layout {

namespace {

struct ArithmeticSwitch {
    bool on = true;
    std::uint64_t measured = 0;
};
ArithmeticSwitch& arithmeticSwitch() {
    thread_local ArithmeticSwitch s;
    return s;
}

// a·x + b over the subview's length x.
struct Line {
    double a = 0, b = 0;
    double at(double x) const { return a * x + b; }
};

// A constraint on one axis over (view's length, subview's place, subview's
// length), and the second subview's place and length where there are two.
struct AxisConstraint {
    double length = 0, place = 0, sub = 0, constant = 0;
    cs::Relation relation = cs::Relation::equal;
    double priority = cs::required;
    double secondPlace = 0, secondSub = 0;
};

struct Preference {
    Line line;
    cs::Relation relation;
    double priority;
};

constexpr double flatSlope = 1e-9;

// A view and its subview meet a dozen constraints an axis: kept off the
// heap, as thousands of views are measured so a page.
template <typename T>
using Dozen = boost::container::small_vector<T, 12>;
using Lines = Dozen<std::pair<Line, const AxisConstraint*>>;

// The error a preference leaves at x, and how fast it grows to the right of x.
double slopeAt(const Preference& p, double x) {
    const double r = p.line.at(x);
    switch (p.relation) {
        case cs::Relation::equal:
            return r > 0 ? p.line.a : -p.line.a;
        case cs::Relation::greaterThanOrEqual:
            return r < 0 ? -p.line.a : 0;
        case cs::Relation::lessThanOrEqual:
            return r > 0 ? p.line.a : 0;
    }
    return 0;
}

// The lengths that meet the preferences of one priority best inside
// [lo, hi] (their summed error is convex and piecewise linear); false where
// the answer would hang on rounding. `hull`, where given, adds the largest
// of its lines to the level's error.
bool narrow(const Dozen<Preference>& level, double& lo, double& hi, const Dozen<Line>* hull = nullptr) {
    Dozen<double> points;
    for (const Preference& p : level) {
        if (p.line.a == 0) continue;
        const double x = -p.line.b / p.line.a;
        if (x > lo && x < hi) points.push_back(x);
    }
    if (hull)
        for (size_t i = 0; i < hull->size(); ++i)
            for (size_t j = i + 1; j < hull->size(); ++j) {
                const Line& u = (*hull)[i];
                const Line& v = (*hull)[j];
                if (u.a == v.a) continue;
                const double x = (v.b - u.b) / (u.a - v.a);
                if (!(x > lo && x < hi)) continue;
                // Only where the two lines are the top of the hull does its slope turn.
                const double value = u.at(x);
                bool top = true;
                for (const Line& l : *hull)
                    top = top && l.at(x) <= value + 1e-9 * std::max(1.0, std::abs(value));
                if (top) points.push_back(x);
            }
    std::sort(points.begin(), points.end());
    Dozen<double> edges{lo};
    for (double x : points)
        if (x - edges.back() > 1e-9 * std::max(1.0, std::abs(x))) edges.push_back(x);
    if (edges.size() > 1 && std::isfinite(hi) && hi - edges.back() <= 1e-9 * std::max(1.0, std::abs(hi))) {
        edges.back() = hi;
    } else {
        edges.push_back(hi);
    }
    // Segment i runs from edges[i] to edges[i + 1]; its slope is read inside it.
    auto slopeOf = [&](size_t i) {
        const double from = edges[i], to = edges[i + 1];
        double inside;
        if (std::isinf(from) && std::isinf(to))
            inside = 0;
        else if (std::isinf(from))
            inside = to - 1;
        else if (std::isinf(to))
            inside = from + 1;
        else
            inside = from + (to - from) / 2;
        double slope = 0;
        for (const Preference& p : level) slope += slopeAt(p, inside);
        if (hull && !hull->empty()) {
            const Line* top = &hull->front();
            for (const Line& l : *hull)
                if (l.at(inside) > top->at(inside)) top = &l;
            slope += top->a;
        }
        return slope;
    };
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const double slope = slopeOf(i);
        if (std::abs(slope) < flatSlope) {
            if (slope != 0) return false;
            // A corner of the hull's lines that is not its top leaves it flat on.
            size_t last = i;
            while (last + 2 < edges.size() && slopeOf(last + 1) == 0) ++last;
            lo = edges[i];
            hi = edges[last + 1];
            return true;
        }
        if (slope > 0) {
            lo = hi = edges[i];
            return true;
        }
    }
    lo = hi;
    return true;
}

bool isSizeAttribute(NSLayoutAttribute a) {
    return a == NSLayoutAttribute::width || a == NSLayoutAttribute::height;
}

bool plainAttribute(NSLayoutAttribute a) {
    return isEdge(a) || isSizeAttribute(a) || a == NSLayoutAttribute::centerX ||
           a == NSLayoutAttribute::centerY;
}

// The lengths every required constraint allows; false where none does.
bool hardRange(const Lines& lines, double& lo, double& hi) {
    for (const auto& [line, k] : lines) {
        if (k->priority < cs::required) continue;
        if (std::abs(line.a) < 1e-12) {
            const double r = line.b;
            const bool holds = k->relation == cs::Relation::equal
                                   ? std::abs(r) < 1e-9
                                   : (k->relation == cs::Relation::greaterThanOrEqual ? r > -1e-9 : r < 1e-9);
            if (!holds) return false;
            continue;
        }
        const double x = -line.b / line.a;
        if (k->relation == cs::Relation::equal) {
            lo = std::max(lo, x);
            hi = std::min(hi, x);
        } else if ((k->relation == cs::Relation::greaterThanOrEqual) == (line.a > 0)) {
            lo = std::max(lo, x);
        } else {
            hi = std::min(hi, x);
        }
    }
    return lo <= hi;
}

// The preferences below required met priority by priority while more than
// one length is left; false where the answer would hang on rounding.
bool narrowByPriority(const Lines& lines, double& lo, double& hi) {
    Dozen<double> levels;
    for (const auto& [line, k] : lines)
        if (k->priority < cs::required) levels.push_back(k->priority);
    std::sort(levels.begin(), levels.end(), std::greater<>());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    Dozen<Preference> level;
    for (double priority : levels) {
        if (lo == hi) break;
        level.clear();
        for (const auto& [line, k] : lines)
            if (k->priority == priority) level.push_back({line, k->relation, priority});
        if (!narrow(level, lo, hi)) return false;
    }
    return true;
}

// One axis solved: the subview's place and length, the view's length.
struct AxisFit {
    double length, place, sub;
};

class ArithmeticFit {
public:
    ArithmeticFit(UIView& root, UIView& sub, UIView* second) : m_root(root), m_sub(sub), m_second(second) {}

    bool add(const NSLayoutConstraint& c) {
        const double priority = std::min<double>(c.priority(), cs::required);
        // Near required the solver probes what holds a width: left to it.
        if (!(priority > 0) || (priority > cs::required - 1e-2 && priority < cs::required)) return false;
        const LayoutItem& first = c.firstItem();
        const LayoutItem& second = c.secondItem();
        if (first.guide() || second.guide() || !plainAttribute(c.firstAttribute())) return false;
        const bool alone = second.isNull();
        if (alone ? c.secondAttribute() != NSLayoutAttribute::notAnAttribute
                  : !plainAttribute(c.secondAttribute()))
            return false;
        const bool horizontal = isHorizontal(c.firstAttribute());
        if (alone && !isSizeAttribute(c.firstAttribute())) return false;
        if (!alone && isHorizontal(c.secondAttribute()) != horizontal) return false;
        UIView* space = c.owner();
        if (space != &m_root && space != &m_sub && (!m_second || space != m_second)) return false;
        AxisConstraint k;
        k.relation = relationOf(c.relation());
        k.priority = priority;
        k.constant = -c.constant();
        if (!term(k, first, c.firstAttribute(), 1, space)) return false;
        if (!alone && !term(k, second, c.secondAttribute(), -c.multiplier(), space)) return false;
        m_axes[horizontal ? 0 : 1].push_back(k);
        return true;
    }

    // The view's size, the subviews' frames and what was read on the way.
    std::optional<CGSize> measure(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical,
                                  std::vector<MeasuredRead>& reads, CGRect (&frames)[2]) {
        using Axis = NSLayoutConstraintAxis;
        const UILayoutPriority priorities[2] = {horizontal, vertical};
        const double targets[2] = {target.width, target.height};
        for (int axis = 0; axis < 2; ++axis) {
            const double p = std::min<double>(priorities[axis], cs::required);
            if (p > cs::required - 1e-2 && p < cs::required) return std::nullopt;
            if (p > 0) m_axes[axis].push_back({1, 0, 0, -targets[axis], cs::Relation::equal, p});
        }
        // The root's own content, hugged and resisted at its priorities (text
        // that wraps is left to the solver).
        WrappingShape shape = WrappingShape::unknown;
        if (wrappingLabel(m_root, shape) || shape != WrappingShape::other) return std::nullopt;
        const CGSize own = m_root.intrinsicContentSize();
        const UILayoutPriority ownHug[2] = {m_root.contentHuggingPriority(Axis::horizontal),
                                            m_root.contentHuggingPriority(Axis::vertical)};
        const UILayoutPriority ownResist[2] = {m_root.contentCompressionResistancePriority(Axis::horizontal),
                                               m_root.contentCompressionResistancePriority(Axis::vertical)};
        read(reads, m_root, MeasuredRead::Kind::content, false, shape,
             {own.width, own.height, ownHug[0], ownHug[1], ownResist[0], ownResist[1]});
        for (int axis = 0; axis < 2; ++axis) {
            const double value = axis == 0 ? own.width : own.height;
            if (value == UIViewNoIntrinsicMetric || value < 0) continue;
            m_axes[axis].push_back({1, 0, 0, -value, cs::Relation::greaterThanOrEqual,
                                    std::min<double>(ownResist[axis], cs::required)});
            m_axes[axis].push_back({1, 0, 0, -value, cs::Relation::lessThanOrEqual,
                                    std::min<double>(ownHug[axis], cs::required)});
        }
        if (m_second) return measurePair(reads, frames);
        read(reads, m_sub, MeasuredRead::Kind::pinned, false, WrappingShape::unknown, {});

        WrappingShape subShape = WrappingShape::unknown;
        UIView* wraps = wrappingLabel(m_sub, subShape);
        const UILayoutPriority hug[2] = {m_sub.contentHuggingPriority(Axis::horizontal),
                                         m_sub.contentHuggingPriority(Axis::vertical)};
        const UILayoutPriority resist[2] = {m_sub.contentCompressionResistancePriority(Axis::horizontal),
                                            m_sub.contentCompressionResistancePriority(Axis::vertical)};
        // A stack holding wrapping text whose width the required constraints
        // hold is measured at that width only (as the host's width probe finds).
        const bool probes = wraps && subShape == WrappingShape::stack && hug[0] < widthProbePriority &&
                            resist[0] < widthProbePriority;
        std::optional<double> heldWidth;
        if (probes) {
            Lines lines;
            if (!linesOf(0, lines)) return std::nullopt;
            double lo = -INFINITY, hi = INFINITY;
            if (!hardRange(lines, lo, hi)) return std::nullopt;
            if (lo == hi) heldWidth = lo;
        }
        CGSize content{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
        if (heldWidth) {
            read(reads, m_sub, MeasuredRead::Kind::held, true, subShape,
                 {hug[0], hug[1], resist[0], resist[1]});
        } else {
            content = m_sub.intrinsicContentSize();
            read(reads, m_sub, MeasuredRead::Kind::content, wraps != nullptr, subShape,
                 {content.width, content.height, hug[0], hug[1], resist[0], resist[1]});
        }
        const auto width = solve(0, content.width, hug[0], resist[0]);
        if (!width) return std::nullopt;
        double height = content.height;
        // Wrapping text is as tall as it is at the width it was given; held
        // at no width, it keeps none.
        const double at = clean(heldWidth ? *heldWidth : width->sub);
        if (wraps && (height != UIViewNoIntrinsicMetric || heldWidth) && at >= 0) {
            height = wraps->sizeThatFits({at, 1e6}).height;
            read(reads, m_sub, MeasuredRead::Kind::wrapped, false, subShape, {CGFloat(at), CGFloat(height)});
        } else if (heldWidth) {
            height = UIViewNoIntrinsicMetric;
        }
        const auto tall = solve(1, height, hug[1], resist[1]);
        if (!tall) return std::nullopt;
        // Halfway between two values the frames keep, the solver's rounding
        // and this one's may part: it answers there.
        for (double v : {width->length, width->place, width->sub, tall->length, tall->place, tall->sub, at}) {
            const double scaled = v * 1e6;
            if (std::abs(scaled - std::floor(scaled) - 0.5) < 1e-3) return std::nullopt;
        }
        frames[0] = CGRect(clean(width->place), clean(tall->place), std::max(0.0, clean(width->sub)),
                           std::max(0.0, clean(tall->sub)));
        return CGSize(std::max(0.0, clean(width->length)), std::max(0.0, clean(tall->length)));
    }

private:
    static void read(std::vector<MeasuredRead>& reads, UIView& view, MeasuredRead::Kind kind, bool flag,
                     WrappingShape shape, std::initializer_list<CGFloat> values) {
        MeasuredRead& r = reads.emplace_back(MeasuredRead{&view, kind, flag, shape});
        std::copy(values.begin(), values.end(), r.values);
    }

    // The item's attribute in the owner's bounds, as the host writes it.
    bool term(AxisConstraint& k, const LayoutItem& item, NSLayoutAttribute attribute, double factor,
              UIView* space) {
        UIView* view = item.view();
        const auto [edge, size] = coefficients(attribute, false);
        if (view == &m_root) {
            if (space != &m_root) return false;
            k.length += factor * size;
            return true;
        }
        if (space != &m_root && space != view) return false;
        if (view == &m_sub) {
            k.sub += factor * size;
            if (edge != 0 && space != &m_sub) k.place += factor * edge;
            return true;
        }
        if (!m_second || view != m_second) return false;
        k.secondSub += factor * size;
        if (edge != 0 && space != m_second) k.secondPlace += factor * edge;
        return true;
    }

    // Two required equalities give the view's length and the subview's place
    // as lines of the subview's length; every constraint of the axis becomes
    // a line of it.
    bool linesOf(int axis, Lines& lines) const {
        const auto& all = m_axes[axis];
        const AxisConstraint* pair[2] = {nullptr, nullptr};
        double det = 0;
        for (size_t i = 0; i < all.size() && !pair[0]; ++i) {
            if (all[i].priority < cs::required || all[i].relation != cs::Relation::equal) continue;
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (all[j].priority < cs::required || all[j].relation != cs::Relation::equal) continue;
                det = all[i].length * all[j].place - all[i].place * all[j].length;
                if (std::abs(det) > 1e-9) {
                    pair[0] = &all[i];
                    pair[1] = &all[j];
                    break;
                }
            }
        }
        if (!pair[0]) return false;
        // length·L + place·P = −(sub·x + constant), for both.
        const AxisConstraint& u = *pair[0];
        const AxisConstraint& v = *pair[1];
        m_length = {(-u.sub * v.place + v.sub * u.place) / det,
                    (-u.constant * v.place + v.constant * u.place) / det};
        m_place = {(-v.sub * u.length + u.sub * v.length) / det,
                   (-v.constant * u.length + u.constant * v.length) / det};
        for (const AxisConstraint& k : all) {
            if (&k == pair[0] || &k == pair[1]) continue;
            lines.push_back({Line{k.length * m_length.a + k.place * m_place.a + k.sub,
                                  k.length * m_length.b + k.place * m_place.b + k.constant},
                             &k});
        }
        return true;
    }

    std::optional<AxisFit> solve(int axis, double content, UILayoutPriority hug, UILayoutPriority resist) {
        auto& all = m_axes[axis];
        if (content != UIViewNoIntrinsicMetric && content >= 0) {
            all.push_back({0, 0, 1, -content, cs::Relation::greaterThanOrEqual,
                           std::min<double>(resist, cs::required)});
            all.push_back(
                {0, 0, 1, -content, cs::Relation::lessThanOrEqual, std::min<double>(hug, cs::required)});
        }
        all.push_back({0, 0, 1, 0, cs::Relation::equal, compactPriority});
        Lines lines;
        if (!linesOf(axis, lines)) return solveTwo(axis);
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(lines, lo, hi) || !narrowByPriority(lines, lo, hi)) return std::nullopt;
        if (lo != hi || std::isinf(lo)) return std::nullopt;
        return AxisFit{m_length.at(lo), m_place.at(lo), lo};
    }

    // One required equality on the axis: it gives one of the view's length
    // and the subview's place (`gone`) by the other (`kept`) and the
    // subview's length x. What is left holds where required constraints
    // bound kept by inequalities only and no priority has more than one
    // constraint on kept: at such a priority kept takes the value that meets
    // it best between its bounds, which leaves an error convex in x (the
    // largest of a few lines); met all over what is left of x, it bounds
    // kept from there on; once x is one length, kept is found alone.
    std::optional<AxisFit> solveTwo(int axis) const {
        const auto& all = m_axes[axis];
        // The subview's place goes where it can: the view's length is more often wanted.
        const AxisConstraint* pivot = nullptr;
        for (const bool byPlace : {true, false}) {
            for (const AxisConstraint& k : all) {
                if (k.priority < cs::required || k.relation != cs::Relation::equal) continue;
                if (byPlace ? k.place != 0 : k.length != 0) {
                    pivot = &k;
                    break;
                }
            }
            if (pivot) break;
        }
        if (!pivot) return std::nullopt;
        // gone = g·kept + h·x + c.
        const bool placeGoes = pivot->place != 0;
        const double by = placeGoes ? pivot->place : pivot->length;
        const double g = -(placeGoes ? pivot->length : pivot->place) / by;
        const double h = -pivot->sub / by, c = -pivot->constant / by;
        // Each constraint as y·kept + line(x).
        struct Reduced {
            double y;
            Line line;
            const AxisConstraint* k;
        };
        Dozen<Reduced> reduced;
        for (const AxisConstraint& k : all) {
            if (&k == pivot) continue;
            const double onGone = placeGoes ? k.place : k.length;
            const double onKept = placeGoes ? k.length : k.place;
            Reduced r{onKept + onGone * g, Line{k.sub + onGone * h, k.constant + onGone * c}, &k};
            if (std::abs(r.y) < 1e-12) r.y = 0;
            reduced.push_back(r);
        }
        // kept ≥ every floor, ≤ every ceiling: lines of x.
        Dozen<Line> floors, ceilings;
        Lines hard;
        Dozen<const Reduced*> wanted;
        // y·kept + line(x) against zero, as a bound on kept.
        auto bound = [&](const Line& line, double y, cs::Relation relation) {
            const Line b{-line.a / y, -line.b / y};
            const bool equal = relation == cs::Relation::equal;
            const bool above = relation == cs::Relation::greaterThanOrEqual;
            if (equal || above == (y > 0)) floors.push_back(b);
            if (equal || above != (y > 0)) ceilings.push_back(b);
        };
        for (const Reduced& r : reduced) {
            if (r.y == 0) {
                hard.push_back({r.line, r.k});
            } else if (r.k->priority < cs::required) {
                wanted.push_back(&r);
            } else {
                if (r.k->relation == cs::Relation::equal) return std::nullopt;
                bound(r.line, r.y, r.k->relation);
            }
        }
        static const AxisConstraint apart{0, 0, 0, 0, cs::Relation::greaterThanOrEqual, cs::required};
        auto keepApart = [&](size_t fromFloor, size_t fromCeiling) {
            for (size_t f = 0; f < floors.size(); ++f)
                for (size_t u = 0; u < ceilings.size(); ++u)
                    if (f >= fromFloor || u >= fromCeiling)
                        hard.push_back(
                            {Line{ceilings[u].a - floors[f].a, ceilings[u].b - floors[f].b}, &apart});
        };
        keepApart(0, 0);
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(hard, lo, hi)) return std::nullopt;
        // The error a constraint on kept leaves at kept's best, by x: the
        // largest of a few lines.
        auto hullOf = [&](const Reduced& w) {
            Dozen<Line> hull{Line{0, 0}};
            // w's expression runs from ends[0] to ends[1] as kept goes from floor to ceiling.
            const Dozen<Line>* ends[2] = {&floors, &ceilings};
            if (w.y < 0) std::swap(ends[0], ends[1]);
            auto at = [&](const Line& b) { return Line{w.y * b.a + w.line.a, w.y * b.b + w.line.b}; };
            if (w.k->relation != cs::Relation::greaterThanOrEqual)
                for (const Line& b : *ends[0]) hull.push_back(at(b));
            if (w.k->relation != cs::Relation::lessThanOrEqual)
                for (const Line& b : *ends[1]) {
                    const Line l = at(b);
                    hull.push_back({-l.a, -l.b});
                }
            return hull;
        };
        // No line of the hull above zero anywhere between lo and hi.
        auto zeroOver = [](const Dozen<Line>& hull, double from, double to) {
            return std::all_of(hull.begin(), hull.end(), [&](const Line& l) {
                const bool fromHolds = std::isinf(from) ? l.a > 0 || (l.a == 0 && l.b <= 0) : l.at(from) <= 0;
                const bool toHolds = std::isinf(to) ? l.a < 0 || (l.a == 0 && l.b <= 0) : l.at(to) <= 0;
                return fromHolds && toHolds;
            });
        };
        Dozen<double> levels;
        for (const auto& [line, k] : hard)
            if (k->priority < cs::required) levels.push_back(k->priority);
        for (const Reduced* w : wanted) levels.push_back(w->k->priority);
        std::sort(levels.begin(), levels.end(), std::greater<>());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        // Priority by priority while x is open; a constraint on kept met all
        // over what is left of x becomes one of its bounds.
        Dozen<const Reduced*> open;
        Dozen<Preference> level;
        for (double priority : levels) {
            const Reduced* w = nullptr;
            for (const Reduced* r : wanted) {
                if (r->k->priority != priority) continue;
                if (w) return std::nullopt;
                w = r;
            }
            if (lo == hi) {
                if (w) open.push_back(w);
                continue;
            }
            level.clear();
            for (const auto& [line, k] : hard)
                if (k->priority == priority) level.push_back({line, k->relation, priority});
            const Dozen<Line> hull = w ? hullOf(*w) : Dozen<Line>{};
            if (!narrow(level, lo, hi, w ? &hull : nullptr)) return std::nullopt;
            if (!w) continue;
            if (zeroOver(hull, lo, hi)) {
                const size_t f = floors.size(), u = ceilings.size();
                bound(w->line, w->y, w->k->relation);
                keepApart(f, u);
            } else if (lo == hi) {
                open.push_back(w);
            } else {
                return std::nullopt;
            }
        }
        if (lo != hi || std::isinf(lo)) return std::nullopt;
        const double x = lo;
        // x found: kept alone, between its bounds, priority by priority.
        double kept = -INFINITY, ceiling = INFINITY;
        for (const Line& f : floors) kept = std::max(kept, f.at(x));
        for (const Line& u : ceilings) ceiling = std::min(ceiling, u.at(x));
        if (kept > ceiling) return std::nullopt;
        for (size_t i = 0; i < open.size() && kept != ceiling; ++i) {
            level.clear();
            level.push_back(
                {Line{open[i]->y, open[i]->line.at(x)}, open[i]->k->relation, open[i]->k->priority});
            if (!narrow(level, kept, ceiling)) return std::nullopt;
        }
        if (kept != ceiling || std::isinf(kept)) return std::nullopt;
        const double gone = g * kept + h * x + c;
        return placeGoes ? AxisFit{kept, gone, x} : AxisFit{gone, kept, x};
    }

    // Two subviews: five lengths an axis, the view's and each subview's
    // place and length, in this order.
    static constexpr int lengths = 5;
    static constexpr int placeOf[2] = {1, 3}, subOf[2] = {2, 4};
    struct Affine {
        double c[lengths] = {};
        double k = 0;
    };
    static Affine affineOf(const AxisConstraint& k) {
        return {{k.length, k.place, k.sub, k.secondPlace, k.secondSub}, k.constant};
    }

    // The required equalities of an axis solved for the view's length and
    // the places first: what is left open is at most two lengths, each
    // bounded by the required constraints that touch it alone.
    struct PairAxis {
        Affine of[lengths];
        bool open[lengths] = {true, true, true, true, true};
        double lo[lengths], hi[lengths];
        Dozen<std::pair<Affine, const AxisConstraint*>> rest;

        Affine reduce(const Affine& a) const {
            Affine r;
            r.k = a.k;
            for (int j = 0; j < lengths; ++j) {
                if (a.c[j] == 0) continue;
                for (int i = 0; i < lengths; ++i) r.c[i] += a.c[j] * of[j].c[i];
                r.k += a.c[j] * of[j].k;
            }
            for (double& c : r.c)
                if (std::abs(c) < 1e-12) c = 0;
            return r;
        }
        // The lengths of `r` still open (not held at one value).
        int touching(const Affine& r, int& which) const {
            int count = 0;
            for (int j = 0; j < lengths; ++j)
                if (open[j] && r.c[j] != 0 && lo[j] != hi[j]) {
                    which = j;
                    ++count;
                }
            return count;
        }
        // r with the lengths held at one value put in.
        Affine fixed(Affine r) const {
            for (int j = 0; j < lengths; ++j)
                if (open[j] && r.c[j] != 0 && lo[j] == hi[j]) {
                    r.k += r.c[j] * lo[j];
                    r.c[j] = 0;
                }
            return r;
        }
        double value(int j) const {
            double v = of[j].k;
            for (int i = 0; i < lengths; ++i)
                if (of[j].c[i] != 0) v += of[j].c[i] * lo[i];
            return v;
        }
    };

    bool pairAxis(int axis, PairAxis& p) const {
        for (int j = 0; j < lengths; ++j) {
            p.of[j].c[j] = 1;
            p.lo[j] = -INFINITY;
            p.hi[j] = INFINITY;
        }
        static const int pivotOrder[lengths] = {0, 1, 3, 2, 4};
        for (const AxisConstraint& k : m_axes[axis]) {
            if (k.priority < cs::required || k.relation != cs::Relation::equal) {
                p.rest.push_back({affineOf(k), &k});
                continue;
            }
            const Affine r = p.reduce(affineOf(k));
            int pivot = -1;
            for (int j : pivotOrder)
                if (p.open[j] && std::abs(r.c[j]) > 1e-9) {
                    pivot = j;
                    break;
                }
            if (pivot < 0) {
                if (std::abs(r.k) > 1e-9) return false;
                continue;
            }
            Affine e;
            for (int i = 0; i < lengths; ++i)
                if (i != pivot) e.c[i] = -r.c[i] / r.c[pivot];
            e.k = -r.k / r.c[pivot];
            for (Affine& a : p.of) {
                const double f = a.c[pivot];
                if (f == 0) continue;
                a.c[pivot] = 0;
                for (int i = 0; i < lengths; ++i) a.c[i] += f * e.c[i];
                a.k += f * e.k;
            }
            p.open[pivot] = false;
        }
        if (std::count(std::begin(p.open), std::end(p.open), true) > 2) return false;
        for (auto& [r, k] : p.rest) r = p.reduce(r);
        // Each required constraint left bounds one length; one binding both is the solver's.
        for (int j = 0; j < lengths; ++j) {
            if (!p.open[j]) continue;
            Lines hard;
            for (const auto& [r, k] : p.rest) {
                if (k->priority < cs::required) continue;
                const Affine f = p.fixed(r);
                int which = -1;
                const int count = p.touching(f, which);
                if (count > 1) return false;
                if (count == 1 && which == j) hard.push_back({Line{f.c[j], f.k}, k});
            }
            if (!hardRange(hard, p.lo[j], p.hi[j])) return false;
        }
        Lines still;
        for (const auto& [r, k] : p.rest) {
            if (k->priority < cs::required) continue;
            const Affine f = p.fixed(r);
            int which = -1;
            if (p.touching(f, which) == 0) still.push_back({Line{0, f.k}, k});
        }
        double lo = -INFINITY, hi = INFINITY;
        return hardRange(still, lo, hi);
    }

    // Priority by priority: each preference that touches one open length
    // narrows it alone (the errors of lengths apart add up apart); one that
    // touches both while both are open is left to the solver.
    bool solvePair(int axis, PairAxis& p) const {
        if (!pairAxis(axis, p)) return false;
        Dozen<double> levels;
        for (const auto& [r, k] : p.rest)
            if (k->priority < cs::required) levels.push_back(k->priority);
        std::sort(levels.begin(), levels.end(), std::greater<>());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        Dozen<Preference> level[lengths];
        for (double priority : levels) {
            for (auto& l : level) l.clear();
            bool anyOpen = false;
            for (int j = 0; j < lengths; ++j) anyOpen = anyOpen || (p.open[j] && p.lo[j] != p.hi[j]);
            if (!anyOpen) break;
            for (const auto& [r, k] : p.rest) {
                if (k->priority != priority) continue;
                const Affine f = p.fixed(r);
                int which = -1;
                const int count = p.touching(f, which);
                if (count > 1) return false;
                if (count == 1) level[which].push_back({Line{f.c[which], f.k}, k->relation, priority});
            }
            for (int j = 0; j < lengths; ++j)
                if (!level[j].empty() && !narrow(level[j], p.lo[j], p.hi[j])) return false;
        }
        for (int j = 0; j < lengths; ++j)
            if (p.open[j] && (p.lo[j] != p.hi[j] || std::isinf(p.lo[j]))) return false;
        return true;
    }

    // Two subviews, each one's content and pull towards no size as for one;
    // widths first, as wrapping text is as tall as it is at its width.
    // Not inlined, as fitOwnContent: a deep page nests these once a level.
    [[gnu::noinline]] std::optional<CGSize> measurePair(std::vector<MeasuredRead>& reads,
                                                        CGRect (&frames)[2]) {
        using Axis = NSLayoutConstraintAxis;
        struct Part {
            UIView* view;
            WrappingShape shape = WrappingShape::unknown;
            UIView* wraps = nullptr;
            UILayoutPriority hug[2], resist[2];
            bool probes = false;
            std::optional<double> heldWidth;
            CGSize content{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
        };
        Part parts[2] = {{&m_sub}, {m_second}};
        for (Part& part : parts) {
            UIView& v = *part.view;
            read(reads, v, MeasuredRead::Kind::pinned, false, WrappingShape::unknown, {});
            part.wraps = wrappingLabel(v, part.shape);
            for (const Axis a : {Axis::horizontal, Axis::vertical}) {
                part.hug[int(a)] = v.contentHuggingPriority(a);
                part.resist[int(a)] = v.contentCompressionResistancePriority(a);
            }
            part.probes = part.wraps && part.shape == WrappingShape::stack &&
                          part.hug[0] < widthProbePriority && part.resist[0] < widthProbePriority;
        }
        if (parts[0].probes || parts[1].probes) {
            // Content the other takes at a required priority would hold the
            // width too, or not, by the order the host takes the two in.
            for (const Part& part : parts)
                if (!part.probes &&
                    (part.hug[0] >= widthProbePriority || part.resist[0] >= widthProbePriority))
                    return std::nullopt;
            PairAxis hard;
            if (!pairAxis(0, hard)) return std::nullopt;
            for (int i = 0; i < 2; ++i) {
                if (!parts[i].probes) continue;
                const Affine& x = hard.of[subOf[i]];
                bool held = true;
                for (int j = 0; j < lengths; ++j) held = held && (x.c[j] == 0 || hard.lo[j] == hard.hi[j]);
                if (held) parts[i].heldWidth = hard.value(subOf[i]);
            }
        }
        auto pull = [&](int axis, int i, double content, UILayoutPriority hug, UILayoutPriority resist) {
            AxisConstraint k;
            (i == 0 ? k.sub : k.secondSub) = 1;
            if (content != UIViewNoIntrinsicMetric && content >= 0) {
                k.constant = -content;
                k.relation = cs::Relation::greaterThanOrEqual;
                k.priority = std::min<double>(resist, cs::required);
                m_axes[axis].push_back(k);
                k.relation = cs::Relation::lessThanOrEqual;
                k.priority = std::min<double>(hug, cs::required);
                m_axes[axis].push_back(k);
            }
            k.constant = 0;
            k.relation = cs::Relation::equal;
            k.priority = compactPriority;
            m_axes[axis].push_back(k);
        };
        for (int i = 0; i < 2; ++i) {
            Part& part = parts[i];
            if (part.heldWidth) {
                read(reads, *part.view, MeasuredRead::Kind::held, true, part.shape,
                     {part.hug[0], part.hug[1], part.resist[0], part.resist[1]});
            } else {
                part.content = part.view->intrinsicContentSize();
                read(reads, *part.view, MeasuredRead::Kind::content, part.wraps != nullptr, part.shape,
                     {part.content.width, part.content.height, part.hug[0], part.hug[1], part.resist[0],
                      part.resist[1]});
            }
            pull(0, i, part.content.width, part.hug[0], part.resist[0]);
        }
        PairAxis width, tall;
        if (!solvePair(0, width)) return std::nullopt;
        double at[2];
        for (int i = 0; i < 2; ++i) {
            Part& part = parts[i];
            double height = part.content.height;
            at[i] = clean(part.heldWidth ? *part.heldWidth : width.value(subOf[i]));
            if (part.wraps && (height != UIViewNoIntrinsicMetric || part.heldWidth) && at[i] >= 0) {
                height = part.wraps->sizeThatFits({at[i], 1e6}).height;
                read(reads, *part.view, MeasuredRead::Kind::wrapped, false, part.shape,
                     {CGFloat(at[i]), CGFloat(height)});
            } else if (part.heldWidth) {
                height = UIViewNoIntrinsicMetric;
            }
            pull(1, i, height, part.hug[1], part.resist[1]);
        }
        if (!solvePair(1, tall)) return std::nullopt;
        double values[2][lengths];
        for (int j = 0; j < lengths; ++j) {
            values[0][j] = width.value(j);
            values[1][j] = tall.value(j);
        }
        // As for one subview: halfway between two kept values is the solver's.
        auto halfway = [](double v) {
            const double scaled = v * 1e6;
            return std::abs(scaled - std::floor(scaled) - 0.5) < 1e-3;
        };
        for (const auto& axis : values)
            for (double v : axis)
                if (halfway(v)) return std::nullopt;
        if (halfway(at[0]) || halfway(at[1])) return std::nullopt;
        for (int i = 0; i < 2; ++i)
            frames[i] =
                CGRect(clean(values[0][placeOf[i]]), clean(values[1][placeOf[i]]),
                       std::max(0.0, clean(values[0][subOf[i]])), std::max(0.0, clean(values[1][subOf[i]])));
        return CGSize(std::max(0.0, clean(values[0][0])), std::max(0.0, clean(values[1][0])));
    }

    UIView& m_root;
    UIView& m_sub;
    UIView* m_second;
    Dozen<AxisConstraint> m_axes[2];
    mutable Line m_length, m_place;
};

// A view no constraint ties to a subview (a stack whose arranged views it
// places itself): each axis is its own length alone, held by its own
// constraints, the target and its content; text it holds is as tall as it
// is at the width found, or, where the required constraints hold that
// width, at that width only (as the host's width probe finds).
[[gnu::noinline]] std::optional<CGSize> fitOwnContent(UIView& view,
                                                      std::span<NSLayoutConstraint* const> found,
                                                      CGSize target, UILayoutPriority horizontal,
                                                      UILayoutPriority vertical,
                                                      std::vector<MeasuredRead>& reads) {
    using Axis = NSLayoutConstraintAxis;
    for (const auto& sub : view.subviews())
        if (!isPlacedBySuperview(*sub) && !sub->translatesAutoresizingMaskIntoConstraints())
            return std::nullopt;
    // Each constraint as a line of the axis's length, kept with its relation and priority.
    Dozen<AxisConstraint> own[2];
    auto add = [&](int axis, double a, double b, cs::Relation relation, double priority) {
        own[axis].push_back({a, 0, 0, b, relation, priority});
    };
    for (const NSLayoutConstraint* c : found) {
        const double priority = std::min<double>(c->priority(), cs::required);
        if (!(priority > 0) || (priority > cs::required - 1e-2 && priority < cs::required))
            return std::nullopt;
        const NSLayoutAttribute first = c->firstAttribute(), second = c->secondAttribute();
        if (c->owner() != &view || c->firstItem().view() != &view || !isSizeAttribute(first))
            return std::nullopt;
        const int axis = first == NSLayoutAttribute::width ? 0 : 1;
        double a = 1;
        if (!c->secondItem().isNull()) {
            if (c->secondItem().view() != &view || second != first) return std::nullopt;
            a -= c->multiplier();
        } else if (second != NSLayoutAttribute::notAnAttribute) {
            return std::nullopt;
        }
        add(axis, a, -c->constant(), relationOf(c->relation()), priority);
    }
    const UILayoutPriority priorities[2] = {horizontal, vertical};
    const double targets[2] = {target.width, target.height};
    for (int axis = 0; axis < 2; ++axis) {
        const double p = std::min<double>(priorities[axis], cs::required);
        if (p > cs::required - 1e-2 && p < cs::required) return std::nullopt;
        if (p > 0) add(axis, 1, -targets[axis], cs::Relation::equal, p);
    }
    WrappingShape shape = WrappingShape::unknown;
    UIView* wraps = wrappingLabel(view, shape);
    const UILayoutPriority hug[2] = {view.contentHuggingPriority(Axis::horizontal),
                                     view.contentHuggingPriority(Axis::vertical)};
    const UILayoutPriority resist[2] = {view.contentCompressionResistancePriority(Axis::horizontal),
                                        view.contentCompressionResistancePriority(Axis::vertical)};
    auto solveAxis = [&](int axis, double content) -> std::optional<double> {
        if (content != UIViewNoIntrinsicMetric && content >= 0) {
            add(axis, 1, -content, cs::Relation::greaterThanOrEqual,
                std::min<double>(resist[axis], cs::required));
            add(axis, 1, -content, cs::Relation::lessThanOrEqual, std::min<double>(hug[axis], cs::required));
        }
        Lines all;
        for (const AxisConstraint& k : own[axis]) all.push_back({Line{k.length, k.constant}, &k});
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(all, lo, hi) || !narrowByPriority(all, lo, hi)) return std::nullopt;
        if (lo != hi || std::isinf(lo)) return std::nullopt;
        return lo;
    };
    std::optional<double> heldWidth;
    if (wraps && shape == WrappingShape::stack && hug[0] < widthProbePriority &&
        resist[0] < widthProbePriority) {
        Lines hard;
        for (const AxisConstraint& k : own[0]) hard.push_back({Line{k.length, k.constant}, &k});
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(hard, lo, hi)) return std::nullopt;
        if (lo == hi) heldWidth = lo;
    }
    CGSize content{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    auto note = [&](MeasuredRead::Kind kind, bool flag, std::initializer_list<CGFloat> values) {
        MeasuredRead& r = reads.emplace_back(MeasuredRead{&view, kind, flag, shape});
        std::copy(values.begin(), values.end(), r.values);
    };
    if (heldWidth) {
        note(MeasuredRead::Kind::held, true, {hug[0], hug[1], resist[0], resist[1]});
    } else {
        content = view.intrinsicContentSize();
        note(MeasuredRead::Kind::content, wraps != nullptr,
             {content.width, content.height, hug[0], hug[1], resist[0], resist[1]});
    }
    const auto width = solveAxis(0, content.width);
    if (!width) return std::nullopt;
    double height = content.height;
    const double at = clean(*width);
    if (wraps && (height != UIViewNoIntrinsicMetric || heldWidth) && at >= 0) {
        height = wraps->sizeThatFits({at, 1e6}).height;
        note(MeasuredRead::Kind::wrapped, false, {CGFloat(at), CGFloat(height)});
    } else if (heldWidth) {
        height = UIViewNoIntrinsicMetric;
    }
    const auto tall = solveAxis(1, height);
    if (!tall) return std::nullopt;
    for (double v : {*width, *tall, at}) {
        const double scaled = v * 1e6;
        if (std::abs(scaled - std::floor(scaled) - 0.5) < 1e-3) return std::nullopt;
    }
    return CGSize(std::max(0.0, clean(*width)), std::max(0.0, clean(*tall)));
}

}  // namespace

std::optional<KeptFit> LayoutHost::fitByArithmetic(UIView& view, CGSize target, UILayoutPriority horizontal,
                                                   UILayoutPriority vertical) {
    if (!arithmeticSwitch().on || isRightToLeft(&view) || dynamic_cast<UIScrollView*>(&view))
        return std::nullopt;
    // The constraints a host measuring the view alone takes in (addSubtree):
    // a few a view, off the heap, as views are measured thousands of times a page.
    boost::container::small_vector<NSLayoutConstraint*, 16> found;
    bool placedInside = false;
    auto walk = [&](auto& self, UIView& v) -> void {
        if (&v != &view && isPlacedBySuperview(v)) {
            placedInside = true;
            return;
        }
        if (auto* st = findState(v))
            for (const auto& c : st->installed) found.push_back(c.get());
        for (size_t i = 0; i < v.subviews().size(); ++i) self(self, *v.subviews()[i]);
    };
    walk(walk, view);
    const std::span<NSLayoutConstraint* const> all(found.data(), found.size());
    if (placedInside && reachesPlacedContent(all, view)) return std::nullopt;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const NSLayoutConstraint* c) { return sharesStackLength(*c); }),
                found.end());
    // One subview, or two (a title above its content).
    UIView* subs[2] = {nullptr, nullptr};
    for (const NSLayoutConstraint* c : found) {
        for (const LayoutItem* item : {&c->firstItem(), &c->secondItem()}) {
            UIView* v = item->view();
            if (!v || v == &view || v == subs[0] || v == subs[1]) continue;
            if (v->superview() != &view || subs[1]) return std::nullopt;
            subs[subs[0] ? 1 : 0] = v;
        }
    }
    // The reads are gathered with room to spare and kept at their own size:
    // a page keeps thousands of fits.
    std::vector<MeasuredRead> reads;
    reads.reserve(8);
    if (!subs[0]) {
        KeptFit kept;
        const auto size =
            fitOwnContent(view, {found.data(), found.size()}, target, horizontal, vertical, reads);
        if (!size) return std::nullopt;
        kept.size = *size;
        kept.reads = KeptReads(reads);
        ++arithmeticSwitch().measured;
        return kept;
    }
    for (UIView* sub : subs) {
        if (!sub) continue;
        if (isPinned(*sub) || isRightToLeft(sub)) return std::nullopt;
        if (const ViewLayoutState* st = findState(*sub); st && (st->island || st->holdsRows))
            return std::nullopt;
    }
    // On the heap: measuring nests once a level of a deep page, and the
    // fit's lines would stay on the stack through every level below.
    auto fit = std::make_unique<ArithmeticFit>(view, *subs[0], subs[1]);
    for (const NSLayoutConstraint* c : found)
        if (!fit->add(*c)) return std::nullopt;
    KeptFit kept;
    CGRect frames[2];
    const auto size = fit->measure(target, horizontal, vertical, reads, frames);
    if (!size) return std::nullopt;
    kept.size = *size;
    kept.reads = KeptReads(reads);
    kept.frames.reserve(subs[1] ? 2 : 1);
    for (int i = 0; i < 2; ++i)
        if (subs[i]) kept.frames.push_back({subs[i], frames[i]});
    ++arithmeticSwitch().measured;
    return kept;
}

void setMeasuresByArithmetic(bool on) {
    arithmeticSwitch().on = on;
}

std::uint64_t measuredByArithmetic() {
    return arithmeticSwitch().measured;
}

}  // namespace UIKit::layout
