#include "Form/LiveForm/Router/FormChildScreenModules.h"

#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Placeholder/PlaceholderViewController.h"

#include "RIRavaRodidirov/Enumerations.h"

#include "UIKit/UIViewController.h"

#include <sstream>

namespace plexora {

const AddressViewModel* openedAddress(const std::optional<ChildScreenUserInfo>& userInfo) {
    if (!userInfo || userInfo->empty()) return nullptr;
    const std::any& opened = userInfo->begin()->second;
    if (const auto* field = std::any_cast<FieldViewModel>(&opened)) return field->as<AddressViewModel>();
    return std::any_cast<AddressViewModel>(&opened);
}

SubFormReportDelegate::~SubFormReportDelegate() = default;
CRMChoiceRecordPageDelegate::~CRMChoiceRecordPageDelegate() = default;
SubFormDelegate::~SubFormDelegate() = default;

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
ChildScreenArguments::~ChildScreenArguments() = default;

std::vector<std::pair<std::string, std::string>> ChildScreenArguments::describe() const {
    return lines;
}

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

FormChildScreenModules::ScreenPtr placeholder(const char* module, Lines lines) {
    auto arguments = std::make_shared<ChildScreenArguments>();
    arguments->lines = std::move(lines);
    return UIKit::UIViewController::make<PlaceholderViewController>(module, std::move(arguments));
}

std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string fieldOf(const ChildScreenUserInfo& userInfo) {
    return userInfo.empty() ? std::string() : userInfo.begin()->first;
}

FormChildScreenModules placeholders() {
    FormChildScreenModules modules;
    modules.subFormReport = [](const SubFormViewModel& subForm, RIRavaRodidirov::FormLayoutType layout,
                               std::weak_ptr<SubFormReportDelegate>) {
        return FormChildScreenModules::Built<SubFormReportCallBackDelegate>{
            placeholder("SubFormReportRouter.createModule",
                        {{"field", subForm.linkName()},
                         {"rows", std::to_string(subForm.records.size())},
                         {"layout", std::to_string(RIRavaRodidirov::raw(layout))}}),
            {}};
    };
    modules.crmChoiceSelection = [](const CRMViewModel& crm, std::weak_ptr<CRMChoiceRecordPageDelegate>) {
        return FormChildScreenModules::Built<CRMChoiceRecordPageCallBackDelegate>{
            placeholder("CRMChoiceSelectionRouter.createModule",
                        {{"field", crm.linkName()},
                         {"module", std::to_string(RIRavaRodidirov::raw(crm.moduleType))}}),
            {}};
    };
    modules.crmChoiceRecord = [](const CRMViewModel& crm, const CRMRecordViewModel& record,
                                 const std::optional<std::string>& headerText, bool showsDeselect,
                                 std::weak_ptr<CRMChoiceRecordPageDelegate>) {
        return FormChildScreenModules::Built<CRMChoiceRecordCallBackDelegate>{
            placeholder("CRMChoiceRecordRouter.createModule",
                        {{"field", crm.linkName()},
                         {"record", record.displayText},
                         {"header", headerText.value_or("none")},
                         {"deselect", showsDeselect ? "shown" : "hidden"}}),
            {}};
    };
    modules.richTextEditor = [](const FormChildScreenModules::RichTextRequest& request,
                                std::weak_ptr<RichTextEditorViewControllerDelegate>) {
        return placeholder("RichTextEditorViewController", {{"field", fieldOf(request.userInfo)},
                                                            {"html", request.html},
                                                            {"tool tip", request.toolTip.value_or("none")}});
    };
    modules.locationModifier = [](double latitude, double longitude,
                                  std::weak_ptr<AddressLocationModifierDelegate>,
                                  const ChildScreenUserInfo& userInfo) {
        return placeholder(
            "AddressLocationModifierController",
            {{"field", fieldOf(userInfo)}, {"latitude", number(latitude)}, {"longitude", number(longitude)}});
    };
    modules.addressSelectionMap = [](const ChildScreenUserInfo& userInfo,
                                     std::weak_ptr<AddressSelectionMapViewControllerDelegate>,
                                     const std::optional<RIRavaRodidirov::AddressElements>& address) {
        return placeholder("AddressSelectionMapRouter.createModule",
                           {{"field", fieldOf(userInfo)}, {"address", address ? "given" : "none"}});
    };
    return modules;
}

}  // namespace

namespace {

// The builders as the built modules installed them: what a reset returns to.
FormChildScreenModules& installed() {
    static FormChildScreenModules modules = placeholders();
    return modules;
}

}  // namespace

FormChildScreenModules& FormChildScreenModules::shared() {
    static FormChildScreenModules modules = installed();
    return modules;
}

void FormChildScreenModules::install(const std::function<void(FormChildScreenModules&)>& change) {
    change(installed());
    change(shared());
}

void FormChildScreenModules::reset() {
    shared() = installed();
}

}  // namespace plexora
