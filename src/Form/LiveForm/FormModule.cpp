/*
 * Makes the live form available through the module registry and supplies its view models and pages
 * with the application's texts and font. One call installs two provider callbacks and a builder
 * that turns FormModuleArguments into a screen. The builder ends in one of three ways: the
 * unavailable screen, a form module made from a ready form, or one made from a component.
 */
#include "Form/LiveForm/FormModule.h"

#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "Html/PageWebViewHelper.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Utilities/Translator.h"

#include <string>

namespace plexora {

void registerFormModule() {
    // The view models' own texts (sub-form counts, media prompts) in the
    // application's language.
    setViewModelTextProvider([](std::string_view key) { return KQLocalizedString(std::string(key)); });
    // Notes and rich-text pages in the application's own font.
    setFontFaceCssProvider([] { return PageWebViewHelper::getFontFaceCssHtmlString(); });
    ModuleRegistry::registerModule(
        ScreenModule::form,
        ModuleRegistry::Builder<FormModuleArguments>(
            [](const FormModuleArguments& arguments) -> ModuleRegistry::ScreenPtr {
                if (!arguments.component && !arguments.form) {
                    return UIKit::UIViewController::make<UnavailableScreenViewController>(
                        std::string(ModuleRegistry::routerName(ScreenModule::form)) + ": no component");
                }
                // Both routes below share these options. The offline record is not among them: it
                // travels as an argument of its own, with a component only.
                FormRouter::ModuleOptions options;
                options.accessType = arguments.accessType;
                options.forceDismissalOnSubmit = arguments.forceDismissalOnSubmit;
                options.embedProperties = arguments.embedProperties;
                options.viewLinkName = arguments.viewLinkName;
                options.recordLinkId = arguments.recordLinkId;
                options.bulkRecordLinkIds = arguments.bulkRecordLinkIds;
                options.bulkRecordNames = arguments.bulkRecordNames;
                options.mode = arguments.mode;
                options.delegate = arguments.delegate;
                options.sdkDelegate = arguments.sdkDelegate;
                options.componentUIDelegate = arguments.componentUIDelegate;
                options.parentURLRouter = arguments.parentRouter;
                // A ready form wins when the arguments hold both, and then neither the component
                // nor the offline record is passed on.
                if (arguments.form) return FormRouter::createFormModule(*arguments.form, options);
                // The check at the top guarantees a component here. It is copied into a shared,
                // read-only object, so the form's component does not depend on how long the
                // arguments live.
                return FormRouter::createFormModule(
                    std::make_shared<const RIRavaRodidirov::Component>(*arguments.component), options,
                    arguments.offlineRecord);
            }));
}

}  // namespace plexora
