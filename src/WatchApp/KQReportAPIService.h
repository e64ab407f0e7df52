/*
 * Starts list-report calls of the core service and hands back promises, one for a page of records
 * and one for the total count, without keeping any state.
 */
#pragma once
// Promise forms of the core report service's list-report calls.

#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

namespace Promises {
// Declared only, so a caller that uses a returned promise has to include Promise/Promise.h itself.
template <class T>
class Promise;
}

namespace plexora {

class KQReportAPIService {
public:
    static Promises::Promise<RIRavaRodidirov::ListReport> fetchListReport(
        const RIRavaRodidirov::Component& component,
        const RIRavaRodidirov::ListReportAPIConfiguration& listReportAPIInfo, bool shouldCacheResponse);
    static Promises::Promise<int> fetchTotalRecordsCount(
        const RIRavaRodidirov::Component& report, const RIRavaRodidirov::ReportAPIConfiguration& apiConfig);
};

}  // namespace plexora
