/*
 * Answers the shell's requests for a screen that has neither a list nor an open component. Opening
 * a controller, running a script and opening the initial component therefore do nothing, and no
 * active component is reported. Reloading and changing the layout do work, and are how the
 * application can get out of this state.
 */
#pragma once
// The container the shell pushes for an application with nothing to show:
// it owns the navigation controller around the no-component screen and
// answers the layout holders' questions.

#include "Parent/ParentViewController.h"
#include "Shell/ShellEnvironmentHandler.h"

#include "RIRavaRodidirov/Application.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class NoComponentController;

class NoComponentHolderController : public ParentViewController, public ShellEnvironmentHandler {
public:
    // The screen must not be null: viewDidLoad and reloadView use it without a test.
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
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) override {}

    std::string className() const override;

private:
    std::shared_ptr<NoComponentController> m_noComponentController;
    // Given at construction and not updated by a later section list, so the title and the recorded
    // state both come from this value.
    RIRavaRodidirov::Application m_application;
};

}  // namespace plexora
