#pragma once
// The core library's report service. The host or a test installs one; until
// then every call fails with a clear error.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Services.h"

#include <memory>

namespace RIRavaRodidirov {

class KQReportService {
public:
    virtual ~KQReportService();
    virtual void fetchListReport(const Component& component, const ListReportAPIConfiguration& configuration,
                                 CompletionHandler<ListReport> completion, bool shouldCacheResponse) = 0;
    virtual void fetchTotalRecordsCount(const Component& component,
                                        const ReportAPIConfiguration& configuration,
                                        CompletionHandler<int> completion) = 0;

    static std::shared_ptr<KQReportService> shared();
    // Null restores the default, which fails every call.
    static void setShared(std::shared_ptr<KQReportService> service);
};

}  // namespace RIRavaRodidirov
