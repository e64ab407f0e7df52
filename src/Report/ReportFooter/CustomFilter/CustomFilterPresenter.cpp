/*
 * Runs both choices through the same fixed steps: loader, query edit, then a refetch that skips
 * response caching.
 */
#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"

#include "Report/ReportEnums.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterInteractor.h"

namespace plexora {

CustomFilterPresenterProtocol::~CustomFilterPresenterProtocol() = default;
CustomFilterPresenter::~CustomFilterPresenter() = default;

void CustomFilterPresenter::didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) {
    showCustomFilterLoader();
    // Edited before the refetch is asked for, so the query already holds the new choice. Without
    // an interactor the refetch still runs.
    if (auto* interactor = customFilterInteractor()) interactor->applyCustomFilter(filter);
    refreshOnlineReportAfter(ReportServiceOperations::refreshRecords(), ResponseCaching::skip);
}

void CustomFilterPresenter::didRemoveCustomFilter() {
    showCustomFilterLoader();
    if (auto* interactor = customFilterInteractor()) interactor->removeCustomFilter();
    refreshOnlineReportAfter(ReportServiceOperations::refreshRecords(), ResponseCaching::skip);
}

}  // namespace plexora
