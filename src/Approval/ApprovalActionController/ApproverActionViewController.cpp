#include "Approval/ApprovalActionController/ApproverActionViewController.h"

#include "Approval/ApprovalColorConstants.h"
#include "Approval/ApprovalList/ApprovalListViewController.h"
#include "Approval/ApprovalViewFactory.h"

#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "PluginController/LoaderCompletionType.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>
#include <limits>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

ApprovalCommentCellProtocol::~ApprovalCommentCellProtocol() = default;

// --- Comment cell --------------------------------------------------------------------

ApprovalCommentCell::ApprovalCommentCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_commentTextView(ApprovalViewFactory::commentTextView()),
      m_placeHolderLabel(ApprovalViewFactory::commentPlaceHolderLabel()),
      m_minimumHeight(isPadIdiom() ? 90 : 40) {
    configureView();
}

ApprovalCommentCell::~ApprovalCommentCell() = default;

void ApprovalCommentCell::configureView() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    auto& c = contentView();
    auto& text = *m_commentTextView;
    text.setAccessibilityIdentifier("approval_comment");
    auto& placeholder = *m_placeHolderLabel;
    c.addSubview(m_commentTextView);
    c.addSubview(m_placeHolderLabel);
    const CGFloat fontSize = text.font().pointSize();
    m_heightConstraint = c.heightAnchor().constraintEqualToConstant(m_minimumHeight);
    activateConstraints({
        edgesEqual(text, c, {0, 13, 0, 0}),
        {placeholder.leadingAnchor().constraintEqualTo(text.leadingAnchor(), 4),
         placeholder.widthAnchor().constraintEqualTo(c.widthAnchor(), 0.9, 0),
         placeholder.topAnchor().constraintEqualTo(text.topAnchor(), fontSize / 2), m_heightConstraint},
    });
}

void ApprovalCommentCell::reloadView() {
    const auto alignment = approvalIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left;
    m_commentTextView->setTextAlignment(alignment);
    m_placeHolderLabel->setTextAlignment(alignment);
}

void ApprovalCommentCell::updateHeightConstraint(UITextView& textView) {
    textView.layoutIfNeeded();
    const auto text = textView.text();
    m_placeHolderLabel->setHidden(!text.empty());
    const auto font = approvalFont(18, UIFontWeight::regular);
    const CGFloat height =
        TextMeasurer::current()
            .boundingRect(text, CGSize{textView.bounds().size.width, std::numeric_limits<double>::max()}, font)
            .height();
    m_heightConstraint->setConstant(!text.empty() && height > m_minimumHeight ? height : m_minimumHeight);
    layoutIfNeeded();
    if (auto delegate = m_delegate.lock()) delegate->commentDidChange(text);
}

void ApprovalCommentCell::textViewDidBeginEditing(UITextView& textView) { updateHeightConstraint(textView); }
void ApprovalCommentCell::textViewDidChange(UITextView& textView) { updateHeightConstraint(textView); }
void ApprovalCommentCell::textViewDidChangeSelection(UITextView& textView) { updateHeightConstraint(textView); }

// --- Button cell ---------------------------------------------------------------------

ApprovalButtonCell::ApprovalButtonCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), m_titleLabel(ApprovalViewFactory::summaryButtonTitleLabel()) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    auto& c = contentView();
    c.addSubview(m_titleLabel);
    activateConstraints({verticalEdgesEqual(*m_titleLabel, c, 14, 15),
                         {m_titleLabel->centerXAnchor().constraintEqualTo(c.centerXAnchor())}});
}

ApprovalButtonCell::~ApprovalButtonCell() = default;

void ApprovalButtonCell::set(const std::optional<RR::ApprovalButton>& approvalButton) {
    if (!approvalButton) return;
    m_titleLabel->setText(approvalButton->buttonName);
    m_titleLabel->setFont(approvalFont(14, UIFontWeight::regular));
    m_titleLabel->setTextColor(approvalButton->action == RR::ApprovalStatus::reject
                                   ? ApprovalColorConstants::approvalButtonDestructiveColor()
                                   : ApprovalColorConstants::approvalSummaryActionButtonTitleColor());
}

void ApprovalButtonCell::configure(const ApprovalSummaryCell::CellModel& cellModel) {
    if (const auto* button = std::get_if<RR::ApprovalButton>(&cellModel)) set(*button);
}

// --- Screen --------------------------------------------------------------------------

ApproverActionViewController::ApproverActionViewController(RR::ApprovalSummary approvalSummary,
                                                           std::vector<RR::ApprovalStatus> status,
                                                           std::shared_ptr<ApprovalListSplitViewProtocol> splitViewProtocol,
                                                           std::shared_ptr<ApprovalSummaryViewProtocol> parentView)
    : ParentTableViewController(UITableViewStyle::grouped),
      m_summary(std::move(approvalSummary)),
      m_approvalStatus(std::move(status)),
      m_splitViewProtocol(splitViewProtocol),
      m_parentView(std::move(parentView)) {}

ApproverActionViewController::~ApproverActionViewController() = default;

void ApproverActionViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<ApproverActionViewController>(sharedController());
    auto& table = *tableView();
    table.register_<ApprovalCommentCell>();
    table.register_<ApprovalButtonCell>();
    table.setSeparatorInset({});
    setUpApprovalSections(table, std::numeric_limits<double>::min());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    m_viewController = self;
    if (isPadIdiom()) {
        navigationItem().setLeftBarButtonItem(cancelItem(self, &ApproverActionViewController::cancel));
        setPreferredContentSize({375, 300});
    }
    // A tap outside the comment ends editing; the tap still reaches the rows.
    auto tap = std::make_shared<UITapGestureRecognizer>(Base::weakCallback<ApproverActionViewController>(
        weakController(),
        [](ApproverActionViewController& screen, UIGestureRecognizer&) { screen.dismissKeyboard(); }));
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

void ApproverActionViewController::dismissKeyboard() { view()->endEditing(true); }

void ApproverActionViewController::cancel() { closeController(*this); }

std::optional<RR::ApprovalButton> ApproverActionViewController::approvalButton(RR::ApprovalStatus status) const {
    const auto found = std::find_if(m_summary.buttons.begin(), m_summary.buttons.end(),
                                    [&](const RR::ApprovalButton& button) { return button.action == status; });
    if (found == m_summary.buttons.end()) return std::nullopt;
    return *found;
}

void ApproverActionViewController::commentDidChange(const std::string& comment) {
    m_comment = comment;
    auto& table = *tableView();
    table.beginUpdates();
    table.endUpdates();
}

long ApproverActionViewController::numberOfSections(UITableView&) { return 2; }

long ApproverActionViewController::numberOfRows(UITableView&, long section) {
    return section == 0 ? 1 : static_cast<long>(m_approvalStatus.size());
}

std::shared_ptr<UITableViewCell> ApproverActionViewController::cellForRow(UITableView& tableView,
                                                                          const Foundation::IndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto cell = tableView.dequeue<ApprovalCommentCell>(indexPath);
        cell->contentView().setSemanticContentAttribute(view()->semanticContentAttribute());
        cell->reloadView();
        cell->setDelegate(sharedAs<ApproverActionViewController>());
        cell->commentTextView().setDelegate(std::static_pointer_cast<UITextViewDelegate>(cell));
        return cell;
    }
    auto cell = tableView.dequeue<ApprovalButtonCell>(indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < m_approvalStatus.size()) cell->set(approvalButton(m_approvalStatus[row]));
    return cell;
}

std::shared_ptr<UIView> ApproverActionViewController::viewForHeader(UITableView& tableView, long section) {
    if (section != 0) return nullptr;
    return approvalSectionHeader(tableView, KQLocalizedString("approval.message.comment"));
}

std::shared_ptr<UIView> ApproverActionViewController::viewForFooter(UITableView&, long) {
    return UIView::make<UIView>(CGRect{});
}

void ApproverActionViewController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    if (indexPath.section != 1) return;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= m_approvalStatus.size()) return;
    // On a tablet too the screen stays while the action is sent: a refusal
    // shows over the comment typed, which is kept for another try; the
    // popover closes once the action is done.
    executeAction(m_approvalStatus[row]);
}

ActionLoadingProtocol* ApproverActionViewController::loaderHost() {
    return this;
}

void ApproverActionViewController::executeAction(RR::ApprovalStatus status) {
    auto self = std::static_pointer_cast<ApproverActionViewController>(sharedController());
    // Held until the server answers: on a tablet nothing else holds the screen once its popover has closed.
    // One key per attempt at this task's action: tried again after a
    // time-out it is the same write, answered as the first was.
    const RR::WriteIdentity write(
        "approval action", RR::WriteBody{m_summary.formLinkName, m_summary.recordID, m_summary.approvalID},
        RR::WriteBody{std::to_string(static_cast<int>(status)), m_comment});
    RR::keyedWrite<RR::ApprovalAction>(
        write,
        // The action's own answer after the time-out: told as one in time is.
        [self, status](RR::Result<RR::ApprovalAction> late) {
            if (late) self->actionAnswered(status, std::move(late));
        },
        [&](const std::string& key, RR::CompletionHandler<RR::ApprovalAction> handler) {
            RR::KQApprovalAPIService::executeApprovalAction(status, m_comment, m_summary, std::move(handler),
                                                            key);
        })
        .then([self, status](const RR::ApprovalAction& action) { self->actionAnswered(status, action); })
        .catch_([self, status](const Base::Error& error) {
            self->actionAnswered(status, RR::Result<RR::ApprovalAction>(Base::makeUnexpected(error)));
        });
    if (auto* host = loaderHost()) {
        if (host == this) {
            showActionLoader(KQLocalizedString("ui.label.loading"));
        } else {
            host->showActionLoader();
        }
    }
}

void ApproverActionViewController::actionAnswered(RR::ApprovalStatus status, RR::Result<RR::ApprovalAction> result) {
    auto* host = loaderHost();
    if (!result) {
        // Refused or failed: the error shows where the loader was, and the
        // screen with its comment (or, on a tablet, the summary) stays.
        // Not answered in time, or its answer lost (the core's own time-out, a
        // dropped connection, an answer that could not be read), the action
        // may still have been taken: said so, and its answer is shown when it comes.
        const bool mayBeMade = !RR::callguard::saysWhatHappened(result.error());
        if (host)
            host->completeLoading(
                mayBeMade ? KQLocalizedString("commonerror.timedout.edit") : failureText(result.error()),
                LoaderCompletionType::error);
        return;
    }
    if (host && host != this) host->hideActionLoader(true);
    hideActionLoader(true);
    if (!isPadIdiom()) {
        if (auto presenting = m_viewController.lock())
            presenting->present(successAlert(status, *result), true);
        return;
    }
    // The popover goes; the split screen (or the summary) tells the outcome.
    auto self = std::static_pointer_cast<ApproverActionViewController>(sharedController());
    dismiss(true, [self, status, action = *result] {
        auto split = self->m_splitViewProtocol.lock();
        std::shared_ptr<UIViewController> presenting =
            split ? std::dynamic_pointer_cast<UIViewController>(split)
                  : std::dynamic_pointer_cast<UIViewController>(self->m_parentView);
        self->m_viewController = presenting;
        if (presenting) presenting->present(self->successAlert(status, action), true);
    });
}

std::shared_ptr<UIAlertController> ApproverActionViewController::successAlert(RR::ApprovalStatus status,
                                                                             const RR::ApprovalAction& approvalAction) {
    auto alert = UIViewController::make<UIAlertController>(std::nullopt, successMessage(status),
                                                           UIAlertControllerStyle::alert);
    auto self = std::static_pointer_cast<ApproverActionViewController>(sharedController());
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIAlertActionStyle::cancel,
                                         [self, approvalAction](UIAlertAction&) {
                                             if (approvalAction.info) {
                                                 if (auto presenting = self->m_viewController.lock())
                                                     presenting->present(
                                                         self->infoAlert(*approvalAction.info, approvalAction), true);
                                                 return;
                                             }
                                             self->execute(approvalAction);
                                         }));
    return alert;
}

std::shared_ptr<UIAlertController> ApproverActionViewController::infoAlert(const RR::ApprovalInfo& infoValue,
                                                                          const RR::ApprovalAction& approvalAction) {
    auto alert = UIViewController::make<UIAlertController>(infoValue.title, infoValue.message,
                                                           UIAlertControllerStyle::alert);
    auto self = std::static_pointer_cast<ApproverActionViewController>(sharedController());
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIAlertActionStyle::cancel,
                                         [self, approvalAction](UIAlertAction&) { self->execute(approvalAction); }));
    return alert;
}

void ApproverActionViewController::arrangeViewHierarchyForIpad() {
    if (auto split = m_splitViewProtocol.lock()) {
        if (auto list = split->approvalListViewController()) list->removeRecord(m_summary.recordID);
        return;
    }
    if (m_parentView) m_parentView->reloadView();
}

void ApproverActionViewController::arrangeViewHierarchyForIphone() {
    auto navigation = navigationController();
    if (!navigation) return;
    const auto stack = navigation->viewControllers();
    for (const auto& screen : stack) {
        if (auto list = std::dynamic_pointer_cast<ApprovalPopListProtocol>(screen)) {
            list->removeRecord(m_summary.recordID);
            navigation->popToViewController(screen.get(), false);
            return;
        }
    }
    for (const auto& screen : stack) {
        if (auto summary = std::dynamic_pointer_cast<ApprovalSummaryViewProtocol>(screen)) {
            summary->reloadView();
            navigation->popToViewController(screen.get(), false);
            return;
        }
    }
}

void ApproverActionViewController::execute(const RR::ApprovalAction& approvalAction) {
    if (isPadIdiom()) {
        arrangeViewHierarchyForIpad();
    } else {
        arrangeViewHierarchyForIphone();
    }
    if (!approvalAction.openUrlTasks) return;
    const auto& tasks = *approvalAction.openUrlTasks;
    const bool needsBar = std::any_of(tasks.begin(), tasks.end(), [](const RR::OpenUrlTask& task) {
        const auto kind = task.windowType.kind();
        return kind == RR::WindowType::Kind::sameWindow || kind == RR::WindowType::Kind::currentWindow;
    });
    if (isPadIdiom() && needsBar) {
        if (auto presenting = m_viewController.lock())
            if (auto navigation = presenting->navigationController()) navigation->setNavigationBarHidden(false, false);
    }
    (void)URLRouterProtocol::execute(tasks);
}

}  // namespace plexora
