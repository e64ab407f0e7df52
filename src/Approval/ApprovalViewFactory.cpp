/*
 * Builds the labels, images and other small views of the approval screens, and maps an approval
 * status to its colour, wording and artwork. Most labels come from one helper that sets colour and
 * font and turns off autoresizing constraints, after which a factory method adds only what
 * differs. Nothing is cached or shared between calls: each factory call makes a new view, which
 * the caller has to place and constrain. Font sizes are offsets from the preferred text size, read
 * when the view is made.
 */
#include "Approval/ApprovalViewFactory.h"

#include "Approval/ApprovalColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIImage+Color.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/ComponentList/ComponentListCells.h"
#include "Utilities/Translator.h"

#include "Foundation/Bundle.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

// Relies on setUpApprovalSections() having registered the header class with the same table. If
// nothing can be dequeued, the result is null.
std::shared_ptr<UIView> approvalSectionHeader(UITableView& tableView, const std::string& title) {
    auto header = tableView.dequeueHeaderFooter<ComponentListGroupedHeaderView>();
    if (header) header->setTitle(title);
    return header;
}

void setUpApprovalSections(UITableView& table, CGFloat footerHeight) {
    table.registerHeaderFooter<ComponentListGroupedHeaderView>();
    // Rows and headers take their height from their own constraints, so their content must be
    // constrained from top to bottom.
    table.setRowHeight(UITableView::automaticDimension);
    table.setSectionHeaderHeight(UITableView::automaticDimension);
    // A first guess for scrolling, used until a header has been measured; it does not limit the
    // real height.
    table.setEstimatedSectionHeaderHeight(35);
    table.setSectionFooterHeight(footerHeight);
}

// The base is an offset, not the final size: if preferredTextSize() gives 2, a base of 14 asks for
// 16 points. The sum is taken once, so a font already handed out does not follow a later change.
UIFont approvalFont(double base, const UIFontWeight& weight) {
    return FontManager::shared().customFont(preferredTextSize() + base, weight);
}

// Reads the direction from UIView's global appearance and not from a particular view, so a view
// with its own semantic attribute can differ from this answer.
bool approvalIsRightToLeft() {
    return UIView::userInterfaceLayoutDirection(UIView::appearance().semanticContentAttribute()) ==
           UIUserInterfaceLayoutDirection::rightToLeft;
}

namespace {

std::shared_ptr<UILabel> approvalLabel(const std::optional<UIColor>& color, double base, const UIFontWeight& weight) {
    auto label = UIView::make<UILabel>();
    // Needed because the labels are placed by constraints; otherwise the frame would be turned
    // into constraints that conflict with them.
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setTextColor(color);
    label->setFont(approvalFont(base, weight));
    return label;
}

}  // namespace

std::shared_ptr<UILabel> ApprovalViewFactory::submitterLabel() {
    auto label = approvalLabel(ApprovalColorConstants::approvalSubmitterMailIDColor(), 12, UIFontWeight::regular);
    // Cutting in the middle keeps both the start and the end of a long text readable.
    label->setLineBreakMode(NSLineBreakMode::byTruncatingMiddle);
    // Zero means no limit on the number of lines.
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<UILabel> ApprovalViewFactory::formDisplayNameLabel() {
    auto label = approvalLabel(ApprovalColorConstants::approvalFormDisplayName(), 14, UIFontWeight::medium);
    label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<UILabel> ApprovalViewFactory::recordValueLabel() {
    auto label = approvalLabel(ApprovalColorConstants::approvalRecordValueColor(), 12, UIFontWeight::regular);
    // Low resistance makes this label the one to be shortened when a row is too narrow, ahead of
    // neighbours with the default priority.
    label->setContentCompressionResistancePriority(LayoutPriority::defaultLow, NSLayoutConstraintAxis::horizontal);
    return label;
}

std::shared_ptr<UILabel> ApprovalViewFactory::submittedTimeLabel() {
    return approvalLabel(ApprovalColorConstants::approvalSubmittedTimeLabelColor(), 11, UIFontWeight::regular);
}

std::shared_ptr<UIImageView> ApprovalViewFactory::statusIndicatorView() {
    // One point is enough for a flat colour, as the image view stretches its image to fill by
    // default. The status images further down are made in the same way.
    auto view = UIView::make<UIImageView>(imageWithColor(UIColor::black(), CGSize{1, 1}));
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Without clipping the image would be drawn over the rounded corners.
    view->setClipsToBounds(true);
    // Half of 11, so the view is a full circle only when the caller constrains it to 11 by 11
    // points.
    view->layer().setCornerRadius(5.5);
    return view;
}

std::shared_ptr<UIView> ApprovalViewFactory::footerLoadMoreView() {
    // Sized by a frame instead of constraints, with the screen's width at the time of the call and
    // a height of 50.
    auto footer = UIView::make<UIView>(CGRect{0, 0, UIScreen::main().bounds().size.width, 50});
    footer->setBackgroundColor(UIColor::clear());
    auto spinner = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    // An activity indicator is hidden while it is not animating, so it has to be started to be
    // seen.
    spinner->startAnimating();
    footer->addSubview(spinner);
    centerToSuperView(*spinner);
    return footer;
}

std::shared_ptr<UITextView> ApprovalViewFactory::commentTextView() {
    auto view = UIView::make<UITextView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setBackgroundColor(ApprovalColorConstants::approvalCommentCellBgColor());
    view->setFont(approvalFont(14, UIFontWeight::regular));
    view->sizeToFit();
    // With scrolling off, the text view reports the height of its whole text to the layout, so it
    // can grow as the user types.
    view->setScrollEnabled(false);
    return view;
}

std::shared_ptr<UILabel> ApprovalViewFactory::commentPlaceHolderLabel() {
    // No colour is passed; the pale look comes from the alpha below, which fades the label as a
    // whole.
    auto label = approvalLabel(std::nullopt, 14, UIFontWeight::regular);
    label->setAlpha(0.3);
    label->setText(KQLocalizedString("approval.message.optional"));
    label->sizeToFit();
    return label;
}

std::shared_ptr<UILabel> ApprovalViewFactory::summaryButtonTitleLabel() {
    return approvalLabel(ApprovalColorConstants::approvalSummaryActionButtonTitleColor(), 14, UIFontWeight::regular);
}

std::shared_ptr<UILabel> ApprovalViewFactory::approverTitleLabel() {
    return approvalLabel(ApprovalColorConstants::approverTitleColor(), 10, UIFontWeight::semibold);
}

std::shared_ptr<UILabel> ApprovalViewFactory::submitterIDLabel() {
    return approvalLabel(ApprovalColorConstants::approvalSubmitterIDColor(), 14, UIFontWeight::medium);
}

std::shared_ptr<UILabel> ApprovalViewFactory::actionPeriodLabel() {
    return approvalLabel(ApprovalColorConstants::approvalCommentColor(), 11, UIFontWeight::regular);
}

std::shared_ptr<UILabel> ApprovalViewFactory::commentsLabel() {
    auto label = approvalLabel(ApprovalColorConstants::approvalHistoryCommentLabelColor(), 12, UIFontWeight::regular);
    label->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
    return label;
}

// Takes its colour from the caller, unlike summaryButtonTitleLabel(), because the bar picks a
// title colour that suits its background.
std::shared_ptr<UILabel> ApprovalViewFactory::summaryBottomButtonTitleLabel(const std::optional<UIColor>& color) {
    return approvalLabel(color, 14, UIFontWeight::regular);
}

std::shared_ptr<UIImageView> ApprovalViewFactory::disclosureIndicatorView() {
    auto image = templateImage(SharedAssets::icDisclosure);
    // The image is mirrored in right-to-left layouts so that it points the other way. If the asset
    // is not found, the view is made without an image.
    auto view = UIView::make<UIImageView>(image ? image->imageFlippedForRightToLeftLayoutDirection() : nullptr);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Takes effect because the image is a template, which is drawn in the view's tint.
    view->setTintColor(ApprovalColorConstants::approvalArrowTintColor());
    view->setContentMode(UIViewContentMode::scaleAspectFit);
    return view;
}

std::shared_ptr<UIImage> approvalStatusIndicatorImage(RR::ApprovalStatus status) {
    switch (status) {
        case RR::ApprovalStatus::recall: return imageWithColor(ApprovalColorConstants::recalledIndicatorColor(), {1, 1});
        case RR::ApprovalStatus::approve: return imageWithColor(ApprovalColorConstants::approvedIndicatorColor(), {1, 1});
        case RR::ApprovalStatus::reject: return imageWithColor(ApprovalColorConstants::rejectedIndicatorColor(), {1, 1});
        // Any other status gets the default colour, so callers have an image request for each
        // status. The default branches also mean that a newly added status compiles without a
        // warning in all four mappings and has to be added to each by hand.
        default: return imageWithColor(ApprovalColorConstants::defaultIndicatorColor(), {1, 1});
    }
}

std::string actionTitle(RR::ApprovalStatus status) {
    switch (status) {
        case RR::ApprovalStatus::recall: return KQLocalizedString("approval.message.recalledby");
        case RR::ApprovalStatus::approve: return KQLocalizedString("approval.message.approvedby");
        case RR::ApprovalStatus::reject: return KQLocalizedString("approval.message.rejectedby");
        // An empty string means the status has no wording, so a caller that joins it with a name
        // should expect that.
        default: return "";
    }
}

std::shared_ptr<UIImage> actionImage(RR::ApprovalStatus status) {
    // The host application's own artwork, as the platform's history shows it.
    switch (status) {
        case RR::ApprovalStatus::recall: return UIImage::named("Combined_Shape", Foundation::Bundle::main());
        case RR::ApprovalStatus::approve: return UIImage::named("Approve", Foundation::Bundle::main());
        case RR::ApprovalStatus::reject: return UIImage::named("Deny", Foundation::Bundle::main());
        // No artwork for other statuses. The lookups above can also give null when the main bundle
        // lacks the named image, so the result needs a check either way.
        default: return nullptr;
    }
}

std::string successMessage(RR::ApprovalStatus status) {
    switch (status) {
        case RR::ApprovalStatus::recall: return KQLocalizedString("approval.message.recalled.successmessage");
        case RR::ApprovalStatus::approve: return KQLocalizedString("approval.message.approverd.successmessage");
        case RR::ApprovalStatus::reject: return KQLocalizedString("approval.message.rejected.successmessage");
        // Only the three completed actions have a message; an empty string means there is nothing
        // to announce.
        default: return "";
    }
}

}  // namespace plexora
