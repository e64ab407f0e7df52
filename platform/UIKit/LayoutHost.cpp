// The layout host's life: made over a tree or a view measured alone, and
// letting go of the views it holds. Its parts are the files LayoutHost+Parts.h names.

#include "UIKit/LayoutHost+Parts.h"

namespace UIKit::layout {

using namespace hosting;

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

}  // namespace UIKit::layout
