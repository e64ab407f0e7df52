/*
 * Lists calendar records in a table, pairing each row's record with its event. The calendar
 * property must be set before rows are built, because cellForRow reads the events, grouping and
 * view settings from it. Appearing sets up the navigation bar, and both appearing and reloading
 * bring the empty-list message up to date, except where a reload dismisses the list.
 */
#include "Calendar/CalendarReportViewController.h"

#include "Calendar/CalendarEventLookup.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Parent/PresentationInfoProtocol.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ViewElements/Cells/CalendarReportTableViewCell.h"
#include "Utilities/Translator.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;

CalendarReportViewController::CalendarReportViewController(UITableViewStyle style,
                                                           std::shared_ptr<QuickViewDataSource> dataSource)
    : ListReportViewController(style, std::move(dataSource)) {}

CalendarReportViewController::~CalendarReportViewController() = default;

std::shared_ptr<QuickViewDataSource> CalendarReportViewController::makeDataSource(
    const RIRavaRodidirov::Reports::ChildReport& report,
    std::vector<RIRavaRodidirov::Reports::Record> records) {
    // Counted before the call below moves the records out; arguments are evaluated in no fixed
    // order, so calling size() there could see an emptied vector.
    const int count = int(records.size());
    return std::make_shared<QuickViewDataSource>(
        QuickViewDataSource::State::reportState(
            report, RIRavaRodidirov::Reports::RecordList(std::move(records)), {}, count),
        QuickViewDataSource::CellConfiguration{}, FooterConfiguration::all(),
        QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions::all());
}

void CalendarReportViewController::viewDidLoad() {
    ListReportViewController::viewDidLoad();
    // One cell class under two identifiers gives the first row its own reuse pool, so its cell is
    // not recycled for other rows.
    tableView()->registerCell<CalendarReportTableViewCell>(cellIdentifier);
    tableView()->registerCell<CalendarReportTableViewCell>(firstCellIdentifier);
}

void CalendarReportViewController::viewDidAppear(bool animated) {
    ListReportViewController::viewDidAppear(animated);
    configureNavBar();
    checkEmptyList();
}

void CalendarReportViewController::configureNavBar() {
    const auto& source = dataSource();
    if (source && source->report()) setTitle(source->report()->meta.displayName);
    // A pushed list has the navigation stack to go back through; a presented one needs its own way
    // out.
    if (isPresented(*this)) {
        auto cancel = UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"));
        cancel->setTarget(std::static_pointer_cast<CalendarReportViewController>(sharedController()),
                          &CalendarReportViewController::dismissView);
        navigationItem().setLeftBarButtonItem(cancel);
    }
}

void CalendarReportViewController::dismissView() {
    dismiss(true);
}

void CalendarReportViewController::reloadReport() {
    ListReportViewController::reloadReport();
    // A grouped calendar's popover list closes when new records arrive.
    if (m_calendarReportProperty.isGrouped && isPadIdiom()) {
        dismiss(true);
        return;
    }
    checkEmptyList();
}

void CalendarReportViewController::checkEmptyList() {
    const auto& source = dataSource();
    // The message needs a source that reports 0 records; a missing source hides it.
    if (source && source->totalRecordsCount() == 0) {
        showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
    } else {
        hideContentMessage();
    }
}

std::shared_ptr<UITableViewCell> CalendarReportViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    const auto& source = dataSource();
    // The table must be handed a cell, so a blank one stands in while there is no source or cell
    // model.
    if (!source || !source->quickViewBaseCellModel()) return std::make_shared<UITableViewCell>();
    const bool first = indexPath.section == 0 && indexPath.row == 0;
    auto cell = std::static_pointer_cast<CalendarReportTableViewCell>(
        table.dequeueReusableCell(first ? firstCellIdentifier : cellIdentifier, indexPath));
    std::optional<RIRavaRodidirov::Reports::Event> event;
    const auto* record = source->recordAt(indexPath);
    // The event stays empty when there is no dictionary or no record at this path; the cell is
    // still configured.
    if (m_calendarReportProperty.eventsDictionary && record)
        event = CalendarEventLookup::event(*m_calendarReportProperty.eventsDictionary, record->recordID);
    // A report without a record layout shows the plain event row.
    const auto* base = source->baseReport();
    // True when the first data block exists and its panel is null; with no base report or no data
    // block it is false.
    const bool isDefaultLayout = base && base->firstDataBlock() && !base->firstDataBlock()->panel;
    // The calendar property is copied into this value, events dictionary included, so a later
    // setCalendarReportProperty does not change what was passed here.
    cell->setCellProperty({m_calendarReportProperty, event, isDefaultLayout});
    prepare(cell, indexPath);
    // If the controller is already gone, lock() gives null and both delegates are set to null.
    auto self = std::static_pointer_cast<ListReportViewController>(weakController().lock());
    cell->setInteractionDelegate(std::static_pointer_cast<SwipeCellInteractionDelegate>(self));
    cell->setDelegate(std::static_pointer_cast<SwipeCellDelegate>(self));
    return cell;
}

}  // namespace plexora
