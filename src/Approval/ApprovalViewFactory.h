#pragma once
// The labels and small views of the approval screens, each new and laid
// out by constraints. Sizes are the user's preferred text size plus a fixed
// base, in the application's font.

#include "RIRavaRodidirov/Approval.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <string>

namespace plexora {

class ApprovalViewFactory {
public:
    ApprovalViewFactory() = delete;

    static std::shared_ptr<UIKit::UILabel> submitterLabel();
    static std::shared_ptr<UIKit::UILabel> formDisplayNameLabel();
    static std::shared_ptr<UIKit::UILabel> recordValueLabel();
    static std::shared_ptr<UIKit::UILabel> submittedTimeLabel();
    static std::shared_ptr<UIKit::UIImageView> statusIndicatorView();
    static std::shared_ptr<UIKit::UIView> footerLoadMoreView();
    static std::shared_ptr<UIKit::UITextView> commentTextView();
    static std::shared_ptr<UIKit::UILabel> commentPlaceHolderLabel();
    static std::shared_ptr<UIKit::UILabel> summaryButtonTitleLabel();
    static std::shared_ptr<UIKit::UILabel> approverTitleLabel();
    static std::shared_ptr<UIKit::UILabel> submitterIDLabel();
    static std::shared_ptr<UIKit::UILabel> actionPeriodLabel();
    static std::shared_ptr<UIKit::UILabel> commentsLabel();
    static std::shared_ptr<UIKit::UILabel> summaryBottomButtonTitleLabel(const std::optional<UIKit::UIColor>& color);
    static std::shared_ptr<UIKit::UIImageView> disclosureIndicatorView();
};

// A section header of the approval tables: the component list's grouped header
// with the title; none when the table has no such header registered.
std::shared_ptr<UIKit::UIView> approvalSectionHeader(UIKit::UITableView& tableView, const std::string& title);
// The approval tables' sections: that header registered, rows and headers
// that size themselves, and footers of the given height.
void setUpApprovalSections(UIKit::UITableView& table, UIKit::CGFloat footerHeight);

// The approval font: preferred text size + base points.
UIKit::UIFont approvalFont(double base, const UIKit::UIFontWeight& weight);
// Whether the appearance proxy lays views out right to left.
bool approvalIsRightToLeft();

// How a status shows: its dot in the completed list, its history line's
// title and image, and the message after the action succeeded.
std::shared_ptr<UIKit::UIImage> approvalStatusIndicatorImage(RIRavaRodidirov::ApprovalStatus status);
std::string actionTitle(RIRavaRodidirov::ApprovalStatus status);
std::shared_ptr<UIKit::UIImage> actionImage(RIRavaRodidirov::ApprovalStatus status);
std::string successMessage(RIRavaRodidirov::ApprovalStatus status);

}  // namespace plexora
