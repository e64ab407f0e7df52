#pragma once
// The rows of the approval list: the form's name with the submission time
// beside it and a disclosure arrow, the submitter, and the record's values
// in a line. A completed task's row leads with its status dot; a pending
// task's row keeps a 1-point indicator that shows nothing.

#include "Approval/ApprovalList/ApprovalListDataSource.h"

#include "UIKit/UITableViewCell.h"

#include <memory>

namespace plexora {

class ApprovalListCellProtocol {
public:
    virtual ~ApprovalListCellProtocol();
    virtual void refreshViewWithViewModel(const ApprovalListViewModel& viewModel) = 0;
};

// Places the six views of a row in its content view.
struct ApprovalTaskListLayout {
    std::shared_ptr<UIKit::UIImageView> disclosureIndicator;
    std::shared_ptr<UIKit::UILabel> formNameLabel;
    std::shared_ptr<UIKit::UILabel> submitterLabel;
    std::shared_ptr<UIKit::UILabel> submittedTimeLabel;
    std::shared_ptr<UIKit::UILabel> recordValueLabel;
    std::shared_ptr<UIKit::UIImageView> statusIndicator;
    bool isPending = true;

    void constructApprovalListInContainerView(UIKit::UIView& contentView) const;
};

class ApprovalListTableViewCell : public UIKit::UITableViewCell, public ApprovalListCellProtocol {
public:
    ApprovalListTableViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier, bool isPending);
    ~ApprovalListTableViewCell() override;

    void refreshViewWithViewModel(const ApprovalListViewModel& viewModel) override;

    UIKit::UILabel& submitterLabel() const { return *m_layout.submitterLabel; }
    UIKit::UILabel& formNameLabel() const { return *m_layout.formNameLabel; }
    UIKit::UILabel& recordValueLabel() const { return *m_layout.recordValueLabel; }
    UIKit::UILabel& submittedTimeLabel() const { return *m_layout.submittedTimeLabel; }
    UIKit::UIImageView& statusIndicator() const { return *m_layout.statusIndicator; }
    UIKit::UIImageView& disclosureIndicator() const { return *m_layout.disclosureIndicator; }

private:
    ApprovalTaskListLayout m_layout;
};

class ApprovalPendingListTableViewCell final : public ApprovalListTableViewCell {
public:
    ApprovalPendingListTableViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ApprovalPendingListTableViewCell() override;
    std::string className() const override { return "ApprovalPendingListTableViewCell"; }
};

class ApprovalCompletedListTableViewCell final : public ApprovalListTableViewCell {
public:
    ApprovalCompletedListTableViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ApprovalCompletedListTableViewCell() override;
    std::string className() const override { return "ApprovalCompletedListTableViewCell"; }
    void refreshViewWithViewModel(const ApprovalListViewModel& viewModel) override;
};

}  // namespace plexora
