/*
 * Builds the no-component module and decides what a loaded section list leads to. A fetch runs
 * from the screen through the presenter to the interactor, and the answer returns to the presenter
 * as interactor output. A list without content is shown by the same screen, one with content goes
 * to the router, which replaces the layout, and an error goes to the screen.
 */
#include "Shell/NoComponent/NoComponentRouter.h"

#include "Dispatcher/SectionListUtil.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/NoComponent/NoComponentHolderController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"

#include "Base/Fatal.h"

namespace plexora {

NoComponenetRouterProtocol::~NoComponenetRouterProtocol() = default;
NoComponentRouter::~NoComponentRouter() = default;

std::shared_ptr<UIKit::UIViewController> NoComponentRouter::createModuleWithInteractor(
    const std::shared_ptr<SectionListInteractor>& interactor, const RIRavaRodidirov::SectionList& sectionList,
    const Base::Error& error, const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    auto screen = UIKit::UIViewController::make<NoComponentController>(error);
    auto holderScreen = UIKit::UIViewController::make<NoComponentHolderController>(screen, sectionList.application(),
                                                                                   environmentInfo);
    auto router = std::make_shared<NoComponentRouter>();
    auto presenter = std::make_shared<NoComponentPresenter>(screen, router, interactor);
    screen->setPresenter(presenter);
    // The interactor may have served another output before; from here on its answers reach this
    // presenter. Without one the module still works, but only shows its message or error.
    if (interactor) interactor->setInteractorOutput(presenter);
    router->m_viewController = holderScreen;
    router->m_interactor = interactor;
    return holderScreen;
}

void NoComponentRouter::changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList) {
    // The next layout is built around the same interactor, so a module created without one cannot
    // switch and stops here.
    if (!m_interactor) Base::fatal("the no-component module has no section-list interactor");
    changeShellLayout(m_interactor, sectionList, viewController());
}

NoComponentPresenter::NoComponentPresenter(const std::shared_ptr<NoComponentViewProtocol>& view,
                                           std::shared_ptr<NoComponenetRouterProtocol> router,
                                           std::shared_ptr<SectionListInteractorInputProtocol> interactor)
    : m_view(view), m_router(std::move(router)), m_interactor(std::move(interactor)) {}

NoComponentPresenter::~NoComponentPresenter() = default;

void NoComponentPresenter::fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                                            bool offline) {
    plexora::fetchSectionList(m_interactor.get(), environmentInfo, offline);
}

void NoComponentPresenter::sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool) {
    // The view is null once the screen is gone. A list with content still changes the layout then,
    // while an empty one is dropped.
    auto shown = m_view.lock();
    // The loader belongs to the concrete screen and not to the view protocol, hence the cast; it
    // is hidden whichever way the list goes.
    if (auto* screen = dynamic_cast<NoComponentController*>(shown.get())) screen->hideActionLoader(true);
    if (hasContent(sectionList)) {
        m_router->changeSectionLayout(sectionList);
        return;
    }
    if (shown) shown->loadSectionList(sectionList);
}

// The failure counterpart of sectionListingLoaded: despite its name it carries an error and no
// list.
void NoComponentPresenter::sectionListLoaded(const Base::Error& error) {
    if (auto shown = m_view.lock()) shown->loadData(error);
}

}  // namespace plexora
