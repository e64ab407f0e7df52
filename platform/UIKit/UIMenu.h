#pragma once
// Menu elements: actions with a title, image, attributes and a handler, and
// menus that group them.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace UIKit {

class UIImage;
class UIAction;
class UIMenu;

enum class UIMenuElementAttributes : unsigned { none = 0, disabled = 1, destructive = 2, hidden = 4, keepsMenuPresented = 8 };
constexpr UIMenuElementAttributes operator|(UIMenuElementAttributes a, UIMenuElementAttributes b) {
    return UIMenuElementAttributes(unsigned(a) | unsigned(b));
}
constexpr bool has(UIMenuElementAttributes set, UIMenuElementAttributes flag) { return (unsigned(set) & unsigned(flag)) != 0; }

enum class UIMenuElementState { off = 0, on = 1, mixed = 2 };

class UIAction : public std::enable_shared_from_this<UIAction> {
public:
    using Handler = std::function<void(UIAction&)>;

    static std::shared_ptr<UIAction> make(std::string title, std::shared_ptr<UIImage> image = nullptr,
                                          std::string identifier = {},
                                          UIMenuElementAttributes attributes = UIMenuElementAttributes::none,
                                          UIMenuElementState state = UIMenuElementState::off, Handler handler = nullptr);
    UIAction() = default;
    virtual ~UIAction();

    std::string title;
    std::string subtitle;
    std::shared_ptr<UIImage> image;
    // Actions with the same identifier replace one another on a control.
    std::string identifier;
    std::string discoverabilityTitle;
    UIMenuElementAttributes attributes = UIMenuElementAttributes::none;
    UIMenuElementState state = UIMenuElementState::off;
    Handler handler;

    // The object that sent the action while the handler runs.
    void* sender() const { return m_sender; }
    // Runs the handler unless disabled; true when it ran.
    bool perform(void* sender = nullptr);

private:
    void* m_sender = nullptr;
};

enum class UIMenuOptions : unsigned { none = 0, displayInline = 1, destructive = 2, singleSelection = 32 };

using UIMenuElement = std::variant<std::shared_ptr<UIAction>, std::shared_ptr<UIMenu>>;

class UIMenu {
public:
    static std::shared_ptr<UIMenu> make(std::string title, std::vector<UIMenuElement> children,
                                        std::shared_ptr<UIImage> image = nullptr,
                                        UIMenuOptions options = UIMenuOptions::none, std::string identifier = {});
    UIMenu() = default;
    virtual ~UIMenu();

    std::string title;
    std::shared_ptr<UIImage> image;
    std::string identifier;
    UIMenuOptions options = UIMenuOptions::none;
    std::vector<UIMenuElement> children;

    // The first action with the title, searching sub-menus too.
    std::shared_ptr<UIAction> action(const std::string& title) const;
    // Titles of the visible elements, in order (sub-menus by their title).
    std::vector<std::string> titles() const;
};

}  // namespace UIKit
