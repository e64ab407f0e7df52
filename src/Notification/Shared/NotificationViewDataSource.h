#pragma once
// The content of the notification list: today's and earlier notifications
// (by the server's date text, read in a fixed English format), whether
// another page may be asked for, and each row's cell model: its bold-marked
// message, relative date, category icon and swipe actions.
//
// Row addressing: section 0 is today's group when it holds notifications,
// else the earlier group; any other section is the earlier group.

#include "Notification/Shared/NotificationCellViewModel.h"

#include "RIRavaRodidirov/KQNotification.h"

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/IndexPath.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

// Today or yesterday, as the device's calendar says.
class CalendarProtocol {
public:
    virtual ~CalendarProtocol();
    virtual bool isDateInToday(Foundation::Date date) const = 0;
    virtual bool isDateInYesterday(Foundation::Date date) const = 0;
};

class DeviceCalendar final : public CalendarProtocol {
public:
    DeviceCalendar();
    bool isDateInToday(Foundation::Date date) const override;
    bool isDateInYesterday(Foundation::Date date) const override;

private:
    Foundation::Calendar m_calendar;
};

// The server's date text as a date: "E MMM dd HH:mm:ss z yyyy" in "en_US",
// with the first "IST" read as "GMT+5:30"; with the retry, "en_IN" second.
std::optional<Foundation::Date> notificationDate(const std::string& dateString, bool retryInIndianEnglish);

class NotificationGroup {
public:
    NotificationGroup();

    std::vector<RIRavaRodidirov::KQNotification> todayNotifications;
    std::vector<RIRavaRodidirov::KQNotification> earlierNotifications;

    void addNotification(const std::vector<RIRavaRodidirov::KQNotification>& notifications);
    void addNotificationOnTop(const RIRavaRodidirov::KQNotification& notification);
    const RIRavaRodidirov::KQNotification& notificationForIndexPath(
        const Foundation::IndexPath& indexPath) const;
    // Whether the index path names a notification (callers of the lookups
    // above pass only rows the list shows).
    bool contains(const Foundation::IndexPath& indexPath) const;
    void replaceNotification(const RIRavaRodidirov::KQNotification& notification,
                             const Foundation::IndexPath& indexPath);
    void deleteNotification(const Foundation::IndexPath& indexPath);
    std::optional<RIRavaRodidirov::KQNotification> lastNotification() const;
    std::optional<std::string> sectionTitleForIndexPath(long section) const;
    std::optional<Foundation::IndexPath> indexPathForNotificationID(const std::string& notificationID) const;

    long numberOfSections() const;
    long numberOfRows(long section) const;

private:
    std::vector<RIRavaRodidirov::KQNotification>& group(long section);
    const std::vector<RIRavaRodidirov::KQNotification>& group(long section) const;
    bool isToday(const RIRavaRodidirov::KQNotification& notification) const;

    Foundation::Calendar m_calendar;
};

class NotificationViewDataSource {
public:
    struct Loaded {
        RIRavaRodidirov::KQNotificationList list;
    };
    struct LoadedWithOneNotification {
        RIRavaRodidirov::KQNotification notification;
    };
    struct Initial {};
    struct NoContent {};
    using State = std::variant<Loaded, LoadedWithOneNotification, Initial, NoContent>;

    explicit NotificationViewDataSource(State state,
                                        std::shared_ptr<const CalendarProtocol> calendar = nullptr);

    const State& state() const { return m_state; }
    bool isLoaded() const;
    NotificationGroup& groupedNotifications() { return m_groupedNotifications; }
    const NotificationGroup& groupedNotifications() const { return m_groupedNotifications; }
    bool shouldLoadMore() const { return m_shouldLoadMore; }
    void setShouldLoadMore(bool on) { m_shouldLoadMore = on; }
    const std::optional<UIKit::UIColor>& themeColor() const { return m_themeColor; }
    void setThemeColor(std::optional<UIKit::UIColor> color) { m_themeColor = std::move(color); }

    void addMoreItems(const RIRavaRodidirov::KQNotificationList& moreNotificationList);
    void addItemOnTop(const RIRavaRodidirov::KQNotification& notification);
    void markRead(const std::string& notificationID);
    NotificationCellViewModel notificationCellModel(const Foundation::IndexPath& indexPath);
    std::optional<std::string> titleForSectionHeader(long section) const;
    std::optional<RIRavaRodidirov::KQNotification> lastNotification() const;

    // The message's runs: asterisk-marked bold for categories 0, 1, 2 and
    // 5. Built once per message text and kept, whatever the category.
    UIKit::NSAttributedString attributedString(const std::string& string,
                                               RIRavaRodidirov::KQNotification::Category notificationCatogory,
                                               const UIKit::UIColor& textColor);
    std::vector<std::shared_ptr<SwipeActionModel>> swipeActions(const Foundation::IndexPath& indexPath) const;
    // "Today at 09:05 AM", "Yesterday at …" or "05 Mar 2024, 02:22 PM".
    std::string relativeDateText(Foundation::Date date);

private:
    NotificationGroup m_groupedNotifications;
    std::shared_ptr<const CalendarProtocol> m_calendar;
    std::map<std::string, UIKit::NSAttributedString> m_attibutedStringCache;
    bool m_shouldLoadMore = false;
    State m_state;
    std::optional<UIKit::UIColor> m_themeColor;
    std::optional<Foundation::DateFormatter> m_displayTimeFormatter;
    std::optional<Foundation::DateFormatter> m_displayDateFormatter;
};

}  // namespace plexora
