#pragma once
// The records of an application's forms in the local backend's SQLite
// database (one row per record, one row per value), and the list-report
// reads over them: search, filters, the custom filter, grouping, sorting,
// hidden columns and the 1-based range run as one statement whose every
// value is a bound parameter; link names are checked against the report's
// columns first and never become SQL text. Text comparisons and ordering are
// case-insensitive through ICU (case folding, a secondary-strength collator).
// A column keeps its values' sort keys from the first page ordered by it on,
// and its folded texts from its first search on, written with every value; a
// seeded report's columns keep both from the seed on, so its first sorted,
// grouped or searched page finds them made, and so do the columns of a
// report told before its form's records are written (keepKeysOf); the first
// page of a report whose columns have none (records written before it was
// told, a file from before) has them made off the caller's thread, its
// pages ordered and searched in the query meanwhile.
// A store that cannot make keys
// (read only, a full disk, a file keeping them an older way it cannot
// write) orders its pages in the query: slower, the same pages.
// A form submission adds its record here, and the reports over that form list
// it. Thread-safe.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"

#include "Base/UniqueFunction.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RIRavaRodidirov::Reports {

// How an edit stands to what a record holds. By default every field the
// edit sends a column of is replaced whole, as a form's write replaces
// what the person saw: its own column, its kept choices ("F#choices"), its
// parts ("F.part") and a sub-form's row cells ("F.2.cell"); what the edit
// does not send of it is removed. The columns of fields it does not name
// stay as they are.
struct RecordEditOptions {
    // More fields replaced whole though the edit sends nothing of them (a
    // form's fields the person emptied: all of them go).
    std::vector<std::string> replacing;
    // A turn the change was given (one from a file that kept wall-clock
    // turns): a field of a record that holds a later change keeps it, and
    // this change leaves that field as it is and answers as made. 0 and not
    // ordered: no order, always made.
    long long turn = 0;
    // Only the columns sent are set, the other columns of their fields kept:
    // for an edit of chosen columns (a bulk edit by values), never a form's.
    enum class Columns { ofFieldsReplaced, mergedIn };
    Columns columns = Columns::ofFieldsReplaced;
    // The change takes its turn in its own transaction, under the store's
    // write lock: the store's latest turn and one, whatever a clock says
    // and whichever process asks, so the change stored last by the store is
    // the last in order (a record's changes are ordered as the store took
    // them; what a person sees as saved is what comes after it).
    bool ordered = false;
    // The attempt a change is, when this store does not keep its key (a
    // send whose key another store keeps): its turn is kept with it when
    // first taken, and its retries take that turn again, so a retry is
    // never a newer change than one the store took after the attempt's
    // first time. Empty for a write keyed in this store (its retry is
    // answered from its key and writes nothing) or not keyed at all.
    std::string attempt;
    // The attempt's place among this process's attempts (its key's turn,
    // WriteKey.h): a change whose process already stored a later attempt's
    // change of a field leaves that field, as a change older than it.
    long long attemptOrder = 0;
};

class ReportRecordStore {
public:
    using EditOptions = RecordEditOptions;
    // The application a report or form belongs to.
    struct Scope {
        std::string owner;
        std::string app;
    };
    using Values = std::vector<std::pair<std::string, std::string>>;

    // An empty path keeps the records in memory.
    explicit ReportRecordStore(const std::filesystem::path& databaseFile);
    ~ReportRecordStore();
    ReportRecordStore(const ReportRecordStore&) = delete;
    ReportRecordStore& operator=(const ReportRecordStore&) = delete;

    // A range of the report's records (1-based start) as a list report page;
    // withTotal also counts every match (offline reads carry their total).
    Result<ListReport> fetch(const Scope& scope, const ReportDefinition& report,
                             const ReportAPIConfiguration& configuration, int startIndex, int limit,
                             bool withTotal);
    // The same, only of the records whose column holds the value (compared
    // as the filters compare); an empty value matches records without one.
    // The column must be one of the report's.
    struct ColumnMatch {
        std::string columnLinkName;
        std::string value;
    };
    Result<ListReport> fetch(const Scope& scope, const ReportDefinition& report,
                             const ReportAPIConfiguration& configuration, int startIndex, int limit,
                             bool withTotal, const std::optional<ColumnMatch>& only);
    // A map report's records that the query matches and that have a place
    // (the map's latitude and longitude columns hold degrees), within the
    // area when one is given, in the order they were added.
    struct MapArea {
        Location centre;
        double kilometres = 0;
    };
    Result<ChildReport> fetchMap(const Scope& scope, const ReportDefinition& report,
                                 const ReportAPIConfiguration& configuration,
                                 const std::optional<MapArea>& area);
    // A calendar report's records of one month (1 to 12) that the query
    // matches, with the month's events by day over all records and per
    // group; records whose start cannot be read are left out.
    Result<ChildReport> fetchCalendar(const Scope& scope, const ReportDefinition& report,
                                      const ReportAPIConfiguration& configuration, int month, int year);
    Result<int> count(const Scope& scope, const ReportDefinition& report,
                      const ReportAPIConfiguration& configuration);
    // A page of the distinct values a filter's column holds among the
    // report's records (empty texts left out), in collation order, from a
    // 1-based start, at most `limit`; saturated when none come after.
    struct FilterValuesPage {
        std::vector<std::string> values;
        bool saturated = true;
    };
    Result<FilterValuesPage> filterValues(const Scope& scope, const ReportDefinition& report,
                                          const std::string& filterLinkName, int start, int limit);
    // The minimum, maximum, average and total of each visible number column
    // over the records the query matches; none of them without a number.
    Result<std::vector<AggregateSummaryInfo>> aggregates(const Scope& scope, const ReportDefinition& report,
                                                         const ReportAPIConfiguration& configuration);

    // Adds a record of a form with its values (column link name, text) in
    // one transaction; the answer is the new record's ID. Given an ID (one
    // reserveRecordID handed out), a record already made with it is the
    // answer and nothing is added, so a retry never makes a second record.
    // Record IDs are never handed out twice.
    // An ordered insert (EditOptions) keeps its fields' turn, so an edit
    // the record takes later is after it, and its attempt's retry before.
    Result<std::string> insert(const Scope& scope, const std::string& formLinkName, const Values& values,
                               const std::optional<std::string>& recordID = std::nullopt,
                               const EditOptions& options = {});
    // The same for a write a person started, under its key (WriteKey.h): a
    // key already kept answers the record it was kept with and nothing is
    // added; else the record and its key are kept in one transaction, so a
    // death between them leaves neither and the retry stores it once.
    struct KeyedWrite {
        std::string key;
        std::string kind;
    };
    // A correction of a keyed entry's record (an entry whose earlier write
    // made it) replaces it as the options say.
    Result<std::string> insert(const Scope& scope, const std::string& formLinkName, const Values& values,
                               const KeyedWrite& keyed, const EditOptions& options = {});
    // The latest turn of a change the store holds (WriteOnce.h), 0 when
    // none or unreadable.
    long long latestTurn();
    // An ID for a record made later by insert.
    Result<std::string> reserveRecordID();
    // The records of a form in the order they were added: ID and values.
    struct StoredRecord {
        std::string recordID;
        Values values;
    };
    Result<std::vector<StoredRecord>> formRecords(const Scope& scope, const std::string& formLinkName);
    // A page of a form's records as a lookup lists them: the record's ID and
    // the text of its display column, in the order the records were added;
    // with a search text only records whose display text contains it (case-
    // and accent-blind). From a 0-based start, at most `limit`.
    struct LookupRecord {
        std::string recordID;
        std::string displayText;
    };
    Result<std::vector<LookupRecord>> lookupRecords(const Scope& scope, const std::string& formLinkName,
                                                    const std::string& displayColumn,
                                                    const std::string& search, int start, int limit);
    // The records a text may name as a link names a lookup's record: the one
    // whose ID it is, and those whose display text contains it (case- and
    // accent-blind), the ID's and the display texts equal to it first; at
    // most `limit`.
    Result<std::vector<LookupRecord>> lookupRecordsNamed(const Scope& scope, const std::string& formLinkName,
                                                         const std::string& displayColumn,
                                                         const std::string& text, int limit);
    // Generates a sample report's records once per database, in committed
    // parts: a seed cut off is gone on from its last part by the next one to
    // seed the report, one that fails takes back the parts it wrote itself,
    // and only its last part marks it seeded. On disk the
    // seed writes through a connection of its own, so the store's other calls
    // go on meanwhile, and a write of any process waits for one part at
    // most. The seed is that connection's while it lives: a seed of the
    // same report by another process (or store) is waited for, never taken
    // over nor undone. Then it makes every column's keys and folded texts,
    // in short parts: `recordsWritten` is told before, once the report's
    // pages can be read (ordered and searched in the query until the keys
    // are there).
    Result<Base::Unit> seedIfNeeded(const Scope& scope, const ReportDefinition& report,
                                    Base::UniqueFunction<void()> recordsWritten = {});
    // Whether the report has no records to seed, or they are seeded.
    Result<bool> isSeeded(const Scope& scope, const ReportDefinition& report);
    // The report's columns keep their keys and folded texts from now on:
    // every record added writes them with its values, and those of the
    // records already there are made off the caller's thread (their pages
    // ordered and searched in the query meanwhile). Told by whoever writes
    // the form's records, before the first, so that a report none of whose
    // pages was shown yet finds its first sorted page keyed. Told again
    // after the definition changed, it lists what was added. Nothing for a
    // store in memory or read only.
    void keepKeysOf(const Scope& scope, const ReportDefinition& report);
    // Waits until the keys the store makes off the caller's thread are made:
    // those of a report's columns its first page met without keys (records
    // written one by one), and those of a file from before.
    void waitForKeys();

    // Edits of existing records, each one transaction: an unknown ID fails
    // the whole call and changes nothing.
    // The stored values of one record, by column link name.
    Result<Values> values(const Scope& scope, const std::string& formLinkName, const std::string& recordID);
    // Given a key (a write a person started), each edit is made once: a key
    // already kept answers as its first write did and changes nothing, so the
    // retry of a delete whose answer came late neither fails on the records
    // it removed nor removes others; the key is kept in the edit's transaction.
    Result<Base::Unit> remove(const Scope& scope, const std::string& formLinkName,
                              const std::vector<std::string>& recordIDs,
                              const std::optional<KeyedWrite>& keyed = std::nullopt);
    // Copies of the records after the last one, in the given order, with
    // new IDs; the answer is the copies' IDs.
    Result<std::vector<std::string>> duplicate(const Scope& scope, const std::string& formLinkName,
                                               const std::vector<std::string>& recordIDs,
                                               const std::optional<KeyedWrite>& keyed = std::nullopt);
    // Sets the given columns of every record, each field sent (and each the
    // options name) replaced whole unless the options merge the columns in;
    // other fields keep their values.
    Result<Base::Unit> update(const Scope& scope, const std::string& formLinkName,
                              const std::vector<std::string>& recordIDs, const Values& values,
                              const std::optional<KeyedWrite>& keyed = std::nullopt,
                              const EditOptions& options = {});
    // The same, of the records that still exist: those gone (deleted
    // meanwhile) are left out and answered, their IDs in the order given;
    // asked again under its key it answers as its first write did.
    Result<std::vector<std::string>> updateExisting(const Scope& scope, const std::string& formLinkName,
                                                    const std::vector<std::string>& recordIDs,
                                                    const Values& values,
                                                    const std::optional<KeyedWrite>& keyed = std::nullopt,
                                                    const EditOptions& options = {});

    Result<Base::Unit> setSavedOffline(const Scope& scope, const std::string& reportLinkName, bool saved);
    bool isSavedOffline(const Scope& scope, const std::string& reportLinkName);
    // Whether the report's notifications are on, as the user last switched them.
    Result<Base::Unit> setNotificationEnabled(const Scope& scope, const std::string& reportLinkName,
                                              bool enabled);

private:
    class Impl;
    // Outlives every connection of the store (its seeds' too).
    std::shared_ptr<const void> m_fileUse;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace RIRavaRodidirov::Reports
