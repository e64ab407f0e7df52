#pragma once
// What the phone list and the tablet grid of a form's stored records do
// alike: read the records, open one in the form or add one, delete one, and
// answer the pager and the form when they report back. Each screen gives its
// refresh step and how it presents.

#include "Dispatcher/ModuleProtocols.h"
#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"
#include "PluginController/Views/OfflineEntriesActions.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/OfflineEntries.h"

#include "Base/Error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class OfflineRecordFlows : public OfflineSummaryViewControllerDelegate, public FormModuleDelegate {
public:
    OfflineRecordFlows(RIRavaRodidirov::FormInfo formInfo, OfflineScreenState state);
    ~OfflineRecordFlows() override;

    const RIRavaRodidirov::FormInfo& formInfo() const { return m_formInfo; }
    const std::optional<RIRavaRodidirov::OfflineReport>& offlineReport() const { return m_offlineReport; }
    OfflineScreenState state() const { return m_state; }
    // The record of a row; none without a report or beyond its records.
    std::optional<RIRavaRodidirov::OfflineRecord> record(long row) const;

    // Replaces the report with the store's; the completion runs only then
    // (a failed read is printed and changes nothing).
    void loadRecords(std::function<void()> completion);
    // Reads the store, then refreshes the screen on the main queue.
    void loadData();
    // Deletes without asking; on success the record leaves the report too.
    void deleteRecord(const RIRavaRodidirov::OfflineRecord& record, std::function<void()> completion);
    // A delete that failed: said over the screen on top, the entry kept.
    void showDeleteFailure(const Base::Error& error);
    void showEditFormView(long row);
    void presentAddFormViewController();
    // The form's name as the screen's title, and an add button on its bar
    // that opens a new entry of the form.
    void placeTitleAndAddButton();

    // --- The pager and the form ----------------------------------------------------
    void summaryViewControllerDidDelete(OfflineSummaryViewController& pager,
                                        const RIRavaRodidirov::OfflineRecord& record,
                                        const RIRavaRodidirov::OfflineReport& report) override;
    void summaryViewControllerDidEdit(OfflineSummaryViewController& pager,
                                      const RIRavaRodidirov::OfflineRecord& record,
                                      const RIRavaRodidirov::OfflineReport& report) override;
    void formSubmissionCompleted(bool executesTasksOnDismissal) override;

protected:
    virtual void refreshStep() = 0;
    // A first read of the records that failed, said in place of the list.
    virtual void showContentFailure(const std::string& message) = 0;
    virtual UIKit::UIViewController& flowScreen() = 0;
    virtual void presentFlowScreen(std::shared_ptr<UIKit::UIViewController> controller) = 0;
    // The row of the record the open pager shows once the rows were loaded
    // again (a list screen marks none).
    virtual void markShownRecord(long) {}
    std::weak_ptr<OfflineRecordFlows> weakFlows();
    // The pager's report after the screen's own has changed.
    void handReportTo(const std::weak_ptr<OfflineSummaryViewController>& pager);

private:
    void showLoadFailure(const Base::Error& error);
    void askStoreAfterDelete(const RIRavaRodidirov::OfflineRecord& record,
                             const std::shared_ptr<std::function<void()>>& done,
                             const std::string& mayBeMade);
    void showDeleteAlert(const std::string& message);
    RIRavaRodidirov::FormInfo m_formInfo;
    std::optional<RIRavaRodidirov::OfflineReport> m_offlineReport;
    OfflineScreenState m_state;
};

}  // namespace plexora
