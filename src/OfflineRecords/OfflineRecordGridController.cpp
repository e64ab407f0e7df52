/*
 * Shows a form's stored records as a grid, one column per displayable field, and opens a record in
 * a sheet beside or below the rows. Cells, columns and row counts are all read from the report
 * held by the shared record flows, so reloadUI must follow each change of it. A tap leads to the
 * edit form or to the pager, depending on the screen's state. The selected index path links the
 * grid with the open sheet: it is set on a tap or by the pager, and cleared from the table on
 * dismissal. While the sheet is open, content insets keep the covered cells reachable by
 * scrolling.
 */
#include "OfflineRecords/OfflineRecordGridController.h"

#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"
#include "Presentation/DraggableTransitionDelegate.h"
#include "Report/DetailView/DetailViewNavigationController.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"

#include <limits>

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::OfflineRecordValue;

OfflineRecordGridController::OfflineRecordGridController(RIRavaRodidirov::FormInfo formInfo,
                                                         OfflineScreenState state)
    : UIGridViewController(UITableViewStyle::plain),
      OfflineRecordFlows(std::move(formInfo), state),
      m_draggableTransitionDelegate(std::make_shared<DraggableTransitionDelegate>()) {
    setSupportFillTheme(false);
    setGridRefreshControl(nullptr);
}

OfflineRecordGridController::~OfflineRecordGridController() = default;

void OfflineRecordGridController::viewDidLoad() {
    UIGridViewController::viewDidLoad();
    setupViews();
    // Loading comes after the setup, so the title, the add button and the transition delegate are
    // in place whether the read succeeds or not.
    loadData();
}

// Right to left, the grid opens at its first column, on the right, as the
// report's grid does.
void OfflineRecordGridController::viewDidAppear(bool animated) {
    UIGridViewController::viewDidAppear(animated);
    gridView().scrollToStart();
}

void OfflineRecordGridController::setupViews() {
    gridView().tableView().setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // The stored records' columns are the form's own: there is nothing to show or hide.
    gridView().columnHeader().setOffersColumnChooser(false);
    placeTitleAndAddButton();
    // The grid owns the transition delegate, so the delegate is given only weak pointers back;
    // strong ones would form a cycle and neither would be freed. This also has to wait until the
    // grid is owned by a shared pointer, which rules out the constructor.
    m_draggableTransitionDelegate->setParent(
        std::weak_ptr<DraggableTransitionParent>(sharedAs<OfflineRecordGridController>()));
    m_draggableTransitionDelegate->setAdjustableScrollView(
        std::weak_ptr<AdjustableScrollView>(std::static_pointer_cast<AdjustableScrollView>(gridViewPtr())));
}

// Worked out anew on each call, so the column count and titles always match the current report.
// Before the first read there are no columns.
std::vector<RIRavaRodidirov::FieldPtr> OfflineRecordGridController::columns() const {
    return offlineReport() ? offlineReport()->displayableFields() : std::vector<RIRavaRodidirov::FieldPtr>{};
}

void OfflineRecordGridController::reloadUI() {
    // A report not read yet and one without records look the same here: both show the message.
    if (!offlineReport() || offlineReport()->records.empty()) {
        showContentMessage(noRecordsMessage);
    } else {
        hideContentMessage();
    }
    // The header asks for the columns again, a new generation makes every
    // row rebuild its cells, and the rows reload.
    gridView().reloadData();
    // Takes an embedded panel out in the order UIKit asks of a container: announce the move,
    // remove the view, then end the parent link. The loop stops at the first panel, so it does not
    // go on over children that have just changed.
    for (const auto& child : children()) {
        if (auto panel = std::dynamic_pointer_cast<UIDragableController>(child)) {
            if (panel->parent()) {
                panel->willMove(nullptr);
                panel->view()->removeFromSuperview();
                panel->removeFromParent();
            }
            break;
        }
    }
}

long OfflineRecordGridController::numberOfColumns(UIGridView&) {
    return static_cast<long>(columns().size());
}

ColumnInfo OfflineRecordGridController::columnInfo(UIGridView&, long index) {
    const auto kept = columns();
    // An index beyond the columns gives a column without a title instead of reading past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= kept.size()) return ColumnInfo{};
    return ColumnInfo{.title = kept[static_cast<std::size_t>(index)]->displayName()};
}

long OfflineRecordGridController::numberOfRows(UIGridView&, long) {
    return offlineReport() ? static_cast<long>(offlineReport()->records.size()) : 0;
}

// Makes only the empty label; configure fills it for a given cell. Long texts are cut after four
// lines.
std::shared_ptr<UIView> OfflineRecordGridController::viewForEntity(UIGridView&, const GridPath&) {
    auto label = UIView::make<UILabel>();
    label->setTextColor(ReportColor::QuickView::Grid::label());
    label->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
    label->setNumberOfLines(4);
    return label;
}

void OfflineRecordGridController::configure(UIGridView&, UIView& view, const GridPath& path) {
    const auto stored = record(path.row);
    // A record may hold fewer values than the grid has columns: with three values, column 3 is
    // left as it is. This also requires the values to be in the same order as the columns.
    if (!stored || path.column < 0 || static_cast<std::size_t>(path.column) >= stored->values.size()) return;
    auto* label = dynamic_cast<UILabel*>(&view);
    if (!label) return;
    // The value at the column's position, whatever its name.
    const auto& value = stored->values[static_cast<std::size_t>(path.column)].value;
    if (const auto* link = std::get_if<OfflineRecordValue::Link>(&value)) {
        // The font is passed along, as attributed text brings its own attributes and would
        // otherwise not be sure to use the label's font.
        label->setAttributedText(NSAttributedString(
            link->title, Attributes{{std::string(NSAttributedStringKey::link), link->url},
                                    {std::string(NSAttributedStringKey::font), label->font()}}));
    } else if (const auto* text = std::get_if<OfflineRecordValue::Text>(&value)) {
        label->setText(text->text);
    } else if (std::holds_alternative<OfflineRecordValue::Image>(value) ||
               std::holds_alternative<OfflineRecordValue::File>(value)) {
        // The grid does not load images and files; a fixed text marks that there is a value.
        label->setText(std::string(hiddenValueText));
    }
    // Sub-forms and the sixth kind leave the label as it is.
}

CGFloat OfflineRecordGridController::heightForHeader(UIGridView&, long) {
    // For a floating-point type this is the smallest positive normal number, not the most negative
    // one. The header is thus invisible without being zero, which UIKit tables can take as a
    // request for the default height.
    return std::numeric_limits<CGFloat>::min();
}

void OfflineRecordGridController::didSelectRow(UIGridView&, const Foundation::IndexPath& indexPath) {
    // Remembered before anything opens, because willDismiss later deselects exactly this row.
    m_selectedIndexPath = indexPath;
    if (state() == OfflineScreenState::failed) {
        showEditFormView(indexPath.row);
    } else {
        showDetailView(indexPath);
    }
}

void OfflineRecordGridController::showDetailView(const Foundation::IndexPath& indexPath) {
    if (!offlineReport()) return;
    const auto stored = record(indexPath.row);
    if (!stored) return;
    auto pager = UIViewController::make<OfflineSummaryViewController>(*stored, *offlineReport(), formInfo(),
                                                                      false, false);
    pager->setDelegate(sharedAs<OfflineRecordGridController>());
    // With a sheet already open, its content is replaced without animation; a second sheet could
    // not be presented from here.
    if (auto open = std::dynamic_pointer_cast<UINavigationController>(presentedViewController())) {
        // The open sheet switches to the new record in place.
        auto other = std::dynamic_pointer_cast<DraggableTransitionDelegate>(open->transitioningDelegate());
        // The open sheet may belong to another grid. That grid is told its screen is going, so it
        // can drop its selection, and this grid's delegate takes over so that later dismissal
        // reaches this one.
        if (other && other != m_draggableTransitionDelegate) {
            if (auto visible = open->visibleViewController()) {
                if (auto parent = other->parent()) parent->willDismiss(*visible);
                open->setTransitioningDelegate(m_draggableTransitionDelegate);
            }
        }
        open->setViewControllers({pager}, false);
        return;
    }
    auto sheet = UIViewController::make<DetailViewNavigationController>(pager);
    sheet->setTransitioningDelegate(m_draggableTransitionDelegate);
    sheet->setModalPresentationStyle(UIModalPresentationStyle::custom);
    // Calls the base version directly, past the override below, which would first dismiss a sheet
    // shown in the custom style.
    UIGridViewController::present(sheet, true);
}

// A controller can present only one other at a time. If the detail sheet is open, it is dismissed
// first and the new screen follows from the dismissal's completion, so adding a record with the
// sheet open closes the sheet, then shows the form. Screens presented in another style are not
// dismissed here.
void OfflineRecordGridController::present(std::shared_ptr<UIViewController> controller, bool animated,
                                          Completion completion) {
    auto shown = presentedViewController();
    if (shown && shown->modalPresentationStyle() == UIModalPresentationStyle::custom) {
        std::weak_ptr<OfflineRecordGridController> weak =
            std::static_pointer_cast<OfflineRecordGridController>(sharedController());
        shown->dismiss(true, Base::weakCallback(weak, [controller, animated, completion](
                                                          OfflineRecordGridController& self) mutable {
                           self.UIGridViewController::present(controller, animated, completion);
                       }));
        return;
    }
    UIGridViewController::present(std::move(controller), animated, std::move(completion));
}

void OfflineRecordGridController::presentFlowScreen(std::shared_ptr<UIViewController> controller) {
    present(std::move(controller), true);
}

void OfflineRecordGridController::markShownRecord(long row) {
    // The stored path moves along with the pager, so that closing it deselects the right row. If
    // the record of row 2 is deleted and the pager moves to row 1, row 1 is marked and later
    // cleared. The table does not scroll.
    m_selectedIndexPath = Foundation::IndexPath::forRow(row, 0);
    gridView().tableView().selectRow(m_selectedIndexPath, false, UITableViewScrollPosition::none);
}

void OfflineRecordGridController::willDismiss(UIViewController&) {
    gridView().tableView().deselectRow(m_selectedIndexPath, true);
}

// Clears all the insets that either branch of dragableController may have set, whatever the
// orientation is now. Every row is deselected, not just the remembered one, so no mark is left
// behind.
void OfflineRecordGridController::didClose(UIDragableController&) {
    gridView().tableScrollView().setContentInset(UIEdgeInsets{});
    gridView().tableView().setContentInset(UIEdgeInsets{});
    gridView().columnHeaderScrollView().setContentInset(UIEdgeInsets{});
    for (long section = 0; section < numberOfSections(gridView()); ++section) {
        for (long row = 0; row < numberOfRows(gridView(), section); ++row)
            gridView().tableView().deselectRow(Foundation::IndexPath::forRow(row, section), true);
    }
}

void OfflineRecordGridController::dragableControllerDidAppear(UIDragableController& controller) {
    // The layout is completed first, so that the insets are based on the panel's actual frame and
    // not on an outdated one.
    controller.view()->layoutIfNeeded();
    dragableController(controller, controller.view()->frame());
}

void OfflineRecordGridController::dragableController(UIDragableController&, CGRect frame) {
    const auto orientation = UIDevice::current().orientation();
    const bool landscape = orientation == UIDeviceOrientation::landscapeLeft ||
                           orientation == UIDeviceOrientation::landscapeRight;
    // In landscape the panel covers the right side, so a panel 400 wide adds a right inset of 400;
    // the header gets the same one to keep scrolling in line with the cells. Otherwise the panel
    // covers the bottom and its height becomes the table's bottom inset. Each branch also clears
    // what the other sets, so nothing is left over after a rotation.
    if (landscape) {
        gridView().tableScrollView().setContentInset(UIEdgeInsets{0, 0, 0, frame.size.width});
        gridView().columnHeaderScrollView().setContentInset(UIEdgeInsets{0, 0, 0, frame.size.width});
        gridView().tableView().setContentInset(UIEdgeInsets{});
    } else {
        gridView().tableScrollView().setContentInset(UIEdgeInsets{});
        gridView().columnHeaderScrollView().setContentInset(UIEdgeInsets{});
        gridView().tableView().setContentInset(UIEdgeInsets{0, 0, frame.size.height, 0});
    }
}

}  // namespace plexora
