// Tables as a person uses them: scroll a row into view, tap it, swipe it.

#include "UIKit/TestDriver.h"

#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIWindow.h"
#include "UIKit/ViewTreeDump.h"

#include <functional>

namespace UIKit {

namespace {

// Numbers are printed as passed, counted from zero: where(0, 2) reads "row 2 of section 0".
std::string where(long section, long row) {
    return "row " + std::to_string(row) + " of section " + std::to_string(section);
}

}  // namespace

UITableView* TestDriver::firstTableView() {
    UITableView* found = nullptr;
    std::function<void(UIView&)> walk = [&](UIView& view) {
        if (found || view.isHidden() || view.alpha() < 0.01) return;
        // Takes the outermost table in a branch. A table with no visible part is not taken, though
        // the search goes on inside it. The pointer returned owns nothing.
        if (auto* table = dynamic_cast<UITableView*>(&view); table && !visibleRect(view).isEmpty()) {
            found = table;
            return;
        }
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    layout();
    walk(*m_window);
    return found;
}

// Success promises that cellForRow() gives a cell for this row; tapCell() and swipeCell() use that
// cell without testing it again.
DriverResult TestDriver::revealRow(UITableView& table, long section, long row) {
    if (!isVisible(table)) return DriverResult::failure(describeView(table) + " is not visible");
    // The section is checked first, so numberOfRows() is not asked about a section that does not
    // exist.
    if (section < 0 || section >= table.numberOfSections() || row < 0 || row >= table.numberOfRows(section)) {
        return DriverResult::failure("the table has no " + where(section, row));
    }
    const IndexPath path = IndexPath::forRow(row, section);
    auto cell = table.cellForRow(path);
    // At least half the row's height has to show: of a row 44 high, 22 is enough and 20 makes the
    // table scroll.
    if (!cell || visibleRect(*cell).height() < cell->bounds().height() / 2) {
        // A person scrolls the row into view first.
        table.scrollToRow(path, UITableViewScrollPosition::middle, false);
        pump();
        // Asked for again, because scrolling may have brought in a cell where there was none, or
        // another one for this row.
        cell = table.cellForRow(path);
    }
    if (!cell) return DriverResult::failure(where(section, row) + " has no cell on screen");
    return DriverResult::success();
}

DriverResult TestDriver::tapCell(UITableView& table, long section, long row) {
    auto keep = table.sharedView();
    if (auto revealed = revealRow(table, section, row); !revealed) return revealed;
    auto cell = table.cellForRow(IndexPath::forRow(row, section));
    CGPoint point;
    // Tests that the cell can take a touch. The point is not used further, as the table is told
    // the row and not a place.
    if (auto checked = checkTouchable(*cell, point); !checked) return checked;
    if (!table.simulateTapRow(IndexPath::forRow(row, section))) {
        return DriverResult::failure(where(section, row) + " cannot be selected");
    }
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::tapCell(long section, long row) {
    UITableView* table = firstTableView();
    if (!table) return DriverResult::failure("no table on screen");
    return tapCell(*table, section, row);
}

// Finds the text, climbs from it to its cell and from there to its table, then taps by index path.
// The first text that leads to a listed row decides, even if that tap fails.
DriverResult TestDriver::tapRow(const std::string& text) {
    for (auto& item : visibleTextItems()) {
        if (item.text != text) continue;
        for (const UIView* v = item.view; v; v = v->superview()) {
            auto* cell = dynamic_cast<const UITableViewCell*>(v);
            if (!cell) continue;
            for (const UIView* up = cell->superview(); up; up = up->superview()) {
                auto* table = dynamic_cast<const UITableView*>(up);
                if (!table) continue;
                auto path = table->indexPathForCell(*cell);
                // The nearest table does not list this cell. Leaving this loop lets the outer
                // climb go on, so a cell further out that holds the whole table can still match.
                if (!path) break;
                // The text items lead to const views, while the tap needs a table it can change.
                return tapCell(*const_cast<UITableView*>(table), path->section, path->row);
            }
        }
    }
    return DriverResult::failure("no visible table row shows \"" + text + "\"");
}

DriverResult TestDriver::swipeCell(UITableView& table, long section, long row, SwipeEdge edge,
                                   const std::string& actionTitle) {
    // The action may reload or remove the table; this share keeps it until the method returns.
    auto keep = table.sharedView();
    if (auto revealed = revealRow(table, section, row); !revealed) return revealed;
    auto cell = table.cellForRow(IndexPath::forRow(row, section));
    CGPoint point;
    if (auto checked = checkTouchable(*cell, point); !checked) return checked;
    // Any edge other than trailing is treated as leading.
    const bool trailing = edge == SwipeEdge::trailing;
    auto configuration = table.simulateSwipe(IndexPath::forRow(row, section), trailing);
    const std::string side = trailing ? "trailing" : "leading";
    // No configuration and one without actions are the same to a person: the swipe uncovers
    // nothing.
    if (!configuration || configuration->actions().empty()) {
        return DriverResult::failure(where(section, row) + " has no " + side + " swipe actions");
    }
    std::string titles;
    for (const auto& action : configuration->actions()) {
        const std::string title = action->title().value_or("");
        // The first action with exactly this title runs. An action without a title counts as an
        // empty one, and the titles passed are listed if none fits.
        if (title == actionTitle) {
            // A copy of its own, so the call does not lean on the list's element while the handler
            // runs.
            auto held = action;
            held->simulateTap(*cell);
            pump();
            return DriverResult::success();
        }
        titles += (titles.empty() ? "\"" : ", \"") + title + "\"";
    }
    return DriverResult::failure("the " + side + " swipe of " + where(section, row) + " has no action \"" + actionTitle +
                                 "\" (actions: " + titles + ")");
}

}  // namespace UIKit
