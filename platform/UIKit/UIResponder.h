#pragma once
// The responder chain: views, controllers and the application answer
// actions and hold the keyboard focus (one first responder per window).

#include "UIKit/AssociatedObjects.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace UIKit {

class UIWindow;

class UIResponder : public AssociatedObjectHost, public std::enable_shared_from_this<UIResponder> {
public:
    UIResponder();
    ~UIResponder() override;
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;

    // The next responder up the chain (superview, controller, window, app).
    virtual UIResponder* next() const;

    virtual bool canBecomeFirstResponder() const;
    virtual bool canResignFirstResponder() const;
    // Fails outside a window, or when the current first responder refuses to resign.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // The window that keeps this responder's focus; views answer theirs.
    virtual UIWindow* responderWindow() const;

    // Answers a named action sent up the chain; true when handled.
    // The base handles "resignFirstResponder".
    virtual bool performAction(std::string_view action, UIResponder* sender);
    // Sends the action to this responder and then up the chain until one handles it.
    bool sendActionUpChain(std::string_view action, UIResponder* sender);

    // A finger touched down on this responder's view (the touch itself is
    // not modelled); the base passes it up the chain.
    virtual void touchesBeganWithEvent();

    // Type name for dumps and diagnostics.
    virtual std::string className() const;

    // This responder as its own class T (a view or controller handing itself
    // to what it owns: delegates, data sources, callbacks), instead of casting
    // sharedView() or weakController() back; interfaces T adopts follow by
    // conversion. Empty while no std::shared_ptr owns it. Debug builds check
    // that the responder is a T.
    template <typename T>
    std::shared_ptr<T> sharedAs() {
        static_assert(std::is_base_of_v<UIResponder, T>, "sharedAs: name the responder's own class");
        auto self = weak_from_this().lock();
#ifndef NDEBUG
        checkIsOwnClass(!self || dynamic_cast<T*>(self.get()) != nullptr);
#endif
        return std::static_pointer_cast<T>(std::move(self));
    }
    template <typename T>
    std::weak_ptr<T> weakAs() {
        return sharedAs<T>();
    }

private:
    void checkIsOwnClass(bool isOwnClass) const;
};

}  // namespace UIKit
