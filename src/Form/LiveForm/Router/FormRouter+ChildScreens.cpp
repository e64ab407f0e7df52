// The child screens a field of the form opens directly: its sub-form's rows
// listing, the CRM record picker or the chosen record's page, the rich text
// editor, the location adjuster and the address picker map. Their modules
// come from FormChildScreenModules; the router titles them, keeps the
// callbacks it feeds later (weakly) and puts them on screen.

#include "Form/LiveForm/Router/FormRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Parent/ParentNavigationController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIView.h"

namespace plexora {

using UIKit::UIModalPresentationStyle;

namespace {

ChildScreenUserInfo childUserInfo(const FieldViewModel& viewModel) {
    ChildScreenUserInfo info;
    info.emplace(viewModel->linkName(), viewModel);
    return info;
}

}  // namespace

void FormRouter::pushSubFormReportController(const SubFormViewModel& viewModel,
                                             RIRavaRodidirov::FormLayoutType layoutType,
                                             std::weak_ptr<SubFormReportDelegate> delegate) {
    auto built = FormChildScreenModules::shared().subFormReport(viewModel, layoutType, std::move(delegate));
    if (!built.screen) return;
    m_subFormReportCallBackDelegate = built.callBack;
    built.screen->setTitle(viewModel.displayName());
    if (auto navigation = stackAfterEditing()) navigation->pushViewController(built.screen, true);
}

void FormRouter::presentCRMChoiceController(const CRMViewModel& viewModel, const View& referenceView,
                                            std::weak_ptr<CRMChoiceRecordPageDelegate> delegate) {
    // Users are picked in the list itself, pushed on a phone; other modules
    // open a field's record, or the list, modally.
    const bool users = RIRavaRodidirov::rawValue(viewModel.moduleType) == "Users";
    ScreenPtr controller;
    if (viewModel.selectedRecord && !users) {
        auto built = FormChildScreenModules::shared().crmChoiceRecord(
            viewModel, *viewModel.selectedRecord, std::nullopt, true, std::move(delegate));
        m_crmChoiceCallBackDelegate = built.callBack;
        controller = std::move(built.screen);
    } else {
        auto built = FormChildScreenModules::shared().crmChoiceSelection(viewModel, std::move(delegate));
        m_crmChoiceSelectionCallBackDelegate = built.callBack;
        controller = std::move(built.screen);
    }
    if (!controller) return;
    controller->setTitle(viewModel.displayName());
    if (users) {
        presentOrPush(controller, referenceView, crmSize, UIModalPresentationStyle::popover);
        return;
    }
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(controller);
    if (referenceView)
        anchor(*navigation, referenceView, crmSize);
    else
        asSheet(*navigation, crmSize);
    present(navigation, true);
}

void FormRouter::presentRichTextEditor(const RichTextViewModel& viewModel,
                                       std::weak_ptr<RichTextEditorViewControllerDelegate> delegate) {
    FormChildScreenModules::RichTextRequest request;
    request.html = viewModel.fieldValue();
    request.editorProperties = viewModel.editorProperties;
    request.userInfo = childUserInfo(FieldViewModel(viewModel));
    request.toolTip = viewModel.toolTip();
    auto controller = FormChildScreenModules::shared().richTextEditor(request, std::move(delegate));
    if (!controller) return;
    controller->setTitle(viewModel.displayName());
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(controller);
    asSheet(*navigation, sheetSize);
    present(navigation, true);
}

void FormRouter::presentMapModifierController(const AddressViewModel& viewModel, const View& referenceView,
                                              std::weak_ptr<AddressLocationModifierDelegate> delegate) {
    if (!viewModel.latitude() && !viewModel.longitude()) return;
    auto controller = FormChildScreenModules::shared().locationModifier(
        viewModel.latitude().value_or(0), viewModel.longitude().value_or(0), std::move(delegate),
        childUserInfo(FieldViewModel(viewModel)));
    if (!controller) return;
    controller->setTitle(viewModel.displayName());
    presentOrPush(controller, referenceView, sheetSize,
                  isPadIdiom() ? UIModalPresentationStyle::formSheet : UIModalPresentationStyle::fullScreen);
}

void FormRouter::presentMapController(const AddressViewModel& viewModel, const View&,
                                      std::weak_ptr<AddressSelectionMapViewControllerDelegate> delegate) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    if (!RIRavaRodidirov::isNetworkAvailable()) {
        auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
            std::nullopt, KQLocalizedString("applicationlist.nonetworkconnection.error"),
            UIKit::UIAlertControllerStyle::alert);
        alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                    UIKit::UIAlertActionStyle::cancel));
        alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"),
                                                    UIKit::UIAlertActionStyle::default_));
        screen->present(alert, true);
        return;
    }
    auto controller = FormChildScreenModules::shared().addressSelectionMap(
        childUserInfo(FieldViewModel(viewModel)), std::move(delegate),
        addressElements(viewModel.subFieldViewModels()));
    if (!controller) return;
    controller->setTitle(viewModel.displayName());
    if (auto navigation = stackAfterEditing()) navigation->pushViewController(controller, true);
}

}  // namespace plexora
