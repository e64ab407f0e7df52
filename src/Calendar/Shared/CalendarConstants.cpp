/*
 * Turns configuration numbers, event formatting and the device's screen size into the values the
 * calendar views share. Sizes and colours are worked out on each call, while the hour labels are
 * built once and kept. Configuration values out of range fall back to a default and do not fail.
 */
#include "Calendar/Shared/CalendarConstants.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIScreen.h"

namespace plexora {

namespace Dates = RIRavaRodidirov::Reports::CalendarDates;

CalendarViewType calendarViewType(int configurationValue) {
    switch (configurationValue) {
        case 1:
            return CalendarViewType::Week;
        case 2:
            return CalendarViewType::Day;
        default:
            return CalendarViewType::Month;
    }
}

// The range check has to come before the cast, which would otherwise make a CalWeekDay that names
// no day.
std::optional<CalWeekDay> calWeekDay(int rawValue) {
    if (rawValue < 1 || rawValue > 7) return std::nullopt;
    return CalWeekDay(rawValue);
}

// Configuration counts from 0 and the enum from 1: 1 becomes 2, Monday, and 6 becomes 7, Saturday.
// A 7 becomes 8, fails the range check and gives Sunday.
CalWeekDay calWeekDayOfConfiguration(int configurationValue) {
    return calWeekDay(configurationValue + 1).value_or(CalWeekDay::Sun);
}

// Empty when the event has no formatting options, no text colour or one that cannot be read, so
// the caller has to supply a default.
std::optional<UIKit::UIColor> eventTextColour(const RIRavaRodidirov::Reports::Event& event) {
    const auto& options = event.formattingOptions;
    return options && options->textColor ? hexString(*options->textColor, 1) : std::nullopt;
}

std::optional<UIKit::UIColor> eventBackgroundColour(const RIRavaRodidirov::Reports::Event& event) {
    const auto& options = event.formattingOptions;
    return options && options->backgroundColor ? hexString(*options->backgroundColor, 1) : std::nullopt;
}

bool DeviceType::isCompactPhone() {
    if (UIKit::UIDevice::current().userInterfaceIdiom() != UIKit::UIUserInterfaceIdiom::phone) return false;
    // Native bounds are in pixels and do not turn with the device, so the answer is the same in
    // landscape. A height of exactly 1334 is not compact.
    return UIKit::UIScreen::main().nativeBounds().height() < 1334;
}

UIKit::CGFloat CalendarConstants::bottomBarHeight() {
    return DeviceType::isCompactPhone() ? 42 : 46;
}
UIKit::CGFloat CalendarConstants::headerBarHeight() {
    return DeviceType::isCompactPhone() ? 35 : 46;
}

UIKit::UIColor CalendarConstants::eventColour() {
    return fixedHexColor("#6660AE");
}

UIKit::UIColor CalendarConstants::groupHeaderBG() {
    return namedColor("clr_calendar_group_header", UIKit::UIColor::hex("#FAFAFA", UIKit::UIColor::white()));
}

UIKit::CGFloat MonthViewConstants::weekDaysRowHeight() {
    return DeviceType::isCompactPhone() ? 30 : 46;
}
UIKit::CGFloat MonthViewConstants::iPhoneMonthGridHeight() {
    return DeviceType::isCompactPhone() ? 35 : 46;
}
UIKit::CGFloat MonthViewConstants::recordListHeaderDateHeight() {
    return DeviceType::isCompactPhone() ? 35 : 51;
}

// The normal label colour at 40 percent opacity, so these dates stay fainter than the month's own.
UIKit::UIColor MonthViewConstants::otherMonthDateTextColor() {
    return ColorConstants::label().value_or(UIKit::UIColor::black()).withAlphaComponent(0.4);
}

std::string CalendarHelper::headerTitle(CalendarViewType type, CalWeekDay weekStartsOn,
                                        Foundation::Date date) {
    switch (type) {
        case CalendarViewType::Month:
            return Dates::shownString(date, "MMMM, yyyy");
        case CalendarViewType::Week:
            // The first weekday decides both ends of the range. The year is taken from the given
            // date itself, not from either end.
            return Dates::shownString(Dates::startOfWeek(date, rawValue(weekStartsOn)), "dd MMMM - ") +
                   Dates::shownString(Dates::endOfWeek(date, rawValue(weekStartsOn)), "dd MMMM, ") +
                   Dates::shownString(date, "yyyy");
        case CalendarViewType::Day:
            return Dates::shownString(date, "EEE dd, MMMM, yyyy");
    }
    return {};
}

// Gives 27 rows: a blank, twelve for each half of the day, the closing midnight and a blank. Hour
// h stands at index h + 1, so 13 is at 14, "1 PM". The list is built on the first call and the
// reference stays valid afterwards.
const std::vector<std::string>& DayViewConstants::hoursArray() {
    static const std::vector<std::string> hours = [] {
        std::vector<std::string> rows{""};
        for (const char* half : {"AM", "PM"}) {
            // Each half starts at 12 and not at 0, so 12 is added ahead of the loop from 1 to 11.
            rows.push_back(std::string("12 ") + half);
            for (int hour = 1; hour <= 11; ++hour) rows.push_back(std::to_string(hour) + " " + half);
        }
        rows.push_back("12 AM");
        rows.push_back("");
        return rows;
    }();
    return hours;
}

}  // namespace plexora
