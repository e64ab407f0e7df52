#pragma once
// Buttons of navigation bars and toolbars: system items, title or image
// items, custom views, spaces, and an action given as a weak target with a
// member function, a closure, or a UIAction. tap() performs it as a finger
// would.

#include "Base/WeakCallback.h"
#include "UIKit/UIBarItem.h"
#include "UIKit/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace UIKit {

class UIAction;
class UIMenu;
class UIView;

enum class UIBarButtonItemStyle { plain = 0, bordered = 1, done = 2 };

enum class UIBarButtonSystemItem {
    done = 0, cancel, edit, save, add, flexibleSpace, fixedSpace, compose, reply, action, organize,
    bookmarks, search, refresh, stop, camera, trash, play, pause, rewind, fastForward, undo, redo,
    pageCurl, close,
};

class UIBarButtonItem : public UIBarItem {
public:
    using Handler = std::function<void(UIBarButtonItem&)>;

    UIBarButtonItem();
    ~UIBarButtonItem() override;

    static std::shared_ptr<UIBarButtonItem> withTitle(std::string title,
                                                      UIBarButtonItemStyle style = UIBarButtonItemStyle::plain,
                                                      Handler handler = nullptr);
    static std::shared_ptr<UIBarButtonItem> withImage(std::shared_ptr<UIImage> image,
                                                      UIBarButtonItemStyle style = UIBarButtonItemStyle::plain,
                                                      Handler handler = nullptr);
    static std::shared_ptr<UIBarButtonItem> withSystemItem(UIBarButtonSystemItem item, Handler handler = nullptr);
    static std::shared_ptr<UIBarButtonItem> withCustomView(std::shared_ptr<UIView> view);
    static std::shared_ptr<UIBarButtonItem> withPrimaryAction(std::shared_ptr<UIAction> action);
    static std::shared_ptr<UIBarButtonItem> withMenu(std::string title, std::shared_ptr<UIMenu> menu);
    static std::shared_ptr<UIBarButtonItem> flexibleSpace();
    static std::shared_ptr<UIBarButtonItem> fixedSpace(CGFloat width);

    // The system item it was made as, if any; its title is the platform's
    // English one ("Done", "Cancel", …) for text items.
    std::optional<UIBarButtonSystemItem> systemItem() const { return m_systemItem; }
    bool isSpace() const;
    UIBarButtonItemStyle style() const { return m_style; }
    void setStyle(UIBarButtonItemStyle style) { m_style = style; }
    CGFloat width() const { return m_width; }
    void setWidth(CGFloat width) { m_width = width; }
    const std::set<std::string>& possibleTitles() const { return m_possibleTitles; }
    void setPossibleTitles(std::set<std::string> titles) { m_possibleTitles = std::move(titles); }
    const std::shared_ptr<UIView>& customView() const { return m_customView; }
    void setCustomView(std::shared_ptr<UIView> view) { m_customView = std::move(view); }
    const std::optional<UIColor>& tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<UIColor> color) { m_tintColor = std::move(color); }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    // Target-action: the target is held weakly; once it is gone the item
    // does nothing. Replaces any earlier target.
    template <typename T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
        setTargetAction(target, Base::weakCallback(std::weak_ptr<T>(target), action));
    }
    template <typename T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*action)(UIBarButtonItem&)) {
        setTargetAction(target, Base::weakCallback(std::weak_ptr<T>(target), action));
    }
    void clearTarget();
    bool hasTarget() const;
    // The target while it lives.
    std::shared_ptr<void> target() const { return m_target.lock(); }
    // A closure; runs after the target's action.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const std::shared_ptr<UIAction>& primaryAction() const { return m_primaryAction; }
    void setPrimaryAction(std::shared_ptr<UIAction> action);
    const std::shared_ptr<UIMenu>& menu() const { return m_menu; }
    void setMenu(std::shared_ptr<UIMenu> menu) { m_menu = std::move(menu); }

    // A tap: nothing when disabled or hidden; else the primary action, or
    // the target's action and the handler, or (with only a menu) nothing
    // but opening the menu. Returns whether an action ran.
    bool tap();

    // The bar view it shows in, once placed (for popover anchors), and where
    // in that view it is drawn when the bar knows (else the whole view).
    std::shared_ptr<UIView> placedView() const { return m_placedView.lock(); }
    const std::optional<CGRect>& placedRect() const { return m_placedRect; }
    void setPlacedView(const std::shared_ptr<UIView>& view, std::optional<CGRect> rect = std::nullopt) {
        m_placedView = view;
        m_placedRect = rect;
    }

private:
    void setTargetAction(std::weak_ptr<void> target, Handler call);

    std::optional<UIBarButtonSystemItem> m_systemItem;
    UIBarButtonItemStyle m_style = UIBarButtonItemStyle::plain;
    CGFloat m_width = 0;
    std::set<std::string> m_possibleTitles;
    std::shared_ptr<UIView> m_customView;
    std::optional<UIColor> m_tintColor;
    bool m_selected = false;
    bool m_hidden = false;
    std::weak_ptr<void> m_target;
    bool m_hasTarget = false;
    Handler m_targetCall;
    Handler m_handler;
    std::shared_ptr<UIAction> m_primaryAction;
    std::shared_ptr<UIMenu> m_menu;
    std::weak_ptr<UIView> m_placedView;
    std::optional<CGRect> m_placedRect;
};

}  // namespace UIKit
