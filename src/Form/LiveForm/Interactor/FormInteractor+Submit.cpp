// Submission on the form engine: the submit-time checks, the wait for
// uploads and on-user-input work, the core call chosen by the way the form
// was opened, and a form button's on-click workflow. Every road ends in a
// result for the presenter, so its loader never stays up.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"
#include "Form/LiveForm/Interactor/FormUploadClientAPIHandler.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

Base::Error submissionError(std::string message) {
    return Base::makeError<PlexoraError::FormError>(PlexoraError::FormError::Case::submitFailed,
                                                    std::move(message));
}

// --- Phone numbers -----------------------------------------------------------------------------

// The region of a calling code, as the phone helper knows it.
std::string regionOf(const std::string& callingCode, const std::string& number) {
    const auto choice = PhoneCodeAssetHelper::choice(callingCode, number);
    return choice ? choice->key : std::string();
}

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Valid unless a number is there that the helper refuses; what cannot be
// judged (no calling code recognised, no digits after it) passes.
bool isValidPhoneValue(const InputValues& value, const std::string& selectedRegion = {}) {
    if (const auto* pair = value.as<PhoneInputValue>()) {
        if (isBlank(pair->number)) return true;
        const std::string joined = pair->callingCode + pair->number;
        const std::string region =
            selectedRegion.empty() ? regionOf(pair->callingCode, joined) : selectedRegion;
        return PhoneCodeAssetHelper::isValid(joined, region);
    }
    if (const auto* text = value.as<TextFieldValue>()) {
        if (isBlank(text->value)) return true;
        const auto parsed = PhoneCodeAssetHelper::parse(text->value);
        if (!parsed || parsed->callingCode.empty() || isBlank(parsed->number)) return true;
        return PhoneCodeAssetHelper::isValid(text->value, regionOf(parsed->callingCode, text->value));
    }
    return true;
}

// --- Media -------------------------------------------------------------------------------------

bool lacksFile(const std::optional<std::string>& sourcePath) {
    return !sourcePath || sourcePath->empty();
}

// A required media value without a file; anything that is not a media value
// counts as missing too, so an empty field never passes as filled.
bool missingMedia(const InputValues& value) {
    if (const auto* media = value.as<MediaFieldValue>()) return lacksFile(media->sourcePath);
    if (const auto* image = value.as<ImageFieldValue>()) return lacksFile(image->sourcePath);
    return value.isNone();
}

bool missingRowMedia(const FieldValue* value) {
    if (!value) return true;  // a row that never got a file
    if (const auto* media = mediaValue(*value)) return lacksFile(media->sourcePath);
    return false;
}

std::vector<FieldPtr> mediaFields(const std::vector<FieldPtr>& fields) {
    std::vector<FieldPtr> out;
    for (const auto& field : fields)
        if (field && isMediaField(field->fieldType())) out.push_back(field);
    return out;
}

std::vector<const SubFormField*> subForms(const Form& form) {
    std::vector<const SubFormField*> out;
    for (const auto& field : form.fields()) {
        if (field && field->fieldType() == FieldType::subForm)
            out.push_back(static_cast<const SubFormField*>(field.get()));
    }
    return out;
}

// A send that did not reach the server: no network, or the connection lost.
bool unreached(const Base::Error& error) {
    if (const auto* network = Base::errorAs<PlexoraError::NetworkError>(error))
        return network->errorCase() == PlexoraError::NetworkError::Case::notConnected;
    const auto* common = Base::errorAs<PlexoraError::CommonError>(error);
    return common && common->errorCase() == PlexoraError::CommonError::Case::connection &&
           common->detail() != PlexoraError::CommonError::timedOutDetail;
}

// Told when a send after a lost answer cannot reach the store: the entry
// may already be stored, and sent again once it can, it is not stored twice.
Base::Error mayAlreadyBeSaved() {
    return submissionError(KQLocalizedString("commonerror.timedout"));
}

void setScreenTakesEdits(const std::weak_ptr<FormInteractorOutputProtocol>& presenter, bool takesEdits) {
    auto output = presenter.lock();
    auto screen = output ? output->view() : nullptr;
    auto root = screen ? screen->rootView() : nullptr;
    if (root) root->setUserInteractionEnabled(takesEdits);
}

}  // namespace

std::vector<FieldAccessPath> FormInteractor::checkPhoneNumberValidation() const {
    const auto form = readForm();
    std::vector<FieldAccessPath> failing;
    if (!form) return failing;
    for (const auto& field : form->fields()) {
        if (!field || field->fieldType() != FieldType::phoneNumber) continue;
        const auto* phone = dynamic_cast<const PhoneNumberField*>(field.get());
        const std::string region = phone && phone->selectedCallingCode ? phone->selectedCallingCode->key : "";
        if (!isValidPhoneValue(field->getValue(), region))
            failing.push_back(FieldAccessPath::field(field->linkName()));
    }
    for (const auto* subForm : subForms(*form)) {
        for (const auto& rowField : subForm->fields()) {
            if (!rowField || rowField->fieldType() != FieldType::phoneNumber) continue;
            for (const auto& entry : subForm->getEntries()) {
                auto path =
                    FieldAccessPath::subFormField(subForm->linkName(), entry.entryId, rowField->linkName());
                const auto found = entry.values.find(path);
                if (found == entry.values.end()) continue;
                const auto* text = std::get_if<TextFieldValue>(&found->second);
                if (text && !isValidPhoneValue(InputValues(*text))) failing.push_back(std::move(path));
            }
        }
    }
    return failing;
}

std::vector<FieldAccessPath> FormInteractor::checkMandatoryMediaFields() const {
    const auto form = readForm();
    std::vector<FieldAccessPath> failing;
    if (!form) return failing;
    // A hidden field cannot be filled, so it never stops the submission.
    for (const auto& field : mediaFields(form->fields())) {
        if (field->fieldRequired() && !field->isHidden() && missingMedia(field->getValue()))
            failing.push_back(FieldAccessPath::field(field->linkName()));
    }
    for (const auto* subForm : subForms(*form)) {
        if (subForm->isHidden()) continue;
        for (const auto& rowField : mediaFields(subForm->fields())) {
            if (!rowField->fieldRequired()) continue;
            for (const auto& entry : subForm->getEntries()) {
                auto path =
                    FieldAccessPath::subFormField(subForm->linkName(), entry.entryId, rowField->linkName());
                if (const auto hidden = entry.hidden.find(path);
                    hidden != entry.hidden.end() && hidden->second)
                    continue;
                const auto found = entry.values.find(path);
                if (missingRowMedia(found == entry.values.end() ? nullptr : &found->second))
                    failing.push_back(std::move(path));
            }
        }
    }
    return failing;
}

void FormInteractor::formSubmission() {
    // One submission at a time: a double tap or an auto-submit beside a tap
    // would send the record twice.
    if (m_submissionInFlight) return;
    const auto form = readForm();
    if (form && !form->isStateless) {
        isSubmitPressed = true;
        forgetUploadsOfGoneFields();
        if (anyUploading(watcherDictionary)) {
            waitForPendingWork();
            return;
        }
        if (firstUploadError(watcherDictionary) && !submissionGoesToOfflineStore()) {
            reUploadFailedUploads();
            return;
        }
        if (!onUserInputPendingFieldAccessPaths.empty()) {
            waitForPendingWork();
            return;
        }
        // A total whose formula did not answer is asked again, never sent empty.
        if (askUnfinishedFormulasAgain()) {
            waitForPendingWork();
            return;
        }
        if (!m_unfinishedFormulas.empty()) return refusePendingWork(m_unfinishedFormulas.front().second);
    }
    formSubmit();
}

void FormInteractor::forgetUploadsOfGoneFields() {
    const auto form = readForm();
    std::erase_if(watcherDictionary, [&](const auto& entry) {
        const FieldAccessPath& path = entry.first;
        if (!form) return true;
        if (path.kind() != FieldAccessPath::Kind::subFormField) return !form->getField(path.fieldLinkName());
        const auto field = form->getField(path.subFormLinkName());
        const auto* rows = dynamic_cast<const SubFormField*>(field.get());
        return !rows || !rows->getEntry(path.entryId());
    });
}

void FormInteractor::reUploadFailedUploads() {
    const auto snapshot = watcherDictionary;
    for (const auto& [path, watcher] : snapshot) {
        if (watcher.error) uploadData(path, watcher.fileName, watcher.data, watcher.annotation);
    }
    // Uploads that could not start again (offline) end the wait at once.
    if (!anyUploading(watcherDictionary)) checkForPendingProcessAndSubmit();
}

WriteIdentity FormInteractor::sentWrite(const char* road, const Form& form) const {
    WriteBody target{form.appOwnerName,
                     form.appLinkName,
                     form.linkName,
                     std::to_string(static_cast<int>(formAccessType)),
                     viewLinkName.value_or(""),
                     recordLinkId.value_or("")};
    if (bulkRecordLinkIds) target.add(*bulkRecordLinkIds);
    if (offlineRecord) target.add(offlineRecord->id);
    return WriteIdentity(
        road, target, WriteBody{FormEncoderItem{form, std::nullopt, std::nullopt, std::nullopt}.encoded()});
}

std::string FormInteractor::submitEntry() {
    // Only a write that makes a record makes an entry (an offline entry, sent
    // or edited, is one); an edit names its records.
    switch (formAccessType) {
        case FormAccessType::newRecord:
        case FormAccessType::reportAddRecord:
        case FormAccessType::lookupAddForm:
            if (!m_submitEntry) m_submitEntry = makeWriteKey();
            return *m_submitEntry;
        case FormAccessType::editRecord:
            if (!offlineRecord) return {};
            if (!m_submitEntry) m_submitEntry = makeWriteKey();
            return *m_submitEntry;
        case FormAccessType::bulkEdit:
        case FormAccessType::unspecified:
            return {};
    }
    return {};
}

void FormInteractor::formSubmit() {
    const auto form = readForm();
    auto output = presenter.lock();
    auto fail = [&](std::string message) {
        isSubmitPressed = false;
        if (output) output->formSubmitted(submissionError(std::move(message)));
    };
    if (!form) return fail("The form is not loaded yet.");
    if (form->isStateless) {
        const auto& buttons = form->buttons;
        const auto submitButton = std::find_if(buttons.begin(), buttons.end(),
                                               [](const Button& b) { return b.type == ButtonType::submit; });
        if (submitButton == buttons.end()) return fail("The form has no submit button.");
        performAction(submitButton->linkName);
        return;
    }
    isSubmitPressed = false;

    // The key names this change of this entry (WriteKey.h): sent again as
    // it was after a time-out, it is answered as the first was; corrected,
    // it is another write of the same entry, and the store keeps the entry
    // once, as last sent.
    const auto write = sentWrite("submit", *form);
    const std::string key = writeattempts::keyFor(write, submitEntry());
    m_submitWriteKey = key;
    Form sent = *form;
    sent.writeKey = key;

    // The write's answer after the time-out's is taken when it is the
    // entry's first success; a late failure adds nothing to the time-out.
    auto answers = std::make_shared<int>(0);
    const bool toServer = !submissionGoesToOfflineStore();
    auto completion = onMainQueue<SubmitResponse>(
        [self = strongSelf(), key, write, answers, toServer](Result<SubmitResponse> result) {
            const bool late = (*answers)++ > 0;
            if (late && (!result || self->m_submitWriteKey != key)) return;
            if (!late) self->submissionEnded();
            const auto outcome = callguard::outcomeOf(result);
            writeattempts::settle(write, key, outcome);
            const bool lostBefore = self->m_submitAnswerLost;
            if (outcome == writeattempts::Outcome::unknown && toServer) self->m_submitAnswerLost = true;
            if (result && result->success()) {
                self->m_submitWriteKey.reset();
                self->m_submitEntry.reset();
                self->m_submitAnswerLost = false;
            }
            auto listener = self->presenter.lock();
            if (!listener) return;
            if (result) {
                listener->formSubmitted(*result);
            } else if (lostBefore && unreached(result.error())) {
                // The retry did not reach the store either: the send before
                // it may still be stored.
                listener->formSubmitted(mayAlreadyBeSaved());
            } else {
                listener->formSubmitted(result.error());
            }
        });
    auto fromPromise = [this](Promises::Promise<SubmitResponse> promise,
                              CompletionHandler<SubmitResponse> done) {
        auto shared = std::make_shared<CompletionHandler<SubmitResponse>>(std::move(done));
        promise
            .then([shared](const SubmitResponse& response) { (*shared)(Result<SubmitResponse>(response)); })
            .catch_([shared](const Base::Error& error) {
                (*shared)(Result<SubmitResponse>(Base::makeUnexpected(error)));
            });
        m_submissionInFlight = true;
    };
    auto& service = KQFormAPIService::shared();
    switch (formAccessType) {
        case FormAccessType::newRecord:
            // A send whose answer was lost may have made the record: kept
            // offline too, it would be sent as a second one.
            if (!isNetworkAvailable() && m_submitAnswerLost) {
                if (output) output->formSubmitted(mayAlreadyBeSaved());
                return;
            }
            if (isNetworkAvailable()) {
                m_submissionInFlight = true;
                service.submit(sent, guardedWrite(std::move(completion), Handing::asGiven));
            } else {
                // The installed store's promise, guarded here so that its
                // late answer reaches the same completion.
                auto shared = std::make_shared<CompletionHandler<SubmitResponse>>(std::move(completion));
                auto offline = ServiceLocator::offlineServices();
                auto promise =
                    offline ? offline->submitForm(sent) : OfflineServices::shared().submitForm(sent);
                fromPromise(guarded(std::move(promise), Handing::asGiven,
                                    CompletionHandler<SubmitResponse>([shared](Result<SubmitResponse> late) {
                                        (*shared)(std::move(late));
                                    })),
                            [shared](Result<SubmitResponse> result) { (*shared)(std::move(result)); });
            }
            return;
        case FormAccessType::reportAddRecord:
            if (!viewLinkName) return fail("The report to add the record to is not known.");
            m_submissionInFlight = true;
            service.submitForReportLinkName(*viewLinkName, sent,
                                            guardedWrite(std::move(completion), Handing::asGiven));
            return;
        case FormAccessType::editRecord:
            if (offlineRecord) {
                fromPromise(isNetworkAvailable()
                                ? OfflineServices::shared().submitFailedEntry(*offlineRecord, sent)
                                : OfflineServices::shared().updateForm(sent, *offlineRecord),
                            std::move(completion));
                return;
            }
            if (!viewLinkName || !recordLinkId) return fail("The record to update is not known.");
            m_submissionInFlight = true;
            service.updateRecord(*recordLinkId, *viewLinkName, sent,
                                 guardedWrite(std::move(completion), Handing::asGiven));
            return;
        case FormAccessType::bulkEdit:
            if (!viewLinkName || !bulkRecordLinkIds) return fail("The records to update are not known.");
            m_submissionInFlight = true;
            service.updateRecords(*bulkRecordLinkIds, *viewLinkName, sent,
                                  guardedWrite(std::move(completion), Handing::asGiven));
            return;
        case FormAccessType::lookupAddForm:
            if (!lookUpAssitant) return fail("The lookup field to add the record to is not known.");
            m_submissionInFlight = true;
            service.submit(*lookUpAssitant, sent, guardedWrite(std::move(completion), Handing::asGiven));
            return;
        case FormAccessType::unspecified:
            break;
    }
    fail("This form cannot be submitted from here.");
}

void FormInteractor::submissionEnded() {
    m_submissionInFlight = false;
}

void FormInteractor::performAction(const std::string& buttonLinkName) {
    const auto form = readForm();
    auto endLoader = [weak = presenter](const std::string& message) {
        auto output = weak.lock();
        auto screen = output ? output->view() : nullptr;
        if (screen) screen->completeLoading(message, LoaderCompletionType::error);
    };
    if (!form) return endLoader("The form is not loaded yet.");
    const auto& buttons = form->buttons;
    const auto button = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const Button& b) { return b.linkName == buttonLinkName; });
    if (button == buttons.end()) return endLoader("The form has no button \"" + buttonLinkName + "\".");
    // The workflow's altered form replaces the form: edits made meanwhile
    // would be lost, so the screen takes none until the answer.
    setScreenTakesEdits(presenter, false);
    KQFormAPIService::shared().executeOnClick(
        *button, *form,
        onMainQueue<WorkFlowChangeSet>([self = strongSelf(), endLoader](Result<WorkFlowChangeSet> result) {
            setScreenTakesEdits(self->presenter, true);
            auto output = self->presenter.lock();
            if (!result)
                return endLoader(result.error() ? result.error()->localizedDescription() : std::string());
            // An answer that names no form would empty the form of all that was typed.
            if (result->alteredForm().linkName.empty())
                return endLoader("The server's answer could not be read.");
            // Rows deleted on the device stay deleted whatever the workflow held.
            Form altered = withoutDeletedRows(result->alteredForm(), self->subFormDeletedEntries);
            self->writeForm([&](std::optional<Form>& current) { current = altered; });
            if (!output) return;
            output->buttonActionPerformed(WorkFlowChangeSet(result->fieldAccessPathArray(),
                                                            result->taskType(), result->formChangeSet(),
                                                            std::move(altered)));
        }));
}

bool FormInteractor::submissionGoesToOfflineStore() const {
    // An offline entry has no record to upload its files to, online or not.
    if (formAccessType == FormAccessType::editRecord && offlineRecord.has_value()) return true;
    return formAccessType == FormAccessType::newRecord && !isNetworkAvailable();
}

void FormInteractor::checkForPendingProcessAndSubmit() {
    if (!anyUploading(watcherDictionary) && isSubmitPressed) {
        if (const auto* error =
                submissionGoesToOfflineStore() ? nullptr : firstUploadError(watcherDictionary)) {
            isSubmitPressed = false;
            if (auto output = presenter.lock()) output->formSubmitted(uploadFailureToTell(*error));
        } else if (onUserInputPendingFieldAccessPaths.empty()) {
            formSubmit();
        }
    }
    checkForPendingTasksAndSaveDraft();
}

void FormInteractor::waitForPendingWork() {
    const unsigned generation = ++m_pendingWaitGeneration;
    std::weak_ptr<FormInteractor> weak = weak_from_this();
    Dispatch::DispatchQueue::main().asyncAfter(
        pendingWorkTimeout,
        Base::weakCallback(weak, [generation, activity = m_uploadActivity](FormInteractor& self) {
            self.pendingWorkTimedOut(generation, activity);
        }));
}

void FormInteractor::pendingWorkTimedOut(unsigned generation, std::uint64_t uploadActivity) {
    if (generation != m_pendingWaitGeneration) return;
    if (!isSubmitPressed && !isSaveAsDraftsPressed) return;
    const bool uploading = anyUploading(watcherDictionary);
    if (onUserInputPendingFieldAccessPaths.empty() && !uploading) return;
    // An upload still moving is waited for again, as long as it moves.
    if (onUserInputPendingFieldAccessPaths.empty() && uploadActivity != m_uploadActivity) {
        waitForPendingWork();
        return;
    }
    // The core never reported the end of this work: give up on it rather than
    // leave the loader up for good. The form keeps every value.
    abandonPendingWork(!onUserInputPendingFieldAccessPaths.empty());
}

void FormInteractor::abandonPendingWork(bool calculating) {
    refusePendingWork(
        KQLocalizedString(calculating ? "form.submit.calculationstimedout" : "form.submit.uploadtimedout"));
}

void FormInteractor::refusePendingWork(const std::string& message) {
    onUserInputPendingFieldAccessPaths.clear();
    const auto error = submissionError(message);
    auto output = presenter.lock();
    if (isSubmitPressed) {
        isSubmitPressed = false;
        if (output) output->formSubmitted(error);
    }
    if (isSaveAsDraftsPressed) {
        isSaveAsDraftsPressed = false;
        if (output) output->draftSubmitted(error);
    }
}

}  // namespace plexora
