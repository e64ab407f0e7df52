/*
 * Looks a document up by record ID and downloads it on a miss. A hit returns a promise that is
 * already fulfilled, without calling the service. On a miss the returned promise passes the
 * document on to the caller after the continuation has stored it.
 */
#include "Report/DetailView/SummaryLayouts/CustomSummaryStore.h"

#include "Base/WeakCallback.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

CustomSummaryStore::CustomSummaryStore() = default;
CustomSummaryStore::~CustomSummaryStore() = default;

Promises::Promise<Foundation::Data> CustomSummaryStore::retrieveSummary(
    const RR::Reports::Record& record, const RR::ComponentProtocol& component) {
    // Copied because the continuation can outlive the record reference. The component is not part
    // of the key, so one store must serve a single report.
    const auto key = record.recordID;
    const auto cached = customSummaryDictionary.find(key);
    if (cached != customSummaryDictionary.end())
        return Promises::Promise<Foundation::Data>::value(cached->second);
    // The answer is kept from its continuation, which runs on the main
    // queue whatever queue the service answered on.
    std::weak_ptr<CustomSummaryStore> store = weak_from_this();
    // The weak reference lets the store go away during a download; the answer is then not kept.
    return ReportServicePromises::exportCustomRecordSummary(key, RR::Reports::reportInfo(component),
                                                            std::nullopt, std::nullopt)
        .get(Base::weakCallback(store, [key](CustomSummaryStore& cache, const Foundation::Data& document) {
            cache.customSummaryDictionary[key] = document;
        }));
}

}  // namespace plexora
