#include "Report/QuickView/Layout/ReportLayoutProtocols.h"

#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ViewElements/LoadingFooterView.h"

#include "UIKit/UITableView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

BaseReportViewControllerProtocol::~BaseReportViewControllerProtocol() = default;
ChildReportViewControllerProtocol::~ChildReportViewControllerProtocol() = default;

bool highlightsRow(BaseReportViewControllerProtocol* host, const Foundation::IndexPath& indexPath) {
    if (!host || !host->currentAction()) return true;
    return host->canSelectRow(indexPath, host->currentAction());
}

std::optional<Foundation::IndexPath> passSelectionGate(BaseReportViewControllerProtocol* host,
                                                       UIKit::UITableView& table,
                                                       const Foundation::IndexPath& indexPath) {
    if (!host) return std::nullopt;
    if (!host->canSelectRow(indexPath, host->currentAction())) return std::nullopt;
    if (!host->canSelectMore()) return std::nullopt;
    std::optional<std::vector<Foundation::IndexPath>> selected;
    auto already = table.indexPathsForSelectedRows();
    if (!already.empty()) {
        if (std::find(already.begin(), already.end(), indexPath) == already.end())
            already.push_back(indexPath);
        selected = std::move(already);
    }
    host->didSelect(selected, indexPath);
    return indexPath;
}

void reportRemainingSelection(BaseReportViewControllerProtocol* host, UIKit::UITableView& table) {
    if (!host) return;
    auto selected = table.indexPathsForSelectedRows();
    host->didSelect(selected.empty() ? std::nullopt : std::optional(std::move(selected)), std::nullopt);
}

void loadMoreWhenFooterShows(BaseReportViewControllerProtocol* host, UIKit::UITableView& table,
                             const UIKit::UIScrollView& scrollView, bool reportHasMore) {
    const auto& footer = table.tableFooterView();
    if (!footer || !reportHasMore) return;
    if (!footer->frame().intersects(scrollView.bounds())) return;
    if (auto* loading = dynamic_cast<LoadingFooterView*>(footer.get())) loading->startLoading();
    if (host) host->loadMoreData();
}

void endLoadingFooter(UIKit::UITableView& table) {
    if (auto* loading = dynamic_cast<LoadingFooterView*>(table.tableFooterView().get()))
        loading->endLoading();
}

void scrollToRowIfPresent(UIKit::UITableView& table, const Foundation::IndexPath& indexPath, bool animated) {
    if (indexPath.section < table.numberOfSections() && indexPath.row < table.numberOfRows(indexPath.section))
        table.scrollToRow(indexPath, UIKit::UITableViewScrollPosition::none, animated);
}

void reloadKeepingRowsInView(UIKit::UITableView& table, const QuickViewDataSource* shown,
                             const std::shared_ptr<QuickViewDataSource>& next,
                             const std::function<void()>& reload) {
    struct Anchor {
        std::string recordID;
        Foundation::IndexPath path;
        UIKit::CGFloat top;
    };
    std::vector<Anchor> anchors;
    if (shown && next && next->dataState().keepsPlace) {
        const auto offset = table.contentOffset().y;
        for (const auto& path : table.indexPathsForVisibleRows()) {
            const auto rect = table.rectForRow(path);
            if (rect.origin.y < offset) continue;
            if (auto record = shown->record(path))
                anchors.push_back({record->recordID, path, rect.origin.y - offset});
        }
    }
    reload();
    if (anchors.empty()) return;
    table.layoutIfNeeded();
    // The record's row: where it was (a page more leaves it there), else
    // wherever it went.
    auto find = [&](const Anchor& anchor) -> std::optional<Foundation::IndexPath> {
        auto at = [&](const Foundation::IndexPath& path) {
            const auto record = next->record(path);
            return record && record->recordID == anchor.recordID;
        };
        if (anchor.path.section < table.numberOfSections() &&
            anchor.path.row < table.numberOfRows(anchor.path.section) && at(anchor.path))
            return anchor.path;
        for (long section = 0, sections = table.numberOfSections(); section < sections; ++section)
            for (long row = 0, rows = table.numberOfRows(section); row < rows; ++row)
                if (const auto path = Foundation::IndexPath::forRow(row, section); at(path)) return path;
        return std::nullopt;
    };
    auto recordAt = [&](const Foundation::IndexPath& path) -> std::string {
        const auto record = next->record(path);
        return record ? record->recordID : std::string();
    };
    // The row after, across a section's end.
    auto after = [&](Foundation::IndexPath path) -> std::optional<Foundation::IndexPath> {
        if (path.row + 1 < table.numberOfRows(path.section))
            return Foundation::IndexPath::forRow(path.row + 1, path.section);
        for (long section = path.section + 1, sections = table.numberOfSections(); section < sections;
             ++section)
            if (table.numberOfRows(section) > 0) return Foundation::IndexPath::forRow(0, section);
        return std::nullopt;
    };
    auto before = [&](Foundation::IndexPath path) -> std::optional<Foundation::IndexPath> {
        if (path.row > 0) return Foundation::IndexPath::forRow(path.row - 1, path.section);
        for (long section = path.section - 1; section >= 0; --section)
            if (const long rows = table.numberOfRows(section); rows > 0)
                return Foundation::IndexPath::forRow(rows - 1, section);
        return std::nullopt;
    };
    auto isAnchor = [&](const std::optional<Foundation::IndexPath>& path, std::size_t from, std::size_t to) {
        if (!path) return false;
        const auto id = recordAt(*path);
        return std::any_of(anchors.begin() + long(from), anchors.begin() + long(to),
                           [&](const Anchor& anchor) { return anchor.recordID == id; });
    };
    // An anchor still among the rows that were in view with it: a row edited
    // into another place of a sorted or grouped list is not followed there.
    auto amongItsNeighbours = [&](std::size_t index, const Foundation::IndexPath& path) {
        return anchors.size() == 1 || isAnchor(after(path), index + 1, anchors.size()) ||
               isAnchor(before(path), 0, index);
    };
    // A later anchor stands where the top one stood: the rows left close up
    // under the top of the view rather than rows from above filling in.
    const auto top = anchors.front().top;
    std::optional<Foundation::IndexPath> chosen, anywhere;
    for (std::size_t index = 0; index < anchors.size() && !chosen; ++index) {
        const auto path = find(anchors[index]);
        if (!path) continue;
        if (!anywhere) anywhere = path;
        if (amongItsNeighbours(index, *path)) chosen = path;
    }
    if (!chosen) chosen = anywhere;
    if (!chosen) return;
    const auto wanted = table.rectForRow(*chosen).origin.y - top;
    if (wanted >= 0) table.setContentOffset({table.contentOffset().x, wanted});
}

}  // namespace plexora
