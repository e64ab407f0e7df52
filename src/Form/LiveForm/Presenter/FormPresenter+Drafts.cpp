// The presenter's side of the drafts listing: applying a chosen draft
// rebuilds the screen from it, and a draft that cannot be fetched leaves the
// form as it was; deleting and listing go to the engine.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/FormViewProtocol.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include "Base/WeakCallback.h"

namespace plexora {

void FormPresenter::selectedDraftId(int draftId) {
    if (!m_interactor) return;
    if (auto screen = m_view.lock()) screen->showActionLoader(std::nullopt);
    std::weak_ptr<FormPresenter> weak = weakSelf();
    m_interactor->fetchDraft(
        draftId,
        Base::weakCallback(weak, [](FormPresenter& self,
                                    RIRavaRodidirov::Result<RIRavaRodidirov::WorkFlowChangeSet> result) {
            auto screen = self.m_view.lock();
            if (result) {
                if (screen) screen->hideActionLoader(true);
                self.formLoaded(result->alteredForm(), *result);
                return;
            }
            // The form stays as it is, with what was typed: the loader ends with what went wrong.
            if (screen)
                screen->completeLoading(draftFailureText(result.error()), LoaderCompletionType::error);
        }));
}

void FormPresenter::deleteDraft(int draftId,
                                Completion<RIRavaRodidirov::SingleDraftDeletionResponse> completion) {
    if (m_interactor) m_interactor->deleteDraft(draftId, std::move(completion));
}

void FormPresenter::fetchAllSavedDrafts(Completion<RIRavaRodidirov::DraftPreview> completion) {
    if (m_interactor) m_interactor->fetchDraftPreview(std::move(completion));
}

bool FormPresenter::isAppliedDraftModified() const {
    if (!m_interactor) return false;
    const auto form = m_interactor->form();
    // Without an applied draft, unsaved edits would be lost just the same.
    if (form && !form->appliedDraftId) return m_interactor->checkFormHasModified();
    return m_interactor->checkDraftHasModified();
}

std::unordered_set<std::string> FormPresenter::draftHtmlFieldNames() const {
    std::unordered_set<std::string> names;
    const auto form = m_interactor ? m_interactor->form() : std::nullopt;
    if (!form) return names;
    const auto isHtml = [](const RIRavaRodidirov::FieldProtocol& field) {
        return field.fieldType() == RIRavaRodidirov::FieldType::richText ||
               field.fieldType() == RIRavaRodidirov::FieldType::notes;
    };
    for (const auto& field : form->fields()) {
        if (!field) continue;
        if (isHtml(*field)) names.insert(field->linkName());
        if (const auto* rows = dynamic_cast<const RIRavaRodidirov::SubFormField*>(field.get()))
            for (const auto& rowField : rows->fields())
                if (rowField && isHtml(*rowField))
                    names.insert(field->linkName() + "." + rowField->linkName());
    }
    return names;
}

void FormPresenter::hideShowDraftsButton() {
    if (auto screen = m_view.lock()) screen->hideShowDraftsButton();
}

}  // namespace plexora
