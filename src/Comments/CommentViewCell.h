/*
 * Keeps a reusable table row together with the state of the reply box it can open. configureView
 * takes the model and the theme colour for the row, while the plain setters only store a value.
 * The views, the constraints that may need replacing and the ids sit in members, so they outlive a
 * single configuration. The row's box has its own text view, placeholder, send button and list of
 * mentioned users, separate from those of the screen's composer.
 */
#pragma once
// One row of a comment thread, a comment or a reply: the author's round
// picture, the author line, the text with its mentions, the date line, and
// the controls the layout and the viewer's rights allow. Phone layout: a
// reply icon, a replying label and a long press that offers deletion. Tablet
// layout: Reply and Delete buttons and an inline reply box under a thread.
// Both: a button that opens or pages a comment's replies. Every action goes
// to the comments screen through the weak delegate.

#include "Comments/CommentDataSource.h"
#include "Comments/CommentProtocols.h"

#include "UIKit/UIColor.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// Inheritance gives the cell three roles: table row, text view delegate and receiver of a user
// picked in the mention list. It owns two text views, m_descriptionView and m_textfield, and the
// delegate calls pass the view as an argument, so a handler that must know which one is meant has
// to compare it.
class CommentViewCell final : public UIKit::UITableViewCell,
                              public UIKit::UITextViewDelegate,
                              public UserListViewControllerToCellDelegate {
public:
    using ViewModel = CommentViewCellViewModel;
    // Registering and dequeuing must use the same string. The constructor's parameter has the same
    // name and hides this constant inside the constructor.
    static constexpr const char* reuseIdentifier = "MyCell";

    CommentViewCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~CommentViewCell() override;

    // Stores a weak pointer, so the row does not keep its delegate alive. Someone else must own
    // the delegate, or it expires.
    void setDelegate(std::weak_ptr<CommentCellDelegate> delegate) { m_delegate = std::move(delegate); }
    // Only the flag changes here. Views that are already built stay as they are, so the value has
    // to be in place before any code that branches on it runs.
    void setRenderIPadUI(bool on) { m_renderIPadUI = on; }
    void setNotificationCommentedCell(bool on) { m_notificationCommentedCell = on; }
    bool notificationCommentedCell() const { return m_notificationCommentedCell; }

    void configureView(const ViewModel& model, const UIKit::UIColor& themeColor);
    void tintColorDidChange() override;
    // The localised confirmation for deleting this row; empty when it may not go.
    std::string conformationMessage() const;

    // --- Actions ---
    void setReplingTitel();
    void replyBtnForIpadTapped();
    void deleteAction();
    void showReplies();
    void handelLongPress(UIKit::UIGestureRecognizer& recognizer);
    void handelTapGesture(UIKit::UIGestureRecognizer& recognizer);

    // --- The inline reply box ---
    void addBottomView();
    void removeBottomView();
    bool isBottomViewOpen() const;
    void sendButtonActionInCell();
    void clearButtonTapped();
    void addUserID(const RIRavaRodidirov::User& user) override;
    void textViewDidBeginEditing(UIKit::UITextView& textView) override;
    void textViewDidChange(UIKit::UITextView& textView) override;
    void textViewDidChangeSelection(UIKit::UITextView& textView) override;
    // UIKit applies the edit itself when this returns true. A handler that has already changed the
    // text must return false, or the edit is made twice.
    bool textViewShouldChangeTextIn(UIKit::UITextView& textView, UIKit::NSRange range,
                                    const std::string& replacementText) override;

    // What the row shows, for the screen and for tests.
    const std::optional<ViewModel>& cellModel() const { return m_cellModel; }
    // This and the other reference getters expose the cell's own members. A caller that needs a
    // value after the row changes or goes away has to copy it.
    const std::string& commentId() const { return m_commentId; }
    // The pointers behind the view getters have no default initialiser, so a view that has not
    // been built reads as null.
    const std::shared_ptr<UIKit::UIImageView>& iconView() const { return m_iconView; }
    const std::shared_ptr<UIKit::UILabel>& idView() const { return m_idView; }
    const std::shared_ptr<UIKit::UITextView>& descriptionView() const { return m_descriptionView; }
    const std::shared_ptr<UIKit::UILabel>& dateTimeView() const { return m_dateTimeView; }
    const std::shared_ptr<UIKit::UIButton>& replyButton() const { return m_replyButton; }
    const std::shared_ptr<UIKit::UILabel>& replyLabel() const { return m_replyLabel; }
    const std::shared_ptr<UIKit::UIButton>& numberOfRepliesView() const { return m_numberOfRepliesView; }
    const std::shared_ptr<UIKit::UIButton>& replyButtonforIpad() const { return m_replyButtonforIpad; }
    const std::shared_ptr<UIKit::UIButton>& deleteButtonforIpad() const { return m_deleteButtonforIpad; }
    const std::shared_ptr<UIKit::UITextView>& textfield() const { return m_textfield; }
    const std::shared_ptr<UIKit::UIButton>& sendButton() const { return m_sendButton; }
    const std::shared_ptr<UIKit::UIButton>& clearButton() const { return m_clearButton; }
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator() const {
        return m_activityIndicator;
    }
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& repliesActivityIndicator() const {
        return m_repliesActivityIndicator;
    }
    const std::vector<RIRavaRodidirov::User>& modelArray() const { return m_modelArray; }
    UIKit::CGFloat avatarLeading() const;
    std::string className() const override { return "CommentViewCell"; }

private:
    void setConstraints();
    void addReplyControls(const ViewModel& model);
    void addReplyButton();
    void addReplyingLabel();
    void addReplyButtonForIpad();
    // Active now, and kept with the reply controls' constraints.
    void activateControlConstraints(
        const std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>& constraints);
    void addDeleteButtonForReplieCellForIpad(bool afterReply);
    void addnumberOfRepliesView(const std::string& text);
    void removeNumberOfRepliesView();
    void addContentWrapperBGcolor();
    void fetchAvatar(const std::string& ouid);
    void setTypingview();
    void addPlaceholder();
    void addInticatorToSendButton();
    void showPlaceholderFor(UIKit::UITextView& textView);
    void replaceText(UIKit::NSRange range, const UIKit::NSAttributedString& text);
    UIKit::CGRect replyBoxRect() const;
    std::shared_ptr<CommentViewCell> sharedCell();

    // It has to be locked for each use, and the result tested, because the owner may have gone in
    // the meantime.
    std::weak_ptr<CommentCellDelegate> m_delegate;
    std::shared_ptr<UIKit::UIView> m_bottomView;
    std::shared_ptr<UIKit::UIView> m_contentWrapper;
    std::shared_ptr<UIKit::UITextView> m_textfield;
    std::shared_ptr<UIKit::UIButton> m_sendButton;
    std::shared_ptr<UIKit::UIView> m_textBgView;
    // Kept so that the edge can be moved later: the old constraint must be switched off before
    // another one fixes the same anchor, or the two conflict.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_textBgViewTopConstrain;
    std::shared_ptr<UIKit::UILabel> m_placeholder;
    std::shared_ptr<UIKit::UIButton> m_clearButton;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UILabel> m_idView;
    std::shared_ptr<UIKit::UITextView> m_descriptionView;
    std::shared_ptr<UIKit::UILabel> m_dateTimeView;
    std::shared_ptr<UIKit::UIButton> m_replyButton;
    std::shared_ptr<UIKit::UILabel> m_replyLabel;
    std::shared_ptr<UIKit::UIButton> m_numberOfRepliesView;
    std::shared_ptr<UIKit::UIButton> m_replyButtonforIpad;
    std::shared_ptr<UIKit::UIButton> m_deleteButtonforIpad;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_repliesActivityIndicator;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_dateTimeViewBottomConstrain;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_contentwrapperBottomContrain;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_numberOfRepliesViewLeading;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_deleteLeadingConstrain;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_controlConstraints;
    // Belongs to this row's box alone. The screen has an array of the same name, and a user added
    // to one is unknown to the other.
    std::vector<RIRavaRodidirov::User> m_modelArray;
    UIKit::UIColor m_themecolor = UIKit::UIColor::black();
    std::shared_ptr<UIKit::NSLayoutConstraint> m_iconViewLeadingConstrain;
    bool m_renderIPadUI = false;
    bool m_notificationCommentedCell = false;
    std::string m_commentId;
    // No value and an empty string are different states here, so test for presence and not for
    // emptiness.
    std::optional<std::string> m_parentID;
    // Empty until a model is stored. cellModel() hands out the optional itself, so its callers
    // have to check it too.
    std::optional<ViewModel> m_cellModel;
    std::string m_commentOUID;
    // Lives as long as the cell and not as long as the model shown. A gesture recognizer also
    // stays on its view when the cell is reused, so adding one at each configuration would stack
    // them.
    bool m_longPressAdded = false;
};

}  // namespace plexora
