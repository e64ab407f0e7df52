#include "Report/ExportSettings/PageSettingViewController.h"

#include "Constants/ColorConstants.h"
#include "Parent/ParentNavigationController.h"
#include "Report/ExportSettings/ColumnWidthSelectorCell.h"
#include "Report/ExportSettings/ExportOptionPresentation.h"
#include "Report/ExportSettings/ExportPositionOpitonCell.h"
#include "Report/ExportSettings/MarginCell.h"
#include "Report/ExportSettings/PrintOptionSelectorViewCell.h"
#include "Report/ExportSettings/SinglePickerViewCell.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/IndexPath.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using Spot = PDFConfiguration::Position;

PageSettingViewControllerDelegate::~PageSettingViewControllerDelegate() = default;

PageSettingViewController::PageSettingViewController() = default;

PageSettingViewController::~PageSettingViewController() = default;

void PageSettingViewController::viewDidLoad() {
    CardLayoutTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.register_<SinglePickerViewCell>();
    table.register_<PrintOptionSelectorViewCell>();
    table.register_<ColumnWidthSelectorCell>();
    table.register_<MarginCell>();
    table.register_<ExportPositionOpitonCell>();
    table.setAllowsSelection(false);
    table.setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::onDrag);
    table.setShowsVerticalScrollIndicator(false);
    table.setShowsHorizontalScrollIndicator(false);
    table.setEstimatedRowHeight(78);
    table.setSectionHeaderHeight(12);
    setTitle(KQLocalizedString("export.pagesettings"));
    const auto weak = weakController();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<PageSettingViewController>(weak, [](auto& self) { self.cancel(); })));
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::plain,
        Base::weakCallback<PageSettingViewController>(weak, [](auto& self) { self.done(); })));
    isHeaderSelected = !valueForPageSetting.header.empty();
    isFooterSelected = !valueForPageSetting.footer.empty();
}

long PageSettingViewController::numberOfSections(UITableView&) {
    return numberOfSection;
}

long PageSettingViewController::numberOfRows(UITableView&, long section) {
    return section == 0 ? 3 : 1;
}

CGFloat PageSettingViewController::heightForFooter(UITableView&, long section) {
    return section == numberOfSection - 1 ? 12 : 0;
}

namespace {

NSAttributedString placeholderText() {
    const auto colour = ColorConstants::label().value_or(UIColor::black());
    return NSAttributedString(KQLocalizedString("ui.label.select"),
                              {{std::string(NSAttributedStringKey::font),
                                FontManager::shared().customFont(16, UIFontWeight::regular)},
                               {std::string(NSAttributedStringKey::foregroundColor), colour}});
}

}  // namespace

std::shared_ptr<UITableViewCell> PageSettingViewController::positionRow(
    UITableView& table, const Foundation::IndexPath& indexPath, Position kind) {
    const bool header = kind == Position::header;
    const auto& entries = header ? valueForPageSetting.header : valueForPageSetting.footer;
    std::array<NSAttributedString, 3> texts{placeholderText(), placeholderText(), placeholderText()};
    for (const auto& entry : entries) {
        if (!entry.positionValue) continue;
        texts.at(std::size_t(entry.position)) =
            attributtedString(*entry.positionValue).value_or(placeholderText());
    }
    auto cell = table.dequeue<ExportPositionOpitonCell>(indexPath);
    cell->exportBaseCellDelegate = sharedAs<PageSettingViewController>();
    const auto weak = weakController();
    cell->toPushSelectVC = Base::weakCallback<PageSettingViewController>(
        weak, [](PageSettingViewController& self, UITableViewCell* row, Spot spot, UIView& source) {
            self.pushSelectVC(row, spot, source);
        });
    cell->choosedOption = Base::weakCallback<PageSettingViewController>(
        weak, [header](PageSettingViewController& self, bool on) {
            (header ? self.isHeaderSelected : self.isFooterSelected) = on;
            if (!on) (header ? self.valueForPageSetting.header : self.valueForPageSetting.footer).clear();
            self.tableView()->reloadData();
        });
    cell->configue({kind, KQLocalizedString(header ? "export.header" : "export.footer"), texts[0], texts[2],
                    texts[1], header ? isHeaderSelected : isFooterSelected});
    return cell;
}

std::shared_ptr<UITableViewCell> PageSettingViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    const auto weak = weakController();
    const std::shared_ptr<ExportBaseCellDelegate> me = sharedAs<PageSettingViewController>();
    if (indexPath.section == 2) return positionRow(table, indexPath, Position::header);
    if (indexPath.section == 3) return positionRow(table, indexPath, Position::footer);
    if (indexPath.section == 1) {
        auto cell = table.dequeue<MarginCell>(indexPath);
        cell->exportBaseCellDelegate = me;
        cell->onUpdateValue = Base::weakCallback<PageSettingViewController>(
            weak, [](PageSettingViewController& self, const PageMargins& margins) {
                self.valueForPageSetting.margin = margins;
            });
        cell->configure(valueForPageSetting.margin);
        return cell;
    }
    if (indexPath.row == 0) {
        auto cell = table.dequeue<SinglePickerViewCell>(indexPath);
        cell->exportBaseCellDelegate = me;
        std::vector<std::string> names;
        for (const auto size : RR::Reports::allPaperSizes())
            names.push_back(displayName(ExportPreference(size)));
        cell->configure({KQLocalizedString("export.pagesize"), names,
                         displayName(ExportPreference(valueForPageSetting.pageSize))});
        cell->pushToSelect = Base::weakCallback<PageSettingViewController>(
            weak,
            [](PageSettingViewController& self, UIView& source) { self.pushToPageSizeSelectorVc(source); });
        return cell;
    }
    if (indexPath.row == 1) {
        auto cell = table.dequeue<PrintOptionSelectorViewCell>(indexPath);
        cell->exportBaseCellDelegate = me;
        const bool landscape = valueForPageSetting.pageOrientation == PageOrientation::landscape;
        cell->configure({KQLocalizedString("export.pageorientation"), Configure::orientation,
                         landscape ? ChoiceSelected::choiceTwo : ChoiceSelected::choiceOne,
                         KQLocalizedString("export.portrait"), KQLocalizedString("export.landscape")});
        auto& options = *cell->optionView;
        options.onUpdateValue = Base::weakCallback<PageSettingViewController>(
            weak, [](PageSettingViewController& self, const std::string&, ChoiceSelected choice) {
                self.valueForPageSetting.pageOrientation = choice == ChoiceSelected::choiceTwo
                                                               ? PageOrientation::landscape
                                                               : PageOrientation::portrait;
            });
        landscape ? options.choiceTwoSelected() : options.choiceOneSelected();
        options.baseCellDelegate();
        return cell;
    }
    auto cell = table.dequeue<ColumnWidthSelectorCell>(indexPath);
    cell->exportBaseCellDelegate = me;
    cell->updateValue = Base::weakCallback<PageSettingViewController>(
        weak, [](PageSettingViewController& self, const PDFConfiguration::Scaling& scaling) {
            self.valueForPageSetting.columnWidth = scaling;
        });
    cell->reloadUiForScaling =
        Base::weakCallback<PageSettingViewController>(weak, [](PageSettingViewController& self, bool focus) {
            self.isColumnWidthTextFieldFocused = focus;
            self.tableView()->reloadData();
        });
    cell->configue({KQLocalizedString("export.columnwidth"), valueForPageSetting.columnWidth,
                    isColumnWidthTextFieldFocused});
    return cell;
}

void PageSettingViewController::pushToPageSizeSelectorVc(UIView& sourceView) {
    const bool showCustom = RR::Reports::rawValue(valueForPageSetting.pageSize) == "Custom";
    auto picker =
        UIViewController::make<ExportPreferencePickerController>(valueForPageSetting.pageSize, showCustom);
    picker->setTitle(KQLocalizedString("export.pagesize"));
    picker->delegate = sharedAs<PageSettingViewController>();
    present(exportOptionNavigation(picker, sourceView.sharedView()), true);
}

void PageSettingViewController::pushSelectVC(UITableViewCell* cell, Spot spot, UIView& sourceView) {
    auto* row = dynamic_cast<ExportPositionOpitonCell*>(cell);
    delegateCalledCell = row ? std::static_pointer_cast<ExportPositionOpitonCell>(row->sharedView())
                             : std::shared_ptr<ExportPositionOpitonCell>();
    position = spot;
    auto list = UIViewController::make<SelectViewController>(reportName);
    static const char* const spots[] = {"export.left", "export.center", "export.right"};
    const std::string kind =
        row ? KQLocalizedString(row->position == Position::header ? "export.header" : "export.footer")
            : std::string();
    list->navigationTitle = kind + " - " + KQLocalizedString(spots[std::size_t(spot)]);
    list->delegate = sharedAs<PageSettingViewController>();
    std::optional<SingleSelectValue> current;
    for (const auto& entry : targetList())
        if (entry.position == spot) current = entry.positionValue;
    if (current) list->dataSource.singleSelecteReview(*current);
    if (auto navigation = navigationController())
        navigation->present(exportOptionNavigation(list, sourceView.sharedView()), true);
}

std::vector<PositionValues>& PageSettingViewController::targetList() {
    auto row = delegateCalledCell.lock();
    return row && row->position == Position::header ? valueForPageSetting.header : valueForPageSetting.footer;
}

void PageSettingViewController::didSelect(const ExportPreference& preference) {
    const auto* size = std::get_if<PDFConfiguration::PaperSize>(&preference);
    if (!size) return;
    valueForPageSetting.pageSize = *size;
    tableView()->reloadData();
}

void PageSettingViewController::valueForSingleSelect(const std::optional<SingleSelectValue>& value) {
    if (!value || !value->carriesText() || !position) {
        tableView()->reloadData();
        return;
    }
    auto& list = targetList();
    bool found = false;
    for (auto& entry : list) {
        if (entry.position != *position) continue;
        entry.positionValue = value;
        found = true;
    }
    if (!found) list.push_back({*position, value});
    tableView()->reloadData();
}

void PageSettingViewController::valueDeSelected(const std::optional<SingleSelectValue>&) {
    if (!position) return;
    auto& list = targetList();
    const auto match = std::find_if(list.begin(), list.end(),
                                    [this](const auto& entry) { return entry.position == *position; });
    if (match != list.end()) list.erase(match);
}

void PageSettingViewController::endViewEditing() {
    view()->endEditing(true);
}

void PageSettingViewController::done() {
    if (auto target = delegate.lock()) target->didUpdatePageSetting(valueForPageSetting);
    dismiss(true);
}

void PageSettingViewController::cancel() {
    dismiss(true);
}

void PageSettingViewController::touchesBeganWithEvent() {
    view()->endEditing(true);
}

}  // namespace plexora
