/*
 * Lists the values of one kind, file type or paper size, and reports the one tapped. The
 * constructor turns the current value into cellModels, which the table methods then index by row.
 * cellForRow selects the row equal to the current value, and didSelectRow closes the screen before
 * telling the delegate.
 */
#include "Report/ExportSettings/ExportPreferencePickerController.h"

#include "Constants/Strings.h"
#include "Report/ExportSettings/ExportPreferencePickerCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using Paper = PDFConfiguration::PaperSize;

// Sizes without a case of their own fall through to their raw value, so a new size shows up under
// its raw name until it gets a case.
std::string displayName(const ExportPreference& preference) {
    if (const auto* type = std::get_if<ExportFileType>(&preference)) return RR::Reports::displayName(*type);
    switch (const auto size = std::get<Paper>(preference)) {
        case Paper::letter:
            return KQLocalizedString("export.letter");
        case Paper::legal:
            return KQLocalizedString("export.legal");
        case Paper::tabloid:
            return KQLocalizedString("export.tabloid");
        case Paper::custom:
            return Strings::exportScaling();
        default:
            return RR::Reports::rawValue(size);
    }
}

// Just the kind held by the argument matters; its value is ignored.
std::vector<ExportPreference> allCases(const ExportPreference& preference) {
    std::vector<ExportPreference> cases;
    if (std::holds_alternative<ExportFileType>(preference)) {
        for (const auto type : RR::Reports::allExportFileTypes()) cases.emplace_back(type);
    } else {
        for (const auto size : RR::Reports::allPaperSizes()) cases.emplace_back(size);
    }
    return cases;
}

ExportPreferencePickerDelegate::~ExportPreferencePickerDelegate() = default;

ExportPreferencePickerController::ExportPreferencePickerController(ExportPreference current, bool custom)
    : preference(current), showCustom(custom) {
    constructCellModels();
}

ExportPreferencePickerController::~ExportPreferencePickerController() = default;

// Reads preference and showCustom, so both must be initialised first. For file types size is null
// and nothing is skipped; for paper sizes the "Custom" entry is dropped unless showCustom is set.
void ExportPreferencePickerController::constructCellModels() {
    for (const auto& value : allCases(preference)) {
        const auto* size = std::get_if<Paper>(&value);
        if (size && RR::Reports::rawValue(*size) == "Custom" && !showCustom) continue;
        cellModels.push_back({value});
    }
}

void ExportPreferencePickerController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<ExportPreferencePickerController>(
            weakController(), [](ExportPreferencePickerController& self) { self.leftBarButtunFunc(); })));
    auto& table = *tableView();
    table.register_<ExportPreferencePickerCell>();
    // An empty footer keeps the table from drawing separator lines for blank rows below the last
    // value.
    table.setTableFooterView(UIView::make<UIView>());
    // Needs the controller to be owned by a shared pointer already; otherwise the lock gives null
    // and the table gets no data source.
    auto self = std::static_pointer_cast<ExportPreferencePickerController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
}

void ExportPreferencePickerController::leftBarButtunFunc() {
    dismiss(true);
}

long ExportPreferencePickerController::numberOfRows(UITableView&, long) {
    return long(cellModels.size());
}

std::shared_ptr<UITableViewCell> ExportPreferencePickerController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    const auto& model = cellModels.at(std::size_t(indexPath.row));
    auto cell = table.dequeue<ExportPreferencePickerCell>(indexPath);
    cell->configure(model);
    // Variants are equal when both kind and value match. Selecting the row is what gives it the
    // checked image, through the cell's setSelected.
    if (model.preference == preference) table.selectRow(indexPath, false, UITableViewScrollPosition::none);
    return cell;
}

// The value and the weak delegate are copied out first, because the callback runs once the
// dismissal is done and should not depend on this controller still existing. If the delegate has
// gone by then, nothing is reported.
void ExportPreferencePickerController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    const auto picked = cellModels.at(std::size_t(indexPath.row)).preference;
    std::weak_ptr<ExportPreferencePickerDelegate> weakDelegate = delegate;
    dismiss(true, Base::weakCallback(weakDelegate, [picked](ExportPreferencePickerDelegate& target) {
                target.didSelect(picked);
            }));
}

}  // namespace plexora
