#pragma once
// One data block of a record in the tablet detail stack: a row per field of
// the block (its listed columns, else every column of the report) with the
// column's name and the record's value. Rows reload only when updates may
// run and one is pending; the screen then reports its content height.

#include "Parent/ViewControllerHeightUpdateDelegate.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

class DatablockSummaryViewController final : public UIKit::UIViewController,
                                             public UIKit::UITableViewDataSource,
                                             public UIKit::UITableViewDelegate {
public:
    static constexpr UIKit::CGFloat rowHeight = 44;

    // The block at `dataBlockIndex` of the report, for the record.
    DatablockSummaryViewController(RIRavaRodidirov::Reports::Record record,
                                   const RIRavaRodidirov::ListReport& report, std::size_t dataBlockIndex);
    ~DatablockSummaryViewController() override;

    const RIRavaRodidirov::Reports::Record& record() const { return m_record; }
    // Column name and value text, in order.
    const std::vector<std::pair<std::string, std::string>>& rows() const { return m_rows; }
    void setDelegate(std::weak_ptr<ViewControllerHeightUpdateDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    bool canExecuteUpdates = false;
    bool hasPendingUpdates = true;
    void executeUpdates();

    void loadView() override;
    std::string className() const override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForRow(UIKit::UITableView& tableView,
                                const Foundation::IndexPath& indexPath) override;

private:
    RIRavaRodidirov::Reports::Record m_record;
    std::vector<std::pair<std::string, std::string>> m_rows;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::weak_ptr<ViewControllerHeightUpdateDelegate> m_delegate;
};

}  // namespace plexora
