// What the screens a tapped field opens hand back, the same on the form and
// in a row: a date or time picker's text (cleared: an empty one), a choice
// picker's selection and a record chooser's record. Each is stored in the
// screen's copy, which redraws the field where it changed, then written to
// the record's copy with the field's on-user-input work and its rules.
// The screens that edit one field whole (rich text, an address's location
// and place, a phone's calling code, a name's prefix, an address's country)
// hand their value to the screen, which stores and writes it its own way.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/FieldEditor/FieldEditorScreen.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/WallClock.h"

#include "Foundation/StringFormat.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

FieldViewModel answeredField(const std::optional<std::unordered_map<std::string, std::any>>& userInfo) {
    if (!userInfo || userInfo->empty()) return {};
    const auto* field = std::any_cast<FieldViewModel>(&userInfo->begin()->second);
    return field ? *field : FieldViewModel();
}

// The pop-over's cell did not change: its row shows the stored value.
std::optional<std::pair<std::string, std::string>> FieldEditor::movedOffSkippedHour(
    const FieldViewModel& field, const std::string& text, const std::string& held) {
    const auto* stamp = field.as<DateTimeViewModel>();
    if (!stamp || text == held) return std::nullopt;
    auto moved =
        rr::skippedWallClock(text, stamp->formatDetails.dateFormat + " " + stamp->formatDetails.timeFormat());
    if (!moved) return std::nullopt;
    return std::pair{text, std::move(*moved)};
}

void FieldEditor::sayMoved(const rr::FieldAccessPath& path,
                           const std::pair<std::string, std::string>& moved) {
    m_host->showRefusal(
        path, Foundation::stringWithFormat(KQLocalizedString("form.date.moved"), moved.first, moved.second),
        std::nullopt);
}

// A date-time turned to a wall clock the device's zone skips is moved on to
// what the clock reads then, and the field says so; the value it held is
// never moved, as a picker closed unturned hands that back.
void FieldEditor::pickerDonePressed(const std::string& picked, const PickerUserInfo& userInfo) {
    const FieldViewModel field = answeredField(userInfo);
    const auto path = field ? m_host->pathOf(*field) : std::nullopt;
    if (!path) return;
    const FieldViewModel stored = m_host->storedField(*path);
    const auto* before = stored.as<DateTimeViewModel>();
    const auto moved = movedOffSkippedHour(field, picked, before ? before->fieldValue() : std::string());
    const std::string& value = moved ? moved->second : picked;
    const bool runsOnUserInput = m_host->showPickedText(*path, value);
    m_host->commitText(*path, value, *field, runsOnUserInput);
    m_host->runRules(*path);
    if (moved) sayMoved(*path, *moved);
}

void FieldEditor::pickerClearPressed(const PickerUserInfo& userInfo) {
    pickerDonePressed(std::string(), userInfo);
}

void FieldEditor::didSelectChoice(const std::optional<ChoiceModel>& choice, FieldRef viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    const auto path = field ? m_host->pathOf(*field) : std::nullopt;
    if (!path) return;
    m_host->showPickedChoice(*path, choice);
    m_host->commitChoice(*path, choiceValue(*field, choice), std::nullopt, true);
}

void FieldEditor::didSelectChoices(const ChoiceModels& choices, FieldRef viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    const auto path = field ? m_host->pathOf(*field) : std::nullopt;
    if (!path) return;
    m_host->showPickedChoices(*path, choices);
    m_host->commitChoice(*path, choiceValue(*field, choices), std::nullopt, true);
}

// The record comes from the list the person picked from, the search list
// included; an index past it clears the field.
void FieldEditor::selectedCRMChoice(std::size_t index, const CRMViewModel& viewModel) {
    const auto path = m_host->pathOf(viewModel);
    if (!path) return;
    std::optional<CRMRecordViewModel> record;
    if (index < viewModel.records.size()) record = viewModel.records[index];
    m_host->showPickedRecord(*path, record);
    m_host->commitChoice(*path, rr::InputValues(crmFieldValue(record)), std::nullopt, true);
}

void FieldEditor::deSelectedCRMChoice(const CRMRecordViewModel&, const CRMViewModel& viewModel) {
    selectedCRMChoice(viewModel.records.size(), viewModel);
}

// Only the first value of the user info is read; anything but a field's view model ends it.
void FieldEditor::updateHtmlString(const std::string& html,
                                   const std::optional<ChildScreenUserInfo>& userInfo) {
    if (const auto field = answeredField(userInfo)) screen().storeReturnedText(field, html);
}

// Only the value is read: the key need not match the field's link name.
void FieldEditor::updateLocation(double latitude, double longitude,
                                 const std::optional<std::unordered_map<std::string, std::any>>& userInfo) {
    if (const auto* address = openedAddress(userInfo)) screen().storeLocation(*address, latitude, longitude);
}

void FieldEditor::addressSelectionController(UIKit::UIViewController*, const rr::AddressMapInfo& place,
                                             const std::optional<ChildScreenUserInfo>& userInfo) {
    if (const auto* opened = openedAddress(userInfo)) screen().storePlace(*opened, place);
}

void FieldEditor::selectedPhoneCode(const rr::PhoneCode& phoneCode, const PhoneNumberViewModel& viewModel) {
    screen().storePhoneCode(viewModel, phoneCode);
}

void FieldEditor::selectedPrefix(const std::optional<rr::Choice>& prefix,
                                 const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel) {
    screen().storeBoxChoice(prefix, subField, viewModel, FieldEditorScreen::PickedBox::prefix);
}

void FieldEditor::selectedCountry(const std::optional<rr::Choice>& country,
                                  const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel) {
    screen().storeBoxChoice(country, subField, viewModel, FieldEditorScreen::PickedBox::country);
}

}  // namespace plexora
