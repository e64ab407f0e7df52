/*
 * Builds and fills a calendar row on top of the list row. The base set-up calls
 * configureContentView to decide the row's structure, then configureCell runs for each record and
 * writes the times, the plain event row and the title's colours into what was built. Both steps
 * read the same cell property, so it has to be in place before either runs. Rows that fail the
 * indicator conditions are built as ordinary list rows and have neither extra view; the refresh
 * methods recognise them by the null pointers.
 */
#include "Report/ViewElements/Cells/CalendarReportTableViewCell.h"

#include "Calendar/Shared/CalendarConstants.h"
#include "Calendar/Shared/CalendarEventIndicator.h"
#include "Calendar/Shared/CalendarMonthDefaultLayoutView.h"
#include "Extensions/UIDevice+Idiom.h"
#include "OML/OMLPageViews/TextView.h"
#include "Report/Layout/ReportLayoutView.h"
#include "Utilities/Translator.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;
namespace Reports = RIRavaRodidirov::Reports;

CalendarReportTableViewCell::CalendarReportTableViewCell(UITableViewCellStyle style,
                                                         std::string reuseIdentifier)
    : ListReportTableViewCell(style, std::move(reuseIdentifier)) {}

CalendarReportTableViewCell::~CalendarReportTableViewCell() = default;

std::string CalendarReportTableViewCell::className() const {
    return "CalendarReportTableViewCell";
}

// Decides the structure at set-up and is asked again at each refresh, so both must use this one
// test. All four parts are needed: a grouped month list on a phone, for instance, gets the
// ordinary row.
bool CalendarReportTableViewCell::indicatorConditionsHold() const {
    const auto& report = m_cellProperty.reportProperty;
    return !isPadIdiom() && report.viewType == CalendarViewType::Month && !report.isGrouped &&
           !report.isDateFieldConfiguration;
}

void CalendarReportTableViewCell::configureContentView(const std::shared_ptr<ReportLayoutView>& layoutView) {
    // Cleared before the test, so a row that falls back to the ordinary structure does not go on
    // refreshing views left from an earlier set-up.
    m_indicatorView = nullptr;
    m_defaultLayoutView = nullptr;
    if (!indicatorConditionsHold()) {
        ListReportTableViewCell::configureContentView(layoutView);
        return;
    }
    m_indicatorView = UIView::make<CalendarEventIndicator>();
    // Its fixed width holds; the record takes the rest of the row.
    m_indicatorView->setContentHuggingPriority(LayoutPriority::required, NSLayoutConstraintAxis::horizontal);
    // With the default layout the record layout stays out of the stack, but the base class still
    // owns it and fills it on each configuration.
    std::shared_ptr<UIView> content = layoutView;
    if (m_cellProperty.isDefaultLayout) {
        // The record layout is still refreshed, only not shown.
        m_defaultLayoutView = UIView::make<CalendarMonthDefaultLayoutView>();
        content = m_defaultLayoutView;
    }
    auto stack = UIView::make<UIStackView>(std::vector<std::shared_ptr<UIView>>{m_indicatorView, content});
    stack->setAxis(NSLayoutConstraintAxis::horizontal);
    setSwipeContentView(stack);
    m_indicatorView->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({m_indicatorView->widthAnchor().constraintEqualToConstant(
        MonthViewConstants::timeIndicatorViewWidth)});
}

// The base call comes first because it fills the layout from the record; the title written by
// applyConditionalFormatting has to land on top of that.
void CalendarReportTableViewCell::configureCell(const QuickViewRecordConfiguration& configuration) {
    ListReportTableViewCell::configureCell(configuration);
    refreshTimeIndicatorView();
    refreshDefaultLayoutView();
    if (const auto& layout = layoutView()) applyConditionalFormatting(*layout);
}

// Picks the texts by which ends of the event fall on the viewed day. With 12 May viewed, 09:00 to
// 10:30 that day gives both times and a time line; 11 May 22:00 to 12 May 02:00 gives the "ends"
// label over 02:00; 10 May to 14 May has neither end on the day and gives only the middle all-day
// text.
CalendarIndicatorViewInfo CalendarReportTableViewCell::eventIndicatorInfo(Foundation::Date start,
                                                                          Foundation::Date end) const {
    const auto viewed = m_cellProperty.reportProperty.viewDate;
    const bool startsThatDay = Reports::isInSameDay(start, viewed);
    const bool endsThatDay = Reports::isInSameDay(end, viewed);
    const auto time = [](Foundation::Date date) {
        return Reports::time(date, Reports::TimeStyle::hourMinute);
    };
    CalendarIndicatorViewInfo info;
    if (startsThatDay && endsThatDay) {
        info.topTitle = time(start);
        info.bottomTitle = time(end);
        info.isTimeLine = true;
    } else if (startsThatDay) {
        info.topTitle = KQLocalizedString("calendar.label.starts");
        info.bottomTitle = time(start);
    } else if (endsThatDay) {
        info.topTitle = KQLocalizedString("calendar.label.ends");
        info.bottomTitle = time(end);
    } else {
        info.middleTitle = KQLocalizedString("calendar.label.allday");
    }
    return info;
}

void CalendarReportTableViewCell::refreshTimeIndicatorView() {
    // The conditions are tested again because the cell property can be replaced after the row was
    // built.
    if (!m_indicatorView || !indicatorConditionsHold()) return;
    const auto& event = m_cellProperty.event;
    std::optional<Foundation::Date> end = event ? event->endDate : std::nullopt;
    // An event with only a start ends where it starts: its start time shows alone.
    if (event && event->isStartOnly && !end) end = event->startDate;
    // Covers both a missing event and an event with no end that is not start-only. Past this point
    // the event is set, since the end was taken from it.
    if (!end) {
        // A reused row must not keep the previous record's times.
        m_indicatorView->setInfo(std::nullopt);
        return;
    }
    auto info = eventIndicatorInfo(event->startDate, *end);
    // With the end set equal to the start, a 09:00 event comes back with 09:00 as both top and
    // bottom title, so the bottom one is dropped. On a day the event does not start there is only
    // a middle title, and nothing is changed.
    if (event->isStartOnly && info.bottomTitle) {
        info.bottomTitle.reset();
        info.itHasOnlyStartDate = true;
    }
    m_indicatorView->setInfo(std::move(info));
}

// The flag alone is not enough: the view exists only if the row was built with the time column.
void CalendarReportTableViewCell::refreshDefaultLayoutView() {
    if (m_cellProperty.isDefaultLayout && m_defaultLayoutView)
        m_defaultLayoutView->setCellProperty(m_cellProperty);
}

// Replaces the title's value with the event's own title in the event's colours. It needs an event
// with formatting options and a title, and the link name of the title field; the default layout
// does not show the record layout, so it is left out.
void CalendarReportTableViewCell::applyConditionalFormatting(ReportLayoutView& reportLayoutView) {
    const auto& event = m_cellProperty.event;
    const auto& titleLinkName = m_cellProperty.reportProperty.eventTitleLinkName;
    if (!event || !event->formattingOptions || !event->title || !titleLinkName ||
        m_cellProperty.isDefaultLayout)
        return;
    Attributes attributes;
    // Each colour is optional, and one that is missing leaves its attribute out of the string.
    if (auto colour = eventBackgroundColour(*event))
        attributes.emplace(NSAttributedStringKey::backgroundColor, *colour);
    if (auto colour = eventTextColour(*event))
        attributes.emplace(NSAttributedStringKey::foregroundColor, *colour);
    // The font of the title's present text view is carried into the new string, so the title keeps
    // its look. If the field is not in the layout, or is shown by another kind of view, no font is
    // set.
    const auto& views = reportLayoutView.viewDictionary();
    if (auto found = views.find(*titleLinkName); found != views.end()) {
        if (auto* text = dynamic_cast<TextView*>(found->second.get()))
            attributes.emplace(NSAttributedStringKey::font, text->font());
    }
    reportLayoutView.updateValueTextView(*titleLinkName,
                                         NSAttributedString(*event->title, std::move(attributes)));
}

}  // namespace plexora
