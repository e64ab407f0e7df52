#pragma once
// Private to the list views: the inserts, deletes, reloads and moves of one
// batch update, checked against the counts before and after the way the
// platform checks them, and the old-to-new position map they imply.

#include "Foundation/IndexPath.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace UIKit {

struct ListUpdate {
    std::set<long> deletedSections, insertedSections, reloadedSections;  // old, new, old
    std::set<Foundation::IndexPath> deletedRows, reloadedRows;           // old
    std::set<Foundation::IndexPath> insertedRows;                        // new
    std::vector<std::pair<Foundation::IndexPath, Foundation::IndexPath>> moves;  // old to new
    std::vector<std::pair<long, long>> movedSections;                            // old to new

    // No row or section inserted, deleted, reloaded or moved.
    bool empty() const {
        return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() &&
               deletedRows.empty() && reloadedRows.empty() && insertedRows.empty() && moves.empty() &&
               movedSections.empty();
    }

    // Rows reloaded in place, and nothing else.
    bool reloadsRowsOnly() const {
        return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() &&
               deletedRows.empty() && insertedRows.empty() && moves.empty() && movedSections.empty();
    }

    struct Result {
        std::vector<long> newCounts;
        // Surviving rows (not deleted or reloaded) from old to new position.
        std::map<Foundation::IndexPath, Foundation::IndexPath> moved;
    };
    // Stops the program with the platform's message when the counts do not
    // add up. `element` is "row" or "item", `container` "table view" or
    // "collection view".
    Result resolve(const std::vector<long>& oldCounts, long newSections, const std::function<long(long)>& newRows,
                   const char* element, const char* container) const;
};

// The open batch of a list view: nesting depth, the update recorded so far
// and the completions to run once it is applied.
class ListUpdateBatch {
public:
    ListUpdateBatch();
    ~ListUpdateBatch();
    // Opens a batch or one more level of it.
    void begin();
    // Closes one level; true when the outermost level closed and the update
    // is ready to take.
    bool end();
    bool isOpen() const { return m_depth > 0; }
    ListUpdate& pending() { return m_pending; }
    void addCompletion(std::function<void(bool)> completion);
    ListUpdate takeUpdate() { return std::exchange(m_pending, {}); }
    // Runs the completions on the main loop with finished = true.
    void finish();

private:
    int m_depth = 0;
    ListUpdate m_pending;
    std::vector<std::function<void(bool)>> m_completions;
};

}  // namespace UIKit
