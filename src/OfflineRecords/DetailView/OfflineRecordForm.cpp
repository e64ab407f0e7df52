/*
 * Turns a form description and a request into the arguments of the form module, has the module
 * registry build the screen from them and returns it wrapped for the caller to present.
 */
#include "OfflineRecords/DetailView/OfflineRecordForm.h"

#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

namespace plexora {

std::shared_ptr<UIKit::UIViewController> offlineRecordFormScreen(const RIRavaRodidirov::FormInfo& formInfo,
                                                                 const OfflineRecordFormRequest& request) {
    using namespace RIRavaRodidirov;
    FormModuleArguments arguments;
    arguments.component = Component(Application::minimal(formInfo.appOwner, formInfo.appLinkName),
                                    formInfo.linkName, formInfo.displayName, ComponentType::form, false,
                                    ThemeColor::blue, formInfo.environmentInfo, std::nullopt, std::nullopt);
    // Only the presence of a record decides between editing and creating. The same optional is
    // passed on below as offlineRecord, so the mode and the data cannot disagree.
    arguments.accessType = request.record ? FormAccessType::editRecord : FormAccessType::newRecord;
    arguments.forceDismissalOnSubmit = request.forceDismissalOnSubmit;
    arguments.mode = FormUIMode::normal;
    // The request holds its delegate weakly and does not keep it alive.
    arguments.delegate = request.delegate;
    arguments.offlineRecord = request.record;
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(
        ModuleRegistry::build(ScreenModule::form, arguments));
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    return navigation;
}

}  // namespace plexora
