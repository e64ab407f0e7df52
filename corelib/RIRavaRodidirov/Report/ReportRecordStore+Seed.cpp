// A sample report's generated records: the same records for the same seed,
// written in committed parts on a connection of their own, so a seed cut off
// goes on from its last part and the store's other calls go on meanwhile.
// A seed belongs to the connection writing it for as long as that lives (its
// lease, a lock the system drops with its process): a connection of another
// process waits for it, then finds it done or goes on from its last part.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Dispatch/IdleWork.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <random>
#include <set>
#include <thread>
#include <tuple>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

namespace {

using nlohmann::json;

Base::Error endedWithTheProcess() {
    using PlexoraError::CommonError;
    return Base::makeError<CommonError>(
        CommonError::Case::client, CommonError::unavailableDetail,
        "The report's records stopped being prepared: the program is ending.");
}

// How a sample report's column gets its generated values: drawn from its
// list, taken in turn from {"cycle": [...]}, or looked up by the value an
// earlier column of the same record got, {"by": "Site", "values": {"North
// Depot": ...}}, so that a site's e-mail is that site's. The last two leave
// the draws of the other columns as they were. Read from the samples once,
// not for every value.
class SampleColumn {
public:
    // The report's column at `position`; lookups read the columns before it.
    SampleColumn(const std::vector<Column>& all, std::size_t position, const json& samples)
        : m_number(isNumberField(all[position].type)), m_prefix(all[position].displayName + " ") {
        const Column& column = all[position];
        const auto* found = jsonreading::find(samples, column.linkName);
        if (!found) return;
        const auto& list = *found;
        const auto* by = jsonreading::find(list, "by");
        const auto* values = jsonreading::find(list, "values");
        if (by && by->is_string() && values && values->is_object()) {
            m_rule = Rule::lookup;
            const auto byName = jsonreading::textValue(*by, column.linkName + ".by");
            for (std::size_t i = 0; i < position; ++i) {
                if (all[i].linkName != byName) continue;
                m_by = i;
                break;
            }
            for (const auto& [key, picked] : values->items()) m_lookup.emplace(key, text(picked));
            return;
        }
        if (const auto* cycle = jsonreading::find(list, "cycle");
            cycle && cycle->is_array() && !cycle->empty()) {
            m_rule = Rule::cycle;
            for (const auto& picked : *cycle) m_texts.push_back(text(picked));
            return;
        }
        if (list.is_array() && !list.empty()) {
            m_rule = Rule::draw;
            for (const auto& picked : list) m_texts.push_back(text(picked));
        }
    }

    // The value of the record at `index` (0-based), whose earlier columns
    // got `earlier`.
    std::string pick(std::mt19937& random, int index, const std::vector<std::string>& earlier) const {
        switch (m_rule) {
            case Rule::lookup: {
                if (!m_by) return std::string();
                const auto found = m_lookup.find(earlier[*m_by]);
                return found == m_lookup.end() ? std::string() : found->second;
            }
            case Rule::cycle:
                return m_texts[std::size_t(index) % m_texts.size()];
            case Rule::draw:
                return m_texts[random() % m_texts.size()];
            case Rule::generated:
                break;
        }
        if (m_number) return std::to_string(10 + random() % 4990) + ".00";
        return m_prefix + std::to_string(index + 1);
    }

private:
    enum class Rule : std::uint8_t { generated, draw, cycle, lookup };
    static std::string text(const json& picked) {
        return picked.is_string() ? jsonreading::textValue(picked, "") : picked.dump();
    }

    Rule m_rule = Rule::generated;
    bool m_number;
    std::string m_prefix;
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, std::string> m_lookup;
    std::optional<std::size_t> m_by;
};

Statement seedMarker(const ReportRecordStore::Scope& scope, const ReportDefinition& report) {
    return Statement{}
        .add("SELECT 1 FROM seeded_reports WHERE owner = ?", scope.owner)
        .add(" AND app = ?", scope.app)
        .add(" AND report = ?", report.linkName);
}

// Where a seed under way stands.
Statement seedProgress(const ReportRecordStore::Scope& scope, const ReportDefinition& report) {
    return Statement{}
        .add("SELECT first_seq, done FROM seed_progress WHERE owner = ?", scope.owner)
        .add(" AND app = ?", scope.app)
        .add(" AND report = ?", report.linkName);
}

// About how many values one committed part of a seed writes: a writer on
// another connection waits at most for one part.
constexpr long long seedPartValues = 10000;

// How long a seed of another process may go without a part committed before
// a connection waiting for it gives up: a part takes a fraction of a second,
// so that seed's process is stopped (or starved) while it holds its lease.
constexpr int seedStallMilliseconds = 4 * sqliteBusyTimeoutMilliseconds;

// The seeds under way in the process, by database, application and report:
// two seeds of one report would write the same parts, while another
// report's seed goes on beside it.
class SeedTurn {
public:
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    explicit SeedTurn(Key key) : m_key(std::move(key)) {
        auto& turns = seedTurns();
        std::unique_lock lock(turns.mutex);
        turns.ended.wait(lock, [&] { return !turns.underWay.contains(m_key); });
        turns.underWay.insert(m_key);
    }
    ~SeedTurn() {
        auto& turns = seedTurns();
        {
            std::lock_guard lock(turns.mutex);
            turns.underWay.erase(m_key);
        }
        turns.ended.notify_all();
    }
    SeedTurn(const SeedTurn&) = delete;
    SeedTurn& operator=(const SeedTurn&) = delete;

private:
    struct Turns {
        std::mutex mutex;
        std::condition_variable ended;
        std::set<Key> underWay;
    };
    static Turns& seedTurns() {
        static auto& turns = *new Turns();
        return turns;
    }
    Key m_key;
};

// A seed's lease: a write lock on one byte of the store's turns file, that
// byte the report's own (its names hashed past the first, which writers
// waiting share), so that seeds of other reports go on beside it. Held by
// its open file description: the system drops it when its process ends
// however it ends. Its own descriptor of the seeding connection's turns
// file lets it go only after that connection closed: a process that waited
// for it then finds the file free, not the connection's last locks.
class SeedLease {
public:
    SeedLease(int fd, const ReportRecordStore::Scope& scope, const std::string& report)
        : m_fd(fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {
        // FNV-1a: the same byte in every build and process.
        std::uint64_t hash = 14695981039346656037ULL;
        for (const std::string* part : {&scope.owner, &scope.app, &report}) {
            for (const unsigned char c : *part) hash = (hash ^ c) * 1099511628211ULL;
            hash = (hash ^ 0xffU) * 1099511628211ULL;
        }
        m_byte = off_t(1 + hash % (std::uint64_t(1) << 40));
    }
    enum class Taken : std::uint8_t { held, unlockable, seededElsewhere, stalled };
    // Where a seed stands: its parts' records done (-1: none under way), all
    // there, and how far the keys left to make stand.
    struct Progress {
        long long done = -1;
        bool seeded = false;
        double keys = 0;
        bool operator==(const Progress&) const = default;
    };
    // Waits while a connection of another process holds it, for as long as
    // `progress` (asked between two looks) says that seed goes on: a holder
    // stopped (alive, its lease kept) ends the wait once nothing moved for
    // seedStallMilliseconds, `seededElsewhere` where its records are all
    // there (its keys left to make), `stalled` where they are not.
    // `unlockable` where the file cannot be locked: the seed then goes on
    // without one.
    template <class Look>
    Taken take(Look&& progress) {
        if (m_fd < 0) return Taken::unlockable;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = m_byte;
        lock.l_len = 1;
        Progress last = progress();
        auto moved = std::chrono::steady_clock::now();
        for (;;) {
            if (::fcntl(m_fd, F_OFD_SETLK, &lock) == 0) {
                m_held = true;
                return Taken::held;
            }
            if (errno != EAGAIN && errno != EACCES && errno != EINTR) return Taken::unlockable;
            // The process ending waits for no other's seed.
            if (Dispatch::exitUnderWay()) return last.seeded ? Taken::seededElsewhere : Taken::stalled;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto now = std::chrono::steady_clock::now();
            if (const Progress seen = progress(); seen != last) {
                last = seen;
                moved = now;
            } else if (now - moved > std::chrono::milliseconds(seedStallMilliseconds)) {
                return last.seeded ? Taken::seededElsewhere : Taken::stalled;
            }
        }
    }
    ~SeedLease() {
        if (m_held) {
            struct flock lock {};
            lock.l_type = F_UNLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = m_byte;
            lock.l_len = 1;
            ::fcntl(m_fd, F_OFD_SETLK, &lock);
        }
        if (m_fd >= 0) ::close(m_fd);
    }
    SeedLease(const SeedLease&) = delete;
    SeedLease& operator=(const SeedLease&) = delete;

private:
    int m_fd;
    off_t m_byte = 0;
    bool m_held = false;
};

}  // namespace

// A sample report's generated records, written a range at a time, each
// range inside a transaction. The same records for the same seed: only
// the engine's raw output is used, which the standard fixes for every
// library; a range after others already written is generated from the
// start again, only not written. Two statements prepared once, a
// record's values in one of them, every value bound.
class ReportRecordStore::Impl::SeedWriter {
public:
    SeedWriter(Impl& store, const ReportRecordStore::Scope& scope, const ReportDefinition& report)
        : m_store(store),
          m_scope(scope),
          m_report(report),
          m_random(report.seed),
          m_firstID(4400000000000000LL + report.seed * 100000LL) {
        const json samples =
            report.sampleValues.empty() ? json::object() : json::parse(report.sampleValues, nullptr, false);
        m_columns.reserve(report.columns.size());
        for (std::size_t c = 0; c < report.columns.size(); ++c)
            m_columns.emplace_back(report.columns, c, samples);
        m_values.resize(report.columns.size());
        m_failed = prepareStatements();
    }
    SeedWriter(const SeedWriter&) = delete;
    SeedWriter& operator=(const SeedWriter&) = delete;

    // Why the statements could not be prepared, if they could not.
    const std::optional<Base::Error>& failed() const { return m_failed; }

    // Records [from, from + count) of the seed, the first of the seed numbered firstSeq.
    std::optional<Base::Error> write(long long firstSeq, int from, int count) {
        if (m_failed) return m_failed;
        for (; m_generated < from; ++m_generated) generate(m_generated);
        const std::size_t columnCount = m_columns.size();
        for (int i = from; i < from + count; ++i, ++m_generated) {
            const long long seq = firstSeq + i;
            const std::string recordID = std::to_string(m_firstID + i + 1);
            sqlite3_bind_int64(m_record.stmt, 1, seq);
            sqlite3_bind_text(m_record.stmt, 5, recordID.c_str(), int(recordID.size()), SQLITE_STATIC);
            if (auto failed = stepFailed(m_record.stmt)) return failed;
            generate(i);
            for (std::size_t b = 0; b < m_batches.size(); ++b) {
                sqlite3_stmt* stmt = m_batches[b]->stmt;
                sqlite3_bind_int64(stmt, 1, seq);
                const std::size_t first = b * rowsPerStatement;
                const std::size_t rows = std::min(rowsPerStatement, columnCount - first);
                for (std::size_t r = 0; r < rows; ++r) {
                    const auto& text = m_values[first + r];
                    sqlite3_bind_text(stmt, int(3 + 2 * r), text.c_str(), int(text.size()), SQLITE_STATIC);
                }
                if (auto failed = stepFailed(stmt)) return failed;
            }
        }
        return std::nullopt;
    }

private:
    // A record's values go in batches of rows of one statement: the
    // record's number ?1, then each row's column name and value.
    static constexpr std::size_t rowsPerStatement = 64;
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        ~Prepared() { sqlite3_finalize(stmt); }
    };

    void generate(int i) {
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            m_values[c] = m_columns[c].pick(m_random, i, m_values);
    }
    bool prepare(const std::string& sql, Prepared& into) {
        return sqlite3_prepare_v3(m_store.m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                  &into.stmt, nullptr) == SQLITE_OK;
    }
    std::optional<Base::Error> stepFailed(sqlite3_stmt* stmt) {
        const int step = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (step == SQLITE_DONE) return std::nullopt;
        return failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_store.m_db));
    }
    std::optional<Base::Error> prepareStatements() {
        const auto cannot = [&] {
            return failure(std::string("The report store cannot run a query: ") +
                           sqlite3_errmsg(m_store.m_db));
        };
        if (!m_store.m_db) return m_store.closedError();
        if (!prepare("INSERT INTO records (seq, owner, app, form, record_id) VALUES (?1, ?2, ?3, ?4, ?5)",
                     m_record))
            return cannot();
        sqlite3_bind_text(m_record.stmt, 2, m_scope.owner.c_str(), int(m_scope.owner.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_record.stmt, 3, m_scope.app.c_str(), int(m_scope.app.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_record.stmt, 4, m_report.formLinkName.c_str(), int(m_report.formLinkName.size()),
                          SQLITE_STATIC);
        const std::size_t columnCount = m_columns.size();
        for (std::size_t from = 0; from < columnCount; from += rowsPerStatement) {
            const std::size_t rows = std::min(rowsPerStatement, columnCount - from);
            std::string sql = "INSERT INTO record_values (seq, column_name, value) VALUES ";
            for (std::size_t r = 0; r < rows; ++r) {
                if (r) sql += ", ";
                sql += "(?1, ?" + std::to_string(2 + 2 * r) + ", ?" + std::to_string(3 + 2 * r) + ")";
            }
            auto& batch = *m_batches.emplace_back(std::make_unique<Prepared>());
            if (!prepare(sql, batch)) return cannot();
            for (std::size_t r = 0; r < rows; ++r) {
                const auto& name = m_report.columns[from + r].linkName;
                sqlite3_bind_text(batch.stmt, int(2 + 2 * r), name.c_str(), int(name.size()), SQLITE_STATIC);
            }
        }
        return std::nullopt;
    }

    Impl& m_store;
    const ReportRecordStore::Scope& m_scope;
    const ReportDefinition& m_report;
    std::vector<SampleColumn> m_columns;
    std::mt19937 m_random;
    std::vector<std::string> m_values;
    const long long m_firstID;
    int m_generated = 0;
    Prepared m_record;
    std::vector<std::unique_ptr<Prepared>> m_batches;
    std::optional<Base::Error> m_failed;
};

// Writes a sample report's records in parts of about seedPartValues
// values, each committed with where the seed stands, so that a writer on
// another connection gets its turn between two parts and a seed cut off
// goes on from its last part on the next open. Only its last part marks
// the report seeded; a part that fails takes back the parts this attempt
// wrote, never those of an attempt before it. Called with the seed's lease held.
std::optional<Base::Error> ReportRecordStore::Impl::seedInParts(const ReportRecordStore::Scope& scope,
                                                                const ReportDefinition& report) {
    long long first = 0;
    int done = 0;
    bool finished = false;
    // The form's kept columns have the seed's keys made after its records,
    // each in one pass: written with each part, they would find their places
    // among all the form's keys part after part. Listed as the seed begins
    // (its pages ordered in the query meanwhile), and again with its last
    // part, for the columns another connection kept since.
    auto listKeptColumns = [&]() -> std::optional<Base::Error> {
        for (const char* kind : {"keys", "texts"}) {
            const std::string table = std::string(kind) == "keys" ? "keyed_columns" : "searched_columns";
            if (auto failed =
                    run(Statement{}
                            .add("INSERT INTO keys_to_make (kind, id, next_seq) SELECT ?", std::string(kind))
                            .add(", id, ? FROM " + table, first)
                            .add(" WHERE owner = ?", scope.owner)
                            .add(" AND app = ?", scope.app)
                            .add(" AND form = ?", report.formLinkName)
                            .add(" ON CONFLICT (kind, id) DO UPDATE SET next_seq = "
                                 "min(next_seq, excluded.next_seq)")))
                return failed;
        }
        return std::nullopt;
    };
    auto begun = transaction([&]() -> std::optional<Base::Error> {
        // Another connection may have seeded it since the caller looked.
        if (auto failed = run(seedMarker(scope, report), [&](sqlite3_stmt*) { finished = true; }))
            return failed;
        if (finished) return std::nullopt;
        // Begun by an attempt gone since (its lease dropped): this one goes on from its last part.
        bool underWay = false;
        if (auto failed = run(seedProgress(scope, report), [&](sqlite3_stmt* stmt) {
                underWay = true;
                first = sqlite3_column_int64(stmt, 0);
                done = int(sqlite3_column_int64(stmt, 1));
            }))
            return failed;
        if (underWay) return std::nullopt;
        if (auto failed = nextSeqs(report.seedCount, first)) return failed;
        if (auto failed = listKeptColumns()) return failed;
        return run(
            Statement{}
                .add("INSERT INTO seed_progress (owner, app, report, first_seq, done) VALUES (?", scope.owner)
                .add(", ?", scope.app)
                .add(", ?", report.linkName)
                .add(", ?, 0)", first));
    });
    if (begun || finished) return begun;
    if (done < 0 || done > report.seedCount) done = 0;
    // Where this attempt's own parts start.
    const int from = done;

    SeedWriter writer(*this, scope, report);
    const int part = int(std::max<long long>(
        1, seedPartValues / static_cast<long long>(std::max<std::size_t>(report.columns.size(), 1))));
    while (done < report.seedCount) {
        // The process is ending: the parts committed stay for the next attempt to go on from.
        if (Dispatch::exitUnderWay()) return endedWithTheProcess();
        const int count = std::min(part, report.seedCount - done);
        const bool last = done + count == report.seedCount;
        auto partFailed = transaction([&]() -> std::optional<Base::Error> {
            if (auto failed = writer.write(first, done, count)) return failed;
            if (!last) {
                return run(Statement{}
                               .add("UPDATE seed_progress SET done = ?", static_cast<long long>(done + count))
                               .add(" WHERE owner = ?", scope.owner)
                               .add(" AND app = ?", scope.app)
                               .add(" AND report = ?", report.linkName));
            }
            if (auto failed = listKeysToMake(scope, report)) return failed;
            if (auto failed = listKeptColumns()) return failed;
            if (auto failed =
                    run(Statement{}
                            .add("INSERT INTO seeded_reports (owner, app, report) VALUES (?", scope.owner)
                            .add(", ?", scope.app)
                            .add(", ?)", report.linkName)))
                return failed;
            return run(Statement{}
                           .add("DELETE FROM seed_progress WHERE owner = ?", scope.owner)
                           .add(" AND app = ?", scope.app)
                           .add(" AND report = ?", report.linkName));
        });
        if (partFailed) {
            discardParts(scope, report, first, from, done);
            return partFailed;
        }
        done += count;
        // A write of another process waits for this part, not for the seed.
        if (!last) letWaitingWritersIn();
    }
    return std::nullopt;
}

void ReportRecordStore::Impl::discardParts(const ReportRecordStore::Scope& scope,
                                           const ReportDefinition& report, long long first, int from,
                                           int done) {
    auto failed = transaction([&]() -> std::optional<Base::Error> {
        const Statement own = Statement{}
                                  .add(" WHERE seq BETWEEN ?", first + from)
                                  .add(" AND ?", first + done - 1)
                                  .add(" AND seq IN (SELECT seq FROM records WHERE owner = ?", scope.owner)
                                  .add(" AND app = ?", scope.app)
                                  .add(" AND form = ?)", report.formLinkName);
        // The tables keyed by a record's number, fixed names of this store.
        for (const char* table : {"column_keys", "value_folds", "record_values", "records"}) {
            Statement rows;
            rows.add(std::string("DELETE FROM ") + table).append(own);
            if (auto error = run(rows)) return error;
        }
        const Statement progress = Statement{}
                                       .add(" WHERE owner = ?", scope.owner)
                                       .add(" AND app = ?", scope.app)
                                       .add(" AND report = ?", report.linkName);
        if (from > 0) {
            Statement back;
            back.add("UPDATE seed_progress SET done = ?", static_cast<long long>(from)).append(progress);
            return run(back);
        }
        // None of the seed's records is left: neither are the kept columns
        // listed for them, so no page makes keys again for records gone.
        // A column whose keys are left to walk stays listed until walked.
        for (const char* kind : {"keys", "texts"}) {
            const std::string table = std::string(kind) == "keys" ? "keyed_columns" : "searched_columns";
            if (auto error =
                    run(Statement{}
                            .add("DELETE FROM keys_to_make WHERE kind = ?", std::string(kind))
                            .add(" AND next_seq >= ?", first)
                            .add(" AND NOT EXISTS (SELECT 1 FROM keys_to_make w WHERE w.kind = 'walk' AND "
                                 "w.id = keys_to_make.id AND keys_to_make.kind = 'keys')")
                            .add(" AND id IN (SELECT id FROM " + table + " WHERE owner = ?", scope.owner)
                            .add(" AND app = ?", scope.app)
                            .add(" AND form = ?)", report.formLinkName)))
                return error;
        }
        Statement ended;
        ended.add("DELETE FROM seed_progress").append(progress);
        return run(ended);
    });
    // Left for the next attempt to go on from.
    if (failed)
        printOnDebug("ReportRecordStore: a failed seed's parts kept: " + (*failed)->localizedDescription());
}

Result<bool> ReportRecordStore::isSeeded(const Scope& scope, const ReportDefinition& report) {
    if (report.seedCount <= 0) return true;
    bool seeded = false;
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(seedMarker(scope, report), [&](sqlite3_stmt*) { seeded = true; })) {
        // Opened while another process made the file, this connection may
        // lack its tables yet: the seed's own connection, opened after it,
        // looks again, and answers its failure if that stands. A file held
        // is said so at once.
        if (!m_impl->file.empty() && !isStoreBusy(*error)) return false;
        return Base::makeUnexpected(*error);
    }
    return seeded;
}

Result<Base::Unit> ReportRecordStore::seedIfNeeded(const Scope& scope, const ReportDefinition& report,
                                                   Base::UniqueFunction<void()> recordsWritten) {
    auto seeded = isSeeded(scope, report);
    if (!seeded) return Base::makeUnexpected(seeded.error());
    if (*seeded) return Base::Unit{};
    // A store in memory is its own database.
    const SeedTurn turn({m_impl->file.empty() ? std::to_string(reinterpret_cast<std::uintptr_t>(m_impl.get()))
                                              : m_impl->file.string(),
                         scope.owner, scope.app, report.linkName});
    // Declared first, the lease is let go after the seed's connection closed.
    std::optional<SeedLease> lease;
    // A store on disk seeds on a connection of its own, so its other calls
    // (another report's page, say) go on meanwhile; one in memory has only
    // the one connection.
    std::optional<Impl> own;
    std::unique_lock<std::mutex> lock;
    if (!m_impl->file.empty()) {
        // A file another process is making (its tables, its log) is opened once it lets go.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds);
        while (heldByAnotherProgram(m_impl->file) && std::chrono::steady_clock::now() < until &&
               !Dispatch::exitUnderWay())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        own.emplace(m_impl->file);
    }
    if (!own) lock = std::unique_lock(m_impl->mutex);
    Impl& seeder = own ? *own : *m_impl;
    if (!seeder.isOpen()) return Base::makeUnexpected(m_impl->closedError());
    if (seeder.isReadOnly()) return Base::makeUnexpected(seeder.readOnlyError());
    // The seed is this connection's from here on: a seed of another process
    // is waited for (its parts then found done, or gone on from).
    lease.emplace(own ? seeder.turnsFile() : -1, scope, report.linkName);
    // Where that seed stands: its parts done, its records all there, its keys made.
    const auto progress = [&] {
        SeedLease::Progress seen;
        seeder.run(seedProgress(scope, report),
                   [&](sqlite3_stmt* row) { seen.done = sqlite3_column_int64(row, 1); });
        seeder.run(seedMarker(scope, report), [&](sqlite3_stmt*) { seen.seeded = true; });
        seeder.run(Statement{}.add("SELECT count(*) + total(next_seq) FROM keys_to_make"),
                   [&](sqlite3_stmt* row) { seen.keys = sqlite3_column_double(row, 0); });
        return seen;
    };
    const auto taken = lease->take(progress);
    if (taken == SeedLease::Taken::seededElsewhere) {
        // Its records are there: its pages read them, ordered in the query
        // where their keys are not made.
        if (recordsWritten) recordsWritten();
        return Base::Unit{};
    }
    if (taken == SeedLease::Taken::stalled) {
        using PlexoraError::CommonError;
        return Base::makeUnexpected(
            Base::makeError<CommonError>(CommonError::Case::client, CommonError::preparingDetail,
                                         "The report \"" + report.displayName +
                                             "\" is being prepared by another program, which has "
                                             "written none of it for a while."));
    }

    // Every value the seed writes follows its record's row: checking each
    // one's record again costs a third of the seed.
    seeder.exec("PRAGMA foreign_keys = OFF");
    // The seed's parts write the same index pages again and again: the
    // connection keeps them (64 MiB), and its commits wait for no disk
    // flush of the log (a part lost to a power cut is written again from
    // where the seed stands; the log's checkpoints still flush the file),
    // which it copies into the file once it holds 64 MiB rather than 4:
    // each copy waits for the disk, and writes a page many parts wrote once.
    if (own) {
        seeder.exec("PRAGMA cache_size = -65536");
        seeder.exec("PRAGMA synchronous = NORMAL");
        seeder.exec("PRAGMA wal_autocheckpoint = 16384");
    }
    // Pages asked meanwhile are ordered in the query, not by keys made on the tap.
    const Impl::MakingKeys making(*m_impl, scope, report.formLinkName);
    auto error = seeder.seedInParts(scope, report);
    seeder.exec("PRAGMA foreign_keys = ON");
    if (error) return Base::makeUnexpected(*error);
    if (recordsWritten) recordsWritten();
    // Left for the page that asks when these fail.
    if (auto failed =
            seeder.makeListedKeys(scope, report.formLinkName, [] { return !Dispatch::exitUnderWay(); }))
        printOnDebug("ReportRecordStore: a seed's keys not made: " + (*failed)->localizedDescription());
    return Base::Unit{};
}

}  // namespace RIRavaRodidirov::Reports
