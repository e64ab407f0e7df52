/*
 * Checks one batch of list changes against the counts before and after it, and works out where
 * each surviving row ends up. Positions on the old side are checked first, then the section total,
 * then positions on the new side, because later steps index vectors with values the earlier ones
 * have bounded. Old and new sections are then paired, and the rows of each pair are balanced and
 * walked in step. The batch class counts nested begin and end calls around the recorded changes
 * and holds their completions until they are posted to the main run loop.
 */
#include "UIKit/ListUpdate.h"

#include "Base/Fatal.h"
#include "Foundation/RunLoop.h"

#include <algorithm>
#include <string>

namespace UIKit {

using Foundation::IndexPath;

namespace {
std::string str(long value) { return std::to_string(value); }
}  // namespace

ListUpdate::Result ListUpdate::resolve(const std::vector<long>& oldCounts, long newSections,
                                       const std::function<long(long)>& newRows, const char* element,
                                       const char* container) const {
    const std::string e = element;
    const std::string es = e + "s";
    const long oldSections = long(oldCounts.size());
    // A section out of range counts as having 0 rows, so checkOld can build its message for a bad
    // section without indexing past the vector.
    auto oldRows = [&](long s) { return s >= 0 && s < oldSections ? oldCounts[size_t(s)] : 0; };

    for (const auto* sections : {&deletedSections, &reloadedSections}) {
        for (long s : *sections) {
            if (s < 0 || s >= oldSections) {
                Base::fatal(std::string("attempt to ") + (sections == &deletedSections ? "delete" : "reload") +
                            " section " + str(s) + ", but there are only " + str(oldSections) +
                            " sections before the update");
            }
        }
    }
    auto checkOld = [&](const IndexPath& p, const char* verb) {
        if (p.section < 0 || p.section >= oldSections || p.row < 0 || p.row >= oldRows(p.section)) {
            Base::fatal(std::string("attempt to ") + verb + " " + e + " " + str(p.row) + " from section " +
                        str(p.section) + " which only contains " + str(oldRows(p.section)) + " " + es +
                        " before the update");
        }
    };
    for (const auto& p : deletedRows) checkOld(p, "delete");
    for (const auto& p : reloadedRows) checkOld(p, "reload");
    for (const auto& m : moves) checkOld(m.first, "move");

    const long inserted = long(insertedSections.size()), deleted = long(deletedSections.size());
    // Moved and reloaded sections do not enter the sum, as they leave the total alone. With 3
    // sections before, 1 inserted and 2 deleted, exactly 2 must remain. Deleted sections are
    // distinct and already known to exist, so a total that passes cannot be negative and is fit to
    // size the vectors below.
    if (newSections != oldSections + inserted - deleted) {
        Base::fatal("Invalid update: invalid number of sections. The number of sections contained in the " +
                    std::string(container) + " after the update (" + str(newSections) +
                    ") must be equal to the number of sections contained in the " + container +
                    " before the update (" + str(oldSections) + "), plus or minus the number of sections inserted or "
                    "deleted (" + str(inserted) + " inserted, " + str(deleted) + " deleted).");
    }
    for (long s : insertedSections) {
        if (s < 0 || s >= newSections) {
            Base::fatal("attempt to insert section " + str(s) + " but there are only " + str(newSections) +
                        " sections after the update");
        }
    }
    // A moved section takes its place first; the others fill the rest in order.
    std::set<long> movedFrom, movedTo;
    for (const auto& [from, to] : movedSections) {
        if (from < 0 || from >= oldSections || to < 0 || to >= newSections) {
            Base::fatal("attempt to move section " + str(from) + " to section " + str(to) +
                        ", but there are only " + str(oldSections) + " sections before the update and " +
                        str(newSections) + " after");
        }
        // An old section may leave once and a new place may be taken once: 0 to 2 followed by 1 to
        // 2 stops at the second move.
        if (!movedFrom.insert(from).second || !movedTo.insert(to).second) {
            Base::fatal("attempt to move section " + str(from) + " to section " + str(to) +
                        " in an update that already moves one of them");
        }
    }

    Result result;
    // For each new section, the old section it came from, or -1 for an inserted one. With 4 old
    // sections, section 1 deleted and one inserted at 0, this becomes -1, 0, 2, 3.
    std::vector<long> newToOld(size_t(newSections), -1);
    for (const auto& [from, to] : movedSections) newToOld[size_t(to)] = from;
    for (long j = 0, old = 0; j < newSections; ++j) {
        if (insertedSections.count(j) || movedTo.count(j)) continue;
        while (old < oldSections && (deletedSections.count(old) || movedFrom.count(old))) ++old;
        newToOld[size_t(j)] = old++;
    }
    result.newCounts.resize(size_t(newSections));
    // The new row counts are asked for only once the section total holds, and a negative answer is
    // stored as 0.
    for (long j = 0; j < newSections; ++j) result.newCounts[size_t(j)] = std::max(0L, newRows(j));
    auto checkNew = [&](const IndexPath& p) {
        if (p.section < 0 || p.section >= newSections || p.row < 0 || p.row >= result.newCounts[size_t(p.section)]) {
            const long rows = p.section >= 0 && p.section < newSections ? result.newCounts[size_t(p.section)] : 0;
            Base::fatal("attempt to insert " + e + " " + str(p.row) + " into section " + str(p.section) +
                        ", but there are only " + str(rows) + " " + es + " in section " + str(p.section) +
                        " after the update");
        }
    };
    for (const auto& p : insertedRows) checkNew(p);
    for (const auto& m : moves) checkNew(m.second);

    for (long j = 0; j < newSections; ++j) {
        const long os = newToOld[size_t(j)];
        // An inserted or reloaded section has no earlier rows to balance against, so any row count
        // is accepted and no row survives in it by position.
        if (os < 0 || reloadedSections.count(os)) continue;
        long ins = 0, del = 0, in = 0, out = 0;
        // New rows already spoken for by an insert or a move; the walk below must not give them to
        // a surviving row.
        std::set<long> reserved;
        for (const auto& p : insertedRows) {
            if (p.section == j) {
                ++ins;
                reserved.insert(p.row);
            }
        }
        for (const auto& p : deletedRows) del += p.section == os;
        for (const auto& [from, to] : moves) {
            if (to.section == j) reserved.insert(to.row);
            // A move that stays within the paired section changes neither in nor out, though its
            // target is still reserved. Only moves that cross sections alter the count.
            if (to.section == j && from.section != os) ++in;
            if (from.section == os && to.section != j) ++out;
        }
        const long now = result.newCounts[size_t(j)];
        // Reloaded rows are left out because they keep their place. 5 old rows with 2 inserted, 1
        // deleted and 1 moved out must give 5 + 2 - 1 + 0 - 1 = 5.
        const long expected = oldRows(os) + ins - del + in - out;
        if (now != expected) {
            Base::fatal("Invalid update: invalid number of " + es + " in section " + str(j) + ". The number of " + es +
                        " contained in an existing section after the update (" + str(now) +
                        ") must be equal to the number of " + es + " contained in that section before the update (" +
                        str(oldRows(os)) + "), plus or minus the number of " + es +
                        " inserted or deleted from that section (" + str(ins) + " inserted, " + str(del) +
                        " deleted) and plus or minus the number of " + es + " moved into or out of that section (" +
                        str(in) + " moved in, " + str(out) + " moved out).");
        }
        auto skip = [&](long r) {
            const IndexPath p(r, os);
            return deletedRows.count(p) != 0 ||
                   std::any_of(moves.begin(), moves.end(), [&](const auto& m) { return m.first == p; });
        };
        // Walks new and old rows together, passing over reserved new rows and old rows that were
        // deleted or moved. With 5 rows, row 1 deleted and one inserted at 0, the pairs are 0 to
        // 1, 2 to 2, 3 to 3 and 4 to 4.
        long oldRow = 0;
        for (long k = 0; k < now; ++k) {
            if (reserved.count(k)) continue;
            while (oldRow < oldRows(os) && skip(oldRow)) ++oldRow;
            if (oldRow >= oldRows(os)) break;
            result.moved[IndexPath(oldRow, os)] = IndexPath(k, j);
            ++oldRow;
        }
    }
    for (const auto& [from, to] : moves) result.moved[from] = to;
    // Reloaded rows are dropped only after the walk, since they must use up a new row there.
    // Skipping them earlier would shift the rows behind them: reloading row 1 of 3 has to leave
    // row 2 at 2.
    for (const auto& p : reloadedRows) result.moved.erase(p);
    return result;
}

ListUpdateBatch::ListUpdateBatch() = default;
ListUpdateBatch::~ListUpdateBatch() = default;

void ListUpdateBatch::begin() {
    // Only the outermost begin clears the recorded changes; a nested one adds to the same batch.
    if (m_depth++ == 0) m_pending = {};
}

// An end without a begin returns false and leaves the depth at 0. For two nested batches the first
// end gives false and the second true.
bool ListUpdateBatch::end() { return m_depth > 0 && --m_depth == 0; }

void ListUpdateBatch::addCompletion(std::function<void(bool)> completion) {
    // Empty functions are dropped here because calling one later would throw.
    if (completion) m_completions.push_back(std::move(completion));
}

void ListUpdateBatch::finish() {
    // The list is emptied before anything is posted, so a completion is handed over once and one
    // added afterwards waits for the next finish.
    for (auto& completion : std::exchange(m_completions, {})) {
        Foundation::RunLoop::main().perform([completion = std::move(completion)] { completion(true); });
    }
}

}  // namespace UIKit
