#include "RIRavaRodidirov/Report/AutofilterAPIService.h"

#include "RIRavaRodidirov/ReportService.h"

#include "Promise/Promise.h"

#include <atomic>

namespace RIRavaRodidirov {

namespace {

std::atomic<bool> autoFilterSeparation{true};

}  // namespace

Promises::Promise<std::vector<Reports::Filter>> AutofilterAPIService::getSpecificFieldFilters(
    const std::optional<std::string>& fieldLinkName, std::optional<int> from,
    const std::optional<std::string>& optionDigest, bool isForAllOption) const {
    using P = Promises::Promise<std::vector<Reports::Filter>>;
    if (!m_report) return P::error(Base::makeError<Base::GenericError>("The auto filter has no report."));
    const auto info = Reports::reportInfo(*m_report);
    return P([&](Promises::Resolver<std::vector<Reports::Filter>> resolver) {
        KQReportService::shared()->fetchFilterOptions(
            info, fieldLinkName, from, optionDigest, isForAllOption,
            CompletionHandler<std::vector<Reports::Filter>>(
                [resolver](Result<std::vector<Reports::Filter>> result) {
                    resolver.resolve(std::move(result));
                }));
    });
}

bool ReportVersionManager::supportAutoFilterSeperation() {
    return autoFilterSeparation.load();
}

void ReportVersionManager::setSupportAutoFilterSeperation(bool supported) {
    autoFilterSeparation.store(supported);
}

}  // namespace RIRavaRodidirov
