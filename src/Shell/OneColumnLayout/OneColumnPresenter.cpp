/*
 * Turns the section-list interactor's deliveries into calls on the list view and the router. A
 * request leaves through the interactor, and the answer comes back as a list, a search result or
 * an error. A full listing is sifted in a fixed order: empty list first, changed layout second,
 * kept search text third, plain reload last. The view is held weakly, so it is locked again in
 * each callback and may be gone by then. The free functions at the top hold the decisions that
 * need no presenter state.
 */
#include "Shell/OneColumnLayout/OneColumnPresenter.h"

#include "Dispatcher/SectionListUtil.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/Fatal.h"

namespace plexora {

// Looks at the first section only: sections holding 0 and 3 components count as no content, and so
// does a list with no sections.
bool hasContent(const RIRavaRodidirov::SectionList& sectionList) {
    const auto& sections = sectionList.sections();
    return !sections.empty() && !sections.front().components.empty();
}

// The environment comes through a cast, so a null screen or one that is no open-URL handler gives
// nullopt.
RIRavaRodidirov::OptionalEnvironmentInfo shellEnvironment(const std::shared_ptr<UIKit::UIViewController>& screen) {
    if (auto* handler = dynamic_cast<SectionOpenUrlHandlerProtocol*>(screen.get())) return handler->getEnvironmentInfo();
    return std::nullopt;
}

// The environment is read from the old screen before that screen is exchanged, so the new shell
// starts with it.
void changeShellLayout(const std::shared_ptr<SectionListInteractor>& interactor,
                       const RIRavaRodidirov::SectionList& sectionList,
                       const std::shared_ptr<UIKit::UIViewController>& screen) {
    auto shell = SectionListUtil::sectionControllerWithInteractor(interactor, sectionList, std::nullopt,
                                                                  shellEnvironment(screen));
    SectionListUtil::changeInSectionController(shell, screen);
}

void fetchSectionList(SectionListInteractorInputProtocol* interactor,
                      const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) {
    if (!interactor) return;
    if (offline) {
        interactor->fetchSectionListForOffline();
    } else {
        interactor->fetchSectionsListFromServer(environmentInfo);
    }
}

// Only the text is compared. Two components without a property match, one with and one without do
// not, and "a" against "b" does not.
bool sameViewProperty(const RIRavaRodidirov::Component& a, const RIRavaRodidirov::Component& b) {
    const auto& left = a.viewProperty();
    const auto& right = b.viewProperty();
    if (!left || !right) return !left && !right;
    return left->text == right->text;
}

OneColumnPresenter::OneColumnPresenter(const std::shared_ptr<OneColumnListViewProtocol>& view,
                                       std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                                       std::shared_ptr<OneColumnRouterProtocol> router)
    : m_view(view), m_router(std::move(router)), m_interactor(std::move(interactor)) {}

OneColumnPresenter::~OneColumnPresenter() = default;

// Needs the presenter to be owned by a shared_ptr already, because it hands itself to the
// interactor with shared_from_this.
void OneColumnPresenter::viewDidLoad() {
    if (m_interactor) {
        // The output is set before updateSections, so that a list delivered during that call
        // already reaches this presenter.
        m_interactor->setInteractorOutput(shared_from_this());
        m_interactor->updateSections();
    }
    if (auto shown = view()) {
        shown->configureRefreshControl();
        shown->configureSearchController();
    }
}

void OneColumnPresenter::push(const std::shared_ptr<UIKit::UIViewController>& componentController) {
    m_router->push(componentController);
}

void OneColumnPresenter::didSelect(const RIRavaRodidirov::Component& component) { m_router->pushComponent(component); }

void OneColumnPresenter::didTapSettings(const RIRavaRodidirov::SectionList& sectionList) {
    m_router->pushSetting(sectionList);
}

void OneColumnPresenter::fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) {
    // The namespace is spelled out because the member of the same name hides the free function
    // inside the class.
    plexora::fetchSectionList(m_interactor.get(), environmentInfo, offline);
}

// The result takes the search path, which skips the layout check and the no-component screen: a
// text that matches nothing just shows the label.
void OneColumnPresenter::filter(const std::optional<std::string>& searchText) {
    if (!m_interactor) return;
    sectionListLoadedForSearchString(m_interactor->filteredSectionList(searchText));
}

void OneColumnPresenter::changeInLayout(const RIRavaRodidirov::SectionList& sectionList) {
    m_router->changeSectionLayout(sectionList);
}

void OneColumnPresenter::changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) {
    SectionListUtil::changeInSectionController(sectionController, m_router->holderViewController());
}

// Unlike fetchSectionList this covers the list with the action loader, which comes off when a
// listing or an error arrives.
void OneColumnPresenter::reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    if (auto shown = view()) shown->showActionLoader();
    if (m_interactor) m_interactor->fetchSectionsListFromServer(environmentInfo);
}

// Both outcomes of a listing that replace the shell return before reload, so the old view is not
// filled with a list that another screen will show.
void OneColumnPresenter::sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool) {
    auto shown = view();
    if (shown) {
        shown->hideActionLoader(true);
        shown->hideContentMessage();
        shown->hideErrorMessage();
    }
    // An empty list during an active search is not treated as an empty application; it goes on to
    // the checks below.
    if (!hasContent(sectionList) && shown && !shown->isSearchActive()) {
        if (RIRavaRodidirov::isNetworkAvailable()) {
            // The no-component screen takes the concrete interactor, while the member holds only
            // its input protocol, hence the cast.
            auto owner = std::dynamic_pointer_cast<SectionListInteractor>(m_interactor);
            if (!owner) Base::fatal("the one-column module lost its section-list interactor");
            auto holderScreen = m_router->holderViewController();
            SectionListUtil::changeSectionToNoComponentController(sectionList, Base::Error(), owner, holderScreen,
                                                                  shellEnvironment(holderScreen));
            return;
        }
        // Offline the shell stays in place and shows the empty list with its label.
        shown->reload(sectionList);
        shown->showNoComponentLabel();
        return;
    }
    if (!shown) return;
    // With no layout known yet there is nothing to compare, so the list is loaded into the current
    // view.
    if (auto current = shown->currentlayout(); current && *current != sectionList.layout()) {
        m_router->changeSectionLayout(sectionList);
        return;
    }
    if (shown->searchString()) {
        // The fresh list is narrowed by the text the view still holds, so a refresh does not undo
        // the filter.
        sectionListLoadedForSearchString(m_interactor->filteredSectionList(shown->searchString()));
        return;
    }
    shown->reload(sectionList);
    shown->endRefreshing();
}

// The old message is hidden before the label may be shown; the other order would take away the
// label just set.
void OneColumnPresenter::sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList& sectionList) {
    auto shown = view();
    if (!shown) return;
    shown->endRefreshing();
    shown->hideContentMessage();
    shown->reload(sectionList);
    if (!hasContent(sectionList)) shown->showNoComponentLabel();
}

// The error itself goes to the view's loadData, which also ends the refresh, so that is not done
// here.
void OneColumnPresenter::sectionListLoaded(const Base::Error& error) {
    auto shown = view();
    if (!shown) return;
    shown->hideActionLoader(true);
    shown->hideContentMessage();
    shown->loadData(error);
}

}  // namespace plexora
