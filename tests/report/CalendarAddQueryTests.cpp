// The add form's query string built from a pressed day or a drawn range:
// the start written in the report's date format (with the time for a
// date-time field), the end where one is configured apart from the start,
// and the group's field values read from the first record of the group in
// the calendar's event order.

#include "report/CalendarReportFixture.h"

#include "RIRavaRodidirov/Form/Services/FormQueryParserUtil.h"

#include <gtest/gtest.h>

namespace calendar_add_query_tests {

using namespace calendar_report_tests;
using CalendarAddQueryTest = CalendarReportTest;

// The link name serves as the display name too. The raw type is dereferenced unchecked, so it must
// be a number that columnTypeFromRaw knows.
RR::Column calendarColumn(const std::string& linkName, int type) {
    return RR::Column(linkName, linkName, *RR::columnTypeFromRaw(type), RR::ColumnProperty{}, true, true,
                      RR::ColumnAccessType::standard);
}

// A visit with a start and no end, whose record holds one value under the Technician column. That
// column's link name must match the field a group lists, since the group's value is looked up
// there.
RR::Reports::Event technicianVisit(const std::string& id, const std::string& start,
                                   const std::string& technician) {
    RR::Reports::Event event;
    event.startDate = calendarDay(start);
    event.record.recordID = id;
    event.record.values.push_back(RR::Reports::RecordValue{
        calendarColumn("Technician", 0), RR::Reports::Value{RR::Reports::TextValue{technician}}});
    return event;
}

TEST_F(CalendarAddQueryTest, TheQueryStringCarriesStartEndAndGroupValues) {
    // endType matters only when endField names a column other than Starts, because only then is a
    // second column built from it.
    struct Case {
        const char* name;
        int startType;
        std::optional<std::string> endField;
        int endType;
        std::optional<std::string> group;
        const char* query;
    };
    // Every case presses 14:30 and ends at 16:00 on 5 March. A date column drops the time, giving
    // 05-Mar-2026, and a date-time column writes it with seconds, giving 05-Mar-2026 14:30:00.
    const Case cases[] = {
        {"a date start alone", RR::ColumnTypes::date, std::nullopt, 0, std::nullopt, "Starts=05-Mar-2026"},
        {"a date-time start", RR::ColumnTypes::dateTime, std::nullopt, 0, std::nullopt,
         "Starts=05-Mar-2026 14:30:00"},
        {"an end that is the start", RR::ColumnTypes::date, "Starts", 0, std::nullopt, "Starts=05-Mar-2026"},
        {"a date-time end", RR::ColumnTypes::date, "Ends", RR::ColumnTypes::dateTime, std::nullopt,
         "Starts=05-Mar-2026&Ends=05-Mar-2026 16:00:00"},
        // The group's earliest visit gives its value, whichever day was pressed.
        {"a group with visits", RR::ColumnTypes::date, std::nullopt, 0, "North",
         "Starts=05-Mar-2026&Technician=Dana Ruiz"},
        {"a group without visits", RR::ColumnTypes::date, std::nullopt, 0, "Empty", "Starts=05-Mar-2026"},
        {"a group the report lacks", RR::ColumnTypes::date, std::nullopt, 0, "Nowhere", "Starts=05-Mar-2026"},
        // A value holding the query's separators is escaped, so it adds no field.
        {"a value with separators", RR::ColumnTypes::date, std::nullopt, 0, "Odd",
         "Starts=05-Mar-2026&Technician=Ortega %26 Sons%3DStatus %2B 100%25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RR::Reports::ChildReport report;
        report.kind = RR::Reports::ChildReport::Kind::calendar;
        report.baseReport.emplace();
        report.baseReport->columns = {calendarColumn("Starts", c.startType), calendarColumn("Technician", 0)};
        // An end field that is the start itself adds no column, so Starts is listed once and the
        // query carries one date.
        if (c.endField && *c.endField != "Starts")
            report.baseReport->columns.push_back(calendarColumn(*c.endField, c.endType));
        auto calendar = std::make_shared<RR::Reports::CalendarConfiguration>();
        calendar->startField = "Starts";
        calendar->endField = c.endField;
        // North stores its later visit first and both under 12 March, so getting Dana Ruiz shows
        // that the first record is chosen by start time and not by place in the list. In Odd, the
        // value's & becomes %26, = becomes %3D, + becomes %2B and % becomes %25, while spaces stay
        // as they are.
        calendar->groups = {
            {"North",
             {"Technician"},
             RR::Reports::CalendarEventsDictionary(
                 {{calendarDay("12-Mar-2026"),
                   {technicianVisit("late", "12-Mar-2026 09:00", "Sam Okafor"),
                    technicianVisit("early", "02-Mar-2026 08:00", "Dana Ruiz")}}})},
            {"Empty", {"Technician"}, {}},
            {"Odd",
             {"Technician"},
             RR::Reports::CalendarEventsDictionary(
                 {{calendarDay("12-Mar-2026"),
                   {technicianVisit("odd", "12-Mar-2026 09:00", "Ortega & Sons=Status + 100%")}}})},
        };
        report.calendar = calendar;
        CalendarPresenter presenter({}, std::make_shared<CalendarInteractor>(),
                                    std::make_shared<CalendarRouter>(), report, visitCalendar());
        // The same range goes in for each case; the end is left out of the result unless a
        // separate end field is configured.
        const auto query = presenter.addQueryString(calendarDay("05-Mar-2026 14:30"),
                                                    calendarDay("05-Mar-2026 16:00"), c.group);
        // The result is optional, so a missing query fails this comparison as well as a wrong one.
        EXPECT_EQ(query, c.query);
    }
}

// What the add form reads from the query: the pressed time and each group
// value whole, whatever the value holds.
TEST_F(CalendarAddQueryTest, TheFormReadsEveryValueWholeAndNothingMore) {
    RR::Reports::ChildReport report;
    report.kind = RR::Reports::ChildReport::Kind::calendar;
    report.baseReport.emplace();
    // Starts is a date-time column here, so the pressed time has to survive the trip through the
    // query.
    report.baseReport->columns = {calendarColumn("Starts", RR::ColumnTypes::dateTime),
                                  calendarColumn("Technician", 0)};
    auto calendar = std::make_shared<RR::Reports::CalendarConfiguration>();
    calendar->startField = "Starts";
    calendar->groups = {
        {"Odd",
         {"Technician"},
         RR::Reports::CalendarEventsDictionary(
             {{calendarDay("12-Mar-2026"),
               {technicianVisit("odd", "12-Mar-2026 09:00", "Ortega & Sons=Status + 100%")}}})}};
    report.calendar = calendar;
    CalendarPresenter presenter({}, std::make_shared<CalendarInteractor>(),
                                std::make_shared<CalendarRouter>(), report, visitCalendar());
    const auto query =
        presenter.addQueryString(calendarDay("05-Mar-2026 14:30"), calendarDay("05-Mar-2026 16:00"), "Odd");
    // Stops here if no query was built, because the next line dereferences it.
    ASSERT_TRUE(query);
    // Reads the query back with the form's own parser. A raw & inside the technician's value would
    // cut it short and start another parameter; escaped, it comes back as part of the value.
    const auto read = RR::FormQueryParserUtil::fetchQueryStringParameters(*query);
    ASSERT_TRUE(read);
    // Comparing the whole map also rules out extra keys. The 16:00 end is absent because the
    // calendar has no end field.
    EXPECT_EQ(*read, (std::map<std::string, std::string>{{"Starts", "05-Mar-2026 14:30:00"},
                                                         {"Technician", "Ortega & Sons=Status + 100%"}}));
}

}  // namespace calendar_add_query_tests
