#pragma once
// The shell of an application that shows a single component: the component
// screen fills the window with a home button; later section lists replace
// the shell (another layout) or the component (another first component).

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "SectionList/SectionListInteractorProtocols.h"
#include "Shell/ShellEnvironmentHandler.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/SectionList.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SectionListInteractor;

class OneComponentHolderController : public ParentViewController,
                                     public SectionListInteractorOutputProtocol,
                                     public ShellEnvironmentHandler,
                                     public ActionLoading<OneComponentHolderController> {
public:
    OneComponentHolderController(const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
                                 const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    ~OneComponentHolderController() override;

    const std::shared_ptr<SectionListInteractor>& interactor() const { return m_interactor; }
    const std::shared_ptr<UIKit::UIViewController>& componentController() const { return m_componentController; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void addComponentControllerToParent();

    void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) override;
    void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList&) override {}
    void sectionListLoaded(const Base::Error& error) override;

    void open(std::shared_ptr<UIKit::UIViewController> viewController,
              const std::optional<RIRavaRodidirov::Component>& component) override;
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override;
    void executeScriptType(RIRavaRodidirov::ScriptType type) override;
    void reloadView() override;
    void openInitialComponent() override {}
    RIRavaRodidirov::Application currentApplication() override { return m_sectionList.application(); }
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override;
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) override {}

    std::string className() const override;

private:
    void removeComponentController();

    RIRavaRodidirov::Application m_application;
    RIRavaRodidirov::SectionList m_sectionList;
    std::shared_ptr<SectionListInteractor> m_interactor;
    std::shared_ptr<UIKit::UIViewController> m_componentController;
};

// The home item in a screen's carrier: its reserved item and the left bar item made from it.
void reserveHomeButton(UIKit::UIViewController& screen, const std::shared_ptr<UIKit::UIViewController>& target);

}  // namespace plexora
