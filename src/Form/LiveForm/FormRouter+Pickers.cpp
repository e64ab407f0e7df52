// A choice field's picker: the static picker in its frame, inside the
// draggable sheet anchored on the tapped value; the router keeps the
// picker's call-back weakly so that workflow changes reach it while open.
#include "Form/LiveForm/FormRouter.h"

#include "Form/LiveForm/FormChildScreens.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/ChoiceSelectionViewController.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

namespace plexora {

void FormRouter::presentChoicePicker(const FieldViewModel& viewModel,
                                     const std::shared_ptr<UIKit::UIView>& referenceView,
                                     std::weak_ptr<ChoiceSelectionDelegate> delegate) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    if (!field) return;
    auto [screen, callBack] = ChoiceSelectionRouter::createModule(viewModel, std::move(delegate));
    setChoiceSelectionCallBackDelegate(callBack);
    screen->setTitle(field->displayTitleName());
    auto frame = UIKit::UIViewController::make<ChoiceSelectionNavigationController>(screen);
    auto sheet = UIKit::UIViewController::make<DraggableViewController>(frame, referenceView);
    sheet->anchorPopover();
    present(sheet, true);
}

}  // namespace plexora
