/*
 * Supplies the defaults of the responder chain: no successor, no window and no wish for focus, so
 * subclasses override those to take part. The focus itself is kept by the window, and becoming or
 * resigning first responder changes it there. Actions walk next() until one responder handles them
 * or the chain ends.
 */
#include "UIKit/UIResponder.h"

#include "Base/Fatal.h"
#include "UIKit/UIWindow.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace UIKit {

UIResponder::UIResponder() = default;
UIResponder::~UIResponder() = default;

UIResponder* UIResponder::next() const { return nullptr; }
bool UIResponder::canBecomeFirstResponder() const { return false; }
bool UIResponder::canResignFirstResponder() const { return true; }
UIWindow* UIResponder::responderWindow() const { return nullptr; }

bool UIResponder::isFirstResponder() const {
    UIWindow* window = responderWindow();
    return window && window->firstResponder() == this;
}

bool UIResponder::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    UIWindow* window = responderWindow();
    if (!window) return false;
    UIResponder* current = window->firstResponder();
    if (current == this) return true;
    if (current && !current->resignFirstResponder()) return false;
    // Reached only once a previous holder has agreed to resign; a refusal leaves the window's
    // focus as it was.
    window->setFirstResponder(this);
    return true;
}

bool UIResponder::resignFirstResponder() {
    // Having no focus counts as success. Past this check responderWindow() was non-null, which the
    // call below relies on.
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    responderWindow()->setFirstResponder(nullptr);
    return true;
}

bool UIResponder::performAction(std::string_view action, UIResponder*) {
    // Without focus the action passes on up the chain; with it, the action counts as handled even
    // if resigning is refused.
    if (action == "resignFirstResponder" && isFirstResponder()) {
        resignFirstResponder();
        return true;
    }
    return false;
}

bool UIResponder::sendActionUpChain(std::string_view action, UIResponder* sender) {
    for (UIResponder* r = this; r; r = r->next()) {
        if (r->performAction(action, sender)) return true;
    }
    return false;
}

// typeid sees the dynamic type, so a subclass gets its own name without an override:
// "UIKit::UILabel" becomes "UILabel". If demangling fails, the mangled name is used.
std::string UIResponder::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates with malloc, so free must release the buffer; it accepts null after
    // a failure.
    std::free(demangled);
    // Drop namespaces: dumps read like the platform's class names.
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

void UIResponder::checkIsOwnClass(bool isOwnClass) const {
    if (!isOwnClass) Base::fatal("UIResponder::sharedAs: " + className() + " is not of the class asked for");
}

void UIResponder::touchesBeganWithEvent() {
    if (auto* up = next()) up->touchesBeganWithEvent();
}

}  // namespace UIKit
