#pragma once
// Builds the address picker: screen, presenter, interactor and router, with
// the back references weak; and installs it as the form's address map.

#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapProtocols.h"

#include "Form/LiveForm/Router/FormChildScreenModules.h"

namespace plexora {

class AddressSelectionMapViewController;

class AddressSelectionMapRouter final : public AddressSelectionMapWireframeProtocol {
public:
    AddressSelectionMapRouter();
    ~AddressSelectionMapRouter() override;

    // The screen, with the opener's context handed back unchanged on a choice
    // and the address the field holds (none: the map starts at the device).
    static std::shared_ptr<UIKit::UIViewController> createModule(
        std::optional<ChildScreenUserInfo> userInfo,
        std::weak_ptr<AddressSelectionMapViewControllerDelegate> delegate,
        std::optional<RIRavaRodidirov::AddressElements> addressElements);

    std::shared_ptr<UIKit::UIViewController> viewController() const override;
    void setViewController(std::weak_ptr<AddressSelectionMapViewController> viewController) {
        m_viewController = std::move(viewController);
    }

private:
    std::weak_ptr<AddressSelectionMapViewController> m_viewController;
};

// Sets the form's address map and location adjuster builders.
void registerAddressMapModules();

}  // namespace plexora
