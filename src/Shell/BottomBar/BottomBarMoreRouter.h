/*
 * Declares the pair behind the More list, where ownership runs in one direction. The presenter
 * holds its router and interactor strongly, while it sees the list screen and the bottom bar
 * through weak pointers. The router in turn sees screen and presenter weakly, so each use has to
 * lock the pointer and cope with null.
 */
#pragma once
// The More tab: the one-column list screen driven by a presenter and a
// router of its own, listing the components that found no tab and the
// settings entry.

#include "SectionList/SectionListInteractorProtocols.h"
#include "Shell/BottomBar/BottomBarProtocols.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"

#include <memory>

namespace plexora {

class OneColumnViewController;

// Pushes screens onto the navigation controller that holds the list, and builds the module in the
// first place.
class BottomBarMoreRouter : public ComponentListRouterProtocol {
public:
    ~BottomBarMoreRouter() override;

    // The bar is passed weakly because it holds its tabs' screens, and the presenter made here
    // must not keep it alive in return.
    static std::shared_ptr<OneColumnViewController> createModule(const RIRavaRodidirov::SectionList& sectionList,
                                                                 const std::weak_ptr<BottomBarViewProtocol>& tabViewProtocol,
                                                                 const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

    void pushComponent(const RIRavaRodidirov::Component& component) override;
    void pushSetting(const RIRavaRodidirov::SectionList& sectionList) override;

private:
    // Both are filled in by createModule once the objects exist; until then they lock to null and
    // the push methods return early.
    std::weak_ptr<OneColumnViewController> m_viewController;
    std::weak_ptr<OneColumnPresenterProtocol> m_presenter;
};

// Serves as the screen's presenter and as the interactor's output at once. It has to be created
// through a shared_ptr, as viewDidLoad hands out shared_from_this. The overrides with empty bodies
// are calls that have no effect in the More list: fetching and layout changes go through the bar's
// presenter.
class BottomBarMorePresenter : public OneColumnPresenterProtocol,
                               public SectionListInteractorOutputProtocol,
                               public std::enable_shared_from_this<BottomBarMorePresenter> {
public:
    BottomBarMorePresenter(const std::shared_ptr<OneColumnListViewProtocol>& view,
                           std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                           std::shared_ptr<ComponentListRouterProtocol> router,
                           std::weak_ptr<BottomBarViewProtocol> tabView);
    ~BottomBarMorePresenter() override;

    void viewDidLoad() override;
    void sectionViewAppeared() override;
    void push(const std::shared_ptr<UIKit::UIViewController>&) override {}
    void didSelect(const RIRavaRodidirov::Component& component) override;
    void didTapSettings(const RIRavaRodidirov::SectionList& sectionList) override;
    void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo&, bool) override {}
    void filter(const std::optional<std::string>& searchText) override;
    void changeInLayout(const RIRavaRodidirov::SectionList&) override {}
    void changeIn(const std::shared_ptr<UIKit::UIViewController>&) override {}
    void reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;

    void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) override;
    void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList& sectionList) override;
    void sectionListLoaded(const Base::Error& error) override;

private:
    // Weak, since the screen is given this presenter and a strong pointer back could keep both
    // alive.
    std::weak_ptr<OneColumnListViewProtocol> m_view;
    std::shared_ptr<ComponentListRouterProtocol> m_router;
    std::shared_ptr<SectionListInteractorInputProtocol> m_interactor;
    // Used to report to the bar and to reach the interactor that refetches for all tabs.
    std::weak_ptr<BottomBarViewProtocol> m_tabView;
};

}  // namespace plexora
