/*
 * Shows a CRM record as a table and passes load and retry requests to the presenter. The presenter
 * answers with a whole new data source through reload, which resets the title and redraws the
 * table. The table's callbacks read that same source, so rows and title change together. A retry
 * takes down the messages on show before it fetches again.
 */
#include "Report/DetailView/CRMSummary/CRMSummaryViewController.h"

#include "Report/DetailView/CRMSummary/CRMChoiceReportRecordCell.h"
#include "Report/DetailView/CRMSummary/CRMSummaryDataSource.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;

// The protocols header declares these destructors without bodies; this is their one definition.
CRMSummaryViewProtocol::~CRMSummaryViewProtocol() = default;
CRMSummaryPresenterProtocol::~CRMSummaryPresenterProtocol() = default;
CRMSummaryInteractorInputProtocol::~CRMSummaryInteractorInputProtocol() = default;
CRMSummaryInteractorOutputProtocol::~CRMSummaryInteractorOutputProtocol() = default;
CRMSummaryRouterProtocol::~CRMSummaryRouterProtocol() = default;

namespace {
constexpr CGFloat kEstimatedRowHeight = 56;
}

// Starts with an empty source, and reload swaps a null one for the same, so m_dataSource is never
// null and is read unchecked.
CRMSummaryViewController::CRMSummaryViewController(UITableViewStyle style)
    : ParentTableViewController(style), m_dataSource(std::make_shared<CRMSummaryDataSource>()) {}

CRMSummaryViewController::~CRMSummaryViewController() = default;

std::string CRMSummaryViewController::className() const {
    return "CRMSummaryViewController";
}

void CRMSummaryViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    if (m_presenter) m_presenter->viewDidLoad();
    auto& table = *tableView();
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // A long value wraps: each row is as tall as its texts.
    table.setEstimatedRowHeight(kEstimatedRowHeight);
    table.setRowHeight(UITableView::automaticDimension);
    // Must match the identifier in the cell models, as cellForRow dequeues by it.
    table.registerCell<CRMChoiceReportRecordCell>("CRMChoiceReportRecordCell");
    auto me = std::static_pointer_cast<CRMSummaryViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    configureNavigation();
}

void CRMSummaryViewController::configureNavigation() {
    // The button belongs to this controller's navigation item, so a strong capture would be a
    // cycle that keeps the screen alive after closing.
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.close"), UIBarButtonItemStyle::plain,
        Base::weakCallback<CRMSummaryViewController>(
            weakController(), [](CRMSummaryViewController& self) { self.dismiss(true); })));
    setTitle(m_dataSource->title().value_or(""));
}

void CRMSummaryViewController::reload(std::shared_ptr<CRMSummaryDataSource> dataSource) {
    m_dataSource = dataSource ? std::move(dataSource) : std::make_shared<CRMSummaryDataSource>();
    configureNavigation();
    tableView()->reloadData();
}

void CRMSummaryViewController::showCRMEmptyState() {
    showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
}

void CRMSummaryViewController::retry() {
    hideErrorMessage();
    hideContentMessage();
    // Calls the presenter's viewDidLoad and not the controller's own, so the loader and fetch
    // start again without a second table set-up.
    if (m_presenter) m_presenter->viewDidLoad();
}

void CRMSummaryViewController::networkFailureReloadData() {
    retry();
}

void CRMSummaryViewController::reportError(const Base::Error&, ContentButtonViewController&) {
    retry();
}

long CRMSummaryViewController::numberOfSections(UITableView&) {
    return long(m_dataSource->sectionModels().size());
}

long CRMSummaryViewController::numberOfRows(UITableView&, long section) {
    const auto& sections = m_dataSource->sectionModels();
    // With one section, index 1 or -1 gives 0 rows. The sign is tested before the cast, which
    // would turn -1 into a huge number.
    if (section < 0 || std::size_t(section) >= sections.size()) return 0;
    return long(sections[std::size_t(section)].cellModels.size());
}

std::shared_ptr<UITableViewCell> CRMSummaryViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    const auto model = m_dataSource->cellModel(indexPath);
    auto cell = table.dequeueReusableCell(model.identifier, indexPath);
    if (auto record = std::dynamic_pointer_cast<CRMChoiceReportRecordCell>(cell))
        record->reload(model.keyValuePair);
    return cell;
}

}  // namespace plexora
