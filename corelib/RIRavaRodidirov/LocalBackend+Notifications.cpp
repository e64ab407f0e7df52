// The local backend's notification server: the signed-in user's
// notifications in a table of the backend's database, newest first, ten to a
// page, every value a bound parameter. The sample's notifications.json seeds
// the table once per database; each entry's date is its age before the
// moment of seeding, so a fresh sample always has today's and earlier ones.
// Push registration answers from the same database: one installation id per
// database and the token last registered under it.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/NotificationServices.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <mutex>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;

Base::Error notificationFault(const std::string& message) {
    return Base::makeError<PlexoraError::NotificationError>(message);
}

// The server's date text: "Sat Dec 19 17:31:38 GMT 2026".
std::string serverDateText(Foundation::Date date) {
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US"));
    formatter.setTimeZone(Foundation::TimeZone::gmt());
    formatter.setDateFormat("E MMM dd HH:mm:ss z yyyy");
    return formatter.string(date);
}

std::optional<long long> storedNumber(const std::string& text) {
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::string> nonEmpty(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

SQLiteValue optionalText(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}

}  // namespace

class LocalBackend::NotificationStore : public SQLiteStore {
public:
    using Row = std::vector<std::string>;

    explicit NotificationStore(const fs::path& file)
        : SQLiteStore("The notification store", file,
                      {"CREATE TABLE IF NOT EXISTS user_notifications (row_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                      "notification_id TEXT NOT NULL UNIQUE, created REAL NOT NULL, category INTEGER NOT NULL, "
                      "is_read INTEGER NOT NULL, redirectable INTEGER NOT NULL, message TEXT NOT NULL, title TEXT, "
                      "date_string TEXT NOT NULL, environment TEXT, user_id TEXT, app TEXT NOT NULL, target TEXT NOT "
                      "NULL)",
                      "CREATE TABLE IF NOT EXISTS user_notification_seeds (seeded INTEGER PRIMARY KEY)",
                      "CREATE TABLE IF NOT EXISTS push_registration (key TEXT PRIMARY KEY, value TEXT NOT NULL)"}) {}

    Result<std::vector<Row>> run(const char* sql, const std::vector<SQLiteValue>& params) {
        auto outcome = runStatement(sql, params);
        if (!outcome) return Base::makeUnexpected(notificationFault(outcome.error()));
        m_changes = outcome->changes;
        return std::move(outcome->rows);
    }
    int changes() const { return m_changes; }

private:
    int m_changes = 0;
};

LocalBackend::NotificationStore& LocalBackend::notificationStore() {
    std::call_once(m_notificationStoreOnce, [this] {
        m_notificationStore = std::make_shared<NotificationStore>(
            m_dataFolder.empty() ? fs::path() : m_dataFolder / databaseFileName);
    });
    return *m_notificationStore;
}

namespace {

constexpr const char* notificationColumns =
    "notification_id, category, is_read, redirectable, message, coalesce(title, ''), title IS NULL, "
    "date_string, coalesce(environment, ''), coalesce(user_id, '')";

KQNotification notificationOfRow(const std::vector<std::string>& row) {
    KQNotification made;
    made.notificationID = row.at(0);
    made.category = notificationCategory(int(storedNumber(row.at(1)).value_or(3)))
                        .value_or(KQNotification::Category::recordAdded);
    made.isRead = row.at(2) == "1";
    made.isRedirectable = row.at(3) == "1";
    made.message = row.at(4);
    if (row.at(6) != "1") made.title = row.at(5);
    made.dateString = row.at(7);
    made.environment = environmentFromRaw(row.at(8));
    made.userID = nonEmpty(row.at(9));
    return made;
}

}  // namespace

// The sample's notifications.json: {"apps": [{"identifier" ("owner/app"),
// "displayName", "secondaryName"}], "notifications": [{"category", "app",
// "title", "message", "minutesAgo", "read", "redirectable", "environment",
// "userID", "report", "record" (0-based position among the report's form's
// records), "comment", "approval", "url", "preferredReports": [{"displayName",
// "linkName"}]}]}, newest first.
void LocalBackend::seedSampleNotifications(NotificationStore& store) {
    auto seeded = store.run("SELECT 1 FROM user_notification_seeds", {});
    if (!seeded || !seeded->empty()) return;
    (void)store.run("INSERT INTO user_notification_seeds (seeded) VALUES (1)", {});
    const auto sample = localbackend::readSampleObject(m_sampleAppFolder / "notifications.json");
    if (!sample) return;
    const auto now = Foundation::Date::now();
    int number = 0;
    for (const auto& entry : sample->value("notifications", nlohmann::json::array())) {
        if (!entry.is_object()) continue;
        ++number;
        const auto app = entry.value("app", std::string());
        nlohmann::json target = nlohmann::json::object();
        for (const char* key : {"report", "comment", "approval", "form", "url"})
            if (entry.contains(key) && entry[key].is_string()) target[key] = entry[key];
        if (entry.contains("preferredReports")) target["preferredReports"] = entry["preferredReports"];
        // The record is found by position among the report's records.
        if (entry.contains("record") && entry["record"].is_number_integer() && target.contains("report")) {
            const auto slash = app.find('/');
            auto definition =
                slash == std::string::npos
                    ? Result<Reports::ReportDefinition>(Base::makeUnexpected(notificationFault("")))
                    : reportDefinition(app.substr(0, slash), app.substr(slash + 1),
                                       target["report"].get<std::string>());
            if (definition) {
                auto records =
                    formRecords(app.substr(0, slash), app.substr(slash + 1), definition->formLinkName);
                const auto position = entry["record"].get<int>();
                if (records && position >= 0 && std::size_t(position) < records->size())
                    target["record"] = (*records)[std::size_t(position)].first;
            }
        }
        const auto created = now.timeIntervalSince1970 - 60.0 * entry.value("minutesAgo", 0.0);
        std::optional<std::string> title;
        if (entry.contains("title") && entry["title"].is_string()) title = entry["title"].get<std::string>();
        std::optional<std::string> environment;
        if (entry.contains("environment") && entry["environment"].is_string())
            environment = entry["environment"].get<std::string>();
        std::optional<std::string> userID;
        if (entry.contains("userID") && entry["userID"].is_string())
            userID = entry["userID"].get<std::string>();
        (void)store.run(
            "INSERT OR IGNORE INTO user_notifications (notification_id, created, category, is_read, "
            "redirectable, "
            "message, title, date_string, environment, user_id, app, target) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "?, ?, ?)",
            {"N" + std::to_string(1000 + number), created, (long long)entry.value("category", 3),
             (long long)(entry.value("read", false) ? 1 : 0),
             (long long)(entry.value("redirectable", true) ? 1 : 0), entry.value("message", std::string()),
             optionalText(title), serverDateText(Foundation::Date{created}), optionalText(environment),
             optionalText(userID), app, target.dump()});
    }
}

std::vector<KQNotificationApp> LocalBackend::sampleNotificationApps() const {
    std::vector<KQNotificationApp> apps;
    const auto sample = localbackend::readSampleObject(m_sampleAppFolder / "notifications.json");
    if (!sample) return apps;
    for (const auto& entry : sample->value("apps", nlohmann::json::array())) {
        if (!entry.is_object()) continue;
        apps.push_back({entry.value("displayName", std::string()),
                        entry.value("secondaryName", std::string()),
                        entry.value("identifier", std::string())});
    }
    return apps;
}

void LocalBackend::fetchNewNotifications(const std::optional<std::string>& lastNotificationID,
                                         bool filterUnread,
                                         const std::optional<KQNotificationApp>& filteredApp,
                                         CompletionHandler<KQNotificationList> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    seedSampleNotifications(store);
    // Newest first; a page after a notification starts below it.
    double afterCreated = 0;
    long long afterRow = 0;
    if (lastNotificationID) {
        auto last = store.run("SELECT created, row_id FROM user_notifications WHERE notification_id = ?",
                              {*lastNotificationID});
        if (!last) return completionHandler(Base::makeUnexpected(last.error()));
        if (last->empty())
            return completionHandler(
                Base::makeUnexpected(notificationFault("The notification to page after is gone.")));
        afterCreated = std::stod(last->front().at(0));
        afterRow = storedNumber(last->front().at(1)).value_or(0);
    }
    const std::string sql =
        std::string("SELECT ") + notificationColumns +
        " FROM user_notifications WHERE (? = 0 OR created < ? OR (created = ? AND row_id > ?)) "
        "AND (? = 0 OR is_read = 0) AND (? = '' OR app = ?) ORDER BY created DESC, row_id ASC "
        "LIMIT ?";
    const std::string app = filteredApp ? filteredApp->identifier : std::string();
    auto rows = store.run(
        sql.c_str(), {(long long)(lastNotificationID ? 1 : 0), afterCreated, afterCreated, afterRow,
                      (long long)(filterUnread ? 1 : 0), app, app, (long long)(notificationsPageSize + 1)});
    if (!rows) return completionHandler(Base::makeUnexpected(rows.error()));
    KQNotificationList page;
    page.isLastPage = rows->size() <= std::size_t(notificationsPageSize);
    for (std::size_t i = 0; i < rows->size() && i < std::size_t(notificationsPageSize); ++i)
        page.notifications.push_back(notificationOfRow((*rows)[i]));
    completionHandler(std::move(page));
}

void LocalBackend::changeNotifications(const char* sql, const std::vector<std::string>& notificationIDs,
                                       CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    seedSampleNotifications(store);
    int changed = 0;
    for (const auto& id : notificationIDs) {
        auto done = store.run(sql, {id});
        if (!done) return completionHandler(Base::makeUnexpected(done.error()));
        changed += store.changes();
    }
    if (changed == 0 && !notificationIDs.empty())
        return completionHandler(Base::makeUnexpected(notificationFault("The notification is gone.")));
    completionHandler(std::string("success"));
}

void LocalBackend::notificationMarkAsRead(const std::vector<std::string>& notificationIDs,
                                          CompletionHandler<std::string> completionHandler) {
    changeNotifications("UPDATE user_notifications SET is_read = 1 WHERE notification_id = ?",
                        notificationIDs, std::move(completionHandler));
}

void LocalBackend::notificationMarkAsUnRead(const std::vector<std::string>& notificationIDs,
                                            CompletionHandler<std::string> completionHandler) {
    changeNotifications("UPDATE user_notifications SET is_read = 0 WHERE notification_id = ?",
                        notificationIDs, std::move(completionHandler));
}

void LocalBackend::notificationDelete(const std::vector<std::string>& notificationIDs,
                                      CompletionHandler<std::string> completionHandler) {
    changeNotifications("DELETE FROM user_notifications WHERE notification_id = ?", notificationIDs,
                        std::move(completionHandler));
}

void LocalBackend::notificationMarkAllRead(CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    seedSampleNotifications(store);
    auto done = store.run("UPDATE user_notifications SET is_read = 1 WHERE is_read = 0", {});
    if (!done) return completionHandler(Base::makeUnexpected(done.error()));
    completionHandler(std::string("success"));
}

void LocalBackend::fetchNotifiedApplist(CompletionHandler<std::vector<KQNotificationApp>> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    seedSampleNotifications(store);
    auto rows = store.run("SELECT DISTINCT app FROM user_notifications", {});
    if (!rows) return completionHandler(Base::makeUnexpected(rows.error()));
    std::vector<KQNotificationApp> apps;
    for (const auto& app : sampleNotificationApps()) {
        for (const auto& row : *rows)
            if (row.at(0) == app.identifier) {
                apps.push_back(app);
                break;
            }
    }
    completionHandler(std::move(apps));
}

void LocalBackend::fetchNewNotificationRedirectionInfo(
    const std::string& notificationID, KQNotification::Category category,
    CompletionHandler<KQNotificationRedirection> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::unique_lock lock(store.mutex());
    seedSampleNotifications(store);
    auto rows = store.run(
        "SELECT app, target, coalesce(environment, '') FROM user_notifications WHERE "
        "notification_id = ?",
        {notificationID});
    lock.unlock();
    if (!rows) return completionHandler(Base::makeUnexpected(rows.error()));
    if (rows->empty())
        return completionHandler(Base::makeUnexpected(Base::makeError<PlexoraError::NotificationError>(
            "This notification is no longer available.", PlexoraError::NotificationError::Case::notFound)));
    const auto& row = rows->front();
    const auto target = nlohmann::json::parse(row.at(1), nullptr, false);
    KQNotificationRedirection redirection;
    redirection.category = category;
    redirection.environment = environmentFromRaw(row.at(2));
    auto text = [&](const char* key) -> std::optional<std::string> {
        if (!target.is_object() || !target.contains(key) || !target[key].is_string()) return std::nullopt;
        return target[key].get<std::string>();
    };
    redirection.urlString = text("url");
    redirection.recordID = text("record");
    redirection.commentID = text("comment");
    redirection.approvalID = text("approval");
    redirection.formLinkName = text("form");
    if (target.is_object() && target.contains("preferredReports") && target["preferredReports"].is_array()) {
        std::vector<KQNotificationRedirection::PreferredReport> reports;
        for (const auto& one : target["preferredReports"])
            if (one.is_object())
                reports.push_back(
                    {one.value("displayName", std::string()), one.value("linkName", std::string())});
        redirection.preferredReports = std::move(reports);
    }
    const auto& app = row.at(0);
    const auto slash = app.find('/');
    if (const auto report = text("report"); report && slash != std::string::npos) {
        auto sections = loadSectionList(app.substr(0, slash), app.substr(slash + 1), std::nullopt);
        if (sections) redirection.component = sections->component(*report);
    }
    completionHandler(std::move(redirection));
}

void LocalBackend::fetchINSId(CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    auto next = store.run(
        "SELECT coalesce(max(CAST(value AS INTEGER)), 0) + 1 FROM push_registration WHERE key = "
        "'installations'",
        {});
    if (!next) return completionHandler(Base::makeUnexpected(next.error()));
    const auto number = next->empty() ? std::string("1") : next->front().at(0);
    (void)store.run("INSERT OR REPLACE INTO push_registration (key, value) VALUES ('installations', ?)",
                    {number});
    completionHandler("INS-" + number);
}

void LocalBackend::registerAPNS(const APNSActionInfo& info,
                                CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    if (info.installID.empty() || info.deviceToken.empty())
        return completionHandler(Base::makeUnexpected(notificationFault("No installation or device token.")));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    auto done = store.run("INSERT OR REPLACE INTO push_registration (key, value) VALUES (?, ?)",
                          {"token:" + info.installID, info.deviceToken});
    if (!done) return completionHandler(Base::makeUnexpected(done.error()));
    completionHandler(std::string("registered"));
}

void LocalBackend::unRegisterAPNS(const APNSActionInfo& info,
                                  CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    auto done = store.run("DELETE FROM push_registration WHERE key = ?", {"token:" + info.installID});
    if (!done) return completionHandler(Base::makeUnexpected(done.error()));
    completionHandler(std::string("unregistered"));
}

void LocalBackend::resetNotificationCountToZero(CompletionHandler<bool> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    completionHandler(true);
}

std::optional<std::string> LocalBackend::registeredDeviceToken(const std::string& installID) {
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    auto rows = store.run("SELECT value FROM push_registration WHERE key = ?", {"token:" + installID});
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front().at(0);
}

}  // namespace RIRavaRodidirov
