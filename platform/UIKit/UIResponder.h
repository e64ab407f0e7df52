#pragma once
// The responder chain: views, controllers and the application answer
// actions and hold the keyboard focus (one first responder per window).

#include "UIKit/AssociatedObjects.h"

#include <memory>
#include <string>
#include <string_view>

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
};

}  // namespace UIKit
