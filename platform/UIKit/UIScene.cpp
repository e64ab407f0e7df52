/*
 * Gives scenes their identifiers and sessions, and answers which windows a window scene holds. The
 * scene lists its windows as raw pointers without owning them, so the links between the two must
 * be undone when either side goes.
 */
#include "UIKit/UIScene.h"

#include "UIKit/UIWindow.h"

#include "Foundation/UserActivity.h"

namespace UIKit {

UISceneSession::UISceneSession(std::string persistentIdentifier)
    : m_identifier(std::move(persistentIdentifier)) {}
UISceneSession::~UISceneSession() = default;

void UISceneSession::setStateRestorationActivity(std::shared_ptr<Foundation::NSUserActivity> activity) {
    m_activity = std::move(activity);
}

UIScene::UIScene() {
    // The counter is shared by the process, so identifiers run "scene-1", "scene-2" in order of
    // creation, and the session gets the same one.
    static int next = 1;
    m_identifier = "scene-" + std::to_string(next++);
    m_session = std::make_shared<UISceneSession>(m_identifier);
}
UIScene::~UIScene() = default;

std::shared_ptr<UIWindowScene> UIWindowScene::make() { return std::make_shared<UIWindowScene>(); }
UIWindowScene::UIWindowScene() = default;

UIWindowScene::~UIWindowScene() {
    // Windows may outlive the scene, so their links back to it are cleared here.
    for (UIWindow* window : m_windows) window->m_scene.reset();
}

std::vector<std::shared_ptr<UIWindow>> UIWindowScene::windows() const {
    std::vector<std::shared_ptr<UIWindow>> result;
    for (UIWindow* window : m_windows) {
        // A window that no shared_ptr owns yields null and is left out.
        if (auto shared = std::static_pointer_cast<UIWindow>(window->sharedView())) result.push_back(shared);
    }
    return result;
}

UIWindow* UIWindowScene::keyWindow() const {
    for (UIWindow* window : m_windows) {
        if (window->isKeyWindow()) return window;
    }
    return nullptr;
}

}  // namespace UIKit
