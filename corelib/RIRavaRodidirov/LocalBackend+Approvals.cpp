// The local backend's approval server: an application's approvals.json
// (users, the signed-in user, tasks with their record values and history)
// seeded once into tables of the backend's database, every value a bound
// parameter. Who may act is checked here, against the signed-in user: the
// approver approves or rejects a waiting task, its submitter recalls it.

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/WriteIdentity.h"

#include "Foundation/Clock.h"
#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Base::Error approvalFailure(ApprovalError::Case errorCase, const std::string& message) {
    return Base::makeError<ApprovalError>(errorCase, message);
}

struct ApprovalUser {
    // The mail address identifies a user throughout: tasks, history and the signed-in user all
    // refer to it.
    std::string mail;
    std::string name;
};

// One step of a sample task's history.
struct SampleApprovalStep {
    // Read by writeSample as yyyy-MM-dd HH:mm:ss; a step whose time does not parse is left out of
    // the history.
    std::string at;
    std::string by;
    long long status = 0;
    std::string comments;
};

// One sample task as approvals.json gives it.
struct SampleApprovalTask {
    std::string id;
    // Split by position when seeded: "2024-03-05 14:22:10" gives the day 2024-03-05 from its first
    // ten characters and the time 14:22:10 from the eight after the separator.
    std::string submitted;
    std::string form;
    std::string formName;
    std::string record;
    std::string submitter;
    std::string approver;
    long long status = 0;
    // Stored as 1 or 0; a summary reports nextLevelCompleted as false while this is set.
    bool furtherLevel = false;
    // Kept as JSON because it goes into one text column as it stands, and approvalRecordValues
    // parses it again on reading.
    Json values = Json::array();
    std::vector<SampleApprovalStep> history;
};

// What an application's approvals.json says; empty without the file.
struct ApprovalsSample {
    std::vector<ApprovalUser> users;
    // The mail address that calls act as unless setApprovalUser has put another in its place.
    std::string signedInUser;
    std::vector<SampleApprovalTask> tasks;

    // Falls back to the address for an unknown user and for one without a name. With duplicate
    // addresses the first entry decides.
    std::string nameOf(const std::string& mail) const {
        for (const auto& user : users)
            if (user.mail == mail) return user.name.empty() ? mail : user.name;
        return mail;
    }
};

SampleApprovalTask sampleApprovalTask(const Json& value, const std::string& where) {
    namespace jr = jsonreading;
    const auto& entry = jr::object(value, where);
    // The braces fill the fields in the order they are declared. Most of them are strings, so
    // swapping two would still compile and put values in the wrong columns. Missing members become
    // empty texts here; writeSample later decides whether the task is usable.
    SampleApprovalTask task{jr::text(entry, "id", where),
                            jr::text(entry, "submitted", where),
                            jr::text(entry, "form", where),
                            jr::text(entry, "formName", where),
                            jr::text(entry, "record", where),
                            jr::text(entry, "submitter", where),
                            jr::text(entry, "approver", where),
                            jr::integer(entry, "status", where, 0),
                            jr::flag(entry, "furtherLevel", where, false),
                            jr::array(entry, "values", where),
                            {}};
    // The record values are written as they are and read back as texts.
    for (std::size_t i = 0; i < task.values.size(); ++i) {
        const auto at = where + ".values[" + std::to_string(i) + "]";
        const auto& one = jr::object(task.values[i], at);
        // The results are dropped on purpose: the calls are made for their type check, which
        // throws a Fault such as "tasks[0].values[2].name: a text is expected" before anything is
        // stored.
        jr::text(one, "column", at);
        jr::text(one, "name", at);
        jr::text(one, "value", at);
    }
    const auto& history = jr::array(entry, "history", where);
    for (std::size_t i = 0; i < history.size(); ++i) {
        const auto at = where + ".history[" + std::to_string(i) + "]";
        const auto& step = jr::object(history[i], at);
        task.history.push_back({jr::text(step, "at", at), jr::text(step, "by", at),
                                jr::integer(step, "status", at, 0), jr::text(step, "comments", at)});
    }
    return task;
}

// Every member is read with its type checked: a wrong one refuses the file
// with its place.
Result<ApprovalsSample> readApprovalsSample(const fs::path& folder) {
    ApprovalsSample sample;
    // Without a folder the sample is empty and still a success, so the application simply has no
    // approvals.
    if (folder.empty()) return sample;
    // No file is no approvals; a file that cannot be read is not.
    auto read =
        localbackend::readSampleDocument(localbackend::SampleDocument::approvals, folder / "approvals.json");
    if (!read)
        return Base::makeUnexpected(
            approvalFailure(ApprovalError::Case::parsing, read.error()->localizedDescription()));
    // Two levels are tested: the outer one failing above means the file could not be read, and the
    // inner one being empty means there is no file.
    if (!*read) return sample;
    const auto file = std::move(*read);
    const auto& document = *file;
    try {
        const auto& users = jsonreading::array(document, "users", "");
        for (std::size_t i = 0; i < users.size(); ++i) {
            const auto where = "users[" + std::to_string(i) + "]";
            const auto& entry = jsonreading::object(users[i], where);
            ApprovalUser user{jsonreading::text(entry, "email", where),
                              jsonreading::text(entry, "name", where)};
            // A user without a mail address could not be matched to a task, so the entry is
            // dropped without refusing the file.
            if (!user.mail.empty()) sample.users.push_back(std::move(user));
        }
        sample.signedInUser = jsonreading::text(document, "currentUser", "");
        const auto& tasks = jsonreading::array(document, "tasks", "");
        for (std::size_t i = 0; i < tasks.size(); ++i)
            sample.tasks.push_back(sampleApprovalTask(tasks[i], "tasks[" + std::to_string(i) + "]"));
    } catch (const jsonreading::Fault& fault) {
        // One wrong member refuses the whole file; the partly filled sample is discarded, so
        // seeding does not start from half a document.
        return Base::makeUnexpected(approvalFailure(
            ApprovalError::Case::parsing, std::string("approvals.json is not usable: ") + fault.what()));
    }
    return sample;
}

Foundation::DateFormatter approvalFormatter(const char* format) {
    Foundation::DateFormatter formatter;
    // The fixed locale keeps month names and AM/PM the same on every device and makes parsing
    // independent of the user's settings. The time zone is the device's, both for reading sample
    // times and for showing them.
    formatter.setLocale(Foundation::Locale("en_US_POSIX"));
    formatter.setTimeZone(Foundation::TimeZone::current());
    formatter.setDateFormat(format);
    return formatter;
}

// None when the text does not match the format; writeSample skips the task or step in that case.
std::optional<double> approvalSeconds(const std::string& text, const char* format) {
    auto date = approvalFormatter(format).date(text);
    if (!date) return std::nullopt;
    return date->timeIntervalSince1970;
}

// Reads the leading digits of a stored number. Text without any, or a value beyond long long,
// leaves 0, because from_chars does not touch the result on failure.
long long approvalNumber(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Tells finished tasks from waiting ones. ApprovalScope::tasks draws the same line in SQL with the
// raw numbers 1, 2 and 3, so a change to one has to be made in the other, or the lists and the
// offered buttons would disagree.
bool isActed(ApprovalStatus status) {
    return status == ApprovalStatus::recall || status == ApprovalStatus::approve ||
           status == ApprovalStatus::reject;
}

// Record values keep their column and text: [{"column", "name", "value"}].
std::vector<Reports::RecordValue> approvalRecordValues(const std::string& stored) {
    std::vector<Reports::RecordValue> values;
    // Text that does not parse gives a discarded value, which is no array, so a broken column
    // shows as no values and the task itself can still be listed.
    const auto document = Json::parse(stored, nullptr, false);
    if (!document.is_array()) return values;
    try {
        for (const auto& entry : document) {
            if (!entry.is_object()) continue;
            const auto linkName = jsonreading::text(entry, "column", "values");
            // A value without a name is labelled with its column's link name.
            Column column(linkName, jsonreading::text(entry, "name", "values", linkName), ColumnType{0},
                          ColumnProperty{}, std::nullopt, std::nullopt, ColumnAccessType::standard);
            values.push_back({std::move(column), Reports::Value{Reports::TextValue{
                                                     jsonreading::text(entry, "value", "values")}}});
        }
    } catch (const jsonreading::Fault& fault) {
        // Checked when seeded: only a damaged database holds other types.
        printOnDebug(std::string("LocalBackend: stored approval values: ") + fault.what());
    }
    // After a fault the entries read before it are still returned.
    return values;
}

}  // namespace

// Holds the tasks, their history and a marker for each seeded application. One database serves
// many applications, so rows carry owner and app, and the same approval_id may occur in two of
// them. Rows come back as texts by position, which is why readers convert with approvalNumber and
// strtod. Callers lock mutex() before using run or userOverride.
class LocalBackend::ApprovalStore : public SQLiteStore {
public:
    using Row = std::vector<std::string>;

    explicit ApprovalStore(const fs::path& file)
        : SQLiteStore(
              "The approvals store", file,
              {"CREATE TABLE IF NOT EXISTS approval_tasks (owner TEXT NOT NULL, app TEXT NOT NULL, "
               "approval_id "
               "TEXT NOT NULL, form_link TEXT NOT NULL, form_name TEXT NOT NULL, record_id TEXT NOT NULL, "
               "submitter TEXT NOT NULL, approver TEXT NOT NULL, submitted_day REAL NOT NULL, submitted_time "
               "TEXT NOT NULL, status INTEGER NOT NULL, record_values TEXT NOT NULL, further_level INTEGER "
               "NOT "
               "NULL, PRIMARY KEY (owner, app, approval_id))",
               "CREATE TABLE IF NOT EXISTS approval_history (entry_id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "owner "
               "TEXT NOT NULL, app TEXT NOT NULL, approval_id TEXT NOT NULL, actor TEXT NOT NULL, status "
               "INTEGER NOT NULL, comments TEXT NOT NULL, acted REAL NOT NULL)",
               "CREATE TABLE IF NOT EXISTS approval_seeds (owner TEXT NOT NULL, app TEXT NOT NULL, PRIMARY "
               "KEY "
               "(owner, app))"}) {
        // Moving the old keys means writing, so a read-only store stops here.
        if (isReadOnly()) return;
        // The actions' keys are kept with every other write's; an older
        // store's own table of them moves there.
        const auto keys = writekeys::onStore(*this);
        // The shared key table is brought up to date first, because the copy below inserts into
        // its columns.
        auto moved = writekeys::upgradeTable(keys);
        auto legacy =
            keys("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'approval_write_keys'", {});
        // Dropping the old table at the end of the move makes this test fail at the next opening,
        // so the keys are moved once.
        if (moved && legacy && !legacy->empty()) {
            // Copy and drop share one transaction, so a key is not lost between them. A key
            // already in write_keys keeps its entry there, and copied ones are dated now, since
            // the statement takes no time from the old table.
            const std::vector<std::pair<const char*, std::vector<SQLiteValue>>> steps{
                {"BEGIN IMMEDIATE", {}},
                {"INSERT OR IGNORE INTO write_keys (write_key, kind, answer, kept_at) SELECT write_key, "
                 "'approval action', approval_id, ? FROM approval_write_keys",
                 {Foundation::Date::now().timeIntervalSince1970}},
                {"DROP TABLE approval_write_keys", {}},
                {"COMMIT", {}}};
            // The first failing step rolls back and ends the loop, which leaves the old table in
            // place for another try at the next opening.
            for (const auto& [sql, params] : steps) {
                auto ran = keys(sql, params);
                if (ran) continue;
                (void)keys("ROLLBACK", {});
                moved = Base::makeUnexpected(ran.error());
                break;
            }
        }
        // A failed move is only logged; the store stays usable for lists and actions.
        if (!moved) printOnDebug("LocalBackend: " + moved.error()->localizedDescription());
    }

    Result<std::vector<Row>> run(const char* sql, const std::vector<SQLiteValue>& params) {
        // Failures take two forms. Refused writes, a full disk and a busy database go through
        // failure(), which keeps the reason, and any other SQL error becomes an ApprovalError of
        // the notFound case carrying SQLite's message.
        auto outcome = runStatement(sql, params);
        // A store that cannot be written (a full disk, a locked-down folder)
        // or is held by another program says so with its reason, as every
        // store does.
        if (!outcome)
            return Base::makeUnexpected(
                outcome.error() == writeRefusal() || saysDiskFull(outcome.error()) ||
                        outcome.error().find(sqliteBusyMessage) != std::string::npos
                    ? failure(outcome.error())
                    : approvalFailure(ApprovalError::Case::notFound, outcome.error()));
        return std::move(outcome->rows);
    }
    // Set by setApprovalUser; empty: the sample's signed-in user.
    std::string userOverride;
};

LocalBackend::ApprovalStore& LocalBackend::approvalStoreForCall() {
    // The store is built on first use and exactly once, even when several threads arrive together.
    // The data folder is read at that moment, so a later change to it does not move an open store.
    std::call_once(m_approvalStoreOnce, [this] {
        m_approvalStore =
            std::make_shared<ApprovalStore>(m_dataFolder.empty() ? fs::path() : m_dataFolder / databaseFileName);
    });
    return *m_approvalStore;
}

namespace {

// One application's approvals as a call sees them, holding the store's lock.
struct ApprovalScope {
    using Row = LocalBackend::ApprovalStore::Row;
    // Held for as long as the scope lives, so the statements of one call are not mixed with
    // another thread's on the same store. The mutex is not recursive: opening a second scope, or
    // calling setApprovalUser, on the same thread while one is alive would deadlock.
    std::unique_lock<std::mutex> lock;
    LocalBackend::ApprovalStore& store;
    std::string owner;
    std::string app;
    // Read from the file on each call, unlike the tasks, which come from the tables once seeded.
    // User names and the signed-in user therefore follow edits to approvals.json.
    ApprovalsSample sample;
    std::string user;  // the mail address of who asks

    // Writes the sample's tasks once per application, all or none.
    Result<Base::Unit> seed() {
        // The marker row decides, not the presence of tasks. Once it exists, later changes to the
        // sample's tasks do not reach the tables, and actions already taken are not overwritten.
        auto seeded = store.run("SELECT 1 FROM approval_seeds WHERE owner = ? AND app = ?", {owner, app});
        if (!seeded) return Base::makeUnexpected(seeded.error());
        if (!seeded->empty()) return Base::Unit{};
        // IMMEDIATE takes the write lock at the start, so a busy database is reported here and not
        // halfway through the inserts.
        if (auto begun = store.run("BEGIN IMMEDIATE", {}); !begun) return Base::makeUnexpected(begun.error());
        auto written = writeSample();
        if (!written) {
            (void)store.run("ROLLBACK", {});
            return written;
        }
        // A COMMIT that fails (busy) leaves the transaction open: closed here,
        // or every later write of this connection would fail.
        if (auto done = store.run("COMMIT", {}); !done) {
            (void)store.run("ROLLBACK", {});
            return Base::makeUnexpected(done.error());
        }
        return Base::Unit{};
    }

    Result<Base::Unit> writeSample() {
        for (const auto& task : sample.tasks) {
            // For a text shorter than ten characters substr returns what there is, and parsing
            // then fails.
            const auto day = approvalSeconds(task.submitted.substr(0, 10), "yyyy-MM-dd");
            // The length test protects the substr(11, 8) below, which throws when the text is
            // shorter than 11 characters. Tasks without an id, a readable day or a full time are
            // skipped, and the others are still seeded.
            if (task.id.empty() || !day || task.submitted.size() < 19) continue;
            // Should the sample repeat an approval id, the later task replaces the earlier row
            // instead of failing the whole seeding.
            auto inserted = store.run(
                "INSERT OR REPLACE INTO approval_tasks (owner, app, approval_id, form_link, form_name, "
                "record_id, "
                "submitter, approver, submitted_day, submitted_time, status, record_values, further_level) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {owner, app, task.id, task.form, task.formName, task.record, task.submitter, task.approver,
                 *day, task.submitted.substr(11, 8), task.status, task.values.dump(),
                 static_cast<long long>(task.furtherLevel ? 1 : 0)});
            if (!inserted) return Base::makeUnexpected(inserted.error());
            for (const auto& step : task.history) {
                // An unreadable step is left out while its task and other steps stay.
                const auto acted = approvalSeconds(step.at, "yyyy-MM-dd HH:mm:ss");
                if (!acted) continue;
                auto noted = store.run(
                    "INSERT INTO approval_history (owner, app, approval_id, actor, status, comments, acted) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {owner, app, task.id, step.by, step.status, step.comments, *acted});
                if (!noted) return Base::makeUnexpected(noted.error());
            }
        }
        // Written inside the same transaction as the tasks, so a rollback removes it too and the
        // next call seeds again. An empty sample is marked as well.
        auto marked = store.run("INSERT INTO approval_seeds (owner, app) VALUES (?, ?)", {owner, app});
        if (!marked) return Base::makeUnexpected(marked.error());
        return Base::Unit{};
    }

    // The order is a contract: task() and answerApprovalSummary read these columns by index, with
    // 4 the submitter, 5 the approver, 8 the status, 9 the values and 10 the further level. New
    // columns belong at the end.
    static constexpr const char* taskColumns =
        "approval_id, form_link, form_name, record_id, submitter, approver, submitted_day, submitted_time, "
        "status, record_values, further_level";

    static ApprovalTask task(const Row& row) {
        ApprovalTask task;
        task.approvalID = row[0];
        task.form = {row[1], row[2]};
        task.recordID = row[3];
        task.submitter = row[4];
        // The stored day is the start of that day in seconds since 1970, so the clock time travels
        // separately in submittedTime.
        task.submittedDate = Foundation::Date{std::strtod(row[6].c_str(), nullptr)};
        task.submittedTime = row[7];
        task.status = static_cast<ApprovalStatus>(approvalNumber(row[8]));
        task.recordValues = approvalRecordValues(row[9]);
        return task;
    }

    // The user's tasks of the list, newest first; of one form when given.
    Result<std::vector<Row>> tasks(ApprovalListType listType, const std::optional<std::string>& formLinkName) {
        // The user is bound twice, once as approver and once as submitter, so a task appears for
        // both sides and for nobody else. Only fixed pieces are joined into the SQL; values go in
        // as parameters.
        std::string sql = std::string("SELECT ") + taskColumns +
                          " FROM approval_tasks WHERE owner = ? AND app = ? AND (approver = ? OR submitter = ?) "
                          "AND status ";
        sql += listType == ApprovalListType::pending ? "NOT IN (1, 2, 3)" : "IN (1, 2, 3)";
        std::vector<SQLiteValue> params{owner, app, user, user};
        if (formLinkName) {
            sql += " AND form_link = ?";
            // Parameters are matched by position, so the form has to come last here, as its
            // condition does.
            params.emplace_back(*formLinkName);
        }
        // Times are stored as HH:mm:ss, where text order is time order. The approval id settles
        // ties, so the order stays the same between two page requests.
        sql += " ORDER BY submitted_day DESC, submitted_time DESC, approval_id DESC";
        return store.run(sql.c_str(), params);
    }

    Approval approval(ApprovalListType listType, const std::vector<Row>& all, std::size_t from) const {
        Approval answer;
        answer.listKind =
            listType == ApprovalListType::pending ? ComponentType::pendingApprovals : ComponentType::completedApprovals;
        // The page is cut from the full result in memory. If the page size were 20, 45 rows from
        // offset 20 would give rows 20 to 39 and hasMore true, as 45 is above 40; from offset 40
        // they would give the last five and hasMore false. An offset past the end gives an empty
        // page.
        for (std::size_t i = from; i < all.size() && i < from + LocalBackend::approvalsPageSize; ++i)
            answer.approvalTasks.push_back(task(all[i]));
        answer.hasMore = all.size() > from + LocalBackend::approvalsPageSize;
        return answer;
    }

    // The forms of every task of the list, in order of first appearance.
    Result<std::vector<ApprovalForm>> forms(ApprovalListType listType) {
        // Asks without a form filter, so the choice of forms does not shrink when the list shows a
        // single one. The query is therefore run again even for a filtered page.
        auto all = tasks(listType, std::nullopt);
        if (!all) return Base::makeUnexpected(all.error());
        std::vector<ApprovalForm> forms;
        for (const auto& row : *all) {
            ApprovalForm form{row[1], row[2]};
            // The linear search keeps the order of the tasks, so the form of the newest task comes
            // first.
            if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(std::move(form));
        }
        return forms;
    }

    Result<Row> oneTask(const std::string& approvalID) {
        // The joined string is a temporary that lives until the end of this statement, long enough
        // for run to use its pointer. The primary key allows at most one matching row.
        auto rows = store.run((std::string("SELECT ") + taskColumns +
                               " FROM approval_tasks WHERE owner = ? AND app = ? AND approval_id = ?")
                                  .c_str(),
                              {owner, app, approvalID});
        if (!rows) return Base::makeUnexpected(rows.error());
        if (rows->empty())
            return Base::makeUnexpected(
                approvalFailure(ApprovalError::Case::notFound, "No approval task \"" + approvalID + "\"."));
        return rows->front();
    }
};

}  // namespace

void LocalBackend::setApprovalUser(std::string mailAddress) {
    // The override sits on the shared store and so applies to every application. Taking the mutex
    // means a call already holding a scope keeps the user it started with.
    auto& store = approvalStoreForCall();
    std::lock_guard lock(store.mutex());
    store.userOverride = std::move(mailAddress);
}

namespace {

// The application's tables seeded, the store locked for the call.
Result<ApprovalScope> openApprovalScope(LocalBackend& backend, const std::string& owner, const std::string& app) {
    // The order matters: the network is checked first, the sample is read before the lock so that
    // file work does not hold up other calls, and the user is settled and the tables seeded under
    // the lock.
    if (!isNetworkAvailable()) return Base::makeUnexpected(localbackend::offlineError());
    auto& store = backend.approvalStoreForCall();
    fs::path folder;
    // Owner and app become folder names here, so anything but plain names leaves the folder empty
    // and the sample with it.
    if (!backend.sampleAppFolder().empty() && localbackend::isPlainName(owner) && localbackend::isPlainName(app))
        folder = backend.sampleAppFolder() / "apps" / owner / app;
    auto sample = readApprovalsSample(folder);
    if (!sample) return Base::makeUnexpected(sample.error());
    // Locking happens while the scope is being built, and the lock moves out with it on return. If
    // seeding fails, the scope's destruction releases it.
    ApprovalScope scope{std::unique_lock(store.mutex()), store, owner, app, std::move(*sample), {}};
    scope.user = store.userOverride.empty() ? scope.sample.signedInUser : store.userOverride;
    if (auto seeded = scope.seed(); !seeded) return Base::makeUnexpected(seeded.error());
    return scope;
}

}  // namespace

void LocalBackend::fetchRecentApprovalList(const ApprovalAPIInfo& info, CompletionHandler<Approval> completion) {
    // No form and offset 0: the first page across the application's forms.
    answerApprovalList(info, std::nullopt, 0, std::move(completion));
}

void LocalBackend::fetchApprovalList(const ApprovalAPIInfo& info, const std::string& formLinkName, int fromIndex,
                                     CompletionHandler<Approval> completion) {
    answerApprovalList(info, formLinkName, fromIndex, std::move(completion));
}

void LocalBackend::answerApprovalList(const ApprovalAPIInfo& info,
                                      const std::optional<std::string>& formLinkName, int fromIndex,
                                      CompletionHandler<Approval> completion) {
    // A store another program holds is waited for off the main thread.
    whenStoreFree<Approval>(
        [info, formLinkName, fromIndex](LocalBackend& self, CompletionHandler<Approval> answered) {
            // The request's values were captured by copy, so this may run after the caller has
            // returned.
            auto opened = openApprovalScope(self, info.appOwner, info.appLinkName);
            if (!opened) return answered(Base::makeUnexpected(opened.error()));
            auto& scope = *opened;
            auto all = scope.tasks(info.listType, formLinkName);
            if (!all) return answered(Base::makeUnexpected(all.error()));
            // Values of 1 or less start at the first row, which also keeps a negative number from
            // becoming a huge unsigned one. Larger values are used as the number of rows to skip,
            // so 20 starts at the 21st.
            const std::size_t from = fromIndex <= 1 ? 0 : static_cast<std::size_t>(fromIndex);
            auto answer = scope.approval(info.listType, *all, from);
            // Asked under the same scope as the page, so no other call on this store can change
            // the tasks in between.
            auto forms = scope.forms(info.listType);
            if (!forms) return answered(Base::makeUnexpected(forms.error()));
            answer.forms = std::move(*forms);
            answered(std::move(answer));
        },
        std::move(completion));
}

void LocalBackend::fetchApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                                        const std::string& approvalID, const Component& component,
                                        CompletionHandler<ApprovalSummary> completion) {
    // A store another program holds is waited for off the main thread, as the lists are.
    whenStoreFree<ApprovalSummary>(
        [formLinkName, recordID, approvalID, component](LocalBackend& self,
                                                        CompletionHandler<ApprovalSummary> answered) {
            self.answerApprovalSummary(formLinkName, recordID, approvalID, component, std::move(answered));
        },
        std::move(completion));
}

void LocalBackend::answerApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                                         const std::string& approvalID, const Component& component,
                                         CompletionHandler<ApprovalSummary> completion) {
    auto opened = openApprovalScope(*this, component.workSpaceName(), component.appLinkName());
    if (!opened) return completion(Base::makeUnexpected(opened.error()));
    auto& scope = *opened;
    auto row = scope.oneTask(approvalID);
    if (!row) return completion(Base::makeUnexpected(row.error()));
    const auto& r = *row;
    // The id alone is not enough: the stored form and record must match those asked for, so a
    // mismatched link is answered as not found.
    if (r[1] != formLinkName || r[3] != recordID)
        return completion(Base::makeUnexpected(approvalFailure(
            ApprovalError::Case::notFound, "The approval task \"" + approvalID + "\" is not of that record.")));
    // Both may be true for a user who submitted a task to themselves; such a user is offered all
    // three buttons while the task waits.
    const bool isApprover = r[5] == scope.user;
    const bool isSubmitter = r[4] == scope.user;
    if (!isApprover && !isSubmitter)
        return completion(Base::makeUnexpected(
            approvalFailure(ApprovalError::Case::notAllowed, "This approval task is not yours to see.")));
    ApprovalSummary summary;
    summary.approvalID = approvalID;
    summary.recordID = recordID;
    summary.formLinkName = formLinkName;
    summary.recordValues = approvalRecordValues(r[9]);
    // further_level is stored as 1 when another level follows, and any other text counts as
    // completed.
    summary.nextLevelCompleted = r[10] != "1";
    summary.componentType = component.type();
    // A finished task gets no buttons. They are a convenience for the page; answerApprovalAction
    // checks the rights again.
    if (!isActed(static_cast<ApprovalStatus>(approvalNumber(r[8])))) {
        if (isApprover) {
            summary.buttons.push_back({"Approve", ApprovalStatus::approve});
            summary.buttons.push_back({"Reject", ApprovalStatus::reject});
        }
        if (isSubmitter) summary.buttons.push_back({"Recall", ApprovalStatus::recall});
    }
    // Steps acted at the same second keep the order they were inserted in, through entry_id.
    auto history = scope.store.run(
        "SELECT actor, status, comments, acted FROM approval_history WHERE owner = ? AND app = ? AND approval_id "
        "= ? ORDER BY acted, entry_id",
        {scope.owner, scope.app, approvalID});
    if (!history) return completion(Base::makeUnexpected(history.error()));
    // A step at 14:22 on 5 March 2024 shows as "05 Mar 2024" and "02:22 PM".
    const auto dates = approvalFormatter("dd MMM yyyy");
    const auto times = approvalFormatter("hh:mm a");
    for (const auto& entry : *history) {
        const Foundation::Date acted{std::strtod(entry[3].c_str(), nullptr)};
        // The table holds addresses, and names are looked up in the sample as it is now. An
        // override user whom the sample does not list is shown by address.
        summary.history.push_back({scope.sample.nameOf(entry[0]), dates.string(acted), times.string(acted), entry[2],
                                   static_cast<ApprovalStatus>(approvalNumber(entry[1]))});
    }
    completion(std::move(summary));
}

void LocalBackend::executeApprovalAction(ApprovalStatus status, const std::string& comment,
                                         const ApprovalSummary& summary,
                                         CompletionHandler<ApprovalAction> completion,
                                         const std::optional<std::string>& writeKey) {
    whenStoreFree<ApprovalAction>(
        [status, comment, summary, writeKey](LocalBackend& self, CompletionHandler<ApprovalAction> answered) {
            // The summary, comment and key were copied into the lambda, so the caller's references
            // may be gone by now.
            self.answerApprovalAction(status, comment, summary, std::move(answered), writeKey);
        },
        std::move(completion));
}

void LocalBackend::answerApprovalAction(ApprovalStatus status, const std::string& comment,
                                        const ApprovalSummary& summary,
                                        CompletionHandler<ApprovalAction> completion,
                                        const std::optional<std::string>& writeKey) {
    // Refuses a waiting status before the store is touched; otherwise an action could write a task
    // back to an unfinished state.
    if (!isActed(status))
        return completion(Base::makeUnexpected(
            approvalFailure(ApprovalError::Case::notAllowed, "An approval task can only be approved, rejected or recalled.")));
    // The summary does not name its application: find the task's among the
    // applications the store has seeded.
    std::string owner;
    std::string app;
    {
        // The surrounding block ends this lock before openApprovalScope takes the same mutex,
        // which would otherwise deadlock.
        auto& store = approvalStoreForCall();
        std::lock_guard lock(store.mutex());
        auto found = store.run("SELECT owner, app FROM approval_tasks WHERE approval_id = ? AND record_id = ? AND "
                               "form_link = ?",
                               {summary.approvalID, summary.recordID, summary.formLinkName});
        if (!found) return completion(Base::makeUnexpected(found.error()));
        if (found->empty())
            return completion(Base::makeUnexpected(approvalFailure(
                ApprovalError::Case::notFound, "No approval task \"" + summary.approvalID + "\".")));
        owner = found->front()[0];
        app = found->front()[1];
    }
    auto opened = openApprovalScope(*this, owner, app);
    if (!opened) return completion(Base::makeUnexpected(opened.error()));
    auto& scope = *opened;
    // What the action sends, as the store's digest: the task, the action and its comment.
    const auto digest = writeDigest(
        WriteBody{owner, app, summary.approvalID, std::to_string(static_cast<long long>(status)), comment}
            .text());
    // The row is read again inside the action, not taken from the caller's summary, so status and
    // rights are judged on what the database holds when the change is made. Each failure returns
    // an error, which keeps a half-made change from counting as done.
    auto act = [&](const std::optional<std::string>&) -> Result<std::string> {
        auto row = scope.oneTask(summary.approvalID);
        if (!row) return Base::makeUnexpected(row.error());
        const auto& r = *row;
        // Checked before the rights, so a second attempt is told the task is already acted on,
        // whoever makes it.
        if (isActed(static_cast<ApprovalStatus>(approvalNumber(r[8]))))
            return Base::makeUnexpected(approvalFailure(ApprovalError::Case::alreadyActed,
                                                        "This approval task has already been acted on."));
        // r[4] is the submitter and r[5] the approver. A user who is both passes either check.
        if (status == ApprovalStatus::recall && r[4] != scope.user)
            return Base::makeUnexpected(
                approvalFailure(ApprovalError::Case::notAllowed, "Only the task's submitter may recall it."));
        if (status != ApprovalStatus::recall && r[5] != scope.user)
            return Base::makeUnexpected(approvalFailure(
                ApprovalError::Case::notAllowed, "Only the task's approver may approve or reject it."));
        auto updated = scope.store.run(
            "UPDATE approval_tasks SET status = ? WHERE owner = ? AND app = ? AND approval_id = ?",
            {static_cast<long long>(status), owner, app, summary.approvalID});
        if (!updated) return Base::makeUnexpected(updated.error());
        // The actor is the scope's user, so an override set through setApprovalUser is what the
        // history records.
        auto noted = scope.store.run(
            "INSERT INTO approval_history (owner, app, approval_id, actor, status, comments, "
            "acted) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {owner, app, summary.approvalID, scope.user, static_cast<long long>(status), comment,
             Foundation::Date::now().timeIntervalSince1970});
        if (!noted) return Base::makeUnexpected(noted.error());
        // The approval id is the action's answer as text, the same value the constructor copies
        // into the answer column for keys of the older table.
        return summary.approvalID;
    };
    // The task's change and its history entry are one transaction, keyed or not.
    auto acted = writeOnce(writeKey, "approval action", digest, act,
                           [&scope](const char* sql, const std::vector<SQLiteValue>& params) {
                               return scope.store.run(sql, params);
                           });
    if (!acted) return completion(Base::makeUnexpected(acted.error()));
    // Success carries no links to open and no further value.
    completion(ApprovalAction{std::vector<OpenUrlTask>{}, std::nullopt});
}

}  // namespace RIRavaRodidirov
