#pragma once
// What the approval list shows: the tasks of one answer split into day
// groups (a group per run of tasks submitted on the same day, in server
// order), the form chosen in the filter, the navigation subtitle, and each
// row's view model.

#include "RIRavaRodidirov/Approval.h"

#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

// One row as it reads: display time "h:mm a" (the text as it came when it
// is not "HH:mm:ss"), the record's texts joined by ", ".
struct ApprovalListViewModel {
    explicit ApprovalListViewModel(const RIRavaRodidirov::ApprovalTask& approvalTask);
    RIRavaRodidirov::ApprovalStatus status;
    std::string formName;
    std::string displayTime;
    std::string submitter;
    std::string recordText;
};

class ApprovalListDataSource {
public:
    struct Loading {};
    using ApprovalListStatus = std::variant<Loading, RIRavaRodidirov::Approval>;

    explicit ApprovalListDataSource(ApprovalListStatus approvalListStatus = Loading{});

    struct TitleInfo {
        std::string title;
        std::string subTitle;
        bool showsDropDownArrow = false;
    };

    const std::optional<RIRavaRodidirov::Approval>& approval() const { return m_approval; }
    const std::optional<RIRavaRodidirov::ApprovalForm>& selectedForm() const { return m_selectedForm; }
    void setSelectedForm(std::optional<RIRavaRodidirov::ApprovalForm> form) { m_selectedForm = std::move(form); }
    const std::vector<std::vector<RIRavaRodidirov::ApprovalTask>>& groupedTasks() const { return m_groupedTasks; }

    TitleInfo getTitleInfo() const;
    // "EEEE, MMM dd, yyyy" of the group's first task; "" for an empty group.
    std::string sectionTitle(long section) const;
    std::shared_ptr<UIKit::UITableViewCell> cellforRow(const Foundation::IndexPath& indexPath,
                                                       UIKit::UITableView& tableView) const;
    // Every task of the record leaves its group; emptied groups stay.
    void removeRecord(const std::string& recordID);
    // The first task of the first group that has one.
    std::optional<RIRavaRodidirov::ApprovalTask> initialTask() const;
    const RIRavaRodidirov::ApprovalTask* task(const Foundation::IndexPath& indexPath) const;

    static std::vector<std::vector<RIRavaRodidirov::ApprovalTask>> getGroupedApprovalTaskFromApproval(
        const RIRavaRodidirov::Approval& approval);

private:
    ApprovalListStatus m_listStatus;
    std::optional<RIRavaRodidirov::Approval> m_approval;
    std::optional<RIRavaRodidirov::ApprovalForm> m_selectedForm;
    std::vector<std::vector<RIRavaRodidirov::ApprovalTask>> m_groupedTasks;
};

}  // namespace plexora
