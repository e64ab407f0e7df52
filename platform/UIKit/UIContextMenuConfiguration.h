#pragma once
// What a long press on a row or item shows: an identifier, the preview the
// preview provider builds and the menu the action provider builds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIMenu;
class UIViewController;

class UIContextMenuConfiguration {
public:
    using ActionProvider =
        std::function<std::shared_ptr<UIMenu>(const std::vector<std::shared_ptr<UIMenu>>& suggested)>;
    using PreviewProvider = std::function<std::shared_ptr<UIViewController>()>;
    UIContextMenuConfiguration(std::string identifier, ActionProvider actionProvider,
                               PreviewProvider previewProvider = nullptr)
        : m_identifier(std::move(identifier)),
          m_actionProvider(std::move(actionProvider)),
          m_previewProvider(std::move(previewProvider)) {}
    const std::string& identifier() const { return m_identifier; }
    // The menu as it would open now (null without a provider).
    std::shared_ptr<UIMenu> menu() const { return m_actionProvider ? m_actionProvider({}) : nullptr; }
    // The preview as it would show now (null without a provider).
    std::shared_ptr<UIViewController> preview() const {
        return m_previewProvider ? m_previewProvider() : nullptr;
    }

private:
    std::string m_identifier;
    ActionProvider m_actionProvider;
    PreviewProvider m_previewProvider;
};

}  // namespace UIKit
