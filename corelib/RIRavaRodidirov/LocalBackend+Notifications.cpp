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

#include <simdjson.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;

// The error kind most failures of this store's roads are told as; a notification missing at
// redirection gets the more exact notFound case instead.
Base::Error notificationFault(const std::string& message) {
    return Base::makeError<PlexoraError::NotificationError>(message);
}

// The server's date texts of many instants: "Sat Dec 19 17:31:38 GMT 2026".
// Each day is formatted once, its midnight's time of day overwritten with
// the instant's: in GMT every day has the same hours, and the fields are
// taken from the milliseconds as the formatter takes them.
class ServerDateTexts {
public:
    // The fixed locale gives English day and month names whatever the machine's language, and the
    // fixed zone is what lets the call operator reuse one midnight text for a whole day.
    ServerDateTexts() {
        m_formatter.setLocale(Foundation::Locale("en_US"));
        m_formatter.setTimeZone(Foundation::TimeZone::gmt());
        m_formatter.setDateFormat("E MMM dd HH:mm:ss z yyyy");
    }
    // For 1000000000 seconds the day starts at 999993600 and its text is "Sun Sep 09 00:00:00 GMT
    // 2001". The 6400 seconds left make 1 hour, 46 minutes and 40 seconds, so the answer reads
    // "Sun Sep 09 01:46:40 GMT 2001".
    std::string operator()(double seconds) {
        constexpr double dayMillis = 86400000.0;
        const double millis = seconds * 1000.0;
        // Rounded down, not towards zero, so that an instant before 1970 falls into the day that
        // began before it: one second before 1970 lies 86399 seconds into its day, 23:59:59.
        const double day = std::floor(millis / dayMillis) * dayMillis;
        auto [at, fresh] = m_days.try_emplace(day);
        if (fresh) at->second = m_formatter.string(Foundation::Date{day / 1000.0});
        std::string text = at->second;
        // Without a midnight text to overwrite, the whole instant is formatted directly, which is
        // slower but needs no fixed shape.
        const auto midnight = text.find("00:00:00");
        if (midnight == std::string::npos || !std::isfinite(millis))
            return m_formatter.string(Foundation::Date{seconds});
        const auto inDay = static_cast<long long>(std::floor((millis - day) / 1000.0));
        const long long fields[] = {inDay / 3600, inDay / 60 % 60, inDay % 60};
        for (std::size_t i = 0; i < 3; ++i) {
            // The two digits of hours, minutes and seconds start 0, 3 and 6 characters into the
            // time, and the colons between them stay.
            text[midnight + 3 * i] = char('0' + fields[i] / 10);
            text[midnight + 3 * i + 1] = char('0' + fields[i] % 10);
        }
        return text;
    }

private:
    Foundation::DateFormatter m_formatter;
    // Day texts by the day's midnight in milliseconds since 1970. One entry is kept for each day
    // met, for as long as the object lives.
    std::map<double, std::string> m_days;
};

// The whole text must be a number: an empty text, "12a", "+5" or a value past 64 bits gives none,
// as from_chars stops early or reports an error.
std::optional<long long> storedNumber(const std::string& text) {
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Turns the '' that notificationColumns puts in place of NULL back into none; a stored empty text
// reads as none too.
std::optional<std::string> nonEmpty(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

// The database side of the notifications. One table holds the notifications, one marks the whole
// seed as done, one remembers the sample entries already written, and one holds push
// registrations. Callers lock the store's mutex around a run and whatever they read from it
// afterwards, since the change count is shared state.
class LocalBackend::NotificationStore : public SQLiteStore {
public:
    using Row = std::vector<std::string>;

    // The tables are created if they do not exist, so opening a database that has them changes
    // nothing. A change to a column here does not reach such a database. The unique
    // notification_id is what lets the seed's INSERT OR IGNORE pass over a row already there.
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

    // Rows come back as texts, whatever the column's type, so callers turn numbers back with
    // storedNumber or std::stod. A failed statement leaves the change count of the one before it.
    Result<std::vector<Row>> run(const char* sql, const std::vector<SQLiteValue>& params) {
        auto outcome = runStatement(sql, params);
        if (!outcome) return Base::makeUnexpected(notificationFault(outcome.error()));
        m_changes = outcome->changes;
        return std::move(outcome->rows);
    }
    // Belongs to the last successful run, so it has to be read before the next statement and under
    // the same lock. The runForEach below does not set it.
    int changes() const { return m_changes; }
    // Hides the base's method of the same name to turn its error into a notification error. It
    // opens no transaction of its own here; the seed wraps its calls in one.
    Result<Base::Unit> runForEach(const char* sql,
                                  const std::vector<std::vector<SQLiteValue>>& paramsOfEach) {
        auto outcome = SQLiteStore::runForEach(sql, paramsOfEach);
        if (!outcome) return Base::makeUnexpected(notificationFault(outcome.error()));
        return Base::Unit{};
    }

private:
    int m_changes = 0;
};

// The store is made on first use, and call_once keeps two threads arriving together from making
// two. The reference stays good as long as the backend holds the store.
LocalBackend::NotificationStore& LocalBackend::notificationStore() {
    std::call_once(m_notificationStoreOnce, [this] {
        m_notificationStore = std::make_shared<NotificationStore>(
            m_dataFolder.empty() ? fs::path() : m_dataFolder / databaseFileName);
    });
    return *m_notificationStore;
}

namespace {

// The order is a contract with notificationOfRow, which reads by position: 0 is the ID, 5 the
// title, 6 whether the title is NULL, 9 the user ID. A column added in the middle shifts the ones
// after it.
constexpr const char* notificationColumns =
    "notification_id, category, is_read, redirectable, message, coalesce(title, ''), title IS NULL, "
    "date_string, coalesce(environment, ''), coalesce(user_id, '')";

// Expects a row selected with notificationColumns; at() throws on a shorter one.
KQNotification notificationOfRow(const std::vector<std::string>& row) {
    KQNotification made;
    made.notificationID = row.at(0);
    // Two fallbacks: a text that is no number counts as category 3, and a number
    // notificationCategory does not know becomes recordAdded, so an odd row is still shown.
    made.category = notificationCategory(int(storedNumber(row.at(1)).value_or(3)))
                        .value_or(KQNotification::Category::recordAdded);
    made.isRead = row.at(2) == "1";
    made.isRedirectable = row.at(3) == "1";
    made.message = row.at(4);
    // Column 6 tells a NULL title from an empty one: NULL leaves the title unset, an empty text
    // sets an empty title.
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
// "linkName"}]}]}, newest first. Read with simdjson: a list of 150,000
// entries is read in a fraction of what a tree of nlohmann's costs. Members
// are read as nlohmann reads them: a member named twice holds its last
// value, and null is a member left out.
namespace {

namespace jr = jsonreading;

// Named apart: files built in one batch with this one have readers of their own.
namespace notificationsdocument {

using NotificationValue = simdjson::dom::element;

// The parsed document, an object; the parser holds its values.
struct NotificationsDocument {
    // The root, and the text views taken from it, point into the parser's buffers, so the document
    // has to outlive them and must not be parsed into again while they are in use.
    simdjson::dom::parser parser;
    NotificationValue root;
};

// Parsed as jsonreading::parse would parse it, with the same refusals. A
// document simdjson refuses but nlohmann reads (a byte-order mark, a whole
// number past 64 bits, which nlohmann holds as a floating-point number) is
// written out again by nlohmann for simdjson, and so reads as it always did.
Result<Base::Unit> parseNotificationsDocument(const std::string& text, const std::string& name,
                                              NotificationsDocument& into) {
    // Both simdjson calls give an error code that is zero on success, hence the negations. On
    // success the root is set.
    const auto parsed = [&](const char* bytes, std::size_t size) {
        // As deep as jsonreading lets a document nest, and no deeper.
        return !into.parser.allocate(size, std::size_t(jr::kMaxDepth)) &&
               !into.parser.parse(bytes, size).get(into.root);
    };
    // A text with a zero byte goes straight to the second reading. If jr::parse refuses the text
    // as well, its error is the one the caller sees.
    if (text.find('\0') != std::string::npos || !parsed(text.data(), text.size())) {
        auto document = jr::parse(text, name);
        if (!document) return Base::makeUnexpected(document.error());
        auto again = jr::write(*document, name);
        if (!again) return Base::makeUnexpected(again.error());
        // The rewritten text is local to this block; that is enough, because simdjson copies the
        // strings into the parser's own buffer.
        if (!parsed(again->data(), again->size()))
            return Base::makeUnexpected(Base::makeError<Base::GenericError>(name + " is not JSON."));
    }
    // documentList takes the root as an object without checking, so this test must stay ahead of
    // it.
    if (!into.root.is_object())
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(name + " is not a JSON object."));
    return Base::Unit{};
}

// Where a member lies, for a fault's message: written out only for a member
// that is wrong, so a list of many entries makes no text for each.
struct Place {
    // Holds either a list's name with a position, or a pointer to a ready text, which wins when
    // set. Place{"notifications", 4} is written as "notifications[4]".
    const char* list = "";
    std::size_t index = 0;
    const std::string* text = nullptr;
    std::string str() const { return text ? *text : std::string(list) + "[" + std::to_string(index) + "]"; }
};

// Keeps the address, not a copy: the text must live as long as the Place does.
Place placeOf(const std::string& text) {
    return Place{"", 0, &text};
}

bool isNull(NotificationValue value) {
    return value.type() == simdjson::dom::element_type::NULL_VALUE;
}

// The members of an object a reader asks for, each its last value; a member
// holding null counts as named (`named`) but not given (`given`).
template <std::size_t N>
struct Members {
    // One slot for each key, in the order of the keys; an empty slot means the object has no such
    // member.
    std::array<std::optional<NotificationValue>, N> values;
    // Goes through the object once. A later field of the same name overwrites the earlier slot, so
    // {"a": 1, "a": null} ends as named but not given.
    Members(simdjson::dom::object object, const std::array<std::string_view, N>& keys) {
        for (const auto field : object)
            for (std::size_t i = 0; i < N; ++i)
                if (field.key == keys[i]) {
                    values[i] = field.value;
                    break;
                }
    }
    bool named(std::size_t i) const { return values[i].has_value(); }
    // The pointer leads into this object and is good while it lives. Null stands for both a
    // missing member and a null one, which is what the readers below take as left out.
    const NotificationValue* given(std::size_t i) const {
        return values[i] && !isNull(*values[i]) ? &*values[i] : nullptr;
    }
};

// The error code is non-zero for a value of another type, and the fault names the place.
simdjson::dom::object objectAt(NotificationValue value, const Place& where) {
    simdjson::dom::object object;
    if (value.get(object)) throw jr::Fault(where.str() + ": an object is expected");
    return object;
}

// None for a member left out, a fault for one that is no text. The view lies in the parser's
// buffer. The key is handed on as a C string, so it must end in a zero byte, as the literals used
// here do.
std::optional<std::string_view> optionalTextOf(const NotificationValue* value, const Place& where,
                                               std::string_view key) {
    if (!value) return std::nullopt;
    std::string_view text;
    if (value->get(text)) jr::wrongMember(where.str(), key.data(), "a text");
    return text;
}

// For members where a missing text and an empty one mean the same.
std::string_view textOf(const NotificationValue* value, const Place& where, std::string_view key) {
    return optionalTextOf(value, where, key).value_or(std::string_view());
}

// The list's values; none for a member left out, a Fault for one of another type.
std::optional<simdjson::dom::array> arrayOf(const NotificationValue* value, const Place& where,
                                            std::string_view key) {
    if (!value) return std::nullopt;
    simdjson::dom::array array;
    if (value->get(array)) jr::wrongMember(where.str(), key.data(), "a list");
    return array;
}

// The whole numbers nlohmann reads as such: one past a signed 64 bits is too
// large, one written with a point or an exponent is no whole number.
long long integerOf(const NotificationValue* value, const Place& where, std::string_view key,
                    long long fallback) {
    // 9223372036854775807 is the largest value read. 9223372036854775808 fits only the unsigned
    // type and is refused as too large, while 3.0 or 1e2 fails the read below as no whole number.
    if (!value) return fallback;
    if (value->is_uint64() && !value->is_int64())
        throw jr::Fault(jr::memberPath(where.str(), key.data()) + ": a smaller whole number is expected");
    std::int64_t whole = 0;
    if (value->get(whole))
        throw jr::Fault(jr::memberPath(where.str(), key.data()) + ": a whole number is expected");
    return whole;
}

// Whole numbers are accepted and converted, so 5 and 5.0 read alike.
double numberOf(const NotificationValue* value, const Place& where, std::string_view key, double fallback) {
    if (!value) return fallback;
    double number = 0;
    if (!value->is_number() || value->get(number)) jr::wrongMember(where.str(), key.data(), "a number");
    return number;
}

// Accepts the JSON words true and false; the number 1 or the text "true" is a fault.
bool flagOf(const NotificationValue* value, const Place& where, std::string_view key, bool fallback) {
    if (!value) return fallback;
    bool flag = false;
    if (value->get(flag)) jr::wrongMember(where.str(), key.data(), "true or false");
    return flag;
}

// A text as nlohmann writes it into JSON, so the stored targets are the same
// texts they always were.
void appendJSONText(std::string& out, std::string_view text) {
    // Lowercase digits, since the escapes have to match the ones nlohmann writes.
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += hex[static_cast<unsigned char>(c) >> 4];
                    out += hex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// One entry as the table stores it, its texts held by the parsed document; a
// Fault names the member that cannot be read.
struct SampleNotification {
    // A view into the parsed document, like the other texts here; the entry must not outlive the
    // document.
    std::string_view app;
    // Optional, so that a member left out is also left out of the target, while an empty text is
    // written as one.
    std::optional<std::string_view> report, comment, approval, form, url;
    // The preferred reports as JSON text, when the entry names them.
    std::optional<std::string> preferredReports;
    // A position counted from 0, not a record ID; the seed turns it into an ID once it has the
    // report's records.
    std::optional<long long> record;
    // A negative age is allowed and puts the notification after the moment of seeding.
    double minutesAgo = 0;
    long long category = 3;
    bool read = false;
    bool redirectable = true;
    std::string_view message;
    std::optional<std::string_view> title, environment, userID;
};

// The values are positions in entryMemberNames, so a new member goes to the same place in both
// lists, ahead of entryMembers, which is the count. The enum is unscoped so that its values serve
// as indexes.
enum EntryMember : std::size_t {
    appMember,
    reportMember,
    commentMember,
    approvalMember,
    formMember,
    urlMember,
    preferredReportsMember,
    recordMember,
    minutesAgoMember,
    categoryMember,
    readMember,
    redirectableMember,
    messageMember,
    titleMember,
    environmentMember,
    userIDMember,
    entryMembers
};
constexpr std::array<std::string_view, entryMembers> entryMemberNames = {
    "app",        "report",   "comment", "approval",     "form",    "url",   "preferredReports", "record",
    "minutesAgo", "category", "read",    "redirectable", "message", "title", "environment",      "userID"};

// Members are checked in the order they always were, so a damaged entry is
// told by the same member.
SampleNotification sampleNotification(NotificationValue value, std::size_t index) {
    // The position in the list, counted from 0, is used for fault messages; the number stored for
    // the entry is one higher.
    const Place where{"notifications", index};
    const Members<entryMembers> entry(objectAt(value, where), entryMemberNames);
    const auto text = [&](EntryMember member) {
        return optionalTextOf(entry.given(member), where, entryMemberNames[member]);
    };
    SampleNotification made;
    made.app = textOf(entry.given(appMember), where, "app");
    made.report = text(reportMember);
    made.comment = text(commentMember);
    made.approval = text(approvalMember);
    made.form = text(formMember);
    made.url = text(urlMember);
    // Asks for named, not given: "preferredReports": null is stored as an empty list, while an
    // entry without the member stores none. The redirection later keeps the two apart as an empty
    // list and an unset one.
    if (entry.named(preferredReportsMember)) {
        // A reference into the entry being made, so the brackets and reports appended below land
        // in it directly.
        auto& listed = made.preferredReports.emplace("[");
        const auto reports = arrayOf(entry.given(preferredReportsMember), where, "preferredReports");
        std::size_t i = 0;
        if (reports) {
            for (const auto one : *reports) {
                // A named variable because placeOf keeps its address while the report is read. It
                // reads like "notifications[4].preferredReports[0]".
                const auto at = where.str() + ".preferredReports[" + std::to_string(i) + "]";
                const Members<2> report(objectAt(one, placeOf(at)), {"displayName", "linkName"});
                const auto displayName = textOf(report.given(0), placeOf(at), "displayName");
                const auto linkName = textOf(report.given(1), placeOf(at), "linkName");
                // The position is tested before it is raised, so the first report gets no comma.
                listed += i++ ? ",{\"displayName\":" : "{\"displayName\":";
                appendJSONText(listed, displayName);
                listed += ",\"linkName\":";
                appendJSONText(listed, linkName);
                listed += '}';
            }
        }
        listed += ']';
    }
    // Tested first so that a missing record stays none; the fallback of 0 would point at the first
    // record.
    if (entry.given(recordMember)) made.record = integerOf(entry.given(recordMember), where, "record", 0);
    // Ages beyond a century are no dates a list can show.
    made.minutesAgo = numberOf(entry.given(minutesAgoMember), where, "minutesAgo", 0.0);
    // The limit is 60 * 24 * 366 * 100 = 52704000 minutes in either direction. Written as a
    // negated comparison, the test would refuse a NaN as well.
    if (!(std::abs(made.minutesAgo) <= 60.0 * 24 * 366 * 100))
        jr::wrongMember(where.str(), "minutesAgo", "a number of minutes within a century");
    made.category = integerOf(entry.given(categoryMember), where, "category", 3);
    // The stored number is cast to int when a row is read back, so one that does not fit is
    // refused here. Whether the category is a known one is left to notificationOfRow.
    if (made.category < 0 || made.category > std::numeric_limits<int>::max())
        jr::wrongMember(where.str(), "category", "a category number");
    made.read = flagOf(entry.given(readMember), where, "read", false);
    made.redirectable = flagOf(entry.given(redirectableMember), where, "redirectable", true);
    made.message = textOf(entry.given(messageMember), where, "message");
    made.title = text(titleMember);
    made.environment = text(environmentMember);
    made.userID = text(userIDMember);
    return made;
}

// The entry's target as JSON text, its members in nlohmann's order (by
// name), as the table has always held it.
std::string targetText(const SampleNotification& entry, const std::string* recordID) {
    // The calls below stand in alphabetical order, and a new member has to be put in its place by
    // name. An entry with a comment "C1" and a report "All" gives {"comment":"C1","report":"All"}.
    std::string target = "{";
    const auto member = [&](std::string_view name, std::string_view value, bool isText) {
        // More than the opening brace means a member is already there, so a comma is due.
        if (target.size() > 1) target += ',';
        appendJSONText(target, name);
        target += ':';
        // A value that is JSON already goes in as it is; quoting it would store the list as a
        // text, and the redirection looks for an array.
        if (isText) {
            appendJSONText(target, value);
        } else {
            target += value;
        }
    };
    if (entry.approval) member("approval", *entry.approval, true);
    if (entry.comment) member("comment", *entry.comment, true);
    if (entry.form) member("form", *entry.form, true);
    if (entry.preferredReports) member("preferredReports", *entry.preferredReports, false);
    // Null when the entry names no record or its position matches none; the target then simply has
    // no record.
    if (recordID) member("record", *recordID, true);
    if (entry.report) member("report", *entry.report, true);
    if (entry.url) member("url", *entry.url, true);
    target += '}';
    return target;
}

// Keeps a missing text apart from an empty one on the way to the database, and copies the view, as
// the bound value owns its text.
SQLiteValue optionalText(const std::optional<std::string_view>& text) {
    if (!text) return std::monostate{};
    return std::string(*text);
}

// The document's top-level list by its name: none when it is missing or
// null; a Fault when it is no list.
std::optional<simdjson::dom::array> documentList(const NotificationsDocument& document,
                                                 std::string_view key) {
    // The unchecked access relies on parseNotificationsDocument having refused a root that is no
    // object.
    const Members<1> top(document.root.get_object().value_unsafe(), {key});
    // Named, not a temporary in the call, because the Place made from it keeps its address.
    const std::string topLevel;
    return arrayOf(top.given(0), placeOf(topLevel), key);
}

// Rows go to the store this many at a time, so that the values bound are
// never held for the whole list at once.
constexpr std::size_t seedRowsAtATime = 4096;

// The sample's notifications document, parsed; none when there is none.
Result<std::unique_ptr<NotificationsDocument>> readNotificationsDocument(const fs::path& path) {
    // Three outcomes: an error for a document that cannot be read or parsed, a null pointer when
    // there is none, otherwise the document. The callers test the result first and then the
    // pointer.
    auto read = localbackend::readExistingDocument(localbackend::SampleDocument::notifications, path);
    if (!read) return Base::makeUnexpected(read.error());
    if (!*read) return std::unique_ptr<NotificationsDocument>();
    // Held on the heap so that handing it to the caller moves a pointer and leaves the parser and
    // the views into it where they are.
    auto document = std::make_unique<NotificationsDocument>();
    if (auto parsed = parseNotificationsDocument(**read, path.filename().string(), *document); !parsed)
        return Base::makeUnexpected(parsed.error());
    return document;
}

}  // namespace notificationsdocument
}  // namespace

// Seeded once per database, entry by entry: an entry that cannot be read is
// left out with its reason logged and tried again on the next call, so the
// others show and a mended document adds it; the seed is done once every
// entry is in. An entry seeded once is never put back (the person may have
// deleted its notification). Every entry is read first, the document once
// and each report's definition and records once however many entries name
// them, and then written in one transaction: a process that dies mid-seed
// leaves none of it.
Result<Base::Unit> LocalBackend::seedSampleNotifications(NotificationStore& store) {
    namespace nd = notificationsdocument;
    // The caller holds the store's mutex. The mark set at the end of a complete seed makes later
    // calls cost one small query and spares them the document.
    auto seeded = store.run("SELECT 1 FROM user_notification_seeds", {});
    if (!seeded) return Base::makeUnexpected(seeded.error());
    if (!seeded->empty()) return Base::Unit{};
    const auto path = m_sampleAppFolder / "notifications.json";
    // A backend without a sample folder is treated as one without the document: nothing to seed,
    // and no mark set, so a document that appears later is still read.
    auto sample = m_sampleAppFolder.empty() ? Result<std::unique_ptr<nd::NotificationsDocument>>(nullptr)
                                            : nd::readNotificationsDocument(path);
    if (!sample)
        return Base::makeUnexpected(
            notificationFault("The notifications cannot be read: " + sample.error()->localizedDescription()));
    if (!*sample) return Base::Unit{};
    std::optional<simdjson::dom::array> entries;
    try {
        // A "notifications" member that is no list fails the whole call, unlike a single damaged
        // entry, which is passed over further down.
        entries = nd::documentList(**sample, "notifications");
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(notificationFault("The notifications cannot be read: " +
                                                      localbackend::documentFault(path, fault)));
    }
    auto done = store.run("SELECT number FROM user_notification_seeded_entries", {});
    if (!done) return Base::makeUnexpected(done.error());
    // Numbers count from 1 by position in the document. Inserting an entry ahead of others
    // therefore shifts which entry a stored number stands for.
    std::set<long long> doneNumbers;
    for (const auto& row : *done)
        if (auto number = storedNumber(row.front())) doneNumbers.insert(*number);
    // Taken once for the whole seed, so the distances between entries are exact: ages of 0 and 60
    // minutes end up 3600 seconds apart.
    const auto now = Foundation::Date::now();
    ServerDateTexts dateText;
    // A report's record IDs in the order the entries count them; none where
    // the report or its records cannot be read.
    std::map<std::pair<std::string_view, std::string_view>, std::optional<std::vector<std::string>>>
        reportRecords;
    // Looks a report's records up once and remembers the answer, a failed one included. The
    // returned reference stays good while further reports are added, since a std::map does not
    // move its entries; the keys are views into the document, which lives until the seed returns.
    auto recordIDs = [&](std::string_view app, std::size_t slash,
                         std::string_view report) -> const std::optional<std::vector<std::string>>& {
        // A new entry starts as none, and the early returns below leave it so, which is how a
        // failure is remembered.
        auto [at, fresh] = reportRecords.try_emplace({app, report});
        if (!fresh) return at->second;
        // For "ann/orders" the slash is at 3: the owner is "ann" and the application "orders".
        const auto owner = std::string(app.substr(0, slash)),
                   appLinkName = std::string(app.substr(slash + 1));
        // The definition has to come first: it gives the form whose records are counted.
        auto definition = reportDefinition(owner, appLinkName, std::string(report));
        if (!definition) return at->second;
        auto records = formRecords(owner, appLinkName, definition->formLinkName);
        if (!records) return at->second;
        auto& ids = at->second.emplace();
        ids.reserve(records->size());
        for (auto& record : *records) ids.push_back(std::move(record.first));
        return at->second;
    };
    // Each entry read, with its row's number among the seeded entries; its
    // texts stay in the parsed document until they are written.
    struct Read {
        // The entry's position plus one; it is written to the seeded entries and also makes the
        // notification's ID.
        long long number;
        // Seconds since 1970. Pages are sorted by it, and the date text is made from it.
        double created;
        long long category;
        bool read, redirectable;
        std::string_view message, app;
        std::optional<std::string_view> title, environment, userID;
        std::string target;
    };
    std::vector<Read> entriesRead;
    // Turns false once an entry is left out, which keeps the final mark from being set and has the
    // next call read the document again.
    bool complete = true;
    std::size_t index = 0;
    // A list left out has no entries.
    if (entries) {
        for (const auto value : *entries) {
            // Raised for skipped entries as well, because the number must go on meaning the
            // position in the document.
            const auto i = index++;
            const auto number = (long long)(i + 1);
            // Passed over before it is read, so an entry already written costs no record lookup,
            // and later damage to it is not logged.
            if (doneNumbers.count(number)) continue;
            nd::SampleNotification entry;
            try {
                entry = nd::sampleNotification(value, i);
            } catch (const jr::Fault& fault) {
                printOnDebug("LocalBackend: a notification is left out: " +
                             localbackend::documentFault(path, fault));
                complete = false;
                continue;
            }
            // The record is found by position among the report's records.
            const std::string* recordID = nullptr;
            // Without a slash the application cannot be split into owner and name, so no record is
            // looked up; the notification is still seeded.
            const auto slash = entry.app.find('/');
            if (entry.record && entry.report && slash != std::string_view::npos) {
                const auto& ids = recordIDs(entry.app, slash, *entry.report);
                // With three records, position 2 gives the last ID, while 3 or -1 leaves the
                // record out of the target. The sign is tested before the cast, which would turn
                // -1 into a huge position.
                if (ids && *entry.record >= 0 && std::size_t(*entry.record) < ids->size())
                    recordID = &(*ids)[std::size_t(*entry.record)];
            }
            // An age of 90 minutes puts the notification 5400 seconds before the moment of
            // seeding. The target is built here, while the record ID is at hand.
            entriesRead.push_back({number, now.timeIntervalSince1970 - 60.0 * entry.minutesAgo,
                                   entry.category, entry.read, entry.redirectable, entry.message, entry.app,
                                   entry.title, entry.environment, entry.userID,
                                   nd::targetText(entry, recordID)});
        }
    }
    // Nothing is left to write: the store is not locked for it.
    if (entriesRead.empty() && !complete) return Base::Unit{};
    // Does the inserts and the mark and returns the first failure. It neither begins nor ends the
    // transaction, so it has to run between the BEGIN and COMMIT below. With no entries left and
    // none damaged, it just sets the mark.
    auto written = [&]() -> Result<Base::Unit> {
        std::vector<std::vector<SQLiteValue>> rows, numbers;
        // For 10000 entries the batches hold 4096, 4096 and 1808 rows. Rows go in by document
        // order, so row_id follows it, and the page query uses that to order notifications of the
        // same moment.
        for (std::size_t from = 0; from < entriesRead.size(); from += nd::seedRowsAtATime) {
            rows.clear();
            numbers.clear();
            for (std::size_t i = from; i < entriesRead.size() && i < from + nd::seedRowsAtATime; ++i) {
                auto& one = entriesRead[i];
                // The values stand in the order of the INSERT's columns below. Entry 1 gets the ID
                // "N1001". The target is moved out, as it is not needed again.
                rows.push_back({"N" + std::to_string(1000 + one.number), one.created, one.category,
                                (long long)(one.read ? 1 : 0), (long long)(one.redirectable ? 1 : 0),
                                std::string(one.message), nd::optionalText(one.title), dateText(one.created),
                                nd::optionalText(one.environment), nd::optionalText(one.userID),
                                std::string(one.app), std::move(one.target)});
                // Goes in within the same transaction as the notification. If the person deletes
                // the notification later, this number is what keeps the entry from being seeded
                // again.
                numbers.push_back({one.number});
            }
            auto inserted = store.runForEach(
                "INSERT OR IGNORE INTO user_notifications (notification_id, created, category, is_read, "
                "redirectable, message, title, date_string, environment, user_id, app, target) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                rows);
            if (inserted)
                inserted = store.runForEach(
                    "INSERT OR IGNORE INTO user_notification_seeded_entries (number) VALUES (?)", numbers);
            if (!inserted) return inserted;
        }
        // Not set while an entry is damaged; the numbers written above then keep the good entries
        // from being added twice on the next call.
        if (complete) {
            auto marked = store.run("INSERT OR IGNORE INTO user_notification_seeds (seeded) VALUES (1)", {});
            if (!marked) return Base::makeUnexpected(marked.error());
        }
        return Base::Unit{};
    };
    // IMMEDIATE takes SQLite's write lock at the start, so a database another writer holds fails
    // here, before a row is written.
    auto began = store.run("BEGIN IMMEDIATE", {});
    auto outcome = began ? written() : Result<Base::Unit>(Base::makeUnexpected(began.error()));
    if (outcome) {
        // A commit that fails counts as a failed seed, so the rollback below runs for it too.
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
    // A failed write is logged but not returned, so the caller goes on to show what the table
    // holds. The errors this method does return come from the queries at its start and from the
    // document.
    return Base::Unit{};
}

// Reads the document anew on each call, so a change to its applications shows without a new seed.
// A missing folder or document gives an empty list, a document that cannot be read an error.
Result<std::vector<KQNotificationApp>> LocalBackend::sampleNotificationApps() const {
    namespace nd = notificationsdocument;
    std::vector<KQNotificationApp> apps;
    if (m_sampleAppFolder.empty()) return apps;
    const auto path = m_sampleAppFolder / "notifications.json";
    auto sample = nd::readNotificationsDocument(path);
    if (!sample)
        return Base::makeUnexpected(notificationFault("The notified applications cannot be read: " +
                                                      sample.error()->localizedDescription()));
    if (!*sample) return apps;
    try {
        std::size_t i = 0;
        const auto listed = nd::documentList(**sample, "apps");
        if (listed) {
            for (const auto value : *listed) {
                // The position is raised before the entry is read, so a damaged one does not shift
                // the places told for those after it.
                const nd::Place where{"apps", i++};
                // The inner catch drops one damaged application; the outer one is for an "apps"
                // member that is no list, which fails the call.
                try {
                    // The order of the names fixes the positions 0, 1 and 2 asked for below.
                    const nd::Members<3> entry(nd::objectAt(value, where),
                                               {"displayName", "secondaryName", "identifier"});
                    const auto displayName = nd::textOf(entry.given(0), where, "displayName");
                    const auto secondaryName = nd::textOf(entry.given(1), where, "secondaryName");
                    const auto identifier = nd::textOf(entry.given(2), where, "identifier");
                    apps.push_back(
                        {std::string(displayName), std::string(secondaryName), std::string(identifier)});
                } catch (const jr::Fault& fault) {
                    printOnDebug("LocalBackend: an application is left out: " +
                                 localbackend::documentFault(path, fault));
                }
            }
        }
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(notificationFault("The notified applications cannot be read: " +
                                                      localbackend::documentFault(path, fault)));
    }
    return apps;
}

// The roads that read or change the notifications (and seed them from the
// report's records) go on the store roads' queue, answered on the main queue.
void LocalBackend::fetchNewNotifications(const std::optional<std::string>& lastNotificationID,
                                         bool filterUnread,
                                         const std::optional<KQNotificationApp>& filteredApp,
                                         CompletionHandler<KQNotificationList> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    // The arguments are captured by value, as the work may run after this method has returned.
    whenStoreFree<KQNotificationList>(
        [lastNotificationID, filterUnread, filteredApp](LocalBackend& self,
                                                        CompletionHandler<KQNotificationList> answered) {
            self.notificationsPage(lastNotificationID, filterUnread, filteredApp, std::move(answered));
        },
        std::move(completionHandler));
}

// Runs once the store is free. The order matters: lock, seed, find the starting point, then read
// the page, so that the seed and both queries see the same table within this backend.
void LocalBackend::notificationsPage(const std::optional<std::string>& lastNotificationID, bool filterUnread,
                                     const std::optional<KQNotificationApp>& filteredApp,
                                     CompletionHandler<KQNotificationList> completionHandler) {
    // Asked again because the network may have gone while the call waited for the store.
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
    // Newest first; a page after a notification starts below it.
    double afterCreated = 0;
    // With the creation time, this row number makes the starting point; the time alone would not
    // do, as several notifications can share it.
    long long afterRow = 0;
    if (lastNotificationID) {
        // The caller names the last notification it has, and its place is looked up now. If it has
        // been deleted there is no place to go on from, so the answer is an error and not the
        // first page again.
        auto last = store.run("SELECT created, row_id FROM user_notifications WHERE notification_id = ?",
                              {*lastNotificationID});
        if (!last) return completionHandler(Base::makeUnexpected(last.error()));
        if (last->empty())
            return completionHandler(
                Base::makeUnexpected(notificationFault("The notification to page after is gone.")));
        afterCreated = std::stod(last->front().at(0));
        afterRow = storedNumber(last->front().at(1)).value_or(0);
    }
    // The condition has to mirror the sort order. With A and B created at 100 in rows 1 and 2, and
    // C at 90 in row 3, the page after A starts with B (same time, higher row) and then C.
    // Conditions led by a bound 0 or '' are switched off by it, so one statement serves with and
    // without a starting point, unread filter and application.
    const std::string sql =
        std::string("SELECT ") + notificationColumns +
        " FROM user_notifications WHERE (? = 0 OR created < ? OR (created = ? AND row_id > ?)) "
        "AND (? = 0 OR is_read = 0) AND (? = '' OR app = ?) ORDER BY created DESC, row_id ASC "
        "LIMIT ?";
    const std::string app = filteredApp ? filteredApp->identifier : std::string();
    // The values follow the question marks from left to right; the time and the application are
    // each bound twice. One row more than a page is asked for, to learn whether another page
    // follows.
    auto rows = store.run(
        sql.c_str(), {(long long)(lastNotificationID ? 1 : 0), afterCreated, afterCreated, afterRow,
                      (long long)(filterUnread ? 1 : 0), app, app, (long long)(notificationsPageSize + 1)});
    if (!rows) return completionHandler(Base::makeUnexpected(rows.error()));
    KQNotificationList page;
    // With a page size of ten, eleven rows mean more to come and ten mean the last page; the loop
    // below leaves the extra row out.
    page.isLastPage = rows->size() <= std::size_t(notificationsPageSize);
    for (std::size_t i = 0; i < rows->size() && i < std::size_t(notificationsPageSize); ++i)
        page.notifications.push_back(notificationOfRow((*rows)[i]));
    completionHandler(std::move(page));
}

// The shared road of marking read, marking unread and deleting. The statement takes one parameter,
// the notification's ID. It is kept as a bare pointer until the store is free, so it has to be a
// literal or something that lives as long.
void LocalBackend::changeNotifications(const char* sql, const std::vector<std::string>& notificationIDs,
                                       CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    whenStoreFree<std::string>(
        [sql, notificationIDs](LocalBackend& self, CompletionHandler<std::string> answered) {
            self.changeNotificationsNow(sql, notificationIDs, std::move(answered));
        },
        std::move(completionHandler));
}

// Runs the statement once for each ID without a transaction around them, so changes made before a
// failing one stay.
void LocalBackend::changeNotificationsNow(const char* sql, const std::vector<std::string>& notificationIDs,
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
        // SQLite counts the rows a statement matched, so marking a notification read that already
        // is read still counts as 1.
        changed += store.changes();
    }
    // It is an error when none of the IDs matched a row. Three IDs of which one is left still
    // succeed, and so does an empty list.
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
    // The entry's number stays among the seeded ones, so the seed does not bring a deleted sample
    // notification back.
    changeNotifications("DELETE FROM user_notifications WHERE notification_id = ?", notificationIDs,
                        std::move(completionHandler));
}

// Has a road of its own because its statement takes no ID, and changeNotifications runs once for
// each ID it is given.
void LocalBackend::notificationMarkAllRead(CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    whenStoreFree<std::string>(
        [](LocalBackend& self, CompletionHandler<std::string> answered) {
            self.markAllNotificationsRead(std::move(answered));
        },
        std::move(completionHandler));
}

void LocalBackend::markAllNotificationsRead(CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
    // Limited to unread rows, so read ones are not rewritten. Having none to change is a success
    // here, unlike in changeNotificationsNow.
    auto done = store.run("UPDATE user_notifications SET is_read = 1 WHERE is_read = 0", {});
    if (!done) return completionHandler(Base::makeUnexpected(done.error()));
    completionHandler(std::string("success"));
}

void LocalBackend::fetchNotifiedApplist(CompletionHandler<std::vector<KQNotificationApp>> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    whenStoreFree<std::vector<KQNotificationApp>>(
        [](LocalBackend& self, CompletionHandler<std::vector<KQNotificationApp>> answered) {
            self.notifiedApps(std::move(answered));
        },
        std::move(completionHandler));
}

// Joins the applications found in the table with the names the sample document gives them. One
// whose last notification is deleted drops out, and one the document does not list is left out for
// lack of a name.
void LocalBackend::notifiedApps(CompletionHandler<std::vector<KQNotificationApp>> completionHandler) {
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
    // The outer loop goes over the document's list so that the answer keeps its order; the query
    // promises none.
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
    whenStoreFree<KQNotificationRedirection>(
        [notificationID, category](LocalBackend& self,
                                   CompletionHandler<KQNotificationRedirection> answered) {
            self.notificationRedirection(notificationID, category, std::move(answered));
        },
        std::move(completionHandler));
}

// Turns the target the seed stored into the place a notification opens. Optional parts that are
// missing stay unset, and the answer is still a success.
void LocalBackend::notificationRedirection(const std::string& notificationID,
                                           KQNotification::Category category,
                                           CompletionHandler<KQNotificationRedirection> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    // A unique_lock, since it is let go early: the sections loaded further down need not hold up
    // other users of the store.
    std::unique_lock lock(store.mutex());
    if (auto seeded = seedSampleNotifications(store); !seeded)
        return completionHandler(Base::makeUnexpected(seeded.error()));
    auto rows = store.run(
        "SELECT app, target, coalesce(environment, '') FROM user_notifications WHERE "
        "notification_id = ?",
        {notificationID});
    // The rows are copies by now, so the rest works without the lock.
    lock.unlock();
    if (!rows) return completionHandler(Base::makeUnexpected(rows.error()));
    if (rows->empty())
        return completionHandler(Base::makeUnexpected(Base::makeError<PlexoraError::NotificationError>(
            "This notification is no longer available.", PlexoraError::NotificationError::Case::notFound)));
    const auto& row = rows->front();
    // The last argument turns nlohmann's exceptions off; a broken text gives a discarded value
    // instead.
    const auto target = nlohmann::json::parse(row.at(1), nullptr, false);
    KQNotificationRedirection redirection;
    // Taken from the caller as it is; the category stored in the row is not consulted.
    redirection.category = category;
    redirection.environment = environmentFromRaw(row.at(2));
    // The target was written by the seed; a damaged one reads as none.
    auto text = [&](const char* key) -> std::optional<std::string> {
        const auto* value = jr::find(target, key);
        return value && value->is_string() ? std::optional<std::string>(jr::textValue(*value, key))
                                           : std::nullopt;
    };
    // The keys here are the names targetText writes; a rename has to be made in both.
    redirection.urlString = text("url");
    redirection.recordID = text("record");
    redirection.commentID = text("comment");
    redirection.approvalID = text("approval");
    redirection.formLinkName = text("form");
    // An empty stored list gives an empty list, and a target without the member leaves it unset.
    if (const auto* listed = jr::find(target, "preferredReports"); listed && listed->is_array()) {
        std::vector<KQNotificationRedirection::PreferredReport> reports;
        for (const auto& one : *listed) {
            // Caught for each report, so one that cannot be read costs itself and not the
            // redirection.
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
    // Needs a report in the target and an application of the form "owner/app". Sections that do
    // not load leave the component unset without failing the answer.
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
    // The stored counter plus one, or 1 when there is no counter yet: the first call answers
    // "INS-1" and the next "INS-2". The cast is needed because values are kept as text, where "9"
    // would sort above "10".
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

// Answers directly, without whenStoreFree, like the other push registration methods here.
void LocalBackend::registerAPNS(const APNSActionInfo& info,
                                CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    // Checked before the store is touched: without an installation ID the key below would be the
    // bare prefix.
    if (info.installID.empty() || info.deviceToken.empty())
        return completionHandler(Base::makeUnexpected(notificationFault("No installation or device token.")));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    // Registering an installation again replaces its token, so one row is kept for it. The prefix
    // keeps these keys apart from the 'installations' counter in the same table.
    auto done = store.run("INSERT OR REPLACE INTO push_registration (key, value) VALUES (?, ?)",
                          {"token:" + info.installID, info.deviceToken});
    if (!done) return completionHandler(Base::makeUnexpected(done.error()));
    completionHandler(std::string("registered"));
}

// Deletes the installation's row by the key registerAPNS wrote. An installation that was not
// registered gets the same answer.
void LocalBackend::unRegisterAPNS(const APNSActionInfo& info,
                                  CompletionHandler<std::string> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    auto done = store.run("DELETE FROM push_registration WHERE key = ?", {"token:" + info.installID});
    if (!done) return completionHandler(Base::makeUnexpected(done.error()));
    completionHandler(std::string("unregistered"));
}

// No count is kept in this store, so being online is the one condition for success and no row is
// changed.
void LocalBackend::resetNotificationCountToZero(CompletionHandler<bool> completionHandler) {
    if (!isNetworkAvailable()) return completionHandler(Base::makeUnexpected(localbackend::offlineError()));
    completionHandler(true);
}

// Reads back what registerAPNS stored, without asking for the network. A failed query and an
// unknown installation both give none.
std::optional<std::string> LocalBackend::registeredDeviceToken(const std::string& installID) {
    auto& store = notificationStore();
    std::lock_guard lock(store.mutex());
    auto rows = store.run("SELECT value FROM push_registration WHERE key = ?", {"token:" + installID});
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front().at(0);
}

}  // namespace RIRavaRodidirov
