/*
 * Fetches the related records that belong to a record's data blocks, page by page, and keeps each
 * answer in a map keyed by block and record. Retrieving answers from that map when it can, else
 * builds a request and asks the report service; loading more starts from the kept entry, so a
 * retrieve must have succeeded first. Both turn the service's completion handler into a promise
 * and write the result back in a continuation that holds the store only weakly. Blueprint info
 * bypasses the map, and comment counts are filled in from records already at hand.
 */
#include "Report/DetailView/SummaryLayouts/DatablockSummaryStore.h"

#include "Report/ReportEnums.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include "RIRavaRodidirov/ReportService.h"

#include "Base/WeakCallback.h"

#include <memory>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RelatedBlock = DatablockSummaryStore::RelatedBlock;

namespace {

// The report a related block's request names: the hierarchy's when the
// report was opened from another one, else its own, as a report component.
struct DatablockRequest {
    RR::Reports::ReportInfo info;
    std::string recordID;
    RR::ReportAPIConfiguration configuration;
};

// Without a hierarchy the request carries the record's own ID and the report's component. With
// one, the ID becomes the hierarchy's parent record ID, even when the hierarchy names no parent
// report and the component stays the report's own.
DatablockRequest datablockRequest(const RR::Reports::Record& record, const RR::ListReport& report) {
    DatablockRequest request;
    std::shared_ptr<const RR::Component> base = report.component;
    request.recordID = record.recordID;
    if (report.hierarchy) {
        if (report.hierarchy->parentReport) base = report.hierarchy->parentReport;
        request.recordID = report.hierarchy->parentRecordID;
    }
    // With neither a component nor a parent report, the info stays default-constructed and the
    // request still goes out with its record ID.
    if (base) {
        RR::Component component(base->application(), base->linkName(), base->componentName(),
                                RR::ComponentType::report, base->notificationEnabled(), {},
                                base->environmentInfo(), std::nullopt, std::nullopt);
        component.setOpenUrlInfo(base->openUrlInfo());
        request.info = RR::Reports::reportInfo(component);
    }
    request.configuration.recordID = request.recordID;
    request.configuration.reportHierarchy = report.hierarchy;
    return request;
}

// Adapts a service call that takes a completion handler to a promise. The handler copies the
// resolver, so it can outlive this function and answer later.
template <class Call>
Promises::Promise<RR::ListReport> relatedPage(Call call) {
    return Promises::Promise<RR::ListReport>([&](Promises::Resolver<RR::ListReport> resolver) {
        call(RR::CompletionHandler<RR::ListReport>(
            [resolver](RR::Result<RR::ListReport> result) { resolver.resolve(std::move(result)); }));
    });
}

}  // namespace

DatablockSummaryStore::DatablockSummaryStore() = default;
DatablockSummaryStore::~DatablockSummaryStore() = default;

std::string DatablockSummaryStore::key(const RR::Reports::DataBlock& block,
                                       const RR::Reports::Record& record) {
    // Block view "V1" and record "R2" give "V1(in)R2", so one block shown under two records keeps
    // two separate entries.
    return block.viewID + "(in)" + record.recordID;
}

Promises::Promise<RelatedBlock> DatablockSummaryStore::retrieveRelatedBlockReport(
    const RR::Reports::DataBlock& block, const RR::Reports::Record& record, const RR::ListReport& report) {
    const auto cacheKey = key(block, record);
    if (auto cached = datablockDictionary.find(cacheKey); cached != datablockDictionary.end())
        return Promises::Promise<RelatedBlock>::value(cached->second);
    // An entry is written only once a page has arrived. A failed fetch leaves none behind, and the
    // next call for the same key goes to the service again.
    auto request = datablockRequest(record, report);
    auto page = relatedPage([&](auto handler) {
        RR::KQReportService::shared()->fetchRelatedReport(request.recordID, request.info, block,
                                                          request.configuration, std::move(handler));
    });
    // The continuation runs on the main queue, where the cache is written.
    std::weak_ptr<DatablockSummaryStore> weak = weak_from_this();
    return page.then([weak, cacheKey](const RR::ListReport& fetched) {
        RelatedBlock entry{fetched, fetched.records.size() >= fullPage};
        // A store dropped by a refresh keeps nothing; the answer still goes out.
        if (auto store = weak.lock()) store->datablockDictionary[cacheKey] = entry;
        return entry;
    });
}

Promises::Promise<RelatedBlock> DatablockSummaryStore::loadMoreRecordsInRelatedBlockReport(
    const RR::Reports::DataBlock& block, const RR::Reports::Record& record, const RR::ListReport& report) {
    const auto cacheKey = key(block, record);
    auto cached = datablockDictionary.find(cacheKey);
    if (cached == datablockDictionary.end())
        return Promises::Promise<RelatedBlock>::error(ReportUIError::make(ReportUIError::Code::invalidState));
    // A copy, because the continuation appends to it. The cached entry stays whole until the next
    // page has arrived, so a failed load loses no records.
    auto loaded = cached->second.report;
    auto request = datablockRequest(record, report);
    auto page = relatedPage([&](auto handler) {
        RR::KQReportService::shared()->loadMoreRecordsInRelatedReport(
            loaded, record.recordID, request.info, block, request.configuration, std::move(handler));
    });
    std::weak_ptr<DatablockSummaryStore> weak = weak_from_this();
    return page.then([weak, cacheKey, loaded](const RR::ListReport& next) mutable {
        loaded.append(next);
        // Judged by the new page alone and not by the joined total: 50 kept records and a page of
        // 20 give 70 records and no further page. A total of exactly 50 offers one more load,
        // which brings an empty page and ends it.
        RelatedBlock entry{std::move(loaded), next.records.size() >= fullPage};
        if (auto store = weak.lock()) store->datablockDictionary[cacheKey] = entry;
        return entry;
    });
}

Promises::Promise<RR::Reports::BlueprintInfo> DatablockSummaryStore::retrieveBlueprint(
    const RR::Reports::Record& record, const RR::ListReport& report) {
    // The blueprint is asked for through the base report, so a report without one fails at once
    // and no request is sent.
    if (!report.baseReport)
        return Promises::Promise<RR::Reports::BlueprintInfo>::error(
            ReportUIError::make(ReportUIError::Code::invalidState));
    return ReportServicePromises::fetchBlueprintInfo(*report.baseReport, record);
}

void DatablockSummaryStore::populateCommentsCountDict(const RR::Reports::RecordList& records) {
    for (const auto& record : records)
        commentCountDictionary.try_emplace(record.recordID, record.commentCount.value_or(0));
}

}  // namespace plexora
