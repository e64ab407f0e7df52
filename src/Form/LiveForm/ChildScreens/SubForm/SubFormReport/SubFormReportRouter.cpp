#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportRouter.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportViewController.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Utilities/Translator.h"

#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"

namespace plexora {

SubFormReportRouter::~SubFormReportRouter() = default;

SubFormReportRouter::Module SubFormReportRouter::createModule(const SubFormViewModel& subFormViewModel,
                                                              RIRavaRodidirov::FormLayoutType layoutType,
                                                              std::weak_ptr<SubFormReportDelegate> delegate) {
    auto screen =
        UIKit::UIViewController::make<SubFormReportViewController>(UIKit::UITableViewStyle::grouped);
    auto router = std::make_shared<SubFormReportRouter>();
    auto presenter = std::make_shared<SubFormReportPresenter>(
        std::static_pointer_cast<SubFormReportViewProtocol>(screen), router, subFormViewModel);
    presenter->setDelegate(std::move(delegate));
    presenter->layoutType = layoutType;
    screen->setPresenter(presenter);
    screen->layoutType = layoutType;
    router->m_viewController = screen;
    return {screen, std::static_pointer_cast<SubFormReportCallBackDelegate>(presenter)};
}

std::weak_ptr<SubFormCallBackDelegate> SubFormReportRouter::presentSubForm(
    const SubFormRecordViewModel& record, const SubFormViewModel& subForm,
    RIRavaRodidirov::FormLayoutType layoutType, bool showsToolTip, std::weak_ptr<SubFormDelegate> delegate) {
    auto module = SubFormRouter::createModule(
        record, subForm, {.layoutType = layoutType, .showsToolTip = showsToolTip}, std::move(delegate));
    module.screen->setTitle(subForm.fieldBase.displayName);
    auto navigation = UIKit::UIViewController::make<SubFormNavigationController>(
        std::static_pointer_cast<UIKit::UIViewController>(module.screen));
    const bool animated = subForm.canAnimatePresenting();
    navigation->setModalPresentationStyle(animated ? UIKit::UIModalPresentationStyle::fullScreen
                                                   : UIKit::UIModalPresentationStyle::overFullScreen);
    if (auto screen = m_viewController.lock()) screen->present(navigation, animated);
    return module.callBack;
}

void SubFormReportRouter::showLimitReachedAlert() {
    auto screen = m_viewController.lock();
    if (!screen) return;
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, KQLocalizedString("form.subform.maximumentries"), UIKit::UIAlertControllerStyle::alert);
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.done"), UIKit::UIAlertActionStyle::default_));
    screen->present(alert, true);
}

void registerSubFormModules() {
    FormChildScreenModules::install([](FormChildScreenModules& modules) {
        modules.subFormReport = [](const SubFormViewModel& subForm,
                                   RIRavaRodidirov::FormLayoutType layoutType,
                                   std::weak_ptr<SubFormReportDelegate> delegate) {
            auto module = SubFormReportRouter::createModule(subForm, layoutType, std::move(delegate));
            return FormChildScreenModules::Built<SubFormReportCallBackDelegate>{module.controller,
                                                                                module.callBack};
        };
    });
}

}  // namespace plexora
