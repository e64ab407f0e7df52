/*
 * Shows a summary as one or two table sections and puts the offered actions in a bar below them.
 * The presenter calls load() on the controller, which swaps in a new data source, reloads the
 * table and then rebuilds the bar. The order matters, because the data source hands out the
 * summary only after the table has asked it for its sections. A tap travels from a button's
 * recogniser to the bar, through a weak delegate to the controller, and on to the presenter's
 * router with the chosen action and the stored summary.
 */
#include "Approval/ApprovalSummary/iphone/ApprovalSummaryIphoneViewController.h"

#include "Approval/ApprovalColorConstants.h"
#include "Approval/ApprovalViewFactory.h"

#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"

#include <limits>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

// --- Data source -------------------------------------------------------------------

ApprovalSummaryViewDataSource::ApprovalSummaryViewDataSource(ApprovalSummaryStatus status)
    : m_status(std::move(status)) {}

// More than a count: this copies the summary from the status into m_approvalSummary, on which the
// other queries depend. Until it has run, they answer as if nothing were loaded. A summary with 3
// values and no history gives 1 section; with 2 history entries it gives 2, holding 3 and 2 rows.
// Calling it again just stores the same summary anew.
long ApprovalSummaryViewDataSource::numberOfSections() {
    const auto* loaded = std::get_if<RR::ApprovalSummary>(&m_status);
    if (!loaded) return 0;
    m_approvalSummary = *loaded;
    return m_approvalSummary->history.empty() ? 1 : 2;
}

// Section 0 is the record's values and any other number is taken as the history, the same split
// that cellModel() and cellFor() use. The three must change together, or a row would get a cell of
// one kind and a model of another.
long ApprovalSummaryViewDataSource::numberOfRows(long section) const {
    if (!m_approvalSummary) return 0;
    return static_cast<long>(section == 0 ? m_approvalSummary->recordValues.size() : m_approvalSummary->history.size());
}

std::optional<ApprovalSummaryCell::CellModel> ApprovalSummaryViewDataSource::cellModel(
    const Foundation::IndexPath& indexPath) const {
    // A negative row is turned away before the conversion to size_t, where -1 would become a huge
    // index.
    if (!m_approvalSummary || indexPath.row < 0) return std::nullopt;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == 0) {
        if (row >= m_approvalSummary->recordValues.size()) return std::nullopt;
        return ApprovalRecordValueCellModel(m_approvalSummary->recordValues[row], identifier);
    }
    // Bounds are checked against the list of the section concerned, so a stale path gives no model
    // instead of reading past the end.
    if (row >= m_approvalSummary->history.size()) return std::nullopt;
    return ApprovalHistoryCellModel(m_approvalSummary->history[row]);
}

std::optional<std::string> ApprovalSummaryViewDataSource::footerTitile(long section) const {
    if (section == 1 && m_approvalSummary && !m_approvalSummary->nextLevelCompleted)
        return KQLocalizedString("approval.message.waitingfornextlevel");
    return std::nullopt;
}

// Gives an empty list until numberOfSections() has stored a summary, which the caller cannot tell
// from a summary that offers no action.
std::vector<ApprovalActionType> ApprovalSummaryViewDataSource::getApproverActionType() const {
    if (!m_approvalSummary) return {};
    return offeredActionTypes(*m_approvalSummary);
}

std::shared_ptr<UITableViewCell> ApprovalSummaryViewDataSource::cellFor(const Foundation::IndexPath& indexPath,
                                                                       UITableView& tableView) const {
    if (indexPath.section == 0) return tableView.dequeue<DetailViewTextCell>(indexPath);
    return tableView.dequeue<ApprovalSummaryHistoryCell>(indexPath);
}

// --- Bottom bar --------------------------------------------------------------------

namespace {

// The bar's titles take its tint: the action colour on a light bar, white
// on a dark one, so a colour asset that darkens the bar keeps them legible.
UIColor approvalBarTitleColor() {
    // Without a configured colour the bar counts as white, which leads to the action colour for
    // the titles.
    const auto background = ApprovalColorConstants::approvalSummaryButtonBGColor().value_or(UIColor::white());
    // Starting at 1, any component that getRed leaves unwritten counts as full, so the bar is then
    // treated as light. Alpha is read but plays no part in the choice.
    double red = 1, green = 1, blue = 1, alpha = 1;
    background.getRed(&red, &green, &blue, &alpha);
    // Weighted brightness from 0 to 1, with green counting most. Pure green gives 0.587, just
    // under the limit, so its titles are white; yellow gives 0.299 + 0.587 = 0.886 and keeps the
    // action colour.
    const double luminance = 0.299 * red + 0.587 * green + 0.114 * blue;
    if (luminance < 0.6) return UIColor::white();
    return ApprovalColorConstants::approvalSummaryActionButtonTitleColor().value_or(UIColor::systemBlue());
}

}  // namespace

ApprovalSummaryBottomBarProtocol::~ApprovalSummaryBottomBarProtocol() = default;

ApprovalSummaryButtonView::ApprovalSummaryButtonView(ApprovalActionType type, bool isNeedAlignMent)
    : m_actiontype(type), m_isNeedAlignement(isNeedAlignMent) {}

ApprovalSummaryButtonView::~ApprovalSummaryButtonView() = default;

// Creates the label on first use and returns the same one afterwards. It takes the tint the button
// has at that moment, so a later change of tint has to be passed on to it.
UILabel& ApprovalSummaryButtonView::titleLabel() {
    if (!m_titleLabel) m_titleLabel = ApprovalViewFactory::summaryBottomButtonTitleLabel(tintColor());
    return *m_titleLabel;
}

// Must be called once by whoever makes the button, as the constructor adds no label. A second call
// would add a second set of constraints.
void ApprovalSummaryButtonView::configureView() {
    auto& label = titleLabel();
    label.setText(plexora::title(m_actiontype));
    // The label has to be in the view tree before the constraints are activated, since a
    // constraint needs a common ancestor for both of its views.
    addSubview(m_titleLabel);
    NSLayoutConstraint::activate({
        label.centerYAnchor().constraintEqualTo(centerYAnchor()),
        label.leadingAnchor().constraintEqualTo(leadingAnchor(), 20),
        label.trailingAnchor().constraintEqualTo(trailingAnchor(), -20),
    });
    // A lone action is centred; the outward alignment below only has meaning when there is a
    // neighbour.
    if (!m_isNeedAlignement) {
        label.setTextAlignment(NSTextAlignment::center);
        return;
    }
    // Recall keeps to the leading side, review to the trailing side.
    const bool leading = m_actiontype == ApprovalActionType::recall;
    const bool rightToLeft = approvalIsRightToLeft();
    // Left and right are absolute, so the layout direction has to be worked in. Recall gives left
    // in a left-to-right layout (true != false) and right in a right-to-left one (true != true
    // fails); review gives the opposite in both.
    label.setTextAlignment(leading != rightToLeft ? NSTextAlignment::left : NSTextAlignment::right);
}

// Goes through titleLabel(), so a tint change that comes before configureView() creates the label
// instead of meeting a null pointer.
void ApprovalSummaryButtonView::tintColorDidChange() {
    UIView::tintColorDidChange();
    titleLabel().setTextColor(tintColor());
}

ApprovalSummaryBottomBarView::ApprovalSummaryBottomBarView(std::vector<ApprovalActionType> actionTypes)
    : UIView(CGRect{}), m_actionTypes(std::move(actionTypes)) {
    // Set on the bar, not on each button: subviews without a tint of their own inherit it.
    setTintColor(approvalBarTitleColor());
    if (!m_actionTypes.empty()) configureView();
}

ApprovalSummaryBottomBarView::~ApprovalSummaryBottomBarView() = default;

void ApprovalSummaryBottomBarView::configureView() {
    auto stack = UIView::make<UIStackView>();
    stack->setAxis(NSLayoutConstraintAxis::horizontal);
    stack->setAlignment(UIStackViewAlignment::fill);
    stack->setDistribution(UIStackViewDistribution::fillEqually);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (auto type : m_actionTypes) {
        // The second argument asks for outward alignment, which applies from two actions upward.
        auto button = UIView::make<ApprovalSummaryButtonView>(type, m_actionTypes.size() > 1);
        button->configureView();
        // The recogniser belongs to this bar, so its action may reach it directly.
        button->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) { actionTriggerd(tap); }));
        stack->addArrangedSubview(button);
        m_buttons.push_back(std::move(button));
    }
    addSubview(stack);
    fillSafeArea(*stack);
    // The labels were created before their buttons joined the bar, so they may still have the tint
    // of a detached view. Now that the buttons inherit the bar's tint, it is copied to the labels.
    for (const auto& button : m_buttons) button->titleLabel().setTextColor(button->tintColor());
}

void ApprovalSummaryBottomBarView::actionTriggerd(UIGestureRecognizer& tapGesture) {
    auto* button = dynamic_cast<ApprovalSummaryButtonView*>(tapGesture.view());
    if (!button) return;
    // The delegate is held weakly, so a tap that arrives after the controller has gone is dropped.
    if (auto delegate = m_delegate.lock()) delegate->didSelect(button->actiontype());
}

// Both bar and view must be set, as they are dereferenced unchecked. The caller keeps the returned
// container, its handle for removing the whole band later.
std::shared_ptr<UIView> ApprovalBottomBarConstructor::constructLayout() const {
    bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto container = UIView::make<UIView>();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->setBackgroundColor(ApprovalColorConstants::approvalSummaryButtonBGColor());
    auto separator = UIView::make<UIView>();
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    separator->setBackgroundColor(ApprovalColorConstants::approvalSummarySepreatorColor());
    container->addSubview(separator);
    view->addSubview(container);
    // Added after the separator, so the bar lies above it in drawing order. The hairline still
    // shows because the bar sets no background of its own.
    container->addSubview(bar);
    // The top edge is measured from the safe area and the bottom edge from the view itself. With a
    // bottom inset of 34 points the container is 54 + 34 = 88 points tall, while the bar's buttons
    // stay within the safe area.
    activateConstraints({
        horizontalEdgesEqual(*separator, *container),
        {separator->topAnchor().constraintEqualTo(container->topAnchor()),
         separator->heightAnchor().constraintEqualToConstant(0.5)},
        edgesEqual(*bar, *container),
        {container->topAnchor().constraintEqualTo(view->safeAreaLayoutGuide()->bottomAnchor(),
                                                  -ApprovalSummaryIphoneViewController::bottomBarHeight),
         container->bottomAnchor().constraintEqualTo(view->bottomAnchor())},
        horizontalEdgesEqual(*container, *view),
    });
    return container;
}

// --- Screen ------------------------------------------------------------------------

ApprovalSummaryIphoneViewController::ApprovalSummaryIphoneViewController()
    : m_tableView(UIView::make<UITableView>(CGRect{}, UITableViewStyle::grouped)) {}

ApprovalSummaryIphoneViewController::~ApprovalSummaryIphoneViewController() = default;

void ApprovalSummaryIphoneViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // Comes before the presenter is told, because a load() that answers straight away needs the
    // table in place and the bottom constraint created.
    setupView();
    if (m_presenter) m_presenter->summaryViewDidLoad();
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
}

void ApprovalSummaryIphoneViewController::setupView() {
    setTitle(KQLocalizedString("approval.message.approvalsummary"));
    // The table gets shared pointers to this controller, one for each protocol, so the controller
    // must itself be owned by a shared_ptr by the time its view loads.
    auto self = std::static_pointer_cast<ApprovalSummaryIphoneViewController>(sharedController());
    auto& table = *m_tableView;
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    table.setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& root = *view();
    root.addSubview(m_tableView);
    // Kept as a member because its constant is what later makes room for the bar.
    m_tableViewBottomConstraint = table.bottomAnchor().constraintEqualTo(root.bottomAnchor());
    activateConstraints({{table.topAnchor().constraintEqualTo(root.topAnchor())},
                         horizontalEdgesEqual(table, root),
                         {m_tableViewBottomConstraint}});
    registerApprovalSummaryRows(table, 50, std::numeric_limits<double>::denorm_min());
}

void ApprovalSummaryIphoneViewController::hideSummaryLoaders() {
    hideContentLoader();
    hideErrorMessage();
}

void ApprovalSummaryIphoneViewController::load(const RR::ApprovalSummary& approvalSummary) {
    // Replaced as a whole, so nothing of the previous summary remains. The table needs no new
    // pointer, since it asks the controller, which forwards to the current data source.
    m_dataSource = std::make_shared<ApprovalSummaryViewDataSource>(approvalSummary);
    m_tableView->reloadData();
    configureBottomBarButton();
    // A summary with nothing in it says so rather than leaving a blank screen.
    if (isEmptySummary(approvalSummary))
        showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
}

void ApprovalSummaryIphoneViewController::load(const Base::Error& error) {
    // Back to Loading, which has zero sections, so the old rows are gone before the error is
    // handled.
    m_dataSource = std::make_shared<ApprovalSummaryViewDataSource>();
    m_tableView->reloadData();
    handle(error);
}

void ApprovalSummaryIphoneViewController::reloadView() {
    // Enters the presenter at the same point as viewDidLoad(), whereas a retry after a network
    // failure goes through fetchAgain().
    if (m_presenter) m_presenter->summaryViewDidLoad();
}

void ApprovalSummaryIphoneViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->fetchAgain();
}

void ApprovalSummaryIphoneViewController::configureBottomBarButton() {
    // Asked after the reload, which stored the summary.
    const auto types = m_dataSource->getApproverActionType();
    // The superview holds the container too, so resetting the pointer alone would leave the old
    // band on screen.
    if (m_bottomBarContainer) m_bottomBarContainer->removeFromSuperview();
    m_bottomBarContainer.reset();
    m_bottomBar.reset();
    if (types.empty()) {
        // With no actions the table reaches down to the root view's bottom edge again.
        m_tableViewBottomConstraint->setConstant(0);
        return;
    }
    m_bottomBar = UIView::make<ApprovalSummaryBottomBarView>(types);
    // The bar stores this weakly. A strong pointer would close a cycle, as the controller owns the
    // bar.
    m_bottomBar->setDelegate(sharedAs<ApprovalSummaryIphoneViewController>());
    m_bottomBarContainer = ApprovalBottomBarConstructor{m_bottomBar, view()}.constructLayout();
    m_tableViewBottomConstraint->setConstant(-bottomBarHeight);
}

void ApprovalSummaryIphoneViewController::didSelect(ApprovalActionType actionType) {
    const auto& summary = m_dataSource->approvalSummary();
    // Without a presenter or a stored summary there is nothing to open, so the choice is ignored;
    // a missing router ends it in the same way.
    if (!m_presenter || !summary) return;
    if (auto router = m_presenter->router()) router->openActionView(statuses(actionType), *summary, plexora::title(actionType));
}

long ApprovalSummaryIphoneViewController::numberOfSections(UITableView&) { return m_dataSource->numberOfSections(); }

long ApprovalSummaryIphoneViewController::numberOfRows(UITableView&, long section) {
    return m_dataSource->numberOfRows(section);
}

std::shared_ptr<UITableViewCell> ApprovalSummaryIphoneViewController::cellForRow(UITableView& tableView,
                                                                                 const Foundation::IndexPath& indexPath) {
    auto cell = m_dataSource->cellFor(indexPath, tableView);
    // Passes the screen's layout direction to the cell's content, which is done for each dequeued
    // cell before its model is applied.
    cell->contentView().setSemanticContentAttribute(view()->semanticContentAttribute());
    // When there is no model for the path, the cell is returned just as it was dequeued.
    if (auto model = m_dataSource->cellModel(indexPath)) configureSummaryCell(*cell, *model);
    return cell;
}

std::optional<std::string> ApprovalSummaryIphoneViewController::titleForFooter(UITableView&, long section) {
    return m_dataSource->footerTitile(section);
}

std::shared_ptr<UIView> ApprovalSummaryIphoneViewController::viewForHeader(UITableView& tableView, long section) {
    // An empty view, so the record's values carry no heading; the other section is titled as the
    // history.
    if (section == 0) return UIView::make<UIView>(CGRect{});
    return approvalSectionHeader(tableView, KQLocalizedString("approval.message.approvalhistory"));
}

std::shared_ptr<UIView> ApprovalSummaryIphoneViewController::viewForFooter(UITableView&, long) {
    return UIView::make<UIView>(CGRect{});
}

}  // namespace plexora
