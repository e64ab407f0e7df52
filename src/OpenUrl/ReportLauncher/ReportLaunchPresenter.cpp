#include "OpenUrl/ReportLauncher/ReportLaunchPresenter.h"

#include "RIRavaRodidirov/ComponentData.h"

namespace plexora {

ReportLaunchPresenter::ReportLaunchPresenter(std::shared_ptr<ReportLaunchRouterProtocol> router,
                                             std::shared_ptr<ReportLaunchInteractorInputProtocol> interactor)
    : m_router(std::move(router)), m_interactor(std::move(interactor)) {}

ReportLaunchPresenter::~ReportLaunchPresenter() = default;

void ReportLaunchPresenter::viewDidLoad() {
    if (auto view = m_view.lock()) view->showContentLoader();
    if (m_interactor) m_interactor->fetchReport();
}

std::optional<std::string> ReportLaunchPresenter::screenTitle() const {
    if (!m_interactor) return std::nullopt;
    return m_interactor->componentLinkName();
}

void ReportLaunchPresenter::didFetch(const RIRavaRodidirov::ComponentData& componentData) {
    // A view that names no component cannot be opened: say so in place.
    if (!componentData.component())
        return didFailToFetch(Base::makeError<Base::GenericError>("The report's view names no component"));
    // The loader stays: the screen is about to be replaced.
    m_router->pushRespective(componentData);
}

void ReportLaunchPresenter::didFailToFetch(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    view->hideContentLoader();
    view->handle(error);
}

}  // namespace plexora
