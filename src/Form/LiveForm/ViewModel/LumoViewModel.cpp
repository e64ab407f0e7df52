/*
 * Wraps the view model of another field kind behind a text-only interface. The constructor builds
 * the wrapped view model for custom fields. The getter and setter both sort the base field type
 * into a few kinds, then check the wrapped object's real type before using it. Text, time, phone
 * and choice values can be read and written; other kinds give no value and accept none. A plain
 * field just holds its own text.
 */
#include "Form/LiveForm/ViewModel/LumoViewModel.h"

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Plexora.h"

namespace plexora {

using RIRavaRodidirov::FieldType;

namespace {

// Field types grouped by how their wrapped value is read and written.
enum class Wrapped { text, timeStamp, choice, phone, url, unsupported };

// Shared by getter and setter so that both treat a type alike; a type not listed here counts as
// unsupported in both.
Wrapped wrappedKind(FieldType type) {
    switch (type) {
        case FieldType::singleLine: case FieldType::email: case FieldType::number: case FieldType::multiLine:
        case FieldType::richText: case FieldType::decimal: case FieldType::percentage: case FieldType::currency:
            return Wrapped::text;
        case FieldType::date: case FieldType::dateTime: case FieldType::time: return Wrapped::timeStamp;
        case FieldType::dropdown: case FieldType::radio: case FieldType::multiselect: case FieldType::checkbox:
            return Wrapped::choice;
        case FieldType::phoneNumber: return Wrapped::phone;
        case FieldType::url: return Wrapped::url;
        default: return Wrapped::unsupported;
    }
}

}  // namespace

LumoViewModel::LumoViewModel(const RIRavaRodidirov::LumoField& field)
    : ClonableViewModel(FieldBaseViewModel(field)),
      fieldValue(field.value.value),
      baseFieldType(field.baseFieldType),
      dependentFields(field.dependentFields),
      isCustomLumoField(field.isCustomLumoField) {
    // A custom field without an inner field also ends here with no wrapped view model made, and
    // then the getter gives nullopt and the setter does nothing.
    if (!isCustomLumoField || !field.innerField) return;
    FormatDetails details;
    // Without format info the FormatDetails defaults stand: an empty date format and a 12-hour
    // clock, so the time format is "hh:mm:ss a".
    if (field.dateFormatInfo) {
        details.dateFormat = field.dateFormatInfo->dateFormat;
        details.timeZoneString = field.dateFormatInfo->timeZone;
        details.is24HourFormat = field.dateFormatInfo->is24HourFormat;
    }
    details.showSeconds = true;
    details.locale = "en";
    customLumoFieldViewModel = ViewModelConstructor::viewModel(*field.innerField, details);
}

std::optional<std::string> LumoViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                      const std::string& entryId,
                                                      const std::string& subFormLinkName) const {
    return rowTextValue(values, rowPath(subFormLinkName, entryId, fieldBase.linkName));
}

std::optional<std::string> LumoViewModel::getCustomLumoFieldValue() const {
    if (!isCustomLumoField || !customLumoFieldViewModel) return std::nullopt;
    switch (wrappedKind(baseFieldType)) {
        case Wrapped::text:
        case Wrapped::timeStamp:
        case Wrapped::phone:
            // These three kinds share one interface for their text; a wrapped object that lacks it
            // gives nullopt.
            if (auto input = dynamic_cast<const OnUserInputChangeProtocol*>(customLumoFieldViewModel.get()))
                return input->fieldValue();
            return std::nullopt;
        case Wrapped::choice:
            // Only the first selected choice is reported, so a multiselect holding A, then B,
            // gives A.
            if (auto choice = customLumoFieldViewModel.as<ChoiceViewModelProtocol>();
                choice && !choice->selectedChoiceModels().empty())
                return choice->selectedChoiceModels().front().value;
            return std::nullopt;
        case Wrapped::url:
            RIRavaRodidirov::printOnDebug("yet to support");
            return std::nullopt;
        case Wrapped::unsupported:
            RIRavaRodidirov::printOnDebug("Log: Not Supported");
            return std::nullopt;
    }
    // Each enumerator returns above; this covers a value outside them.
    return std::nullopt;
}

void LumoViewModel::setCustomLumoFieldValue(const std::string& textValue) {
    if (!isCustomLumoField || !customLumoFieldViewModel) return;
    Wrapped kind = wrappedKind(baseFieldType);
    if (kind == Wrapped::url) return;
    if (kind == Wrapped::unsupported) {
        RIRavaRodidirov::printOnDebug("Log: Not Supported");
        return;
    }
    // A wrapped view model of another type than its kind names is left alone.
    FieldViewModelProtocol& wrapped = customLumoFieldViewModel.mutate();
    // Stays false when no cast matches, so that a wrapped field left unwritten is not disabled at
    // the end.
    bool written = false;
    if (kind == Wrapped::text || kind == Wrapped::phone) {
        // Their value setters recompute the highlight from the scanned contents.
        if (auto text = dynamic_cast<TextValueViewModel*>(&wrapped)) text->setFieldValue(textValue), written = true;
        else if (auto phone = dynamic_cast<PhoneNumberViewModel*>(&wrapped)) phone->setFieldValue(textValue), written = true;
    } else if (kind == Wrapped::timeStamp) {
        if (auto stamp = dynamic_cast<TimeStampViewModel*>(&wrapped)) stamp->setFieldValue(textValue), written = true;
    } else if (auto choice = dynamic_cast<ChoiceViewModelProtocol*>(&wrapped)) {
        // The text serves as both key and value: "Yes" is selected with key "Yes" and value "Yes",
        // and the getter reads the value.
        choice->setSelectedChoice(
            ChoiceModel{.allowsDeselection = true, .selected = true, .key = textValue, .value = textValue});
        written = true;
    }
    if (written) wrapped.fieldBase.isDisabled = true;
}

}  // namespace plexora
