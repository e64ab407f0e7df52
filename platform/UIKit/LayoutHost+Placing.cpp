// Views and guides as the solver's variables: frames held by autoresizing or
// by the superview, content sizes as the view's own preferences, and the
// system guides tied to their views.

#include "UIKit/LayoutHost+Parts.h"

namespace UIKit::layout {

using namespace hosting;

namespace {

// A guide for readable text fills its margins up to this priority, then
// stays within the readable width.
constexpr double readableFillPriority = 999.5;

}  // namespace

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
        ties.push_back({cs::Relation::equal, cs::required, in.left + in.right});     // w = W − l − r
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

}  // namespace UIKit::layout
