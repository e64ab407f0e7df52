// A tap on a field, the same on the form and in a row: the field's error
// goes, then what the field opens opens with the screen's own copy of it
// (the cell's may be stale): a date or time picker, a choice picker, the
// media sheet, the rich text editor, the CRM record chooser, or a sub-form's
// rows listing. Kinds that open nothing still lose their error.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Form/LiveForm/Managers/MediaRequest.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/TimeViewModel.h"

namespace plexora {

void FieldEditor::tapped(FieldRef viewModel, const View& view) {
    const auto path = viewModel ? heldPath(*viewModel) : std::nullopt;
    if (!path) return;
    m_host->clearError(*path, FieldEditorHost::ClearedBy::tap);
    const FieldViewModel current = m_host->storedField(*path);
    auto* screens = m_host->fieldScreens();
    if (!screens) return;
    const auto answer = m_host->editor();
    if (const auto* date = current.as<DateViewModel>()) {
        screens->presentDatePicker(*date, view, answer);
    } else if (const auto* dateTime = current.as<DateTimeViewModel>()) {
        screens->presentDateTimePicker(*dateTime, view, answer);
    } else if (const auto* time = current.as<TimeViewModel>()) {
        screens->presentTimePicker(*time, view, answer);
    } else if (current.as<ChoiceViewModelProtocol>()) {
        m_host->preparePicker(*path, viewModel);
        screens->presentChoicePicker(current, view, answer);
    } else if (current.as<ARViewModel>() || current.as<MediaFieldViewModelProtocol>()) {
        screens->presentMediaController(MediaRequest{current, MediaRequest::Sheet{}, view, answer});
    } else if (const auto* richText = current.as<RichTextViewModel>()) {
        screens->presentRichTextEditor(*richText, answer);
    } else if (const auto* crm = current.as<CRMViewModel>()) {
        screens->presentCRMChoiceController(*crm, view, answer);
    } else if (const auto* subForm = current.as<SubFormViewModel>()) {
        // Nothing to list and nothing to add: the listing would be empty for good.
        if (!subForm->records.empty() || subForm->shouldShowAddEntry) m_host->openRows(*subForm);
    }
}

}  // namespace plexora
