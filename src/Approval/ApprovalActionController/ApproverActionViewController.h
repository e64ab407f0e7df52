#pragma once
// The approver's action screen: an optional comment and the actions offered
// (approve and reject, or recall). The chosen action goes to the server
// with the comment; success is confirmed with the server's message, the
// task leaves the approval list (or the summary reloads), and the tasks
// the server returned run. A refused action is shown as an error and the
// screen stays, with its comment, so nothing is lost.

#include "Approval/ApprovalProtocols.h"
#include "Approval/ApprovalSummary/ApprovalSummaryCells.h"

#include "Alert/URLRouterProtocol.h"
#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ApprovalCommentCellProtocol {
public:
    virtual ~ApprovalCommentCellProtocol();
    virtual void commentDidChange(const std::string& comment) = 0;
};

class ApprovalCommentCell final : public UIKit::UITableViewCell, public UIKit::UITextViewDelegate {
public:
    ApprovalCommentCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ApprovalCommentCell() override;
    std::string className() const override { return "ApprovalCommentCell"; }

    UIKit::UITextView& commentTextView() const { return *m_commentTextView; }
    UIKit::UILabel& placeHolderLabel() const { return *m_placeHolderLabel; }
    UIKit::NSLayoutConstraint& heightConstraint() const { return *m_heightConstraint; }
    UIKit::CGFloat minimumHeight() const { return m_minimumHeight; }
    void setDelegate(std::weak_ptr<ApprovalCommentCellProtocol> delegate) { m_delegate = std::move(delegate); }

    void reloadView();
    void updateHeightConstraint(UIKit::UITextView& textView);

    void textViewDidBeginEditing(UIKit::UITextView& textView) override;
    void textViewDidChange(UIKit::UITextView& textView) override;
    void textViewDidChangeSelection(UIKit::UITextView& textView) override;

private:
    void configureView();

    std::shared_ptr<UIKit::UITextView> m_commentTextView;
    std::shared_ptr<UIKit::UILabel> m_placeHolderLabel;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    UIKit::CGFloat m_minimumHeight;
    std::weak_ptr<ApprovalCommentCellProtocol> m_delegate;
};

class ApprovalButtonCell final : public UIKit::UITableViewCell, public ApprovalSummaryCellProtocol {
public:
    ApprovalButtonCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ApprovalButtonCell() override;
    std::string className() const override { return "ApprovalButtonCell"; }

    UIKit::UILabel& titleLabel() const { return *m_titleLabel; }
    // Nothing for none; the reject button's title in the destructive colour.
    void set(const std::optional<RIRavaRodidirov::ApprovalButton>& approvalButton);
    void configure(const ApprovalSummaryCell::CellModel& cellModel) override;

private:
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

class ApproverActionViewController final : public ParentTableViewController,
                                           public ApprovalCommentCellProtocol,
                                           public ErrorHandling<ApproverActionViewController>,
                                           public URLRouterProtocol,
                                           public UIKit::UITableViewDataSource,
                                           public UIKit::UITableViewDelegate {
public:
    ApproverActionViewController(RIRavaRodidirov::ApprovalSummary approvalSummary,
                                 std::vector<RIRavaRodidirov::ApprovalStatus> status,
                                 std::shared_ptr<ApprovalListSplitViewProtocol> splitViewProtocol,
                                 std::shared_ptr<ApprovalSummaryViewProtocol> parentView);
    ~ApproverActionViewController() override;

    const std::string& comment() const { return m_comment; }
    const std::vector<RIRavaRodidirov::ApprovalStatus>& approvalStatus() const { return m_approvalStatus; }

    void viewDidLoad() override;
    std::string className() const override { return "ApproverActionViewController"; }

    std::optional<RIRavaRodidirov::ApprovalButton> approvalButton(RIRavaRodidirov::ApprovalStatus status) const;
    void executeAction(RIRavaRodidirov::ApprovalStatus status);
    using URLRouterProtocol::execute;
    void commentDidChange(const std::string& comment) override;
    UIKit::UIViewController* viewController() override { return m_viewController.lock().get(); }

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    // Where the loader of a sent action shows: this screen on a phone, the
    // split screen (or the summary) on a tablet once the popover has closed.
    ActionLoadingProtocol* loaderHost();
    void actionAnswered(RIRavaRodidirov::ApprovalStatus status,
                        RIRavaRodidirov::Result<RIRavaRodidirov::ApprovalAction> result);
    std::shared_ptr<UIKit::UIAlertController> successAlert(RIRavaRodidirov::ApprovalStatus status,
                                                           const RIRavaRodidirov::ApprovalAction& approvalAction);
    std::shared_ptr<UIKit::UIAlertController> infoAlert(const RIRavaRodidirov::ApprovalInfo& infoValue,
                                                        const RIRavaRodidirov::ApprovalAction& approvalAction);
    void execute(const RIRavaRodidirov::ApprovalAction& approvalAction);
    void arrangeViewHierarchyForIpad();
    void arrangeViewHierarchyForIphone();
    void dismissKeyboard();
    void cancel();

    std::weak_ptr<UIKit::UIViewController> m_viewController;
    RIRavaRodidirov::ApprovalSummary m_summary;
    std::vector<RIRavaRodidirov::ApprovalStatus> m_approvalStatus;
    std::weak_ptr<ApprovalListSplitViewProtocol> m_splitViewProtocol;
    std::string m_comment;
    std::shared_ptr<ApprovalSummaryViewProtocol> m_parentView;
};

}  // namespace plexora
