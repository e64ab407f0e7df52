/*
 * Keeps two kinds of state beside the list: a controller and component waiting to be opened, and
 * the component selected last. The waiting pair is filled by open() when the inner stack does not
 * exist yet and emptied once the screen has appeared. The last selection comes either from the
 * list, through the delegate call, or from open().
 */
#pragma once
// The screen the one-column module hands out: it embeds the list in a
// navigation controller of its own, so component screens opened from the
// list are pushed on that inner stack, and answers the shell-level requests
// of the open-URL handling.

#include "Parent/ParentViewController.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"
#include "Shell/ShellEnvironmentHandler.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class OneColumnViewController;

class OneColumnController : public ParentViewController,
                            public ShellEnvironmentHandler,
                            public OneColumnViewControllerDelegate {
public:
    // The style goes to the list controller, which is created here, so listController() can be
    // used before the view has loaded.
    OneColumnController(UIKit::UITableViewStyle style, RIRavaRodidirov::Application application,
                        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    ~OneColumnController() override;

    const std::shared_ptr<OneColumnViewController>& listController() const { return m_listController; }
    // The application from construction, even after a list has loaded; currentApplication()
    // prefers the loaded one.
    const RIRavaRodidirov::Application& application() const { return m_application; }
    const std::optional<RIRavaRodidirov::Component>& lastSelectedComponent() const { return m_lastSelectedComponent; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    RIRavaRodidirov::Application currentApplication() override;
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override;
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) override {}

    // A null controller is ignored entirely, so the last selection stays as it was. The component
    // is optional and may be stored as empty.
    void open(std::shared_ptr<UIKit::UIViewController> viewController,
              const std::optional<RIRavaRodidirov::Component>& component) override;
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override;
    // Pops the top screen of the inner stack, whatever the type.
    void executeScriptType(RIRavaRodidirov::ScriptType type) override;
    void reloadView() override;
    void openInitialComponent() override;

    void didSelectedComponent(const std::optional<RIRavaRodidirov::Component>& component) override;

    std::string className() const override;

private:
    // Shared first step of the script, reload and initial-component requests.
    void popListTop();

    std::shared_ptr<OneColumnViewController> m_listController;
    RIRavaRodidirov::Application m_application;
    // Waits here only between an early open() and the next viewDidAppear; null otherwise.
    std::shared_ptr<UIKit::UIViewController> m_componentController;
    // Stored together with the controller above, but handed to the list separately, after the
    // push.
    std::optional<RIRavaRodidirov::Component> m_stateRestoredComponent;
    // Empty until something is selected or opened. After open() it changes with a short delay, so
    // reading it straight away still gives the earlier value.
    std::optional<RIRavaRodidirov::Component> m_lastSelectedComponent;
};

// Records a state as the last one, when tracking is allowed.
void recordLastState(const std::optional<RIRavaRodidirov::Application>& application,
                     const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
// The component is copied into the recorded state, so the caller's object need not outlive the
// call.
void recordLastComponent(const RIRavaRodidirov::Component& component,
                         const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

}  // namespace plexora
