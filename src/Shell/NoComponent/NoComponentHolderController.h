#pragma once
// The container the shell pushes for an application with nothing to show:
// it owns the navigation controller around the no-component screen and
// answers the layout holders' questions.

#include "Parent/ParentViewController.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"

#include "RIRavaRodidirov/Application.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class NoComponentController;

class NoComponentHolderController : public ParentViewController, public SectionOpenUrlHandlerProtocol {
public:
    NoComponentHolderController(std::shared_ptr<NoComponentController> noComponentController,
                                RIRavaRodidirov::Application application,
                                const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    ~NoComponentHolderController() override;

    const std::shared_ptr<NoComponentController>& noComponentController() const { return m_noComponentController; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void open(std::shared_ptr<UIKit::UIViewController>, const std::optional<RIRavaRodidirov::Component>&) override {}
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override;
    void executeScriptType(RIRavaRodidirov::ScriptType) override {}
    void reloadView() override;
    void openInitialComponent() override {}
    RIRavaRodidirov::Application currentApplication() override { return m_application; }
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override { return nullptr; }
    std::optional<RIRavaRodidirov::Environment> getSelectedEnvironment() const override { return m_selectedEnvironment; }
    std::optional<std::string> getSelectedUserID() const override { return m_selectedUserID; }
    RIRavaRodidirov::OptionalEnvironmentInfo getEnvironmentInfo() override;
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) override {}

    std::string className() const override;

private:
    std::shared_ptr<NoComponentController> m_noComponentController;
    RIRavaRodidirov::Application m_application;
    std::optional<RIRavaRodidirov::Environment> m_selectedEnvironment;
    std::optional<std::string> m_selectedUserID;
};

}  // namespace plexora
