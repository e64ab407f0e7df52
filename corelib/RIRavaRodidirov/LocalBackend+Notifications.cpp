// The local backend's notification server: the signed-in user's
// notifications in a table of the backend's database, newest first, ten to a
// page, every value a bound parameter. The sample's notifications.json seeds
// the table once per database; each entry's date is its age before the
// moment of seeding, so a fresh sample always has today's and earlier ones.
// Push registration answers from the same database: one installation id per
// database and the token last registered under it.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/JSONReading.h"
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
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;

Base::Error notificationFault(const std::string& message) {
    return Base::makeError<PlexoraError::NotificationError>(message);
}

// Writes the server's date text: "Sat Dec 19 17:31:38 GMT 2026".
Foundation::DateFormatter serverDateFormatter() {
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US"));
    formatter.setTimeZone(Foundation::TimeZone::gmt());
    formatter.setDateFormat("E MMM dd HH:mm:ss z yyyy");
    return formatter;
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
        : SQLiteStore(
              "The notification store", file,
              {"CREATE TABLE IF NOT EXISTS user_notifications (row_id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "notification_id TEXT NOT NULL UNIQUE, created REAL NOT NULL, category INTEGER NOT NULL, "
               "is_read INTEGER NOT NULL, redirectable INTEGER NOT NULL, message TEXT NOT NULL, title TEXT, "
               "date_string TEXT NOT NULL, environment TEXT, user_id TEXT, app TEXT NOT NULL, target TEXT "
               "NOT "
               "NULL)",
               "CREATE TABLE IF NOT EXISTS user_notification_seeds (seeded INTEGER PRIMARY KEY)",
               "CREATE TABLE IF NOT EXISTS user_notification_seeded_entries (number INTEGER PRIMARY KEY)",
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
namespace {

namespace jr = jsonreading;

// One entry as the table stores it; a Fault names the member that cannot be read.
struct SampleNotification {
    std::string app;
    nlohmann::json target = nlohmann::json::object();
    std::optional<std::string> report;
    std::optional<long long> record;
    double minutesAgo = 0;
    long long category = 3;
    bool read = false;
    bool redirectable = true;
    std::string message;
    std::optional<std::string> title, environment, userID;
};

SampleNotification sampleNotification(const nlohmann::json& value, const std::string& where) {
    const auto& entry = jr::object(value, where);
    SampleNotification made;
    made.app = jr::text(entry, "app", where);
    for (const char* key : {"report", "comment", "approval", "form", "url"})
        if (auto text = jr::optionalText(entry, key, where)) made.target[key] = std::move(*text);
    made.report = jr::optionalText(entry, "report", where);
    if (entry.contains("preferredReports")) {
        const auto& reports = jr::array(entry, "preferredReports", where);
        auto& listed = made.target["preferredReports"] = nlohmann::json::array();
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const auto at = where + ".preferredReports[" + std::to_string(i) + "]";
            const auto& report = jr::object(reports[i], at);
            listed.push_back({{"displayName", jr::text(report, "displayName", at)},
                              {"linkName", jr::text(report, "linkName", at)}});
        }
    }
    if (entry.contains("record") && !entry["record"].is_null())
        made.record = jr::integer(entry, "record", where, 0);
    // Ages beyond a century are no dates a list can show.
    made.minutesAgo = jr::number(entry, "minutesAgo", where, 0.0);
    if (!(std::abs(made.minutesAgo) <= 60.0 * 24 * 366 * 100))
        jr::wrongMember(where, "minutesAgo", "a number of minutes within a century");
    made.category = jr::integer(entry, "category", where, 3);
    if (made.category < 0 || made.category > std::numeric_limits<int>::max())
        jr::wrongMember(where, "category", "a category number");
    made.read = jr::flag(entry, "read", where, false);
    made.redirectable = jr::flag(entry, "redirectable", where, true);
    made.message = jr::text(entry, "message", where);
    made.title = jr::optionalText(entry, "title", where);
    made.environment = jr::optionalText(entry, "environment", where);
    made.userID = jr::optionalText(entry, "userID", where);
    return made;
}

}  // namespace

// Seeded once per database, entry by entry: an entry that cannot be read is
// left out with its reason logged and tried again on the next call, so the
// others show and a mended document adds it; the seed is done once every
// entry is in. An entry seeded once is never put back (the person may have
// deleted its notification). Every entry is read first, each report's
// definition and records once however many entries name them, and then
// written in one transaction: a process that dies mid-seed leaves none of it.
Result<Base::Unit> LocalBackend::seedSampleNotifications(NotificationStore& store) {
    auto seeded = store.run("SELECT 1 FROM user_notification_seeds", {});
    if (!seeded) return Base::makeUnexpected(seeded.error());
    if (!seeded->empty()) return Base::Unit{};
    const auto path = m_sampleAppFolder / "notifications.json";
    auto sample = m_sampleAppFolder.empty()
                      ? Base::Expected<std::optional<nlohmann::json>, Base::Error>(std::nullopt)
                      : localbackend::readSampleDocument(localbackend::SampleDocument::notifications, path);
    if (!sample)
        return Base::makeUnexpected(
            notificationFault("The notifications cannot be read: " + sample.error()->localizedDescription()));
    if (!*sample) return Base::Unit{};
    const nlohmann::json* entries = nullptr;
    try {
        entries = &jr::array(**sample, "notifications", "");
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(notificationFault("The notifications cannot be read: " +
                                                      localbackend::documentFault(path, fault)));
    }
    auto done = store.run("SELECT number FROM user_notification_seeded_entries", {});
    if (!done) return Base::makeUnexpected(done.error());
    std::set<long long> doneNumbers;
    for (const auto& row : *done)
        if (auto number = storedNumber(row.front())) doneNumbers.insert(*number);
    const auto now = Foundation::Date::now();
    Foundation::DateFormatter dateFormatter = serverDateFormatter();
    // A report's record IDs in the order the entries count them; none where
    // the report or its records cannot be read.
    std::map<std::pair<std::string, std::string>, std::optional<std::vector<std::string>>> reportRecords;
    auto recordIDs = [&](const std::string& app, std::size_t slash,
                         const std::string& report) -> const std::optional<std::vector<std::string>>& {
        auto [at, fresh] = reportRecords.try_emplace({app, report});
        if (!fresh) return at->second;
        const auto owner = app.substr(0, slash), appLinkName = app.substr(slash + 1);
        auto definition = reportDefinition(owner, appLinkName, report);
        if (!definition) return at->second;
        auto records = formRecords(owner, appLinkName, definition->formLinkName);
        if (!records) return at->second;
        auto& ids = at->second.emplace();
        ids.reserve(records->size());
        for (auto& record : *records) ids.push_back(std::move(record.first));
        return at->second;
    };
    struct Row {
        long long number;
        std::vector<SQLiteValue> values;
    };
    std::vector<Row> rows;
    bool complete = true;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto number = (long long)(i + 1);
        if (doneNumbers.count(number)) continue;
        SampleNotification entry;
        try {
            entry = sampleNotification((*entries)[i], "notifications[" + std::to_string(i) + "]");
        } catch (const jr::Fault& fault) {
            printOnDebug("LocalBackend: a notification is left out: " +
                         localbackend::documentFault(path, fault));
            complete = false;
            continue;
        }
        // The record is found by position among the report's records.
        const auto slash = entry.app.find('/');
        if (entry.record && entry.report && slash != std::string::npos) {
            const auto& ids = recordIDs(entry.app, slash, *entry.report);
            if (ids && *entry.record >= 0 && std::size_t(*entry.record) < ids->size())
                entry.target["record"] = (*ids)[std::size_t(*entry.record)];
        }
        const auto created = now.timeIntervalSince1970 - 60.0 * entry.minutesAgo;
        auto target = jr::write(entry.target, "notifications.json");
        if (!target) {
            printOnDebug("LocalBackend: a notification is left out: " +
                         target.error()->localizedDescription());
            complete = false;
            continue;
        }
        rows.push_back(
            {number,
             {"N" + std::to_string(1000 + number), created, entry.category, (long long)(entry.read ? 1 : 0),
              (long long)(entry.redirectable ? 1 : 0), std::move(entry.message), optionalText(entry.title),
              dateFormatter.string(Foundation::Date{created}), optionalText(entry.environment),
              optionalText(entry.userID), std::move(entry.app), std::move(*target)}});
    }
    // Nothing is left to write: the store is not locked for it.
    if (rows.empty() && !complete) return Base::Unit{};
    auto written = [&]() -> Result<Base::Unit> {
        for (const auto& row : rows) {
            auto inserted = store.run(
                "INSERT OR IGNORE INTO user_notifications (notification_id, created, category, is_read, "
                "redirectable, message, title, date_string, environment, user_id, app, target) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                row.values);
            if (inserted)
                inserted =
                    store.run("INSERT OR IGNORE INTO user_notification_seeded_entries (number) VALUES (?)",
                              {row.number});
            if (!inserted) return Base::makeUnexpected(inserted.error());
        }
        if (complete) {
            auto marked = store.run("INSERT OR IGNORE INTO user_notification_seeds (seeded) VALUES (1)", {});
            if (!marked) return Base::makeUnexpected(marked.error());
        }
        return Base::Unit{};
    };
    auto began = store.run("BEGIN IMMEDIATE", {});
    auto outcome = began ? written() : Result<Base::Unit>(Base::makeUnexpected(began.error()));
    if (outcome) {
        auto committed = store.run("COMMIT", {});
        if (!committed) outcome = Base::makeUnexpected(committed.error());
    }
    if (!outcome) {
        // Nothing of this seed stays; the list shows what the store held and
        // the next call seeds again.
        if (began) (void)store.run("ROLLBACK", {});
        printOnDebug("LocalBackend: the notifications are not seeded: " +
                     outcome.error()->localizedDescription());
    }
    return Base::Unit{};
}

Result<std::vector<KQNotificationApp>> LocalBackend::sampleNotificationApps() const {
    std::vector<KQNotificationApp> apps;
    if (m_sampleAppFolder.empty()) return apps;
    const auto path = m_sampleAppFolder / "notifications.json";
    auto sample = localbackend::readSampleDocument(localbackend::SampleDocument::notifications, path);
    if (!sample)
        return Base::makeUnexpected(notificationFault("The notified applications cannot be read: " +
                                                      sample.error()->localizedDescription()));
    if (!*sample) return apps;
    try {
        const auto& entries = jr::array(**sample, "apps", "");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto where = "apps[" + std::to_string(i) + "]";
            try {
                const auto& entry = jr::object(entries[i], where);
                apps.push_back({jr::text(entry, "displayName", where),
                                jr::text(entry, "secondaryName", where),
                                jr::text(entry, "identifier", where)});
            } catch (const jr::Fault& fault) {
                printOnDebug("LocalBackend: an application is left out: " +
                             localbackend::documentFault(path, fault));
            }
        }
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(notificationFault("The notified applications cannot be read: " +
                                                      localbackend::documentFault(path, fault)));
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
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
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
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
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
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
    auto done = store.run("UPDATE user_notifications SET is_read = 1 WHERE is_read = 0", {});
    if (!done) return completionHandler(Base::makeUnexpected(done.error()));
    completionHandler(std::string("success"));
}

void LocalBackend::fetchNotifiedApplist(CompletionHandler<std::vector<KQNotificationApp>> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
    auto rows = store.run("SELECT DISTINCT app FROM user_notifications", {});
    if (!rows) return completionHandler(Base::makeUnexpected(rows.error()));
    auto known = sampleNotificationApps();
    if (!known) return completionHandler(Base::makeUnexpected(known.error()));
    std::vector<KQNotificationApp> apps;
    for (const auto& app : *known) {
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
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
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
    // The target was written by the seed; a damaged one reads as none.
    auto text = [&](const char* key) -> std::optional<std::string> {
        const auto* value = jr::find(target, key);
        return value && value->is_string() ? std::optional<std::string>(jr::textValue(*value, key))
                                           : std::nullopt;
    };
    redirection.urlString = text("url");
    redirection.recordID = text("record");
    redirection.commentID = text("comment");
    redirection.approvalID = text("approval");
    redirection.formLinkName = text("form");
    if (const auto* listed = jr::find(target, "preferredReports"); listed && listed->is_array()) {
        std::vector<KQNotificationRedirection::PreferredReport> reports;
        for (const auto& one : *listed) {
            try {
                reports.push_back({jr::text(one, "displayName", "preferredReports"),
                                   jr::text(one, "linkName", "preferredReports")});
            } catch (const jr::Fault& fault) {
                printOnDebug(std::string("LocalBackend: a stored notification's report is left out: ") +
                             fault.what());
            }
        }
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
