/*
 * Joins a comment presenter, a table and a composer in one screen, and takes the calls that
 * comment cells and the mention list send back. The presenter is held strongly; it hands over a
 * shared data source through reloadUI, and the table's row and cell callbacks land on this same
 * object. The flag m_renderIPadUI selects the embedded form, and its setter stores the value
 * without laying anything out again. Answers from the mention list arrive by separate methods for
 * the screen's own text box and for a reply box in a cell. The two outward delegates are weak, so
 * the screen does not keep them alive.
 */
#pragma once
// A record's comment thread: a table of comments and replies above a composer
// in which a comment or a reply is written, with mentions of other users.
// Pushed on the record's stack it pages by scrolling; embedded in the tablet
// detail column (renderIPadUI) its table does not scroll, it pages through
// buttons, replies in boxes under the threads and reports its height to the
// detail screen. Leaving, it tells the screen it came from how many comments
// the record has, once it knows.

#include "Comments/CommentDataSource.h"
#include "Comments/CommentProtocols.h"
#include "Parent/ParentViewController.h"
#include "Parent/ViewControllerHeightUpdateDelegate.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/KeyValueObservation.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// A forward declaration is enough here because the header holds the type through a shared_ptr,
// which can be declared and destroyed while the type is incomplete.
class Pop;

// One object serves as table data source, table delegate, text view delegate and receiver of cell
// and user list calls, so these callbacks share the fields below and a change to one field can
// affect several of them. The three templates take this class as their own argument, which lets
// their code call the screen's members without a virtual call.
class CommentViewController final : public ParentViewController,
                                    public CommentPresenterToViewProtocol,
                                    public ContentLoading<CommentViewController>,
                                    public ErrorHandling<CommentViewController>,
                                    public KeyboardToggle<CommentViewController>,
                                    public CommentCellDelegate,
                                    public UserListViewControllerDelegate,
                                    public UserListViewControllerToCellDelegate,
                                    public UIKit::UITableViewDataSource,
                                    public UIKit::UITableViewDelegate,
                                    public UIKit::UITextViewDelegate {
public:
    static constexpr UIKit::CGFloat defaultViewHeight = 150;  // an empty thread, embedded
    static constexpr UIKit::CGFloat floatingBannerHeight = 46;

    // The screen has to be owned by a shared_ptr before it is wired up: UserListViewController
    // takes its delegates as weak_ptr, and such a pointer cannot be drawn from this object while
    // its constructor is still running.
    CommentViewController();
    ~CommentViewController() override;

    // --- Assembly ---
    void setPresenter(std::shared_ptr<CommentViewToPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<CommentViewToPresenterProtocol>& presenter() const { return m_presenter; }
    // Stores the flag and nothing more, so views that were already built for the other form are
    // not rebuilt by this call.
    void setRenderIPadUI(bool on) { m_renderIPadUI = on; }
    bool renderIPadUI() const { return m_renderIPadUI; }
    // Held weakly: the receiver may be gone by the time a count is ready, so the pointer has to be
    // locked and tested before use.
    void setCommentCountUpdateDelegate(std::weak_ptr<CommentCountsUpdateDelegate> delegate) {
        m_commentCountUpdateDelegate = std::move(delegate);
    }
    void setDelegate(std::weak_ptr<ViewControllerHeightUpdateDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // What the module was opened with (its presenter's).
    const ReportComponent& report() const;
    const std::string& recordID() const;
    bool isReadOnly() const;
    // Returns the same flag as renderIPadUI(); the two names differ in the case of one letter, so
    // a change to one getter has to be made in the other as well.
    bool renderIpadUI() const { return m_renderIPadUI; }
    const std::optional<std::string>& commentIdFromNotification() const;

    // --- What a person sees and uses ---
    const std::shared_ptr<UIKit::UITableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UIKit::UIView>& bottomView() const { return m_bottomView; }
    const std::shared_ptr<UIKit::UITextView>& textfield() const { return m_textfield; }
    const std::shared_ptr<UIKit::UIButton>& sendButton() const { return m_sendButton; }
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator() const {
        return m_activityIndicator;
    }
    const std::shared_ptr<UIKit::UILabel>& placeholder() const { return m_placeholder; }
    // Neither const nor defined inline, unlike the getters around it, so it cannot be called on a
    // const screen and a call may change state.
    const std::shared_ptr<UIKit::UILabel>& replyingToView();
    const std::shared_ptr<UIKit::UILabel>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<UserListViewController>& childVC() const { return m_childVC; }
    const std::shared_ptr<UIKit::UIView>& childVcWrapper() const { return m_childVcWrapper; }
    const std::optional<std::string>& parentId() const { return m_parentId; }
    const std::vector<RIRavaRodidirov::User>& modelArray() const { return m_modelArray; }
    UIKit::CGFloat replyingToViewContainerHeight() const { return m_replyingToViewContainerHeight; }
    bool isUserListVcPresent() const { return m_isUserListVcPresent; }
    // The one-time mention tip is on screen.
    bool onboardingVisible() const { return m_onboardingVisible; }
    // The height this screen wants while embedded.
    UIKit::CGFloat preferredHeight() const;
    // The colour of mentions, the send button and the banners.
    UIKit::UIColor mentionColour();

    // --- Life cycle ---
    void viewDidLoad() override;
    // UIKit also calls this when another screen covers this one, not just when it is popped, so it
    // can run more than once and the screen may appear again afterwards.
    void viewWillDisappear(bool animated) override;
    // UIKit may call this many times, for instance on rotation or when content changes size, so
    // work done here has to give the same result when repeated.
    void viewDidLayoutSubviews() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override;

    // --- CommentPresenterToViewProtocol ---
    void showCommentsLoader() override;
    void hideCommentsLoader() override;
    void showCommentsMessage(const std::string& message) override;
    void hideCommentsMessage() override;
    void handleCommentsError(const Base::Error& error) override;
    void showCommentFailure(const Base::Error& error) override;
    void setContentText(const std::optional<std::string>& text, UIKit::CGFloat size,
                        UIKit::UIFontWeight weight, std::optional<UIKit::CGFloat> alpha) override;
    void removeContentLabel() override;
    void removeAllViews() override;
    void reloadUI(std::shared_ptr<CommentDataSource> dataSource) override;
    void reloadData() override;
    void scrollToCommentedCell(const std::string& commentId) override;
    void showPageLoadingIndicator(bool atTop) override;
    void hideLoadMoreIndicator() override;
    // Null until a data source has been set. The caller gets shared ownership, so the object stays
    // alive even if the screen later switches to another one.
    std::shared_ptr<CommentDataSource> dataSource() const override { return m_dataSource; }
    void refreshCommentsAfterDelete() override;
    // The parent ID is optional, so the one method can take both a reply and a comment that
    // answers no other.
    void reloadUIAfterAddComment(const std::optional<std::string>& parentCommentID,
                                 const RIRavaRodidirov::Comment& comment) override;

    // --- Paging buttons (embedded) ---
    void loadmoreCase();
    void reverseloadmoreCase();

    // --- Table ---
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    // UITableView does not accept a null cell, so an index path that no longer matches the data
    // still needs some cell returned.
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const UIKit::IndexPath& indexPath) override;

    // --- Keyboard ---
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;

    // --- Composer (CommentViewController+Composer.cpp) ---
    void textViewDidBeginEditing(UIKit::UITextView& textView) override;
    void textViewDidEndEditing(UIKit::UITextView& textView) override;
    void textViewDidChange(UIKit::UITextView& textView) override;
    // UIKit asks this before the edit is applied: the text view still holds the old text, and
    // returning false drops the edit. A deletion arrives as an empty replacement with a range that
    // is not empty.
    bool textViewShouldChangeTextIn(UIKit::UITextView& textView, UIKit::NSRange range,
                                    const std::string& replacementText) override;
    void textViewDidChangeSelection(UIKit::UITextView& textView) override;
    void sendButtonAction();
    // No value and an empty string are different results: the first means there is no query, the
    // second is a query without letters, as when nothing has yet been typed after the mention
    // sign.
    std::optional<std::string> getUserListQuery(UIKit::NSRange selectedRange) const;
    // Called by the user list when a row is tapped. The reference points into the list's own
    // storage, so copy the user before doing something that could replace that list.
    void addUserID(const RIRavaRodidirov::User& user) override;
    void addUser(const RIRavaRodidirov::User& model, UIKit::NSRange selectedRange,
                 const UIKit::UIColor& themeColor);
    std::optional<std::string> getAPIString(UIKit::UITextView& textView,
                                            const std::vector<RIRavaRodidirov::User>& models) override;

    // --- Mention user list (CommentViewController+UserList.cpp) ---
    void setChildVC() override;
    // The list calls this when its sender type is cell, and setChildVC when it is viewController.
    // Both come after its table has reloaded, and also for an empty answer, so check
    // isUserListPresent() before showing it.
    void setUserListFromCell() override;
    // By the time this is called the list has dropped its users and reloaded, so
    // isUserListPresent() is already false.
    void userListFailed(const Base::Error& error) override;
    void fetchUserListFromCell(const std::optional<std::string>& query, UIKit::CGRect rect,
                               UIKit::UIView& parentView,
                               const std::shared_ptr<CommentViewCell>& cell) override;
    void setChildVcToCell(UIKit::CGRect frame);
    void removeChildVc() override;
    void focusOnTextview(UIKit::CGRect rect, UIKit::UIView& parentView) override;

    // --- Replies and deletion (CommentViewController+Replies.cpp) ---
    void enableReplying(const std::string& commentId) override;
    void refreshreplyTapped(const std::string& commentId) override;
    void refreshTableViewClearButtonTapped() override;
    void cancelRepling();
    void enableReplyButtonActionForIpad(const std::string& commentId, const std::string& parentID) override;
    void addCommentFromCell(const std::string& comment, const std::optional<std::string>& commentID) override;
    void deleteComment(const std::string& commentId, const std::string& message,
                       const std::shared_ptr<UIKit::UIView>& sender,
                       const std::string& conformationMessage) override;
    void showAlertOnDeleting(const std::string& conformationMessage, const std::string& commentId);
    void deleteAction(const std::string& commentId);
    // Gives cells the same table that tableView() returns, by value, so the caller shares
    // ownership while it holds the result.
    std::shared_ptr<UIKit::UITableView> commentsTableView() override { return m_tableView; }
    void endEditingInRootView() override;

private:
    // The word class in the return type also declares CommentPresenter in this namespace, which
    // saves an include. The raw pointer carries no ownership, so it must not be deleted or kept
    // beyond the presenter's life.
    class CommentPresenter* modulePresenter() const;
    void configureViews();
    void addBottomView();
    void setTypingview();
    void addPlaceholder();
    void addActivityIndicator();
    void addReplyingTo(const std::string& replyingTo);
    void addReplyingToInCompactMode(const std::string& replyingTo);
    std::shared_ptr<UIKit::UIView> loadMoreFooterView();
    std::shared_ptr<UIKit::UIView> reverseLoadMoreHeaderView();
    std::shared_ptr<UIKit::UIView> pagingBar(const std::shared_ptr<UIKit::UIButton>& button);
    void setTableBottomToComposer(bool composer);
    bool isCompactTablet() const;
    bool onPad() const;
    void replaceComposerText(UIKit::NSRange range, const UIKit::NSAttributedString& text);
    void reportHeight();
    void showMentionTip();
    // Returns an owning pointer. Storing it in something the screen itself owns would form a cycle
    // and keep both alive; convert it to a weak_ptr for callbacks and delegates.
    std::shared_ptr<CommentViewController> sharedScreen();

    std::shared_ptr<CommentViewToPresenterProtocol> m_presenter;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UIView> m_bottomView;
    std::shared_ptr<UIKit::UITextView> m_textfield;
    std::shared_ptr<UIKit::UIButton> m_sendButton;
    // Constraints are kept as fields so that their constants or active state can be changed later
    // without building the layout anew.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_bottomViewBotomConstrianConstrain;
    std::shared_ptr<UIKit::UIView> m_textBgView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_textBgViewTopConstrain;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_textBgViewBottomConstrain;
    std::shared_ptr<UIKit::UILabel> m_contentLabel;
    std::shared_ptr<UIKit::UILabel> m_placeholder;
    std::shared_ptr<UIKit::UILabel> m_replyingToView;
    std::shared_ptr<UIKit::UIButton> m_clearButton;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::UIView> m_replyingToViewContainer;
    std::shared_ptr<Pop> m_textViewtip;
    bool m_onboardingVisible = false;
    std::shared_ptr<UserListViewController> m_childVC;
    std::shared_ptr<UIKit::UIView> m_childVcWrapper;
    std::shared_ptr<UIKit::UIButton> m_loadmoreButton;
    std::optional<std::string> m_parentId;
    std::weak_ptr<ViewControllerHeightUpdateDelegate> m_delegate;
    // The rectangle is a plain copy while the view it came with is weak, so the rectangle can
    // outlive its view; use the pair only after the view has been locked.
    std::optional<UIKit::CGRect> m_textFieldRectFromCell;
    std::weak_ptr<UIKit::UIView> m_textFieldParentViewFromCell;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_tableViewBottomConstraint;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_bannerConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_wrapperConstraints;
    // Starts at -1, a value no real height takes, so a height of 0 can still be told apart from
    // one that was never set.
    UIKit::CGFloat m_replyingToViewContainerHeight = -1;
    bool m_renderIPadUI = false;
    bool m_isUserListVcPresent = false;
    std::optional<std::string> m_commetIDOfCommentFromNotification;
    std::vector<RIRavaRodidirov::User> m_modelArray;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_wrapperHeightAnchor;
    std::weak_ptr<CommentCountsUpdateDelegate> m_commentCountUpdateDelegate;
    // Shared with whoever supplied it, so changes made there show through here at once.
    // UITableView expects the row counts to agree with what it was last told, so a change in the
    // number of rows has to be followed by a reload or matching row updates.
    std::shared_ptr<CommentDataSource> m_dataSource;
    // Empty until a height is stored. An empty optional compares unequal to every number, so even
    // a first height of 150, the default, counts as a change.
    std::optional<UIKit::CGFloat> m_reportedHeight;
    // Declared last and therefore destroyed first among the fields, since C++ destroys members in
    // reverse order. The observation is gone before the table and data source are released; keep
    // new fields above it.
    std::optional<UIKit::NSKeyValueObservation> m_contentSizeObservation;
};

}  // namespace plexora
