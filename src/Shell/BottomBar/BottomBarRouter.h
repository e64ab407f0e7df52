/*
 * Declares the bottom-bar module's router and presenter, with the presenter as the owning side. It
 * keeps the router and the interactor alive, and the router looks back at screen and interactor
 * through weak pointers. The screen is weak in the presenter as well, so closing the bar is not
 * held up by either class.
 */
#pragma once
// Builds the bottom-bar module and swaps the shell when the layout
// changes; the presenter feeds the screen each delivered section list.

#include "SectionList/SectionListInteractorProtocols.h"
#include "Shell/BottomBar/BottomBarProtocols.h"

#include <memory>

namespace plexora {

class SectionListInteractor;

// Its accessors return null once the screen or the interactor is gone, so callers lock through
// them at each use and must check where they depend on the result.
class BottomBarRouter {
public:
    ~BottomBarRouter();
    static std::shared_ptr<UIKit::UIViewController> createModule(
        const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

    // Returns without a change when the interactor no longer exists.
    void changeLayoutForSectionList(const RIRavaRodidirov::SectionList& sectionList);
    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }
    std::shared_ptr<SectionListInteractor> interactor() const { return m_interactor.lock(); }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::weak_ptr<SectionListInteractor> m_interactor;
};

// Stands between screen and interactor, in both directions. It must be owned by a shared_ptr,
// because kqViewDidLoad registers shared_from_this as the interactor's output.
class BottomBarPresenter : public BottomBarPresenterProtocol,
                           public SectionListInteractorOutputProtocol,
                           public std::enable_shared_from_this<BottomBarPresenter> {
public:
    BottomBarPresenter(const std::shared_ptr<BottomBarViewProtocol>& bottomBarView,
                       std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                       std::shared_ptr<BottomBarRouter> router);
    ~BottomBarPresenter() override;

    void kqViewDidLoad() override;
    void changeInSectionLayout(const RIRavaRodidirov::SectionList& sectionList) override;
    void changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) override;
    void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) override;
    void reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;
    // The More list's presenter takes the interactor from here for its reload, so that the answer
    // arrives at this presenter and reaches all tabs.
    std::shared_ptr<SectionListInteractorInputProtocol> interactor() const override { return m_interactor; }

    void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) override;
    // Empty because the bar has no search; the More list filters through an interactor of its own.
    void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList&) override {}
    void sectionListLoaded(const Base::Error& error) override;

private:
    std::weak_ptr<BottomBarViewProtocol> m_bottomBarView;
    // Shared ownership that must stay one-way: a strong pointer from the router to this presenter
    // would keep both alive for good.
    std::shared_ptr<BottomBarRouter> m_router;
    std::shared_ptr<SectionListInteractorInputProtocol> m_interactor;
};

}  // namespace plexora
