/*
 * Attaches an InstanceCarrier to a view controller as an associated object and keeps the reserved
 * bar buttons there. holder() creates the carrier on first use, hasHolder() only looks, and
 * setHolder() replaces it. setLeftBarButtonItem() writes through holder(), so it also creates a
 * carrier where none existed.
 */
#include "PluginController/InstanceCarrier.h"

#include "PluginController/InstanceCarrierProtocol.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace {
// The address is the key; nothing else is stored under it.
const char holderKey = 0;
}  // namespace

InstanceCarrier::InstanceCarrier() = default;
InstanceCarrier::~InstanceCarrier() = default;

void InstanceCarrier::setReservedLeftBarButtonItem(std::shared_ptr<UIKit::UIBarButtonItem> item) {
    m_reservedLeftBarButtonItem = std::move(item);
}

void InstanceCarrier::setReservedCustomBarButtonItem(std::shared_ptr<CustomBarButtonItem> item) {
    m_reservedCustomBarButtonItem = std::move(item);
}

void InstanceCarrier::setParentApplication(std::optional<RIRavaRodidirov::Application> application) {
    m_parentApplication = std::move(application);
}

void InstanceCarrier::setParentLocalizableDictionary(LanguageDictionary dictionary) {
    m_parentLocalizableDictionary = std::move(dictionary);
}

void InstanceCarrier::setActionLoadingView(std::shared_ptr<ActionLoadingView> view) {
    m_actionLoadingView = std::move(view);
}

// The controller's association owns the carrier, so a kept reference may dangle once setHolder()
// has replaced it.
InstanceCarrier& holder(UIKit::UIViewController& controller) {
    if (auto carrier = controller.associated<InstanceCarrier>(&holderKey)) return *carrier;
    auto carrier = std::make_shared<InstanceCarrier>();
    controller.setAssociatedObject(&holderKey, carrier);
    return *carrier;
}

bool hasHolder(const UIKit::UIViewController& controller) {
    return controller.associatedObject(&holderKey) != nullptr;
}

// Null installs a fresh, empty carrier, so hasHolder() is true afterwards. Passing one
// controller's carrier to another makes them share its state.
void setHolder(UIKit::UIViewController& controller, std::shared_ptr<InstanceCarrier> carrier) {
    if (!carrier) carrier = std::make_shared<InstanceCarrier>();
    controller.setAssociatedObject(&holderKey, std::move(carrier));
}

LeftBarButtonForwarding::~LeftBarButtonForwarding() = default;
LeftBarButtonRebuilding::~LeftBarButtonRebuilding() = default;

void setLeftBarButtonItem(UIKit::UIViewController& target, std::shared_ptr<UIKit::UIBarButtonItem> button) {
    // Null is ignored and does not clear the button reserved before.
    if (!button) return;
    // A shell that rebuilds its bar takes this path: it supplies a description and a rebuilt item,
    // and both are stored together so that they match.
    if (auto* shell = dynamic_cast<LeftBarButtonRebuilding*>(&target)) {
        auto [description, rebuilt] = shell->titleBarButtonDescription(*button);
        InstanceCarrier& carrier = holder(target);
        carrier.setReservedCustomBarButtonItem(std::move(description));
        carrier.setReservedLeftBarButtonItem(std::move(rebuilt));
        return;
    }
    holder(target).setReservedLeftBarButtonItem(std::move(button));
}

}  // namespace plexora
