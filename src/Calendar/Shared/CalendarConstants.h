#pragma once
// The calendar's small vocabulary: its view types and week days, how the
// month content is laid out, the group a page belongs to, the layout
// constants of every calendar view (smaller on compact phones), the header
// titles and the two in-process notifications of the calendar screens.

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include "Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class CalendarViewType { Month, Week, Day };
// The configuration's initial view (0, 1, 2); any other value is Month.
CalendarViewType calendarViewType(int configurationValue);

// The platform calendar's weekday numbers.
enum class CalWeekDay : std::uint8_t { Sun = 1, Mon = 2, Tue = 3, Wed = 4, Thu = 5, Fri = 6, Sat = 7 };
std::optional<CalWeekDay> calWeekDay(int rawValue);
// The configuration's first weekday (0 Sunday to 6); any other value is Sun.
CalWeekDay calWeekDayOfConfiguration(int configurationValue);
inline int rawValue(CalWeekDay day) {
    return int(day);
}

enum class MonthViewType : std::uint8_t {
    phoneGrouped = 0,
    phoneScrollable = 1,
    tabletGrid = 2,
    multipleGroups = 3
};

struct CalendarViewGroupModel {
    std::string groupName;
    bool operator==(const CalendarViewGroupModel&) const = default;
};

namespace DeviceType {
// A phone whose screen is less than 1334 pixels high.
bool isCompactPhone();
}  // namespace DeviceType

struct CalendarConstants {
    static UIKit::CGFloat bottomBarHeight();
    static UIKit::CGFloat headerBarHeight();
    static constexpr UIKit::CGFloat datePickerHeight = 250;
    static constexpr UIKit::CGFloat groupHeaderHeight = 40;
    static constexpr UIKit::CGFloat searchIconWidth = 30;
    static constexpr UIKit::CGFloat segmentViewWidth = 200;
    static constexpr UIKit::CGFloat todayLabelWidth = 70;
    static constexpr UIKit::CGFloat groupHeaderFontSize = 17;
    static UIKit::UIColor groupHeaderBG();
    // An event's colour where its formatting gives none, and the colour of
    // a row or chip that stands for several events.
    static UIKit::UIColor eventColour();
};

// The colours an event's conditional formatting gives it; none where it
// gives none or one that is no "#RRGGBB".
std::optional<UIKit::UIColor> eventTextColour(const RIRavaRodidirov::Reports::Event& event);
std::optional<UIKit::UIColor> eventBackgroundColour(const RIRavaRodidirov::Reports::Event& event);

struct MonthViewConstants {
    static constexpr UIKit::CGFloat weekDayFontSize = 12;
    static constexpr UIKit::CGFloat gridMonthEventFontSize = 12;
    static constexpr UIKit::CGFloat gridMonthEventHeight = 18;
    static constexpr UIKit::CGFloat timeIndicatorViewWidth = 86;
    static UIKit::CGFloat weekDaysRowHeight();
    static UIKit::CGFloat iPhoneMonthGridHeight();
    static UIKit::CGFloat recordListHeaderDateHeight();
    static UIKit::UIColor otherMonthDateTextColor();
};

struct WeekViewConstants {
    static constexpr UIKit::CGFloat dateFontSize = 13;
    static constexpr UIKit::CGFloat dayFontSize = 13;
    static constexpr UIKit::CGFloat eventsViewPadding = 3;
    static constexpr UIKit::CGFloat eventInterItemPadding = 4;
    static constexpr UIKit::CGFloat moreLabelWidth = 80;
    static constexpr UIKit::CGFloat groupWeekHeight = 600;
    static constexpr UIKit::CGFloat emptyEventMinEventWidth = 50;
    static constexpr UIKit::CGFloat newEventViewFontSize = 13;
    static constexpr UIKit::CGFloat eventFontSize = 13;
};

struct DayViewConstants {
    static constexpr UIKit::CGFloat hourFontSize = 13;
    static constexpr UIKit::CGFloat eventFontSize = 13;
    static constexpr UIKit::CGFloat hourViewWidth = 56;
    static constexpr UIKit::CGFloat heightBetweenHours = 60;
    static constexpr UIKit::CGFloat draggableEventFontSize = 13;
    static constexpr UIKit::CGFloat eventTitleLabelHeight = 19;
    static constexpr UIKit::CGFloat previewEventsCountLabelFontSize = 13;
    static constexpr UIKit::CGFloat showMoreFontSize = 17;
    static constexpr UIKit::CGFloat showLessFontSize = 17;
    static constexpr UIKit::CGFloat showMoreHeight = 40;
    static constexpr UIKit::CGFloat showLessHeight = 40;
    static constexpr UIKit::CGFloat currentTimeFontSize = 10;
    static constexpr UIKit::CGFloat eventMinimumWidth = 70;
    // "", "12 AM", "1 AM" … "11 PM", "12 AM", "": one row per hour line of
    // the day timeline, with an empty band before and after the day.
    static const std::vector<std::string>& hoursArray();
};

namespace CalendarHelper {
// "January, 2024"; "07 January - 13 January, 2024"; "Wed 10, January, 2024".
std::string headerTitle(CalendarViewType type, CalWeekDay weekStartsOn, Foundation::Date date);
}  // namespace CalendarHelper

namespace CalendarNotifications {
// Posted by the tablet grid month when the orientation changes.
inline constexpr const char* gridMonthOrientationDidChange = "GridMonthOrientationChanged";
// Posted by the calendar screen when the user dismisses one of its popovers.
inline constexpr const char* calendarPopoverDismissed = "CalendarPopoverDismissed";
}  // namespace CalendarNotifications

}  // namespace plexora
