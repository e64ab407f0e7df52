#pragma once
// The calendar's small vocabulary: its view types and week days, how the
// month content is laid out, the group a page belongs to, the layout
// constants of every calendar view (smaller on compact phones), the header
// titles and the two in-process notifications of the calendar screens.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include "Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>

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
};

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
