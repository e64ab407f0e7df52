#include "Report/QuickView/Layout/ReportLayoutProtocols.h"

#include "UIKit/UITableView.h"

#include <algorithm>

namespace plexora {

BaseReportViewControllerProtocol::~BaseReportViewControllerProtocol() = default;
ChildReportViewControllerProtocol::~ChildReportViewControllerProtocol() = default;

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

}  // namespace plexora
