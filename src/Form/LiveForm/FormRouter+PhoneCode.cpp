// The calling-code picker of a phone number field. Until its screen is
// built it shows as a stand-in naming the picker, the field and the code
// chosen so far, in the sheet the other sub-field pickers use.
#include "Form/LiveForm/FormRouter.h"

#include "Form/LiveForm/FormChildScreenModules.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Placeholder/PlaceholderViewController.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

void FormRouter::presentPhoneCodePicker(const PhoneNumberViewModel& viewModel,
                                        const std::shared_ptr<UIKit::UIView>& referenceView,
                                        std::weak_ptr<PhoneCodeSelectionDelegate>) {
    auto arguments = std::make_shared<ChildScreenArguments>();
    const auto& code = viewModel.countryCode().fieldValue.selectedChoice;
    arguments->lines = {{"field", viewModel.linkName()}, {"code", code ? code->value : std::string()}};
    auto picker = UIKit::UIViewController::make<PlaceholderViewController>("PhoneCodeSelectionViewController",
                                                                           std::move(arguments));
    picker->setTitle(viewModel.displayName());
    auto frame = UIKit::UIViewController::make<UIKit::UINavigationController>(picker);
    auto sheet = UIKit::UIViewController::make<DraggableViewController>(frame, referenceView);
    sheet->anchorPopover();
    present(sheet, true);
}

}  // namespace plexora
