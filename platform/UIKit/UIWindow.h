#pragma once
// Windows: the root of a view tree, its root view controller, key status,
// its scene, safe-area insets and the one first responder it keeps.

#include "UIKit/UIView.h"

#include <memory>

namespace UIKit {

class UIViewController;
class UIWindowScene;

// What a window needs of its root view controller. The controller class
// implements it; the window calls it when the root changes.
class UIWindowRootHost {
public:
    virtual ~UIWindowRootHost();
    // The controller's root view, loaded if needed.
    virtual std::shared_ptr<UIView> rootViewForWindow() = 0;
    // After the root view is in the window (appearance, trait updates).
    virtual void windowDidInstallRoot(UIWindow& window);
    // Before the previous root's view leaves the window.
    virtual void windowWillRemoveRoot(UIWindow& window);
};

class UIWindow : public UIView {
public:
    // Full-screen on the main screen.
    UIWindow();
    explicit UIWindow(CGRect frame);
    explicit UIWindow(const std::shared_ptr<UIWindowScene>& scene);
    ~UIWindow() override;

    // Any controller type deriving from UIWindowRootHost.
    template <typename VC>
    void setRootViewController(std::shared_ptr<VC> controller) {
        std::shared_ptr<UIWindowRootHost> host = controller;
        setRoot(std::shared_ptr<UIViewController>(controller), std::move(host));
    }
    void setRootViewController(std::nullptr_t) { setRoot(nullptr, nullptr); }
    const std::shared_ptr<UIViewController>& rootViewController() const { return m_rootViewController; }

    void makeKeyAndVisible();
    void makeKey();
    bool isKeyWindow() const;
    virtual void becomeKeyWindow();
    virtual void resignKeyWindow();
    double windowLevel() const { return m_windowLevel; }
    void setWindowLevel(double level) { m_windowLevel = level; }

    std::shared_ptr<UIWindowScene> windowScene() const { return m_scene.lock(); }
    void setWindowScene(const std::shared_ptr<UIWindowScene>& scene);

    // The device's insets (notch, home indicator); settings give the default.
    UIEdgeInsets windowSafeAreaInsets() const;
    void setSafeAreaInsets(UIEdgeInsets insets);

    UIResponder* firstResponder() const;

    // Every live window, in creation order.
    static std::vector<UIWindow*> allWindows();

    UITraitCollection traitCollection() const override;
    UIResponder* next() const override;
    std::string className() const override;

    // Drives a tap as a person would: hit tests the point (window
    // coordinates) and delivers it to the first tap recogniser or enabled
    // control up from the touched view. Returns the view that took it.
    UIView* tap(CGPoint point);
    // Lays out and displays the whole tree now, as the end of a run-loop
    // turn would.
    void layoutNow();

private:
    friend class UIResponder;
    friend class UIView;
    friend class UIWindowScene;
    void setRoot(std::shared_ptr<UIViewController> controller, std::shared_ptr<UIWindowRootHost> host);
    void setFirstResponder(UIResponder* responder);
    void registerWindow();

    std::shared_ptr<UIViewController> m_rootViewController;
    std::shared_ptr<UIWindowRootHost> m_rootHost;
    std::weak_ptr<UIView> m_rootView;
    std::weak_ptr<UIWindowScene> m_scene;
    std::optional<UIEdgeInsets> m_safeAreaInsets;
    std::weak_ptr<UIResponder> m_firstResponder;
    double m_windowLevel = 0;
};

}  // namespace UIKit
