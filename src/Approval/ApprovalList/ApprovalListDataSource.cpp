#include "Approval/ApprovalList/ApprovalListDataSource.h"

#include "Approval/ApprovalConstants.h"
#include "Approval/ApprovalList/ApprovalListCells.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/IndexPath.h"
#include "UIKit/UITableView.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;

ApprovalListViewModel::ApprovalListViewModel(const RR::ApprovalTask& approvalTask)
    : status(approvalTask.status), formName(approvalTask.form.displayName), submitter(approvalTask.submitter) {
    Foundation::DateFormatter formatter;
    formatter.setDateFormat("HH:mm:ss");
    if (auto time = formatter.date(approvalTask.submittedTime)) {
        formatter.setDateFormat("h:mm a");
        displayTime = formatter.string(*time);
    } else {
        displayTime = approvalTask.submittedTime;
    }
    for (const auto& value : approvalTask.recordValues) {
        const auto* text = value.value.get<RR::Reports::TextValue>();
        if (!text) continue;
        if (!recordText.empty() && !text->text.empty()) recordText += ", ";
        recordText += text->text;
    }
}

ApprovalListDataSource::ApprovalListDataSource(ApprovalListStatus approvalListStatus)
    : m_listStatus(std::move(approvalListStatus)) {
    if (const auto* approval = std::get_if<RR::Approval>(&m_listStatus)) {
        m_approval = *approval;
        m_groupedTasks = getGroupedApprovalTaskFromApproval(*approval);
    }
}

std::vector<std::vector<RR::ApprovalTask>> ApprovalListDataSource::getGroupedApprovalTaskFromApproval(
    const RR::Approval& approval) {
    std::vector<std::vector<RR::ApprovalTask>> groups;
    for (const auto& task : approval.approvalTasks) {
        if (groups.empty() || groups.back().front().submittedDate.timeIntervalSince1970 !=
                                  task.submittedDate.timeIntervalSince1970) {
            groups.push_back({task});
        } else {
            groups.back().push_back(task);
        }
    }
    return groups;
}

ApprovalListDataSource::TitleInfo ApprovalListDataSource::getTitleInfo() const {
    TitleInfo info;
    if (!m_approval) return info;
    const auto& forms = m_approval->forms;
    if (m_selectedForm) {
        info.subTitle = m_selectedForm->displayName;
    } else if (m_approval->listKind == RR::ComponentType::pendingApprovals && forms.size() >= 2) {
        info.subTitle = ApprovalConstants::allForms();
    } else if (!forms.empty()) {
        info.subTitle = forms.front().displayName;
    }
    info.showsDropDownArrow = forms.size() != 1;
    return info;
}

std::string ApprovalListDataSource::sectionTitle(long section) const {
    if (section < 0 || section >= static_cast<long>(m_groupedTasks.size())) return "";
    const auto& group = m_groupedTasks[static_cast<std::size_t>(section)];
    if (group.empty()) return "";
    Foundation::DateFormatter formatter;
    formatter.setDateFormat("EEEE, MMM dd, yyyy");
    return formatter.string(group.front().submittedDate);
}

const RR::ApprovalTask* ApprovalListDataSource::task(const Foundation::IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(m_groupedTasks.size())) return nullptr;
    const auto& group = m_groupedTasks[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(group.size())) return nullptr;
    return &group[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<UIKit::UITableViewCell> ApprovalListDataSource::cellforRow(const Foundation::IndexPath& indexPath,
                                                                         UIKit::UITableView& tableView) const {
    const bool pending = m_approval && m_approval->listKind == RR::ComponentType::pendingApprovals;
    if (pending) return tableView.dequeue<ApprovalPendingListTableViewCell>(indexPath);
    return tableView.dequeue<ApprovalCompletedListTableViewCell>(indexPath);
}

void ApprovalListDataSource::removeRecord(const std::string& recordID) {
    for (auto& group : m_groupedTasks) {
        group.erase(std::remove_if(group.begin(), group.end(),
                                   [&](const RR::ApprovalTask& task) { return task.recordID == recordID; }),
                    group.end());
    }
}

std::optional<RR::ApprovalTask> ApprovalListDataSource::initialTask() const {
    for (const auto& group : m_groupedTasks)
        if (!group.empty()) return group.front();
    return std::nullopt;
}

}  // namespace plexora
