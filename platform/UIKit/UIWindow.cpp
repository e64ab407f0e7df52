/*
 * Keeps the list of live windows and ties each one to its scene, its root controller and the
 * shared application, which holds the key window. Every constructor ends up in the one taking a
 * frame, which registers the window; the destructor takes it off the list again and clears the raw
 * pointers the scene and the application hold to it. A root change goes through setRoot, which
 * swaps the views between two calls to the hosts. A simulated tap runs from hit testing to a
 * presentation, then to recognisers and controls up the tree.
 */
#include "UIKit/UIWindow.h"

#include "UIKit/GeometryGeneration.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIControl.h"
#include "UIKit/UICurrentTraits.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIScene.h"

#include <algorithm>

namespace UIKit {

namespace {
std::vector<UIWindow*>& registry() {
    // Allocated once and never freed, so a window destroyed during static teardown can still take
    // itself off the list.
    static auto& windows = *new std::vector<UIWindow*>();
    return windows;
}
}  // namespace

UIWindowRootHost::~UIWindowRootHost() = default;
void UIWindowRootHost::windowDidInstallRoot(UIWindow&) {}
void UIWindowRootHost::windowWillRemoveRoot(UIWindow&) {}

UIWindow::UIWindow() : UIWindow(CGRect({0, 0}, PlatformSettings::current().mainScreenSize)) {}

UIWindow::UIWindow(CGRect frame) : UIView(frame) {
    registerWindow();
    setHidden(true);
}

UIWindow::UIWindow(const std::shared_ptr<UIWindowScene>& scene) : UIWindow() { setWindowScene(scene); }

void UIWindow::registerWindow() {
    m_isWindow = true;
    registry().push_back(this);
}

UIWindow::~UIWindow() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (auto scene = m_scene.lock()) {
        auto& list = scene->m_windows;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    auto& app = UIApplication::shared();
    if (app.m_keyWindow == this) app.m_keyWindow = nullptr;
}

// Returns a copy, so a caller's loop is not upset when a window is created or destroyed inside it.
// The pointers do not own their windows.
std::vector<UIWindow*> UIWindow::allWindows() { return registry(); }

// Setting the controller that is already installed returns at once, so its appearance calls do not
// run twice. A null host stops after the removal and leaves the window without a root.
void UIWindow::setRoot(std::shared_ptr<UIViewController> controller, std::shared_ptr<UIWindowRootHost> host) {
    if (controller == m_rootViewController) return;
    if (m_rootHost) m_rootHost->windowWillRemoveRoot(*this);
    // The old view is held weakly and may have died or moved to another parent since; it is
    // removed only if it is still a child of this window.
    if (auto old = m_rootView.lock(); old && old->superview() == this) old->removeFromSuperview();
    m_rootView.reset();
    m_rootViewController = std::move(controller);
    m_rootHost = std::move(host);
    if (!m_rootHost) return;
    if (auto view = m_rootHost->rootViewForWindow()) {
        view->setFrame(bounds());
        view->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
        m_rootView = view;
        // Index 0 puts the root view beneath any subviews the window already has.
        insertSubview(view, 0);
    }
    m_rootHost->windowDidInstallRoot(*this);
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    makeKey();
}

void UIWindow::makeKey() {
    auto& app = UIApplication::shared();
    if (app.m_keyWindow == this) return;
    app.setKeyWindow(this);
}

bool UIWindow::isKeyWindow() const { return UIApplication::shared().keyWindow() == this; }
void UIWindow::becomeKeyWindow() {}
void UIWindow::resignKeyWindow() {}

void UIWindow::setWindowScene(const std::shared_ptr<UIWindowScene>& scene) {
    if (auto old = m_scene.lock()) {
        auto& list = old->m_windows;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_scene = scene;
    if (scene) scene->m_windows.push_back(this);
}

UIEdgeInsets UIWindow::windowSafeAreaInsets() const {
    return m_safeAreaInsets.value_or(PlatformSettings::current().windowSafeAreaInsets);
}

void UIWindow::setSafeAreaInsets(UIEdgeInsets insets) {
    // Stored first, so that the steps below already read the new insets through
    // windowSafeAreaInsets.
    m_safeAreaInsets = insets;
    detail::geometryDidChange();
    safeAreaMayChange();
    setNeedsLayout();
    updateSafeAreaIfNeeded();
}

UIResponder* UIWindow::firstResponder() const { return m_firstResponder.lock().get(); }

void UIWindow::setFirstResponder(UIResponder* responder) {
    m_firstResponder = responder ? responder->weak_from_this() : std::weak_ptr<UIResponder>();
}

UITraitCollection UIWindow::traitCollection() const {
    UITraitCollection traits = screenTraits();
    if (overrideUserInterfaceStyle() != UIUserInterfaceStyle::unspecified) {
        traits.userInterfaceStyle = overrideUserInterfaceStyle();
    }
    traits.layoutDirection = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft
                                 ? UITraitEnvironmentLayoutDirection::rightToLeft
                                 : UITraitEnvironmentLayoutDirection::leftToRight;
    return traits;
}

UIResponder* UIWindow::next() const {
    if (auto scene = m_scene.lock()) return scene.get();
    return &UIApplication::shared();
}

std::string UIWindow::className() const { return UIView::className(); }

UIView* UIWindow::tap(CGPoint point) {
    UIView* hit = hitTest(point, nullptr);
    if (!hit) return nullptr;
    // Holds the touched view until the end of the tap, since a handler may take it out of the tree
    // while it is still used below.
    auto keep = hit->sharedView();
    if (auto presentation = presentationOwningContainer(*hit);
        presentation && presentation->containerTappedOutsidePresentedView())
        return hit;
    hit->touchesBeganWithEvent();
    for (UIView* v = hit; v; v = v->superview()) {
        // Recognisers on the touched view and its ancestors see the touch first.
        std::shared_ptr<UITapGestureRecognizer> winner;
        for (auto& r : v->gestureRecognizers()) {
            auto tapRecognizer = std::dynamic_pointer_cast<UITapGestureRecognizer>(r);
            if (!tapRecognizer || !tapRecognizer->isEnabled() || tapRecognizer->numberOfTapsRequired() != 1) continue;
            if (tapRecognizer->simulateRecognized(v->convertFrom(point, this))) {
                winner = tapRecognizer;
                break;
            }
        }
        if (winner) {
            // A recogniser that lets touches through does not stop the control that was hit from
            // acting as well, so one tap can fire both.
            if (!winner->cancelsTouchesInView()) {
                if (auto* control = dynamic_cast<UIControl*>(hit)) control->simulateTap();
            }
            return v;
        }
        // A disabled control does not take the tap; the walk goes on to its ancestors.
        if (auto* control = dynamic_cast<UIControl*>(v); control && control->isEnabled()) {
            control->simulateTouches({control->convertFrom(point, this)}, true);
            return v;
        }
    }
    return hit;
}

void UIWindow::layoutNow() {
    layoutIfNeeded();
    // Drawing may move constraints (a view that places parts as it draws);
    // a few rounds settle what any screen does.
    for (int round = 0; round < 4 && displayIfNeeded(); ++round) layoutIfNeeded();
}

}  // namespace UIKit
