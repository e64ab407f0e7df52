#pragma once
// A list to pick one value of a closed set from (the file type, the paper
// size): every value by its display name, the current one ticked. A tap
// closes the list and then hands the value to the delegate; Cancel closes
// it and hands nothing back.

#include "Parent/ParentTableViewController.h"
#include "Report/ExportSettings/ExportViewModel.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

// The kinds of value the list picks.
using ExportPreference = std::variant<ExportFileType, PDFConfiguration::PaperSize>;
// "PDF" … "JSON"; "A0" … "B5", the localised letter, legal and tabloid, and
// the custom size as "export.scaling".
std::string displayName(const ExportPreference& preference);
// Every value of the preference's kind, in the core's order.
std::vector<ExportPreference> allCases(const ExportPreference& preference);

class ExportPreferencePickerDelegate {
public:
    virtual ~ExportPreferencePickerDelegate();
    virtual void didSelect(const ExportPreference& preference) = 0;
};

struct ExportPreferencePickerCellModel {
    ExportPreference preference;
};

class ExportPreferencePickerController final : public ParentTableViewController,
                                               public UIKit::UITableViewDataSource,
                                               public UIKit::UITableViewDelegate {
public:
    // showCustom: whether a paper size list offers the custom size.
    ExportPreferencePickerController(ExportPreference preference, bool showCustom);
    ~ExportPreferencePickerController() override;
    std::string className() const override { return "ExportPreferencePickerController"; }

    const ExportPreference preference;
    std::weak_ptr<ExportPreferencePickerDelegate> delegate;
    std::vector<ExportPreferencePickerCellModel> cellModels;
    const bool showCustom;

    void viewDidLoad() override;
    void leftBarButtunFunc();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void constructCellModels();
};

}  // namespace plexora
