#pragma once
// The presenter side of a report load: what the interactor hands over and
// the shared handling that stores it, ends the loader the operation
// started, switches the view between loaded and empty states, tells the
// module's delegate and runs what a custom action or delete returned.

#include "Report/ReportLoading/ReportPresenterProtocol.h"

namespace plexora {

class ReportDataLoadOutputProtocol {
public:
    using Completion = std::function<void()>;
    virtual ~ReportDataLoadOutputProtocol();
    virtual void onlineReport(const std::optional<RIRavaRodidirov::Reports::ChildReport>& report,
                              const RIRavaRodidirov::Reports::RecordList& records,
                              const std::vector<RIRavaRodidirov::Reports::Group>& groups,
                              std::optional<int> totalRecordsCount,
                              const ReportServiceOperations& loadedAfter, Completion completion) = 0;
    virtual void offlineReport(const std::optional<RIRavaRodidirov::Reports::ChildReport>& report,
                               const RIRavaRodidirov::Reports::RecordList& records,
                               const std::vector<RIRavaRodidirov::Reports::Group>& groups,
                               std::optional<int> totalRecordsCount,
                               const ReportServiceOperations& loadedAfter, Completion completion) = 0;
    virtual void dataLoaded(const Base::Error& error) = 0;
    virtual void updateRecordCount(std::optional<int> count) = 0;
    // The count request failed; as no count where that is not said apart.
    virtual void recordCountFailed() { updateRecordCount(std::nullopt); }
};

class ReportDataLoadOutput : public virtual ReportPresenterProperties, public ReportDataLoadOutputProtocol {
public:
    // An absent report changes nothing and never calls the completion.
    void onlineReport(const std::optional<RIRavaRodidirov::Reports::ChildReport>& report,
                      const RIRavaRodidirov::Reports::RecordList& records,
                      const std::vector<RIRavaRodidirov::Reports::Group>& groups,
                      std::optional<int> totalRecordsCount, const ReportServiceOperations& loadedAfter,
                      Completion completion) override;
    void offlineReport(const std::optional<RIRavaRodidirov::Reports::ChildReport>& report,
                       const RIRavaRodidirov::Reports::RecordList& records,
                       const std::vector<RIRavaRodidirov::Reports::Group>& groups,
                       std::optional<int> totalRecordsCount, const ReportServiceOperations& loadedAfter,
                       Completion completion) override;

    virtual void handleViewForNoDataState(const ReportServiceOperations& operation) = 0;
    virtual void handleViewForLoadedState(const ReportServiceOperations& operation) = 0;

protected:
    void refreshView(const ReportServiceOperations& operation, const Completion& completion);
    void handleCustomActionResponse(const RIRavaRodidirov::Reports::CustomActionResponse& response);
    void execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
                 const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol);

private:
    // Online and offline answers are handled alike.
    void report(const std::optional<RIRavaRodidirov::Reports::ChildReport>& report,
                const RIRavaRodidirov::Reports::RecordList& records,
                const std::vector<RIRavaRodidirov::Reports::Group>& groups,
                std::optional<int> totalRecordsCount, const ReportServiceOperations& operation,
                const Completion& completion);
    std::optional<RIRavaRodidirov::Component> componentForDelegate() const;
    void notifyDelegate(const ReportServiceOperations& operation,
                        const std::optional<RIRavaRodidirov::Component>& component);
    bool isThisPresenter(const std::shared_ptr<const void>& presenter) const;
};

}  // namespace plexora
