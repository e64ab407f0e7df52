#pragma once
// What a long press on a row or item shows: an identifier and the menu the
// action provider builds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIMenu;

class UIContextMenuConfiguration {
public:
    using ActionProvider = std::function<std::shared_ptr<UIMenu>(const std::vector<std::shared_ptr<UIMenu>>& suggested)>;
    UIContextMenuConfiguration(std::string identifier, ActionProvider actionProvider)
        : m_identifier(std::move(identifier)), m_actionProvider(std::move(actionProvider)) {}
    const std::string& identifier() const { return m_identifier; }
    // The menu as it would open now (null without a provider).
    std::shared_ptr<UIMenu> menu() const { return m_actionProvider ? m_actionProvider({}) : nullptr; }

private:
    std::string m_identifier;
    ActionProvider m_actionProvider;
};

}  // namespace UIKit
