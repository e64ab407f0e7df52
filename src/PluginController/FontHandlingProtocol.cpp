/*
 * Subscribes a screen's font reload to the text size notification, provided the screen agrees and
 * supplies both a target and an action. The observer is passed as a weak pointer and the callback
 * receives the responder as a parameter, capturing only the action.
 */
#include "PluginController/FontHandlingProtocol.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIResponder.h"

namespace plexora {

FontHandlingProtocol::~FontHandlingProtocol() = default;

void FontHandlingProtocol::configureFontNotification() {
    if (!shouldRespondForFontChange()) return;
    auto target = fontTarget();
    auto action = fontAction();
    if (!target || !action) return;
    Foundation::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<UIKit::UIResponder>(target), UIKit::UIApplication::contentSizeCategoryDidChangeNotification(),
        nullptr, [action](UIKit::UIResponder& responder, const Foundation::Notification&) { action(responder); });
}

}  // namespace plexora
