// Field edits made in the rows listing's inline rows. Each reaches both of the
// form's copies of the sub-form: the data source's, whose cell is redrawn,
// and the engine's form, which on-user-input scripts see and which is
// submitted. The listing keeps its own copy; results come back to it through
// the router. No rule runs here.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include <algorithm>

namespace plexora {

namespace {

// The choice whose loader shows while the field's on-user-input work runs:
// the selected one, or the last of a multiple selection.
std::optional<std::string> tagIdOf(const RIRavaRodidirov::InputValues& value) {
    if (const auto* single = value.as<RIRavaRodidirov::SingleSelectChoiceFieldValue>())
        return single->selectedChoice ? std::optional(single->selectedChoice->key) : std::nullopt;
    if (const auto* multi = value.as<RIRavaRodidirov::MultiSelectChoiceFieldValue>())
        return multi->selectedChoices.empty() ? std::nullopt
                                              : std::optional(multi->selectedChoices.back().key);
    return std::nullopt;
}

}  // namespace

std::optional<ViewModelColumnPosition> FormPresenter::mirrorRowValue(const InputValues& value,
                                                                     const FieldAccessPath& path,
                                                                     bool setInitialValue, bool reload) {
    const auto fieldValue = RIRavaRodidirov::InputValues::getFieldValue(value);
    if (!fieldValue) return std::nullopt;
    const auto position = m_dataSource->updateSubFormValueChanges(path, fieldValue, setInitialValue).position;
    if (auto screen = m_view.lock(); reload && screen && position) screen->reload({*position}, true);
    return position;
}

void FormPresenter::uploadRowValue(const InputValues& value, const FieldAccessPath& path) {
    if (!m_interactor) return;
    if (const auto* media = value.as<RIRavaRodidirov::MediaFieldValue>()) {
        if (media->fileData && media->fileName)
            m_interactor->uploadData(path, *media->fileName, *media->fileData, std::nullopt);
    } else if (const auto* image = value.as<RIRavaRodidirov::ImageFieldValue>()) {
        // The drawing over an image always travels with it.
        if (image->fileData && image->fileName)
            m_interactor->uploadData(path, *image->fileName, *image->fileData, image->annotationInfo);
    }
}

void FormPresenter::didChange(const InputValues& fieldValue, const FieldAccessPath& path,
                              const SubFormViewModel&) {
    mirrorRowValue(fieldValue, path, false, true);
    if (m_interactor) m_interactor->saveChanges(path, fieldValue);
}

void FormPresenter::didEndEditing(const InputValues& fieldValue, const FieldAccessPath& path,
                                  const SubFormViewModel&, bool shouldExecuteOnUserInput,
                                  bool shouldUpdateLocation) {
    std::erase(m_refusedRowFields, path);
    mirrorRowValue(fieldValue, path, shouldExecuteOnUserInput, true);
    if (m_interactor) m_interactor->saveChanges(path, fieldValue);
    if (m_interactor && shouldExecuteOnUserInput)
        m_interactor->checkForUserInputChanges(path, std::nullopt, shouldUpdateLocation);
}

// The row's copy says the refusal too, so the listing opened again shows it.
void FormPresenter::inlineRowRefused(const FieldAccessPath& path, const std::string& message) {
    if (std::find(m_refusedRowFields.begin(), m_refusedRowFields.end(), path) == m_refusedRowFields.end())
        m_refusedRowFields.push_back(path);
    m_dataSource->setSubFormErrorMessage(path, message);
}

void FormPresenter::update(const InputValues& fieldValue, const FieldAccessPath& path,
                           const SubFormViewModel&, bool shouldExecuteOnUserInput,
                           bool shouldUpdateLocation) {
    mirrorRowValue(fieldValue, path, shouldExecuteOnUserInput, true);
    uploadRowValue(fieldValue, path);
    if (m_interactor) m_interactor->saveChanges(path, fieldValue);
    if (m_interactor && shouldExecuteOnUserInput)
        m_interactor->checkForUserInputChanges(path, tagIdOf(fieldValue), shouldUpdateLocation);
}

void FormPresenter::update(const FieldValues& fieldValues, const FieldAccessPath& path,
                           const SubFormViewModel&, bool shouldExecuteOnUserInput,
                           bool shouldUpdateLocation) {
    // Every value lies in one sub-form: its cell is redrawn once, at the end.
    std::optional<ViewModelColumnPosition> position;
    for (const auto& [fieldPath, value] : fieldValues) {
        if (m_interactor) m_interactor->saveChanges(fieldPath, value);
        if (const auto moved = mirrorRowValue(value, fieldPath, shouldExecuteOnUserInput, false))
            position = moved;
        uploadRowValue(value, fieldPath);
    }
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
    if (m_interactor && shouldExecuteOnUserInput)
        m_interactor->checkForUserInputChanges(path, std::nullopt, shouldUpdateLocation);
}

void FormPresenter::upload(const InputValues& fieldValue, const FieldAccessPath& path,
                           const SubFormViewModel&) {
    uploadRowValue(fieldValue, path);
}

void FormPresenter::upload(const FieldValues& fieldValues, const FieldAccessPath&, const SubFormViewModel&) {
    for (const auto& [fieldPath, value] : fieldValues) uploadRowValue(value, fieldPath);
}

void FormPresenter::executeOnUserInput(const FieldAccessPath& path, const SubFormViewModel&,
                                       const std::optional<std::string>& tagId) {
    if (m_interactor) m_interactor->checkForUserInputChanges(path, tagId, true);
}

void FormPresenter::downloadUrlImage(const FieldAccessPath& path, const std::string& urlString,
                                     const SubFormViewModel&) {
    downloadUrlImage(path, urlString);
}

void FormPresenter::fetchLocation(const FieldAccessPath& path,
                                  const std::optional<RIRavaRodidirov::AddressElements>& addressElements,
                                  const SubFormViewModel&) {
    fetchLocation(path, addressElements);
}

}  // namespace plexora
