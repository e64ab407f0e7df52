/*
 * Builds the text views, labels and buttons of the comments screen from a few private helpers, so
 * that font, colour and layout settings stay alike. The helper bare() makes a transparent view
 * ready for constraints, and the label and button helpers add a font scaled from the preferred
 * text size. The public methods then add what is particular to one control. They keep no reference
 * to what they build, and the caller has to place the view in a hierarchy and constrain it.
 */
#include "Comments/CommentViewFactory.h"

#include "Comments/CommentColorConstans.h"
#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Foundation/Bundle.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

namespace plexora {

using namespace UIKit;

namespace {

// The size is worked out when the view is made: with a preferred size of 2, a request for 14
// points gives 16. A later change of the preference does not reach fonts already set.
UIFont commentFont(CGFloat points, UIFontWeight weight) {
    return FontManager::shared().customFont(preferredTextSize() + points, weight);
}

// Falls back to black when no label colour is defined; the alpha given replaces the colour's own
// and is not multiplied with it.
UIColor commentLabel(double alpha) {
    return CommentColorConstans::label().value_or(UIColor::black()).withAlphaComponent(alpha);
}

template <class T>
std::shared_ptr<T> bare() {
    auto view = UIView::make<T>();
    // Without this UIKit would turn the view's frame into constraints of its own, which would
    // conflict with those the caller activates.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setBackgroundColor(UIColor::clear());
    return view;
}

// With no alpha the text colour is left at the label's default for the caller to set, as
// replyingToView() does; the others pass 0.4 or 0.7.
std::shared_ptr<UILabel> commentLabelView(CGFloat points, UIFontWeight weight, std::optional<double> alpha) {
    auto label = bare<UILabel>();
    label->setFont(commentFont(points, weight));
    if (alpha) label->setTextColor(commentLabel(*alpha));
    return label;
}

std::shared_ptr<UIButton> titledButton(CGFloat points, std::optional<std::string> title) {
    auto button = bare<UIButton>();
    button->titleLabel()->setFont(commentFont(points, UIFontWeight::medium));
    if (title) button->setTitle(std::move(title));
    return button;
}

}  // namespace

std::shared_ptr<UITextView> CommentViewFactory::textfield() {
    auto view = bare<UITextView>();
    view->setFont(commentFont(14, UIFontWeight::regular));
    // Smart dashes, quotes and spacing would replace or add characters while a person types, so
    // the text would no longer be exactly what was entered.
    view->setSmartDashesType(UITextSmartDashesType::no);
    view->setSmartQuotesType(UITextSmartQuotesType::no);
    view->setSmartInsertDeleteType(UITextSmartInsertDeleteType::no);
    // With scrolling off, a text view's intrinsic height follows its text, which lets constraints
    // grow the box line by line.
    view->setScrollEnabled(false);
    view->setContentInset({});
    view->setTextColor(ColorConstants::label());
    view->setAutocapitalizationType(UITextAutocapitalizationType::none);
    return view;
}

std::shared_ptr<UIButton> CommentViewFactory::sendButton() {
    auto button = bare<UIButton>();
    button->setAdjustsImageWhenHighlighted(false);
    // Starts disabled, so the owner has to enable it once there is something to send.
    button->setEnabled(false);
    button->setImage(UIImage::named("ic_send", frameworkBundle()));
    // Half of the 39-point side set by activateSendButtonPlace is 19.5, so this radius makes the
    // background round.
    button->layer().setCornerRadius(20);
    button->setAccessibilityIdentifier("Send comment");
    button->setAccessibilityLabel(KQLocalizedString("recordComment.button.send"));
    return button;
}

std::shared_ptr<UILabel> CommentViewFactory::placeholder() {
    auto label = commentLabelView(14, UIFontWeight::regular, 0.4);
    label->setText(Strings::recordCommentPlaceholderMessage());
    return label;
}

std::shared_ptr<UIButton> CommentViewFactory::clearButton() {
    auto button = bare<UIButton>();
    // Template mode makes the picture take the tint set below and ignore its own colours. If the
    // image is not found, the button is still returned, without a picture.
    if (auto image = UIImage::named("ic_close_with_BG", frameworkBundle()))
        button->setImage(image->withRenderingMode(UIImageRenderingMode::alwaysTemplate));
    button->setTintColor(commentLabel(0.4));
    button->layer().setCornerRadius(10);
    button->setAccessibilityIdentifier("Cancel reply");
    return button;
}

std::shared_ptr<UILabel> CommentViewFactory::idView() {
    return commentLabelView(12, UIFontWeight::regular, 0.7);
}

std::shared_ptr<UITextView> CommentViewFactory::descriptionView() {
    auto view = bare<UITextView>();
    view->setFont(commentFont(14, UIFontWeight::regular));
    // A text container has 5 points of padding on each side by default, so a left inset of -4.2
    // leaves 5 - 4.2 = 0.8 points and the text lines up almost with the view's edge.
    view->setTextContainerInset({2, -4.2, 0, 0});
    view->setScrollEnabled(false);
    // Read-only yet selectable: text can be marked and copied and links can be tapped, but no
    // keyboard opens.
    view->setEditable(false);
    view->setSelectable(true);
    view->setUserInteractionEnabled(true);
    return view;
}

std::shared_ptr<UILabel> CommentViewFactory::date_TimeView() {
    return commentLabelView(11, UIFontWeight::medium, 0.4);
}

// The host application's own image; none when it has no such image.
std::shared_ptr<UIButton> CommentViewFactory::replyButton() {
    auto button = bare<UIButton>();
    if (auto image = UIImage::named("ic_Reply", Foundation::Bundle::main()))
        button->setImage(image->withRenderingMode(UIImageRenderingMode::alwaysTemplate));
    button->setTintColor(commentLabel(0.4));
    button->setAccessibilityIdentifier("Reply to comment");
    button->setAccessibilityLabel(KQLocalizedString("recordComment.button.reply"));
    return button;
}

std::shared_ptr<UILabel> CommentViewFactory::replyLabel() {
    auto label = commentLabelView(11, UIFontWeight::regular, 0.4);
    label->setHidden(false);
    return label;
}

std::shared_ptr<UIButton> CommentViewFactory::numberOfRepliesView() {
    auto button = titledButton(12, std::nullopt);
    button->setHidden(false);
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::left);
    return button;
}

std::shared_ptr<UIButton> CommentViewFactory::replyButtonforIpad() {
    return titledButton(11, Strings::recordCommentButtonReply());
}

std::shared_ptr<UIButton> CommentViewFactory::deleteButtonforIpad() {
    return titledButton(11, Strings::uiLabelDelete());
}

std::shared_ptr<UILabel> CommentViewFactory::replyingToView() {
    return commentLabelView(12, UIFontWeight::regular, std::nullopt);
}

// The views must already share a common ancestor, or activating the constraints raises an
// exception. With an inset of 10, the text box ends 10 + 39 + 10 = 59 points before the box's
// trailing edge. Tying the bottoms together keeps the button beside the last line as the text box
// grows.
void activateSendButtonPlace(const UIView& button, const UIView& textBox, const UIView& box,
                             CGFloat trailingInset) {
    activateConstraints({
        {button.leadingAnchor().constraintEqualTo(textBox.trailingAnchor(), 10),
         button.trailingAnchor().constraintEqualTo(box.trailingAnchor(), -trailingInset),
         button.bottomAnchor().constraintEqualTo(textBox.bottomAnchor())},
        sizeEqualToConstant(button, {39, 39}),
    });
}

}  // namespace plexora
