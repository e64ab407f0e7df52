#pragma once
// The export and print settings sheet of a report: file name and type, for
// a PDF the view type and page settings, the columns and a password, each
// edited in its row or a sub-screen. Export hands the value to the
// completion once and closes the sheet; Cancel closes it and hands nothing.

#include "Parent/CardLayoutTableViewController.h"
#include "Report/ExportSettings/ColumnSelectionViewController.h"
#include "Report/ExportSettings/ExportBaseCell.h"
#include "Report/ExportSettings/ExportPreferencePickerController.h"
#include "Report/ExportSettings/ExportSheetKeyboard.h"
#include "Report/ExportSettings/ExportViewControllerDataSource.h"
#include "Report/ExportSettings/PageSettingViewController.h"
#include "Report/ExportSettings/PassWordSettingViewController.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

class Pop;

class ExportSettingViewController final : public CardLayoutTableViewController,
                                          public ExportBaseCellDelegate,
                                          public ExportPreferencePickerDelegate,
                                          public ColumnSelectionViewControllerDelegate,
                                          public PassWordSettingViewControllerDelegate,
                                          public PageSettingViewControllerDelegate,
                                          public ExportSheetKeyboard<ExportSettingViewController> {
public:
    explicit ExportSettingViewController(std::optional<RIRavaRodidirov::Reports::ChildReport> report);
    ~ExportSettingViewController() override;
    std::string className() const override { return "ExportSettingViewController"; }

    std::function<void(const ExportViewModel&)> completionFunc = [](const ExportViewModel&) {};
    // Where the sheet itself was opened from; its page and password screens
    // open there too.
    std::shared_ptr<UIKit::UIView> parentSourceView;
    std::shared_ptr<UIKit::UIBarButtonItem> parentbarbutton;
    std::shared_ptr<Pop> toolTipView;
    ExportViewControllerDataSource dataSource;

    const ExportViewModel& viewModel() const { return dataSource.viewModel; }

    void viewDidLoad() override;
    // A touch on the screen ends its editing (the keyboard goes away).
    void touchesBeganWithEvent() override;
    UIKit::UIEdgeInsets tableViewEdgeInset() const override { return {0, 10, 0, -10}; }
    void cancel();
    void done();

    void pushToFileSelectorVc(UIKit::UIView& sourceView);
    void pushSelectVC(UIKit::UIView& sourceView);
    void pushToPageVc();
    void pushToPassword();
    void showToolTip(UIKit::UIView& view);

    void endViewEditing() override;
    void didSelect(const ExportPreference& preference) override;
    void didSelectColumns(const ColumnSelectionValue& value) override;
    void didUpdatePasswords(const Passwords& passwords) override;
    void didUpdatePageSetting(const PageSettingValue& value) override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;

private:
    void presentFromNavigation(std::shared_ptr<UIKit::UIViewController> controller);
    std::string reportName() const;
};

}  // namespace plexora
