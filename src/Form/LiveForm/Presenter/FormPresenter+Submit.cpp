// The presenter's submit: the engine's field checks first, shown as field
// errors with the nearest one scrolled to; otherwise the loader and the
// engine's submission, whose result ends the loader.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Form.h"

#include <algorithm>

namespace plexora {

void FormPresenter::submit() {
    // Without an engine nothing would end a loader: show none.
    if (!m_interactor) return;
    // The field being typed into is read first.
    if (auto screen = m_view.lock()) screen->endEditing();
    if (stopsAtRefusedFields()) return;
    const auto media = m_interactor->checkMandatoryMediaFields();
    const auto phones = m_interactor->checkPhoneNumberValidation();
    if (!media.empty() || !phones.empty()) {
        fieldErrors(media, phones);
        return;
    }
    const bool editsOneRecord =
        m_interactor->getFormAccessType() == RIRavaRodidirov::FormAccessType::editRecord;
    if (auto screen = m_view.lock())
        screen->showActionLoader(
            KQLocalizedString(editsOneRecord ? "form.label.updating" : "form.label.submitting"));
    m_interactor->formSubmission();
}

bool FormPresenter::stopsAtRefusedFields() {
    const auto& sections = m_dataSource->filteredViewModelLibrary().sections;
    std::vector<ViewModelColumnPosition> positions;
    for (const auto& section : sections)
        for (const auto& shown : section.fieldsInSection) {
            const auto path = RIRavaRodidirov::FieldAccessPath::field(shown.linkName());
            const FieldViewModel field = m_dataSource->getViewModel(path);
            if (!field || !field->fieldBase.refusedText) continue;
            if (auto position = columnPosition(sections, path)) positions.push_back(*position);
        }
    // An inline row's refusal stops the form as its own field's would, while the row is there.
    for (const auto& path : m_refusedRowFields) {
        const auto subFormPath = RIRavaRodidirov::FieldAccessPath::field(path.subFormLinkName());
        const auto* rows = m_dataSource->getViewModel(subFormPath).as<SubFormViewModel>();
        if (!rows || std::none_of(rows->records.begin(), rows->records.end(),
                                  [&](const auto& row) { return row.entry.entryId == path.entryId(); }))
            continue;
        if (auto position = columnPosition(sections, subFormPath)) positions.push_back(*position);
    }
    if (positions.empty()) return false;
    if (m_router) m_router->showAlert(KQLocalizedString("form.submit.invalidentries"));
    if (auto screen = m_view.lock()) screen->reload(positions, true);
    scrollToNearest(positions);
    return true;
}

void FormPresenter::fieldErrors(
    const std::vector<RIRavaRodidirov::FieldAccessPath>& mediaFieldAccessPaths,
    const std::vector<RIRavaRodidirov::FieldAccessPath>& phoneNumberFieldAccessPaths) {
    std::vector<ViewModelColumnPosition> positions;
    // A required field the table does not show still stops the submission:
    // the person is told which one, or the tap would seem to do nothing.
    std::vector<std::string> unshown;
    for (const auto& path : mediaFieldAccessPaths) {
        if (auto position = m_dataSource->setErrorMessage(path)) {
            positions.push_back(*position);
            continue;
        }
        const FieldViewModel field = m_dataSource->getViewModel(path);
        unshown.push_back(KQLocalizedString("form.label.pleaseenteravaluefor") +
                          (field ? field->displayName() : path.fieldLinkName()));
    }
    if (!unshown.empty() && m_router) m_router->showAlerts(unshown);
    const std::string phoneMessage = KQLocalizedString("form.phonenumber.entervalidmessage");
    for (const auto& path : phoneNumberFieldAccessPaths) {
        auto position = path.isRowPath() ? m_dataSource->setSubFormErrorMessage(path, phoneMessage)
                                         : m_dataSource->setErrorMessage(path, phoneMessage);
        if (position) positions.push_back(*position);
    }
    if (positions.empty()) return;
    if (auto screen = m_view.lock()) screen->reload(positions, true);
    scrollToNearest(positions);
}

}  // namespace plexora
