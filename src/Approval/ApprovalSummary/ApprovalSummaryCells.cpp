/*
 * Turns summary data into table rows. The model constructors flatten a record value or a history
 * entry into what a cell shows, and configureSummaryCell hands a model to whichever kind of cell
 * the table dequeued. The history cell gets its views and constraints once, when built, while
 * refresh rewrites texts, fonts, alignment and image each time the cell is reused. A table has to
 * go through registerApprovalSummaryRows before it can dequeue these rows.
 */
#include "Approval/ApprovalSummary/ApprovalSummaryCells.h"

#include "Approval/ApprovalViewFactory.h"
#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"
#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"
#include "Utilities/Translator.h"

#include "Foundation/Bundle.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

ApprovalSummaryCellProtocol::~ApprovalSummaryCellProtocol() = default;

ApprovalRecordValueCellModel::ApprovalRecordValueCellModel(const RR::Reports::RecordValue& value,
                                                           std::string identifier_)
    : detail{DetailViewCellState{DetailViewCellState::RecordValue{value, true}}, std::nullopt, false},
      identifier(std::move(identifier_)) {
    // The value goes in twice: inside the cell state above, and here as the sole value of a record
    // made for it, so the detail model has a record although the caller passes a lone value.
    RR::Reports::Record record;
    record.values = {value};
    detail.record = std::move(record);
}

// The status picks both the title and the image. If the label translates to "at", a date of "3
// May" and a time of "10:15" give "3 May at 10:15".
ApprovalHistoryCellModel::ApprovalHistoryCellModel(const RR::ApprovalRecordHistory& approvalHistory)
    : approverActionTitle(actionTitle(approvalHistory.status)),
      approver(approvalHistory.approver),
      actionPeriod(approvalHistory.date + " " + KQLocalizedString("ui.label.at") + " " + approvalHistory.time),
      comments(approvalHistory.comments),
      indicatorImage(actionImage(approvalHistory.status)) {}

void configureSummaryCell(UITableViewCell& cell, const ApprovalSummaryCell::CellModel& cellModel) {
    // Returning the call ends the function here, so a cell with the approval interface never
    // reaches the detail branch. A cell of neither kind, or a detail cell given a history or
    // button model, is left unchanged.
    if (auto* row = dynamic_cast<ApprovalSummaryCellProtocol*>(&cell)) return row->configure(cellModel);
    const auto* record = std::get_if<ApprovalRecordValueCellModel>(&cellModel);
    auto* detail = dynamic_cast<DetailViewBaseCell*>(&cell);
    // The phone layout on either device.
    if (record && detail) detail->configure(record->detail, false);
}

ApprovalSummaryHistoryCell::ApprovalSummaryHistoryCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_approverTitleLabel(ApprovalViewFactory::approverTitleLabel()),
      m_submitterLabel(ApprovalViewFactory::submitterIDLabel()),
      m_actionPeriodlabel(ApprovalViewFactory::actionPeriodLabel()),
      m_commentsLabel(ApprovalViewFactory::commentsLabel()),
      m_statusIndicator(UIView::make<UIImageView>(UIImage::named("Approve", Foundation::Bundle::main()))) {
    // Runs in the body because it needs all five views to exist. The image set above is only a
    // start value; the first refresh replaces it.
    configureView();
}

ApprovalSummaryHistoryCell::~ApprovalSummaryHistoryCell() = default;

void ApprovalSummaryHistoryCell::configureView() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    auto& c = contentView();
    // Without this the image view's autoresizing mask would turn into constraints that clash with
    // those activated below.
    m_statusIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The views must be in the content view before the constraints are activated, since a
    // constraint needs its two views in one hierarchy.
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             m_approverTitleLabel, m_submitterLabel, m_actionPeriodlabel, m_commentsLabel, m_statusIndicator})
        c.addSubview(view);
    auto& title = *m_approverTitleLabel;
    auto& submitter = *m_submitterLabel;
    auto& period = *m_actionPeriodlabel;
    auto& comments = *m_commentsLabel;
    auto& status = *m_statusIndicator;
    // The labels form an unbroken chain from top to bottom (20, title, 10, submitter, 7, period,
    // 10, comments, 20), which lets the texts determine the row's height. The status image starts
    // 44 points before the trailing edge and takes no part in that height.
    activateConstraints({
        {title.leadingAnchor().constraintEqualTo(c.leadingAnchor(), 15),
         title.topAnchor().constraintEqualTo(c.topAnchor(), 20),
         submitter.leadingAnchor().constraintEqualTo(c.leadingAnchor(), 15),
         submitter.topAnchor().constraintEqualTo(title.bottomAnchor(), 10),
         period.leadingAnchor().constraintEqualTo(c.leadingAnchor(), 15),
         period.topAnchor().constraintEqualTo(submitter.bottomAnchor(), 7)},
        horizontalEdgesEqual(comments, c, 15, 10),
        {comments.topAnchor().constraintEqualTo(period.bottomAnchor(), 10),
         comments.bottomAnchor().constraintEqualTo(c.bottomAnchor(), -20),
         status.leadingAnchor().constraintEqualTo(c.trailingAnchor(), -44),
         status.topAnchor().constraintEqualTo(c.topAnchor())},
    });
}

void ApprovalSummaryHistoryCell::configure(const ApprovalSummaryCell::CellModel& cellModel) {
    if (const auto* history = std::get_if<ApprovalHistoryCellModel>(&cellModel)) refresh(*history);
}

void ApprovalSummaryHistoryCell::refresh(const ApprovalHistoryCellModel& viewModel) {
    // Asked on each refresh rather than once at construction, so a reused cell follows the current
    // direction.
    const bool rightToLeft = approvalIsRightToLeft();
    const auto alignment = rightToLeft ? NSTextAlignment::right : NSTextAlignment::left;
    for (auto* label : {m_approverTitleLabel.get(), m_submitterLabel.get(), m_actionPeriodlabel.get(),
                        m_commentsLabel.get()})
        label->setTextAlignment(alignment);
    m_approverTitleLabel->setText(viewModel.approverActionTitle);
    m_submitterLabel->setText(viewModel.approver);
    m_actionPeriodlabel->setText(viewModel.actionPeriod);
    m_commentsLabel->setText(viewModel.comments);
    // A missing image is set as null on purpose: skipping the call would leave the previous
    // entry's image in a reused cell.
    m_statusIndicator->setImage(viewModel.indicatorImage
                                    ? viewModel.indicatorImage->imageFlippedForRightToLeftLayoutDirection()
                                    : nullptr);
    m_approverTitleLabel->setFont(approvalFont(10, UIFontWeight::semibold));
    m_submitterLabel->setFont(approvalFont(14, UIFontWeight::medium));
    m_actionPeriodlabel->setFont(approvalFont(11, UIFontWeight::regular));
    m_commentsLabel->setFont(approvalFont(12, UIFontWeight::regular));
}

void registerApprovalSummaryRows(UITableView& table, CGFloat estimatedRowHeight, CGFloat footerHeight) {
    // Only the rows common to both summary screens are registered here; the tablet screen adds its
    // button row itself.
    table.register_<DetailViewTextCell>();
    table.register_<ApprovalSummaryHistoryCell>();
    setUpApprovalSections(table, footerHeight);
    table.setEstimatedRowHeight(estimatedRowHeight);
}

}  // namespace plexora
