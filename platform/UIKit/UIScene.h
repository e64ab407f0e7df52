#pragma once
// Scenes: the application's connected user-interface instances. A window
// scene lists the windows shown in it; its session outlives it and carries
// what the system restores the scene from.

#include "Foundation/Forward.h"
#include "UIKit/UIResponder.h"

#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIWindow;

enum class UISceneActivationState { unattached = -1, foregroundActive = 0, foregroundInactive = 1, background = 2 };
enum class UIInterfaceOrientation { unknown = 0, portrait = 1, portraitUpsideDown = 2, landscapeLeft = 4, landscapeRight = 3 };

class UISceneSession {
public:
    explicit UISceneSession(std::string persistentIdentifier);
    ~UISceneSession();
    const std::string& persistentIdentifier() const { return m_identifier; }
    // The activity the system kept for this session when its scene went
    // away, and hands back when the scene connects again; none at first.
    std::shared_ptr<Foundation::NSUserActivity> stateRestorationActivity() const { return m_activity; }
    // The system's side: what the scene's delegate gave when asked to save.
    void setStateRestorationActivity(std::shared_ptr<Foundation::NSUserActivity> activity);

private:
    std::string m_identifier;
    std::shared_ptr<Foundation::NSUserActivity> m_activity;
};

class UIScene : public UIResponder {
public:
    UIScene();
    ~UIScene() override;
    const std::shared_ptr<UISceneSession>& session() const { return m_session; }
    UISceneActivationState activationState() const { return m_activationState; }
    void setActivationState(UISceneActivationState state) { m_activationState = state; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& persistentIdentifier() const { return m_identifier; }

private:
    UISceneActivationState m_activationState = UISceneActivationState::foregroundActive;
    std::string m_title;
    std::string m_identifier;
    std::shared_ptr<UISceneSession> m_session;
};

class UIWindowScene : public UIScene {
public:
    static std::shared_ptr<UIWindowScene> make();
    UIWindowScene();
    ~UIWindowScene() override;

    // Live windows of this scene, in the order they joined.
    std::vector<std::shared_ptr<UIWindow>> windows() const;
    UIWindow* keyWindow() const;
    UIInterfaceOrientation interfaceOrientation() const { return m_orientation; }
    void setInterfaceOrientation(UIInterfaceOrientation o) { m_orientation = o; }

private:
    friend class UIWindow;
    std::vector<UIWindow*> m_windows;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::portrait;
};

}  // namespace UIKit
