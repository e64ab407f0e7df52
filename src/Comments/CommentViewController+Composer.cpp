// The composer at the bottom of the comments screen: a text view that grows
// with its text, a placeholder and a round send button. An "@" followed by
// text asks the mention user list for that text; a picked user becomes a
// mention, deleted and selected as a whole and sent as its token.

#include "Comments/CommentViewController.h"

#include "Comments/CommentColorConstans.h"
#include "Comments/CommentConstraint.h"
#include "Comments/CommentMentions.h"
#include "Comments/CommentViewFactory.h"
#include "Comments/UserListViewController.h"
#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "ToolTip/Pop.h"
#include "UISDK/OnboardingHandler.h"
#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIColor.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

// Puts the bar back at the bottom of the screen, emptied, so it can be called again without
// stacking children. setTypingview has to follow to fill the bar.
void CommentViewController::addBottomView() {
    auto& root = *view();
    // The loop walks a copy because removeFromSuperview alters the very list of subviews being
    // read.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(m_bottomView->subviews()))
        subview->removeFromSuperview();
    // Taking the bar out of its superview also drops the constraints that tie it to the views
    // above it. The horizontal ones made below are not kept in a member, so this is what stops
    // them piling up.
    m_bottomView->removeFromSuperview();
    root.addSubview(m_bottomView);
    deactivateCommentConstraint(m_tableViewBottomConstraint);
    const auto safe = root.safeAreaLayoutGuide();
    replaceCommentConstraint(m_bottomViewBotomConstrianConstrain,
                             m_bottomView->bottomAnchor().constraintEqualTo(safe->bottomAnchor()));
    activateConstraints({horizontalEdgesEqual(*m_bottomView, *safe)});
    // The table ends where the bar begins. When the text box grows, the table gets shorter instead
    // of being covered.
    replaceCommentConstraint(m_tableViewBottomConstraint,
                             m_bottomView->topAnchor().constraintEqualTo(m_tableView->bottomAnchor()));
    const auto separator = m_tableView->separatorColor().value_or(UIColor::separator());
    addBorder(*m_bottomView, UIRectEdge::top, separator, 0.5);
    if (m_renderIPadUI || UIDevice::current().userInterfaceIdiom() == UIUserInterfaceIdiom::pad)
        addBorder(*m_bottomView, UIRectEdge::bottom, separator, 0.5);
}

// Fills the bar. The subviews are added before any constraint is activated, because UIKit refuses
// a constraint between views without a common ancestor.
void CommentViewController::setTypingview() {
    m_bottomView->addSubview(m_textBgView);
    m_textBgView->addSubview(m_textfield);
    m_bottomView->addSubview(m_sendButton);
    // Both vertical constraints are kept in members, since a reply banner moves the top edge and
    // cancelRepling sets both back. With 10 above, 10 below and a box of at least 39, the bar is
    // at least 59 high.
    replaceCommentConstraint(m_textBgViewTopConstrain,
                             m_textBgView->topAnchor().constraintEqualTo(m_bottomView->topAnchor(), 10));
    replaceCommentConstraint(m_textBgViewBottomConstrain, m_textBgView->bottomAnchor().constraintEqualTo(
                                                              m_bottomView->bottomAnchor(), -10));
    NSLayoutConstraint::activate({m_textBgView->heightAnchor().constraintGreaterThanOrEqualToConstant(39)});
    m_textfield->setAttributedText(std::nullopt);
    m_textfield->setDelegate(sharedAs<CommentViewController>());
    const CGFloat edge = m_renderIPadUI ? 0 : 10;
    activateSendButtonPlace(*m_sendButton, *m_textBgView, *m_bottomView, edge);
    m_textBgView->leadingAnchor().constraintEqualTo(m_bottomView->leadingAnchor(), edge)->setActive(true);
    fillSuperView(*m_textfield, UIEdgeInsets{0, 10, 0, 10});
    m_sendButton->setBackgroundColor(mentionColour());
    addPlaceholder();
    m_sendButton->addTarget(sharedScreen(), &CommentViewController::sendButtonAction,
                            UIControlEvents::touchUpInside);
    addActivityIndicator();
}

// The superview test makes repeated calls harmless, which matters because textViewDidChange calls
// this whenever the box is empty.
void CommentViewController::addPlaceholder() {
    if (m_placeholder->superview()) return;
    m_textBgView->addSubview(m_placeholder);
    fillSuperView(*m_placeholder, UIEdgeInsets{10, 15, 10, 10});
    // Reads the direction from the appearance proxy, so an app-wide setting decides and not this
    // view's own attribute.
    if (UIView::userInterfaceLayoutDirection(UIView::appearance().semanticContentAttribute()) ==
        UIUserInterfaceLayoutDirection::rightToLeft)
        m_textfield->setTextAlignment(NSTextAlignment::right);
}

// setTypingview calls this after adding the send button, so the spinner lies above it. Both get
// the same place and background colour, and the spinner covers the button as soon as it is shown.
void CommentViewController::addActivityIndicator() {
    m_bottomView->addSubview(m_activityIndicator);
    m_activityIndicator->setBackgroundColor(mentionColour());
    // The style brings a colour of its own, so the wanted colour is set after it.
    m_activityIndicator->setStyle(UIActivityIndicatorViewStyle::white);
    m_activityIndicator->setColor(CommentColorConstans::bottomViewBgcolor());
    m_activityIndicator->setHidden(true);
    m_activityIndicator->layer().setCornerRadius(20);
    activateSendButtonPlace(*m_activityIndicator, *m_textBgView, *m_bottomView, m_renderIPadUI ? 0 : 10);
}

// --- Placeholder, send button and tip -------------------------------------------------------------

void CommentViewController::textViewDidBeginEditing(UITextView& textView) {
    // An empty box keeps its placeholder on focus and loses it only once there is text. The button
    // is worked out afresh because sendButtonAction leaves it disabled with the text still in the
    // box.
    const bool empty = textView.text().empty();
    m_sendButton->setEnabled(!empty);
    if (!empty) m_placeholder->removeFromSuperview();
    showMentionTip();
}

void CommentViewController::textViewDidChange(UITextView& textView) {
    // Nothing is trimmed: spaces alone may be sent.
    if (!textView.text().empty()) {
        m_placeholder->removeFromSuperview();
        m_sendButton->setEnabled(true);
    } else {
        addPlaceholder();
        m_sendButton->setEnabled(false);
    }
}

void CommentViewController::textViewDidEndEditing(UITextView& textView) {
    // Leaving the box empty drops the reply target as well, so a later comment is not posted into
    // a thread by accident.
    if (textView.text().empty()) cancelRepling();
}

// Once per user: the first time a comment is begun, a bubble above the text
// box says that "@" mentions someone.
void CommentViewController::showMentionTip() {
    auto& onboarding = OnboardingHandler::current();
    if (!onboarding.shouldOnboard(OnboardingHandler::Trigger::recordComments)) return;
    // The condition is tested again after the delay. If editing begins twice within 0.2 seconds,
    // two blocks are queued; the first shows the tip and marks it done, and the second finds that
    // and returns.
    Dispatch::DispatchQueue::main().asyncAfter(0.2, [self = sharedScreen()] {
        auto& handler = OnboardingHandler::current();
        if (!handler.shouldOnboard(OnboardingHandler::Trigger::recordComments)) return;
        auto tip = UIView::make<Pop>(PopUpAppearanceType::custom,
                                     KQLocalizedString("recordComments.tagUserMessage"), Pop::Position::top);
        tip->setBackgroundColor(UIColor::clear());
        tip->backGround()->setBackgroundColor(self->mentionColour());
        tip->textLabel()->setTextColor(UIColor::white());
        // Without this, the constraints UIKit derives from the view's frame would clash with the
        // ones activated below.
        tip->setTranslatesAutoresizingMaskIntoConstraints(false);
        self->view()->addSubview(tip);
        NSLayoutConstraint::activate({
            tip->bottomAnchor().constraintEqualTo(self->m_textBgView->topAnchor(), -4),
            tip->leadingAnchor().constraintEqualTo(self->m_textBgView->leadingAnchor()),
        });
        tip->show(3);
        self->m_textViewtip = tip;
        self->m_onboardingVisible = true;
        // Marked as done when the tip appears, not when it goes, so leaving the screen early still
        // counts.
        handler.didOnboard(OnboardingHandler::Trigger::recordComments);
        // The block holds the screen, which therefore stays alive until the tip is cleared, about
        // 3.5 seconds after editing began (0.2 + 3.3).
        Dispatch::DispatchQueue::main().asyncAfter(3.3, [self] {
            if (self->m_textViewtip) self->m_textViewtip->removeFromSuperview();
            self->m_textViewtip.reset();
            self->m_onboardingVisible = false;
        });
    });
}

// --- Mentions
// -----------------------------------------------------------------------------------------------

std::optional<std::string> CommentViewController::getUserListQuery(NSRange selectedRange) const {
    // Only the start of the selection counts; its length is ignored. No value means there is no
    // query at that place, and the caller then closes the user list.
    return CommentMentions::userListQuery(m_textfield->attributedText(), selectedRange.location);
}

// UIKit does not report edits made from code, so textViewDidChange is called by hand. Without it,
// the placeholder and the send button would still reflect the old text.
void CommentViewController::replaceComposerText(NSRange range, const NSAttributedString& text) {
    CommentMentions::replaceText(*m_textfield, range, text);
    textViewDidChange(*m_textfield);
}

bool CommentViewController::textViewShouldChangeTextIn(UITextView& textView, NSRange range,
                                                       const std::string& replacementText) {
    // Text typed directly behind a mention would otherwise take on its look, and the mention
    // helpers are given that colour to work with.
    textView.setTypingAttributes(CommentMentions::plainAttributes());
    const auto text = textView.attributedText();
    if (replacementText.empty()) {
        // Deleting everything, such as a range of length 12 in a text of length 12, also forgets
        // the mentioned users. The length test keeps a backspace in an empty box out of this
        // branch. The edit is made here, hence the false.
        if (range.length == text.length() && range.length > 0) {
            replaceComposerText(range, NSAttributedString());
            m_modelArray.clear();
            return false;
        }
        // The composer keeps the user: another mention of them stays one.
        if (auto hit = CommentMentions::touchedMention(text, range, m_modelArray, mentionColour())) {
            // With "Hi Ann Lee" and the mention at {3, 7}, a backspace on the last letter has the
            // range {9, 1}. It touches the mention, so {3, 7} goes and "Hi " stays.
            replaceComposerText(hit->range, NSAttributedString());
            return false;
        }
        return true;
    }
    // The list controller is made on the first insertion that finds none, whether or not there is
    // a query yet.
    if (!m_childVC && m_presenter) {
        m_childVC = m_presenter->getUserViewController();
        if (m_childVC) m_childVC->setDelegate(sharedAs<CommentViewController>());
    }
    const auto query = getUserListQuery(textView.selectedRange());
    if (!query) {
        removeChildVc();
    } else if (m_childVC) {
        // The list's view is loaded before the fetch, so that whatever its loading sets up exists
        // when the users arrive.
        m_childVC->loadViewIfNeeded();
        m_childVC->fetchUserList(*query);
    }
    return true;
}

void CommentViewController::textViewDidChangeSelection(UITextView& textView) {
    // Uses the same users and colour as the deletion above, so both agree on what counts as a
    // mention.
    CommentMentions::snapSelection(textView, m_modelArray, mentionColour());
}

void CommentViewController::addUserID(const RR::User& user) {
    removeChildVc();
    addUser(user, m_textfield->selectedRange(), mentionColour());
}

void CommentViewController::addUser(const RR::User& model, NSRange selectedRange, const UIColor& themeColor) {
    // Everything from the mention's start to the cursor is replaced by the display name: with a
    // start of 3 and the cursor at 6, that is the range {3, 3}. If no start is found, the text
    // stays unchanged and the user is not recorded.
    const auto start = CommentMentions::mentionStart(m_textfield->attributedText(), selectedRange.location);
    if (!start) return;
    replaceComposerText(
        {*start, selectedRange.location - *start},
        NSAttributedString(model.displayName, CommentMentions::mentionAttributes(themeColor)));
    m_textfield->setTypingAttributes(CommentMentions::plainAttributes());
    // The box itself holds only the display name. This array links it to the user when
    // getAPIString builds the text to send.
    CommentMentions::addModel(m_modelArray, model);
}

std::optional<std::string> CommentViewController::getAPIString(UITextView& textView,
                                                               const std::vector<RR::User>& models) {
    return CommentMentions::apiString(textView.attributedText(), models, mentionColour());
}

void CommentViewController::sendButtonAction() {
    const auto text = getAPIString(*m_textfield, m_modelArray);
    if (!text) return;
    m_activityIndicator->setHidden(false);
    m_activityIndicator->startAnimating();
    m_textfield->setEditable(false);
    // The box still holds its text here, so textViewDidEndEditing does not call cancelRepling and
    // m_parentId is still set for the post below.
    m_textfield->resignFirstResponder();
    // The mentions stay with the text until it is stored: a failed post is
    // sent again as typed.
    if (m_presenter) m_presenter->addComment(*text, m_parentId);
    m_sendButton->setEnabled(false);
}

}  // namespace plexora
