#include "Report/QuickView/Layout/MapReportViewController.h"

#include "Report/QuickView/QuickViewDataSource.h"

#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;

MapReportViewControllerDelegate::~MapReportViewControllerDelegate() = default;

MapReportViewController::~MapReportViewController() = default;

std::string MapReportViewController::className() const {
    return "MapReportViewController";
}

void MapReportViewController::viewDidLoad() {
    ListReportViewController::viewDidLoad();
    tableView()->registerCell<MapReportTableViewCell>(MapReportTableViewCell::reuseIdentifier);
}

std::shared_ptr<UITableViewCell> MapReportViewController::cellForRow(UITableView& table,
                                                                     const Foundation::IndexPath& indexPath) {
    const auto& source = dataSource();
    if (!source || !source->quickViewBaseCellModel()) return std::make_shared<UITableViewCell>();
    auto cell = std::static_pointer_cast<MapReportTableViewCell>(
        table.dequeueReusableCell(MapReportTableViewCell::reuseIdentifier, indexPath));
    prepare(cell, indexPath);
    auto self = std::static_pointer_cast<MapReportViewController>(weakController().lock());
    cell->setInteractionDelegate(std::static_pointer_cast<SwipeCellInteractionDelegate>(self));
    cell->setDelegate(std::static_pointer_cast<SwipeCellDelegate>(self));
    cell->setMapCellDelegate(std::static_pointer_cast<MapReportTableViewCellDelegate>(self));
    return cell;
}

void MapReportViewController::getDirectionInitiated(MapReportTableViewCell& cell) {
    auto indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath) return;
    const auto* record = dataSource()->recordAt(*indexPath);
    if (!record) return;
    if (auto map = mapReportViewDelegate()) map->showAlertToShowGetDirection(*record);
}

}  // namespace plexora
