// What a date, date-time or time field's pop-over (a tablet's; a phone's
// cell shows the picker as its keyboard) answers, applied as an edit of the
// field it names. The tap that opens it goes through the field editor.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/TimeViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include <algorithm>
#include <any>

namespace plexora {

namespace {

// The field a picker answers for: the first value of its user info.
FieldViewModel answeredField(const PickerUserInfo& userInfo) {
    if (!userInfo || userInfo->empty()) return {};
    const auto* field = std::any_cast<FieldViewModel>(&userInfo->begin()->second);
    return field ? *field : FieldViewModel();
}

}  // namespace

// A picker's selection goes through the child-screen sequence
// (FormPresenter+ChildScreens.cpp).

void FormPresenter::reloadChoiceRow(const RIRavaRodidirov::FieldAccessPath& path) {
    const auto position = columnPosition(m_dataSource->filteredViewModelLibrary().sections, path);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, false);
}

void FormPresenter::pickerDonePressed(const std::string& value, const PickerUserInfo& userInfo) {
    const FieldViewModel field = answeredField(userInfo);
    if (!field) return;
    // The pop-over's cell did not change: its row shows the stored value.
    const FormEditValue edit{RIRavaRodidirov::FieldAccessPath::field(field->linkName()),
                             RIRavaRodidirov::TextFieldValue{value}};
    const auto result = m_dataSource->update(edit);
    if (auto screen = m_view.lock(); screen && result.position) screen->reload({*result.position}, true);
    if (!m_interactor) return;
    m_interactor->saveChanges(edit);
    if (result.shouldExecuteOnUserInput)
        m_interactor->checkForUserInputChanges(edit.path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(field->linkName());
}

void FormPresenter::pickerClearPressed(const PickerUserInfo& userInfo) {
    pickerDonePressed(std::string(), userInfo);
}

}  // namespace plexora
