#pragma once
// The base of buttons, switches and fields: enabled, selected and
// highlighted state, and target-action by control event.

#include "Base/WeakCallback.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

enum class UIControlEvents : std::uint64_t {
    none = 0,
    touchDown = 1ull << 0,
    touchDownRepeat = 1ull << 1,
    touchDragInside = 1ull << 2,
    touchDragOutside = 1ull << 3,
    touchDragEnter = 1ull << 4,
    touchDragExit = 1ull << 5,
    touchUpInside = 1ull << 6,
    touchUpOutside = 1ull << 7,
    touchCancel = 1ull << 8,
    valueChanged = 1ull << 12,
    primaryActionTriggered = 1ull << 13,
    menuActionTriggered = 1ull << 14,
    editingDidBegin = 1ull << 16,
    editingChanged = 1ull << 17,
    editingDidEnd = 1ull << 18,
    editingDidEndOnExit = 1ull << 19,
    allTouchEvents = 0x00000FFFull,
    allEditingEvents = 0x000F0000ull,
    allEvents = 0xFFFFFFFFull,
};
constexpr UIControlEvents operator|(UIControlEvents a, UIControlEvents b) {
    return UIControlEvents(std::uint64_t(a) | std::uint64_t(b));
}
constexpr UIControlEvents operator&(UIControlEvents a, UIControlEvents b) {
    return UIControlEvents(std::uint64_t(a) & std::uint64_t(b));
}
constexpr bool any(UIControlEvents e) { return std::uint64_t(e) != 0; }

enum class UIControlState : unsigned { normal = 0, highlighted = 1, disabled = 2, selected = 4, focused = 8 };
constexpr UIControlState operator|(UIControlState a, UIControlState b) { return UIControlState(unsigned(a) | unsigned(b)); }
constexpr bool has(UIControlState set, UIControlState flag) { return (unsigned(set) & unsigned(flag)) == unsigned(flag); }

enum class UIControlContentHorizontalAlignment { center, left, right, fill, leading, trailing };
enum class UIControlContentVerticalAlignment { center, top, bottom, fill };

class UIControl : public UIView {
public:
    UIControl();
    explicit UIControl(CGRect frame);
    ~UIControl() override;

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    UIControlState state() const;
    // Called after any of enabled, selected or highlighted changes.
    virtual void stateDidChange();

    // Target-action with the target held weakly. The same target and action
    // added again only widens its events: it still fires once.
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(UIControl&), UIControlEvents events) {
        addTargetEntry(target.get(), key(action), events,
                       Base::weakCallback(std::weak_ptr<T>(target), action));
    }
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(), UIControlEvents events) {
        addTargetEntry(target.get(), key(action), events,
                       Base::weakCallback(std::weak_ptr<T>(target), action));
    }
    template <typename T, typename A>
    void removeTarget(const T* target, A action, UIControlEvents events = UIControlEvents::allEvents) {
        removeTargetEntry(target, key(action), events);
    }
    // Every action of the target (null: every target) for the events.
    void removeTarget(const void* target, UIControlEvents events = UIControlEvents::allEvents);
    bool hasTarget(const void* target) const;

    // A closure; the token removes it.
    int addHandler(std::function<void(UIControl&)> handler, UIControlEvents events);
    void removeHandler(int token);

    // The same action object, or one with the same identifier, is added once.
    void addAction(std::shared_ptr<UIAction> action, UIControlEvents events);
    void removeAction(const UIAction* action, UIControlEvents events = UIControlEvents::allEvents);
    void removeAction(const std::string& identifier, UIControlEvents events = UIControlEvents::allEvents);

    // Runs every target, handler and action registered for any of the events.
    virtual void sendActions(UIControlEvents events);
    UIControlEvents allControlEvents() const;
    size_t actionCount(UIControlEvents events) const;

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return m_hAlign; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a) { m_hAlign = a; }
    // leading/trailing resolved to left/right by the layout direction.
    UIControlContentHorizontalAlignment effectiveContentHorizontalAlignment() const;
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return m_vAlign; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment a) { m_vAlign = a; }

    const std::shared_ptr<UIMenu>& menu() const { return m_menu; }
    void setMenu(std::shared_ptr<UIMenu> menu) { m_menu = std::move(menu); }
    bool showsMenuAsPrimaryAction() const { return m_showsMenuAsPrimaryAction; }
    void setShowsMenuAsPrimaryAction(bool on) { m_showsMenuAsPrimaryAction = on; }

    // A finger tap as the control sees it: touchDown, highlighted while
    // down, then touchUpInside and primaryActionTriggered. Nothing when
    // disabled or not interactive. Returns whether it was delivered.
    virtual bool simulateTap();
    // Touches as the control sees them, in its own coordinates; the first
    // point of a set is the finger that counts. The base does nothing.
    virtual void touchesBegan(const std::vector<CGPoint>& touches);
    virtual void touchesMoved(const std::vector<CGPoint>& touches);
    virtual void touchesEnded(const std::vector<CGPoint>& touches);
    // A finger down at the first point, moved through the others and lifted
    // at the last; then the tap's events when it lifts inside the bounds
    // (or, for a window's tap on a part drawn outside them, anywhere).
    bool simulateTouches(const std::vector<CGPoint>& path, bool liftAnywhere = false);

    std::vector<std::string> debugAttributes() const override;

private:
    template <typename F>
    static std::string key(F f) {
        return std::string(reinterpret_cast<const char*>(&f), sizeof f);
    }
    void addTargetEntry(const void* target, std::string actionKey, UIControlEvents events,
                        std::function<void(UIControl&)> call);
    void removeTargetEntry(const void* target, const std::string& actionKey, UIControlEvents events);
    void pruneEmptyEntries();

    struct Entry {
        const void* target = nullptr;
        std::string actionKey;
        int token = 0;
        std::shared_ptr<UIAction> action;
        UIControlEvents events = UIControlEvents::none;
        std::function<void(UIControl&)> call;
    };
    std::vector<Entry> m_entries;
    int m_nextToken = 1;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    UIControlContentHorizontalAlignment m_hAlign = UIControlContentHorizontalAlignment::center;
    UIControlContentVerticalAlignment m_vAlign = UIControlContentVerticalAlignment::center;
    std::shared_ptr<UIMenu> m_menu;
    bool m_showsMenuAsPrimaryAction = false;
};

}  // namespace UIKit
