#pragma once
// The search module's parts and how they talk: the screen (phone or
// tablet), its presenter and its router; and how a composite column is to
// be searched, as a whole or by its parts.

#include "Report/Search/HistoryController/HistoryProtocols.h"
#include "Report/Search/SearchController/SearchMode.h"
#include "Report/Search/SearchModel.h"

#include "Foundation/IndexPath.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace plexora {

struct SearchDataSource;
class IPadSearchDataSource;
class SearchPresenter;
class SearchPresenterProtocol;

class SearchViewProtocol {
public:
    virtual ~SearchViewProtocol();
    // The screen keeps its presenter.
    const std::shared_ptr<SearchPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<SearchPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    virtual void refreshForSearchDataSource(const SearchDataSource& dataSource) = 0;
    virtual void refreshForSearchDataSource(const IPadSearchDataSource& dataSource) = 0;
    // The tablet screen takes its content as condition blocks.
    virtual bool showsTabletSearch() const { return false; }
    virtual void applyButtonEnabled(bool enabled) = 0;
    virtual void showHistoryIcon(bool show) = 0;
    virtual void dismissScreen(bool animated, std::function<void()> completion) = 0;

private:
    std::shared_ptr<SearchPresenterProtocol> m_presenter;
};

class SearchPresenterProtocol {
public:
    virtual ~SearchPresenterProtocol();
    virtual void viewDidLoad() = 0;
    virtual void didSelect(const Foundation::IndexPath& indexPath) = 0;
    virtual void removeCondition(const Foundation::IndexPath& indexPath) = 0;
    virtual void applyButtonTapped() = 0;
    virtual void historyButtonTapped() = 0;
    // The tablet screen hands over the model it edited.
    virtual void applyButtonTappedIPad(const SearchModel& searchModel) = 0;
};

class ConditionModuleDelegate;

class SearchRouterProtocol {
public:
    virtual ~SearchRouterProtocol();
    virtual void presentConditionViewController(
        const std::shared_ptr<SearchPresenter>& presenter,
        const RIRavaRodidirov::SearchableColumn& searchColumn,
        const std::optional<RIRavaRodidirov::SearchableColumn>& superColumn,
        const std::optional<std::vector<RIRavaRodidirov::SearchOperator>>& overrideOperatorList,
        RIRavaRodidirov::ColumnAccessType accessType) = 0;
    virtual void presentSearchViewController(const SearchModel& searchModel,
                                             const std::shared_ptr<SearchPresenter>& presenter,
                                             RIRavaRodidirov::ColumnAccessType accessType) = 0;
    virtual void getSearchMode(const RIRavaRodidirov::SearchableColumn& column,
                               std::function<void(SearchMode)> completion) = 0;
    virtual void presentHistoryViewController(
        std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> report,
        const std::vector<HistorySection>& sections, std::weak_ptr<HistoryModuleDelegate> delegate) = 0;
};

}  // namespace plexora
