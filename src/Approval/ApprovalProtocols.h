#pragma once
// The roles through which the approval screens reach one another: the list
// screen (its tasks removed after an action), the tablet split screen (the
// summary pane it shows, the list it holds, the loader over both), the
// summary screens, and the form filter's answer to the list.

#include "PluginController/Views/ActionLoadingProtocol.h"
#include "RIRavaRodidirov/Approval.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ApprovalListViewController;

// The filter's choice; none stands for all forms.
class ApprovalFormListOutputProtocol {
public:
    virtual ~ApprovalFormListOutputProtocol();
    virtual void loadApprovalForm(const std::optional<RIRavaRodidirov::ApprovalForm>& form) = 0;
};

// The list screen as the action screen finds it on a navigation stack.
class ApprovalPopListProtocol {
public:
    virtual ~ApprovalPopListProtocol();
    // Takes the tasks of the record out of the list.
    virtual void removeRecord(const std::string& recordID) = 0;
};

class ApprovalListSplitViewProtocol : public virtual ActionLoadingProtocol {
public:
    ~ApprovalListSplitViewProtocol() override;
    // Shows the task's summary; none: the empty summary pane.
    virtual void openApprovalTask(const std::optional<RIRavaRodidirov::ApprovalTask>& task) = 0;
    virtual std::shared_ptr<ApprovalListViewController> approvalListViewController() const = 0;
};

class ApprovalSummaryPresenterProtcol;

// A summary that holds no values, no history and no action to take.
bool isEmptySummary(const RIRavaRodidirov::ApprovalSummary& summary);

class ApprovalSummaryViewProtocol {
public:
    virtual ~ApprovalSummaryViewProtocol();
    virtual std::shared_ptr<ApprovalSummaryPresenterProtcol> presenter() const = 0;
    virtual void setPresenter(std::shared_ptr<ApprovalSummaryPresenterProtcol> presenter) = 0;
    virtual void showSummaryLoader() = 0;
    // The presenter's hides before each result: the loader and any message.
    virtual void hideSummaryLoaders() = 0;
    virtual void load(const RIRavaRodidirov::ApprovalSummary& approvalSummary) = 0;
    virtual void load(const Base::Error& error) = 0;
    // Loader shown, the summary fetched again.
    virtual void reloadView() = 0;
};

}  // namespace plexora
