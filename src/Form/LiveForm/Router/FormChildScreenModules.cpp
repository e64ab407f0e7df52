/*
 * Supplies the builders that open a form's child screens, and the fallback behaviour around them.
 * The builder set exists in two copies: a baseline that starts out with placeholder builders, and
 * the shared set that callers use, which begins as a copy of the baseline. Installing a builder
 * changes both copies, while a reset overwrites the shared one from the baseline. The rest gives
 * delegates default answers and finds the address that a child screen was opened for.
 */
#include "Form/LiveForm/Router/FormChildScreenModules.h"

#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Placeholder/UnavailableScreenViewController.h"

#include "RIRavaRodidirov/Enumerations.h"

#include "UIKit/UIViewController.h"

namespace plexora {

// Looks only at the first entry of the map. The pointer form of any_cast gives null on a type
// mismatch instead of throwing, so a value of some other type ends as a null result. An address
// held directly in the entry is returned by pointer into userInfo, so the result must not outlive
// that map.
const AddressViewModel* openedAddress(const std::optional<ChildScreenUserInfo>& userInfo) {
    if (!userInfo || userInfo->empty()) return nullptr;
    const std::any& opened = userInfo->begin()->second;
    // any_cast matches the exact stored type, so a wrapped field and a bare address need separate
    // attempts.
    if (const auto* field = std::any_cast<FieldViewModel>(&opened)) return field->as<AddressViewModel>();
    return std::any_cast<AddressViewModel>(&opened);
}

SubFormReportDelegate::~SubFormReportDelegate() = default;
CRMChoiceRecordPageDelegate::~CRMChoiceRecordPageDelegate() = default;
SubFormDelegate::~SubFormDelegate() = default;

// This and the following bodies are the base answers: compact mode, and null or empty for the
// rest. Callers have to cope with a delegate that supplies no application, parent controller or
// component.
FormViewMode SubFormDelegate::viewMode() const {
    return FormViewMode::compact;
}

std::shared_ptr<const RIRavaRodidirov::Application> SubFormDelegate::formApplication() const {
    return nullptr;
}

std::shared_ptr<UIKit::UIViewController> SubFormDelegate::parentViewController() const {
    return nullptr;
}

std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> SubFormDelegate::formComponent() const {
    return nullptr;
}

std::optional<RIRavaRodidirov::FormAccessType> SubFormDelegate::formAccessType() const {
    return std::nullopt;
}

// The path is ignored; the answer is a value-initialised FieldInfo whatever field is asked for.
RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo SubFormDelegate::getFieldInfo(
    const RIRavaRodidirov::FieldAccessPath&) const {
    return {};
}

std::optional<RIRavaRodidirov::LookUpAPIConfiguration> SubFormDelegate::formLookUpAssitant() const {
    return std::nullopt;
}
RichTextEditorViewControllerDelegate::~RichTextEditorViewControllerDelegate() = default;
AddressLocationModifierDelegate::~AddressLocationModifierDelegate() = default;
AddressSelectionMapViewControllerDelegate::~AddressSelectionMapViewControllerDelegate() = default;
CRMChoiceRecordPageCallBackDelegate::~CRMChoiceRecordPageCallBackDelegate() = default;
CRMChoiceRecordCallBackDelegate::~CRMChoiceRecordCallBackDelegate() = default;

namespace {

// Before a child module installs its builder, a request shows the "not
// available" screen and names the module and field in the debug log.
FormChildScreenModules::ScreenPtr unavailable(const char* module, const std::string& field) {
    return UIKit::UIViewController::make<UnavailableScreenViewController>(std::string(module) +
                                                                          ": not installed (" + field + ")");
}

// The first key serves as the field name; the empty check is needed because begin() of an empty
// map must not be dereferenced.
std::string fieldOf(const ChildScreenUserInfo& userInfo) {
    return userInfo.empty() ? std::string() : userInfo.begin()->first;
}

FormChildScreenModules uninstalled() {
    FormChildScreenModules modules;
    modules.subFormReport = [](const SubFormViewModel& subForm, RIRavaRodidirov::FormLayoutType,
                               std::weak_ptr<SubFormReportDelegate>) {
        // The second member stays empty, as there is no real module behind the placeholder to call
        // back.
        return FormChildScreenModules::Built<SubFormReportCallBackDelegate>{
            unavailable("SubFormReportRouter.createModule", subForm.linkName()), {}};
    };
    modules.crmChoiceSelection = [](const CRMViewModel& crm, std::weak_ptr<CRMChoiceRecordPageDelegate>) {
        return FormChildScreenModules::Built<CRMChoiceRecordPageCallBackDelegate>{
            unavailable("CRMChoiceSelectionRouter.createModule", crm.linkName()), {}};
    };
    modules.crmChoiceRecord = [](const CRMViewModel& crm, const CRMRecordViewModel&,
                                 const std::optional<std::string>&, bool,
                                 std::weak_ptr<CRMChoiceRecordPageDelegate>) {
        return FormChildScreenModules::Built<CRMChoiceRecordCallBackDelegate>{
            unavailable("CRMChoiceRecordRouter.createModule", crm.linkName()), {}};
    };
    modules.richTextEditor = [](const FormChildScreenModules::RichTextRequest& request,
                                std::weak_ptr<RichTextEditorViewControllerDelegate>) {
        return unavailable("RichTextEditorViewController", fieldOf(request.userInfo));
    };
    modules.locationModifier = [](double, double, std::weak_ptr<AddressLocationModifierDelegate>,
                                  const ChildScreenUserInfo& userInfo) {
        return unavailable("AddressLocationModifierController", fieldOf(userInfo));
    };
    modules.addressSelectionMap = [](const ChildScreenUserInfo& userInfo,
                                     std::weak_ptr<AddressSelectionMapViewControllerDelegate>,
                                     const std::optional<RIRavaRodidirov::AddressElements>&) {
        return unavailable("AddressSelectionMapRouter.createModule", fieldOf(userInfo));
    };
    return modules;
}

}  // namespace

namespace {

// The builders as the built modules installed them: what a reset returns to.
FormChildScreenModules& installed() {
    // Built on first call, so it is ready even when another static initialiser installs a builder.
    static FormChildScreenModules modules = uninstalled();
    return modules;
}

}  // namespace

FormChildScreenModules& FormChildScreenModules::shared() {
    // Copies the baseline once, at first use; later baseline changes reach this set only through
    // install or reset.
    static FormChildScreenModules modules = installed();
    return modules;
}

// Runs change twice, once per copy, so it must give the same result each time and must not move
// its captured state away on the first run.
void FormChildScreenModules::install(const std::function<void(FormChildScreenModules&)>& change) {
    change(installed());
    change(shared());
}

// Drops edits made directly on the shared set, such as a replaced builder, but keeps everything
// that went through install.
void FormChildScreenModules::reset() {
    shared() = installed();
}

}  // namespace plexora
