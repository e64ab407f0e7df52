#pragma once
// Builds the search module (the phone or the tablet screen by device kind,
// its presenter, the router and, for a report, the history interactor) and
// performs its navigation: the condition screen, a nested search over a
// composite column's parts, the whole-or-parts choice and the history. The
// caller wraps the screen it gets in a navigation controller and presents
// it; the router never holds the screen strongly.

#include "Report/Search/SearchController/SearchProtocols.h"

#include <memory>
#include <optional>

namespace plexora {

class SearchRouter final : public SearchRouterProtocol, public std::enable_shared_from_this<SearchRouter> {
public:
    SearchRouter();
    ~SearchRouter() override;

    // On a phone the given column's condition opens by itself; a tablet
    // opens none.
    static std::shared_ptr<UIKit::UIViewController> createModule(
        const SearchModel& searchModel, std::weak_ptr<SearchModuleDelegate> delegate,
        std::optional<RIRavaRodidirov::Column> column, RIRavaRodidirov::ColumnAccessType accessType);

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(std::weak_ptr<UIKit::UIViewController> screen) {
        m_viewController = std::move(screen);
    }

    void presentConditionViewController(
        const std::shared_ptr<SearchPresenter>& presenter,
        const RIRavaRodidirov::SearchableColumn& searchColumn,
        const std::optional<RIRavaRodidirov::SearchableColumn>& superColumn,
        const std::optional<std::vector<RIRavaRodidirov::SearchOperator>>& overrideOperatorList,
        RIRavaRodidirov::ColumnAccessType accessType) override;
    void presentSearchViewController(const SearchModel& searchModel,
                                     const std::shared_ptr<SearchPresenter>& presenter,
                                     RIRavaRodidirov::ColumnAccessType accessType) override;
    void getSearchMode(const RIRavaRodidirov::SearchableColumn& column,
                       std::function<void(SearchMode)> completion) override;
    void presentHistoryViewController(std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> report,
                                      const std::vector<HistorySection>& sections,
                                      std::weak_ptr<HistoryModuleDelegate> delegate) override;

private:
    void presentChild(const std::shared_ptr<UIKit::UIViewController>& child);

    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
