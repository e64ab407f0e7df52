// What the date picker shows: its wheels (the chosen value in the band across
// the middle, its neighbours fading above and below), its inline month
// calendar with the chosen day ringed, or its compact buttons of text.
#include "UIKit/UIDatePicker.h"

#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/TextRendering.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/WheelDrawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace UIKit {

namespace {

using Foundation::CalendarComponent;

// Height of the band and also the distance between rows, so a row's offset times this, measured
// from the band's top, gives its place.
constexpr CGFloat kWheelRowHeight = 32;
constexpr CGFloat kWheelColumnGap = 16;

// One wheel: its rows from the chosen one outwards (offset 0 is the chosen
// value, -1 the row above it), and how its text sits in the column.
struct DatePickerWheel {
    std::vector<std::pair<int, std::string>> rows;
    NSTextAlignment alignment = NSTextAlignment::center;
};

// Width of the text set on one line, rounded up so that a column or button sized from it is not a
// fraction too narrow.
CGFloat datePickerTextWidth(const std::string& text, const UIFont& font) {
    CGTextOptions oneLine;
    oneLine.numberOfLines = 1;
    return std::ceil(
        detail::drawnText(detail::plainText(text, font, UIColor::label()), CGRect(0, 0, -1, 0), oneLine)
            .size.width);
}

std::string datePickerTwoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// n modulo m, never negative.
int datePickerWrap(int n, int m) {
    // In C++ the remainder keeps the sign of n, hence the added m: for -1 and 24 it is (-1 + 24) %
    // 24 = 23. A modulus of zero or less gives 0 instead of dividing by it.
    return m > 0 ? ((n % m) + m) % m : 0;
}

// Whether the locale writes hours on a 12-hour clock.
bool datePickerTwelveHours(const Foundation::Locale& locale) {
    // The template letter j asks for the locale's preferred hour format. In the pattern that comes
    // back h and K are 12-hour fields, H and k 24-hour ones. Without a pattern the fallback
    // selects the 12-hour clock.
    const auto pattern = Foundation::DateFormatter::dateFormatFromTemplate("j", locale).value_or("h a");
    return pattern.find('h') != std::string::npos || pattern.find('K') != std::string::npos;
}

std::string datePickerFormatted(Foundation::Date date, const char* dateTemplate,
                                const Foundation::Calendar& calendar) {
    Foundation::DateFormatter formatter;
    // Locale, time zone and calendar go in before the template, because the template is turned
    // into a pattern for the locale set at that moment.
    formatter.setLocale(calendar.locale());
    formatter.setTimeZone(calendar.timeZone());
    formatter.setCalendar(calendar);
    formatter.setLocalizedDateFormatFromTemplate(dateTemplate);
    return formatter.string(date);
}

// The rows a wheel shows around `centre`, `reach` rows each way.
template <typename Row>
std::vector<std::pair<int, std::string>> datePickerRows(int reach, Row row) {
    std::vector<std::pair<int, std::string>> rows;
    // Runs from the top row to the bottom one: a reach of 2 gives offsets -2 to 2, five rows, and
    // a reach of 0 the chosen row alone.
    for (int offset = -reach; offset <= reach; ++offset) rows.push_back({offset, row(offset)});
    return rows;
}

// Builds the wheels from left to right for the picker's mode. The countdown and date modes return
// early; the time and date-and-time modes share the hour, minute and half-day wheels at the end.
// Wheels wrap independently, so a neighbour row that passes 59 minutes does not change the hour
// shown.
std::vector<DatePickerWheel> pickerWheels(const UIDatePicker& picker, int reach) {
    // A copy with the picker's own time zone and locale, so the components read from the date and
    // the names written for them agree.
    const Foundation::Calendar calendar = [&] {
        Foundation::Calendar c = picker.calendar();
        c.setTimeZone(picker.timeZone());
        c.setLocale(picker.locale());
        return c;
    }();
    std::vector<DatePickerWheel> wheels;
    if (picker.datePickerMode() == UIDatePickerMode::countDownTimer) {
        // The duration is in seconds and a part minute is dropped: 5430 seconds make 90 minutes,
        // shown as 1 hour and 30 min.
        const int total = int(picker.countDownDuration() / 60);
        const int hours = total / 60, minutes = total % 60;
        wheels.push_back({datePickerRows(reach,
                                         [&](int offset) {
                                             const int h = datePickerWrap(hours + offset, 24);
                                             return std::to_string(h) + (h == 1 ? " hour" : " hours");
                                         }),
                          NSTextAlignment::right});
        // At least 1, since an interval of 0 would put the same minute in each row.
        const int step = std::max(1, picker.minuteInterval());
        wheels.push_back(
            {datePickerRows(reach,
                            [&](int offset) {
                                return std::to_string(datePickerWrap(minutes + offset * step, 60)) + " min";
                            }),
             NSTextAlignment::left});
        return wheels;
    }

    const Foundation::Date date = picker.date();
    const auto parts =
        calendar.dateComponents({CalendarComponent::year, CalendarComponent::month, CalendarComponent::day,
                                 CalendarComponent::hour, CalendarComponent::minute},
                                date);
    const int year = parts.year.value_or(1970), month = parts.month.value_or(1), day = parts.day.value_or(1);
    const int hour = parts.hour.value_or(0), minute = parts.minute.value_or(0);

    if (picker.datePickerMode() == UIDatePickerMode::date) {
        const auto months = calendar.monthSymbols();
        // The length of the month being shown, so the day wheel wraps where that month ends.
        const int days = calendar.range(CalendarComponent::day, CalendarComponent::month, date)
                             .value_or(Foundation::CalendarRange{1, 32})
                             .count();
        DatePickerWheel monthWheel{datePickerRows(reach,
                                                  [&](int offset) {
                                                      // Months count from 1 and the wrap from 0, hence the
                                                      // shift: month 12 at offset 1 gives 12 mod 12 = 0,
                                                      // the first name. An index past the end of the names
                                                      // shows the month's number.
                                                      const int m = datePickerWrap(month - 1 + offset, 12);
                                                      return std::size_t(m) < months.size()
                                                                 ? months[std::size_t(m)]
                                                                 : std::to_string(m + 1);
                                                  }),
                                   NSTextAlignment::right};
        DatePickerWheel dayWheel{
            datePickerRows(
                reach,
                [&](int offset) { return std::to_string(datePickerWrap(day - 1 + offset, days) + 1); }),
            NSTextAlignment::center};
        // Years have no cycle, so this wheel counts on without wrapping.
        DatePickerWheel yearWheel{
            datePickerRows(reach, [&](int offset) { return std::to_string(year + offset); }),
            NSTextAlignment::left};
        // The wheels in the order the locale writes a date.
        const std::string pattern =
            Foundation::DateFormatter::dateFormatFromTemplate("MMMMdy", calendar.locale())
                .value_or("MMMM d y");
        // Each wheel is keyed by where its letter first appears in the pattern: "d MMMM y" puts
        // the day first, "MMMM d, y" the month. A letter that is not found gives npos and sorts
        // last.
        std::vector<std::pair<std::size_t, DatePickerWheel>> placed = {
            {pattern.find('M'), monthWheel}, {pattern.find('d'), dayWheel}, {pattern.find('y'), yearWheel}};
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [position, wheel] : placed) wheels.push_back(std::move(wheel));
        return wheels;
    }

    if (picker.datePickerMode() == UIDatePickerMode::dateAndTime) {
        wheels.push_back(
            {datePickerRows(
                 reach,
                 [&](int offset) {
                     // Steps by calendar days rather than by 24 hours, so a daylight-saving change
                     // does not skip or repeat a day.
                     const auto shown =
                         calendar.dateByAdding(CalendarComponent::day, offset, date).value_or(date);
                     if (calendar.isDateInToday(shown)) return std::string("Today");
                     return datePickerFormatted(shown, "EEEdMMM", calendar);
                 }),
             NSTextAlignment::right});
    }
    const bool twelve = datePickerTwelveHours(calendar.locale());
    wheels.push_back({datePickerRows(reach,
                                     [&](int offset) {
                                         const int h = datePickerWrap(hour + offset, 24);
                                         if (!twelve) return datePickerTwoDigits(h);
                                         // Maps the 24-hour value to the clock face: 0 and 12 show
                                         // 12, and 13 shows 1.
                                         return std::to_string(h % 12 == 0 ? 12 : h % 12);
                                     }),
                      NSTextAlignment::right});
    const int step = std::max(1, picker.minuteInterval());
    wheels.push_back({datePickerRows(reach,
                                     [&](int offset) {
                                         // Rounds the chosen minute down to the interval before
                                         // stepping: minute 37 with a step of 15 becomes 30, its
                                         // neighbours are 15 and 45, and offset 2 reaches 60,
                                         // which wraps to 00.
                                         return datePickerTwoDigits(
                                             datePickerWrap(minute - minute % step + offset * step, 60));
                                     }),
                      NSTextAlignment::left});
    if (twelve) {
        // Two rows only: the other half of the day below or above the chosen one.
        const bool pm = hour >= 12;
        DatePickerWheel half;
        half.rows = {{0, pm ? calendar.pmSymbol() : calendar.amSymbol()}};
        // AM stays above PM in both cases: in the afternoon it sits at offset -1, and in the
        // morning PM sits at offset 1.
        half.rows.push_back({pm ? -1 : 1, pm ? calendar.amSymbol() : calendar.pmSymbol()});
        half.alignment = NSTextAlignment::left;
        wheels.push_back(std::move(half));
    }
    return wheels;
}

// Draws the wheels as a centred group of columns. Widths are measured first, since the group's
// total decides both where it starts and whether it must be squeezed.
void drawDatePickerWheels(const UIDatePicker& picker, CGContext& context, const CGRect& b) {
    // Whole rows that fit above and below the middle one: a height of 216 gives (6.75 - 1) / 2 =
    // 2.875, so 2 each way. A height below one row would give a negative value, which is raised to
    // 0 to keep the chosen row.
    const int reach = std::max(0, int(std::floor((b.height() / kWheelRowHeight - 1) / 2)));
    const auto wheels = pickerWheels(picker, reach);
    if (wheels.empty()) return;
    const UIFont font = UIFont::systemFont(21);
    const CGRect band = detail::drawWheelBand(context, b, kWheelRowHeight);

    std::vector<CGFloat> widths;
    CGFloat total = 0;
    for (const auto& wheel : wheels) {
        CGFloat width = 0;
        // The widest of the rows on show sets the column's width.
        for (const auto& [offset, text] : wheel.rows)
            width = std::max(width, datePickerTextWidth(text, font));
        widths.push_back(std::ceil(width) + 4);
        total += widths.back();
    }
    // One gap fewer than there are columns. The subtraction is unsigned, so it relies on the
    // return above for an empty list.
    total += kWheelColumnGap * CGFloat(wheels.size() - 1);
    // Too wide for the picker: the columns share what there is.
    const CGFloat squeeze = total > band.width() - 16 ? (band.width() - 16) / total : 1;
    // The start uses the width after squeezing. With a band 320 wide and a total of 400, the
    // factor is 304 / 400 = 0.76 and the group starts 152 left of the middle; gaps shrink by the
    // same factor, so the columns end 152 right of it.
    CGFloat x = b.midX() - std::min(total, band.width() - 16) / 2;
    const UIColor colour = picker.isEnabled() ? UIColor::label() : UIColor::tertiaryLabel();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const CGFloat width = widths[i] * squeeze;
        for (const auto& [offset, text] : wheels[i].rows) {
            const CGRect row(x, band.minY() + offset * kWheelRowHeight, width, kWheelRowHeight);
            // Leaves out rows that lie wholly beyond the top or bottom, such as the second AM/PM
            // row in a picker only one row high.
            if (row.maxY() <= b.minY() || row.minY() >= b.maxY()) continue;
            const double alpha = detail::wheelRowAlpha(offset);
            // Multiplies the colour's own alpha instead of replacing it, so a colour that is
            // already translucent, as for a disabled picker, stays fainter.
            detail::drawLine(context, text, font, colour.withAlphaComponent(colour.alphaComponent() * alpha),
                             row, wheels[i].alignment);
        }
        x += width + kWheelColumnGap * squeeze;
    }
}

// The inline calendar: the month and year, the weekday letters and the
// month's days, the chosen one in the tint colour on a tinted disc.
void drawDatePickerInline(const UIDatePicker& picker, CGContext& context, const CGRect& b) {
    Foundation::Calendar calendar = picker.calendar();
    calendar.setTimeZone(picker.timeZone());
    calendar.setLocale(picker.locale());
    const Foundation::Date date = picker.date();
    const UIColor tint = picker.tintColor();
    const UIColor label = UIColor::label();
    const CGFloat inset = 16;
    const CGRect header(b.minX() + inset, b.minY() + 8, b.width() - 2 * inset, 28);
    detail::drawLine(context, datePickerFormatted(date, "MMMMy", calendar),
                     UIFont::systemFont(17, UIFontWeight::semibold), label, header, NSTextAlignment::left);
    detail::drawLine(context, "\u2039    \u203A", UIFont::systemFont(24, UIFontWeight::medium), tint, header,
                     NSTextAlignment::right);

    const CGFloat cell = (b.width() - 2 * inset) / 7;
    const auto weekdays = calendar.shortWeekdaySymbols();
    const int first = calendar.firstWeekday();
    const CGFloat weekdayTop = header.maxY() + 6;
    for (int column = 0; column < 7; ++column) {
        // firstWeekday counts from 1 for Sunday and the names from index 0. With Monday first (2),
        // column 0 takes index 1 and column 6 takes 7 mod 7 = 0, Sunday.
        const std::size_t index = std::size_t(datePickerWrap(first - 1 + column, 7));
        std::string name = index < weekdays.size() ? weekdays[index] : std::string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        detail::drawLine(
            context, name, UIFont::systemFont(13, UIFontWeight::semibold), UIColor::tertiaryLabel(),
            CGRect(b.minX() + inset + cell * column, weekdayTop, cell, 18), NSTextAlignment::center);
    }

    const auto parts = calendar.dateComponents(
        {CalendarComponent::year, CalendarComponent::month, CalendarComponent::day}, date);
    // Reused in the day loop below, where only its day changes while year and month stay those of
    // the chosen date.
    Foundation::DateComponents firstOfMonth;
    firstOfMonth.year = parts.year;
    firstOfMonth.month = parts.month;
    firstOfMonth.day = 1;
    const Foundation::Date start = calendar.date(firstOfMonth).value_or(date);
    // Empty cells before day 1. A month starting on Sunday (1) in a week that starts on Monday (2)
    // gives -1, wrapped to 6.
    const int leading = datePickerWrap(calendar.component(CalendarComponent::weekday, start) - first, 7);
    const int days = calendar.range(CalendarComponent::day, CalendarComponent::month, date)
                         .value_or(Foundation::CalendarRange{1, 32})
                         .count();
    const bool timeRow = picker.datePickerMode() == UIDatePickerMode::dateAndTime;
    const CGFloat gridTop = weekdayTop + 24;
    // With a time row, 56 points are kept free: the row starts 48 above the bottom edge and its
    // separator 52 above it, so the grid ends 4 points short of the line.
    const CGFloat gridBottom = b.maxY() - (timeRow ? 56 : 8);
    // Always divided by six, the most rows a month can take (6 empty cells and 31 days fill 37
    // slots), so the row height does not jump between months. A row is no taller than a cell is
    // wide.
    const CGFloat rowHeight = std::max<CGFloat>(1, std::min<CGFloat>(cell, (gridBottom - gridTop) / 6));
    const Foundation::Date now = Foundation::Date::now();
    for (int dayNumber = 1; dayNumber <= days; ++dayNumber) {
        // With 6 empty cells, day 1 is slot 6, the last column of the first row, and day 2 is slot
        // 7, the first column of the second.
        const int slot = leading + dayNumber - 1;
        const CGRect box(b.minX() + inset + cell * (slot % 7), gridTop + rowHeight * (slot / 7), cell,
                         rowHeight);
        // The fallback 0 matches no day, as the loop starts at 1.
        const bool chosen = dayNumber == parts.day.value_or(0);
        firstOfMonth.day = dayNumber;
        const auto shown = calendar.date(firstOfMonth);
        const bool today = shown && calendar.isDateInSameDayAs(*shown, now);
        UIColor colour = today ? tint : label;
        if (chosen) {
            // The smaller side less 4 keeps the disc round and leaves 2 points to the nearer cell
            // edges.
            const CGFloat side = std::min(box.width(), box.height()) - 4;
            context.setFillColor(tint.withAlphaComponent(0.15));
            context.fillEllipse(CGRect(box.midX() - side / 2, box.midY() - side / 2, side, side));
            colour = tint;
        }
        detail::drawLine(context, std::to_string(dayNumber),
                         UIFont::systemFont(20, chosen ? UIFontWeight::semibold : UIFontWeight::regular),
                         colour, box, NSTextAlignment::center);
    }
    if (timeRow) {
        const CGRect row(b.minX() + inset, b.maxY() - 48, b.width() - 2 * inset, 40);
        context.setFillColor(UIColor::separator());
        context.fill(CGRect(row.minX(), row.minY() - 4, row.width(), 0.5));
        detail::drawLine(context, "Time", UIFont::systemFont(17), label, row, NSTextAlignment::left);
        const std::string time = datePickerFormatted(date, "jmm", calendar);
        const UIFont font = UIFont::systemFont(17);
        // The 24 extra points leave 12 on either side of the centred time.
        const CGFloat width = datePickerTextWidth(time, font) + 24;
        const CGRect pill(row.maxX() - width, row.midY() - 17, width, 34);
        context.setFillColor(UIColor::systemFill());
        context.fillPath(UIBezierPath::roundedRect(pill, 8));
        detail::drawLine(context, time, font, label, pill, NSTextAlignment::center);
    }
}

// Compact: the date, and the time, each on a rounded button at the trailing end.
void drawDatePickerCompact(const UIDatePicker& picker, CGContext& context, const CGRect& b) {
    Foundation::Calendar calendar = picker.calendar();
    calendar.setTimeZone(picker.timeZone());
    calendar.setLocale(picker.locale());
    std::vector<std::string> texts;
    // Two separate tests, so a mode that is neither time nor date gets both texts, the date first.
    if (picker.datePickerMode() != UIDatePickerMode::time)
        texts.push_back(datePickerFormatted(picker.date(), "yMMMd", calendar));
    if (picker.datePickerMode() != UIDatePickerMode::date)
        texts.push_back(datePickerFormatted(picker.date(), "jmm", calendar));
    const UIFont font = UIFont::systemFont(17);
    CGFloat x = b.maxX();
    // Goes backwards from the right edge, so the last text ends there. With the edge at 300, a
    // time button 80 wide covers 220 to 300, and a date button 110 wide, after a gap of 6, covers
    // 104 to 214.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        // One button is never wider than the picker itself.
        const CGFloat width = std::min(b.width(), datePickerTextWidth(*it, font) + 22);
        const CGRect pill(x - width, b.midY() - 17, width, 34);
        context.setFillColor(UIColor::systemFill());
        context.fillPath(UIBezierPath::roundedRect(pill, 8));
        detail::drawLine(context, *it, font, picker.isEnabled() ? UIColor::label() : UIColor::tertiaryLabel(),
                         pill, NSTextAlignment::center);
        x -= width + 6;
    }
}

}  // namespace

void UIDatePicker::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    // An empty picker draws nothing, so the drawing functions can count on a positive width and
    // height.
    if (b.width() <= 0 || b.height() <= 0) return;
    switch (datePickerStyle()) {
        case UIDatePickerStyle::inline_:
            drawDatePickerInline(*this, context, b);
            break;
        case UIDatePickerStyle::compact:
            drawDatePickerCompact(*this, context, b);
            break;
        // Styles other than inline and compact are drawn as wheels.
        default:
            drawDatePickerWheels(*this, context, b);
            break;
    }
}

}  // namespace UIKit
