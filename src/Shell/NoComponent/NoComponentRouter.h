/*
 * The presenter stands between the screen and the interactor, taking fetch requests from one and
 * results from the other, and calls the router when the layout has to change. The router's factory
 * ties these objects together and returns the container as a plain view controller. Router and
 * presenter share one interactor, which may be null.
 */
#pragma once
// Assembles the no-component module, and swaps it for the layout a later
// section list names once that list has something to show.

#include "Shell/NoComponent/NoComponentController.h"
#include "SectionList/SectionListInteractorProtocols.h"

#include "RIRavaRodidirov/SectionList.h"

#include "Base/Error.h"

#include <memory>

namespace plexora {

class SectionListInteractor;

class NoComponenetRouterProtocol {
public:
    virtual ~NoComponenetRouterProtocol();
    virtual void changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList) = 0;
};

class NoComponentRouter : public NoComponenetRouterProtocol {
public:
    ~NoComponentRouter() override;

    // An empty error makes the screen show the no-components message, any other the error itself.
    // The list is used only for its application.
    static std::shared_ptr<UIKit::UIViewController> createModuleWithInteractor(
        const std::shared_ptr<SectionListInteractor>& interactor, const RIRavaRodidirov::SectionList& sectionList,
        const Base::Error& error, const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

    void changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList) override;
    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }

private:
    // Weak because the container owns the screen, the screen its presenter and the presenter this
    // router; a strong pointer would close that ring and keep them all alive.
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    // Kept in its concrete type for changeShellLayout; the presenter holds the same object through
    // its input protocol.
    std::shared_ptr<SectionListInteractor> m_interactor;
};

class NoComponentPresenter : public NoComponentPresenterProtocol, public SectionListInteractorOutputProtocol {
public:
    NoComponentPresenter(const std::shared_ptr<NoComponentViewProtocol>& view,
                         std::shared_ptr<NoComponenetRouterProtocol> router,
                         std::shared_ptr<SectionListInteractorInputProtocol> interactor);
    ~NoComponentPresenter() override;

    void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) override;
    bool hasInteractor() const override { return static_cast<bool>(m_interactor); }

    void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) override;
    void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList&) override {}
    void sectionListLoaded(const Base::Error& error) override;

private:
    // Weak because the screen owns this presenter.
    std::weak_ptr<NoComponentViewProtocol> m_view;
    std::shared_ptr<NoComponenetRouterProtocol> m_router;
    std::shared_ptr<SectionListInteractorInputProtocol> m_interactor;
};

}  // namespace plexora
