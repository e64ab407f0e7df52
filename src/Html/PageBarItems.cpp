/*
 * Picks the left bar item for a page screen, puts it in place and carries out the leave. A
 * presented screen gets a plain cancel item, a pushed or embedded one the back item.
 */
#include "Html/PageBarItems.h"

#include "Extensions/UIBarButtonItem+Items.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/NavigationPanProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"

namespace plexora {

std::shared_ptr<UIKit::UIBarButtonItem> pageLeaveItem(const UIKit::UIViewController& screen) {
    if (!isPresented(screen)) return backItem();
    return UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                             UIKit::UIBarButtonItemStyle::plain);
}

void setPageLeftBarButtonItem(UIKit::UIViewController& screen, std::shared_ptr<UIKit::UIBarButtonItem> item) {
    // The reserved item wins over the one passed in, which is then dropped along with whatever
    // target the caller gave it.
    if (const auto& reserved = holder(screen).reservedLeftBarButtonItem()) item = reserved;
    screen.navigationItem().setLeftBarButtonItem(std::move(item));
}

void leavePage(UIKit::UIViewController& screen) {
    // Such a child takes over the whole leave: its own dismissal action runs and the dismiss below
    // is skipped.
    if (auto* restricting = childPanRestrictingController(screen.children()))
        return restricting->dismissalAction(true, nullptr);
    screen.dismiss(true);
}

}  // namespace plexora
