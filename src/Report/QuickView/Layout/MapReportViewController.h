#pragma once
// The record list under a map report: the list layout with map record rows,
// whose get-direction taps go to the map screen with the row's record.

#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/ViewElements/Cells/MapReportTableViewCell.h"

#include <memory>

namespace plexora {

class MapReportViewControllerDelegate {
public:
    virtual ~MapReportViewControllerDelegate();
    virtual void showAlertToShowGetDirection(const RIRavaRodidirov::Reports::Record& record) = 0;
};

class MapReportViewController final : public ListReportViewController, public MapReportTableViewCellDelegate {
public:
    using ListReportViewController::ListReportViewController;
    ~MapReportViewController() override;

    std::shared_ptr<MapReportViewControllerDelegate> mapReportViewDelegate() const {
        return m_mapReportViewDelegate.lock();
    }
    void setMapReportViewDelegate(std::weak_ptr<MapReportViewControllerDelegate> delegate) {
        m_mapReportViewDelegate = std::move(delegate);
    }

    void viewDidLoad() override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void getDirectionInitiated(MapReportTableViewCell& cell) override;
    std::string className() const override;

private:
    std::weak_ptr<MapReportViewControllerDelegate> m_mapReportViewDelegate;
};

}  // namespace plexora
