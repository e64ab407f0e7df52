#pragma once
// The rows of a listing as a person reads them before and after an edit of
// records: the records wholly in view, top to bottom, each with its top on
// screen.

#include "Report/QuickView/QuickViewPresenter.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace report_fixture {

using RowsInView = std::vector<std::pair<std::string, double>>;

// The record ID of the listing's row, empty past its records.
inline std::string recordIDAt(const plexora::QuickViewPresenter& listing, const Foundation::IndexPath& path) {
    const auto record = listing.record(path);
    return record ? record->recordID : std::string();
}
inline std::string recordIDAt(const plexora::QuickViewPresenter& listing, long row) {
    return recordIDAt(listing, Foundation::IndexPath::forRow(row, 0));
}

inline RowsInView rowsInView(UIKit::TestDriver& driver, UIKit::UITableView& table,
                             const plexora::QuickViewPresenter& listing) {
    RowsInView shown;
    for (const auto& path : table.indexPathsForVisibleRows()) {
        auto cell = table.cellForRow(path);
        if (!cell || !driver.isVisible(*cell)) continue;
        const double top = cell->frame().origin.y - table.contentOffset().y;
        const double bottom = top + cell->frame().size.height;
        if (top >= 0 && bottom <= table.bounds().size.height)
            shown.emplace_back(recordIDAt(listing, path), top);
    }
    return shown;
}

// The row of the record among the rows in view, -1 when it is not in view.
inline long rowInView(UIKit::UITableView& table, const plexora::QuickViewPresenter& listing,
                      const std::string& recordID) {
    for (const auto& path : table.indexPathsForVisibleRows())
        if (recordIDAt(listing, path.row) == recordID) return path.row;
    return -1;
}

// After the edit the rows in view are those in view before, less the
// removed ones, in their order from the same top row at the same place: not
// row 1, nor rows some places further on. Rows under them may fill the room
// the removed ones leave.
inline void expectTheRowsInViewLess(const RowsInView& before, const RowsInView& after,
                                    const std::set<std::string>& removed) {
    std::vector<std::string> expected, shown;
    for (const auto& [id, top] : before)
        if (!removed.count(id)) expected.push_back(id);
    for (const auto& [id, top] : after) shown.push_back(id);
    for (const auto& id : removed)
        EXPECT_EQ(std::find(shown.begin(), shown.end(), id), shown.end())
            << "the deleted " << id << " still shown";
    ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(expected.size())),
              expected)
        << "the rows in view moved; now " << ::testing::PrintToString(shown);
    ASSERT_FALSE(after.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_NEAR(after.front().second, before.front().second, 1.0) << "the top row moved on screen";
}

}  // namespace report_fixture
