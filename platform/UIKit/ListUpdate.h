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

}  // namespace UIKit
