#pragma once
// Private to the list views: what a table and a collection view share.
// Views registered by reuse identifier and pooled once off screen; the
// counts last read from the data source; the cells on screen by index path;
// the selection; and batch updates, checked against the data source's new
// counts, that carry cells and selection to their new index paths.
//
// Cells are held as views; each list view says through its hooks what a
// cell of its own kind does when it is reused, marked or recycled.

#include "Foundation/IndexPath.h"
#include "UIKit/ListUpdate.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace UIKit {

class UIView;

// Factories and pools for one family of views (cells, or supplementary views).
class ReuseRegistry {
public:
    using Factory = std::function<std::shared_ptr<UIView>(const std::string& reuseIdentifier)>;
    void registerFactory(const std::string& key, Factory factory);
    bool isRegistered(const std::string& key) const { return m_factories.count(key) != 0; }
    // A pooled view (run through `prepare`) or a new one from the factory;
    // null when nothing is registered under the key.
    std::shared_ptr<UIView> dequeue(const std::string& key, const std::string& reuseIdentifier,
                                    const std::function<void(UIView&)>& prepare);
    // Back to the pool of its key, when that key is registered.
    void enqueue(const std::string& key, std::shared_ptr<UIView> view);
    // The first registered key the predicate accepts, or empty.
    std::string findKey(const std::function<bool(const std::string&)>& predicate) const;

private:
    std::unordered_map<std::string, Factory> m_factories;
    std::unordered_map<std::string, std::vector<std::shared_ptr<UIView>>> m_pools;
};

class ListViewCore {
public:
    struct Hooks {
        std::function<long()> numberOfSections;  // 0 without a data source
        std::function<long(long section)> numberOfItems;
        // Optional: whether the data source's counts still equal these,
        // asked in the same order as the two above (sections, then each
        // section's items up to the first that differs). An update of
        // heights asks every section, so a list view may hold its data
        // source once for the whole read.
        std::function<bool(const std::vector<long>& counts)> countsUnchanged;
        std::function<std::string(const UIView& cell)> reuseIdentifier;
        std::function<void(UIView& cell)> prepareForReuse;
        std::function<void(UIView& cell, bool selected)> markSelected;
        // A cell leaves the screen: the delegate hears it, the cell is reset.
        std::function<void(const Foundation::IndexPath& indexPath, UIView& cell)> willRecycle;
    };
    // "row" and "table view", or "item" and "collection view": the platform's
    // words in its messages.
    // `className` names the list view in programming-error messages.
    ListViewCore(Hooks hooks, const char* element, const char* container, const char* className);
    ~ListViewCore();

    ReuseRegistry& cells() { return m_cells; }
    ReuseRegistry& supplementary() { return m_supplementary; }
    // A cell for the identifier; an identifier never registered stops the
    // program with the platform's message (the prefix, the identifier, the
    // advice to register it).
    std::shared_ptr<UIView> dequeueCell(const std::string& reuseIdentifier,
                                        std::string_view unregisteredPrefix);
    std::shared_ptr<UIView> dequeueSupplementary(const std::string& key, const std::string& reuseIdentifier);

    // Counts this list's geometry passes: a pass run from inside a data source
    // or delegate call replaces the sections a walk over them holds. Each list
    // counts its own, so a list inside a cell never disturbs the outer walk.
    unsigned long geometryGeneration = 0;
    // Rows are being recycled for a reload or heights asked for: a layout
    // that a delegate or a resigning first responder starts meanwhile must
    // not lay rows out on the half-built state; the next pass does.
    bool rebuilding = false;

    // --- Counts ---------------------------------------------------------------
    void invalidateCounts() { m_loaded = false; }
    bool isLoaded() const { return m_loaded; }
    void loadCountsIfNeeded();
    const std::vector<long>& counts();
    // As last read, without reading them.
    const std::vector<long>& loadedCounts() const { return m_counts; }
    // Moves on whenever the counts read or updated differ from those before.
    unsigned long countsGeneration() const { return m_countsGeneration; }
    long numberOfSections();
    long numberOfItems(long section);
    bool contains(const Foundation::IndexPath& indexPath);

    // --- On screen ------------------------------------------------------------
    std::map<Foundation::IndexPath, std::shared_ptr<UIView>>& visible() { return m_visible; }
    std::shared_ptr<UIView> cell(const Foundation::IndexPath& indexPath) const;
    std::optional<Foundation::IndexPath> indexPath(const UIView& cell) const;
    std::vector<Foundation::IndexPath> visiblePaths() const;
    // Off screen: the owner's hook, out of the view tree, unselected, pooled.
    void recycle(const Foundation::IndexPath& indexPath, const std::shared_ptr<UIView>& cell);
    void recycleAll();
    // Recycles every visible cell whose path `keep` does not keep.
    template <typename Keep>
    void recycleVisibleUnless(Keep&& keep) {
        for (auto it = m_visible.begin(); it != m_visible.end();) {
            if (keep(it->first)) {
                ++it;
                continue;
            }
            const auto cell = it->second;
            const Foundation::IndexPath path = it->first;
            it = m_visible.erase(it);
            recycle(path, cell);
        }
    }

    // --- Selection ------------------------------------------------------------
    const std::set<Foundation::IndexPath>& selected() const { return m_selected; }
    bool isSelected(const Foundation::IndexPath& indexPath) const { return m_selected.count(indexPath) != 0; }
    void setSelected(const Foundation::IndexPath& indexPath, bool selected);
    void deselectAll();
    // Keeps only the first selected path (multiple selection switched off).
    void keepFirstSelected();
    void forgetSelection() { m_selected.clear(); }

    // --- Batch updates --------------------------------------------------------
    void beginUpdates();
    // True when the outermost level closed: the owner commits.
    bool endUpdates();
    ListUpdate& pending() { return m_batch.pending(); }
    void addCompletion(std::function<void(bool)> completion) { m_batch.addCompletion(std::move(completion)); }
    // Checks the data source's new counts against the batch, recycles the
    // cells of deleted and reloaded paths and moves the rest, with the
    // selection, to their new paths. The result maps old paths to new ones
    // for the owner's own per-path state.
    std::map<Foundation::IndexPath, Foundation::IndexPath> applyUpdates();
    // An update that at most reloads rows in place and finds the data
    // source's counts as they were (a change of heights, new values) leaves
    // every path where it is: true, the cells of the rows it reloads
    // recycled and their selection dropped, and nothing to carry. False
    // leaves the batch to applyUpdates.
    //
    // A recycled cell that holds no focus stays in its superview until
    // finishUpdates: the data source, asked for the row again, mostly gets
    // that cell back from the pool, and a cell that never left keeps its
    // window, traits and layout instead of building them again.
    bool applyUnchangedUpdate();
    // The rows the update applied by applyUnchangedUpdate reloads, until
    // finishUpdates.
    const std::set<Foundation::IndexPath>& reloadedInPlace() const { return m_reloadedInPlace; }
    // Takes out of their superview the cells recycled in place that no row
    // shows again, and runs the batch's completions on the main loop.
    void finishUpdates();

private:
    // The data source's counts equal those last read (the platform's check
    // of an update, which reads every section's).
    bool countsUnchanged();

    Hooks m_hooks;
    const char* m_element;
    const char* m_container;
    const char* m_className;
    ReuseRegistry m_cells, m_supplementary;
    bool m_loaded = false;
    std::vector<long> m_counts;
    unsigned long m_countsGeneration = 1;
    std::map<Foundation::IndexPath, std::shared_ptr<UIView>> m_visible;
    std::set<Foundation::IndexPath> m_selected;
    ListUpdateBatch m_batch;
    std::set<Foundation::IndexPath> m_reloadedInPlace;
    // Cells recycled by applyUnchangedUpdate, with the superview they stay in.
    std::vector<std::pair<std::shared_ptr<UIView>, const UIView*>> m_recycledInView;
};

}  // namespace UIKit
