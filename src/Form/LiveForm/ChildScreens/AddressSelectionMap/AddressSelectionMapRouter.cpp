#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapRouter.h"

#include "Form/LiveForm/ChildScreens/AddressLocationModifier/AddressLocationModifierController.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapInteractor.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapPresenter.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapViewController.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

namespace plexora {

AddressSelectionMapRouter::AddressSelectionMapRouter() = default;
AddressSelectionMapRouter::~AddressSelectionMapRouter() = default;

std::shared_ptr<UIKit::UIViewController> AddressSelectionMapRouter::viewController() const {
    return m_viewController.lock();
}

std::shared_ptr<UIKit::UIViewController> AddressSelectionMapRouter::createModule(
    std::optional<ChildScreenUserInfo> userInfo,
    std::weak_ptr<AddressSelectionMapViewControllerDelegate> delegate,
    std::optional<RIRavaRodidirov::AddressElements> addressElements) {
    auto view = UIKit::UIViewController::make<AddressSelectionMapViewController>();
    auto interactor =
        std::make_shared<AddressSelectionMapInteractor>(FormOnUserInputClientAPIHandler::mapsAPIKey());
    auto router = std::make_shared<AddressSelectionMapRouter>();
    auto presenter = std::make_shared<AddressSelectionMapPresenter>(view, interactor, router);
    presenter->setAddressElements(std::move(addressElements));
    presenter->setDelegate(std::move(delegate));
    presenter->setUserInfo(std::move(userInfo));
    view->setPresenter(presenter);
    interactor->setPresenter(presenter);
    router->setViewController(view);
    return view;
}

void registerAddressMapModules() {
    FormChildScreenModules::install([](FormChildScreenModules& modules) {
        modules.addressSelectionMap = [](const ChildScreenUserInfo& userInfo,
                                         std::weak_ptr<AddressSelectionMapViewControllerDelegate> delegate,
                                         const std::optional<RIRavaRodidirov::AddressElements>& address) {
            return AddressSelectionMapRouter::createModule(userInfo, std::move(delegate), address);
        };
        modules.locationModifier =
            [](double latitude, double longitude, std::weak_ptr<AddressLocationModifierDelegate> delegate,
               const ChildScreenUserInfo& userInfo) -> FormChildScreenModules::ScreenPtr {
            return UIKit::UIViewController::make<AddressLocationModifierController>(
                latitude, longitude, std::move(delegate), userInfo);
        };
    });
}

}  // namespace plexora
