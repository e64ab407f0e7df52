#pragma once
// The cache behind the record summaries of one load of a report: per data
// block and record, the related view's records fetched so far and whether
// the server may hold more; per record, its comment count. One store
// belongs to each report screen, which makes a new one on every fetch or
// refresh, so a related block is asked for once per load. Main queue only.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Promise/Promise.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace plexora {

class DatablockSummaryStore : public std::enable_shared_from_this<DatablockSummaryStore> {
public:
    // The related view's records, and whether the last page fetched was full.
    struct RelatedBlock {
        RIRavaRodidirov::ListReport report;
        bool canLoadMore = false;
    };
    // A full page holds this many records or more.
    static constexpr std::size_t fullPage = 50;

    DatablockSummaryStore();
    ~DatablockSummaryStore();

    // The block's records for the record: from the cache, else fetched and kept.
    Promises::Promise<RelatedBlock> retrieveRelatedBlockReport(
        const RIRavaRodidirov::Reports::DataBlock& block, const RIRavaRodidirov::Reports::Record& record,
        const RIRavaRodidirov::ListReport& report);
    // The next page joined onto the cached records; fails (invalid state)
    // before the block was retrieved for the record.
    Promises::Promise<RelatedBlock> loadMoreRecordsInRelatedBlockReport(
        const RIRavaRodidirov::Reports::DataBlock& block, const RIRavaRodidirov::Reports::Record& record,
        const RIRavaRodidirov::ListReport& report);
    // Never cached.
    Promises::Promise<RIRavaRodidirov::Reports::BlueprintInfo> retrieveBlueprint(
        const RIRavaRodidirov::Reports::Record& record, const RIRavaRodidirov::ListReport& report);
    // Each record's count, or 0 without one; counts already kept stay.
    void populateCommentsCountDict(const RIRavaRodidirov::Reports::RecordList& records);

    // Keyed by the block's view ID, "(in)" and the record's ID.
    std::map<std::string, RelatedBlock> datablockDictionary;
    std::map<std::string, int> commentCountDictionary;

    static std::string key(const RIRavaRodidirov::Reports::DataBlock& block,
                           const RIRavaRodidirov::Reports::Record& record);
};

}  // namespace plexora
