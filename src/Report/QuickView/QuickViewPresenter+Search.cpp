// The listing's search: the model it opens the search screen with, and the
// applied search turned into the query's searched columns.

#include "Report/QuickView/QuickViewPresenter.h"

#include "Database/OfflineHistoryStore.h"
#include "Utilities/Translator.h"

#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

SearchModel QuickViewPresenter::searchModel() const {
    return SearchModel::ofReport(m_state.report, m_component);
}

void QuickViewPresenter::openSearch(const std::optional<RR::Column>& column,
                                    const std::optional<ActionAnchor>& anchor) {
    if (!m_state.report) return;
    m_router->presentSearch(searchModel(), std::dynamic_pointer_cast<QuickViewPresenter>(shared_from_this()),
                            column, anchor);
}

void QuickViewPresenter::didApply(const SearchModel& applied) {
    if (auto screen = view()) screen->showActionLoading(KQLocalizedString("ui.label.loading"));
    // The whole search is replaced: what the screen dropped goes too.
    auto items = m_interactor->removeQueryElements(QueryElement::search(RR::SearchableColumn::empty()));
    for (const auto& column : applied.searchedColumns) {
        if (column.searchedSubColumns && !column.searchedSubColumns->empty()) {
            for (const auto& part : *column.searchedSubColumns)
                items = m_interactor->updateQueryItems(QueryElement::search(part, column));
        } else {
            items = m_interactor->updateQueryItems(QueryElement::search(column));
        }
    }
    OfflineHistoryStore::saveSearch(applied.searchedColumns, m_component);
    if (auto screen = view()) screen->updateView(items);
    refreshReport(ReportServiceOperations::refresh(false), false);
}

}  // namespace plexora
