/*
 * Builds, lays out and fills one row of the comments table. The constructor creates the subviews
 * once with their fixed layout; configureView then runs for each model and adds or removes the
 * optional parts, which are the reply controls, the replies button and the reply box. Those parts
 * share m_controlConstraints and a few singly stored constraints, which decide what holds the
 * wrapper's bottom edge and with it the row height. Taps and presses are passed on, with the
 * comment's id where one is needed, to a delegate that is held weakly and may be gone.
 */
#include "Comments/CommentViewCell.h"

#include "Comments/CommentColorConstans.h"
#include "Comments/CommentConstraint.h"
#include "Comments/CommentViewFactory.h"
#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

// Tells which device is in use, which is a separate question from m_renderIPadUI, the layout in
// use. A tablet can show the phone layout, so some decisions below check both.
bool commentCellOnPad() {
    return UIDevice::current().userInterfaceIdiom() == UIUserInterfaceIdiom::pad;
}

// Serves both spinners. The one over the send button gets another colour in
// addInticatorToSendButton, while the one for loading replies keeps this half-transparent black.
std::shared_ptr<UIActivityIndicatorView> commentCellSpinner() {
    auto spinner = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    spinner->setTranslatesAutoresizingMaskIntoConstraints(false);
    spinner->setColor(ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.5));
    return spinner;
}

}  // namespace

CommentViewCell::CommentViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    m_bottomView = UIView::make();
    m_bottomView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_bottomView->setBackgroundColor(ColorConstants::background());
    m_contentWrapper = UIView::make();
    m_contentWrapper->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_contentWrapper->setBackgroundColor(ColorConstants::background());
    m_textBgView = UIView::make();
    m_textBgView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textBgView->setBackgroundColor(CommentColorConstans::textBgViewBgColor());
    m_textBgView->layer().setCornerRadius(20);
    m_iconView = UIView::make<UIImageView>();
    m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_iconView->setClipsToBounds(true);
    // Half of the 36-point side set in setConstraints, which makes the avatar a circle. The
    // clipping above is needed for the picture to follow the rounded corners.
    m_iconView->layer().setCornerRadius(18);
    m_textfield = CommentViewFactory::textfield();
    m_textfield->setAccessibilityIdentifier("Reply text");
    m_sendButton = CommentViewFactory::sendButton();
    m_placeholder = CommentViewFactory::placeholder();
    m_clearButton = CommentViewFactory::clearButton();
    m_idView = CommentViewFactory::idView();
    m_descriptionView = CommentViewFactory::descriptionView();
    m_dateTimeView = CommentViewFactory::date_TimeView();
    m_replyButton = CommentViewFactory::replyButton();
    m_replyLabel = CommentViewFactory::replyLabel();
    m_numberOfRepliesView = CommentViewFactory::numberOfRepliesView();
    m_replyButtonforIpad = CommentViewFactory::replyButtonforIpad();
    m_deleteButtonforIpad = CommentViewFactory::deleteButtonforIpad();
    m_activityIndicator = commentCellSpinner();
    m_repliesActivityIndicator = commentCellSpinner();
    // Has to come after the views are created, because it dereferences them.
    setConstraints();
    // A tap anywhere on the row reaches the wrapper.
    for (UIView* view : std::initializer_list<UIView*>{
             m_iconView.get(), m_idView.get(), m_descriptionView.get(), m_dateTimeView.get(),
             m_activityIndicator.get(), m_repliesActivityIndicator.get()})
        view->setUserInteractionEnabled(false);
    setBackgroundColor(ColorConstants::background());
}

CommentViewCell::~CommentViewCell() = default;

// shared_from_this needs a shared_ptr that already owns the cell, so this cannot be called from
// the constructor. Button targets are therefore added while a row is being configured, when the
// cell is owned.
std::shared_ptr<CommentViewCell> CommentViewCell::sharedCell() {
    return std::static_pointer_cast<CommentViewCell>(shared_from_this());
}

// Lays out the parts that every row has. The three constraints stored in members at the end are
// starting values that configuring a row, opening the reply box or showing the replies button will
// swap for others.
void CommentViewCell::setConstraints() {
    auto& content = contentView();
    content.addSubview(m_contentWrapper);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{m_iconView, m_idView,
                                                                           m_descriptionView, m_dateTimeView})
        m_contentWrapper->addSubview(view);
    // Together with the stored bottom constraint this forms an unbroken chain from top to bottom,
    // from which the row gets its height: 15 + name + 2 + description + 3 + date + 15. A name of
    // 20, a description of 40 and a date of 16 give 111 points.
    activateConstraints({
        {m_contentWrapper->topAnchor().constraintEqualTo(content.topAnchor())},
        horizontalEdgesEqual(*m_contentWrapper, content),
        {m_iconView->topAnchor().constraintEqualTo(m_contentWrapper->topAnchor(), 15)},
        sizeEqualToConstant(*m_iconView, {36, 36}),
        {m_idView->leadingAnchor().constraintEqualTo(m_iconView->trailingAnchor(), 15),
         m_idView->topAnchor().constraintEqualTo(m_iconView->topAnchor()),
         m_idView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -41),
         m_descriptionView->leadingAnchor().constraintEqualTo(m_idView->leadingAnchor()),
         m_descriptionView->topAnchor().constraintEqualTo(m_idView->bottomAnchor(), 2),
         m_descriptionView->trailingAnchor().constraintLessThanOrEqualTo(m_contentWrapper->trailingAnchor(),
                                                                         -41),
         m_dateTimeView->leadingAnchor().constraintEqualTo(m_idView->leadingAnchor()),
         m_dateTimeView->topAnchor().constraintEqualTo(m_descriptionView->bottomAnchor(), 3)},
    });
    replaceCommentConstraint(m_contentwrapperBottomContrain,
                             m_contentWrapper->bottomAnchor().constraintEqualTo(content.bottomAnchor()));
    replaceCommentConstraint(m_iconViewLeadingConstrain,
                             m_iconView->leadingAnchor().constraintEqualTo(content.leadingAnchor()));
    replaceCommentConstraint(m_dateTimeViewBottomConstrain, m_dateTimeView->bottomAnchor().constraintEqualTo(
                                                                m_contentWrapper->bottomAnchor(), -15));
    // The negative left inset moves the text back towards the name's leading edge, as a text view
    // pads its lines by 5 points by default.
    m_descriptionView->setTextContainerInset({2, -4.2, 0, 0});
    // A text view has no width of its own: the text takes the room it is allowed.
    auto textWidth =
        m_descriptionView->trailingAnchor().constraintEqualTo(m_contentWrapper->trailingAnchor(), -41);
    // Being below required priority, this constraint can give way to the fixed limit of -41
    // without a conflict.
    textWidth->setPriority(LayoutPriority::defaultHigh);
    textWidth->setActive(true);
    // The wrapper lives inside the cell: the tap may reach the cell directly.
    m_contentWrapper->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
        [this](UIGestureRecognizer& tap) { handelTapGesture(tap); }));
}

// --- Configuring a row -----------------------------------------------------------------------------

void CommentViewCell::configureView(const ViewModel& model, const UIColor& themeColor) {
    // Spinners may remain from a send or from loading replies in the previous use. This must
    // happen before addBottomView, which puts the send spinner back.
    m_activityIndicator->removeFromSuperview();
    m_repliesActivityIndicator->removeFromSuperview();
    // showReplies and addnumberOfRepliesView switch this constraint off. It is turned on again
    // here, and the replies step further down settles whether the date or the replies button holds
    // the wrapper's bottom.
    if (m_dateTimeViewBottomConstrain) m_dateTimeViewBottomConstrain->setActive(true);
    m_sendButton->setBackgroundColor(themeColor);
    if (!m_renderIPadUI && !m_longPressAdded) {
        // One recognizer for the cell's life, however often it is configured.
        m_longPressAdded = true;
        addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>(
            [this](UIGestureRecognizer& press) { handelLongPress(press); }));
    }
    m_themecolor = themeColor;
    // Undoes the lock that sendButtonActionInCell puts on the field.
    m_textfield->setEditable(true);
    m_numberOfRepliesView->setTitleColor(tintColor());
    m_cellModel = model;
    m_commentId = model.commentId;
    m_parentID = model.parentID;
    m_idView->setText(model.userEmail);
    m_descriptionView->setAttributedText(model.description);
    m_dateTimeView->setText(model.date_Time);
    addContentWrapperBGcolor();
    // Must be set before the fetch, because the picture's callback compares its author with this
    // field.
    m_commentOUID = model.userOUID;
    fetchAvatar(model.userOUID);
    const bool reply = model.cellType == ViewModel::CellType::reply;
    // Replies are indented by moving the avatar, and the name, description and date follow it. The
    // name starts 36 + 15 points after the avatar's leading edge, so in the phone layout it sits
    // at 66 for a comment and at 112 for a reply.
    replaceCommentConstraint(
        m_iconViewLeadingConstrain,
        m_iconView->leadingAnchor().constraintEqualTo(
            contentView().leadingAnchor(), reply ? (m_renderIPadUI ? 51 : 61) : (m_renderIPadUI ? 2 : 15)));
    // The separator is indented between replies of one thread and under a comment whose replies
    // follow without a replies button. After the last reply of a thread the inset is 0, so the
    // line marks the thread's end.
    const bool indented =
        (reply && !model.isLastModel) || (model.isNumberOfRepliesEnabled && model.hasReplies);
    // 61 applies only to the phone layout on a device that is not a tablet; the other combinations
    // use 51.
    const CGFloat inset = m_renderIPadUI ? 51 : (commentCellOnPad() ? 51 : 61);
    setSeparatorInset({0, indented ? inset : 0, 0, 0});
    // Has to run before the replies button is added. It switches off and empties
    // m_controlConstraints, and addnumberOfRepliesView then appends to that list, so in the
    // reverse order the button would lose its constraints.
    addReplyControls(model);
    if (!model.isNumberOfRepliesEnabled && model.viewReplyText) {
        addnumberOfRepliesView(*model.viewReplyText);
    } else {
        removeNumberOfRepliesView();
    }
    if (model.showBottomTextviewForIPadReply()) {
        // Dims the reply button while its box is open. It comes after addReplyControls, which sets
        // the title back to the tint colour.
        m_replyButtonforIpad->setTitleColor(
            CommentColorConstans::label().value_or(UIColor::black()).withAlphaComponent(0.5));
        addBottomView();
        // Focus waits for a later turn of the main queue, since a view can take the keyboard only
        // once it is in a window. By then the cell may be gone or its box closed, hence the weak
        // reference and the check.
        Dispatch::DispatchQueue::main().async(Base::weakCallback<CommentViewCell>(
            std::weak_ptr<CommentViewCell>(sharedCell()), [](CommentViewCell& cell) {
                if (cell.isBottomViewOpen()) cell.m_textfield->becomeFirstResponder();
            }));
    } else {
        // Also runs for rows that had no box, where it only pins the wrapper to the cell's bottom
        // again.
        removeBottomView();
    }
}

UIKit::CGFloat CommentViewCell::avatarLeading() const {
    return m_iconViewLeadingConstrain ? m_iconViewLeadingConstrain->constant() : 0;
}

// Starts from nothing and adds what the model allows. Read-only rows get no controls. In the phone
// style a reply gets none, and a comment gets the reply button plus a label while it is being
// answered. In the other style a comment gets a reply button, and either kind of row gets a delete
// button if deletion is allowed.
void CommentViewCell::addReplyControls(const ViewModel& model) {
    // The list also holds the constraints of the replies button and the loading spinner, so their
    // old layout is dropped here too. The delete button's leading constraint is stored apart and
    // needs its own call.
    for (const auto& constraint : m_controlConstraints) constraint->setActive(false);
    m_controlConstraints.clear();
    deactivateCommentConstraint(m_deleteLeadingConstrain);
    for (UIView* view :
         std::initializer_list<UIView*>{m_replyButton.get(), m_replyLabel.get(), m_replyButtonforIpad.get(),
                                        m_deleteButtonforIpad.get()})
        view->removeFromSuperview();
    if (model.isReadOnly) return;
    const bool reply = model.cellType == ViewModel::CellType::reply;
    if (model.replyButtonType == ViewModel::ReplyButtonType::iphone) {
        if (reply) return;
        addReplyButton();
        if (model.isReplybuttonTapped) addReplyingLabel();
        return;
    }
    if (!reply) addReplyButtonForIpad();
    if (model.deleteAllowed) addDeleteButtonForReplieCellForIpad(!reply);
}

void CommentViewCell::addReplyButton() {
    m_contentWrapper->addSubview(m_replyButton);
    m_replyButton->addTarget(sharedCell(), &CommentViewCell::setReplingTitel, UIControlEvents::touchUpInside);
    // Assigns the list instead of appending, which is fine only because addReplyControls has just
    // emptied it.
    m_controlConstraints = joinedConstraints({
        verticalEdgesEqual(*m_replyButton, *m_dateTimeView),
        {m_replyButton->leadingAnchor().constraintEqualTo(m_dateTimeView->trailingAnchor(), 15),
         // Tappable also when the host has no image for it.
         m_replyButton->widthAnchor().constraintGreaterThanOrEqualToConstant(24),
         m_replyButton->leadingAnchor().constraintLessThanOrEqualTo(m_idView->trailingAnchor()),
         m_dateTimeView->trailingAnchor().constraintLessThanOrEqualTo(m_contentWrapper->trailingAnchor(),
                                                                      224)},
    });
    NSLayoutConstraint::activate(m_controlConstraints);
}

// The reply button must already be in the wrapper, because the label is anchored to its trailing
// edge.
void CommentViewCell::addReplyingLabel() {
    m_replyLabel->setText(Strings::recordCommentReplyingMessage());
    m_contentWrapper->addSubview(m_replyLabel);
    const auto label = joinedConstraints({
        verticalEdgesEqual(*m_replyLabel, *m_dateTimeView),
        {m_replyLabel->leadingAnchor().constraintEqualTo(m_replyButton->trailingAnchor(), 5),
         m_replyLabel->trailingAnchor().constraintLessThanOrEqualTo(m_contentWrapper->trailingAnchor(), -15)},
    });
    // Recorded in the list before they are activated, so the next configuration of the row finds
    // and drops them as well.
    m_controlConstraints.insert(m_controlConstraints.end(), label.begin(), label.end());
    // Activating the constraints and forcing layout inside the block is what makes the change of
    // position animate.
    UIView::animate(0.3, [this, label] {
        NSLayoutConstraint::activate(label);
        m_contentWrapper->layoutIfNeeded();
    });
}

// Activates constraints and records them for addReplyControls to remove later. The views involved
// must already share an ancestor, or activation fails.
void CommentViewCell::activateControlConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    NSLayoutConstraint::activate(constraints);
    m_controlConstraints.insert(m_controlConstraints.end(), constraints.begin(), constraints.end());
}

void CommentViewCell::addReplyButtonForIpad() {
    m_replyButtonforIpad->setTitleColor(tintColor());
    m_deleteButtonforIpad->setTitleColor(tintColor());
    m_contentWrapper->addSubview(m_replyButtonforIpad);
    m_replyButtonforIpad->addTarget(sharedCell(), &CommentViewCell::replyBtnForIpadTapped,
                                    UIControlEvents::touchUpInside);
    const auto button = joinedConstraints({
        verticalEdgesEqual(*m_replyButtonforIpad, *m_dateTimeView),
        {m_replyButtonforIpad->leadingAnchor().constraintEqualTo(m_dateTimeView->trailingAnchor(), 20)},
    });
    activateControlConstraints(button);
}

// The caller passes true for a comment and false for a reply. With true the button follows the
// reply button, which must already have been added; with false it follows the date, as a reply has
// no reply button.
void CommentViewCell::addDeleteButtonForReplieCellForIpad(bool afterReply) {
    m_deleteButtonforIpad->setTitleColor(tintColor());
    m_contentWrapper->addSubview(m_deleteButtonforIpad);
    m_deleteButtonforIpad->addTarget(sharedCell(), &CommentViewCell::deleteAction,
                                     UIControlEvents::touchUpInside);
    const auto button = joinedConstraints({
        verticalEdgesEqual(*m_deleteButtonforIpad, *m_dateTimeView),
        {m_deleteButtonforIpad->widthAnchor().constraintGreaterThanOrEqualToConstant(39)},
    });
    activateControlConstraints(button);
    replaceCommentConstraint(m_deleteLeadingConstrain,
                             afterReply ? m_deleteButtonforIpad->leadingAnchor().constraintEqualTo(
                                              m_replyButtonforIpad->trailingAnchor(), 20)
                                        : m_deleteButtonforIpad->leadingAnchor().constraintEqualTo(
                                              m_dateTimeView->trailingAnchor(), 20));
}

void CommentViewCell::addnumberOfRepliesView(const std::string& text) {
    m_contentWrapper->addSubview(m_numberOfRepliesView);
    m_numberOfRepliesView->addTarget(sharedCell(), &CommentViewCell::showReplies,
                                     UIControlEvents::touchUpInside);
    // The replies button takes over the wrapper's bottom edge from the date. With both active, the
    // date would end 15 points above the edge and the button, starting there and ending 13 above
    // it, would be squeezed to a height of 2.
    deactivateCommentConstraint(m_dateTimeViewBottomConstrain);
    m_numberOfRepliesView->setTitle(text);
    const std::vector<std::shared_ptr<NSLayoutConstraint>> button = {
        m_numberOfRepliesView->topAnchor().constraintEqualTo(m_dateTimeView->bottomAnchor()),
        m_numberOfRepliesView->bottomAnchor().constraintEqualTo(m_contentWrapper->bottomAnchor(), -13),
    };
    activateControlConstraints(button);
    // The button is recognised by its exact title, so the model's text has to be put together from
    // the same strings in the same way. Only a row with a parent id lines it up with the avatar;
    // otherwise it starts under the date, 51 points further in.
    const bool viewMore =
        text == Strings::recordCommentsView() + " " + Strings::recordCommentsMore() && m_parentID;
    replaceCommentConstraint(
        m_numberOfRepliesViewLeading,
        viewMore ? m_numberOfRepliesView->leadingAnchor().constraintEqualTo(m_iconView->leadingAnchor())
                 : m_numberOfRepliesView->leadingAnchor().constraintEqualTo(m_dateTimeView->leadingAnchor()));
}

// Gives the wrapper's bottom edge back to the date. The button's top and bottom constraints were
// in m_controlConstraints and have been dropped by addReplyControls by this time.
void CommentViewCell::removeNumberOfRepliesView() {
    m_numberOfRepliesView->removeFromSuperview();
    deactivateCommentConstraint(m_numberOfRepliesViewLeading);
    replaceCommentConstraint(m_dateTimeViewBottomConstrain, m_dateTimeView->bottomAnchor().constraintEqualTo(
                                                                m_contentWrapper->bottomAnchor(), -15));
}

// The wrapper is clear so that the content view's colour shows through. A row marked by
// m_notificationCommentedCell gets the tint at 20 percent, which is why tintColorDidChange calls
// this again.
void CommentViewCell::addContentWrapperBGcolor() {
    m_contentWrapper->setBackgroundColor(UIColor::clear());
    contentView().setBackgroundColor(m_notificationCommentedCell
                                         ? std::optional(tintColor().withAlphaComponent(0.2))
                                         : ColorConstants::background());
}

void CommentViewCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    m_numberOfRepliesView->setTitleColor(tintColor());
    m_replyButtonforIpad->setTitleColor(tintColor());
    m_deleteButtonforIpad->setTitleColor(tintColor());
    addContentWrapperBGcolor();
}

// A picture that arrives for an earlier author of a reused cell is dropped.
void CommentViewCell::fetchAvatar(const std::string& ouid) {
    std::weak_ptr<CommentViewCell> weakSelf = sharedCell();
    RR::KQUserAPIService::fetchProfileImage(ouid).done(
        [weakSelf, ouid](const std::shared_ptr<UIImage>& image) {
            if (!image) return;
            // Views may be changed only on the main thread. The author is compared after the
            // switch, so the check sees whichever comment the cell shows at that moment.
            Dispatch::DispatchQueue::main().async(
                Base::weakCallback<CommentViewCell>(weakSelf, [image, ouid](CommentViewCell& cell) {
                    if (cell.m_commentOUID == ouid) cell.m_iconView->setImage(image);
                }));
        });
}

// Chooses the wording by what would be deleted: a reply, a comment with replies or a comment
// without any. The result is empty when there is no model or deletion is not allowed, and
// handelLongPress passes on that empty text as well.
std::string CommentViewCell::conformationMessage() const {
    if (!m_cellModel || !m_cellModel->deleteAllowed) return {};
    if (m_cellModel->cellType == ViewModel::CellType::reply)
        return Strings::recordCommentDeleteConformationForReplyMessage();
    if (m_cellModel->hasReplies) return Strings::recordCommentDeleteConformationForCommentMessage();
    return Strings::recordCommentDeleteConformationForCommentIfReplyNotThereMessage();
}

// --- Actions -----------------------------------------------------------------------------------

void CommentViewCell::setReplingTitel() {
    // Changes nothing in the cell itself. The replying label appears when the row is configured
    // with a model that has isReplybuttonTapped set.
    if (auto delegate = m_delegate.lock()) delegate->enableReplying(m_commentId);
}

void CommentViewCell::replyBtnForIpadTapped() {
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    // The delegate hears of the tap before the reload, so the rows are configured after it has
    // reacted. The box itself is opened by configureView, not here.
    delegate->refreshreplyTapped(m_commentId);
    if (auto table = delegate->commentsTableView()) table->reloadData();
}

void CommentViewCell::deleteAction() {
    // Dims the button after the tap. The tint colour comes back when the controls are next added
    // or the tint changes.
    m_deleteButtonforIpad->setTitleColor(
        CommentColorConstans::label().value_or(UIColor::black()).withAlphaComponent(0.5));
    const auto message = conformationMessage();
    if (auto delegate = m_delegate.lock())
        delegate->deleteComment(m_commentId, message, m_deleteButtonforIpad, message);
}

// Puts a spinner in place of the replies button until the row is configured again. An open reply
// box is closed first, without animation, and the row is measured anew before the delegate is
// asked for the replies.
void CommentViewCell::showReplies() {
    m_numberOfRepliesView->removeFromSuperview();
    UIView::performWithoutAnimation([this] { removeBottomView(); });
    m_contentWrapper->addSubview(m_repliesActivityIndicator);
    deactivateCommentConstraint(m_dateTimeViewBottomConstrain);
    const auto spinner = joinedConstraints({
        {m_repliesActivityIndicator->topAnchor().constraintEqualTo(m_dateTimeView->bottomAnchor(), 10),
         m_repliesActivityIndicator->bottomAnchor().constraintEqualTo(m_contentWrapper->bottomAnchor(), -15)},
        horizontalEdgesEqual(*m_repliesActivityIndicator, *m_contentWrapper),
    });
    // The spinner now holds the wrapper's bottom edge in place of the date. Its constraints join
    // the shared list, so addReplyControls clears them on the next configuration.
    activateControlConstraints(spinner);
    auto delegate = m_delegate.lock();
    if (delegate) {
        if (auto table = delegate->commentsTableView()) {
            UIView::performWithoutAnimation([&] {
                table->beginUpdates();
                table->endUpdates();
            });
        }
    }
    m_repliesActivityIndicator->setBackgroundColor(ColorConstants::background());
    m_repliesActivityIndicator->startAnimating();
    // The second argument names the thread. A comment with id 7 and no parent sends 7 and 7, while
    // a reply with id 9 under it sends 9 and 7.
    if (delegate) delegate->enableReplyButtonActionForIpad(m_commentId, m_parentID.value_or(m_commentId));
}

void CommentViewCell::handelLongPress(UIGestureRecognizer& recognizer) {
    // One press asks once, when it is recognised.
    if (recognizer.state() != UIGestureRecognizerState::ended) return;
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    std::shared_ptr<UIView> sender;
    // The view is passed only for the phone layout on a tablet and is null otherwise. Unlike
    // deleteAction, the call below sends the comment's own text as its second argument.
    if (commentCellOnPad() && !m_renderIPadUI) sender = contentViewPtr();
    delegate->deleteComment(m_commentId, m_descriptionView->text(), sender, conformationMessage());
}

void CommentViewCell::handelTapGesture(UIGestureRecognizer&) {
    // Closes the keyboard for this row's reply box first; the delegate then ends editing elsewhere
    // on the screen.
    m_textfield->resignFirstResponder();
    if (auto delegate = m_delegate.lock()) delegate->endEditingInRootView();
}

}  // namespace plexora
