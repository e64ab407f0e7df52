/*
 * Sorts notifications into a today group and an earlier group and turns the one at an index path
 * into the cell model of its row. The constructor fills the groups from its state; later pages are
 * appended and single items go to the front of their group. Row lookups share one section rule, so
 * the earlier group moves between section 0 and 1 as the today group empties or gains its first
 * item. Building a cell model reads the date text, styles the message, picks icon and colours and
 * adds the swipe actions, filling a string cache and two date formatters on the way.
 */
#include "Notification/Shared/NotificationViewDataSource.h"

#include "Constants/ComponentIconConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/Array+RemoveAt.h"
#include "Notification/Shared/DashBoardColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Category = RR::KQNotification::Category;
using Foundation::IndexPath;

CalendarProtocol::~CalendarProtocol() = default;

DeviceCalendar::DeviceCalendar() : m_calendar(Foundation::Calendar::current()) {}

bool DeviceCalendar::isDateInToday(Foundation::Date date) const {
    return m_calendar.isDateInToday(date);
}

bool DeviceCalendar::isDateInYesterday(Foundation::Date date) const {
    return m_calendar.isDateInYesterday(date);
}

std::optional<Foundation::Date> notificationDate(const std::string& dateString, bool retryInIndianEnglish) {
    auto text = dateString;
    // "IST" names more than one time zone, so it is replaced with an explicit offset before
    // parsing: "14:22:00 IST" becomes "14:22:00 GMT+5:30".
    if (const auto ist = text.find("IST"); ist != std::string::npos) text.replace(ist, 3, "GMT+5:30");
    Foundation::DateFormatter formatter;
    formatter.setDateFormat("E MMM dd HH:mm:ss z yyyy");
    // The day and month names in the text are English, so the locale is fixed; with the device's
    // own locale they would not parse on a phone set to another language.
    formatter.setLocale(Foundation::Locale("en_US"));
    if (auto date = formatter.date(text)) return date;
    if (!retryInIndianEnglish) return std::nullopt;
    // The second attempt changes only the locale; pattern and replaced zone stay. Text that
    // neither locale reads gives no date.
    formatter.setLocale(Foundation::Locale("en_IN"));
    return formatter.date(text);
}

namespace {

// Categories whose messages mark bold runs with asterisks.
bool marksBoldRuns(Category category) {
    return category == Category::commentMention || category == Category::approval ||
           category == Category::recordAssigned || category == Category::announcement;
}

// The icon font's glyph of each category; none for a mention (the row shows
// the mentioning user's picture).
std::optional<std::string> categoryGlyph(Category category) {
    switch (category) {
        case Category::commentMention:
            return std::nullopt;
        case Category::approval:
            return "\uE9B6";
        case Category::recordAssigned:
            return "\uE9B5";
        case Category::recordAdded:
        case Category::recordUpdated:
            return "\uE9B8";
        case Category::announcement:
            return "\uE9B4";
        case Category::recordReminder:
            return "\uE9B9";
        case Category::newFeature:
            return "\uE9B7";
    }
    // Reached for a category value that the switch does not name; such a row gets no glyph, as a
    // mention does.
    return std::nullopt;
}

std::optional<std::string> environmentText(const std::optional<RR::Environment>& environment) {
    if (!environment) return std::nullopt;
    return std::string(RR::rawValue(*environment));
}

// The byte length of the UTF-8 character that starts with this byte.
std::size_t utf8Length(unsigned char lead) {
    // The leading one bits of the first byte give the length. 0xC3 shifted right by 5 is 0x6, so
    // two bytes; 0xE2 shifted by 4 is 0xE, so three; 0xF0 shifted by 3 is 0x1E, so four.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A continuation byte or an invalid lead counts as one byte, so a caller stepping by this
    // length always moves on.
    return 1;
}

}  // namespace

// --- NotificationGroup ---------------------------------------------------------

NotificationGroup::NotificationGroup() : m_calendar(Foundation::Calendar::current()) {}

// Text that does not parse in "en_US" counts as not today, so its notification joins the earlier
// group. The day is judged by the group's own calendar, not by the one passed to the data source.
bool NotificationGroup::isToday(const RR::KQNotification& notification) const {
    const auto date = notificationDate(notification.dateString, false);
    return date && m_calendar.isDateInToday(*date);
}

// Appends in the given order, so a page's own sorting is kept within each group. The group is
// chosen here, at the moment of adding, and IDs are not compared: the same notification passed
// twice gives two rows.
void NotificationGroup::addNotification(const std::vector<RR::KQNotification>& notifications) {
    for (const auto& notification : notifications)
        (isToday(notification) ? todayNotifications : earlierNotifications).push_back(notification);
}

// The item goes to the front of its own group, which is the top of the whole list only if it is
// from today or there is no today group. The first item of today pushes the earlier group from
// section 0 to section 1, so index paths taken before the call no longer fit.
void NotificationGroup::addNotificationOnTop(const RR::KQNotification& notification) {
    auto& list = isToday(notification) ? todayNotifications : earlierNotifications;
    list.insert(list.begin(), notification);
}

// Does no range check: an unknown section yields the earlier group, even an empty one. The const
// overload must keep the same rule, and indexPathForNotificationID() applies it in reverse.
std::vector<RR::KQNotification>& NotificationGroup::group(long section) {
    return section == 0 && !todayNotifications.empty() ? todayNotifications : earlierNotifications;
}

const std::vector<RR::KQNotification>& NotificationGroup::group(long section) const {
    return section == 0 && !todayNotifications.empty() ? todayNotifications : earlierNotifications;
}

bool NotificationGroup::contains(const IndexPath& indexPath) const {
    // The section has to be checked first, because group() would accept it anyway. With no today
    // items and three earlier ones there is one section; section 1, row 0 is refused here, though
    // group(1) would return the three.
    if (indexPath.section < 0 || indexPath.section >= numberOfSections()) return false;
    return indexPath.row >= 0 && std::size_t(indexPath.row) < group(indexPath.section).size();
}

// The reference points into the group's vector and is good only until that group is changed. A row
// outside the group, negative ones included, makes at() throw std::out_of_range.
const RR::KQNotification& NotificationGroup::notificationForIndexPath(const IndexPath& indexPath) const {
    return group(indexPath.section).at(std::size_t(indexPath.row));
}

// Overwrites in place: the row keeps its position and group even if the new notification carries
// another date.
void NotificationGroup::replaceNotification(const RR::KQNotification& notification,
                                            const IndexPath& indexPath) {
    group(indexPath.section).at(std::size_t(indexPath.row)) = notification;
}

// When this takes the last item of today's group, that section disappears and the earlier group
// becomes section 0, so other index paths must be looked up again.
void NotificationGroup::deleteNotification(const IndexPath& indexPath) {
    removeAt(group(indexPath.section), std::vector<long>{indexPath.row});
}

// Last in display order: the earlier group stands below today's, so its final item wins whenever
// it has one.
std::optional<RR::KQNotification> NotificationGroup::lastNotification() const {
    if (!earlierNotifications.empty()) return earlierNotifications.back();
    if (!todayNotifications.empty()) return todayNotifications.back();
    return std::nullopt;
}

std::optional<std::string> NotificationGroup::sectionTitleForIndexPath(long section) const {
    // Headings only serve to tell the two groups apart, so a list with a single group has none.
    if (todayNotifications.empty() || earlierNotifications.empty()) return std::nullopt;
    if (section == 0) return KQLocalizedString("ui.label.today");
    if (section == 1) return KQLocalizedString("dashboard.label.recents.earlier");
    return std::nullopt;
}

std::optional<IndexPath> NotificationGroup::indexPathForNotificationID(
    const std::string& notificationID) const {
    for (std::size_t row = 0; row < todayNotifications.size(); ++row)
        if (todayNotifications[row].notificationID == notificationID) return IndexPath::forRow(long(row), 0);
    // The same shift as in group(): the earlier rows are in section 0 while today's group is
    // empty. If an ID occurs twice, the first match from the top is returned.
    const long earlierSection = todayNotifications.empty() ? 0 : 1;
    for (std::size_t row = 0; row < earlierNotifications.size(); ++row)
        if (earlierNotifications[row].notificationID == notificationID)
            return IndexPath::forRow(long(row), earlierSection);
    return std::nullopt;
}

long NotificationGroup::numberOfSections() const {
    return long(!todayNotifications.empty()) + long(!earlierNotifications.empty());
}

long NotificationGroup::numberOfRows(long section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return long(group(section).size());
}

// --- NotificationViewDataSource ------------------------------------------------

NotificationViewDataSource::NotificationViewDataSource(State state,
                                                       std::shared_ptr<const CalendarProtocol> calendar)
    : m_calendar(calendar ? std::move(calendar) : std::make_shared<DeviceCalendar>()),
      m_state(std::move(state)) {
    // Reads m_state, since the parameter has already been moved from. A single notification leaves
    // m_shouldLoadMore false, so no further page is asked for; the two states without content
    // leave both groups empty.
    if (const auto* loaded = std::get_if<Loaded>(&m_state)) {
        m_groupedNotifications.addNotification(loaded->list.notifications);
        m_shouldLoadMore = !loaded->list.isLastPage;
    } else if (const auto* one = std::get_if<LoadedWithOneNotification>(&m_state)) {
        m_groupedNotifications.addNotification({one->notification});
    }
}

bool NotificationViewDataSource::isLoaded() const {
    return std::holds_alternative<Loaded>(m_state) ||
           std::holds_alternative<LoadedWithOneNotification>(m_state);
}

// Only the groups grow; the list held in m_state stays as it was at construction, so the groups
// are the ones to read for current content.
void NotificationViewDataSource::addMoreItems(const RR::KQNotificationList& moreNotificationList) {
    m_groupedNotifications.addNotification(moreNotificationList.notifications);
    m_shouldLoadMore = !moreNotificationList.isLastPage;
}

void NotificationViewDataSource::addItemOnTop(const RR::KQNotification& notification) {
    m_groupedNotifications.addNotificationOnTop(notification);
}

// An unknown ID is ignored. Otherwise a copy gets the flag and is written back to the same row, so
// no index path changes.
void NotificationViewDataSource::markRead(const std::string& notificationID) {
    const auto indexPath = m_groupedNotifications.indexPathForNotificationID(notificationID);
    if (!indexPath) return;
    auto notification = m_groupedNotifications.notificationForIndexPath(*indexPath);
    notification.isRead = true;
    m_groupedNotifications.replaceNotification(notification, *indexPath);
}

std::optional<std::string> NotificationViewDataSource::titleForSectionHeader(long section) const {
    return m_groupedNotifications.sectionTitleForIndexPath(section);
}

std::optional<RR::KQNotification> NotificationViewDataSource::lastNotification() const {
    return m_groupedNotifications.lastNotification();
}

UIKit::NSAttributedString NotificationViewDataSource::attributedString(const std::string& string,
                                                                       Category notificationCatogory,
                                                                       const UIKit::UIColor& textColor) {
    if (auto cached = m_attibutedStringCache.find(string); cached != m_attibutedStringCache.end())
        return cached->second;
    const auto size = preferredTextSize() + 8 + 5;
    auto& fonts = FontManager::shared();
    const UIKit::Attributes regular{{std::string(UIKit::NSAttributedStringKey::font),
                                     fonts.customFont(size, UIKit::UIFontWeight::regular)},
                                    {std::string(UIKit::NSAttributedStringKey::foregroundColor), textColor}};
    UIKit::NSMutableAttributedString made;
    if (marksBoldRuns(notificationCatogory)) {
        const UIKit::Attributes bold{{std::string(UIKit::NSAttributedStringKey::font),
                                      fonts.customFont(size, UIKit::UIFontWeight::bold)},
                                     {std::string(UIKit::NSAttributedStringKey::foregroundColor), textColor}};
        // An asterisk flips the weight and is not shown; one without a
        // partner leaves the rest bold.
        bool isBold = false;
        // Collects text up to the next change of weight. "*New* record" gives "New" in bold and "
        // record" in regular; the first asterisk finds an empty run, which flush() skips.
        std::string run;
        auto flush = [&] {
            if (!run.empty()) made.append(UIKit::NSAttributedString(run, isBold ? bold : regular));
            run.clear();
        };
        for (std::size_t i = 0; i < string.size();) {
            // Steps by whole characters. The length is cut to what is left, so a three-byte lead
            // standing as the last byte takes one byte and i cannot pass the end.
            const auto length =
                std::min(utf8Length(static_cast<unsigned char>(string[i])), string.size() - i);
            if (string[i] == '*') {
                // The run before the asterisk must be appended before the weight flips, or it
                // would take the style of the text after it.
                flush();
                isBold = !isBold;
            } else {
                run.append(string, i, length);
            }
            i += length;
        }
        // The text after the last asterisk has no further one to flush it.
        flush();
    } else {
        // For the other categories asterisks are ordinary text and stay visible.
        made.append(UIKit::NSAttributedString(string, regular));
    }
    UIKit::NSAttributedString result = made;
    m_attibutedStringCache.emplace(string, result);
    return result;
}

std::vector<std::shared_ptr<SwipeActionModel>> NotificationViewDataSource::swipeActions(
    const IndexPath& indexPath) const {
    // Remove comes first, then the one toggle that changes the present state: a read notification
    // offers "mark as unread". The tag identifies the action independently of its title, which
    // varies with the language.
    const auto& notification = m_groupedNotifications.notificationForIndexPath(indexPath);
    auto action = [](const std::string& key, const UIKit::UIColor& colour, NotificationSwipeTag tag) {
        auto model = std::make_shared<SwipeActionModel>(
            KQLocalizedString(key), nullptr, colour, UIKit::UIColor::white(), UIKit::UIFont::systemFont(13));
        model->tag = static_cast<int>(tag);
        return model;
    };
    std::vector<std::shared_ptr<SwipeActionModel>> actions;
    actions.push_back(action("ui.label.remove", DashBoardColorConstants::notificationDeleteColor(),
                             NotificationSwipeTag::remove));
    if (notification.isRead)
        actions.push_back(action("notification.markasunread",
                                 DashBoardColorConstants::notificationMarkUnReadColor(),
                                 NotificationSwipeTag::markUnread));
    else
        actions.push_back(action("notification.markasread",
                                 DashBoardColorConstants::notificationMarkReadColor(),
                                 NotificationSwipeTag::markRead));
    return actions;
}

std::string NotificationViewDataSource::relativeDateText(Foundation::Date date) {
    // Each formatter is made on first use and kept, because creating one is costly and this runs
    // for every row.
    if (!m_displayTimeFormatter) {
        m_displayTimeFormatter.emplace();
        m_displayTimeFormatter->setDateFormat("hh:mm a");
    }
    const auto time = m_displayTimeFormatter->string(date);
    if (m_calendar->isDateInToday(date))
        return KQLocalizedString("ui.label.today") + " " + KQLocalizedString("ui.label.at") + " " + time;
    if (m_calendar->isDateInYesterday(date))
        return KQLocalizedString("ui.label.yesterday") + " " + KQLocalizedString("ui.label.at") + " " + time;
    // Dates before yesterday end up here, and so do dates after today.
    if (!m_displayDateFormatter) {
        m_displayDateFormatter.emplace();
        m_displayDateFormatter->setDateFormat("dd MMM yyyy");
    }
    return m_displayDateFormatter->string(date) + ", " + time;
}

NotificationCellViewModel NotificationViewDataSource::notificationCellModel(const IndexPath& indexPath) {
    const auto notification = m_groupedNotifications.notificationForIndexPath(indexPath);
    // Without a title the message stands in its place.
    const bool untitled = !notification.title || notification.title->empty();
    const auto& textColor = untitled ? DashBoardColorConstants::notificationTitleColor()
                                     : DashBoardColorConstants::notificationSubTitleColor();
    NotificationCellViewModel model;
    model.title = notification.title;
    model.message = attributedString(notification.message, notification.category, textColor);
    // Here the "en_IN" retry is allowed, so a row can show a date that the grouping did not read.
    // If both attempts fail, dateText is left untouched.
    if (const auto date = notificationDate(notification.dateString, true))
        model.dateText = relativeDateText(*date);
    model.environment = environmentText(notification.environment);
    model.isRead = notification.isRead;
    model.swipeActions = swipeActions(indexPath);
    model.userID = notification.userID;
    model.themeColor = m_themeColor;
    // A theme colour replaces both icon defaults: the glyph takes it at full strength and the
    // background the same colour at 20 percent opacity.
    if (m_themeColor) {
        model.iconColor = m_themeColor;
        model.iconBackgroundColor = m_themeColor->withAlphaComponent(0.2);
    } else {
        model.iconColor = DashBoardColorConstants::notificationIconColor();
        model.iconBackgroundColor = DashBoardColorConstants::notificationIconBGColor();
    }
    model.icon = NotificationCellViewModel::Icon{categoryGlyph(notification.category),
                                                 ComponentIconConstants::icoMoonIcon()};
    // Must follow the theme branch, as it overrides either background: a mention shows the user's
    // picture and no glyph, so nothing should be tinted behind it.
    if (notification.category == Category::commentMention)
        model.iconBackgroundColor = UIKit::UIColor::clear();
    return model;
}

}  // namespace plexora
