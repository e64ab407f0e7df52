/*
 * Shows an approval summary on a tablet as a sectioned table and opens the action screen when a
 * button row is tapped. The data source lays a loaded summary out as numbered sections once, at
 * construction, and answers the table's questions from that map. A new result replaces the whole
 * data source before the table reloads, so counts and rows come from the same summary. The
 * presenter starts the fetches; a screen without one loads nothing and ignores taps.
 */
#include "Approval/ApprovalSummary/ipad/ApprovalSummaryIpadViewController.h"

#include "Approval/ApprovalActionController/ApproverActionViewController.h"
#include "Approval/ApprovalViewFactory.h"

#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"
#include "Utilities/Translator.h"

#include "UIKit/UINavigationItem.h"

#include <limits>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

// --- Data source -------------------------------------------------------------------

ApprovalSummaryIPadViewDataSource::ApprovalSummaryIPadViewDataSource(ApprovalSummaryStatus status)
    : m_status(std::move(status)) {
    // A status without a loaded summary leaves the map empty, so the table has no sections. The
    // summary must be stored before setValues runs, which dereferences it unchecked.
    if (const auto* loaded = std::get_if<RR::ApprovalSummary>(&m_status)) {
        m_approvalSummary = *loaded;
        setValues();
    }
}

std::vector<RR::ApprovalButton> ApprovalSummaryIPadViewDataSource::approvalActions() const {
    // A summary of another component yields no actions even if it carries buttons, so setValues
    // adds no button sections for it.
    if (!m_approvalSummary || m_approvalSummary->componentType != RR::ComponentType::pendingApprovals) return {};
    return m_approvalSummary->buttons;
}

// The number moves on only when a section is added, so keys run from 0 without gaps. With history
// and both actions the order is 0 values, 1 history, 2 review, 3 recall; without history, review
// becomes 1 and recall 2.
void ApprovalSummaryIPadViewDataSource::setValues() {
    const auto& summary = *m_approvalSummary;
    long section = 0;
    // Added even when there are no values, so a loaded summary has at least this one section,
    // possibly without rows.
    m_approvalSummaryDict.emplace(section++, summary.recordValues);
    if (!summary.history.empty()) m_approvalSummaryDict.emplace(section++, summary.history);
    // Approve and reject fold into one flag, so the two buttons together make a single review row.
    // Collecting the flags first puts review before recall whatever the order of the buttons.
    for (const auto& button : approvalActions()) {
        if (button.action == RR::ApprovalStatus::recall) m_isRecallEnabled = true;
        if (button.action == RR::ApprovalStatus::approve || button.action == RR::ApprovalStatus::reject)
            m_isReviewEnabled = true;
    }
    if (m_isReviewEnabled)
        m_approvalSummaryDict.emplace(section++, std::vector<ApprovalActionType>{ApprovalActionType::review});
    if (m_isRecallEnabled)
        m_approvalSummaryDict.emplace(section++, std::vector<ApprovalActionType>{ApprovalActionType::recall});
}

long ApprovalSummaryIPadViewDataSource::numberOfRows(long section) const {
    const auto found = m_approvalSummaryDict.find(section);
    if (found == m_approvalSummaryDict.end()) return 0;
    return std::visit([](const auto& list) { return static_cast<long>(list.size()); }, found->second);
}

std::optional<ApprovalSummaryIPadViewDataSource::CellType> ApprovalSummaryIPadViewDataSource::cellType(
    const Foundation::IndexPath& indexPath) const {
    const auto found = m_approvalSummaryDict.find(indexPath.section);
    if (found == m_approvalSummaryDict.end()) return std::nullopt;
    // The index follows the order of the alternatives in the section's content: record values,
    // history, action types. Changing that order would mislabel rows here, and cellModel relies on
    // it too.
    switch (found->second.index()) {
        case 0: return CellType::recordValue;
        case 1: return CellType::history;
        default: return CellType::button;
    }
}

std::optional<ApprovalSummaryCell::CellModel> ApprovalSummaryIPadViewDataSource::cellModel(
    const Foundation::IndexPath& indexPath) const {
    const auto found = m_approvalSummaryDict.find(indexPath.section);
    // A negative row is turned away here because the button branch below does not look at the row
    // at all.
    if (found == m_approvalSummaryDict.end() || indexPath.row < 0) return std::nullopt;
    const auto row = static_cast<std::size_t>(indexPath.row);
    const auto& content = found->second;
    if (const auto* values = std::get_if<0>(&content)) {
        if (row < values->size()) return ApprovalRecordValueCellModel((*values)[row], identifier);
    } else if (const auto* history = std::get_if<1>(&content)) {
        if (row < history->size()) return ApprovalHistoryCellModel((*history)[row]);
    } else if (const auto* types = std::get_if<2>(&content)) {
        // The approve status keeps the button's title in the normal colour.
        if (!types->empty()) return RR::ApprovalButton{plexora::title(types->front()), RR::ApprovalStatus::approve};
    }
    // Reached for a row past the end of its list; cellForRow then shows a blank cell.
    return std::nullopt;
}

std::optional<std::string> ApprovalSummaryIPadViewDataSource::title(long section) const {
    // Row 0 merely stands in for the section, since cellType looks at the section alone. Only
    // history has a heading.
    if (cellType(Foundation::IndexPath::forRow(0, section)) == CellType::history)
        return KQLocalizedString("approval.message.approvalhistory");
    return std::nullopt;
}

std::shared_ptr<UITableViewCell> ApprovalSummaryIPadViewDataSource::cellFor(const Foundation::IndexPath& indexPath,
                                                                           UITableView& tableView) const {
    tableView.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    const auto type = cellType(indexPath);
    if (!type) return nullptr;
    // Has to stay in step with cellModel, as the cell chosen here receives the model built there.
    // A record cell given another kind of model would keep its old content.
    switch (*type) {
        case CellType::recordValue: return tableView.dequeue<DetailViewTextCell>(indexPath);
        case CellType::history: return tableView.dequeue<ApprovalSummaryHistoryCell>(indexPath);
        case CellType::button: return tableView.dequeue<ApprovalButtonCell>(indexPath);
    }
    return nullptr;
}

// --- Screen ------------------------------------------------------------------------

ApprovalSummaryIpadViewController::ApprovalSummaryIpadViewController() = default;
ApprovalSummaryIpadViewController::~ApprovalSummaryIpadViewController() = default;

void ApprovalSummaryIpadViewController::setupView() {
    CardLayoutTableViewController::setupView();
    setTitle(KQLocalizedString("approval.message.approvalsummary"));
    auto& table = *tableView();
    // This minimum is the smallest positive normal double, not a negative number: a footer too
    // thin to see, where an exact 0 can make UIKit fall back to its default height.
    registerApprovalSummaryRows(table, 78, std::numeric_limits<double>::min());
    // Added here because the shared registration covers only the text and history rows.
    table.register_<ApprovalButtonCell>();
}

void ApprovalSummaryIpadViewController::viewDidLoad() {
    CardLayoutTableViewController::viewDidLoad();
    // Comes after the base class's own loading, since an answer reloads the table.
    if (m_presenter) m_presenter->summaryViewDidLoad();
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
}

void ApprovalSummaryIpadViewController::hideSummaryLoaders() {
    hideContentLoader();
    hideErrorMessage();
}

void ApprovalSummaryIpadViewController::load(const RR::ApprovalSummary& approvalSummary) {
    // Swapped before the reload, which reads its sections and rows from the new data source.
    m_dataSource = std::make_shared<ApprovalSummaryIPadViewDataSource>(approvalSummary);
    tableView()->reloadData();
    // A summary with nothing in it says so rather than leaving a blank screen.
    if (isEmptySummary(approvalSummary))
        showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
}

void ApprovalSummaryIpadViewController::load(const Base::Error& error) {
    // Empties the table first, so that a failed reload does not leave the former summary and its
    // tappable actions on screen.
    m_dataSource = std::make_shared<ApprovalSummaryIPadViewDataSource>();
    tableView()->reloadData();
    handle(error);
}

// Does more than hide loaders: it also drops the summary shown and leaves the message that there
// is no task.
void ApprovalSummaryIpadViewController::hideAllLoader() {
    m_dataSource = std::make_shared<ApprovalSummaryIPadViewDataSource>();
    tableView()->reloadData();
    hideContentLoader();
    showContentMessage(KQLocalizedString("approval.message.noapprovaltask"));
}

void ApprovalSummaryIpadViewController::reloadView() {
    if (m_presenter) m_presenter->summaryViewDidLoad();
}

void ApprovalSummaryIpadViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->fetchAgain();
}

long ApprovalSummaryIpadViewController::numberOfSections(UITableView&) {
    // The map's size serves as the section count only because setValues numbers the keys from 0
    // without gaps.
    return static_cast<long>(m_dataSource->approvalSummaryDict().size());
}

long ApprovalSummaryIpadViewController::numberOfRows(UITableView&, long section) {
    return m_dataSource->numberOfRows(section);
}

std::shared_ptr<UITableViewCell> ApprovalSummaryIpadViewController::cellForRow(UITableView& tableView,
                                                                               const Foundation::IndexPath& indexPath) {
    auto model = m_dataSource->cellModel(indexPath);
    // UIKit expects a cell for each row it asks for, so a missing model or cell type gives a blank
    // cell instead of null. Checking the model first also keeps an invalid path away from the
    // dequeue.
    if (!model) return std::make_shared<UITableViewCell>();
    auto cell = m_dataSource->cellFor(indexPath, tableView);
    if (!cell) return std::make_shared<UITableViewCell>();
    configureSummaryCell(*cell, *model);
    return cell;
}

std::shared_ptr<UIView> ApprovalSummaryIpadViewController::viewForHeader(UITableView& tableView, long section) {
    auto text = m_dataSource->title(section);
    if (!text) return UIView::make<UIView>(CGRect{});
    return approvalSectionHeader(tableView, *text);
}

std::shared_ptr<UIView> ApprovalSummaryIpadViewController::viewForFooter(UITableView&, long) {
    return UIView::make<UIView>(CGRect{});
}

void ApprovalSummaryIpadViewController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    auto model = m_dataSource->cellModel(indexPath);
    // Only button rows have a model of this kind, so taps on values or history end at the check
    // below.
    const auto* button = model ? std::get_if<RR::ApprovalButton>(&*model) : nullptr;
    const auto& summary = m_dataSource->approvalSummary();
    if (!button || !m_presenter || !summary) return;
    // The action is recovered from the row's title, which cellModel took from the action type. The
    // button's status cannot tell the two apart, being approve on both rows.
    const auto type = approvalActionType(button->buttonName);
    // A recall row passes on recall alone, a review row approve and reject; the row's title also
    // heads the action screen.
    if (auto router = m_presenter->router()) router->openActionView(statuses(type), *summary, button->buttonName);
}

}  // namespace plexora
