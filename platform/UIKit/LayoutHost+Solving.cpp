// Constraints into and out of the solver in activation order, conflicts
// broken and said, the solver brought up to the views' changes, and the
// solved frames applied.

#include "UIKit/LayoutHost+Parts.h"

namespace UIKit::layout {

using namespace hosting;

namespace {

// Where the constraints leave a scroll view's content size free, it rests
// at the size last set by hand (none: no size): above the pull towards no
// size, so content of no size of its own fills a size set by hand.
constexpr double heldContentPriority = 0.05;

std::string describeView(const UIView* view) {
    if (!view) return "nil";
    const std::string& id = view->accessibilityIdentifier();
    return view->className() + (id.empty() ? "" : "(" + id + ")");
}

// Islands whose hosts changed since the end of the last layout pass over them.
std::vector<std::weak_ptr<LayoutHost>>& changedIslands() {
    thread_local std::vector<std::weak_ptr<LayoutHost>> islands;
    return islands;
}

}  // namespace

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

}  // namespace UIKit::layout
