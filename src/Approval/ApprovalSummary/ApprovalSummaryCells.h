#pragma once
// The rows of both approval summary screens and their models: a record
// value (the record detail's text row, phone layout, no separator), a
// history entry (who acted, how, when, with which comment, and a status
// image), and on a tablet an action button.

#include "Report/DetailView/DetailViewCell/DetailViewCellState.h"
#include "RIRavaRodidirov/Approval.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>
#include <variant>

namespace plexora {

struct ApprovalRecordValueCellModel {
    DetailViewCellModel detail;  // state recordValue (P4), its one-value record, no separator
    std::string identifier;

    ApprovalRecordValueCellModel(const RIRavaRodidirov::Reports::RecordValue& value, std::string identifier);
};

struct ApprovalHistoryCellModel {
    explicit ApprovalHistoryCellModel(const RIRavaRodidirov::ApprovalRecordHistory& approvalHistory);
    std::string approverActionTitle;
    std::string approver;
    std::string actionPeriod;  // date, " ", "ui.label.at", " ", time
    std::string comments;
    std::shared_ptr<UIKit::UIImage> indicatorImage;
};

namespace ApprovalSummaryCell {
using CellModel = std::variant<ApprovalRecordValueCellModel, ApprovalHistoryCellModel, RIRavaRodidirov::ApprovalButton>;
}  // namespace ApprovalSummaryCell

class ApprovalSummaryCellProtocol {
public:
    virtual ~ApprovalSummaryCellProtocol();
    // Each cell acts on its own kind of model and ignores the others.
    virtual void configure(const ApprovalSummaryCell::CellModel& cellModel) = 0;
};

// Configures any summary row: the detail text row takes a record model,
// the approval rows their own.
void configureSummaryCell(UIKit::UITableViewCell& cell, const ApprovalSummaryCell::CellModel& cellModel);

class ApprovalSummaryHistoryCell final : public UIKit::UITableViewCell, public ApprovalSummaryCellProtocol {
public:
    ApprovalSummaryHistoryCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ApprovalSummaryHistoryCell() override;
    std::string className() const override { return "ApprovalSummaryHistoryCell"; }

    void configure(const ApprovalSummaryCell::CellModel& cellModel) override;
    void refresh(const ApprovalHistoryCellModel& viewModel);

    UIKit::UILabel& approverTitleLabel() const { return *m_approverTitleLabel; }
    UIKit::UILabel& submitterLabel() const { return *m_submitterLabel; }
    UIKit::UILabel& actionPeriodlabel() const { return *m_actionPeriodlabel; }
    UIKit::UILabel& commentsLabel() const { return *m_commentsLabel; }
    UIKit::UIImageView& statusIndicator() const { return *m_statusIndicator; }

private:
    void configureView();

    std::shared_ptr<UIKit::UILabel> m_approverTitleLabel;
    std::shared_ptr<UIKit::UILabel> m_submitterLabel;
    std::shared_ptr<UIKit::UILabel> m_actionPeriodlabel;
    std::shared_ptr<UIKit::UILabel> m_commentsLabel;
    std::shared_ptr<UIKit::UIImageView> m_statusIndicator;
};

// Both summary tables: the record value and history rows, and the approval
// tables' sections (setUpApprovalSections).
void registerApprovalSummaryRows(UIKit::UITableView& table, UIKit::CGFloat estimatedRowHeight,
                                 UIKit::CGFloat footerHeight);

}  // namespace plexora
