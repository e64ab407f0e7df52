#pragma once
// The search history module: the list of a report's saved searches by day,
// whose rows open a saved search's conditions with a Use button. Built with
// the sections the search presenter loaded; it never reads the store.

#include "Report/Search/HistoryController/HistoryProtocols.h"

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class HistoryPresenter final : public HistoryPresenterProtocol {
public:
    HistoryPresenter(std::weak_ptr<HistoryViewProtocol> view, std::shared_ptr<HistoryRouterProtocol> router,
                     std::vector<HistorySection> sections, std::weak_ptr<HistoryModuleDelegate> delegate);
    ~HistoryPresenter() override;

    void viewDidLoad() override;
    void didSelect(const Foundation::IndexPath& indexPath) override;

private:
    std::weak_ptr<HistoryViewProtocol> m_view;
    std::shared_ptr<HistoryRouterProtocol> m_router;
    std::vector<HistorySection> m_historySections;
    std::weak_ptr<HistoryModuleDelegate> m_delegate;
};

class HistoryRouter final : public HistoryRouterProtocol {
public:
    ~HistoryRouter() override;

    // The report is taken and not used: the sections are the report's.
    static std::shared_ptr<UIKit::UIViewController> createModule(
        std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> report,
        const std::vector<HistorySection>& sections, std::weak_ptr<HistoryModuleDelegate> delegate);

    void pushDetail(const std::vector<RIRavaRodidirov::SearchableColumn>& searchConditions,
                    std::weak_ptr<HistoryModuleDelegate> delegate) override;

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
