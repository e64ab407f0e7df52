/*
 * Assembles the history module and steers it: createModule ties screen, presenter and router
 * together, the presenter turns the stored sections into list models, and a chosen row goes
 * through the router to a pushed detail screen. The presenter owns the router, while both refer to
 * the screen weakly, so neither keeps it alive.
 */
#include "Report/Search/HistoryController/HistoryRouter.h"

#include "Report/Search/HistoryController/HistoryViewController.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

HistoryPresenter::HistoryPresenter(std::weak_ptr<HistoryViewProtocol> view,
                                   std::shared_ptr<HistoryRouterProtocol> router,
                                   std::vector<HistorySection> sections,
                                   std::weak_ptr<HistoryModuleDelegate> delegate)
    : m_view(std::move(view)),
      m_router(std::move(router)),
      m_historySections(std::move(sections)),
      m_delegate(std::move(delegate)) {}

HistoryPresenter::~HistoryPresenter() = default;

void HistoryPresenter::viewDidLoad() {
    auto view = m_view.lock();
    if (!view) return;
    std::vector<HistorySectionModel> sections;
    // Models keep the order of m_historySections, because didSelect uses the list's index path to
    // look up that same vector.
    for (const auto& section : m_historySections) {
        sections.push_back({HistoryDataSource::headerDisplayString(section.timeKey),
                            HistoryDataSource::generateRows(section.searchHistories)});
    }
    // The default-constructed source is there for its localized title. It must be set before the
    // reload, which reads it.
    view->setDataSource(HistoryDataSource(HistoryDataSource().title, std::move(sections)));
    view->reloadList();
}

// Both lookups use at(), so an index path outside the sections throws std::out_of_range.
void HistoryPresenter::didSelect(const Foundation::IndexPath& indexPath) {
    const auto& section = m_historySections.at(std::size_t(indexPath.section));
    m_router->pushDetail(section.searchHistories.at(std::size_t(indexPath.row)).searchConditions, m_delegate);
}

HistoryRouter::~HistoryRouter() = default;

std::shared_ptr<UIKit::UIViewController> HistoryRouter::createModule(
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>, const std::vector<HistorySection>& sections,
    std::weak_ptr<HistoryModuleDelegate> delegate) {
    auto screen = UIKit::UIViewController::make<HistoryViewController>();
    auto router = std::make_shared<HistoryRouter>();
    auto presenter = std::make_shared<HistoryPresenter>(std::static_pointer_cast<HistoryViewProtocol>(screen),
                                                        router, sections, std::move(delegate));
    screen->setPresenter(presenter);
    // Set once the screen exists; pushDetail finds the navigation controller through it.
    router->m_viewController = screen;
    return screen;
}

void HistoryRouter::pushDetail(const std::vector<RIRavaRodidirov::SearchableColumn>& searchConditions,
                               std::weak_ptr<HistoryModuleDelegate> delegate) {
    auto screen = m_viewController.lock();
    auto navigation = screen ? screen->navigationController() : nullptr;
    // Does nothing when the screen is gone or stands outside a navigation controller.
    if (!navigation) return;
    navigation->pushViewController(
        UIKit::UIViewController::make<HistoryDetailViewController>(searchConditions, std::move(delegate)),
        true);
}

}  // namespace plexora
