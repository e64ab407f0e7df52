// The local backend's comments server: record threads in a table of the
// backend's database, every value a bound parameter. Stored text keeps each
// mention as its token "@{key}" (a backslash escapes the next character); a
// read answers the user's display name in its place with the mention's range,
// line breaks as "<br>" and "<", ">", "&" as entities.

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/WriteIdentity.h"

#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/StringUtils.h"
#include "Foundation/TimeZone.h"
#include "Promise/Promise.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <variant>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;
using PlexoraError::CommonError;

Base::Error commentFault(const std::string& message) {
    return Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail, message);
}

template <class T>
Promises::Promise<T> answer(Result<T> result) {
    if (!result) return Promises::Promise<T>::error(result.error());
    return Promises::Promise<T>::value(std::move(*result));
}

struct SampleUser {
    User user;
    std::string email;
};

// One sample comment and the replies under it.
struct SampleComment {
    // Left unset when the file names no author; seeding then stores the comment under the sample's
    // current user.
    std::optional<std::string> author;
    std::string text;
    double created = 0;
    std::vector<SampleComment> replies;
};

// The comments a sample thread puts on one record of a report.
struct SampleThread {
    std::string report;
    // The 0-based position in the form's records, not a record id. The default of -1 matches no
    // record, so a thread without a position is not seeded.
    long long record = -1;
    std::vector<SampleComment> comments;
};

// What the application's comments.json says; empty without the file.
struct CommentsSample {
    std::vector<SampleUser> users;
    std::string currentUser;
    std::vector<SampleThread> threads;

    // The pointer leads into the users list and holds only while that list is neither changed nor
    // destroyed. An unknown id gives null, which callers have to check.
    const SampleUser* byOUID(const std::string& ouid) const {
        for (const auto& one : users)
            if (one.user.OUID == ouid) return &one;
        return nullptr;
    }
    const SampleUser* byKey(const std::string& key) const {
        for (const auto& one : users)
            if (one.user.mentionKey == key) return &one;
        return nullptr;
    }
};

// Builds one comment and, for a top-level one, its replies by calling itself with withReplies
// false. That ends the recursion after one level, so a "replies" member inside a reply is not
// read. This agrees with the store, where a reply's parent is a top-level comment.
SampleComment sampleComment(const nlohmann::json& entry, const std::string& where, bool withReplies) {
    jsonreading::object(entry, where);
    SampleComment comment;
    if (entry.contains("author")) comment.author = jsonreading::text(entry, "author", where);
    comment.text = jsonreading::text(entry, "text", where);
    comment.created = jsonreading::number(entry, "created", where, 0.0);
    if (!withReplies) return comment;
    const auto& replies = jsonreading::array(entry, "replies", where);
    for (std::size_t i = 0; i < replies.size(); ++i)
        comment.replies.push_back(
            sampleComment(replies[i], where + ".replies[" + std::to_string(i) + "]", false));
    return comment;
}

// Every member is read with its type checked: a wrong one refuses the file
// with its place, rather than stopping the process deep in a later call.
Result<CommentsSample> readCommentsSample(const fs::path& folder) {
    CommentsSample sample;
    if (folder.empty()) return sample;
    const auto file =
        localbackend::readSampleDocument(localbackend::SampleDocument::comments, folder / "comments.json");
    if (!file)
        return Base::makeUnexpected(
            commentFault("comments.json is not usable: " + file.error()->localizedDescription()));
    // Neither a missing folder nor a missing document is an error: the sample stays empty, with no
    // users, no current user and no threads. Reading comments still works then, while storeComment
    // refuses for want of a user.
    if (!*file) return sample;
    const auto& document = **file;
    try {
        const auto& users = jsonreading::array(document, "users", "");
        for (std::size_t i = 0; i < users.size(); ++i) {
            const auto where = "users[" + std::to_string(i) + "]";
            const auto& entry = jsonreading::object(users[i], where);
            SampleUser one{
                {jsonreading::text(entry, "ouid", where), jsonreading::text(entry, "mentionKey", where),
                 jsonreading::text(entry, "name", where)},
                jsonreading::text(entry, "email", where)};
            // Authors and the current user are looked up by OUID, so an entry without one could
            // not be referred to and is dropped.
            if (!one.user.OUID.empty()) sample.users.push_back(std::move(one));
        }
        sample.currentUser = jsonreading::text(document, "currentUser", "");
        const auto& threads = jsonreading::array(document, "threads", "");
        for (std::size_t i = 0; i < threads.size(); ++i) {
            const auto where = "threads[" + std::to_string(i) + "]";
            const auto& entry = jsonreading::object(threads[i], where);
            SampleThread thread{jsonreading::text(entry, "report", where),
                                jsonreading::integer(entry, "record", where, -1),
                                {}};
            const auto& comments = jsonreading::array(entry, "comments", where);
            for (std::size_t k = 0; k < comments.size(); ++k)
                thread.comments.push_back(
                    sampleComment(comments[k], where + ".comments[" + std::to_string(k) + "]", true));
            sample.threads.push_back(std::move(thread));
        }
    } catch (const jsonreading::Fault& fault) {
        return Base::makeUnexpected(
            commentFault(std::string("comments.json is not usable: ") + fault.what()));
    }
    // Without a named current user the first user kept above takes the part. This has to follow
    // the loop over the users, and it leaves the name empty when there are none.
    if (sample.currentUser.empty() && !sample.users.empty())
        sample.currentUser = sample.users.front().user.OUID;
    return sample;
}

// The fixed POSIX locale keeps the month names the same whatever the device's language, while the
// time zone is the device's own. The same stored moment can thus read as another hour, or another
// day, after the zone changes.
std::string commentTime(double secondsSince1970) {
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US_POSIX"));
    formatter.setTimeZone(Foundation::TimeZone::current());
    formatter.setDateFormat("dd MMM yyyy, HH:mm");
    return formatter.string(Foundation::Date{secondsSince1970});
}

// The stored text as a reader gets it: tokens of known users become their
// names (with the mention's range), line breaks "<br>", and "<", ">" and "&"
// their entities, so that typed text never reads as a tag. A backslash keeps
// the next character as typed (the composer escapes a typed "@{" so).
void renderCommentText(const std::string& stored, const CommentsSample& sample, Comment& comment) {
    std::string out;
    // Works byte by byte. The characters it replaces are ASCII, and no byte of a multi-byte UTF-8
    // character equals one of them, so other text passes through unbroken.
    const auto plain = [&out](char c) {
        switch (c) {
            case '\n':
                out += "<br>";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    };
    for (std::size_t at = 0; at < stored.size();) {
        // The escape is tested before the mention, so a backslash in front of "@{" keeps it from
        // opening a token: the "@" is written here and the "{" is then an ordinary character. The
        // escaped character still goes through plain, so an escaped "<" becomes an entity too. A
        // backslash at the very end has nothing to escape and is kept.
        if (stored[at] == '\\' && at + 1 < stored.size()) {
            plain(stored[at + 1]);
            at += 2;
            continue;
        }
        // A "@{" without a closing brace after it is no token. Only its "@" is consumed, and
        // reading goes on with the next character.
        const auto close = stored.compare(at, 2, "@{") == 0 ? stored.find('}', at + 2) : std::string::npos;
        if (close == std::string::npos) {
            plain(stored[at++]);
            continue;
        }
        const auto* user = sample.byKey(stored.substr(at + 2, close - at - 2));
        if (user && !user->user.displayName.empty()) {
            // The range counts UTF-16 units of the rendered text, not bytes of the stored one, so
            // it has to be measured on the output before and after the name. "Hi @{k}" with the
            // name "Ann" gives location 3 and length 3. With the name "A&B" the length is 7,
            // because the entity "&amp;" is counted as written.
            const auto location = Foundation::Strings::utf16Count(out);
            for (char c : user->user.displayName) plain(c);
            comment.mentions.push_back({static_cast<int>(location),
                                        static_cast<int>(Foundation::Strings::utf16Count(out) - location)});
        } else {
            // A key of no known user, or of a user without a name, is shown as the token itself
            // and adds no mention.
            for (std::size_t i = at; i <= close; ++i) plain(stored[i]);
        }
        at = close + 1;
    }
    comment.comment = std::move(out);
}

}  // namespace

// Holds two tables. In record_comments a top-level comment has a NULL parent_id and a reply has
// its parent's comment_id. A row in record_comment_seeds says that the sample threads of one
// owner, application and report were already stored, so comments deleted later do not come back.
// Callers lock mutex() around their statements, since several of them often belong together.
class LocalBackend::CommentStore : public SQLiteStore {
public:
    using Param = SQLiteValue;
    using Row = std::vector<std::string>;

    explicit CommentStore(const fs::path& file)
        : SQLiteStore(
              "The comments store", file,
              {"CREATE TABLE IF NOT EXISTS record_comments (comment_id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "owner "
               "TEXT NOT NULL, app TEXT NOT NULL, report TEXT NOT NULL, record_id TEXT NOT NULL, parent_id "
               "INTEGER, author TEXT NOT NULL, body TEXT NOT NULL, created REAL NOT NULL)",
               "CREATE INDEX IF NOT EXISTS record_comments_of_record ON record_comments (owner, app, report, "
               "record_id, parent_id, comment_id)",
               "CREATE TABLE IF NOT EXISTS record_comment_seeds (owner TEXT NOT NULL, app TEXT NOT NULL, "
               "report "
               "TEXT NOT NULL, PRIMARY KEY (owner, app, report))"}) {
        // A store opened read-only cannot have its table of write keys upgraded, so the step is
        // left out. A failed upgrade elsewhere is logged only; the store object is still made and
        // reads can go on.
        if (isReadOnly()) return;
        if (auto keys = writekeys::upgradeTable(writekeys::onStore(*this)); !keys)
            printOnDebug("LocalBackend: " + keys.error()->localizedDescription());
    }

    // Runs one statement; rows come back as texts (NULL as the empty text).
    Result<std::vector<Row>> run(const char* sql, const std::vector<Param>& params) {
        auto outcome = runStatement(sql, params);
        // A refused write keeps its own kind of error through failure(), so a caller can tell it
        // from a statement that went wrong, which becomes a data fault with the message as its
        // text.
        if (!outcome)
            return Base::makeUnexpected(outcome.error() == writeRefusal() ? failure(outcome.error())
                                                                          : commentFault(outcome.error()));
        m_lastRowid = outcome->lastRowid;
        return std::move(outcome->rows);
    }
    // Belongs to the latest statement that succeeded, so it must be read right after the insert,
    // under the same lock and before another run.
    long long lastRowid() const { return m_lastRowid; }

private:
    long long m_lastRowid = 0;
};

LocalBackend::CommentStore& LocalBackend::commentStore() {
    // The store is made on first use and just once, even when several threads ask together, so the
    // reference stays good as long as the backend keeps it. Without a data folder the path handed
    // on is empty.
    std::call_once(m_commentStoreOnce, [this] {
        m_commentStore = std::make_shared<CommentStore>(
            m_dataFolder.empty() ? fs::path() : m_dataFolder / databaseFileName);
    });
    return *m_commentStore;
}

namespace {

// The columns every read selects, in this order.
constexpr const char* commentColumns = "comment_id, coalesce(parent_id, ''), author, body, created";

// Answers the reads of one record's thread. It keeps references only, so the scope, record id,
// sample and store must outlive it. The caller's lock has to span the whole use: the methods run
// several statements and rely on the rows not changing between them.
struct CommentThreadReader {
    LocalBackend::CommentStore& store;  // its lock held by the caller
    const CommentScope& scope;
    const std::string& recordID;
    const CommentsSample& sample;

    // Turns one row, in the order of commentColumns, into the comment a reader sees. An author the
    // sample does not know, or knows without an e-mail address, is shown by the stored OUID. The
    // display text and mention ranges are worked out on each read, so a changed user name appears
    // in old comments as well.
    Comment make(const std::vector<std::string>& row) const {
        Comment comment;
        comment.id = row[0];
        if (!row[1].empty()) comment.parentId = row[1];
        comment.OUID = row[2];
        renderCommentText(row[3], sample, comment);
        comment.dateTime = commentTime(std::strtod(row[4].c_str(), nullptr));
        const auto* author = sample.byOUID(row[2]);
        comment.userEmail = author && !author->email.empty() ? author->email : row[2];
        // The same comparison that removeComment makes before deleting; if one changes, the other
        // has to follow, or the offer to delete and the answer to it would disagree.
        comment.deleteAllowed = row[2] == sample.currentUser;
        return comment;
    }

    Result<std::vector<std::vector<std::string>>> rowsOf(const std::optional<long long>& parent) const {
        // The parent is compared with IS rather than "=", because in SQL nothing equals NULL: with
        // "=" the top-level comments, asked for by a NULL parent, would not be found. Ids grow
        // with each insert, so ordering by them gives the order of storing, whatever the created
        // times say.
        const std::string sql =
            std::string("SELECT ") + commentColumns +
            " FROM record_comments WHERE owner = ? AND app = ? AND report = ? AND record_id = "
            "? AND parent_id IS ? ORDER BY comment_id";
        return store.run(sql.c_str(), {scope.owner, scope.appLinkName, scope.reportLinkName, recordID,
                                       parent ? LocalBackend::CommentStore::Param(*parent)
                                              : LocalBackend::CommentStore::Param(std::monostate{})});
    }

    // The window [start, end) of a list of n around an anchor at `index`.
    static std::pair<std::size_t, std::size_t> window(std::optional<int> fetchType,
                                                      std::optional<std::size_t> index, std::size_t n,
                                                      std::size_t size) {
        // Without an anchor or a fetch type the window is the first page. The examples below take
        // a list of 30 and a page size of 10.
        if (!fetchType || !index) return {0, std::min(n, size)};
        // Type 1 is the page before the anchor, which is itself left out: index 15 gives [5, 15),
        // and index 4 gives the shorter [0, 4).
        if (*fetchType == 1) return {*index > size ? *index - size : 0, *index};
        // Type 2 is the page after the anchor, again without it: index 15 gives [16, 26). For the
        // last index, 29, it gives [30, 30), which is empty.
        if (*fetchType == 2) return {*index + 1, std::min(n, *index + 1 + size)};
        // Other types put the anchor near the middle: index 15 gives [10, 20). Close to the end
        // the start is held back so that the page stays full, as index 28 gives [20, 30) and not
        // [23, 30). The comparisons before the subtractions keep the unsigned values from wrapping
        // below zero.
        const std::size_t start =
            std::min(*index > size / 2 ? *index - size / 2 : 0, n > size ? n - size : 0);
        return {start, std::min(n, start + size)};
    }

    // Compares ids as texts and gives the position within the rows passed in, which is what window
    // expects; it is not a comment id.
    static std::optional<std::size_t> indexOf(const std::vector<std::vector<std::string>>& rows,
                                              const std::string& id) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0] == id) return i;
        return std::nullopt;
    }

    // One page of a parent's replies; the anchor, when given, places it.
    Result<CommentsList> replies(long long parent, const std::optional<std::string>& anchor,
                                 std::optional<int> fetchType) const {
        // The parent's replies are read whole and the page is cut from them, as the anchor's
        // position and the total need the full list. A parent without replies, or one that does
        // not exist, gives an empty list and no error.
        auto rows = rowsOf(parent);
        if (!rows) return Base::makeUnexpected(rows.error());
        std::optional<std::size_t> at;
        if (anchor && !anchor->empty()) {
            at = indexOf(*rows, *anchor);
            // A vanished anchor is an error only if a fetch type asked for a page in relation to
            // it. Without a type the first page is answered.
            if (!at && fetchType) return Base::makeUnexpected(commentFault("The reply no longer exists."));
        }
        // A page before or after needs an anchor; when none was given, the request falls back to
        // the first page.
        if (fetchType && *fetchType != 0 && !at) fetchType.reset();
        const auto [start, end] = window(fetchType, at, rows->size(), LocalBackend::repliesPageSize);
        CommentsList list;
        for (std::size_t i = start; i < end; ++i) list.comments.push_back(make((*rows)[i]));
        list.hasPrevious = start > 0;
        list.hasMore = end < rows->size();
        // Here the count is of this parent's replies. withFirstReplies takes it as the reply
        // count, while getCommentsForReplies replaces it with the count for the whole record.
        list.totalCount = static_cast<int>(rows->size());
        return list;
    }

    // Adds one page of replies to a top-level comment. Without an anchor these are the first ones.
    // With one, type 0 centres the page on that reply, so that hasPreviousReplies may be true.
    Result<Comment> withFirstReplies(const std::vector<std::string>& row,
                                     const std::optional<std::string>& replyAnchor) const {
        Comment comment = make(row);
        const auto id = localbackend::positiveNumber(row[0]).value_or(0);
        auto page = replies(id, replyAnchor, replyAnchor ? std::optional<int>(0) : std::nullopt);
        if (!page) return Base::makeUnexpected(page.error());
        comment.replyCount = page->totalCount;
        comment.replies = std::move(page->comments);
        comment.hasMoreReplies = page->hasMore;
        comment.hasPreviousReplies = page->hasPrevious;
        return comment;
    }

    // Counts top-level comments and replies together: two comments with three replies each make 8.
    // Paging, by contrast, goes by the top-level rows alone.
    Result<int> totalCount() const {
        auto counted = store.run(
            "SELECT count(*) FROM record_comments WHERE owner = ? AND app = ? AND report = ? AND record_id = "
            "?",
            {scope.owner, scope.appLinkName, scope.reportLinkName, recordID});
        if (!counted) return Base::makeUnexpected(counted.error());
        return counted->empty() ? 0 : std::atoi(counted->front()[0].c_str());
    }

    // The top-level comment an anchor stands for (a reply stands for its parent).
    Result<std::optional<std::pair<std::string, std::optional<std::string>>>> resolve(
        const std::string& anchor) const {
        // There are three outcomes: an error when the read fails, an empty optional when the
        // anchor is no positive number or is not on this record, and otherwise the top-level id
        // with the reply id, if the anchor was a reply. If comment 7 has the reply 9, "9" gives
        // ("7", "9") and "7" gives ("7", nothing).
        const auto id = localbackend::positiveNumber(anchor);
        if (!id) return std::optional<std::pair<std::string, std::optional<std::string>>>();
        auto found = store.run(
            "SELECT coalesce(parent_id, '') FROM record_comments WHERE comment_id = ? AND owner = ? AND app "
            "= ? "
            "AND report = ? AND record_id = ?",
            {*id, scope.owner, scope.appLinkName, scope.reportLinkName, recordID});
        if (!found) return Base::makeUnexpected(found.error());
        if (found->empty()) return std::optional<std::pair<std::string, std::optional<std::string>>>();
        const auto& parent = found->front()[0];
        if (parent.empty())
            return std::optional(std::pair<std::string, std::optional<std::string>>(anchor, {}));
        return std::optional(std::pair<std::string, std::optional<std::string>>(parent, anchor));
    }
};

// The sample's threads go onto the first records of the report's form, once
// per report and database: {"report", "record" (0-based position), "comments":
// [{"author", "text", "created" (seconds since 1970), "replies": [...]}]}.
void seedSampleThreads(LocalBackend::CommentStore& store, const CommentScope& scope,
                       const CommentsSample& sample, const std::vector<LocalBackend::FormRecord>& records) {
    // The caller holds the store's lock, from this check to the end of the transaction. A mark
    // that is there, or that cannot be read, ends the call without storing anything, so calling
    // again is harmless.
    auto seeded = store.run("SELECT 1 FROM record_comment_seeds WHERE owner = ? AND app = ? AND report = ?",
                            {scope.owner, scope.appLinkName, scope.reportLinkName});
    if (!seeded || !seeded->empty()) return;
    // Done only once every comment is in; the whole seed is one transaction,
    // so a failed one leaves nothing to be seeded twice.
    if (!store.run("BEGIN", {})) return;
    // Cleared by a failed insert and looked at once, at the end, where it decides between keeping
    // the whole seed and undoing it.
    bool complete = true;
    // Stores one comment and gives back its new id, which its replies need as their parent; a
    // failure gives nothing and marks the seed incomplete.
    auto insert = [&](const std::string& recordID, const SampleComment& entry,
                      LocalBackend::CommentStore::Param parent) -> std::optional<long long> {
        auto stored = store.run(
            "INSERT INTO record_comments (owner, app, report, record_id, parent_id, author, body, created) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {scope.owner, scope.appLinkName, scope.reportLinkName, recordID, parent,
             entry.author.value_or(sample.currentUser), entry.text, entry.created});
        if (!stored) {
            complete = false;
            return std::nullopt;
        }
        return store.lastRowid();
    };
    for (const auto& thread : sample.threads) {
        if (thread.report != scope.reportLinkName) continue;
        // A position outside the form's records is passed over without failing the seed: with
        // three records, only 0, 1 and 2 are used. The sign is tested first because a negative
        // number would turn into a huge one in the cast.
        if (thread.record < 0 || static_cast<std::size_t>(thread.record) >= records.size()) continue;
        const auto& recordID = records[static_cast<std::size_t>(thread.record)].first;
        for (const auto& entry : thread.comments) {
            const auto id = insert(recordID, entry, std::monostate{});
            // Without the parent's id the replies could not be attached, so they are skipped. The
            // failed insert has already ensured that the transaction is rolled back.
            if (!id) continue;
            for (const auto& reply : entry.replies) insert(recordID, reply, *id);
        }
    }
    // The mark is written inside the same transaction as the comments, and only if they are all
    // in. A rollback therefore takes the mark away too, and a later call tries the seed again.
    complete = complete && store.run("INSERT INTO record_comment_seeds (owner, app, report) VALUES (?, ?, ?)",
                                     {scope.owner, scope.appLinkName, scope.reportLinkName});
    (void)store.run(complete ? "COMMIT" : "ROLLBACK", {});
}

// Each part is a condition in the store's queries or a value stored with a comment, so an empty
// one could not name a real thread. The entry points turn such a request away before they touch
// the store.
bool isCommentScope(const CommentScope& scope, const std::string& recordID) {
    return !scope.owner.empty() && !scope.appLinkName.empty() && !scope.reportLinkName.empty() &&
           !recordID.empty();
}

}  // namespace

namespace {

// A page of a record's thread as the fetch type and anchor ask for it.
Promises::Promise<CommentsList> commentsPage(LocalBackend::CommentStore& store, const CommentScope& scope,
                                             const std::string& recordID, const CommentsSample& sample,
                                             const std::optional<std::string>& commentID,
                                             std::optional<int> fetchType) {
    constexpr int commentsPageSize = LocalBackend::commentsPageSize;
    // Taken here, so a caller must have let go of the same mutex before; seededComments closes its
    // own locked block first. The lock covers the rows, the replies and the total, which thus
    // describe one state of the thread.
    std::lock_guard lock(store.mutex());
    const CommentThreadReader reader{store, scope, recordID, sample};
    auto rows = reader.rowsOf(std::nullopt);
    if (!rows) return Promises::Promise<CommentsList>::error(rows.error());
    std::optional<std::size_t> at;
    std::optional<std::string> replyAnchor;
    if (commentID && !commentID->empty()) {
        auto resolved = reader.resolve(*commentID);
        if (!resolved) return Promises::Promise<CommentsList>::error(resolved.error());
        if (*resolved) {
            // The page is made of top-level comments, so a reply as anchor places the page by its
            // parent.
            at = CommentThreadReader::indexOf(*rows, (*resolved)->first);
            // The reply itself matters only for type 0, which opens the thread around it. For the
            // pages before and after, its parent's position is enough.
            if (fetchType == 0) replyAnchor = (*resolved)->second;
        }
    }
    // An anchor that is gone: the notified comment opens the thread at its
    // start; a page before or after it is empty.
    if (commentID && !commentID->empty() && !at && fetchType && *fetchType != 0) {
        CommentsList empty;
        // The total is an extra here: if it cannot be read, the empty page is still answered, with
        // its count left at the default.
        auto total = reader.totalCount();
        if (total) empty.totalCount = *total;
        return Promises::Promise<CommentsList>::value(std::move(empty));
    }
    // From here on a missing position with type 1 or 2 means that no anchor was named, since a
    // named one that is gone was answered above. After nothing comes the first page; before
    // nothing comes an empty one.
    if (fetchType == 2 && !at) fetchType.reset();
    if (fetchType == 1 && !at) return Promises::Promise<CommentsList>::value(CommentsList{});
    const auto [start, end] = CommentThreadReader::window(fetchType, at, rows->size(), commentsPageSize);
    CommentsList list;
    for (std::size_t i = start; i < end; ++i) {
        // Only the comment the anchor led to shows its replies around the anchored reply; the
        // others on the page start with their first replies.
        const bool anchored = at && i == *at;
        auto comment = reader.withFirstReplies((*rows)[i], anchored ? replyAnchor : std::nullopt);
        if (!comment) return Promises::Promise<CommentsList>::error(comment.error());
        list.comments.push_back(std::move(*comment));
    }
    list.hasPrevious = start > 0;
    list.hasMore = end < rows->size();
    auto total = reader.totalCount();
    if (!total) return Promises::Promise<CommentsList>::error(total.error());
    list.totalCount = *total;
    return Promises::Promise<CommentsList>::value(std::move(list));
}

}  // namespace

Promises::Promise<CommentsList> LocalBackend::getComments(const CommentScope& scope,
                                                          const std::string& recordID,
                                                          const std::optional<std::string>& commentID,
                                                          std::optional<int> fetchType) {
    // Being offline or lacking a scope is answered at once, without waiting for the store. The
    // arguments are captured by value below because the work may run after this call has returned.
    if (!isNetworkAvailable()) return Promises::Promise<CommentsList>::error(localbackend::offlineError());
    if (!isCommentScope(scope, recordID))
        return Promises::Promise<CommentsList>::error(commentFault("The comments name no report or record."));
    // Read on the store roads' queue, answered on the main queue.
    return promisedWhenStoreFree<CommentsList>([this, scope, recordID, commentID, fetchType] {
        return seededComments(scope, recordID, commentID, fetchType);
    });
}

// Reads the sample and, if it has threads, makes sure they are stored before the page is read;
// otherwise a first visit would show the record without them. The sample is moved into the
// callback, as it has to live until the report is ready.
Promises::Promise<CommentsList> LocalBackend::seededComments(const CommentScope& scope,
                                                             const std::string& recordID,
                                                             const std::optional<std::string>& commentID,
                                                             std::optional<int> fetchType) {
    auto read = readCommentsSample(applicationFolder(scope.owner, scope.appLinkName));
    if (!read) return Promises::Promise<CommentsList>::error(read.error());
    auto& store = commentStore();
    // Without sample threads there is nothing to seed, so the page does not wait for the report's
    // own seed.
    if (read->threads.empty()) return commentsPage(store, scope, recordID, *read, commentID, fetchType);
    // The sample threads sit on the report's records: their seed is waited
    // for on its queue, and the page is read on the store roads after it.
    return Promises::Promise<CommentsList>([&](Promises::Resolver<CommentsList> resolver) {
        withSeededReport(
            scope.owner, scope.appLinkName, scope.reportLinkName,
            [this, &store, scope, recordID, commentID, fetchType, sample = std::move(*read),
             resolver](Result<Reports::ReportDefinition> definition) mutable {
                // A seed that failed is the thread's error too.
                if (!definition) return resolver.reject(definition.error());
                auto records = formRecords(scope.owner, scope.appLinkName, definition->formLinkName);
                // If the form's records cannot be read, the seed is skipped and the page is still
                // answered from what is stored. As no mark was written, a later read tries again.
                if (records) {
                    // Held for the seed alone: the block has to end before commentsPage locks the
                    // same mutex. That function hands back a promise that is already settled on
                    // each of its paths, which is why its result can be taken straight away.
                    std::lock_guard lock(store.mutex());
                    seedSampleThreads(store, scope, sample, *records);
                }
                // Answered at once: the page is read on this thread.
                resolver.resolve(
                    *commentsPage(store, scope, recordID, sample, commentID, fetchType).result());
            });
    });
}

// Answers a further page of replies under one comment. Unlike getComments it does its reading on
// the calling thread and does not seed the sample, as its request names a parent comment that a
// reader already has.
Promises::Promise<CommentsList> LocalBackend::getCommentsForReplies(
    const CommentScope& scope, const std::string& recordID, const std::string& parentId,
    const std::optional<std::string>& commentID, std::optional<int> fetchType) {
    if (!isNetworkAvailable()) return Promises::Promise<CommentsList>::error(localbackend::offlineError());
    if (!isCommentScope(scope, recordID))
        return Promises::Promise<CommentsList>::error(commentFault("The comments name no report or record."));
    const auto parent = localbackend::positiveNumber(parentId);
    if (!parent)
        return Promises::Promise<CommentsList>::error(commentFault("No comment \"" + parentId + "\"."));
    const auto read = readCommentsSample(applicationFolder(scope.owner, scope.appLinkName));
    if (!read) return Promises::Promise<CommentsList>::error(read.error());
    const auto& sample = *read;
    auto& store = commentStore();
    std::lock_guard lock(store.mutex());
    const CommentThreadReader reader{store, scope, recordID, sample};
    auto page = reader.replies(*parent, commentID, fetchType);
    if (!page) return Promises::Promise<CommentsList>::error(page.error());
    // The reader's total is for the record and replaces the number of replies set by replies().
    // Should the count fail, the page is answered all the same and keeps the number of replies.
    auto total = reader.totalCount();
    if (total) page->totalCount = *total;
    return Promises::Promise<CommentsList>::value(std::move(*page));
}

// The comments' writes wait for a store another program holds off the main
// thread, as every write does, and go on once it is let go or say it is in use.
Promises::Promise<CommentSuccessResponse> LocalBackend::addComment(
    const CommentScope& scope, const std::string& recordID, const std::string& comment,
    const std::optional<std::string>& parentCommentID, const std::optional<std::string>& writeKey) {
    // The arguments are copied into the closure, as the caller's references may be gone when it
    // runs. The checks are made in storeComment, so they hold for the moment of writing and not
    // for that of asking.
    return promisedWhenStoreFree<CommentSuccessResponse>(
        [this, scope, recordID, comment, parentCommentID, writeKey] {
            return storeComment(scope, recordID, comment, parentCommentID, writeKey);
        });
}

Promises::Promise<int> LocalBackend::deleteComment(const CommentScope& scope, const std::string& recordID,
                                                   const std::string& commentID,
                                                   const std::optional<std::string>& writeKey) {
    return promisedWhenStoreFree<int>([this, scope, recordID, commentID, writeKey] {
        return removeComment(scope, recordID, commentID, writeKey);
    });
}

// Stores a comment and answers it as a reader would get it. The checks come first, then the lock,
// which is kept from resolving the parent to reading the stored row, so the parent cannot be
// deleted in between through this store.
Promises::Promise<CommentSuccessResponse> LocalBackend::storeComment(
    const CommentScope& scope, const std::string& recordID, const std::string& comment,
    const std::optional<std::string>& parentCommentID, const std::optional<std::string>& writeKey) {
    using P = Promises::Promise<CommentSuccessResponse>;
    if (!isNetworkAvailable()) return P::error(localbackend::offlineError());
    if (!isCommentScope(scope, recordID))
        return P::error(commentFault("The comments name no report or record."));
    if (comment.empty()) return P::error(commentFault("A comment needs some text."));
    const auto read = readCommentsSample(applicationFolder(scope.owner, scope.appLinkName));
    if (!read) return P::error(read.error());
    const auto& sample = *read;
    // The author column may not be NULL and decides who can delete the comment later, so a comment
    // needs a current user.
    if (sample.currentUser.empty()) return P::error(commentFault("No user is signed in to comment."));
    auto& store = commentStore();
    std::lock_guard lock(store.mutex());
    const CommentThreadReader reader{store, scope, recordID, sample};
    // The empty value is stored as NULL and means a top-level comment; it is replaced below only
    // for a reply.
    CommentStore::Param parent = std::monostate{};
    std::string parentText;
    if (parentCommentID) {
        // A reply to a reply joins its thread.
        auto resolved = reader.resolve(*parentCommentID);
        if (!resolved) return P::error(resolved.error());
        if (!*resolved) return P::error(commentFault("The comment replied to no longer exists."));
        // The parent stored is the top-level one: a reply to reply 9, which sits under comment 7,
        // gets the parent 7. Threads so never grow deeper than the two levels that the reads
        // handle. The id was read from the store, so it parses as a number.
        parent = *localbackend::positiveNumber((*resolved)->first);
        parentText = (*resolved)->first;
    }
    // Taken once, so that the inserted row and the answer put together without a row carry the
    // same time.
    const double now = Foundation::Date::now().timeIntervalSince1970;
    // The digest covers the scope, the record, the parent as the caller gave it and the text, so
    // requests that differ in one of these differ in what is digested.
    const auto digest = writeDigest(WriteBody{scope.owner, scope.appLinkName, scope.reportLinkName, recordID,
                                              parentCommentID.value_or(""), comment}
                                        .text());
    // The callback does the write and returns the comment's id as text, which is what a later
    // request with the same key can be answered from. It is given the id of an earlier answer when
    // there is one to correct.
    auto added = writeOnce(
        writeKey, "comment", digest,
        [&](const std::optional<std::string>& earlier) -> Result<std::string> {
            // A correction after a lost answer is the comment that answer made, edited.
            if (const auto id = earlier ? localbackend::positiveNumber(*earlier) : std::nullopt) {
                auto edited =
                    store.run("UPDATE record_comments SET body = ? WHERE comment_id = ?", {comment, *id});
                if (!edited) return Base::makeUnexpected(edited.error());
                // An UPDATE that meets no row still succeeds, so its result does not tell whether
                // the comment exists. This query does: if the comment was deleted meanwhile,
                // control falls through to the insert and a new one is made.
                auto still = store.run("SELECT 1 FROM record_comments WHERE comment_id = ?", {*id});
                if (!still) return Base::makeUnexpected(still.error());
                if (!still->empty()) return *earlier;
            }
            auto inserted = store.run(
                "INSERT INTO record_comments (owner, app, report, record_id, parent_id, author, body, "
                "created) "
                "VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?)",
                {scope.owner, scope.appLinkName, scope.reportLinkName, recordID, parent, sample.currentUser,
                 comment, now});
            if (!inserted) return Base::makeUnexpected(inserted.error());
            // Read directly after the insert, before another statement can change it.
            return std::to_string(store.lastRowid());
        },
        [&store](const char* sql, const std::vector<SQLiteValue>& params) { return store.run(sql, params); });
    if (!added) return P::error(added.error());
    const auto addedID = localbackend::positiveNumber(*added);
    if (!addedID) return P::error(commentFault("The comment was not stored."));
    const std::string sql =
        std::string("SELECT ") + commentColumns + " FROM record_comments WHERE comment_id = ?";
    // The answer is read back from the table and not built from the arguments, because a repeated
    // request may be answered by an earlier comment with its own time.
    auto stored = store.run(sql.c_str(), {*addedID});
    if (!stored) return P::error(commentFault("The comment was not stored."));
    // A retry of a comment made and deleted since is answered as the first
    // send was: the comment was made.
    if (stored->empty())
        return P::value(CommentSuccessResponse{
            reader.make({*added, parentText, sample.currentUser, comment, std::to_string(now)})});
    return P::value(CommentSuccessResponse{reader.make(stored->front())});
}

// Deletes a comment together with its replies and answers how many rows went. The id must be on
// the given record and the current user must be its author; the authors of the replies are not
// asked.
Promises::Promise<int> LocalBackend::removeComment(const CommentScope& scope, const std::string& recordID,
                                                   const std::string& commentID,
                                                   const std::optional<std::string>& writeKey) {
    using P = Promises::Promise<int>;
    if (!isNetworkAvailable()) return P::error(localbackend::offlineError());
    const auto id = localbackend::positiveNumber(commentID);
    if (!isCommentScope(scope, recordID) || !id)
        return P::error(commentFault("No comment \"" + commentID + "\"."));
    const auto read = readCommentsSample(applicationFolder(scope.owner, scope.appLinkName));
    if (!read) return P::error(read.error());
    const auto& sample = *read;
    auto& store = commentStore();
    std::lock_guard lock(store.mutex());
    const auto digest = writeDigest(
        WriteBody{scope.owner, scope.appLinkName, scope.reportLinkName, recordID, commentID}.text());
    // Once per key: the retry of a delete whose answer was lost answers as it did.
    auto removed = writeOnce(
        writeKey, "comment delete", digest,
        [&](const std::optional<std::string>&) -> Result<std::string> {
            // The lookup includes the scope and the record, so an id from another thread counts as
            // not found. It also vouches for the statements below, which go by the id alone.
            auto found = store.run(
                "SELECT author FROM record_comments WHERE comment_id = ? AND owner = ? AND app = ? AND "
                "report = ? "
                "AND record_id = ?",
                {*id, scope.owner, scope.appLinkName, scope.reportLinkName, recordID});
            if (!found) return Base::makeUnexpected(found.error());
            if (found->empty()) return Base::makeUnexpected(commentFault("The comment no longer exists."));
            if (found->front()[0] != sample.currentUser)
                return Base::makeUnexpected(commentFault("Only the author may delete this comment."));
            // Counted before the delete, as the rows cannot be counted afterwards. A comment with
            // three replies gives "4"; a reply has none of its own and gives "1". A count that
            // fails does not stop the delete, and "1" is answered for it.
            auto counted = store.run(
                "SELECT count(*) FROM record_comments WHERE comment_id = ? OR parent_id = ?", {*id, *id});
            auto gone =
                store.run("DELETE FROM record_comments WHERE comment_id = ? OR parent_id = ?", {*id, *id});
            if (!gone) return Base::makeUnexpected(gone.error());
            return counted && !counted->empty() ? counted->front()[0] : std::string("1");
        },
        [&store](const char* sql, const std::vector<SQLiteValue>& params) { return store.run(sql, params); });
    if (!removed) return P::error(removed.error());
    // The count travels as text through writeOnce. At least 1 is answered, since a successful
    // delete removed the comment itself.
    return P::value(std::max(1, std::atoi(removed->c_str())));
}

Promises::Promise<std::vector<User>> LocalBackend::getUsers(const CommentScope& scope,
                                                            const std::string& query) {
    using P = Promises::Promise<std::vector<User>>;
    if (!isNetworkAvailable()) return P::error(localbackend::offlineError());
    const auto read = readCommentsSample(applicationFolder(scope.owner, scope.appLinkName));
    if (!read) return P::error(read.error());
    const auto& sample = *read;
    // The cast to unsigned char is needed: tolower is undefined for negative values, which the
    // bytes of non-ASCII text can be where char is signed.
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // A user matches when a word of the name, or the e-mail address, begins
    // with the query (letter case aside).
    const auto wanted = lower(query);
    auto matches = [&](const SampleUser& one) {
        // Searching backwards from position 0 can only succeed at the very start, which makes this
        // a prefix test. An empty query is a prefix of everything, so it matches each user.
        if (lower(one.email).rfind(wanted, 0) == 0) return true;
        const auto name = lower(one.user.displayName);
        // Tries the query at the start of the name and after each space. For "Ann Marie" both "ma"
        // and "ann m" match, the latter because the comparison runs on across the space, while
        // "nn" does not.
        for (std::size_t at = 0; at < name.size();) {
            if (name.compare(at, wanted.size(), wanted) == 0) return true;
            const auto space = name.find(' ', at);
            if (space == std::string::npos) break;
            at = space + 1;
        }
        return false;
    };
    std::vector<User> users;
    for (const auto& one : sample.users) {
        if (!matches(one)) continue;
        users.push_back(one.user);
        // At most ten users are answered, in the order of the file; there is no ranking by how
        // well they match.
        if (users.size() == 10) break;
    }
    return P::value(std::move(users));
}

// Goes by owner, application and record but not by report, so the record's comments go in
// whichever report they were made. The first statement that fails ends the loop with its error.
// The seed marks stay, so sample comments deleted here are not stored again.
Result<Base::Unit> LocalBackend::deleteRecordComments(const std::string& owner,
                                                      const std::string& appLinkName,
                                                      const std::vector<std::string>& recordIDs) {
    auto& store = commentStore();
    std::lock_guard lock(store.mutex());
    for (const auto& recordID : recordIDs) {
        auto removed = store.run("DELETE FROM record_comments WHERE owner = ? AND app = ? AND record_id = ?",
                                 {owner, appLinkName, recordID});
        if (!removed) return Base::makeUnexpected(removed.error());
    }
    return Base::Unit{};
}

}  // namespace RIRavaRodidirov

namespace RIRavaRodidirov {

// Fills in the comment count of each record on a report page. It works on a copy that replaces the
// page's records only at the end, so giving up early leaves the page as it came.
void LocalBackend::countComments(const std::string& owner, const std::string& appLinkName,
                                 const Reports::ReportDefinition& definition, ListReport& page) {
    // A report without comments, or a page without records, is left alone before the store is
    // opened or the sample read.
    if (!definition.commentsEnabled || page.records.empty()) return;
    const CommentScope scope{owner, appLinkName, definition.linkName};
    auto& store = commentStore();
    // The sample's threads are on the records before anyone opens them.
    if (auto sample = readCommentsSample(applicationFolder(owner, appLinkName));
        sample && !sample->threads.empty())
        if (auto records = formRecords(owner, appLinkName, definition.formLinkName)) {
            // This lock ends with the block, before the same mutex is taken again for the
            // counting. A sample or form that cannot be read merely means that nothing is seeded;
            // the counting goes on.
            std::lock_guard lock(store.mutex());
            seedSampleThreads(store, scope, *sample, *records);
        }
    std::vector<Reports::Record> counted(page.records.begin(), page.records.end());
    std::map<std::string, int> counts;
    // A few hundred names at a time stay inside the statement's parameter limit.
    constexpr std::size_t namesPerStatement = 400;
    std::lock_guard lock(store.mutex());
    // A page of 900 records takes three statements, of 400, 400 and 100 names. The last one is cut
    // off at the end of the list.
    for (std::size_t from = 0; from < counted.size(); from += namesPerStatement) {
        const std::size_t to = std::min(counted.size(), from + namesPerStatement);
        std::string sql =
            "SELECT record_id, count(*) FROM record_comments WHERE owner = ? AND app = ? AND report = ? AND "
            "record_id IN (";
        std::vector<CommentStore::Param> params{scope.owner, scope.appLinkName, scope.reportLinkName};
        for (std::size_t i = from; i < to; ++i) {
            // One placeholder is added for each value bound, in the same order, after the three of
            // the scope; a full statement so has 403 parameters. The ids themselves never become
            // part of the SQL text.
            sql += i == from ? "?" : ", ?";
            params.emplace_back(counted[i].recordID);
        }
        sql += ") GROUP BY record_id";
        auto rows = store.run(sql.c_str(), params);
        // An unreadable count leaves the records without one, as a server that does not say.
        if (!rows) {
            printOnDebug("LocalBackend: comment counts unread: " + rows.error()->localizedDescription());
            return;
        }
        for (const auto& row : *rows) counts[row[0]] = std::atoi(row[1].c_str());
    }
    for (auto& record : counted) {
        const auto found = counts.find(record.recordID);
        // GROUP BY gives no row for a record without comments, so a missing entry means zero. It
        // is set outright, which keeps a counted zero apart from a count that could not be read.
        record.commentCount = found == counts.end() ? 0 : found->second;
    }
    page.records = Reports::RecordList(std::move(counted));
}

}  // namespace RIRavaRodidirov
