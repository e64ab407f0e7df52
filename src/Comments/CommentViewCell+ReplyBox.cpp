// The tablet layout's inline reply box under a thread: a rounded text view
// with a placeholder, a clear button and a send button with its spinner, and
// the composer's mention editing on the cell's own users and theme colour.

#include "Comments/CommentViewCell.h"

#include "Comments/CommentColorConstans.h"
#include "Comments/CommentConstraint.h"
#include "Comments/CommentMentions.h"
#include "Comments/CommentViewFactory.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

// The view hierarchy itself is the open flag, so there is no separate state to keep in step:
// addBottomView attaches the view and removeBottomView detaches it.
bool CommentViewCell::isBottomViewOpen() const {
    return m_bottomView->superview() != nullptr;
}

// configureView calls this for a row that shows the box. The box is filled in layers: text view
// and buttons, then the placeholder, then the spinner over the send button. showPlaceholderFor
// comes last and matches the placeholder and send button to any text still in the box.
void CommentViewCell::addBottomView() {
    auto& content = contentView();
    m_bottomView->setBackgroundColor(UIColor::clear());
    if (!isBottomViewOpen()) content.addSubview(m_bottomView);
    // The box starts 10 points above the wrapper's lower edge and ends at the cell's, so it now
    // takes part in the row height. With the text background at its minimum of 39 and margins of
    // 10 above and below, the box is 59 high and adds 49 to the row.
    replaceCommentConstraint(m_contentwrapperBottomContrain, m_bottomView->topAnchor().constraintEqualTo(
                                                                 m_contentWrapper->bottomAnchor(), -10));
    activateConstraints({horizontalEdgesEqual(*m_bottomView, content, 51, 0),
                         {m_bottomView->bottomAnchor().constraintEqualTo(content.bottomAnchor())}});
    addBorder(*m_bottomView, UIRectEdge::top, UIColor::separator(), 0.5);
    setTypingview();
    m_clearButton->addTarget(sharedCell(), &CommentViewCell::clearButtonTapped,
                             UIControlEvents::touchUpInside);
    addPlaceholder();
    m_sendButton->addTarget(sharedCell(), &CommentViewCell::sendButtonActionInCell,
                            UIControlEvents::touchUpInside);
    addInticatorToSendButton();
    showPlaceholderFor(*m_textfield);
}

void CommentViewCell::setTypingview() {
    m_bottomView->addSubview(m_textBgView);
    m_textBgView->addSubview(m_textfield);
    m_bottomView->addSubview(m_sendButton);
    m_bottomView->addSubview(m_clearButton);
    m_textfield->setDelegate(std::dynamic_pointer_cast<UITextViewDelegate>(sharedCell()));
    replaceCommentConstraint(m_textBgViewTopConstrain,
                             m_textBgView->topAnchor().constraintEqualTo(m_bottomView->topAnchor(), 10));
    // Going across, the clear button's margin of 1.7, its width of 20 and the gap of 11.6 put the
    // text background 33.3 points from the box's leading edge. Its height has only a lower limit,
    // so it can grow with the text.
    NSLayoutConstraint::activate({
        m_textBgView->bottomAnchor().constraintEqualTo(m_bottomView->bottomAnchor(), -10),
        m_textBgView->leadingAnchor().constraintEqualTo(m_clearButton->trailingAnchor(), 11.6),
        m_textBgView->heightAnchor().constraintGreaterThanOrEqualToConstant(39),
    });
    activateSendButtonPlace(*m_sendButton, *m_textBgView, *m_bottomView, 10);
    activateConstraints({
        {m_clearButton->bottomAnchor().constraintEqualTo(m_bottomView->bottomAnchor(), -21.6),
         m_clearButton->leadingAnchor().constraintEqualTo(m_bottomView->leadingAnchor(), 1.7)},
        sizeEqualToConstant(*m_clearButton, {20, 20}),
    });
    fillSuperView(*m_textfield, UIEdgeInsets{0, 10, 0, 10});
}

// Runs when the box opens and again from showPlaceholderFor once the text is empty. The
// constraints are made anew because taking the label out of its superview drops the earlier ones.
void CommentViewCell::addPlaceholder() {
    m_textBgView->addSubview(m_placeholder);
    activateConstraints({
        verticalEdgesEqual(*m_placeholder, *m_textBgView, 10),
        {m_placeholder->leadingAnchor().constraintEqualTo(m_textBgView->leadingAnchor(), 15),
         m_placeholder->trailingAnchor().constraintLessThanOrEqualTo(m_textBgView->trailingAnchor(), -139)},
    });
    if (UIView::userInterfaceLayoutDirection(UIView::appearance().semanticContentAttribute()) ==
        UIUserInterfaceLayoutDirection::rightToLeft)
        m_textfield->setTextAlignment(NSTextAlignment::right);
}

void CommentViewCell::addInticatorToSendButton() {
    m_bottomView->addSubview(m_activityIndicator);
    // The placement arguments match those of the send button, so the spinner covers it, and being
    // added later it is drawn on top. It stays hidden until sendButtonActionInCell shows it.
    activateSendButtonPlace(*m_activityIndicator, *m_textBgView, *m_bottomView, 10);
    m_activityIndicator->setBackgroundColor(tintColor());
    m_activityIndicator->setColor(CommentColorConstans::bottomViewBgcolor());
    m_activityIndicator->layer().setCornerRadius(20);
    m_activityIndicator->setHidden(true);
}

void CommentViewCell::removeBottomView() {
    // The list is copied first, since removing a view changes the subviews being walked.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(m_bottomView->subviews()))
        view->removeFromSuperview();
    m_bottomView->removeFromSuperview();
    // With the box gone the wrapper has to reach the cell's bottom again, or nothing would tie the
    // row height to its content.
    replaceCommentConstraint(
        m_contentwrapperBottomContrain,
        m_contentWrapper->bottomAnchor().constraintEqualTo(contentView().bottomAnchor()));
}

// --- Editing -------------------------------------------------------------------------------------

void CommentViewCell::showPlaceholderFor(UITextView& textView) {
    // Any character counts as text, so a single space hides the placeholder and enables sending.
    // The superview check below keeps the placeholder's constraints from being added twice.
    const bool empty = textView.text().empty();
    if (empty) {
        if (!m_placeholder->superview()) addPlaceholder();
    } else {
        m_placeholder->removeFromSuperview();
    }
    m_sendButton->setEnabled(!empty);
}

CGRect CommentViewCell::replyBoxRect() const {
    return m_bottomView->convert(m_bottomView->bounds(), &contentView());
}

void CommentViewCell::textViewDidBeginEditing(UITextView& textView) {
    showPlaceholderFor(textView);
    if (auto delegate = m_delegate.lock()) delegate->focusOnTextview(replyBoxRect(), contentView());
}

void CommentViewCell::textViewDidChange(UITextView& textView) {
    showPlaceholderFor(textView);
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    // The row grows with its text.
    UIView::performWithoutAnimation([&] {
        // An empty update pair makes the table ask for row heights again without reloading cells,
        // so the text view keeps the keyboard. The box's rectangle is read only after that.
        if (auto table = delegate->commentsTableView()) {
            table->beginUpdates();
            table->endUpdates();
        }
        delegate->focusOnTextview(replyBoxRect(), contentView());
    });
}

void CommentViewCell::replaceText(NSRange range, const NSAttributedString& text) {
    CommentMentions::replaceText(*m_textfield, range, text);
    // UIKit does not call the delegate for text changed in code, so the placeholder, row height
    // and focus are brought up to date by hand.
    textViewDidChange(*m_textfield);
}

// Returning false tells the text view that the edit was already carried out here, and true lets it
// go ahead. A deletion arrives as empty replacement text and never reaches the user lookup at the
// end.
bool CommentViewCell::textViewShouldChangeTextIn(UITextView& textView, NSRange range,
                                                 const std::string& replacementText) {
    textView.setTypingAttributes(CommentMentions::plainAttributes());
    const auto text = textView.attributedText();
    if (replacementText.empty()) {
        // Deleting everything, such as range {0, 12} in a text of length 12, also forgets all
        // mentioned users. The second check keeps a backspace in an empty box out of this branch.
        if (range.length == text.length() && range.length > 0) {
            replaceText(range, NSAttributedString());
            m_modelArray.clear();
            return false;
        }
        if (auto hit = CommentMentions::touchedMention(text, range, m_modelArray, m_themecolor)) {
            // The box forgets the user; another mention of them is plain text now.
            m_modelArray.erase(m_modelArray.begin() + static_cast<long>(hit->user));
            replaceText(hit->range, NSAttributedString());
            return false;
        }
        return true;
    }
    if (auto delegate = m_delegate.lock())
        delegate->fetchUserListFromCell(
            CommentMentions::userListQuery(text, textView.selectedRange().location), replyBoxRect(),
            contentView(), sharedCell());
    return true;
}

void CommentViewCell::textViewDidChangeSelection(UITextView& textView) {
    CommentMentions::snapSelection(textView, m_modelArray, m_themecolor);
}

void CommentViewCell::addUserID(const RR::User& user) {
    m_textfield->becomeFirstResponder();
    const auto caret = m_textfield->selectedRange().location;
    // With the caret at 10 and a mention starting at 7, range {7, 3} is replaced by the display
    // name in mention style. Without a start nothing is inserted, but removeChildVc is still
    // called.
    if (auto start = CommentMentions::mentionStart(m_textfield->attributedText(), caret)) {
        replaceText({*start, caret - *start},
                    NSAttributedString(user.displayName, CommentMentions::mentionAttributes(m_themecolor)));
        // Otherwise the text typed next would carry on in mention style.
        m_textfield->setTypingAttributes(CommentMentions::plainAttributes());
        CommentMentions::addModel(m_modelArray, user);
    }
    if (auto delegate = m_delegate.lock()) delegate->removeChildVc();
}

// --- Send and clear ----------------------------------------------------------------------------------

void CommentViewCell::sendButtonActionInCell() {
    m_activityIndicator->setHidden(false);
    m_activityIndicator->startAnimating();
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    const auto text = delegate->getAPIString(*m_textfield, m_modelArray);
    if (!text) return;
    // The field stays locked until configureView makes it editable again.
    m_textfield->setEditable(false);
    m_textfield->resignFirstResponder();
    delegate->addCommentFromCell(*text, m_commentId);
    m_textfield->setAttributedText(NSAttributedString());
    m_modelArray.clear();
    m_sendButton->setEnabled(false);
}

void CommentViewCell::clearButtonTapped() {
    m_replyButtonforIpad->setTitleColor(tintColor());
    if (auto delegate = m_delegate.lock()) delegate->refreshTableViewClearButtonTapped();
    m_textfield->setAttributedText(NSAttributedString());
    m_textfield->setScrollEnabled(false);
    m_textfield->setNeedsUpdateConstraints();
    m_textBgView->setNeedsUpdateConstraints();
    UIView::performWithoutAnimation([this] { removeBottomView(); });
}

}  // namespace plexora
