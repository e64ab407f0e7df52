// What the calendar's contents report on events and empty time: adding a
// record (the add form, pre-filled from a day, a drawn range and a group),
// a tapped event (the report's row-tap action on its record), a tapped
// cluster (the list of its records) and a tapped day (its records).

#include "Calendar/CalendarPresenter.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/CalendarEventLookup.h"
#include "Calendar/CalendarInteractor.h"
#include "Calendar/CalendarRouter.h"
#include "Report/QuickView/Layout/ReportLayoutProtocols.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include "Base/SharedSelf.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::MenuPosition;
using RR::Reports::Record;
namespace Dates = RR::Reports::CalendarDates;

bool CalendarPresenter::canAddRecord() const {
    // An embedded calendar adds only where its page allows it.
    if (embedProperties()) return actionPermissions().add;
    // Outside an embedding page the data source decides, so nothing can be added before the first
    // one exists.
    return m_dataSource && m_dataSource->canAddRecords();
}

void CalendarPresenter::performAddAction() {
    const auto& loaded = m_state.report;
    // A report without a calendar configuration opens no form, even where adding is permitted.
    if (!loaded || !RR::Reports::calendarConfiguration(*loaded) || !canAddRecord()) return;
    m_router->presentAddEntriesForm(*loaded, Base::sharedSelf(this), parentURLRouter());
}

namespace {

// A record's text may hold the query's own separators: they are escaped, so
// the form reads the value whole and no text of a record adds a field.
std::string addQueryText(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // The percent sign is escaped too, so a text that already holds "%26" becomes "%2526" and
        // decodes back to itself. Other bytes, spaces and multi-byte characters among them, pass
        // unchanged.
        if (c == '%' || c == '&' || c == '=' || c == '+' || c == '#') {
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            // The high four bits give the first digit and the low four the second: '&' is 0x26, so
            // it becomes "%26", and "A&B=1" becomes "A%26B%3D1".
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// Builds the pairs in a fixed order: start field, end field, then the group's fields. With fields
// From, To and Room the result has the shape From=..&To=..&Room=.. and the pairs that do not apply
// are left out. Without a calendar configuration there is no string at all.
std::optional<std::string> CalendarPresenter::addQueryString(
    Foundation::Date startTime, Foundation::Date endTime, const std::optional<std::string>& groupName) const {
    const auto& loaded = m_state.report;
    const auto* calendar = loaded ? RR::Reports::calendarConfiguration(*loaded) : nullptr;
    if (!calendar) return std::nullopt;
    auto formatOf = [&](const std::string& field) {
        std::string format = loaded->meta.dateFormat;
        const auto* column = loaded->column(field);
        // A date-time column needs the time as well, or the hours of a drawn range would be lost.
        // A field without a column keeps the plain date format.
        if (column && RR::rawValue(column->type) == RR::ColumnTypes::dateTime) format += " HH:mm:ss";
        return format;
    };
    std::string query =
        calendar->startField + "=" + Dates::toString(startTime, formatOf(calendar->startField));
    // Some calendars use one field for both ends; naming it twice would put two values for the
    // same field into the query.
    if (calendar->endField && *calendar->endField != calendar->startField)
        query += "&" + *calendar->endField + "=" + Dates::toString(endTime, formatOf(*calendar->endField));
    if (groupName) {
        // An unknown group name adds nothing, and the form still gets its start and end.
        if (auto found = group(*groupName)) {
            for (const auto& field : found->groupFields) {
                // Every field reads the first record of the group in event order.
                auto events = CalendarEventLookup::sortedEvents(found->events.allEvents());
                // A group without events has no record to read from, so its fields stay out of the
                // query.
                if (events.empty()) continue;
                const auto* value = events.front().record.recordValue(field);
                if (!value) continue;
                query += "&" + field + "=" +
                         addQueryText(
                             value->value.string(value->column, RR::ReportViewType::listing, std::nullopt));
            }
        }
    }
    return query;
}

void CalendarPresenter::performAddAction(Foundation::Date startTime, Foundation::Date endTime,
                                         const std::optional<std::string>& groupName) {
    const auto& loaded = m_state.report;
    if (!loaded || !RR::Reports::calendarConfiguration(*loaded) || !canAddRecord()) return;
    // The guard above has already found a calendar configuration in the same report, so
    // addQueryString() returns a value here.
    m_router->presentAddEntriesForm(*loaded, addQueryString(startTime, endTime, groupName),
                                    Base::sharedSelf(this));
}

void CalendarPresenter::addNewEvent(Foundation::Date startTime, Foundation::Date endTime,
                                    const std::optional<std::string>& groupName) {
    performAddAction(startTime, endTime, groupName);
}

void CalendarPresenter::dayViewCollapseTapped() {
    auto screen = view();
    auto content = screen ? screen->calendarContentView() : nullptr;
    if (auto grid = content ? content->gridView() : nullptr) grid->collapseCell();
}

void CalendarPresenter::addNewEvent(Foundation::Date viewDate) {
    const auto day = Dates::startOfDate(viewDate);
    // Both ends get the same start-of-day value, so the form opens with its end equal to its start
    // and without group values.
    performAddAction(day, day, std::nullopt);
}

void CalendarPresenter::monthDidLongPress(Foundation::Date date, const std::optional<std::string>&) {
    // The pressed group is ignored; the form is filled from the date alone.
    addNewEvent(date);
}

// Returns a reference, so the events need an owner that outlives the call. group() hands back a
// copy, which is therefore moved into m_currentCalendarGroup first; the reference holds until that
// member is next replaced. Without a name, or with an unknown one, the whole calendar's events are
// used and the current group stays as it was.
const RR::Reports::CalendarEventsDictionary& CalendarPresenter::tappedEvents(
    const RR::Reports::CalendarConfiguration& calendar, const std::optional<std::string>& groupName) {
    if (auto inGroup = groupName ? group(*groupName) : std::nullopt) {
        m_currentCalendarGroup = std::move(inGroup);
        return m_currentCalendarGroup->events;
    }
    return calendar.events;
}

void CalendarPresenter::eventTapped(const std::string& recordID, const std::optional<std::string>& groupName,
                                    const std::shared_ptr<UIKit::UIView>& sourceView) {
    const auto& loaded = m_state.report;
    const auto* calendar = loaded ? RR::Reports::calendarConfiguration(*loaded) : nullptr;
    if (!calendar) return;
    const auto found = CalendarEventLookup::record(tappedEvents(*calendar, groupName), recordID);
    if (!found) return;
    // The state now holds the tapped record alone, so record() answers for row 0 and for no other
    // row.
    m_state.records = RR::Reports::RecordList({*found});
    didTapEvent(*found, sourceView);
}

// Narrows the row-tap actions of the report's first data block in steps and runs the first one
// left: first what the report allows for this record, online or offline, then what the page's
// permissions admit. When any step leaves nothing, the tap has no effect.
void CalendarPresenter::didTapEvent(const Record& tapped, const std::shared_ptr<UIKit::UIView>& sourceView) {
    const auto& loaded = m_state.report;
    if (!loaded || !loaded->baseReport) return;
    const auto* block = loaded->baseReport->firstDataBlock();
    if (!block) return;
    auto entry = block->menuActions.find(MenuPosition::rowTap);
    if (entry == block->menuActions.end() || entry->second.empty()) return;
    auto allowed = loaded->baseReport->filterAllowedAction(entry->second, tapped, accessingOfflineReport());
    const auto permissions = actionPermissions();
    std::vector<ReportAction> kept;
    for (const auto& action : ReportActionUtility::reportActions(allowed)) {
        // An action without an item has no kind to check against the permissions, so it is
        // dropped.
        if (action.item && permissions.permits(action.item->kind)) kept.push_back(action);
    }
    auto shown = ReportActionUtility::displayableActions(kept, 1, ReportActionUtility::Included::all());
    if (shown.empty()) return;
    didChoose(shown.front(), MenuPosition::rowTap, tapped, sourceView);
}

void CalendarPresenter::eventsTapped(const std::vector<std::string>& recordIDs, Foundation::Date eventsDate,
                                     const std::optional<std::string>& groupName,
                                     const std::shared_ptr<UIKit::UIView>& sourceView) {
    const auto& loaded = m_state.report;
    const auto* calendar = loaded ? RR::Reports::calendarConfiguration(*loaded) : nullptr;
    // These checks come before tappedEvents(), which may replace the current group, so a tap that
    // cannot open a list changes nothing.
    if (!calendar || !view() || !m_dataSource) return;
    auto listed = CalendarEventLookup::records(tappedEvents(*calendar, groupName), recordIDs);
    // The cast yields null when the screen is not a report view controller. Unlike a single tap,
    // this leaves the state's records untouched.
    m_router->showRecordList(*loaded, m_component, m_dataSource, eventsDate, std::move(listed),
                             std::dynamic_pointer_cast<BaseReportViewControllerProtocol>(view()), sourceView);
}

void CalendarPresenter::monthDidSelect(Foundation::Date date, const std::optional<std::string>& groupName,
                                       const std::shared_ptr<UIKit::UIView>& sourceView) {
    const auto& loaded = m_state.report;
    const auto* calendar = loaded ? RR::Reports::calendarConfiguration(*loaded) : nullptr;
    auto screen = view();
    if (!calendar || !screen || !m_dataSource) return;
    screen->setCurrentDate(date);
    if (groupName) {
        auto [found, dayRecords] = records(*groupName, date);
        // An unknown group name comes back empty and so clears the current group.
        m_currentCalendarGroup = found;
        // The records are copied here because the router call below moves them away; the two steps
        // cannot change places.
        m_state.records = RR::Reports::RecordList(dayRecords);
        // A day without records opens no list, but by now the screen's date, the current group and
        // the state's records have already changed.
        if (dayRecords.empty()) return;
        m_router->showRecordList(*loaded, m_component, m_dataSource, date, std::move(dayRecords),
                                 std::dynamic_pointer_cast<BaseReportViewControllerProtocol>(screen),
                                 sourceView);
        return;
    }
    // Without a group the day's records are only kept in the state; no list opens and the current
    // group is not touched.
    m_state.records =
        RR::Reports::RecordList(CalendarEventLookup::records(calendar->events, Dates::startOfDate(date)));
}

}  // namespace plexora
