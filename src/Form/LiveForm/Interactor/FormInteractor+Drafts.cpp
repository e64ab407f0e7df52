// Drafts on the form engine: saving after pending work, applying a saved
// draft (it becomes the baseline of later edit checks), listing and deleting.
// Every answer reaches the presenter on the main queue, and a failed upload
// that ends a draft save is reported as the draft's failure, once.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"
#include "Form/LiveForm/Interactor/FormUploadClientAPIHandler.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/WriteKey.h"

#include <algorithm>
#include <charconv>

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

constexpr const char* statelessDraftMessage = "Draft Not Supported for Stateless Form";

// A draft request without a form still answers, so no loader stays up;
// true when it answered so.
template <class T>
bool answeredWithoutForm(const std::optional<Form>& form,
                         const FormInteractorInputProtocol::DraftCompletion<T>& completion) {
    if (form) return false;
    if (completion)
        completion(Base::makeUnexpected(Base::makeError<PlexoraError::FormError>(
            PlexoraError::FormError::Case::draftFailed, std::string("The form is not loaded yet."))));
    return true;
}

// The applied draft's id; text that is not a number counts as 0.
int draftNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    int value = 0;
    const auto* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && stop == end ? value : 0;
}

}  // namespace

void FormInteractor::saveDraftAfterCompletionOfPendingTasks() {
    const auto form = readForm();
    if (!form || form->isStateless) {
        printOnDebug(statelessDraftMessage);
        if (auto output = presenter.lock())
            output->draftSubmitted(Base::makeError<PlexoraError::FormError>(
                PlexoraError::FormError::Case::draftNotSupported, std::string(statelessDraftMessage)));
        return;
    }
    isSaveAsDraftsPressed = true;
    forgetUploadsOfGoneFields();
    if (anyUploading(watcherDictionary)) return;
    if (firstUploadError(watcherDictionary)) {
        reUploadFailedUploads();
        return;
    }
    if (!onUserInputPendingFieldAccessPaths.empty()) {
        waitForPendingWork();
        return;
    }
    saveDraft();
}

std::unordered_map<std::string, std::string> FormInteractor::getFormFieldDisplayNameDict() const {
    std::unordered_map<std::string, std::string> names;
    const auto form = readForm();
    if (!form) return names;
    for (const auto& field : form->fields()) {
        if (!field) continue;
        names[field->linkName()] = field->displayName();
        // A row's value is listed as "<sub-form>.<row>.<field>": its field is
        // found as "<sub-form>.<field>".
        if (const auto* rows = dynamic_cast<const RIRavaRodidirov::SubFormField*>(field.get()))
            for (const auto& rowField : rows->fields())
                if (rowField) names[field->linkName() + "." + rowField->linkName()] = rowField->displayName();
    }
    return names;
}

void FormInteractor::checkForPendingTasksAndSaveDraft() {
    if (anyUploading(watcherDictionary) || !isSaveAsDraftsPressed) return;
    if (const auto* failed = firstUploadError(watcherDictionary)) {
        const Base::Error error = uploadFailureToTell(*failed);
        isSaveAsDraftsPressed = false;
        if (auto output = presenter.lock()) output->draftSubmitted(error);
        return;
    }
    if (onUserInputPendingFieldAccessPaths.empty()) saveDraft();
}

void FormInteractor::saveDraft() {
    if (!isSaveAsDraftsPressed) return;
    isSaveAsDraftsPressed = false;
    const auto form = readForm();
    auto output = presenter.lock();
    // The form went (a reset) or changed kind while the save waited: say so
    // rather than leave the loader up.
    if (!form || form->isStateless) {
        if (output)
            output->draftSubmitted(Base::makeError<PlexoraError::FormError>(
                PlexoraError::FormError::Case::draftFailed,
                std::string("The form was closed before the draft was saved.")));
        return;
    }
    if (!isNetworkAvailable()) {
        if (output)
            output->draftSubmitted(
                Base::makeError<PlexoraError::NetworkError>(PlexoraError::NetworkError::Case::notConnected));
        return;
    }
    // The key names this save of this draft, as a submission's does: a
    // corrected save after a lost answer saves over the draft it made.
    if (!m_draftEntry) m_draftEntry = RIRavaRodidirov::makeWriteKey();
    const auto write = sentWrite("draft", *form);
    const std::string key = RIRavaRodidirov::writeattempts::keyFor(write, *m_draftEntry);
    m_draftWriteKey = key;
    Form sent = *form;
    sent.writeKey = key;
    auto answers = std::make_shared<int>(0);
    KQFormAPIService::shared().saveInDrafts(
        sent, RIRavaRodidirov::guardedWrite(
                  onMainQueue<SaveDraftResponse>(
                      [self = strongSelf(), key, write, answers](Result<SaveDraftResponse> result) {
                          const bool late = (*answers)++ > 0;
                          if (late && (!result || self->m_draftWriteKey != key)) return;
                          RIRavaRodidirov::writeattempts::settle(
                              write, key, RIRavaRodidirov::callguard::outcomeOf(result));
                          if (result && !result->failure()) {
                              self->m_draftWriteKey.reset();
                              // Saved, the form is the draft: its next save goes over it.
                              self->m_draftEntry.reset();
                          }
                          auto listener = self->presenter.lock();
                          if (!listener) return;
                          if (!result) return listener->draftSubmitted(result.error());
                          const auto current = self->readForm();
                          listener->draftSubmitted(*result, current && current->appliedDraftId.has_value());
                      }),
                  RIRavaRodidirov::Handing::asGiven));
}

void FormInteractor::fetchDraft(int draftId, DraftCompletion<WorkFlowChangeSet> completion) {
    const auto form = readForm();
    if (answeredWithoutForm(form, completion)) return;
    KQFormAPIService::shared().fetchDraft(
        draftId, *form,
        guarded(onMainQueue<WorkFlowChangeSet>(
                    [self = strongSelf(), draftId, completion](Result<WorkFlowChangeSet> result) {
                        if (!result) {
                            if (completion) completion(Base::makeUnexpected(result.error()));
                            return;
                        }
                        self->draftAppliedForm = result->alteredForm();
                        Form applied = result->alteredForm();
                        applied.appliedDraftId = std::to_string(draftId);
                        self->writeForm([&](std::optional<Form>& current) { current = applied; });
                        WorkFlowChangeSet changeSet(result->fieldAccessPathArray(), result->taskType(),
                                                    result->formChangeSet(), std::move(applied));
                        if (completion) completion(std::move(changeSet));
                    }),
                RIRavaRodidirov::Handing::asGiven));
}

void FormInteractor::fetchDraftPreview(DraftCompletion<DraftPreview> completion) {
    const auto form = readForm();
    if (answeredWithoutForm(form, completion)) return;
    KQFormAPIService::shared().fetchSavedDrafts(
        *form, guarded(onMainQueue<DraftPreview>([completion](Result<DraftPreview> result) {
                           if (completion) completion(std::move(result));
                       }),
                       RIRavaRodidirov::Handing::asGiven));
}

void FormInteractor::deleteDraft(int draftId, DraftCompletion<SingleDraftDeletionResponse> completion) {
    const auto form = readForm();
    if (answeredWithoutForm(form, completion)) return;
    std::weak_ptr<FormInteractor> weak = weak_from_this();
    // A delete answered after the time-out may have been made: its own answer is taken too.
    KQFormAPIService::shared().deleteDraft(
        draftId, *form,
        RIRavaRodidirov::guardedWrite(
            onMainQueue<SingleDraftDeletionResponse>(
                [weak, draftId, completion](Result<SingleDraftDeletionResponse> result) {
                    // Only a deletion that happened clears the form it was applied to.
                    if (auto self = weak.lock(); self && result) {
                        const auto current = self->readForm();
                        if (current && current->appliedDraftId &&
                            draftNumber(current->appliedDraftId) == draftId) {
                            if (auto output = self->presenter.lock()) output->resetForm();
                        }
                    }
                    if (completion) completion(std::move(result));
                }),
            RIRavaRodidirov::Handing::asGiven));
}

}  // namespace plexora
