// A record in the calendar's list: the time column a phone's month view puts
// in front of it for the viewed day, the plain event row, and the event's
// colours on the layout's title; a reused row forgets the previous times.

#include "Calendar/Shared/CalendarEventIndicator.h"
#include "Calendar/Shared/CalendarMonthDefaultLayoutView.h"
#include "OML/OMLPageViews/TextView.h"
#include "Report/Layout/ReportLayoutView.h"
#include "Report/ViewElements/Cells/CalendarReportTableViewCell.h"
#include "report/LayoutPanels.h"

#include "ValueViewHost.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

namespace calendarrowtest {

namespace Reports = RIRavaRodidirov::Reports;
using plexora::CalendarReportCellPropery;
using plexora::CalendarReportTableViewCell;
using plexora::CalendarViewType;

// Builds a moment in March 2026 through the current calendar, seconds left unset. The result of
// `date(parts)` is dereferenced unchecked, so day, hour and minute must form a real date. Events,
// viewed days and expected times all come from here, so they share one calendar.
Foundation::Date march(int day, int hour, int minute = 0) {
    Foundation::DateComponents parts;
    parts.year = 2026;
    parts.month = 3;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    return *Foundation::Calendar::current().date(parts);
}

// Runs the expected time through the `Reports` formatter instead of spelling it out, so the
// expectations hold no fixed clock format.
std::string timeOf(Foundation::Date date) {
    return Reports::time(date, Reports::TimeStyle::hourMinute);
}

// One column with two bound texts. The `title` key ties three places together: the record's field
// in `show`, `eventTitleLinkName` in `onTenthOfMarch`, and the lookup in `titleView`. Renaming it
// means changing all of them.
OMLKit::PagePanel titleAndPlacePanel() {
    return layoutpanels::panelOf(
        {layoutpanels::columnOf({layoutpanels::textLeaf("${title}"), layoutpanels::textLeaf("${place}")})});
}

class CalendarEventRowTest : public reporttest::ValueViewFixture {
protected:
    // The idiom is a static setting that outlives a test, so it goes back to phone here; otherwise
    // a test that ended while on a pad would change the rows of the tests after it.
    void TearDown() override {
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        ValueViewFixture::TearDown();
    }
    // A fresh row set up and configured as the calendar does for one record.
    std::shared_ptr<CalendarReportTableViewCell> row(const CalendarReportCellPropery& property,
                                                     const std::string& model = "month") {
        auto cell = UIKit::UIView::make<CalendarReportTableViewCell>(UIKit::UITableViewCellStyle::default_,
                                                                     "CalendarReportTableViewCell");
        cell->setFrame({{0, 0}, {390, 80}});
        // The cell is configured before it is hosted, so its column and layout are already chosen
        // when it enters the view tree.
        show(*cell, property, model);
        host(cell);
        return cell;
    }
    // Gives the cell a record in the order property, setup, configure. Called again on the same
    // cell it acts as reuse, which `AReusedRowForgetsThePreviousRecordsTimes` relies on.
    void show(CalendarReportTableViewCell& cell, const CalendarReportCellPropery& property,
              const std::string& model) {
        cell.setCellProperty(property);
        // Setup runs only for a new cell or another model id. A second call with "month" goes
        // straight to `configureCell`, so whatever the earlier record left in the cell must be
        // cleared without a new setup.
        if (!cell.baseModel() || cell.baseModel()->uniqueID != model)
            cell.setupCell({model, plexora::CellDisplayStyle::plain, titleAndPlacePanel(), {}});
        cell.configureCell({reporttest::record(
            "r1", {reporttest::text("title", "Site visit"), reporttest::text("place", "Pune")})});
    }
    // The viewed moment is noon on the 10th, not midnight, so an event at 09:00 lies before it and
    // still has to count as that day's. `nullopt` stands for a record without an event.
    static CalendarReportCellPropery onTenthOfMarch(std::optional<Reports::Event> event) {
        CalendarReportCellPropery property;
        property.reportProperty.viewDate = march(10, 12);
        property.reportProperty.eventTitleLinkName = "title";
        property.event = std::move(event);
        return property;
    }
    // Returns a borrowed pointer that is good only while the cell keeps its layout. It is null if
    // the view under `title` is not a `TextView`.
    static plexora::TextView* titleView(CalendarReportTableViewCell& cell) {
        return dynamic_cast<plexora::TextView*>(cell.layoutView()->viewDictionary().at("title").get());
    }
};

// The column depends on how the event overlaps the viewed day. Both ends inside it give two times
// on a timeline; one end inside gives a word over that end's time; none inside gives a lone middle
// text. The event from 22:00 on the 10th to 02:00 on the 11th appears twice: viewed on the 10th it
// reads "Starts" over 22:00, on the 11th "Ends" over 02:00.
TEST_F(CalendarEventRowTest, TheTimeColumnTellsWhenTheEventRunsOnTheViewedDay) {
    struct Case {
        const char* name;
        Reports::Event event;
        Foundation::Date viewed;
        std::optional<std::string> top;
        std::optional<std::string> middle;
        std::optional<std::string> bottom;
        bool timeline;
        // Expected true both when the end equals the start and when there is no end, as long as
        // the event's third value is true.
        bool onlyStart;
    };
    const Case cases[] = {
        {"within the day",
         {march(10, 9), march(10, 10, 30)},
         march(10, 12),
         timeOf(march(10, 9)),
         std::nullopt,
         timeOf(march(10, 10, 30)),
         true,
         false},
        {"starts late",
         {march(10, 22), march(11, 2)},
         march(10, 12),
         "Starts",
         std::nullopt,
         timeOf(march(10, 22)),
         false,
         false},
        {"ends next morning",
         {march(10, 22), march(11, 2)},
         march(11, 12),
         "Ends",
         std::nullopt,
         timeOf(march(11, 2)),
         false,
         false},
        {"spans the day",
         {march(9, 8), march(12, 8)},
         march(10, 12),
         std::nullopt,
         "All day",
         std::nullopt,
         false,
         false},
        {"start only",
         {march(10, 9), march(10, 9), true},
         march(10, 12),
         timeOf(march(10, 9)),
         std::nullopt,
         std::nullopt,
         true,
         true},
        {"start only, without an end as the store gives it",
         {march(10, 9), std::nullopt, true},
         march(10, 12),
         timeOf(march(10, 9)),
         std::nullopt,
         std::nullopt,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto property = onTenthOfMarch(c.event);
        // Replaces the 10th set by the helper, which the "ends next morning" case needs.
        property.reportProperty.viewDate = c.viewed;
        auto cell = row(property);
        ASSERT_TRUE(cell->indicatorView());
        // A reference into the indicator, valid because `cell` lives until the end of the loop
        // body.
        const auto& info = cell->indicatorView()->info();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->topTitle, c.top);
        EXPECT_EQ(info->middleTitle, c.middle);
        EXPECT_EQ(info->bottomTitle, c.bottom);
        EXPECT_EQ(info->isTimeLine, c.timeline);
        EXPECT_EQ(info->itHasOnlyStartDate, c.onlyStart);
        // The width is the same in every case, so the record beside the column does not shift with
        // the kind of event.
        EXPECT_EQ(cell->indicatorView()->frame().size.width, 86);
    }
}

// Checks geometry only: each label lies inside the column, is tall enough for its text, and sits
// where the set of labels present puts it.
TEST_F(CalendarEventRowTest, TheTimeColumnsTextsShareItsHeightWithoutTouching) {
    struct Case {
        const char* name;
        Reports::Event event;
        bool timeline;
    };
    const Case cases[] = {
        {"within the day", {march(10, 9), march(10, 10, 30)}, true},
        {"starts late", {march(10, 22), march(11, 2)}, false},
        {"ends that day", {march(9, 22), march(10, 2)}, false},
        {"start only", {march(10, 9), std::nullopt, true}, true},
        {"spans the day", {march(9, 8), march(12, 8)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = row(onTenthOfMarch(c.event));
        // Frames are read next, so pending layout has to run first.
        cell->layoutIfNeeded();
        auto& column = *cell->indicatorView();
        const auto box = column.bounds();
        // A column without height would make the positions below meaningless, so the test stops
        // here instead.
        ASSERT_GT(box.height(), 0);
        for (auto* label : {column.topLabel(), column.middleLabel(), column.bottomLabel()}) {
            // A label without a text may be missing, so null is skipped and not treated as a
            // failure.
            if (!label) continue;
            EXPECT_TRUE(box.contains(label->frame())) << label->text();
            EXPECT_LE(label->intrinsicContentSize().height, label->frame().height()) << label->text();
        }
        auto* top = column.topLabel();
        auto* bottom = column.bottomLabel();
        // Two texts appear for "within the day", "starts late" and "ends that day"; a top text
        // alone for "start only"; neither for "spans the day", where the middle label must fill
        // the whole column.
        if (top && bottom) {
            // The first text ends 3 points above the middle, the second starts 3 below it.
            EXPECT_DOUBLE_EQ(top->frame().maxY(), box.midY() - 3);
            // In a column 80 points high starting at 0, the middle is 40: the first text ends at
            // 37 and the second starts at 43, leaving 6 points between them.
            EXPECT_DOUBLE_EQ(bottom->frame().minY(), box.midY() + 3);
        } else if (top) {
            EXPECT_DOUBLE_EQ(top->frame().midY(), box.midY()) << "a lone time sits in the middle";
        } else {
            ASSERT_TRUE(column.middleLabel());
            EXPECT_EQ(column.middleLabel()->frame(), box);
        }
        // At the column's width of 86, a time ends at 86 and a word such as "Starts" at 72. The
        // all-day case has no top label and skips this.
        if (top) {
            // A word over a time stands 14 points in from the line; times are centred.
            EXPECT_DOUBLE_EQ(top->frame().maxX(), c.timeline ? box.width() : box.width() - 14);
            EXPECT_EQ(top->textAlignment(),
                      c.timeline ? UIKit::NSTextAlignment::center : UIKit::NSTextAlignment::right);
        }
    }
}

TEST_F(CalendarEventRowTest, AReusedRowForgetsThePreviousRecordsTimes) {
    auto cell = row(onTenthOfMarch(Reports::Event{march(10, 9), march(10, 10)}));
    ASSERT_TRUE(cell->indicatorView()->topLabel());
    // An event with a start, no end and no start-only flag passed. Unlike the "start only" cases
    // above, it yields no column texts, so the earlier 09:00 and 10:00 have to disappear.
    Reports::Event open{march(10, 14)};
    show(*cell, onTenthOfMarch(open), "month");
    EXPECT_FALSE(cell->indicatorView()->info());
    EXPECT_EQ(cell->indicatorView()->topLabel(), nullptr);
    EXPECT_EQ(cell->indicatorView()->bottomLabel(), nullptr);
    // A record with no event must also leave the info empty, while the indicator view itself stays
    // in the row.
    show(*cell, onTenthOfMarch(std::nullopt), "month");
    EXPECT_FALSE(cell->indicatorView()->info());
}

// The first case meets every condition; each later one changes a single condition, so a failure
// names the one that was ignored.
TEST_F(CalendarEventRowTest, OnlyAPhonesPlainMonthViewHasTheTimeColumnOrThePlainEventRow) {
    struct Case {
        const char* name;
        UIKit::UIUserInterfaceIdiom idiom;
        CalendarViewType view;
        bool grouped;
        bool dateField;
        bool column;
    };
    const Case cases[] = {
        {"phone month", UIKit::UIUserInterfaceIdiom::phone, CalendarViewType::Month, false, false, true},
        {"tablet", UIKit::UIUserInterfaceIdiom::pad, CalendarViewType::Month, false, false, false},
        {"week", UIKit::UIUserInterfaceIdiom::phone, CalendarViewType::Week, false, false, false},
        {"day", UIKit::UIUserInterfaceIdiom::phone, CalendarViewType::Day, false, false, false},
        {"grouped", UIKit::UIUserInterfaceIdiom::phone, CalendarViewType::Month, true, false, false},
        {"on a date field", UIKit::UIUserInterfaceIdiom::phone, CalendarViewType::Month, false, true, false},
    };
    Reports::Event coloured{march(10, 9), march(10, 10), false, "Site visit",
                            Reports::FormattingOptions{"#FF0000", "#00FF00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the row is made, because the cell is built and configured under the idiom in
        // force.
        UIKit::PlatformSettings::setIdiom(c.idiom);
        auto property = onTenthOfMarch(coloured);
        property.reportProperty.viewType = c.view;
        property.reportProperty.isGrouped = c.grouped;
        property.reportProperty.isDateFieldConfiguration = c.dateField;
        // The default layout is requested in every case, so its absence below comes from the
        // idiom, view type, grouping or date field, not from this flag.
        property.isDefaultLayout = true;
        auto cell = row(property);
        EXPECT_EQ(cell->indicatorView() != nullptr, c.column);
        EXPECT_EQ(cell->defaultLayoutView() != nullptr, c.column);
        if (c.column) {
            EXPECT_EQ(cell->defaultLayoutView()->currentTitle(), "Site visit");
            EXPECT_EQ(cell->defaultLayoutView()->titleLabel()->backgroundColor(), UIKit::UIColor::red());
            EXPECT_TRUE(cell->defaultLayoutView()->superview());
            // The panel's layout view still exists beside the plain event row, but is detached, so
            // the record is not drawn twice.
            EXPECT_FALSE(cell->layoutView()->superview());
        } else {
            EXPECT_EQ(cell->swipeContentView(), cell->layoutView());
        }
    }
}

// The event is titled "Audit" while the record says "Site visit", so the text shown tells which
// source won. With formatting, the event's title and colours replace the layout's text; without it
// the record's text stays.
TEST_F(CalendarEventRowTest, TheLayoutsTitleTakesTheEventsColoursAndABadColourIsLeftOut) {
    struct Case {
        const char* name;
        std::optional<Reports::FormattingOptions> formatting;
        bool defaultLayout;
        std::optional<UIKit::UIColor> background;
        std::optional<UIKit::UIColor> foreground;
        bool replaced;
    };
    const Case cases[] = {
        {"both colours", Reports::FormattingOptions{"#FF0000", "#0000FF"}, false, UIKit::UIColor::red(),
         UIKit::UIColor::blue(), true},
        {"bad background", Reports::FormattingOptions{"crimson", "#0000FF"}, false, std::nullopt,
         UIKit::UIColor::blue(), true},
        {"no formatting", std::nullopt, false, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell =
            row(onTenthOfMarch(Reports::Event{march(10, 9), march(10, 10), false, "Audit", c.formatting}));
        const auto& shown = titleView(*cell)->textLabel()->attributedText();
        EXPECT_EQ(shown.string(), c.replaced ? "Audit" : "Site visit");
        // Without formatting the text was not replaced, so there are no event colours to check.
        if (!c.replaced) continue;
        const auto attributes = shown.attributes(0);
        EXPECT_EQ(UIKit::colorAttribute(attributes, UIKit::NSAttributedStringKey::backgroundColor),
                  c.background);
        EXPECT_EQ(UIKit::colorAttribute(attributes, UIKit::NSAttributedStringKey::foregroundColor),
                  c.foreground);
        // The replacement text has to carry the view's own font, or a coloured title would differ
        // in type from a plain one.
        EXPECT_EQ(UIKit::fontAttribute(attributes), titleView(*cell)->font());
    }
}

}  // namespace calendarrowtest
