// The presenter's submit: the engine's field checks first, shown as field
// errors with the nearest one scrolled to; otherwise the loader and the
// engine's submission, whose result ends the loader.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "Base/WeakCallback.h"
#include "Foundation/StringFormat.h"

#include <algorithm>
#include <utility>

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
    if (asksBeforeEmptyingRecords()) return;
    const bool editsOneRecord =
        m_interactor->getFormAccessType() == RIRavaRodidirov::FormAccessType::editRecord;
    if (auto screen = m_view.lock())
        screen->showActionLoader(
            KQLocalizedString(editsOneRecord ? "form.label.updating" : "form.label.submitting"));
    m_interactor->formSubmission();
}

namespace {

// Whether a field holds nothing a record would keep: no text, number,
// choice, file, model or part.
bool holdsNothing(const RIRavaRodidirov::FieldProtocol& field) {
    namespace rr = RIRavaRodidirov;
    if (const auto* composite = dynamic_cast<const rr::CompositeFieldProtocol*>(&field)) {
        for (const auto& sub : composite->subFields()) {
            if (const auto* line = sub.textValue();
                line && line->value.find_first_not_of(" ") != std::string::npos)
                return false;
            if (const auto* choice = sub.choiceValue(); choice && choice->selectedChoice) return false;
        }
        return true;
    }
    const auto value = field.getValue();
    if (value.isNone()) return true;
    if (const auto* text = value.as<rr::TextFieldValue>())
        return text->value.find_first_not_of(" ") == std::string::npos;
    if (const auto* phone = value.as<rr::PhoneInputValue>()) return phone->number.empty();
    if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>()) return !single->selectedChoice;
    if (const auto* multi = value.as<rr::MultiSelectChoiceFieldValue>())
        return multi->selectedChoices.empty();
    if (const auto* link = value.as<rr::LinkInputValue>()) return link->url.empty();
    if (const auto* media = value.as<rr::MediaFieldValue>()) return !media->sourcePath && !media->fileName;
    if (const auto* image = value.as<rr::ImageFieldValue>()) return !image->sourcePath && !image->fileName;
    if (const auto* crm = value.as<std::optional<rr::CRMFieldValue>>()) return !*crm;
    if (const auto* ar = value.as<rr::ARFieldValue>()) return !ar->model;
    return false;
}

}  // namespace

bool FormPresenter::asksBeforeEmptyingRecords() {
    if (m_interactor->getFormAccessType() != RIRavaRodidirov::FormAccessType::bulkEdit) return false;
    if (std::exchange(m_emptyingConfirmed, false)) return false;
    const auto form = m_interactor->form();
    if (!form || !m_router) return false;
    std::string emptied;
    for (const auto& field : form->fields()) {
        if (!field || field->isHidden() || !holdsNothing(*field)) continue;
        // An empty required field is refused whole: nothing is emptied, and the refusal says why.
        if (field->fieldRequired()) return false;
        emptied += (emptied.empty() ? "" : ", ") + field->displayName();
    }
    if (emptied.empty()) return false;
    m_router->showDismissalAlert(
        Foundation::stringWithFormat(KQLocalizedString("form.bulkedit.emptiesconfirmation"), emptied),
        Base::weakCallback(weakSelf(), [](FormPresenter& self, bool agreed) {
            if (!agreed) return;
            self.m_emptyingConfirmed = true;
            self.submit();
        }));
    return true;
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
