#pragma once
// The named colours of the approval screens: the framework's colour asset
// when the catalogue has it, else a fixed fallback; each made once.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

class ApprovalColorConstants {
public:
    ApprovalColorConstants() = delete;

    static const std::optional<UIKit::UIColor>& approverTitleColor();
    static const std::optional<UIKit::UIColor>& approvalSummaryButtonBGColor();
    static const std::optional<UIKit::UIColor>& approvalSummarySepreatorColor();
    static const std::optional<UIKit::UIColor>& approvalCommentCellBgColor();
    static const std::optional<UIKit::UIColor>& recalledIndicatorColor();
    static const std::optional<UIKit::UIColor>& approvedIndicatorColor();
    static const std::optional<UIKit::UIColor>& rejectedIndicatorColor();
    static const UIKit::UIColor& defaultIndicatorColor();
    static const std::optional<UIKit::UIColor>& approvalSummaryActionButtonTitleColor();
    static const std::optional<UIKit::UIColor>& approvalButtonDestructiveColor();
    static const std::optional<UIKit::UIColor>& approvalArrowTintColor();
    static const std::optional<UIKit::UIColor>& approvalFormDisplayName();
    static const std::optional<UIKit::UIColor>& approvalSubmitterMailIDColor();
    static const std::optional<UIKit::UIColor>& approvalRecordValueColor();
    static const std::optional<UIKit::UIColor>& approvalSubmittedTimeLabelColor();
    static const std::optional<UIKit::UIColor>& approvalSubmitterIDColor();
    static const std::optional<UIKit::UIColor>& approvalCommentColor();
    static const std::optional<UIKit::UIColor>& approvalHistoryCommentLabelColor();
};

}  // namespace plexora
