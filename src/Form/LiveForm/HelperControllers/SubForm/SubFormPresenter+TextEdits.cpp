// The editing cycle of a row's text cells: the error clears when editing
// begins, each keystroke reaches the row and the owner unvalidated, and the
// end of an edit validates, reloads where the look changes and tells the
// owner whether the field's on-user-input work is due.
#include "Form/LiveForm/HelperControllers/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "UIKit/UITableView.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

// Builds the path from the sub-form's link name, the open row's entry id and the field's link
// name. Without a sub-form or a record there is no path, and the handlers below that need one
// return before they touch the data or the owner.
std::optional<rr::FieldAccessPath> SubFormPresenter::rowFieldPath(
    const FieldViewModelProtocol& viewModel) const {
    const auto& subForm = m_dataSource->subFormViewModel;
    const auto& row = m_dataSource->record;
    if (!subForm || !row) return std::nullopt;
    return rowPath(subForm->fieldBase.linkName, row->entry.entryId, viewModel.linkName());
}

// Missing text counts as empty. A phone value needs both the phone view model and the phone field
// type; anything else becomes plain text. With "+1" selected and "5551234" typed, the result is
// PhoneInputValue{"+1", "5551234"}.
rr::InputValues SubFormPresenter::modifiedTextFieldValue(const std::optional<std::string>& text,
                                                         const FieldViewModelProtocol& viewModel) {
    const std::string value = text.value_or("");
    if (const auto* phone = dynamic_cast<const PhoneNumberViewModel*>(&viewModel);
        phone && viewModel.fieldType() == rr::FieldType::phoneNumber) {
        // A cleared number drops the country code too, so the owner never gets a value that holds
        // a code alone.
        if (value.empty()) return rr::PhoneInputValue{};
        const auto& selected = phone->countryCode().fieldValue.selectedChoice;
        return rr::PhoneInputValue{selected ? selected->value : std::string(), value};
    }
    return rr::TextFieldValue{value};
}

void SubFormPresenter::willBeginEditing(FieldRef viewModel) {
    if (!viewModel) return;
    const auto path = rowFieldPath(*viewModel);
    if (!path) return;
    auto owner = m_delegate.lock();
    // An update block with nothing in it makes a table measure its rows again without reloading
    // cells, so the cell about to be edited stays in place while the error's space closes.
    if (m_dataSource->clearError(*path)) {
        beginUpdates();
        endUpdates();
        if (owner) owner->beginAndEndUpdates(true);
    }
    // The owner hears of it even when the row itself had no error to clear.
    if (owner) owner->clearError(*path);
}

void SubFormPresenter::didBeginEditing(FieldRef viewModel, const View& firstResponder) {
    auto screen = m_view.lock();
    if (screen) screen->hideDisabledBanner(true);
    if (isInlineSubForm()) {
        // The editor sits in the owner's table, which scrolls instead.
        if (auto owner = m_delegate.lock()) owner->didBeginEditing(viewModel, firstResponder);
        return;
    }
    if (!screen || !firstResponder) return;
    const auto table = screen->table();
    // The responder's bounds are in its own coordinates, while the table scrolls to a rectangle in
    // its own, hence the conversion.
    table->scrollRectToVisible(firstResponder->convert(firstResponder->bounds(), table.get()), true);
}

void SubFormPresenter::didChange(const std::optional<std::string>& text, FieldRef viewModel,
                                 bool shouldUpdateLayout, const View&) {
    if (!viewModel) return;
    const auto path = rowFieldPath(*viewModel);
    if (!path) return;
    if (shouldUpdateLayout) beginAndEndUpdatesAsync(false);
    // The empty options leave out the error and on-user-input work that didEndEditing asks for.
    m_dataSource->updateTextChanges(*path, text, {});
    if (auto owner = m_delegate.lock()) owner->didChange(modifiedTextFieldValue(text, *viewModel), *path);
}

void SubFormPresenter::didEndEditing(const std::optional<std::string>& text, FieldRef viewModel) {
    if (!viewModel) return;
    const auto path = rowFieldPath(*viewModel);
    if (!path) return;
    const auto change = m_dataSource->updateTextChanges(
        *path, text, {.makeErrorChanges = true, .makeOnUserInputChanges = true});
    // Fetched after the update, because the phone case below tests the error as it stands once the
    // new text is stored.
    const FieldViewModel stored = m_dataSource->getViewModel(*path);
    bool reload = false;
    // The field type comes from the caller's view model, but the format and error come from the
    // stored one. A stored model of another class leaves reload false.
    switch (viewModel->fieldType()) {
        case rr::FieldType::phoneNumber:
            reload = stored.as<PhoneNumberViewModel>() && stored->fieldBase.error && change.indexPath;
            break;
        case rr::FieldType::currency:
            if (const auto* currency = stored.as<CurrencyViewModel>())
                reload = currency->numberFormat != rr::NumberFormatType::plain;
            break;
        case rr::FieldType::decimal:
            if (const auto* decimal = stored.as<PercentageDecimalViewModel>())
                reload = decimal->numberFormat != rr::NumberFormatType::plain;
            break;
        case rr::FieldType::number:
            if (const auto* number = stored.as<SingleLineViewModel>())
                reload = number->numberFormat != rr::NumberFormatType::plain;
            break;
        default:
            break;
    }
    // The position is looked up afresh, and a field that has none is not reloaded.
    if (reload)
        if (const auto place = m_dataSource->indexPath(*path)) reloadView({*place}, false);
    // Comes last, so the row's data and cell are up to date before the owner reacts. The owner
    // gets the text as it was passed in, not as a reloaded cell shows it.
    if (auto owner = m_delegate.lock())
        owner->didEndEditing(modifiedTextFieldValue(text, *viewModel), *path, change.shouldExecuteOnUserInput,
                             true);
}

void SubFormPresenter::switchValueChanged(bool value, FieldRef viewModel) {
    if (!viewModel) return;
    const auto path = rowFieldPath(*viewModel);
    if (!path) return;
    // The cell reloads only when the update names a place, but the owner is told of the new value
    // either way.
    if (const auto place = m_dataSource->updateDecisionChanges(*path, value)) reloadView({*place}, false);
    if (auto owner = m_delegate.lock()) owner->update(rr::DecisionFieldValue{value}, *path, true, false);
}

}  // namespace plexora
