/*
 * Keeps a list view's row counts, visible cells, selection and pools of reusable views, and
 * reaches the view itself through hooks. An update starts by loading the old counts, then collects
 * changes until the outermost end. The in-place path for pure row reloads leaves the batch
 * untouched when it declines, so the full path can still take it, resolve it and carry cells and
 * selection to their new positions. Finishing comes last: it clears away leftover cells and
 * releases the completions.
 */
#include "UIKit/ListViewCore.h"

#include "Base/Fatal.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <utility>

namespace UIKit {

using Foundation::IndexPath;

// --- Registry -----------------------------------------------------------------

void ReuseRegistry::registerFactory(const std::string& key, Factory factory) {
    // Pooled views came from the earlier factory, so they are thrown away with it; otherwise a
    // dequeue could still return one of the old kind.
    m_factories[key] = std::move(factory);
    m_pools.erase(key);
}

std::shared_ptr<UIView> ReuseRegistry::dequeue(const std::string& key, const std::string& reuseIdentifier,
                                               const std::function<void(UIView&)>& prepare) {
    // A pooled view is preferred, the latest returned first, and only such a view goes through
    // prepare. One fresh from the factory is returned as made. Without a pooled view or a factory
    // the result is null.
    if (auto pool = m_pools.find(key); pool != m_pools.end() && !pool->second.empty()) {
        auto view = std::move(pool->second.back());
        pool->second.pop_back();
        if (prepare) prepare(*view);
        return view;
    }
    auto factory = m_factories.find(key);
    if (factory == m_factories.end()) return nullptr;
    return factory->second(reuseIdentifier);
}

void ReuseRegistry::enqueue(const std::string& key, std::shared_ptr<UIView> view) {
    // A null view, or one whose key has no factory, is let go instead of pooled.
    if (view && isRegistered(key)) m_pools[key].push_back(std::move(view));
}

std::string ReuseRegistry::findKey(const std::function<bool(const std::string&)>& predicate) const {
    for (const auto& [key, factory] : m_factories) {
        if (predicate(key)) return key;
    }
    return {};
}

// --- Core -------------------------------------------------------------------------

ListViewCore::ListViewCore(Hooks hooks, const char* element, const char* container, const char* className)
    : m_hooks(std::move(hooks)), m_element(element), m_container(container), m_className(className) {}

ListViewCore::~ListViewCore() = default;

std::shared_ptr<UIView> ListViewCore::dequeueCell(const std::string& reuseIdentifier,
                                                  std::string_view unregisteredPrefix) {
    // Messages are made only on failure: every row on screen comes through here.
    if (!m_cells.isRegistered(reuseIdentifier)) {
        Base::fatal(std::string(unregisteredPrefix) + reuseIdentifier +
                    " - must register a nib or a class for the identifier or connect a prototype cell in a "
                    "storyboard");
    }
    // The identifier serves as both pool key and the name given to the factory. As registration
    // was checked above, a null here can only mean that the factory returned nothing.
    auto cell = m_cells.dequeue(reuseIdentifier, reuseIdentifier, m_hooks.prepareForReuse);
    if (!cell)
        Base::fatal(std::string(m_className) + ": the cell factory for " + reuseIdentifier + " made no cell");
    return cell;
}

std::shared_ptr<UIView> ListViewCore::dequeueSupplementary(const std::string& key,
                                                           const std::string& reuseIdentifier) {
    // No prepare step is passed, so a reused supplementary view comes back as it was left. An
    // unregistered key gives null rather than stopping the program, and the caller has to handle
    // that.
    return m_supplementary.dequeue(key, reuseIdentifier, nullptr);
}

void ListViewCore::loadCountsIfNeeded() {
    if (m_loaded) return;
    // Set before the hooks run, so a hook that asks for the counts gets those read so far instead
    // of starting the load again.
    m_loaded = true;
    std::vector<long> before = std::exchange(m_counts, {});
    const long sections = m_hooks.numberOfSections();
    m_counts.reserve(size_t(std::max(0L, sections)));
    for (long s = 0; s < sections; ++s) m_counts.push_back(std::max(0L, m_hooks.numberOfItems(s)));
    // The generation moves only when the numbers differ: reloading 3 and 2 over 3 and 2 leaves it
    // alone, while 3 and 4 raises it.
    if (m_counts != before) ++m_countsGeneration;
}

const std::vector<long>& ListViewCore::counts() {
    loadCountsIfNeeded();
    return m_counts;
}

long ListViewCore::numberOfSections() {
    return long(counts().size());
}

long ListViewCore::numberOfItems(long section) {
    const auto& all = counts();
    // An unknown section has 0 rows, which also makes contains false for any path in it.
    return section >= 0 && size_t(section) < all.size() ? all[size_t(section)] : 0;
}

bool ListViewCore::contains(const IndexPath& indexPath) {
    return indexPath.row >= 0 && indexPath.row < numberOfItems(indexPath.section);
}

std::shared_ptr<UIView> ListViewCore::cell(const IndexPath& indexPath) const {
    auto it = m_visible.find(indexPath);
    return it == m_visible.end() ? nullptr : it->second;
}

std::optional<IndexPath> ListViewCore::indexPath(const UIView& cell) const {
    for (const auto& [path, visible] : m_visible) {
        if (visible.get() == &cell) return path;
    }
    return std::nullopt;
}

std::vector<IndexPath> ListViewCore::visiblePaths() const {
    std::vector<IndexPath> paths;
    paths.reserve(m_visible.size());
    for (const auto& entry : m_visible) paths.push_back(entry.first);
    return paths;
}

void ListViewCore::recycle(const IndexPath& indexPath, const std::shared_ptr<UIView>& cell) {
    // The hook runs while the cell is still in its superview, and the cell is pooled only after it
    // has been taken out. A cell with an empty identifier is not kept for reuse.
    if (m_hooks.willRecycle) m_hooks.willRecycle(indexPath, *cell);
    cell->removeFromSuperview();
    const std::string identifier = m_hooks.reuseIdentifier(*cell);
    if (!identifier.empty()) m_cells.enqueue(identifier, cell);
}

void ListViewCore::recycleAll() {
    // The visible map is emptied first, so hooks called while recycling find no cell listed and
    // cannot disturb this loop.
    for (auto& [path, cell] : std::exchange(m_visible, {})) recycle(path, cell);
}

void ListViewCore::setSelected(const IndexPath& indexPath, bool selected) {
    if (selected) {
        m_selected.insert(indexPath);
    } else {
        m_selected.erase(indexPath);
    }
    // A row that is off screen is only remembered in the set; there is no cell to mark.
    if (auto shown = cell(indexPath)) m_hooks.markSelected(*shown, selected);
}

void ListViewCore::deselectAll() {
    // Loops over a copy because setSelected erases from the set being read.
    for (auto path : std::set<IndexPath>(m_selected)) setSelected(path, false);
}

void ListViewCore::keepFirstSelected() {
    if (m_selected.size() < 2) return;
    // First means lowest in the set's order, not earliest selected: after choosing rows 4, 1 and 7
    // of one section, row 1 stays.
    const IndexPath first = *m_selected.begin();
    for (auto path : std::set<IndexPath>(m_selected)) {
        if (!(path == first)) setSelected(path, false);
    }
}

void ListViewCore::beginUpdates() {
    // The counts must be read before the batch changes the data, since they are the "before" side
    // of the check. Loaded later, they would already include the changes.
    loadCountsIfNeeded();
    m_batch.begin();
}

bool ListViewCore::endUpdates() {
    return m_batch.end();
}

bool ListViewCore::countsUnchanged() {
    // The view may supply its own comparison; otherwise sections and rows are asked for again and
    // the first difference ends the check. Negative row counts are read as 0, as they were when
    // loaded.
    if (m_hooks.countsUnchanged) return m_hooks.countsUnchanged(m_counts);
    const long sections = m_hooks.numberOfSections();
    if (sections != long(m_counts.size())) return false;
    for (long s = 0; s < sections; ++s)
        if (std::max(0L, m_hooks.numberOfItems(s)) != m_counts[size_t(s)]) return false;
    return true;
}

bool ListViewCore::applyUnchangedUpdate() {
    const ListUpdate& pending = m_batch.pending();
    // Every false return in this method comes before the batch is taken, so applyUpdates still
    // finds it whole. An empty batch passes this test too.
    if (!pending.reloadsRowsOnly()) return false;
    // A row that is not there is refused by applyUpdates with its message.
    for (const auto& path : pending.reloadedRows)
        if (path.section < 0 || size_t(path.section) >= m_counts.size() || path.row < 0 ||
            path.row >= m_counts[size_t(path.section)])
            return false;
    if (!countsUnchanged()) return false;
    m_reloadedInPlace = std::move(m_batch.takeUpdate().reloadedRows);
    for (const auto& path : m_reloadedInPlace) {
        // A reloaded row loses its selection, whether or not it is on screen.
        m_selected.erase(path);
        auto shown = m_visible.find(path);
        if (shown == m_visible.end()) continue;
        // Holds the cell alive past the erase that follows.
        const auto cell = std::move(shown->second);
        m_visible.erase(shown);
        // Taken out, a cell that holds the focus gives it up, as the
        // platform's reloaded row does.
        if (!cell->superview() || cell->containsFirstResponder()) {
            recycle(path, cell);
            continue;
        }
        if (m_hooks.willRecycle) m_hooks.willRecycle(path, *cell);
        // The cell goes to the pool without leaving its superview, so a dequeue can show it again
        // with no removal in between. The superview is noted so that finishUpdates can remove the
        // cell if nobody picked it up.
        m_recycledInView.emplace_back(cell, cell->superview());
        const std::string identifier = m_hooks.reuseIdentifier(*cell);
        if (!identifier.empty()) m_cells.enqueue(identifier, cell);
    }
    for (auto& [path, cell] : m_visible) m_hooks.markSelected(*cell, m_selected.count(path) != 0);
    return true;
}

void ListViewCore::finishUpdates() {
    m_reloadedInPlace.clear();
    for (const auto& [cell, superview] : std::exchange(m_recycledInView, {})) {
        // A cell that has since moved to another superview, or has none, is no longer ours to
        // remove. One that is back among the visible cells stays as well.
        if (cell->superview() != superview) continue;
        const bool shown = std::any_of(m_visible.begin(), m_visible.end(),
                                       [&](const auto& entry) { return entry.second == cell; });
        if (!shown) cell->removeFromSuperview();
    }
    m_batch.finish();
}

std::map<IndexPath, IndexPath> ListViewCore::applyUpdates() {
    const ListUpdate update = m_batch.takeUpdate();
    auto resolved =
        update.resolve(m_counts, m_hooks.numberOfSections(), m_hooks.numberOfItems, m_element, m_container);
    std::set<IndexPath> selected;
    for (const auto& path : m_selected) {
        // Selection follows the row: with row 0 deleted, a selected row 2 becomes row 1. Deleted
        // and reloaded rows have no entry in the map and drop out.
        if (auto it = resolved.moved.find(path); it != resolved.moved.end()) selected.insert(it->second);
    }
    std::map<IndexPath, std::shared_ptr<UIView>> visible;
    // Surviving cells are gathered in a separate map, because a new position may equal the old
    // position of a cell not yet handled.
    for (auto& [path, cell] : std::exchange(m_visible, {})) {
        if (auto it = resolved.moved.find(path); it != resolved.moved.end()) {
            visible[it->second] = cell;
        } else {
            recycle(path, cell);
        }
    }
    m_selected = std::move(selected);
    m_visible = std::move(visible);
    // Compared before the new counts are moved into place, as afterwards there would be nothing
    // left to compare.
    if (resolved.newCounts != m_counts) ++m_countsGeneration;
    m_counts = std::move(resolved.newCounts);
    for (auto& [path, cell] : m_visible) m_hooks.markSelected(*cell, m_selected.count(path) != 0);
    // A member of a local is not moved on return by itself, so without the explicit move the whole
    // map would be copied.
    return std::move(resolved.moved);
}

}  // namespace UIKit
