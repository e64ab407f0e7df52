#pragma once
// The custom filter in force on a report: at most one, held in the report's
// query items beside the search, filters, grouping and sorting, which it
// leaves as they are. Adopters give the mixin their report.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <optional>

namespace plexora {

class CustomFilterInteractorProtocol {
public:
    virtual ~CustomFilterInteractorProtocol();
    virtual void applyCustomFilter(const RIRavaRodidirov::Reports::CustomFilter& filter) = 0;
    virtual void removeCustomFilter() = 0;
};

class CustomFilterInteractor : public virtual CustomFilterInteractorProtocol {
public:
    ~CustomFilterInteractor() override;
    // Makes query items when the report has none.
    void applyCustomFilter(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    // Makes none when the report has none.
    void removeCustomFilter() override;

protected:
    virtual std::optional<RIRavaRodidirov::ListReport>& customFilterReport() = 0;
};

}  // namespace plexora
