// Replying (in the composer under a reply-to banner, or in a cell's box when
// embedded), opening and paging a thread's replies, and deleting after
// confirmation.

#include "Comments/CommentViewController.h"

#include "Comments/CommentConstraint.h"
#include "Comments/CommentMentions.h"
#include "Comments/CommentViewFactory.h"
#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "Utilities/SystemUtilities.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITextView.h"

namespace plexora {

using namespace UIKit;

// Made on first use and shared by both kinds of banner. cancelRepling tests the member directly,
// so cancelling does not create a label just to remove it.
const std::shared_ptr<UILabel>& CommentViewController::replyingToView() {
    if (!m_replyingToView) m_replyingToView = CommentViewFactory::replyingToView();
    return m_replyingToView;
}

// Remembers the thread for the next send, marks the row in the data source and then reloads, so
// the rows are drawn from the new marks. Embedded, it ends there, since the reply is written in
// the row's own box. Otherwise a banner names the author and the composer takes the focus.
void CommentViewController::enableReplying(const std::string& commentId) {
    m_parentId = commentId;
    refreshreplyTapped(commentId);
    if (m_renderIPadUI) {
        m_tableView->reloadData();
        return;
    }
    const auto* comment = m_dataSource ? m_dataSource->getComment(commentId) : nullptr;
    if (!comment) return;
    const auto author = comment->getUserEmail();
    // The floating banner is used only on a pad in a popover; other cases put the banner inside
    // the bar.
    if (UIDevice::current().userInterfaceIdiom() == UIUserInterfaceIdiom::pad &&
        modalPresentationStyle() == UIModalPresentationStyle::popover) {
        UIView::performWithoutAnimation([&] { addReplyingToInCompactMode(author); });
    } else {
        addReplyingTo(author);
    }
    m_textfield->becomeFirstResponder();
    m_tableView->reloadData();
}

void CommentViewController::addReplyingTo(const std::string& replyingTo) {
    if (!m_clearButton) m_clearButton = CommentViewFactory::clearButton();
    const auto& label = replyingToView();
    m_bottomView->addSubview(m_clearButton);
    m_bottomView->addSubview(label);
    m_clearButton->addTarget(sharedScreen(), &CommentViewController::cancelRepling,
                             UIControlEvents::touchUpInside);
    label->setText(Strings::recordCommentsReplyingTo({replyingTo}));
    // Replying to another comment while a banner is open comes through here again. The earlier set
    // has to be switched off first, or two sets would hold the same views.
    for (const auto& constraint : m_bannerConstraints) constraint->setActive(false);
    m_bannerConstraints = joinedConstraints({
        {m_clearButton->topAnchor().constraintEqualTo(m_bottomView->topAnchor(), 12),
         m_clearButton->leadingAnchor().constraintEqualTo(m_bottomView->leadingAnchor(), 11)},
        sizeEqualToConstant(*m_clearButton, {20, 20}),
        verticalEdgesEqual(*label, *m_clearButton),
        {label->leadingAnchor().constraintEqualTo(m_clearButton->trailingAnchor(), 11),
         label->trailingAnchor().constraintEqualTo(m_textBgView->trailingAnchor())},
    });
    NSLayoutConstraint::activate(m_bannerConstraints);
    // The text box now hangs below the clear button and not from the top of the bar. It starts at
    // 12 + 20 + 11 = 43 instead of 10, so the bar grows by 33.
    replaceCommentConstraint(m_textBgViewTopConstrain,
                             m_textBgView->topAnchor().constraintEqualTo(m_clearButton->bottomAnchor(), 11));
    // A height of -1 stands for no floating banner; this one is part of the bar's own height.
    m_replyingToViewContainerHeight = -1;
}

// Here the banner is a separate strip at the bottom of the root view, and the bar is moved up to
// sit on it. The strip is 41 high with a gap of 6 below and above, so the bar ends 53 above the
// root's bottom edge.
void CommentViewController::addReplyingToInCompactMode(const std::string& replyingTo) {
    if (!m_clearButton) m_clearButton = CommentViewFactory::clearButton();
    const auto& label = replyingToView();
    auto& root = *view();
    // Kept hidden while the layout and the focus change, and shown half a second later by the last
    // block of this method.
    m_replyingToViewContainer->setHidden(true);
    root.addSubview(m_replyingToViewContainer);
    for (const auto& constraint : m_bannerConstraints) constraint->setActive(false);
    replaceCommentConstraint(
        m_bottomViewBotomConstrianConstrain,
        m_bottomView->bottomAnchor().constraintEqualTo(m_replyingToViewContainer->topAnchor(), -6));
    m_replyingToViewContainer->setBackgroundColor(mentionColour());
    // Half of the strip's height of 41, which gives it fully round ends. The button fits the same
    // sum: 10.5 above, 20 high and 10.5 below.
    m_replyingToViewContainer->layer().setCornerRadius(20.5);
    m_replyingToViewContainer->addSubview(m_clearButton);
    m_replyingToViewContainer->addSubview(label);
    m_clearButton->addTarget(sharedScreen(), &CommentViewController::cancelRepling,
                             UIControlEvents::touchUpInside);
    label->setText(Strings::recordCommentsReplyingTo({replyingTo}));
    label->setTextColor(UIColor::white());
    m_clearButton->setTintColor(UIColor::white());
    m_bannerConstraints = joinedConstraints({
        {m_replyingToViewContainer->bottomAnchor().constraintEqualTo(root.bottomAnchor(), -6)},
        horizontalEdgesEqual(*m_replyingToViewContainer, root, 10),
        {m_replyingToViewContainer->heightAnchor().constraintEqualToConstant(41),
         m_clearButton->topAnchor().constraintEqualTo(m_replyingToViewContainer->topAnchor(), 10.5),
         m_clearButton->leadingAnchor().constraintEqualTo(m_replyingToViewContainer->leadingAnchor(), 10)},
        sizeEqualToConstant(*m_clearButton, {20, 20}),
        verticalEdgesEqual(*label, *m_clearButton),
        {label->leadingAnchor().constraintEqualTo(m_clearButton->trailingAnchor(), 11),
         label->trailingAnchor().constraintEqualTo(m_replyingToViewContainer->trailingAnchor(), -10)},
    });
    NSLayoutConstraint::activate(m_bannerConstraints);
    m_replyingToViewContainerHeight = floatingBannerHeight;
    auto self = sharedScreen();
    // The frame is read in a later turn of the main queue, because the constraints activated just
    // now have not been laid out yet.
    Dispatch::DispatchQueue::main().async(
        [self] { self->focusOnTextview(self->m_replyingToViewContainer->frame(), *self->view()); });
    Dispatch::DispatchQueue::main().asyncAfter(0.5,
                                               [self] { self->m_replyingToViewContainer->setHidden(false); });
}

void CommentViewController::refreshreplyTapped(const std::string& commentId) {
    if (!m_dataSource) return;
    // The general reset must come before the mark for this comment, or it would wipe the new mark
    // as well. cancelRepling uses the same reset on its own.
    m_dataSource->refreshReplyButtonEnabledDictValueTrue();
    m_dataSource->setReplyButtonEnabledDictValueTrue(commentId);
    m_dataSource->setCommentIdDict(commentId);
}

// Undoes either kind of banner and returns the composer to an empty, top-level state. It does not
// ask which banner was open, as removing a view that has no superview does nothing.
void CommentViewController::cancelRepling() {
    // If the box is empty and has the focus, this ends editing and textViewDidEndEditing calls
    // this method again from inside. The steps below therefore have to give the same result when
    // run twice.
    m_textfield->resignFirstResponder();
    if (m_clearButton) m_clearButton->removeFromSuperview();
    if (m_replyingToView) m_replyingToView->removeFromSuperview();
    for (const auto& constraint : m_bannerConstraints) constraint->setActive(false);
    m_bannerConstraints.clear();
    m_replyingToViewContainerHeight = -1;
    m_replyingToViewContainer->removeFromSuperview();
    // The same offsets as in setTypingview; the two places have to be changed together.
    replaceCommentConstraint(m_textBgViewTopConstrain,
                             m_textBgView->topAnchor().constraintEqualTo(m_bottomView->topAnchor(), 10));
    replaceCommentConstraint(m_textBgViewBottomConstrain, m_textBgView->bottomAnchor().constraintEqualTo(
                                                              m_bottomView->bottomAnchor(), -10));
    if (m_dataSource) m_dataSource->refreshReplyButtonEnabledDictValueTrue();
    // Clearing from code does not trigger textViewDidChange, so the users, the placeholder and the
    // button are reset by hand below.
    m_textfield->setAttributedText(NSAttributedString());
    m_modelArray.clear();
    addPlaceholder();
    m_sendButton->setEnabled(false);
    m_textfield->setScrollEnabled(false);
    // With no parent id, the next send is a top-level comment. It is cleared before the reload.
    m_parentId.reset();
    m_tableView->reloadData();
    m_bottomView->setHidden(m_dataSource && m_dataSource->isReadOnlyComments());
    // The floating banner had the bar's bottom edge tied to its strip, which has been removed
    // above. This ties the bar to the safe area again.
    replaceCommentConstraint(
        m_bottomViewBotomConstrianConstrain,
        m_bottomView->bottomAnchor().constraintEqualTo(view()->safeAreaLayoutGuide()->bottomAnchor()));
}

// Resets the marks, the mention list and the reply target, but unlike cancelRepling leaves the
// composer's text and banner alone.
void CommentViewController::refreshTableViewClearButtonTapped() {
    if (m_dataSource) m_dataSource->refreshReplyButtonEnabledDictValueTrue();
    if (m_childVC) removeChildVc();
    m_parentId.reset();
    m_tableView->reloadData();
    m_bottomView->setHidden(false);
}

// The two ids tell what was tapped: equal ids mean the top-level comment, different ids a reply in
// its thread. Say c1 has r4 to r6 loaded. A tap from r6 loads with r6 as anchor and
// FetchType::two; a tap on c1 with earlier replies left loads with r4 and FetchType::one.
void CommentViewController::enableReplyButtonActionForIpad(const std::string& commentId,
                                                           const std::string& parentID) {
    if (m_dataSource) {
        m_dataSource->refreshReplyButtonEnabledDictValueTrue();
        if (m_dataSource->getComment(commentId)) m_dataSource->setRepliesViewEnabledDictValueTrue(commentId);
    }
    if (!m_presenter) return;
    if (commentId != parentID) {
        // A reply's link: the replies after the last loaded one.
        const auto anchor = m_dataSource ? m_dataSource->getrepliesLastCommentId(parentID) : std::nullopt;
        // With no reply loaded there is no place to continue from, so nothing is requested.
        if (anchor) m_presenter->loadRepliesList(parentID, anchor, FetchType::two);
        return;
    }
    if (m_dataSource && m_dataSource->hasPreviousReplies(parentID) == true) {
        if (auto anchor = m_dataSource->getrepliesFirstCommentId(parentID))
            m_presenter->loadRepliesList(parentID, anchor, FetchType::one);
        return;
    }
    // No earlier replies are known for the thread, so it is requested without an anchor or a
    // direction.
    m_presenter->loadRepliesList(parentID, std::nullopt, std::nullopt);
}

// A reply to a reply joins the thread of its top-level comment.
void CommentViewController::addCommentFromCell(const std::string& comment,
                                               const std::optional<std::string>& commentID) {
    std::optional<std::string> parent = commentID;
    // If r2 has the parent c1, the comment is posted under c1. An id that is not found, or that
    // has no parent, is used as given, and no id at all makes a top-level comment.
    if (commentID && m_dataSource) {
        if (const auto* found = m_dataSource->findCommentFromCommentsAndReplies(*commentID);
            found && found->parentId)
            parent = found->parentId;
    }
    if (m_presenter) m_presenter->addComment(comment, parent);
}

// The sender decides the form. Without one, the sheet offers Copy, Cancel and, if permitted,
// Delete. With one, it is a popover attached to that view. Two delete actions are prepared, but a
// sheet gets at most one of them: one acts at once, the other asks again with conformationMessage.
void CommentViewController::deleteComment(const std::string& commentId, const std::string& message,
                                          const std::shared_ptr<UIView>& sender,
                                          const std::string& conformationMessage) {
    if (!m_dataSource) return;
    auto sheet =
        UIViewController::make<UIAlertController>(std::nullopt, message, UIAlertControllerStyle::actionSheet);
    auto self = sharedScreen();
    auto immediate =
        UIAlertAction::make(Strings::uiLabelDelete(), UIAlertActionStyle::destructive,
                            [self, commentId](UIAlertAction&) { self->deleteAction(commentId); });
    auto confirmed = UIAlertAction::make(Strings::uiLabelDelete(), UIAlertActionStyle::destructive,
                                         [self, commentId, conformationMessage](UIAlertAction&) {
                                             self->showAlertOnDeleting(conformationMessage, commentId);
                                         });
    auto cancel = UIAlertAction::make(Strings::uiLabelCancel(), UIAlertActionStyle::cancel);
    auto copy = UIAlertAction::make(Strings::uiLabelCopy(), UIAlertActionStyle::default_,
                                    [message](UIAlertAction&) { SystemUtilities().copy(message); });
    const bool allowed = m_dataSource->hasDeletePermission(commentId);
    if (!sender) {
        sheet->addAction(copy);
        sheet->addAction(cancel);
        if (allowed) sheet->addAction(confirmed);
    } else {
        // The style has to be set before the popover controller is requested, since UIKit provides
        // one only for the popover style. On a pad, an action sheet shown without a source raises
        // an exception.
        sheet->setModalPresentationStyle(UIModalPresentationStyle::popover);
        sheet->setPreferredContentSize({200, 200});
        auto popover = sheet->popoverPresentationController();
        if (m_renderIPadUI) {
            // Embedded, the row's Delete button deletes at once.
            sheet->addAction(immediate);
            if (popover) {
                popover->setSourceView(sender);
                popover->setSourceRect(sender->bounds());
            }
        } else {
            if (allowed) sheet->addAction(confirmed);
            // In compact width the popover can turn into a plain sheet, which needs a Cancel
            // entry. As a real popover it is closed by a tap outside.
            if (traitCollection().horizontalSizeClass == UIUserInterfaceSizeClass::compact)
                sheet->addAction(cancel);
            if (popover) {
                popover->setSourceView(sender);
                const auto bounds = sender->bounds();
                // An empty rectangle in the middle makes the arrow point at the centre of the
                // view: for bounds of 80 by 30 at the origin that is (40, 15). The embedded case
                // passes the whole bounds, so the arrow stops at the edge.
                popover->setSourceRect({bounds.midX(), bounds.midY(), 0, 0});
            }
        }
        if (popover)
            popover->setPermittedArrowDirections(UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
    }
    present(sheet, true);
}

// The second step of a confirmed deletion. UIKit has dismissed the first sheet once an entry is
// picked, so the screen can present this alert.
void CommentViewController::showAlertOnDeleting(const std::string& conformationMessage,
                                                const std::string& commentId) {
    auto alert = UIViewController::make<UIAlertController>(std::nullopt, conformationMessage,
                                                           UIAlertControllerStyle::alert);
    auto self = sharedScreen();
    alert->addAction(UIAlertAction::make(Strings::uiLabelCancel(), UIAlertActionStyle::cancel));
    alert->addAction(
        UIAlertAction::make(Strings::uiLabelDelete(), UIAlertActionStyle::destructive,
                            [self, commentId](UIAlertAction&) { self->deleteAction(commentId); }));
    present(alert, true);
}

// The row stays in the model and on screen until an answer or the thread
// read again says it went: a lost answer leaves it there to delete again.
void CommentViewController::deleteAction(const std::string& commentId) {
    // The loader goes up before the request, so that even an answer that comes straight back
    // follows it.
    showActionLoader(Strings::recordsummaryLabelDeleting());
    if (m_presenter) m_presenter->deleteComment(commentId);
}

}  // namespace plexora
