#include "UIKit/UIScene.h"

#include "UIKit/UIWindow.h"

namespace UIKit {

UIScene::UIScene() {
    static int next = 1;
    m_identifier = "scene-" + std::to_string(next++);
}
UIScene::~UIScene() = default;

std::shared_ptr<UIWindowScene> UIWindowScene::make() { return std::make_shared<UIWindowScene>(); }
UIWindowScene::UIWindowScene() = default;

UIWindowScene::~UIWindowScene() {
    for (UIWindow* window : m_windows) window->m_scene.reset();
}

std::vector<std::shared_ptr<UIWindow>> UIWindowScene::windows() const {
    std::vector<std::shared_ptr<UIWindow>> result;
    for (UIWindow* window : m_windows) {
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
