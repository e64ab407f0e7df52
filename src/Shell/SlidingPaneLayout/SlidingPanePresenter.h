/*
 * Connects the sliding pane's table, its content container and the section-list interactor. Taps
 * and refreshes come in through the OneColumnPresenterProtocol methods, and results come back
 * through the SectionListInteractorOutputProtocol ones. The presenter owns the router and shares
 * ownership of the interactor, but points weakly at both views; the router's own links are weak
 * too. SlidingPaneRouter::createModule() makes the whole set and is the place where the router's
 * links are filled in.
 */
#pragma once
// The sliding pane's presenter and router: which component the content area
// shows whenever a section list arrives (first load, refresh, a language or
// environment change, offline), opening components and the settings screen,
// and the restoration record of the shown component.

#include "SectionList/SectionListInteractorProtocols.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"

#include <memory>
#include <optional>
#include <utility>

namespace plexora {

class SectionListInteractor;
class SlidingPaneListViewController;
class SlidingPaneViewController;

// Handles what reaches beyond the pane: building the module, replacing it with another layout or
// the no-component screen, and recording the last component. A router made on its own has empty
// links, and both replacing methods are fatal without an interactor.
class SlidingPaneRouter {
public:
    ~SlidingPaneRouter();

    static std::shared_ptr<UIKit::UIViewController> createModule(
        const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

    void changeToNoComponent(const RIRavaRodidirov::SectionList& sectionList);
    // Records the component as the last state.
    void add(const RIRavaRodidirov::Component& recentComponent);
    void changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList);

    // Null once the container has been released.
    std::shared_ptr<SlidingPaneViewController> viewController() const { return m_viewController.lock(); }

private:
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo() const;

    std::weak_ptr<SlidingPaneViewController> m_viewController;
    // Weak, because the presenter is what keeps the interactor alive for this module.
    std::weak_ptr<SectionListInteractor> m_interactor;
};

// Must be owned by a shared pointer, since it hands itself out as the interactor's output and to
// the settings screen.
class SlidingPanePresenter : public OneColumnPresenterProtocol,
                             public SectionListInteractorOutputProtocol,
                             public std::enable_shared_from_this<SlidingPanePresenter> {
public:
    SlidingPanePresenter(const std::shared_ptr<SlidingPaneListViewController>& listProtocol,
                         std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                         std::shared_ptr<SlidingPaneRouter> router,
                         const std::shared_ptr<SlidingPaneViewController>& slidePaneView);
    ~SlidingPanePresenter() override;

    const std::shared_ptr<SlidingPaneRouter>& router() const { return m_router; }
    const std::optional<RIRavaRodidirov::Component>& lastSelectedEnvironmentComponent() const {
        return m_lastSelectedEnvironmentComponent;
    }
    void setLastSelectedEnvironmentComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_lastSelectedEnvironmentComponent = std::move(component);
    }
    const std::optional<RIRavaRodidirov::SectionList>& preLoadedSectionList() const { return m_preLoadedSectionList; }

    void viewDidLoad() override;
    // Does nothing here: screens are loaded into the container instead of being pushed.
    void push(const std::shared_ptr<UIKit::UIViewController>&) override {}
    void didSelect(const RIRavaRodidirov::Component& component) override;
    void didTapSettings(const RIRavaRodidirov::SectionList& sectionList) override;
    void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) override;
    // Filtering and search results are ignored by this presenter.
    void filter(const std::optional<std::string>&) override {}
    void changeInLayout(const RIRavaRodidirov::SectionList& sectionList) override;
    void changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) override;
    void reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;

    void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) override;
    void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList&) override {}
    void sectionListLoaded(const Base::Error& error) override;

private:
    void hideAllLoader();
    // Also reloads the table and ends its refresh; the result is empty if the list has no content.
    std::optional<std::pair<std::shared_ptr<UIKit::UIViewController>, RIRavaRodidirov::Component>> intialComponentInfo(
        const RIRavaRodidirov::SectionList& sectionList);
    bool inNonProductionEnvironment() const;
    void settleComponent(const RIRavaRodidirov::SectionList& sectionList);

    std::weak_ptr<SlidingPaneListViewController> m_listProtocol;
    std::weak_ptr<SlidingPaneViewController> m_slidePaneView;
    std::shared_ptr<SlidingPaneRouter> m_router;
    std::shared_ptr<SectionListInteractorInputProtocol> m_interactor;
    // The list that was on display when an empty one arrived offline. If the same list returns,
    // the open screen is left in place.
    std::optional<RIRavaRodidirov::SectionList> m_preLoadedSectionList;
    // The component to look for in the next list outside production. A tap sets it, settings
    // clears it, and a list that lacks it replaces it with its own first component.
    std::optional<RIRavaRodidirov::Component> m_lastSelectedEnvironmentComponent;
};

}  // namespace plexora
