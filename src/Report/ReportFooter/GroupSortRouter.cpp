/*
 * Assembles and runs the screen where columns are given a direction for grouping or sorting. A
 * tapped row goes from the screen to the presenter, and the router pushes a list of directions.
 * The answer returns to the presenter, which edits the interactor's model; the interactor passes
 * the result back, and the presenter rebuilds the rows from it. The delegate hears of the edits
 * only after Apply has dismissed the screen.
 */
#include "Report/ReportFooter/GroupSortRouter.h"

#include "Form/SelectionList/SelectionRouter.h"
#include "Form/SelectionList/SelectionViewController.h"
#include "Report/ReportFooter/ReportFooterOperation.h"
#include "Report/ViewElements/UITableViewCell+FooterCell.h"
#include "TableModel/CheckedTableViewCell.h"
#include "TableModel/PlainTableViewCell.h"
#include "Utilities/Translator.h"

#include "Base/Fatal.h"
#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::Reports::SortableColumn;
using RIRavaRodidirov::Reports::SortOrderType;

// --- Module --------------------------------------------------------------------------------------

std::shared_ptr<UIViewController> GroupSortRouter::viewController(
    GroupSortModuleType module, const SortModel& model, std::weak_ptr<GroupSortModuleDelegate> delegate) {
    // The screen holds the presenter, which holds the interactor and the router. Their links back
    // to the screen and the presenter are weak, so the module forms no ownership cycle.
    auto screen = UIViewController::make<GroupSortViewController>();
    auto interactor = std::make_shared<GroupSortInteractor>(model);
    auto router = std::make_shared<GroupSortRouter>();
    auto presenter = std::make_shared<GroupSortPresenter>(screen, interactor, router);
    // Must be set before the screen loads its view: loading builds the data source, whose title
    // depends on the module.
    presenter->setModule(module);
    presenter->setDelegate(std::move(delegate));
    screen->setPresenter(presenter);
    interactor->setPresenter(presenter);
    interactor->setView(screen);
    router->setViewController(screen);
    return screen;
}

void GroupSortRouter::presentOrderSelectionScreen(const SortableColumn& column, const SelectionModel& model,
                                                  const SelectionConfiguration& configuration,
                                                  std::weak_ptr<SelectionModuleDelegate> delegate) {
    auto screen = m_viewController.lock();
    auto navigation = screen ? screen->navigationController() : nullptr;
    // A screen outside a navigation controller has nowhere to push the list, so the tap has no
    // effect.
    if (!navigation) return;
    // The column goes along as the source of the list; didApply expects it back in order to know
    // which column the direction is for.
    auto list = SelectionRouter::plainStyleSelection(column, model, configuration, std::move(delegate),
                                                     KQLocalizedString("form.rule.label.operator"));
    navigation->pushViewController(list, true);
}

// --- Interactor ---------------------------------------------------------------------------------

void GroupSortInteractor::loadModel() {
    // The model is delivered through dataLoaded, the same path that later edits take, so the rows
    // are built in one place.
    if (auto presenter = m_presenter.lock()) presenter->dataLoaded(m_model);
}

void GroupSortInteractor::change(const std::function<void(SortModel&)>& edit) {
    // The edit runs before this method returns, which is why callers may pass lambdas that capture
    // their locals by reference.
    edit(m_model);
    // Compared with the untouched model instead of noting that something changed, so edits that
    // lead back to an equal model disable the button again.
    if (auto view = m_view.lock()) view->applyButton()->setEnabled(!(m_model == m_untouchedModel));
    // The presenter works from its own copy. Without this call the rows, and the model handed to
    // the delegate, would stay as they were before the edit.
    if (auto presenter = m_presenter.lock()) presenter->dataLoaded(m_model);
}

// --- Presenter ----------------------------------------------------------------------------------

GroupSortPresenter::GroupSortPresenter(std::weak_ptr<GroupSortViewController> view,
                                       std::shared_ptr<GroupSortInteractor> interactor,
                                       std::shared_ptr<GroupSortRouter> router)
    : m_view(std::move(view)), m_interactor(std::move(interactor)), m_router(std::move(router)) {}

GroupSortPresenter::~GroupSortPresenter() = default;

void GroupSortPresenter::load() {
    m_interactor->loadModel();
}

void GroupSortPresenter::dataLoaded(const SortModel& model) {
    // Kept even when the view has gone. Index paths from the table are resolved against this copy,
    // so it has to match the rows being shown.
    m_sortModel = model;
    if (auto view = m_view.lock()) view->refreshForSortDataSource(GroupSortDataSource(m_sortModel, m_module));
}

SortableColumn GroupSortPresenter::sortableColumn(const Foundation::IndexPath& indexPath) const {
    const auto row = std::size_t(indexPath.row);
    // With two chosen and three unchosen columns, section 0 row 1 is the second chosen one and
    // section 1 row 0 the first unchosen one. With nothing chosen, the unchosen columns are
    // section 0 themselves. A row past the end makes at() throw.
    if (indexPath.section != 0 || m_sortModel.sortedColumns.empty()) {
        // Unchosen rows always name an offered column.
        return *m_sortModel.sortableColumn(m_sortModel.unsortedColumns.at(row).linkName);
    }
    return m_sortModel.sortedColumns.at(row);
}

void GroupSortPresenter::didSelect(const Foundation::IndexPath& indexPath) {
    const auto column = sortableColumn(indexPath);
    SelectionConfiguration configuration;
    configuration.selectionStyle = SelectionConfiguration::Style::singleSelect(true);
    configuration.tableStyle = UITableViewStyle::grouped;
    // The list receives the column's present direction and a weak link for its answer, so an open
    // list does not keep the presenter alive.
    m_router->presentOrderSelectionScreen(column, SortOrderSelectionModel(column.sortType), configuration,
                                          weak_from_this());
}

void GroupSortPresenter::removeSortOrder(const Foundation::IndexPath& indexPath) {
    // Returned by value, so the column stays intact while the edit changes the list it was read
    // from.
    const auto column = sortableColumn(indexPath);
    m_interactor->change([&](SortModel& model) { model.removeOrder(column); });
}

void GroupSortPresenter::didApply(const SelectionModel& model, const std::any& source) {
    // The pointer form gives null on a mismatch instead of throwing, and it matches only if the
    // source holds exactly a SortableColumn.
    const auto* column = std::any_cast<SortableColumn>(&source);
    if (!column) Base::fatal("source obtained mismatches with required type");
    const auto* orders = dynamic_cast<const SortOrderSelectionModel*>(&model);
    // Tested for emptiness first, because front() below needs at least one path.
    if (!orders || orders->selectedIndexPaths().empty())
        Base::fatal("selectedOrder mismatches with SortOrderSelectionModel.Order");
    const auto& at = orders->selectedIndexPaths().front();
    const auto& order = orders->groups.at(std::size_t(at.section)).elements.at(std::size_t(at.row)).order;
    // The column is as it was when its row was tapped, so picking the same direction again changes
    // nothing. This also keeps none, picked for a column without a direction, from being added as
    // an order in setOrder.
    if (order == column->sortType) return;
    setOrder(order, *column);
}

void GroupSortPresenter::setOrder(SortOrderType order, const SortableColumn& column) {
    m_interactor->change([&](SortModel& model) {
        // The old direction is tested first. None to ascending adds the column, ascending to none
        // removes it, and ascending to descending changes it where it is already chosen.
        if (column.sortType == SortOrderType::none) {
            model.addOrder(order, column);
        } else if (order == SortOrderType::none) {
            model.removeOrder(column);
        } else {
            model.modifyOrder(column, order);
        }
    });
}

// --- Screen -------------------------------------------------------------------------------------

GroupSortViewController::GroupSortViewController() : ParentTableViewController(UITableViewStyle::grouped) {}
GroupSortViewController::~GroupSortViewController() = default;

// Made once and then reused, so that when the interactor enables it, the button already in the
// navigation bar responds. It starts disabled because nothing has been edited yet.
const std::shared_ptr<UIBarButtonItem>& GroupSortViewController::applyButton() {
    if (!m_applyButton) {
        m_applyButton =
            UIBarButtonItem::withTitle(KQLocalizedString("ui.label.apply"), UIBarButtonItemStyle::done);
        m_applyButton->setTarget(std::static_pointer_cast<GroupSortViewController>(sharedController()),
                                 &GroupSortViewController::applyPressed);
        m_applyButton->setEnabled(false);
    }
    return m_applyButton;
}

void GroupSortViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<GroupSortViewController>(sharedController());
    const auto& table = tableView();
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    // These names must equal the identifiers that GroupSortDataSource gives its rows, since cells
    // are dequeued by them.
    table->registerCell<PlainTableViewCell>("PlainTableViewCell");
    table->registerCell<CheckedTableViewCell>("CheckedTableViewCell");
    table->setTableFooterView(UIView::make(CGRect{}));
    configureNavigation();
    // Comes last: loading leads straight back to a table reload, which needs the data source,
    // delegate and cell classes in place.
    if (m_presenter) m_presenter->load();
}

void GroupSortViewController::configureNavigation() {
    // The title arrives with the data source, so each refresh runs this method again after the
    // first call from viewDidLoad.
    navigationItem().setTitle(m_dataSource.title);
    auto cancel =
        UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain);
    cancel->setTarget(std::static_pointer_cast<GroupSortViewController>(sharedController()),
                      &GroupSortViewController::cancelPressed);
    navigationItem().setLeftBarButtonItem(cancel);
    navigationItem().setRightBarButtonItem(applyButton());
}

void GroupSortViewController::refreshForSortDataSource(GroupSortDataSource dataSource) {
    m_dataSource = std::move(dataSource);
    configureNavigation();
    const auto& table = tableView();
    table->reloadData();
    // Before the first layout there is nothing to scroll.
    if (m_dataSource.sectionModels.size() >= 2 && table->bounds().size.height > 0) {
        // Two sections mean that the first holds the chosen columns, and it is added only when it
        // has rows, so last is at least 0. With three chosen columns it is row 2, which is
        // scrolled to the bottom edge.
        const long last = long(m_dataSource.sectionModels[0].cellModels.size()) - 1;
        table->scrollToRow(Foundation::IndexPath(last, 0), UITableViewScrollPosition::bottom, true);
    }
}

void GroupSortViewController::applyPressed() {
    // The screen lets go of its presenter as it goes; the pending answer keeps it until it has run.
    auto presenter = m_presenter;
    dismiss(true, [presenter] {
        if (!presenter) return;
        // Looked up once the dismissal has finished; if the delegate has gone by then, the edits
        // are dropped.
        if (auto delegate = presenter->delegate())
            delegate->didApply(presenter->sortModel(), presenter->module());
    });
}

void GroupSortViewController::cancelPressed() {
    // The edits exist only in the module's own copies of the model, so leaving without calling the
    // delegate discards them.
    dismiss(true, nullptr);
}

long GroupSortViewController::numberOfSections(UITableView&) {
    return long(m_dataSource.sectionModels.size());
}

long GroupSortViewController::numberOfRows(UITableView&, long section) {
    if (section < 0 || std::size_t(section) >= m_dataSource.sectionModels.size()) return 0;
    return long(m_dataSource.sectionModels[std::size_t(section)].cellModels.size());
}

std::shared_ptr<UITableViewCell> GroupSortViewController::cellForRow(UITableView& tableView,
                                                                     const Foundation::IndexPath& indexPath) {
    const auto& model = m_dataSource.cellModel(indexPath);
    auto cell = tableView.dequeueReusableCell(model.identifier, indexPath);
    // The class follows the identifier and does not tell whether a column is chosen: unchosen rows
    // can be checked cells as well, with the tick taken from the model.
    if (auto* checked = dynamic_cast<CheckedTableViewCell*>(cell.get())) {
        checked->configure(model);
    } else if (auto* plain = dynamic_cast<PlainTableViewCell*>(cell.get())) {
        plain->configure(model);
    }
    // Set on each pass, since a reused cell keeps what its previous row gave it.
    cell->setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
    applyFooterCellConfiguration(*cell);
    return cell;
}

std::optional<std::string> GroupSortViewController::titleForHeader(UITableView&, long section) {
    if (section < 0 || std::size_t(section) >= m_dataSource.sectionModels.size()) return std::nullopt;
    return m_dataSource.sectionModels[std::size_t(section)].title;
}

void GroupSortViewController::willDisplayHeaderView(UITableView&, UIView& view, long) {
    applyHeaderFooterFont(view);
}

CGFloat GroupSortViewController::heightForHeader(UITableView&, long section) {
    const bool chosen = section >= 0 && std::size_t(section) < m_dataSource.sectionModels.size() &&
                        m_dataSource.sectionModels[std::size_t(section)].containsSortedColumnCells;
    // The chosen section has a blank title, so it gets a fixed, low header; the others are sized
    // by the table.
    return chosen ? 22 : UITableView::automaticDimension;
}

void GroupSortViewController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelect(indexPath);
}

std::shared_ptr<UISwipeActionsConfiguration> GroupSortViewController::trailingSwipeActionsConfiguration(
    UITableView&, const Foundation::IndexPath& indexPath) {
    // Only a chosen column has a direction to take away, so other rows get no remove action.
    if (!m_dataSource.cellModel(indexPath).isChecked()) return nullptr;
    // The action holds the presenter weakly and the index path by value. The path is resolved to a
    // column when the action runs, not when it is created.
    return singleSwipeAction(
        KQLocalizedString("ui.label.remove"),
        Base::weakCallback(std::weak_ptr<GroupSortPresenter>(m_presenter),
                           [indexPath](GroupSortPresenter& owner) { owner.removeSortOrder(indexPath); }));
}

UIModalPresentationStyle GroupSortViewController::adaptivePresentationStyle(UIPresentationController&,
                                                                            const UITraitCollection&) {
    // The same answer for every trait collection, so the adapted presentation does not vary with
    // the size class.
    return UIModalPresentationStyle::fullScreen;
}

}  // namespace plexora
