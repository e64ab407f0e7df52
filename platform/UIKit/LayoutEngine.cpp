#include "UIKit/LayoutEngine.h"

#include "UIKit/LayoutHost.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace UIKit {

void LayoutGuideAccess::setOwner(UILayoutGuide& guide, UIView* owner) { guide.m_owningView = owner; }
void LayoutGuideAccess::setFrame(UILayoutGuide& guide, CGRect frame) { guide.m_frame = frame; }

namespace {
LayoutDiagnosticHandler& diagnosticHandler() {
    static LayoutDiagnosticHandler handler;
    return handler;
}
}  // namespace

void setLayoutDiagnosticHandler(LayoutDiagnosticHandler handler) {
    diagnosticHandler() = std::move(handler);
}

namespace layout {

namespace {

const char stateKey = 0;

// Whether laying out the view's subviews takes constraints at all.
bool usesConstraints(const UIView& view) {
    if (auto* st = findState(view);
        st && ((st->guides && !st->guides->added.empty()) || !st->installed.empty()))
        return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& s) { return !s->translatesAutoresizingMaskIntoConstraints(); });
}

bool hasConstraintsInside(UIView& view) {
    if (usesConstraints(view)) return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& s) { return hasConstraintsInside(*s); });
}

LayoutHost* hostTracking(const UIView& view) {
    auto* st = findState(view);
    if (!st) return nullptr;
    return st->trackedBy.expired() ? nullptr : st->trackedHost;
}

}  // namespace

void reportDiagnostic(const std::string& message) {
    if (const auto& handler = diagnosticHandler()) {
        handler(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

bool isHorizontal(NSLayoutAttribute a) {
    switch (a) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::leading:
        case NSLayoutAttribute::trailing:
        case NSLayoutAttribute::centerX:
        case NSLayoutAttribute::width: return true;
        default: return false;
    }
}

ViewLayoutState::ViewLayoutState() : node(new detail::LayoutItemNode) {}

ViewLayoutState::~ViewLayoutState() {
    node->ownerGone();
    LayoutHost::forgetMeasurements(*this);
    // The view is going: its constraints and guides no longer belong anywhere.
    for (auto& c : installed) LayoutConstraintAccess::setOwner(*c, nullptr);
    if (guides) {
        for (auto* g : {&guides->safeArea, &guides->margins, &guides->readable}) {
            if (*g) LayoutGuideAccess::setOwner(**g, nullptr);
        }
        for (auto& g : guides->added) LayoutGuideAccess::setOwner(*g, nullptr);
    }
}

ViewLayoutState& state(const UIView& view) {
    auto* host = const_cast<UIView*>(&view);
    if (auto* existing = findState(view)) return *existing;
    auto created = std::make_shared<ViewLayoutState>();
    created->node->view = host;
    host->setAssociatedObject(&stateKey, created);
    return *created;
}

ViewLayoutState* findState(const UIView& view) {
    return static_cast<ViewLayoutState*>(view.associatedPointer(&stateKey));
}

UIView* commonAncestor(UIView* a, UIView* b) {
    if (!a) return b;
    if (!b) return a;
    for (UIView* v = a; v; v = v->superview()) {
        if (b->isDescendant(v)) return v;
    }
    return nullptr;
}

UIView& rootOf(const UIView& view) {
    const UIView* v = &view;
    while (v->superview()) v = v->superview();
    return const_cast<UIView&>(*v);
}

namespace {
bool markedIsland(const UIView& view) {
    auto* st = findState(view);
    return st && st->island;
}

bool holdsIsland(const UIView& view) {
    if (markedIsland(view)) return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& s) { return holdsIsland(*s); });
}

// Islands do not nest: one that comes to hold another (a table in a row)
// lays out with the tree around it, as its rows' islands do on their own.
void keepIslandsApart(UIView& view) {
    std::vector<UIView*> outer;
    for (UIView* v = view.superview(); v; v = v->superview()) {
        if (markedIsland(*v)) outer.push_back(v);
    }
    if (outer.empty() || !holdsIsland(view)) return;
    for (auto it = outer.rbegin(); it != outer.rend(); ++it) {
        state(**it).holdsRows = true;
        dissolveIsland(**it);
    }
}
}  // namespace

// The outermost island wins, and none below a view that holds rows. A view
// that lays out alone is the top of a tree of its own.
UIView& hostRootOf(const UIView& view) {
    const UIView* island = nullptr;
    const UIView* v = &view;
    for (; v->superview(); v = v->superview()) {
        auto* st = findState(*v);
        if (!st) continue;
        if (st->holdsRows) island = nullptr;
        if (st->island) island = v;
        if (laysOutAlone(*st)) break;
    }
    return const_cast<UIView&>(island ? *island : *v);
}

bool rowsStayInTree(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        auto* st = findState(*v);
        if (st && st->holdsRows) return true;
        if (st && laysOutAlone(*st)) break;
    }
    return false;
}

bool laysOutAlone(const ViewLayoutState& st) {
    return st.placedBySuperview && !st.reachedFromOutside && !st.inIsland;
}

bool laysOutAlone(const UIView& view) {
    const ViewLayoutState* st = findState(view);
    return st && laysOutAlone(*st);
}

namespace {
// The item lies inside `view`: below it, or one of its guides.
bool itemInside(const LayoutItem& item, const UIView& view, const UIView& owner) {
    const UIView* at = item.owningView();
    if (!at || (!item.guide() && at == &owner)) return false;
    if (!item.guide()) at = at->superview();
    for (; at && at != &owner; at = at->superview()) {
        if (at == &view) return true;
    }
    return false;
}

bool insideIsland(const UIView& view) {
    for (const UIView* v = view.superview(); v; v = v->superview()) {
        if (markedIsland(*v)) return true;
    }
    return false;
}

// The subtree came into an island: the views laying out alone in it lay
// out in the island's host from now on, their own hosts let go (the caller
// gives the subtree to the island's host).
void joinIsland(UIView& top) {
    if (auto* st = findState(top); st && laysOutAlone(*st)) {
        st->inIsland = true;
        if (auto own = std::move(st->host)) own->discard();
    }
    for (size_t i = 0; i < top.subviews().size(); ++i) joinIsland(*top.subviews()[i]);
}

bool reachedFromOutside(const UIView& view) {
    for (const UIView* above = view.superview(); above; above = above->superview()) {
        const ViewLayoutState* st = findState(*above);
        if (!st) continue;
        for (const auto& c : st->installed) {
            if (itemInside(c->firstItem(), view, *above) || itemInside(c->secondItem(), view, *above))
                return true;
        }
    }
    return false;
}

// Hosts of views laying out alone built during the current pass.
std::vector<LayoutItem>& aloneHosts() {
    thread_local std::vector<LayoutItem> hosts;
    return hosts;
}

// The view lays out with the tree around it now: what its own host held
// goes there.
void joinTreeAround(UIView& view) {
    ViewLayoutState& st = state(view);
    if (auto own = std::move(st.host)) own->discard();
    if (auto* host = hostOf(view)) host->addSubtree(view);
    view.setNeedsLayout();
}

// Its subtree is laid out: what moved since is brought in, what broke is
// said, and the host goes. Unless a change inside (a block's height
// following its table's rows, measured as they tiled) asked the view's
// stack to arrange again: the frame the view holds answers what it asked
// before, and what broke at it is the stale frame's, not the layout's. The
// view lays out again in the frame the stack gives it next, where a break
// that holds is found and said.
void letGoAloneHost(UIView& view) {
    ViewLayoutState* st = findState(view);
    if (st) st->laidOutFromFit = false;
    if (!st || !st->host || !laysOutAlone(*st)) return;
    auto host = st->host;
    const UIView* stack = view.superview();
    const bool arrangedAgain = stack && stack->needsLayout();
    if (!arrangedAgain) {
        if (host->hasChanges()) host->update();
        host->reportBroken();
    }
    if (st->host != host) return;
    st->host.reset();
    host->discard();
    if (arrangedAgain) view.setNeedsLayout();
}

void letGoAloneHosts() {
    for (const auto& item : std::exchange(aloneHosts(), {})) {
        if (auto* view = item.view()) letGoAloneHost(*view);
    }
}
}  // namespace

namespace {
// The view's content size may have changed: the host holding it reads it
// again, and the views above lay out again (containers sized by their
// content may change all the way up). Marking each ancestor looks for the
// window from there; an ancestor already marked is skipped, and the root,
// asked last, schedules the pass when it is the window.
void contentSizeMayHaveChanged(UIView& view, bool now) {
    if (auto* host = hostTracking(view)) {
        if (now) {
            host->intrinsicSizeDidChange(view);
        } else {
            host->intrinsicSizeMayHaveChanged(view);
        }
    }
    UIView* root = &view;
    for (UIView* v = view.superview(); v; v = v->superview()) {
        if (!v->needsLayout()) v->setNeedsLayout();
        // A reused row given another record: the stacks holding its text.
        if (auto* host = hostTracking(*v)) host->wrappingContentDidChange(*v);
        root = v;
    }
    if (root != &view) root->setNeedsLayout();
}
}  // namespace

void constraintsDidChangeInside(UIView& owner) {
    for (UIView* v = &owner; v->superview(); v = v->superview()) {
        auto* st = findState(*v);
        if (!st || !st->placedBySuperview) continue;
        // What the stack kept of this view is forgotten already
        // (contentDidChange), what its other views measured holds: the
        // stack measures this one again, not all of them.
        UIView& stack = *v->superview();
        contentSizeMayHaveChanged(stack, false);
        if (!stack.needsLayout()) stack.setNeedsLayout();
        return;
    }
}

void constraintWillJoin(const NSLayoutConstraint& c, UIView& owner) {
    for (const LayoutItem* item : {&c.firstItem(), &c.secondItem()}) {
        // A view item is reached at its frame, which the host around holds.
        const UIView* at = item->owningView();
        if (!at || (!item->guide() && at == &owner)) continue;
        if (!item->guide()) at = at->superview();
        for (; at && at != &owner; at = at->superview()) {
            ViewLayoutState* st = findState(*at);
            if (!st || !laysOutAlone(*st)) continue;
            st->reachedFromOutside = true;
            joinTreeAround(const_cast<UIView&>(*at));
        }
    }
}

LayoutHost* hostOf(const UIView& view) {
    auto* st = findState(hostRootOf(view));
    return st ? st->host.get() : nullptr;
}

void setIsland(UIView& view) {
    state(view).island = true;
}

bool isIsland(const UIView& view) {
    return markedIsland(view) && &hostRootOf(view) == &view;
}

void dissolveIsland(UIView& view) {
    auto* st = findState(view);
    if (!st || !isIsland(view)) return;
    st->island = false;
    if (!view.superview()) return;
    if (auto own = std::move(st->host)) own->discard();
    if (auto* host = hostOf(view)) host->addSubtree(view);
}

std::optional<CGSize> measureInIsland(UIView& island, UIView& content, CGSize target,
                                      UILayoutPriority horizontal, UILayoutPriority vertical) {
    auto* st = findState(island);
    if (!st || !isIsland(island) || content.superview() != &island) return std::nullopt;
    const bool fresh = !st->host;
    if (fresh) {
        st->host = LayoutHost::forTree(island);
        st->host->addSubtree(island);
        st->host->followScripts();
    }
    auto keep = st->host;
    auto size = keep->measureContent(content, target, horizontal, vertical);
    if (fresh) keep->keepScript();
    return size;
}

std::optional<std::uint64_t> islandInputsVersion(const UIView& island) {
    const auto* st = findState(island);
    if (!st || !st->host || !isIsland(island)) return std::nullopt;
    return st->host->inputsVersion();
}

void setPlacedBySuperview(UIView& view, bool placed) {
    auto& st = state(view);
    if (st.placedBySuperview == placed) return;
    const bool wasAlone = laysOutAlone(st);
    st.placedBySuperview = placed;
    st.inIsland = placed && insideIsland(view);
    // Inside an island it lays out with the island whatever reaches it.
    st.reachedFromOutside = placed && !st.inIsland && reachedFromOutside(view);
    if (auto* host = hostTracking(view)) host->placementDidChange(view);
    if (laysOutAlone(st) == wasAlone) return;
    if (wasAlone) {
        joinTreeAround(view);
        return;
    }
    // The host around takes out what it held inside the view.
    if (UIView* parent = view.superview()) {
        if (auto* host = hostOf(*parent)) host->removeSubtree(view);
    }
    view.setNeedsLayout();
}

ConstraintLayoutEngine::~ConstraintLayoutEngine() = default;

void ConstraintLayoutEngine::layoutSubviews(UIView& view) {
    UIView& root = hostRootOf(view);
    auto* rootState = findState(root);
    LayoutHost* host = rootState ? rootState->host.get() : nullptr;
    bool fresh = false;
    if (!host) {
        if (!usesConstraints(view)) return;
        if (rootState && rootState->laidOutFromFit) {
            // Its views are where the fit put them, these among them.
            if (&root != &view) return;
            rootState->laidOutFromFit = false;
        }
        if (&root == &view && laysOutAlone(root) && LayoutHost::layOutFromFit(view)) {
            aloneHosts().emplace_back(root);
            return;
        }
        auto& st = state(root);
        st.host = LayoutHost::forTree(root);
        host = st.host.get();
        host->addSubtree(root);
        fresh = laysOutAlone(st);
        if (fresh) aloneHosts().emplace_back(root);
    }
    // Keep the host alive: applying frames runs view code.
    auto keep = host->shared_from_this();
    host->refresh(view);
    host->update();
    // A host built again starts from nothing it moved: every frame it holds
    // is put in place, not only those that moved from zero.
    if (fresh) host->applyAll();
    host->applyChildren(view);
}

std::optional<CGSize> ConstraintLayoutEngine::fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal,
                                                          UILayoutPriority vertical) {
    // A stack view's content size measures its arranged views: asked only
    // when nothing inside is constrained.
    if (!hasConstraintsInside(view)) {
        const CGSize intrinsic = view.intrinsicContentSize();
        if (intrinsic.width == UIViewNoIntrinsicMetric && intrinsic.height == UIViewNoIntrinsicMetric) {
            // A view that is sized by constraints (or by its stack) and has
            // none, nor any content, asks for nothing: it takes the target.
            // Its frame is what the last layout gave it; measured at it, a
            // stack's filler would keep the room it was given once and
            // squeeze its neighbours when they come back.
            if (!view.translatesAutoresizingMaskIntoConstraints())
                return CGSize{std::max<CGFloat>(0, target.width), std::max<CGFloat>(0, target.height)};
            return std::nullopt;
        }
    }
    return LayoutHost::measureAlone(view, target, horizontal, vertical);
}

void ConstraintLayoutEngine::viewWillLeaveSuperview(UIView& view) {
    contentDidChange(view);
    if (view.superview()) subtreeDidChange(*view.superview());
    std::vector<NSLayoutConstraint::Pointer> reaching;
    for (UIView* v = view.superview(); v; v = v->superview()) {
        auto* st = findState(*v);
        if (!st) continue;
        for (const auto& c : st->installed) {
            for (const LayoutItem* item : {&c->firstItem(), &c->secondItem()}) {
                UIView* owner = item->owningView();
                if (owner && owner->isDescendant(&view)) {
                    reaching.push_back(c);
                    break;
                }
            }
        }
    }
    NSLayoutConstraint::deactivate(reaching);
    // An island takes its host along.
    if (!isIsland(view)) {
        if (auto* host = hostOf(view)) host->removeSubtree(view);
    }
    // Any other host outside the subtree that still holds a view of it (a
    // row's views held by the tree around its table before the row laid out
    // on its own) lets go too: its entries would outlive the views.
    std::vector<std::shared_ptr<LayoutHost>> holders;
    auto gather = [&](auto& self, UIView& v) -> void {
        if (auto* st = findState(v)) {
            auto h = st->trackedBy.lock();
            if (h && h->tracks(v) && &h->root() != &view && !h->root().isDescendant(&view) &&
                std::find(holders.begin(), holders.end(), h) == holders.end())
                holders.push_back(std::move(h));
        }
        for (size_t i = 0; i < v.subviews().size(); ++i) self(self, *v.subviews()[i]);
    };
    gather(gather, view);
    for (const auto& h : holders) h->letGoOf(view);
}

void ConstraintLayoutEngine::intrinsicContentSizeDidChange(UIView& view) {
    contentDidChange(view, {.ownSize = true});
    // A label's lines or a text view's scrolling may have changed whether it wraps.
    subtreeDidChange(view);
    contentSizeMayHaveChanged(view, true);
}

void ConstraintLayoutEngine::viewDidChange(UIView& view, LayoutChange change) {
    switch (change) {
        case LayoutChange::movedToSuperview:
        case LayoutChange::geometry:
        case LayoutChange::placement:
            contentDidChange(view, {.geometry = change == LayoutChange::geometry});
            break;
        default:
            break;
    }
    switch (change) {
        case LayoutChange::movedToSuperview: {
            if (view.superview()) {
                subtreeDidChange(*view.superview());
                // Wrapping text may have joined the views above.
                for (UIView* v = view.superview(); v; v = v->superview()) {
                    if (auto* host = hostTracking(*v)) host->wrappingContentDidChange(*v);
                }
            }
            keepIslandsApart(view);
            // A root joining a tree gives its constraints to the tree's
            // host; an island keeps its own.
            if (isIsland(view)) break;
            if (view.superview() && insideIsland(view)) joinIsland(view);
            if (auto* st = findState(view); st && st->host) {
                st->host->discard();
                st->host.reset();
            }
            if (auto* host = hostOf(view)) host->addSubtree(view);
            break;
        }
        case LayoutChange::geometry: {
            LayoutHost* tracking = hostTracking(view);
            if (tracking) tracking->geometryDidChange(view, m_passDepth > 0);
            ViewLayoutState* st = findState(view);
            if (!st) break;
            // A view laying out alone: its own host holds its size as the root's.
            if (laysOutAlone(*st)) {
                st->laidOutFromFit = false;
                if (st->host && st->host.get() != tracking)
                    st->host->geometryDidChange(view, m_passDepth > 0);
                break;
            }
            // Inside one whose host is gone: what is tied to this view moves
            // when it lays out again.
            if (!tracking && !puttingKeptFrames()) {
                UIView& root = hostRootOf(view);
                if (&root != &view && laysOutAlone(root) && !state(root).host) {
                    state(root).laidOutFromFit = false;
                    root.setNeedsLayout();
                }
            }
            break;
        }
        case LayoutChange::placement:
            if (auto* host = hostTracking(view)) host->placementDidChange(view);
            break;
        case LayoutChange::layoutPassStarting:
            ++m_passDepth;
            break;
        case LayoutChange::layoutPassFinished:
            --m_passDepth;
            if (auto* host = hostOf(view)) {
                auto keep = host->shared_from_this();
                if (host->hasChanges()) host->update();
                host->reportBroken();
            }
            LayoutHost::finishIslands(view);
            if (m_passDepth == 0) letGoAloneHosts();
            break;
        case LayoutChange::subtreeLaidOut:
            letGoAloneHost(view);
            break;
    }
}

}  // namespace layout
}  // namespace UIKit
