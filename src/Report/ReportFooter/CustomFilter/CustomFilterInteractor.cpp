/*
 * Edits the custom filter directly in the report the adopter supplies and does nothing while there
 * is no report. No fetch is started here.
 */
#include "Report/ReportFooter/CustomFilter/CustomFilterInteractor.h"

namespace plexora {

CustomFilterInteractorProtocol::~CustomFilterInteractorProtocol() = default;
CustomFilterInteractor::~CustomFilterInteractor() = default;

void CustomFilterInteractor::applyCustomFilter(const RIRavaRodidirov::Reports::CustomFilter& filter) {
    // Bound by reference, since an edit to a copy would never reach the adopter's report.
    auto& report = customFilterReport();
    if (!report) return;
    if (!report->queryItems) report->queryItems = RIRavaRodidirov::Reports::ReportQueryItems{};
    report->queryItems->selectedCustomFilter = filter;
}

void CustomFilterInteractor::removeCustomFilter() {
    auto& report = customFilterReport();
    if (!report || !report->queryItems) return;
    report->queryItems->selectedCustomFilter.reset();
}

}  // namespace plexora
