/*
 * Runs the export settings form: it draws the rows from dataSource, opens the screens that edit
 * single settings, and hands the finished settings to completionFunc. Cell callbacks and delegate
 * methods write into dataSource.viewModel, and where the rows depend on the change the table is
 * reloaded and cellForRow reads the model afresh. The callbacks made here hold the controller
 * weakly, so a cell, button or timer does not keep it alive. done sends the model out, while
 * cancel closes the form without sending it.
 */
#include "Report/ExportSettings/ExportSettingViewController.h"

#include "Constants/SharedAssets.h"
#include "Parent/ParentNavigationController.h"
#include "Report/ExportSettings/ExportOptionPresentation.h"
#include "Report/ExportSettings/ExportPassWordAndPageSettingCell.h"
#include "Report/ExportSettings/ExportSettingsFileNameCell.h"
#include "Report/ExportSettings/PrinterOptionViewTypeCell.h"
#include "Report/ExportSettings/SingleNonPickerViewValueCell.h"
#include "Report/ExportSettings/SinglePickerViewCell.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolTip/Pop.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/IndexPath.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

ExportSettingViewController::ExportSettingViewController(std::optional<RR::Reports::ChildReport> report)
    : dataSource(std::move(report)) {}

ExportSettingViewController::~ExportSettingViewController() = default;

// This is the placeholder name, not what the user typed into the file name row.
std::string ExportSettingViewController::reportName() const {
    return dataSource.fileNamePlaceHolder();
}

void ExportSettingViewController::viewDidLoad() {
    CardLayoutTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.register_<ExportSettingsFileNameCell>();
    table.register_<SinglePickerViewCell>();
    table.register_<PrinterOptionViewTypeCell>();
    table.register_<SingleNonPickerViewValueCell>();
    table.register_<ExportPassWordAndPageSettingCell>();
    table.setShowsVerticalScrollIndicator(false);
    table.setShowsHorizontalScrollIndicator(false);
    // The rows themselves cannot be selected; taps are handled by the callbacks set on the cells
    // in cellForRow.
    table.setAllowsSelection(false);
    table.setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::onDrag);
    table.setEstimatedRowHeight(78);
    table.setSectionHeaderHeight(12);
    // For a floating type this is the smallest positive number, in effect no footer. Zero is
    // avoided because a grouped table can take it as a request for the default height.
    table.setSectionFooterHeight(std::numeric_limits<CGFloat>::min());
    const auto weak = weakController();
    // The button belongs to the controller's own navigation item, so a strong reference in its
    // callback would form a cycle and keep the controller alive.
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<ExportSettingViewController>(weak, [](auto& self) { self.cancel(); })));
    auto exportButton = UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.export"), UIBarButtonItemStyle::plain,
        Base::weakCallback<ExportSettingViewController>(weak, [](auto& self) { self.done(); }));
    exportButton->setTitleTextAttributes({{std::string(NSAttributedStringKey::font),
                                           FontManager::shared().customFont(17, UIFontWeight::semibold)}},
                                         UIControlState::normal);
    navigationItem().setRightBarButtonItem(exportButton);
    setTitle(KQLocalizedString("export.settings"));
}

long ExportSettingViewController::numberOfSections(UITableView&) {
    return dataSource.getNumberOfSection();
}

long ExportSettingViewController::numberOfRows(UITableView&, long section) {
    return dataSource.getNumberOfRowsFor(section);
}

// Section 0 holds the file name and file type, section 1 the view type or the columns, and any
// later section the page settings and password links. Dequeued cells may have been used before, so
// the callbacks and the delegate are set again each time.
std::shared_ptr<UITableViewCell> ExportSettingViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    const auto weak = weakController();
    const std::shared_ptr<ExportBaseCellDelegate> me = sharedAs<ExportSettingViewController>();
    const auto& model = dataSource.viewModel;
    // Shared by two cases in section 1: any row when the type is not PDF, and row 1 of a PDF in
    // list view.
    const auto columnsRow = [&] {
        auto cell = table.dequeue<SingleNonPickerViewValueCell>(indexPath);
        cell->configure(dataSource.columnDisplayTextValue());
        cell->toPushSelectVC = Base::weakCallback<ExportSettingViewController>(
            weak, [](ExportSettingViewController& self, UIView& source) { self.pushSelectVC(source); });
        cell->exportBaseCellDelegate = me;
        return std::static_pointer_cast<UITableViewCell>(cell);
    };
    switch (indexPath.section) {
        case 0: {
            if (indexPath.row == 0) {
                auto cell = table.dequeue<ExportSettingsFileNameCell>(indexPath);
                cell->configure(
                    {KQLocalizedString("export.filename"), model.fileName, dataSource.fileNamePlaceHolder()});
                cell->onUpdateValue = Base::weakCallback<ExportSettingViewController>(
                    weak, [](ExportSettingViewController& self, const std::string& text) {
                        // The text goes straight into the model with no reload, as reloading would
                        // rebuild the field while the user is typing in it.
                        self.dataSource.viewModel.fileName = text;
                    });
                cell->exportBaseCellDelegate = me;
                return cell;
            }
            auto cell = table.dequeue<SinglePickerViewCell>(indexPath);
            std::vector<std::string> items;
            const auto upper = [](std::string text) {
                // The cast matters because toupper is undefined for negative values, which a plain
                // char can hold.
                for (auto& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
                return text;
            };
            for (const auto type : RR::Reports::allExportFileTypes()) items.push_back(upper(key(type)));
            // The items and the current value go through the same upper call, so the current value
            // is spelled exactly like its entry in the list.
            cell->configure({KQLocalizedString("export.filetype"), items, upper(key(model.fileType))});
            cell->pushToSelect = Base::weakCallback<ExportSettingViewController>(
                weak,
                [](ExportSettingViewController& self, UIView& source) { self.pushToFileSelectorVc(source); });
            cell->exportBaseCellDelegate = me;
            return cell;
        }
        case 1: {
            if (!dataSource.isPDFFileType()) return columnsRow();
            if (indexPath.row == 1 && model.viewType == ExportViewType::listView) return columnsRow();
            // The method must return a cell, so a PDF row with nothing to show, such as row 1
            // outside list view, gets a blank one.
            if (indexPath.row != 0) return std::make_shared<UITableViewCell>();
            auto cell = table.dequeue<PrinterOptionViewTypeCell>(indexPath);
            cell->onUpdateValue = Base::weakCallback<ExportSettingViewController>(
                weak, [](ExportSettingViewController& self, ExportViewType type) {
                    // The new type is stored before the reset and the reload, since the reload
                    // uses it to decide whether row 1 offers the columns.
                    self.dataSource.viewModel.viewType = type;
                    self.dataSource.resetPageSettingsWhenViewTypeChanges();
                    self.tableView()->reloadData();
                });
            cell->exportBaseCellDelegate = me;
            return cell;
        }
        default: {
            auto cell = table.dequeue<ExportPassWordAndPageSettingCell>(indexPath);
            cell->configue(
                dataSource.shouldShowPageSettings(),
                templateImage(dataSource.shouldShowTickButtonForPassword() ? SharedAssets::icInlineChoiceTick
                                                                           : SharedAssets::icInfo));
            cell->pushToPageVc = Base::weakCallback<ExportSettingViewController>(
                weak, [](ExportSettingViewController& self, UIView&) { self.pushToPageVc(); });
            cell->pushToPasswordVc = Base::weakCallback<ExportSettingViewController>(
                weak, [](ExportSettingViewController& self, UIView&) { self.pushToPassword(); });
            cell->doIconAction = Base::weakCallback<ExportSettingViewController>(
                weak, [](ExportSettingViewController& self, UIView& icon, UIView&) {
                    // With a password set, or while a tip is still up, a tap on the icon does
                    // nothing.
                    if (self.dataSource.isPasswordIsEmpty() && !self.toolTipView) self.showToolTip(icon);
                });
            cell->exportBaseCellDelegate = me;
            return cell;
        }
    }
}

// Without a navigation controller nothing is presented.
void ExportSettingViewController::presentFromNavigation(std::shared_ptr<UIViewController> controller) {
    if (auto navigation = navigationController()) navigation->present(std::move(controller), true);
}

void ExportSettingViewController::pushToFileSelectorVc(UIView& sourceView) {
    // The false concerns the custom paper size and has no effect on a list of file types. The
    // choice comes back through didSelect.
    auto picker =
        UIViewController::make<ExportPreferencePickerController>(dataSource.viewModel.fileType, false);
    picker->setTitle(KQLocalizedString("export.filetype"));
    picker->delegate = sharedAs<ExportSettingViewController>();
    present(exportOptionNavigation(picker, sourceView.sharedView()), true);
}

// Opens with the last stored selection, so earlier choices are still there; the result returns
// through didSelectColumns.
void ExportSettingViewController::pushSelectVC(UIView& sourceView) {
    auto screen = UIViewController::make<ColumnSelectionViewController>(dataSource.columnsInReport(),
                                                                        dataSource.columnSelectionValue);
    screen->delegate = sharedAs<ExportSettingViewController>();
    presentFromNavigation(exportOptionNavigation(screen, sourceView.sharedView()));
}

void ExportSettingViewController::pushToPageVc() {
    auto screen = UIViewController::make<PageSettingViewController>();
    screen->delegate = sharedAs<ExportSettingViewController>();
    // With no settings stored yet, the screen keeps its own starting value.
    if (dataSource.viewModel.pageSettings) screen->valueForPageSetting = *dataSource.viewModel.pageSettings;
    screen->reportName = reportName();
    presentFromNavigation(exportOptionNavigation(screen, parentSourceView, parentbarbutton));
}

void ExportSettingViewController::pushToPassword() {
    auto screen = UIViewController::make<PassWordSettingViewController>();
    screen->delegate = sharedAs<ExportSettingViewController>();
    screen->value = dataSource.viewModel.passwordSetting;
    // didUpdatePasswords stores the passwords without redrawing, so this callback is what
    // refreshes the tick or info icon in the last row.
    screen->reloadData = Base::weakCallback<ExportSettingViewController>(
        weakController(), [](ExportSettingViewController& self) { self.tableView()->reloadData(); });
    presentFromNavigation(exportOptionNavigation(screen, parentSourceView, parentbarbutton));
}

// Puts the tip in the navigation controller's view when there is one, otherwise in this view, and
// removes it after two seconds.
void ExportSettingViewController::showToolTip(UIView& view) {
    if (toolTipView) toolTipView->hide();
    auto tip = UIView::make<Pop>(PopUpAppearanceType::custom, KQLocalizedString("export.easytipviewstring"),
                                 Pop::Position::top);
    tip->textLabel()->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
    tip->textLabel()->setTextColor(UIColor::white());
    tip->setTintColor(this->view()->tintColor());
    toolTipView = tip;
    auto navigation = navigationController();
    UIView& host = navigation ? *navigation->view() : *this->view();
    // Above the icon, its arrow pointing down at it, inside the host's width.
    const CGSize size{338, 57};
    // The tip is a subview of the host, so the icon's frame must be expressed in the host's
    // coordinates.
    const auto icon = view.convert(view.bounds(), &host);
    // The furthest left edge that leaves 10 points on the right. In a host 375 wide it is 375 -
    // 338 - 10 = 27, so an icon centred at 340 asks for 340 - 169 = 171 and gets 27.
    const CGFloat widest = std::max<CGFloat>(0, host.bounds().width() - size.width - 10);
    // clamp requires its lower bound not to exceed the upper one. In a host 320 wide, widest is 0,
    // and the inner max raises the upper bound to 10, so x is 10.
    const CGFloat x = std::clamp<CGFloat>(icon.midX() - size.width / 2, 10, std::max<CGFloat>(10, widest));
    tip->setFrame({{x, icon.minY() - size.height - 4}, size});
    host.addSubview(tip);
    tip->show(std::nullopt);
    Dispatch::DispatchQueue::main().asyncAfter(
        2.0, Base::weakCallback<ExportSettingViewController>(weakController(),
                                                             [](ExportSettingViewController& self) {
                                                                 if (self.toolTipView)
                                                                     self.toolTipView->hide();
                                                                 // Clearing the pointer is what lets the icon's
                                                                 // action show a tip again; hiding alone would leave
                                                                 // it blocked.
                                                                 self.toolTipView.reset();
                                                             }));
}

// Passing true makes the active field give up the keyboard even if it would refuse.
void ExportSettingViewController::endViewEditing() {
    view()->endEditing(true);
}

// The picker can also report a paper size; that is ignored here. The new type is stored before
// takesPassword is asked, and the reload is needed because section 1 has different rows for PDF
// and for other types.
void ExportSettingViewController::didSelect(const ExportPreference& preference) {
    const auto* type = std::get_if<ExportFileType>(&preference);
    if (!type) return;
    dataSource.viewModel.fileType = *type;
    // A password kept for a type that cannot take it would fail the export
    // with no row left to clear it from.
    if (!dataSource.takesPassword()) dataSource.viewModel.passwordSetting = {};
    tableView()->reloadData();
}

// Two copies are kept in step: columnSelectionValue seeds the column screen next time, and
// selecteColumns travels with the model that done hands over.
void ExportSettingViewController::didSelectColumns(const ColumnSelectionValue& value) {
    dataSource.columnSelectionValue = value;
    dataSource.viewModel.selecteColumns = value;
    tableView()->reloadData();
}

void ExportSettingViewController::didUpdatePasswords(const Passwords& passwords) {
    dataSource.viewModel.passwordSetting = passwords;
}

// Kept for pushToPageVc, which passes it back to the screen on the next visit, and for the model
// that done sends.
void ExportSettingViewController::didUpdatePageSetting(const PageSettingValue& value) {
    dataSource.viewModel.pageSettings = value;
}

// The file name is settled before the model is copied, so the copy carries it. The model and the
// callback are copied before dismiss because closing may release this controller. The callback
// runs right after dismiss is called, without waiting for the animation, and is skipped when
// empty, since calling an empty std::function throws.
void ExportSettingViewController::done() {
    dataSource.resetFileNameIfEmpty();
    const auto value = dataSource.viewModel;
    auto completion = completionFunc;
    dismiss(true);
    if (completion) completion(value);
}

// completionFunc is not called, so the opener receives no settings.
void ExportSettingViewController::cancel() {
    dismiss(true);
}

void ExportSettingViewController::touchesBeganWithEvent() {
    view()->endEditing(true);
}

}  // namespace plexora
