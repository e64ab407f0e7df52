#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MultiLineViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/TimeViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "Base/RememberedCast.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {
// The view model of type V when the field is of the core type C; a field
// whose kind and type disagree gets none. It is made where it stays, in one
// block with its count: a view model is large, and moving one costs more
// than its storage. The kind is checked through a remembered cast: a form
// holds many fields of few types.
template <typename V, typename C, typename... Extra>
FieldViewModel make(const FieldProtocol& field, Extra&&... extra) {
    auto typed = Base::rememberedCast<const C>(&field);
    if (!typed) return {};
    return FieldViewModel::make<V>(*typed, std::forward<Extra>(extra)...);
}
}  // namespace

FieldViewModel ViewModelConstructor::viewModel(const FieldProtocol& field, const FormatDetails& details) {
    switch (field.fieldType()) {
        case FieldType::singleLine:
        case FieldType::email:
        case FieldType::number:
        case FieldType::password: return make<SingleLineViewModel, SingleLineFieldBase>(field);
        case FieldType::multiLine: return make<MultiLineViewModel, MultiLineField>(field);
        case FieldType::richText: return make<RichTextViewModel, RichTextField>(field);
        case FieldType::decimal:
        case FieldType::percentage: return make<PercentageDecimalViewModel, NumericFieldBase>(field);
        case FieldType::currency: return make<CurrencyViewModel, CurrencyField>(field);
        case FieldType::date: return make<DateViewModel, DateField>(field, details);
        case FieldType::dateTime: return make<DateTimeViewModel, DateTimeField>(field, details);
        case FieldType::time: return make<TimeViewModel, TimeField>(field, details);
        case FieldType::decisionBox: return make<DecisionBoxViewModel, DecisionBox>(field);
        case FieldType::formula: return make<FormulaViewModel, FormulaField>(field);
        case FieldType::notes:
            return make<NotesViewModel, NotesField>(field);
        case FieldType::dropdown:
        case FieldType::radio:
        case FieldType::usersSingleSelect:
        case FieldType::integration: return make<RadioDropDownViewModel, SingleSelectChoiceFieldBase>(field);
        case FieldType::multiselect:
        case FieldType::checkbox:
        case FieldType::usersMultiSelect: return make<CheckMultiSelectViewModel, MultiSelectChoiceFieldBase>(field);
        case FieldType::url: return make<URLViewModel, UrlField>(field);
        case FieldType::image: return make<ImageViewModel, ImageField>(field);
        case FieldType::fileUpload: return make<FileUploadViewModel, FileUploadField>(field);
        case FieldType::signature: return make<SignatureViewModel, SignatureField>(field);
        case FieldType::audio: return make<AudioViewModel, AudioField>(field);
        case FieldType::video: return make<VideoViewModel, VideoField>(field);
        case FieldType::crm: return make<CRMViewModel, CRMField>(field);
        case FieldType::ar: return make<ARViewModel, ARField>(field);
        case FieldType::phoneNumber: return make<PhoneNumberViewModel, PhoneNumberField>(field);
        case FieldType::name: return make<NameViewModel, NameField>(field);
        case FieldType::address: return make<AddressViewModel, AddressField>(field);
        case FieldType::lumo: return make<LumoViewModel, LumoField>(field);
        case FieldType::subForm: return make<SubFormViewModel, SubFormField>(field, details);
        // The kinds the kind table marks as having no view model.
        case FieldType::autoNumber:
        case FieldType::externalLink:
        case FieldType::section:
        case FieldType::picklist:
        case FieldType::newRadio:
        case FieldType::unknown:
            return {};
    }
    return {};
}

}  // namespace plexora
