#pragma once
// One button of a picker's bar: what it is, whether it is drawn in the full
// tint, whom it calls and whether it shows. Items are shared by reference
// between the bar (which keeps them) and its buttons (which do not).

#include "Base/WeakCallback.h"
#include "UIKit/UIControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plexora {

class PickerAccessoryItem {
public:
    // `custom` with a title, `clear` or `done`.
    struct Type {
        enum class Kind { custom, clear, done };
        Kind kind = Kind::done;
        std::string title;

        static Type custom(std::string title) { return {Kind::custom, std::move(title)}; }
        static Type clear() { return {Kind::clear, {}}; }
        static Type done() { return {Kind::done, {}}; }
        // The custom title, or the localised "ui.label.clear" / "ui.label.done".
        std::string localizedString() const;
        bool operator==(const Type&) const = default;
    };
    // Adds the item's target and action to a control for touch-up-inside.
    using Selector = std::function<void(UIKit::UIControl&)>;

    // The target is held weakly; adding the same target and action to a
    // button again does not make it fire twice.
    template <typename T>
    static std::shared_ptr<PickerAccessoryItem> make(Type type, bool isProminent,
                                                     const std::shared_ptr<T>& target, void (T::*action)(),
                                                     bool isHidden) {
        Selector selector = Base::weakCallback(
            std::weak_ptr<T>(target), [action](const std::shared_ptr<T>& alive, UIKit::UIControl& control) {
                control.addTarget(alive, action, UIKit::UIControlEvents::touchUpInside);
            });
        return std::make_shared<PickerAccessoryItem>(
            std::move(type), isProminent, std::weak_ptr<void>(target), std::move(selector), isHidden);
    }
    PickerAccessoryItem(Type type, bool isProminent, std::weak_ptr<void> target, Selector selector,
                        bool isHidden);
    ~PickerAccessoryItem();

    const Type& type() const { return m_type; }
    void setType(Type type) { m_type = std::move(type); }
    bool isProminent() const { return m_isProminent; }
    void setIsProminent(bool on) { m_isProminent = on; }
    const std::weak_ptr<void>& target() const { return m_target; }
    void setTarget(std::weak_ptr<void> target) { m_target = std::move(target); }
    const Selector& selector() const { return m_selector; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }
    bool isHidden() const { return m_isHidden; }
    void setIsHidden(bool hidden) { m_isHidden = hidden; }

    // The trailing pair every picker's bar shows: clear (hidden unless
    // offered), then done.
    template <typename Picker>
    static std::vector<std::shared_ptr<PickerAccessoryItem>> clearAndDone(
        const std::shared_ptr<Picker>& picker, bool showsClear) {
        return {make(Type::clear(), true, picker, &Picker::clearClicked, !showsClear),
                make(Type::done(), true, picker, &Picker::doneClicked, false)};
    }

private:
    Type m_type;
    bool m_isProminent;
    std::weak_ptr<void> m_target;
    Selector m_selector;
    bool m_isHidden;
};

}  // namespace plexora
