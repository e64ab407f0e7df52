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
struct Make {
    template <typename V, typename C, typename... Extra>
    static FieldViewModel of(const FieldProtocol& field, Extra&&... extra) {
        auto typed = Base::rememberedCast<const C>(&field);
        if (!typed) return {};
        return FieldViewModel::make<V>(*typed, std::forward<Extra>(extra)...);
    }
    static FieldViewModel none() { return {}; }
};
// Whether Make would make one, making nothing.
struct Makes {
    template <typename V, typename C, typename... Extra>
    static bool of(const FieldProtocol& field, Extra&&...) {
        return Base::rememberedCast<const C>(&field) != nullptr;
    }
    static bool none() { return false; }
};

template <typename Op>
auto byKind(const FieldProtocol& field, const FormatDetails& details) {
    switch (field.fieldType()) {
        case FieldType::singleLine:
        case FieldType::email:
        case FieldType::number:
        case FieldType::password:
            return Op::template of<SingleLineViewModel, SingleLineFieldBase>(field);
        case FieldType::multiLine:
            return Op::template of<MultiLineViewModel, MultiLineField>(field);
        case FieldType::richText:
            return Op::template of<RichTextViewModel, RichTextField>(field);
        case FieldType::decimal:
        case FieldType::percentage:
            return Op::template of<PercentageDecimalViewModel, NumericFieldBase>(field);
        case FieldType::currency:
            return Op::template of<CurrencyViewModel, CurrencyField>(field);
        case FieldType::date:
            return Op::template of<DateViewModel, DateField>(field, details);
        case FieldType::dateTime:
            return Op::template of<DateTimeViewModel, DateTimeField>(field, details);
        case FieldType::time:
            return Op::template of<TimeViewModel, TimeField>(field, details);
        case FieldType::decisionBox:
            return Op::template of<DecisionBoxViewModel, DecisionBox>(field);
        case FieldType::formula:
            return Op::template of<FormulaViewModel, FormulaField>(field);
        case FieldType::notes:
            return Op::template of<NotesViewModel, NotesField>(field);
        case FieldType::dropdown:
        case FieldType::radio:
        case FieldType::usersSingleSelect:
        case FieldType::integration:
            return Op::template of<RadioDropDownViewModel, SingleSelectChoiceFieldBase>(field);
        case FieldType::multiselect:
        case FieldType::checkbox:
        case FieldType::usersMultiSelect:
            return Op::template of<CheckMultiSelectViewModel, MultiSelectChoiceFieldBase>(field);
        case FieldType::url:
            return Op::template of<URLViewModel, UrlField>(field);
        case FieldType::image:
            return Op::template of<ImageViewModel, ImageField>(field);
        case FieldType::fileUpload:
            return Op::template of<FileUploadViewModel, FileUploadField>(field);
        case FieldType::signature:
            return Op::template of<SignatureViewModel, SignatureField>(field);
        case FieldType::audio:
            return Op::template of<AudioViewModel, AudioField>(field);
        case FieldType::video:
            return Op::template of<VideoViewModel, VideoField>(field);
        case FieldType::crm:
            return Op::template of<CRMViewModel, CRMField>(field);
        case FieldType::ar:
            return Op::template of<ARViewModel, ARField>(field);
        case FieldType::phoneNumber:
            return Op::template of<PhoneNumberViewModel, PhoneNumberField>(field);
        case FieldType::name:
            return Op::template of<NameViewModel, NameField>(field);
        case FieldType::address:
            return Op::template of<AddressViewModel, AddressField>(field);
        case FieldType::lumo:
            return Op::template of<LumoViewModel, LumoField>(field);
        case FieldType::subForm:
            return Op::template of<SubFormViewModel, SubFormField>(field, details);
        // The kinds the kind table marks as having no view model.
        case FieldType::autoNumber:
        case FieldType::externalLink:
        case FieldType::section:
        case FieldType::picklist:
        case FieldType::newRadio:
        case FieldType::unknown:
            return Op::none();
    }
    return Op::none();
}
}  // namespace

FieldViewModel ViewModelConstructor::viewModel(const FieldProtocol& field, const FormatDetails& details) {
    return byKind<Make>(field, details);
}

bool ViewModelConstructor::makesViewModel(const FieldProtocol& field) {
    static const auto& unused = *new const FormatDetails{};
    return byKind<Makes>(field, unused);
}

}  // namespace plexora
