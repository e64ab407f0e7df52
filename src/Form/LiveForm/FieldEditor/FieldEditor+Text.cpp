// The editing cycle of a text cell, the same on the form and in a row: the
// error clears when editing begins, each keystroke reaches the screen's copy
// and the record's unchecked, and the end of an edit checks the value,
// redraws the field where its shown form differs from the typed one, and
// hands the value on with whether its on-user-input work is due.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

namespace plexora {

namespace {

using RIRavaRodidirov::FieldType;
using RIRavaRodidirov::NumberFormatType;

template <typename ViewModel>
bool showsGrouped(const FieldViewModel& stored) {
    const auto* typed = stored.as<ViewModel>();
    return typed && typed->numberFormat != NumberFormatType::plain;
}

// The kinds whose stored value is shown in another form than it was typed.
// One line per kind.
struct RegroupedKind {
    FieldType type;
    bool (*showsGrouped)(const FieldViewModel&);
};
constexpr RegroupedKind regroupedKinds[] = {
    {FieldType::number, showsGrouped<SingleLineViewModel>},
    {FieldType::decimal, showsGrouped<PercentageDecimalViewModel>},
    {FieldType::currency, showsGrouped<CurrencyViewModel>},
};

// A checked phone number redraws to show its error; a grouped number, decimal
// or currency to show its grouping.
bool redrawsAfterEdit(FieldType type, const FieldViewModel& stored, bool placed) {
    if (type == FieldType::phoneNumber) return placed && stored && stored->fieldBase.error;
    for (const RegroupedKind& kind : regroupedKinds)
        if (type == kind.type) return kind.showsGrouped(stored);
    return false;
}

std::string heldText(const FieldViewModel& held) {
    const auto* text = held.as<OnUserInputChangeProtocol>();
    return text ? text->fieldValue() : std::string();
}

}  // namespace

void FieldEditor::willBeginEditing(FieldRef viewModel) {
    const auto path = viewModel ? m_host->pathOf(*viewModel) : std::nullopt;
    if (path) m_host->clearError(*path, FieldEditorHost::ClearedBy::edit);
}

void FieldEditor::didBeginEditing(FieldRef viewModel, const View& firstResponder) {
    const auto path = viewModel ? m_host->pathOf(*viewModel) : std::nullopt;
    m_editedFrom.reset();
    if (path) m_editedFrom.emplace(*path, heldText(m_host->storedField(*path)));
    m_host->editingBegan(viewModel, firstResponder);
}

void FieldEditor::didChange(std::optional<std::string_view> text, FieldRef viewModel, bool shouldUpdateLayout,
                            const View& firstResponder) {
    const auto path = viewModel ? m_host->pathOf(*viewModel) : std::nullopt;
    if (!path) return;
    if (shouldUpdateLayout) m_host->remeasureWhileTyping();
    // The caret stays in sight while typing.
    m_host->keepInSight(firstResponder);
    m_host->showText(*path, text, false);
    m_host->commitTyping(*path, text, *viewModel);
}

void FieldEditor::didEndEditing(const std::optional<std::string>& typed, FieldRef viewModel) {
    const auto path = viewModel ? m_host->pathOf(*viewModel) : std::nullopt;
    if (!path) return;
    // A phone's date-time picker writes its cell's text, which ends here.
    const bool known = m_editedFrom && m_editedFrom->first == *path;
    const auto moved =
        typed ? movedOffSkippedHour(viewModel, *typed,
                                    known ? m_editedFrom->second : heldText(m_host->storedField(*path)))
              : std::nullopt;
    std::optional<std::string> text = moved ? std::optional<std::string>(moved->second) : typed;
    // A number written with another calling code than the picked one takes
    // that code, as the code's picker gives it, and the rest is its number.
    const FieldViewModel edited = viewModel;
    const bool coded = text && takeWrittenCallingCode(edited, *text);
    const FieldViewModel current = coded ? m_host->storedField(*path) : edited;
    const auto shown = m_host->showText(*path, text, true);
    if (moved || coded || redrawsAfterEdit(edited->fieldType(), m_host->storedField(*path), shown.placed))
        m_host->redrawEdited(*path);
    m_host->commitText(*path, text, *current, shown.shouldExecuteOnUserInput);
    if (moved) sayMoved(*path, *moved);
}

bool FieldEditor::takeWrittenCallingCode(FieldRef viewModel, std::string& text) {
    // Held here: the code's store redraws the cell that handed `viewModel` in.
    const FieldViewModel field = viewModel;
    const auto* phone = field.as<PhoneNumberViewModel>();
    if (!phone || field->fieldType() != FieldType::phoneNumber || text.empty() || text.front() != '+' ||
        text.find_first_not_of("0123456789", 1) != std::string::npos)
        return false;
    const auto parsed = RIRavaRodidirov::PhoneCodeAssetHelper::parse(text);
    const auto code =
        parsed ? RIRavaRodidirov::PhoneCodeAssetHelper::choice(parsed->callingCode, text) : std::nullopt;
    if (!code) return false;
    selectedPhoneCode(RIRavaRodidirov::PhoneCode{std::string(), code->key, code->value}, *phone);
    text = parsed->number;
    return true;
}

void FieldEditor::didRefuseText(const std::string& message, FieldRef viewModel,
                                const std::optional<std::string>& refused) {
    const auto path = viewModel ? m_host->pathOf(*viewModel) : std::nullopt;
    if (!path) return;
    std::optional<FieldEditorHost::RefusedText> kept;
    if (refused) {
        const bool known = m_editedFrom && m_editedFrom->first == *path;
        kept = FieldEditorHost::RefusedText{
            *refused, known ? m_editedFrom->second : heldText(m_host->storedField(*path))};
    }
    m_host->showRefusal(*path, message, kept);
}

}  // namespace plexora
