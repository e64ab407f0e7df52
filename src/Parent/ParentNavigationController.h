#pragma once
// The base navigation controller: follows the application's theme, language
// direction and text size, publishes the current application before it
// shows, hands the platform's questions to the screen on top and decides
// the swipe-back gesture with the screens' pan rules.

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Environment.h"

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationController.h"

#include <memory>

namespace plexora {

class ParentNavigationController : public UIKit::UINavigationController, public UIKit::UIGestureRecognizerDelegate {
public:
    ParentNavigationController();
    explicit ParentNavigationController(std::shared_ptr<UIKit::UIViewController> rootViewController);
    ~ParentNavigationController() override;

    // The stack a component's screen is shown in: an inner navigation
    // controller rooted at the screen, held by a ComponentController that is
    // the root of the result (of class T), whose own bar is hidden.
    template <typename T = ParentNavigationController>
    static std::shared_ptr<T> withComponentController(
        std::shared_ptr<UIKit::UIViewController> componentController, RIRavaRodidirov::Application application,
        std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
        RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo) {
        auto result = make<T>(componentStack(std::move(componentController), std::move(application),
                                             std::move(component), std::move(environmentInfo)));
        result->setNavigationBarHidden(true, false);
        return result;
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void addChild(std::shared_ptr<UIKit::UIViewController> child) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    // Closes a presented detail stack at once, then pops.
    std::shared_ptr<UIKit::UIViewController> popViewController(bool animated) override;
    UIKit::UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    UIKit::UIStatusBarStyle preferredStatusBarStyle() const override;

    // The swipe-back rule: refused when the top screen forbids it, or a
    // screen embedded in it at any depth forbids its parent's.
    bool gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) override;

    // The platform's presentation; the presented screen becomes a popup
    // window at once when this stack is one.
    void present(std::shared_ptr<UIKit::UIViewController> controller, bool animated, Completion completion = nullptr);

    // The current application, environment and user become this stack's.
    void setApplicationInfo();

private:
    static std::shared_ptr<UIKit::UIViewController> componentStack(
        std::shared_ptr<UIKit::UIViewController> componentController, RIRavaRodidirov::Application application,
        std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
        RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo);
};

// Public: the host puts its own button at the left of a returned screen
// (usually the navigation controller of an application): on a base
// navigation controller the button goes to its root screen, elsewhere it is
// reserved for the screen itself.
void configureLeftBarButtonItem(UIKit::UIViewController& controller,
                                std::shared_ptr<UIKit::UIBarButtonItem> barbutton);

}  // namespace plexora
