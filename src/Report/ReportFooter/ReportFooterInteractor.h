#pragma once
// Applying and clearing a footer operation's result on the report an
// interactor holds: the query items change in place (show or hide columns
// changes the columns' hidden flags instead), every applied search goes into
// the search history, and the answer is the query items the report now has.
// Adopters give the mixin their report.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <optional>

namespace plexora {

struct ReportFooterOperation;

class ReportFooterInteractorProtocol {
public:
    virtual ~ReportFooterInteractorProtocol();
    // None without a report.
    virtual std::optional<RIRavaRodidirov::Reports::ReportQueryItems> applyFooterOperation(
        const ReportFooterOperation& operation) = 0;
    // None without a report or without query items (none are made).
    virtual std::optional<RIRavaRodidirov::Reports::ReportQueryItems> clearFooterOperation(
        const ReportFooterOperation& operation) = 0;
};

class ReportFooterInteractor : public virtual ReportFooterInteractorProtocol {
public:
    ~ReportFooterInteractor() override;
    std::optional<RIRavaRodidirov::Reports::ReportQueryItems> applyFooterOperation(
        const ReportFooterOperation& operation) override;
    std::optional<RIRavaRodidirov::Reports::ReportQueryItems> clearFooterOperation(
        const ReportFooterOperation& operation) override;

protected:
    // The report the operations change in place.
    virtual std::optional<RIRavaRodidirov::ListReport>& footerReport() = 0;
};

}  // namespace plexora
