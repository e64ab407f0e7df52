#pragma once
// The search module's logic: keeps the model it was opened with and a
// working copy, rebuilds the screen from the copy after every change and
// enables Apply while the two differ; decides what picking a column opens
// (its condition, the whole-or-parts choice, or a nested search over its
// parts); takes in what the condition screen, a nested search and the
// history send back; and hands the caller a copy of the working model on
// Apply. Cancel tells the caller nothing.

#include "Report/Search/ConditionController/ConditionModuleDelegate.h"
#include "Report/Search/SearchController/SearchProtocols.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class SearchPresenter final : public SearchPresenterProtocol,
                              public ConditionModuleDelegate,
                              public HistoryInteractorOutputProtocol,
                              public HistoryModuleDelegate,
                              public SearchModuleDelegate,
                              public std::enable_shared_from_this<SearchPresenter> {
public:
    SearchPresenter(std::weak_ptr<SearchViewProtocol> view,
                    std::shared_ptr<HistoryInteractorInputProtocol> historyInteractor,
                    std::shared_ptr<SearchRouterProtocol> router, SearchModel searchModel,
                    std::optional<RIRavaRodidirov::Column> openForColumn,
                    RIRavaRodidirov::ColumnAccessType accessType);
    ~SearchPresenter() override;

    std::weak_ptr<SearchModuleDelegate> delegate;

    const SearchModel& searchModel() const { return m_searchModel; }
    const SearchModel& currentSearchModel() const { return m_currentSearchModel; }
    const std::optional<std::vector<HistorySection>>& historySections() const { return m_historySections; }
    RIRavaRodidirov::ColumnAccessType accessType() const { return m_accessType; }
    const std::shared_ptr<HistoryInteractorInputProtocol>& historyInteractor() const {
        return m_historyInteractor;
    }

    void viewDidLoad() override;
    void didSelect(const Foundation::IndexPath& indexPath) override;
    void removeCondition(const Foundation::IndexPath& indexPath) override;
    void applyButtonTapped() override;
    void historyButtonTapped() override;
    void applyButtonTappedIPad(const SearchModel& searchModel) override;

    void didChange(const std::optional<RIRavaRodidirov::SearchCondition>& condition,
                   const RIRavaRodidirov::SearchableColumn& searchColumn) override;
    void dataLoaded(const std::vector<HistorySection>& sections) override;
    void didApply(const std::vector<RIRavaRodidirov::SearchableColumn>& searchConditions) override;
    void didApply(const SearchModel& searchModel) override;

    // The parts of a composite column offered for searching: all but its
    // latitude and longitude.
    static std::vector<RIRavaRodidirov::SearchableColumn> searchableSubColumns(
        const RIRavaRodidirov::SearchableColumn& column);

private:
    void reloadView();
    void openConditionForSelectedColumn();
    RIRavaRodidirov::SearchableColumn searchableColumn(const Foundation::IndexPath& indexPath) const;
    void openCondition(const RIRavaRodidirov::SearchableColumn& column);
    void openNestedSearch(const RIRavaRodidirov::SearchableColumn& column,
                          const std::vector<RIRavaRodidirov::SearchableColumn>& subs);

    std::weak_ptr<SearchViewProtocol> m_view;
    std::shared_ptr<SearchRouterProtocol> m_router;
    std::shared_ptr<HistoryInteractorInputProtocol> m_historyInteractor;
    SearchModel m_searchModel;
    SearchModel m_currentSearchModel;
    RIRavaRodidirov::ColumnAccessType m_accessType;
    std::optional<std::vector<HistorySection>> m_historySections;
    std::optional<RIRavaRodidirov::Column> m_openForColumn;
};

}  // namespace plexora
