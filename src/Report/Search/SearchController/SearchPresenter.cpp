/*
 * Drives a search screen by editing a working copy of the model it was opened with, while the
 * original stays as the yardstick for the Apply button and the history filter. Selected rows are
 * resolved to columns and lead through the router to a condition screen, a nested search over the
 * column's parts, or a choice between them. The answers come back through didChange and didApply,
 * which update the copy and reload the view. A model with a superColumn marks a nested search,
 * whose result goes to the delegate.
 */
#include "Report/Search/SearchController/SearchPresenter.h"

#include "Report/Search/SearchController/SearchDataSource.h"
#include "Report/Search/SearchController/iPad/IPadSearchDataSource.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using Foundation::IndexPath;

// The model is copied into m_searchModel and then moved into m_currentSearchModel. Members are
// initialised in the order of their declaration, so m_searchModel has to stay declared first, or
// it would copy a model already moved from.
SearchPresenter::SearchPresenter(std::weak_ptr<SearchViewProtocol> view,
                                 std::shared_ptr<HistoryInteractorInputProtocol> historyInteractor,
                                 std::shared_ptr<SearchRouterProtocol> router, SearchModel searchModel,
                                 std::optional<RR::Column> openForColumn, RR::ColumnAccessType accessType)
    : m_view(std::move(view)),
      m_router(std::move(router)),
      m_historyInteractor(std::move(historyInteractor)),
      m_searchModel(searchModel),
      m_currentSearchModel(std::move(searchModel)),
      m_accessType(accessType),
      m_openForColumn(std::move(openForColumn)) {}

SearchPresenter::~SearchPresenter() = default;

// The list is filled before a condition screen can open over it. Without a history interactor
// nothing is loaded and m_historySections stays empty.
void SearchPresenter::viewDidLoad() {
    reloadView();
    if (m_historyInteractor) m_historyInteractor->loadHistoryData();
    openConditionForSelectedColumn();
}

void SearchPresenter::reloadView() {
    auto view = m_view.lock();
    if (!view) return;
    if (view->showsTabletSearch()) {
        view->refreshForSearchDataSource(IPadSearchDataSource(m_currentSearchModel, m_accessType));
    } else {
        view->refreshForSearchDataSource(SearchDataSource(m_currentSearchModel));
    }
    // Compares with the opening model, so an edit that is undone again disables Apply.
    view->applyButtonEnabled(!(m_currentSearchModel == m_searchModel));
}

// Finds the requested column by linkName and acts as if its row had been tapped. A column in
// neither list opens nothing.
void SearchPresenter::openConditionForSelectedColumn() {
    if (!m_openForColumn) return;
    const auto& model = m_currentSearchModel;
    // Generic because the two lists hold different column types; both have a linkName.
    auto named = [&](const auto& column) { return column.linkName == m_openForColumn->linkName; };
    auto searched = std::find_if(model.searchedColumns.begin(), model.searchedColumns.end(), named);
    if (searched != model.searchedColumns.end()) {
        didSelect(IndexPath::forRow(searched - model.searchedColumns.begin(), 0));
        return;
    }
    auto unsearched = std::find_if(model.unsearchedColumns.begin(), model.unsearchedColumns.end(), named);
    if (unsearched != model.unsearchedColumns.end())
        didSelect(IndexPath::forRow(unsearched - model.unsearchedColumns.begin(),
                                    model.searchedColumns.empty() ? 0 : 1));
}

// Section 0 means the searched columns only if there are some. With 2 searched, section 1 row 3 is
// the fourth free column; with none searched, that same column is section 0 row 3. A row outside
// its list throws from at().
RR::SearchableColumn SearchPresenter::searchableColumn(const IndexPath& indexPath) const {
    const auto& model = m_currentSearchModel;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == 0 && !model.searchedColumns.empty()) return model.searchedColumns.at(row);
    return model.searchableColumn(model.unsearchedColumns.at(row).linkName).value();
}

// Coordinates are left out, so a column whose parts are all coordinates counts as having none, and
// didSelect opens its condition directly.
std::vector<RR::SearchableColumn> SearchPresenter::searchableSubColumns(const RR::SearchableColumn& column) {
    std::vector<RR::SearchableColumn> out;
    for (const auto& sub : column.subColumns) {
        if (!sub.property.isCoordinate()) out.push_back(sub);
    }
    return out;
}

void SearchPresenter::openCondition(const RR::SearchableColumn& column) {
    // Stays empty when the model has no dictionary or the column has no entry in it, which differs
    // from an entry with an empty list.
    std::optional<std::vector<RR::SearchOperator>> overrides;
    if (const auto& dictionary = m_currentSearchModel.operatorDictionary) {
        if (auto entry = dictionary->find(column.linkName); entry != dictionary->end())
            overrides = entry->second;
    }
    m_router->presentConditionViewController(shared_from_this(), column, m_searchModel.superColumn, overrides,
                                             m_accessType);
}

void SearchPresenter::openNestedSearch(const RR::SearchableColumn& column,
                                       const std::vector<RR::SearchableColumn>& subs) {
    std::vector<RR::Column> columns;
    for (const auto& sub : subs) {
        RR::Column part(sub.linkName, sub.displayName, sub.type, sub.property, std::nullopt, std::nullopt,
                        sub.accessType);
        part.subColumns = sub.subColumns;
        columns.push_back(std::move(part));
    }
    // The column becomes the superColumn of the nested model, and its already searched parts
    // become the searched columns. No report is passed, so historyButtonTapped does nothing there.
    SearchModel nested(column, std::move(columns), column.searchedSubColumns, nullptr, std::nullopt);
    m_router->presentSearchViewController(nested, shared_from_this(), m_accessType);
}

// The mode is asked for only when it is still open: a column already searched by parts goes back
// to its parts, and one with an applied condition goes back to that condition.
void SearchPresenter::didSelect(const IndexPath& indexPath) {
    const auto column = searchableColumn(indexPath);
    const auto subs = searchableSubColumns(column);
    if (subs.empty() || column.isRelatedColumn) {
        openCondition(column);
        return;
    }
    if (column.searchedSubColumns) {
        openNestedSearch(column, subs);
    } else if (column.condition().type == RR::SearchCondition::ValueType::applied) {
        openCondition(column);
    } else {
        // The answer comes after the user has chosen, so the presenter is held weakly, while the
        // column and its parts are copied into the callback and do not depend on the list staying
        // unchanged.
        std::weak_ptr<SearchPresenter> weak = weak_from_this();
        m_router->getSearchMode(
            column, Base::weakCallback(weak, [column, subs](SearchPresenter& self, SearchMode mode) {
                if (mode == SearchMode::subfieldSearch) {
                    self.openNestedSearch(column, subs);
                } else {
                    self.openCondition(column);
                }
            }));
    }
}

// No condition means removal. Otherwise an existing condition is modified only if it is both
// fulfilled for this access type and of the applied kind; in the other cases the new one is added.
// A column the model does not know is ignored.
void SearchPresenter::didChange(const std::optional<RR::SearchCondition>& condition,
                                const RR::SearchableColumn& searchColumn) {
    auto found = m_currentSearchModel.searchableColumn(searchColumn.linkName);
    if (!found) return;
    const auto& column = found.value();
    const auto current = column.condition();
    if (!condition) {
        m_currentSearchModel.removeCondition(column);
    } else if (!current.fulfilled(m_accessType)) {
        m_currentSearchModel.addCondition(*condition, column);
    } else if (current.type == RR::SearchCondition::ValueType::applied) {
        m_currentSearchModel.modifyCondition(column, *condition);
    } else {
        m_currentSearchModel.addCondition(*condition, column);
    }
    reloadView();
    if (!m_currentSearchModel.superColumn) return;
    // A nested search closes after each change and reports at once.
    std::weak_ptr<SearchPresenter> weak = weak_from_this();
    // Runs in a later turn of the main queue, after the caller has finished, and does nothing if
    // the presenter is gone by then. The model is read when the block runs, not when it is queued.
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weak, [](SearchPresenter& self) {
        if (auto view = self.m_view.lock()) view->dismissScreen(true, [] {});
        if (auto caller = self.delegate.lock()) caller->didApply(SearchModel(self.m_currentSearchModel));
    }));
}

// Takes the result of a nested search. The superColumn still shows how the column stood when that
// search opened: if parts were searched then, they are modified, otherwise added. If 2 parts were
// searched and none comes back, the whole condition is removed.
void SearchPresenter::didApply(const SearchModel& received) {
    if (!received.superColumn) return;
    const auto& composite = *received.superColumn;
    if (received.searchedColumns.empty()) {
        m_currentSearchModel.removeCondition(composite);
    } else if (composite.searchedSubColumns) {
        m_currentSearchModel.modifySearchedSubColumns(composite, received.searchedColumns);
    } else {
        m_currentSearchModel.addSearchedSubColumns(received.searchedColumns, composite);
    }
    reloadView();
}

namespace {

// Compares position by position, so the same conditions in another order count as a different
// search.
bool repeats(const SearchHistory& saved, const std::vector<RR::SearchableColumn>& columns) {
    if (saved.searchConditions.size() != columns.size()) return false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!RR::isSameSearch(saved.searchConditions[i], columns[i])) return false;
    }
    return true;
}

}  // namespace

// Drops saved searches equal to the one the screen was opened with, whatever has been edited
// since, and then sections left without entries. A section of 3 with one repeat keeps 2; a section
// holding just the repeat disappears.
void SearchPresenter::dataLoaded(const std::vector<HistorySection>& sections) {
    std::vector<HistorySection> kept;
    for (const auto& section : sections) {
        HistorySection filtered{{}, section.timeKey};
        for (const auto& saved : section.searchHistories) {
            if (!repeats(saved, m_searchModel.searchedColumns)) filtered.searchHistories.push_back(saved);
        }
        if (!filtered.searchHistories.empty()) kept.push_back(std::move(filtered));
    }
    if (auto view = m_view.lock()) view->showHistoryIcon(!kept.empty());
    m_historySections = std::move(kept);
}

void SearchPresenter::historyButtonTapped() {
    // m_historySections is empty until dataLoaded has run, so an earlier tap has no effect.
    if (!m_historySections || !m_searchModel.report) return;
    m_router->presentHistoryViewController(m_searchModel.report, *m_historySections, weak_from_this());
}

// Replaces the whole search with a saved one instead of merging the two.
void SearchPresenter::didApply(const std::vector<RR::SearchableColumn>& searchConditions) {
    // A copy is needed, since removeCondition changes the list that would otherwise be walked.
    const auto searched = m_currentSearchModel.searchedColumns;
    for (const auto& column : searched) m_currentSearchModel.removeCondition(column);
    for (const auto& column : searchConditions) m_currentSearchModel.addCondition(column.condition(), column);
    reloadView();
}

void SearchPresenter::removeCondition(const IndexPath& indexPath) {
    m_currentSearchModel.removeCondition(searchableColumn(indexPath));
    reloadView();
}

// Hands over a copy of the working model; if the delegate no longer exists, nothing happens.
void SearchPresenter::applyButtonTapped() {
    if (auto caller = delegate.lock()) caller->didApply(SearchModel(m_currentSearchModel));
}

// The tablet view edits its conditions in place, so its model replaces the working one as a whole
// before being handed on, without a reload.
void SearchPresenter::applyButtonTappedIPad(const SearchModel& searchModel) {
    m_currentSearchModel = searchModel;
    if (auto caller = delegate.lock()) caller->didApply(SearchModel(m_currentSearchModel));
}

}  // namespace plexora
