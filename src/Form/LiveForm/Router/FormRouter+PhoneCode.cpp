// The calling-code picker of a phone number field, in the sheet the other
// sub-field pickers use.
#include "Form/LiveForm/Router/FormRouter.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/PhoneCodeSelection/PhoneCodeSelectionViewController.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

namespace plexora {

void FormRouter::presentPhoneCodePicker(const PhoneNumberViewModel& viewModel,
                                        const std::shared_ptr<UIKit::UIView>& referenceView,
                                        std::weak_ptr<PhoneCodeSelectionDelegate> delegate) {
    auto picker =
        UIKit::UIViewController::make<PhoneCodeSelectionViewController>(viewModel, std::move(delegate));
    auto frame = ChoiceSelectionNavigationController::wrap(picker);
    auto sheet = UIKit::UIViewController::make<DraggableViewController>(frame, referenceView);
    present(sheet, true);
}

}  // namespace plexora
