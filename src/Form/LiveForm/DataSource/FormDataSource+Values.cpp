#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/DataSource/ChoiceSelection.h"

#include <algorithm>

#include "Base/RememberedCast.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// Applies a workflow value to a copy of the view model by the first rule
// that fits its kind and the value's kind; false when none fits.
bool applyValue(FieldViewModel& vm, const rr::InputValues& value) {
    const auto* text = value.as<rr::TextFieldValue>();
    if (text && vm.as<OnUserInputChangeProtocol>()) {
        // The cross-cast asked just above is remembered; a plain one walks the class tree.
        auto& input = *Base::rememberedCast<OnUserInputChangeProtocol>(&vm.mutate());
        input.setFieldValue(text->value);
        input.setInitialValue(text->value);
        return true;
    }
    if (text && vm.as<FormulaViewModel>()) {
        vm.mutateAs<FormulaViewModel>()->fieldValue = text->value;
        return true;
    }
    if (text && vm.as<LumoViewModel>()) {
        auto* lumo = vm.mutateAs<LumoViewModel>();
        if (lumo->isCustomLumoField) {
            lumo->setCustomLumoFieldValue(text->value);
            lumo->fieldBase.isDisabled = true;
        } else {
            lumo->fieldValue = text->value;
        }
        lumo->isComputed = true;
        return true;
    }
    if (auto phone = value.as<rr::PhoneInputValue>(); phone && vm.as<PhoneNumberViewModel>()) {
        auto* vmPhone = vm.mutateAs<PhoneNumberViewModel>();
        vmPhone->setFieldValue(phone->number);
        vmPhone->setInitialValue(phone->number);
        if (auto code = rr::PhoneCodeAssetHelper::choice(phone->callingCode, phone->callingCode + phone->number)) {
            ChoiceSubFieldViewModel country = vmPhone->countryCode();
            country.fieldValue.selectedChoice = *code;
            country.initialValue = country.fieldValue;
            vmPhone->setCountryCode(std::move(country));
        }
        vmPhone->reloadHighLight();
        return true;
    }
    if (text && vm.as<NotesViewModel>()) {
        vm.mutateAs<NotesViewModel>()->htmlText = fontAttributed(text->value);
        return true;
    }
    if (auto decision = value.as<rr::DecisionFieldValue>(); decision && vm.as<DecisionBoxViewModel>()) {
        vm.mutateAs<DecisionBoxViewModel>()->fieldValue = decision->value;
        return true;
    }
    if (auto single = value.as<rr::SingleSelectChoiceFieldValue>(); single && vm.as<RadioDropDownViewModel>()) {
        takeSelection(vm.mutateAs<RadioDropDownViewModel>()->manager, *single);
        return true;
    }
    if (auto multi = value.as<rr::MultiSelectChoiceFieldValue>(); multi && vm.as<CheckMultiSelectViewModel>()) {
        takeSelection(vm.mutateAs<CheckMultiSelectViewModel>()->manager, *multi);
        return true;
    }
    if (auto ar = value.as<rr::ARFieldValue>(); ar && vm.as<ARViewModel>()) {
        auto* vmAR = vm.mutateAs<ARViewModel>();
        vmAR->model = ar->model;
        vmAR->annotation = ar->annotation;
        return true;
    }
    if (auto crm = value.as<std::optional<rr::CRMFieldValue>>(); crm && vm.as<CRMViewModel>()) {
        auto* vmCRM = vm.mutateAs<CRMViewModel>();
        vmCRM->selectedRecord.reset();
        if (*crm) vmCRM->selectedRecord = CRMRecordViewModel(**crm, vmCRM->moduleType);
        return true;
    }
    if (auto image = value.as<rr::ImageFieldValue>(); image && vm.as<ImageViewModel>()) {
        auto* vmImage = vm.mutateAs<ImageViewModel>();
        std::string source = image->sourcePath.value_or("");
        vmImage->urlSubField().fieldValue = source;
        vmImage->setSourcePath(source.empty() ? std::nullopt : std::optional<std::string>(source));
        vmImage->data.reset();
        vmImage->annotationDict.reset();
        vmImage->progress = -1;
        return true;
    }
    if (auto media = value.as<rr::MediaFieldValue>(); media && vm.as<MediaFieldViewModelProtocol>()) {
        // The file itself arrives later, through the download the caller queued.
        auto* vmMedia = vm.mutateAs<MediaFieldViewModelProtocol>();
        std::string source = media->sourcePath.value_or("");
        vmMedia->data.reset();
        vmMedia->dataState = MediaDataState::fetching;
        vmMedia->setSourcePath(source.empty() ? std::nullopt : std::optional<std::string>(source));
        vmMedia->progress = -1;
        return true;
    }
    if (auto link = value.as<rr::LinkInputValue>(); link && vm.as<URLViewModel>()) {
        auto* url = vm.mutateAs<URLViewModel>();
        auto take = [](TextSubFieldViewModel& sub, const std::string& newText) {
            if (sub.fieldValue == newText) return;
            sub.fieldValue = newText;
            sub.initialValue = newText;
        };
        take(url->urlSubField(), link->url);
        take(url->titleSubField(), link->title);
        take(url->linkNameSubField(), link->linkName);
        bool shown = !url->urlSubField().fieldValue.empty();
        url->linkNameSubField().shouldShow = url->isLinkNameFieldRequired() && shown;
        url->linkNameSubField().isHidden = !url->linkNameSubField().shouldShow;
        url->titleSubField().shouldShow = url->isTitleFieldRequired() && shown;
        url->titleSubField().isHidden = !url->titleSubField().shouldShow;
        const auto& offers = url->cardScannerAccessoryContents();
        url->fieldBase.isHighLighted = std::any_of(offers.begin(), offers.end(), [&](const KeyboardAccessoryContent& c) {
            return c.text == url->urlSubField().fieldValue;
        });
        return true;
    }
    return false;
}

}  // namespace

void FormDataSource::setValueChanges(const ViewModelPosition& position, const rr::FieldAccessPath& path,
                                     const rr::Form& alteredForm) {
    auto place = position.asField();
    if (!place) return;
    if (path.kind() == rr::FieldAccessPath::Kind::subField) {
        setSubFieldValueChanges(*place, path, alteredForm);
        return;
    }
    if (path.kind() != rr::FieldAccessPath::Kind::field) return;
    FieldViewModel vm = getViewModel(path);
    rr::FieldPtr field = alteredForm.getField(path);
    if (!vm || !field) return;
    if (applyValue(vm, field->getValue())) m_baseViewModel.setViewModel(position, vm);
}

void FormDataSource::setSubFieldValueChanges(const ViewModelPosition::Field& place, const rr::FieldAccessPath& path,
                                             const rr::Form& alteredForm) {
    FieldViewModel vm = getViewModel(path);
    auto composite = vm.as<CompositeFieldViewProtocol>();
    if (!composite) return;
    const std::string& subLinkName = path.subFieldLinkName();
    rr::FieldPtr field = alteredForm.getField(path.fieldLinkName());
    if (auto core = dynamic_cast<const rr::CompositeFieldProtocol*>(field.get())) {
        const auto& subs = core->subFields();
        auto found = std::find_if(subs.begin(), subs.end(), [&](const rr::SubField& s) { return s.linkName == subLinkName; });
        if (found != subs.end()) {
            auto index = static_cast<std::size_t>(found - subs.begin());
            if (index >= composite->subFieldViewModels().size()) return;
            SubFieldViewModel sub = composite->subFieldViewModels()[index];
            if (auto text = found->textValue(); text && std::holds_alternative<TextSubFieldViewModel>(sub)) {
                auto& target = std::get<TextSubFieldViewModel>(sub);
                target.fieldValue = target.initialValue = text->value;
            } else if (auto choice = found->choiceValue(); choice && std::holds_alternative<ChoiceSubFieldViewModel>(sub)) {
                auto& target = std::get<ChoiceSubFieldViewModel>(sub);
                target.fieldValue = target.initialValue = *choice;
            } else {
                return;
            }
            vm.mutateAs<CompositeFieldViewProtocol>()->setSubFieldViewModel(index, std::move(sub));
            m_baseViewModel.setViewModel(ViewModelPosition::field(place.section, place.no), vm);
            return;
        }
    }
    // Not a sub-field: an address's coordinate, named by its link name.
    auto address = std::dynamic_pointer_cast<const rr::AddressField>(field);
    auto* vmAddress = vm.as<AddressViewModel>() ? vm.mutateAs<AddressViewModel>() : nullptr;
    if (!address || !vmAddress) return;
    // An address that names no coordinate columns has both under the one
    // empty name: each takes the field's own.
    const bool latitude = subLinkName == vmAddress->latitudeLinkName;
    const bool longitude = subLinkName == vmAddress->longitudeLinkName;
    if (!latitude && !longitude) return;
    if (latitude) vmAddress->setLatitude(address->latitude);
    if (longitude) vmAddress->setLongitude(address->longitude);
    m_baseViewModel.setViewModel(ViewModelPosition::field(place.section, place.no), vm);
}

}  // namespace plexora
