/*
 * Turns a query model into table sections, shows them and leads a clear request through a
 * confirmation to the delegate. The factory ties screen and presenter together. When the screen
 * loads, the presenter hands it a data source built from the model, and the table callbacks read
 * that stored value. A tap in the last section goes to the presenter, which has the screen show
 * the alert; a confirmed answer returns to the presenter and goes on to the delegate. The
 * presenter has to be set before the view loads, because loading is what triggers the filling.
 */
#include "Report/ReportFooter/QuerySummaryRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Report/ReportFooter/FilterSelectionModel.h"
#include "Report/ReportFooter/GroupSortDataSource.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"
#include "Report/Search/SearchColumnExtension.h"
#include "Report/ViewElements/UITableViewCell+FooterCell.h"
#include "TableModel/PlainTableViewCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

// A searched column's condition as it reads elsewhere: operator and values,
// or the summary of its searched parts for a composite column.
std::optional<std::string> querySummaryConditionText(const RR::SearchableColumn& column) {
    if (auto text = valueForDisplay(column)) return text;
    return valueForDisplayForSuperColumn(column);
}

}  // namespace

QuerySummaryDataSource::QuerySummaryDataSource(const QuerySummaryModel& model)
    : title(KQLocalizedString("ui.label.summary")) {
    // Adds a section only if it has rows, so an absent or empty criterion leaves no bare header
    // and the section count can serve as a count of criterion kinds.
    const auto section = [&](const char* key, auto rows) {
        if (rows.empty()) return;
        sectionModels.push_back({KQLocalizedString(key), std::move(rows)});
    };
    std::vector<CellModel> rows;
    if (model.searchedColumns)
        for (const auto& column : *model.searchedColumns)
            rows.emplace_back("PlainTableViewCell", column.displayName, querySummaryConditionText(column));
    section("reportlisting.savesummary.search", std::move(rows));
    // The vector was moved from, so it gets a fresh value before it is filled again.
    rows = {};
    if (model.selectedFilters)
        for (const auto& filter : *model.selectedFilters)
            rows.emplace_back("PlainTableViewCell", filter.displayName, valueForDisplay(filter));
    section("reportlisting.savesummary.filter", std::move(rows));
    for (const auto& [key, columns] : {std::pair{"reportlisting.savesummary.group", &model.groupedColumns},
                                       std::pair{"reportlisting.savesummary.sort", &model.sortedColumns}}) {
        rows = {};
        if (*columns)
            for (const auto& column : **columns)
                rows.emplace_back("PlainTableViewCell", column.displayName, sortOrderTitle(column.sortType));
        section(key, std::move(rows));
    }
    // Counted before the clear section is appended. One search column gives one section with one
    // row and the singular title; one filter plus one sort gives two sections and the plural.
    const bool one = sectionModels.size() == 1 && sectionModels[0].cellModels.size() == 1;
    sectionModels.push_back(
        {std::nullopt,
         {CellModel("RemoveCell", KQLocalizedString(one ? "ui.label.clear" : "recordlisting.label.clearall"),
                    std::nullopt)}});
}

bool QuerySummaryDataSource::holdsOneCriterion() const {
    // The clear section is counted here, so 2 means one kind of criterion plus the clear row. Two
    // searched columns share a section and give false, and so does an empty query, which has the
    // clear section alone.
    return sectionModels.size() == 2 && sectionModels[0].cellModels.size() < 2;
}

std::shared_ptr<UIViewController> QuerySummaryRouter::createModule(
    const QuerySummaryModel& queryModel, std::weak_ptr<QuerySummaryModuleDelegate> delegate) {
    auto screen = UIViewController::make<QuerySummaryViewController>();
    // The screen owns the presenter, while the presenter gets the screen and the delegate as weak
    // pointers, so no ownership cycle arises.
    screen->setPresenter(std::make_shared<QuerySummaryPresenter>(screen, queryModel, std::move(delegate)));
    return screen;
}

void QuerySummaryPresenter::viewDidLoad() {
    auto view = m_view.lock();
    if (!view) return;
    // Comes first, because the title is read back from the view's data source and the reload asks
    // the same data for its rows.
    view->setDataSource(QuerySummaryDataSource(m_queryModel));
    view->navigationItem().setTitle(view->dataSource().title);
    view->tableView()->reloadData();
}

void QuerySummaryPresenter::clearAllSelected() {
    if (auto view = m_view.lock()) view->showClearConfirmationAlert();
}

void QuerySummaryPresenter::clearAllConfirmed() {
    // If the delegate is gone by the time the user confirms, the clear ends here without effect.
    if (auto delegate = m_delegate.lock()) delegate->didClear(m_queryModel);
}

QuerySummaryViewController::QuerySummaryViewController()
    : ParentTableViewController(UITableViewStyle::grouped) {}
QuerySummaryViewController::~QuerySummaryViewController() = default;

void QuerySummaryViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<QuerySummaryViewController>(sharedController());
    const auto& table = tableView();
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    // The names must equal the identifiers the data source writes into its rows, since cells are
    // dequeued by them.
    table->registerCell<PlainTableViewCell>("PlainTableViewCell");
    table->registerCell<RemoveCell>("RemoveCell");
    std::weak_ptr<QuerySummaryViewController> weak = self;
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::done,
        Base::weakCallback(weak, [](QuerySummaryViewController& screen, UIBarButtonItem&) {
            screen.dismiss(true, nullptr);
        })));
    // Comes last, so the table has its data source, delegate and cell classes before the presenter
    // reloads it.
    if (m_presenter) m_presenter->viewDidLoad();
}

void QuerySummaryViewController::showClearConfirmationAlert() {
    const bool one = m_dataSource.holdsOneCriterion();
    // UIKit needs a popover anchor for an action sheet on a pad. None is set here, so a pad gets
    // the alert style.
    auto alert = UIViewController::make<UIAlertController>(
        std::nullopt,
        KQLocalizedString(one ? "customsave.clearall.message" : "customsave.clearall.message.plural"),
        isPadIdiom() ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    alert->addAction(UIAlertAction::make(
        KQLocalizedString(one ? "ui.label.clear" : "recordlisting.label.clearall"),
        UIAlertActionStyle::destructive,
        Base::weakCallback(weakAs<QuerySummaryViewController>(), [](QuerySummaryViewController& screen) {
            // The screen lets go of its presenter as it goes; the pending answer keeps it.
            auto presenter = screen.m_presenter;
            screen.dismiss(true, [presenter] {
                if (presenter) presenter->clearAllConfirmed();
            });
        })));
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    present(alert, true);
}

long QuerySummaryViewController::numberOfSections(UITableView&) {
    return long(m_dataSource.sectionModels.size());
}

long QuerySummaryViewController::numberOfRows(UITableView&, long section) {
    if (section < 0 || std::size_t(section) >= m_dataSource.sectionModels.size()) return 0;
    return long(m_dataSource.sectionModels[std::size_t(section)].cellModels.size());
}

std::shared_ptr<UITableViewCell> QuerySummaryViewController::cellForRow(
    UITableView& tableView, const Foundation::IndexPath& indexPath) {
    // Unlike the row count, which answers 0 for an unknown section, at() throws on a bad path, so
    // paths must match the counts reported for the current data.
    const auto& model = m_dataSource.sectionModels.at(std::size_t(indexPath.section))
                            .cellModels.at(std::size_t(indexPath.row));
    auto cell = tableView.dequeueReusableCell(model.identifier, indexPath);
    if (auto* remove = dynamic_cast<RemoveCell*>(cell.get())) {
        remove->configure(model);
    } else if (auto* plain = dynamic_cast<PlainTableViewCell*>(cell.get())) {
        plain->configure(model);
        applyFooterCellConfiguration(*cell);
    }
    return cell;
}

void QuerySummaryViewController::willDisplayHeaderView(UITableView&, UIView& view, long) {
    applyHeaderFooterFont(view);
}

std::optional<std::string> QuerySummaryViewController::titleForHeader(UITableView&, long section) {
    if (section < 0 || std::size_t(section) >= m_dataSource.sectionModels.size()) return std::nullopt;
    return m_dataSource.sectionModels[std::size_t(section)].title;
}

void QuerySummaryViewController::didSelectRow(UITableView& tableView,
                                              const Foundation::IndexPath& indexPath) {
    // The clear row's section is the last one by construction: with three sections only section 2
    // reacts, and taps on criteria do nothing.
    if (std::size_t(indexPath.section) + 1 != m_dataSource.sectionModels.size()) return;
    tableView.deselectRow(indexPath, true);
    if (m_presenter) m_presenter->clearAllSelected();
}

}  // namespace plexora
