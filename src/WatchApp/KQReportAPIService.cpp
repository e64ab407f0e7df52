/*
 * Turns two callback-style calls of the shared core report service into promises that callers can
 * wait on together. Each method derives the report info from the component, starts the call as its
 * promise is built, and settles the promise with the Result handed to the callback, be it a value
 * or an error.
 */
#include "WatchApp/KQReportAPIService.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ReportService.h"

#include "Promise/Promise.h"

namespace plexora {

Promises::Promise<RIRavaRodidirov::ListReport> KQReportAPIService::fetchListReport(
    const RIRavaRodidirov::Component& component,
    const RIRavaRodidirov::ListReportAPIConfiguration& listReportAPIInfo, bool shouldCacheResponse) {
    // The outer lambda holds the arguments by reference, so it has to run before this method
    // returns.
    return Promises::Promise<RIRavaRodidirov::ListReport>(
        [&](Promises::Resolver<RIRavaRodidirov::ListReport> resolver) {
            // The callback keeps its own copy of the resolver, since the answer may come after
            // this method has returned.
            RIRavaRodidirov::KQReportService::shared()->fetchListReport(
                RIRavaRodidirov::Reports::reportInfo(component), listReportAPIInfo,
                [resolver](RIRavaRodidirov::Result<RIRavaRodidirov::ListReport> result) {
                    resolver.resolve(std::move(result));
                },
                shouldCacheResponse);
        });
}

Promises::Promise<int> KQReportAPIService::fetchTotalRecordsCount(
    const RIRavaRodidirov::Component& report, const RIRavaRodidirov::ReportAPIConfiguration& apiConfig) {
    return Promises::Promise<int>([&](Promises::Resolver<int> resolver) {
        RIRavaRodidirov::KQReportService::shared()->fetchTotalRecordsCount(
            RIRavaRodidirov::Reports::reportInfo(report), apiConfig,
            [resolver](RIRavaRodidirov::Result<int> result) { resolver.resolve(std::move(result)); });
    });
}

}  // namespace plexora
