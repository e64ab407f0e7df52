#pragma once
// A PDF's page settings: paper size, orientation, column width, margins and
// what the header and footer show at their left, centre and right. It edits
// a copy; Done hands the whole value to the delegate, Cancel hands nothing.

#include "Parent/CardLayoutTableViewController.h"
#include "Report/ExportSettings/ExportBaseCell.h"
#include "Report/ExportSettings/ExportPreferencePickerController.h"
#include "Report/ExportSettings/ExportSheetKeyboard.h"
#include "Report/ExportSettings/ExportViewModel.h"
#include "Report/ExportSettings/SelectViewController.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ExportPositionOpitonCell;

class PageSettingViewControllerDelegate {
public:
    virtual ~PageSettingViewControllerDelegate();
    virtual void didUpdatePageSetting(const PageSettingValue& value) = 0;
};

class PageSettingViewController final : public CardLayoutTableViewController,
                                        public SelectViewControllerDelegate,
                                        public ExportPreferencePickerDelegate,
                                        public ExportBaseCellDelegate,
                                        public ExportSheetKeyboard<PageSettingViewController> {
public:
    PageSettingViewController();
    ~PageSettingViewController() override;
    std::string className() const override { return "PageSettingViewController"; }

    std::weak_ptr<PageSettingViewControllerDelegate> delegate;
    PageSettingValue valueForPageSetting;
    std::string reportName;
    // The row and position whose value list is open (kept after it closes).
    std::weak_ptr<ExportPositionOpitonCell> delegateCalledCell;
    std::optional<PDFConfiguration::Position> position;
    bool isHeaderSelected = false;
    bool isFooterSelected = false;
    long numberOfSection = 4;
    bool isColumnWidthTextFieldFocused = false;

    void viewDidLoad() override;
    // A touch on the screen ends its editing (the keyboard goes away).
    void touchesBeganWithEvent() override;
    UIKit::UIEdgeInsets tableViewEdgeInset() const override { return {0, 10, 0, -10}; }
    void done();
    void cancel();
    void pushToPageSizeSelectorVc(UIKit::UIView& sourceView);
    void pushSelectVC(UIKit::UITableViewCell* cell, PDFConfiguration::Position position,
                      UIKit::UIView& sourceView);

    void endViewEditing() override;
    void didSelect(const ExportPreference& preference) override;
    void valueForSingleSelect(const std::optional<SingleSelectValue>& value) override;
    void valueDeSelected(const std::optional<SingleSelectValue>& value) override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForFooter(UIKit::UITableView& tableView, long section) override;

private:
    std::vector<PositionValues>& targetList();
    std::shared_ptr<UIKit::UITableViewCell> positionRow(UIKit::UITableView& table,
                                                        const Foundation::IndexPath& indexPath,
                                                        Position kind);
};

}  // namespace plexora
