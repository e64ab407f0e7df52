#include "Approval/ApprovalColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

using UIKit::UIColor;

namespace {

UIColor blackAt(double alpha) { return UIColor::black().withAlphaComponent(alpha); }

}  // namespace

#define PLX_APPROVAL_COLOUR(name, asset, fallback)                                   \
    const std::optional<UIColor>& ApprovalColorConstants::name() {                   \
        static const std::optional<UIColor> colour = namedColor(asset, fallback);    \
        return colour;                                                               \
    }

PLX_APPROVAL_COLOUR(approverTitleColor, "clr_approval_approver_title", fixedHexColor("#191919", 0.5))
PLX_APPROVAL_COLOUR(approvalSummaryButtonBGColor, "clr_approval_review_button_bg", fixedHexColor("#F8F8F8"))
PLX_APPROVAL_COLOUR(approvalSummarySepreatorColor, "clr_approval_review_button_seperator", fixedHexColor("#C8C7CC"))
PLX_APPROVAL_COLOUR(approvalCommentCellBgColor, "clr_approval_comment_cell_bg", UIColor::white())
PLX_APPROVAL_COLOUR(recalledIndicatorColor, "clr_approval_recalled_indicator", UIColor::black())
PLX_APPROVAL_COLOUR(approvedIndicatorColor, "clr_approval_approved_indicator", fixedHexColor("#3BC953"))
PLX_APPROVAL_COLOUR(rejectedIndicatorColor, "clr_approval_rejected_indicator", fixedHexColor("#FF5A5A"))
PLX_APPROVAL_COLOUR(approvalSummaryActionButtonTitleColor, "clr_approval_review_button", fixedHexColor("#0076FF"))
PLX_APPROVAL_COLOUR(approvalButtonDestructiveColor, "clr_approval_destructive_button", fixedHexColor("#FF4040"))
PLX_APPROVAL_COLOUR(approvalArrowTintColor, "clr_approval_arrow_tint", fixedHexColor("#B2B2B2"))
PLX_APPROVAL_COLOUR(approvalFormDisplayName, "clr_approval_form_display_name", blackAt(0.9))
PLX_APPROVAL_COLOUR(approvalSubmitterMailIDColor, "clr_approval_mail_id", UIColor::black())
PLX_APPROVAL_COLOUR(approvalRecordValueColor, "clr_approval_record_value", blackAt(0.58))
PLX_APPROVAL_COLOUR(approvalSubmittedTimeLabelColor, "clr_submitted_time_label", blackAt(0.58))
PLX_APPROVAL_COLOUR(approvalSubmitterIDColor, "clr_submitted_id_label", blackAt(0.9))
PLX_APPROVAL_COLOUR(approvalCommentColor, "clr_submitted_comment_label", blackAt(0.7))
PLX_APPROVAL_COLOUR(approvalHistoryCommentLabelColor, "clr_approval_history_comment", UIColor::black())

#undef PLX_APPROVAL_COLOUR

const UIColor& ApprovalColorConstants::defaultIndicatorColor() {
    static const UIColor colour = UIColor::clear();
    return colour;
}

}  // namespace plexora
