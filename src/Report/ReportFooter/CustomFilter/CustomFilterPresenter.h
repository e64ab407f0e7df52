#pragma once
// Choosing or removing a report's custom filter: the loader shows, the
// interactor changes the query and the report is fetched again from the
// server, also while the screen shows its offline copy (the server applies
// custom filters). The loader stays until the fetch's answer reaches the
// screen.

#include "RIRavaRodidirov/Report/ReportQuery.h"

namespace plexora {

class CustomFilterInteractorProtocol;
struct ReportServiceOperations;

class CustomFilterPresenterProtocol {
public:
    virtual ~CustomFilterPresenterProtocol();
    virtual void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) = 0;
    virtual void didRemoveCustomFilter() = 0;
};

class CustomFilterPresenter : public virtual CustomFilterPresenterProtocol {
public:
    ~CustomFilterPresenter() override;
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void didRemoveCustomFilter() override;

protected:
    // The loader without a message, when there is a view.
    virtual void showCustomFilterLoader() = 0;
    virtual CustomFilterInteractorProtocol* customFilterInteractor() const = 0;
    virtual void refreshOnlineReportAfter(const ReportServiceOperations& after, bool shouldCacheResponse) = 0;
};

}  // namespace plexora
