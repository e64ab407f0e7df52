/*
 * Runs the section-list screen between its view and its interactor: a load shows the loader and
 * asks for the list, and the answer comes back as a list or an error, either of which takes the
 * loader down first. The view is looked up anew at each step, so an answer that arrives after the
 * screen is gone is dropped.
 */
#include "UISDK/SectionListView/SectionListPresenter.h"

#include "RIRavaRodidirov/SectionList.h"

namespace plexora {

SectionListPresenter::SectionListPresenter(const std::shared_ptr<SectionListViewProtocol>& view,
                                           std::shared_ptr<SectionListViewInteractorInputProtocol> interactor,
                                           std::shared_ptr<SectionListRouterProtocol> router)
    : m_interactor(std::move(interactor)), m_view(view), m_router(std::move(router)) {}

SectionListPresenter::~SectionListPresenter() = default;

void SectionListPresenter::viewDidLoad() {
    auto shown = view();
    if (shown) shown->showContentLoader();
    if (!m_interactor) {
        if (shown) shown->setScreenTitle(std::nullopt);
        return;
    }
    if (shown) shown->setScreenTitle(m_interactor->appDisplayName());
    // Comes after the loader is shown, so that even an answer given at once would find it up and
    // take it down.
    m_interactor->fetchSectionList();
}

void SectionListPresenter::reloadSectionList() {
    auto shown = view();
    if (!m_interactor || !shown) return;
    shown->hideErrorMessage();
    shown->showContentLoader();
    m_interactor->fetchSectionList();
}

void SectionListPresenter::homeBarButtonAction() {
    if (m_router) m_router->dismissController();
}

void SectionListPresenter::didFetch(const RIRavaRodidirov::SectionList& sectionList) {
    auto shown = view();
    if (!shown) return;
    shown->hideContentLoader();
    shown->renderedSectionList(sectionList);
}

void SectionListPresenter::didFailToFetchSectionList(const Base::Error& error) {
    auto shown = view();
    if (!shown) return;
    shown->hideContentLoader();
    shown->handle(error);
}

}  // namespace plexora
