// The default answers of the form service's submission and draft calls: the
// local backend stores what arrives, as a server would, and answers on the
// main queue. The offline store's entry calls refuse without a store.

#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/ImageDownloadAPIService.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/URL.h"
#include "Promise/Promise.h"

namespace RIRavaRodidirov {

namespace {

using PlexoraError::CommonError;

// Reported under the connection case, while a missing backend is reported under the data case, so
// a caller can tell the two refusals apart by case without reading the text.
Base::Error offlineFailure() {
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::notConnectedDetail,
                                        std::string("The device is offline."));
}

Base::Error noBackend() {
    return Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail,
                                        std::string("No form service is configured."));
}

// Hands a finished result to its completion. The call is queued even when the caller is already on
// the main thread, so a completion never runs inside the service call that received it, and
// callers may finish their own state changes first.
template <class T>
void answer(CompletionHandler<T> completion, Result<T> result) {
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), result = std::move(result)]() mutable {
            // Both captures are moved out here, which is why the lambda is mutable. The completion
            // is used up by this one call.
            completion(std::move(result));
        });
}

// The default backend while online; without one, why there is none goes
// to the completion on the main queue and the answer is null.
template <class T>
std::shared_ptr<LocalBackend> servingBackend(CompletionHandler<T>& completion) {
    // The network is checked before the backend is looked up, so a device that is offline and also
    // has no backend reports being offline. The completion comes in by reference and is moved from
    // only on the paths that return null: after a null the caller must not touch it, after a
    // backend it is still the caller's to answer.
    if (!isNetworkAvailable()) {
        answer(std::move(completion), Result<T>(Base::makeUnexpected(offlineFailure())));
        return nullptr;
    }
    auto backend = ServiceLocator::defaultBackend();
    if (!backend) answer(std::move(completion), Result<T>(Base::makeUnexpected(noBackend())));
    return backend;
}

// Runs `work` against the default backend while online; its result, or why
// there was none, goes to the completion on the main queue.
template <class T, class Work>
void served(CompletionHandler<T> completion, Work work) {
    // The work runs right here, on the calling thread, before this function returns; only the
    // answer is deferred. That is why work passed to this function may capture its arguments by
    // reference. It may return a plain T or a Result<T>, since either converts to Result<T>.
    if (auto backend = servingBackend(completion)) answer(std::move(completion), Result<T>(work(*backend)));
}

// The same for a write: a store held by another program is waited for off
// the main thread, and `work` (which owns what it writes) runs once more.
template <class T, class Work>
void servedWhenStoreFree(CompletionHandler<T> completion, Work work) {
    auto backend = servingBackend(completion);
    // The completion has already been answered at this point, so nothing more may be done with it.
    if (!backend) return;
    // A backend without a data folder gives an empty path. Joining the file name to an empty
    // folder would instead give a relative path, which names a file in the current directory.
    const auto file = backend->dataFolder().empty() ? std::filesystem::path()
                                                    : backend->dataFolder() / LocalBackend::databaseFileName;
    // The work sits behind a shared pointer because it may be run a second time after a wait. It
    // must therefore leave its captures intact, and it must hold copies, since the service call
    // may have returned by then. The captured backend pointer keeps the backend alive for as long
    // as a run is still possible.
    auto road = std::make_shared<Base::UniqueFunction<void(StoreAnswer<T>)>>(
        [backend, work = std::move(work)](StoreAnswer<T> answered) mutable {
            answered(Result<T>(work(*backend)));
        });
    // The result goes back through the main queue whichever thread the last run happened on.
    askedWhenStoreFree<T>(file, std::move(road),
                          [completion = std::move(completion)](Result<T> result) mutable {
                              answer(std::move(completion), std::move(result));
                          });
}

// Builds the success answer. The message is set only when the form has one, so an empty text is
// never passed on as a message. The choice is filled only for a submission made from a lookup.
SubmitResponse accepted(const Form& form, const std::optional<Choice>& choice = std::nullopt) {
    SuccessResponse success;
    if (!form.successMessage.empty()) success.message = form.successMessage;
    success.choice = choice;
    return SubmitResponse{success};
}

// A form with required values missing is refused as a server refuses it:
// an error on each field, nothing stored.
std::optional<SubmitResponse> refusedForMissingValues(const LocalBackend& backend, const Form& form) {
    // A refusal is a normal response holding a FailureResponse, not an error Result. Callers get a
    // value in both cases and must look inside it to learn whether the form was stored; error
    // Results are left for failures of the store or the service itself.
    auto missing = backend.missingRequiredValues(form);
    if (missing.empty()) return std::nullopt;
    FailureResponse failure;
    failure.fieldErrors = std::move(missing);
    return SubmitResponse{std::move(failure)};
}

// The check has to come before the write: once the record is submitted, a refusal could no longer
// promise that nothing was stored.
Result<SubmitResponse> submitted(LocalBackend& backend, const Form& form) {
    if (auto refused = refusedForMissingValues(backend, form)) return *refused;
    auto record = backend.submitRecord(form);
    if (!record) return Base::makeUnexpected(record.error());
    return accepted(form);
}

}  // namespace

// The form is copied into the work because the write may have to wait for the store and run after
// the caller's reference is gone. The other writes in this file copy their arguments for the same
// reason.
void KQFormAPIService::submit(const Form& form, CompletionHandler<SubmitResponse> completion) {
    servedWhenStoreFree(std::move(completion),
                        [form](LocalBackend& backend) { return submitted(backend, form); });
}

// The report's link name is not used: the record is stored exactly as by a plain submission.
void KQFormAPIService::submitForReportLinkName(const std::string&, const Form& form,
                                               CompletionHandler<SubmitResponse> completion) {
    servedWhenStoreFree(std::move(completion),
                        [form](LocalBackend& backend) { return submitted(backend, form); });
}

// The record is found from the form and its ID; the second string is not used. Required values are
// checked as for a new record, so an update cannot blank a required field.
void KQFormAPIService::updateRecord(const std::string& recordID, const std::string&, const Form& form,
                                    CompletionHandler<SubmitResponse> completion) {
    servedWhenStoreFree(std::move(completion),
                        [form, recordID](LocalBackend& backend) -> Result<SubmitResponse> {
                            if (auto refused = refusedForMissingValues(backend, form)) return *refused;
                            auto updated = backend.updateFormRecord(form, recordID);
                            if (!updated) return Base::makeUnexpected(updated.error());
                            return accepted(form);
                        });
}

void KQFormAPIService::updateRecords(const std::vector<std::string>& recordIDs,
                                     const std::string& reportLinkName, const Form& form,
                                     CompletionHandler<SubmitResponse> completion) {
    servedWhenStoreFree(std::move(completion),
                        [form, reportLinkName, recordIDs](LocalBackend& backend) -> Result<SubmitResponse> {
                            // The form holds the fields chosen to change: one of them required and
                            // left empty would empty it in every record.
                            if (auto refused = refusedForMissingValues(backend, form)) return *refused;
                            // On success this yields a list of record IDs rather than a plain
                            // confirmation. They are handed on as goneRecordIDs, so a caller that
                            // edits several records should read that list even when the answer is
                            // a success.
                            auto gone = backend.updateFormRecords(form, reportLinkName, recordIDs);
                            if (!gone) return Base::makeUnexpected(gone.error());
                            auto answer = accepted(form);
                            // Taking the SuccessResponse out directly is sound because accepted()
                            // always builds that alternative; std::get would throw for any other.
                            std::get<SuccessResponse>(answer.value).goneRecordIDs = std::move(*gone);
                            return answer;
                        });
}

// Repeats the steps of submitted() instead of calling it, because the ID of the new record is
// needed for the choice and submitted() drops it. The lookup configuration is not used.
void KQFormAPIService::submit(const LookUpAPIConfiguration&, const Form& form,
                              CompletionHandler<SubmitResponse> completion) {
    servedWhenStoreFree(std::move(completion), [form](LocalBackend& backend) -> Result<SubmitResponse> {
        if (auto refused = refusedForMissingValues(backend, form)) return *refused;
        auto record = backend.submitRecord(form);
        if (!record) return Base::makeUnexpected(record.error());
        // The new record as the lookup's picker lists it: its ID and first value.
        std::string title;
        // Takes the first non-empty text value in the form's field order and skips null fields and
        // values of other kinds. With a number field, an empty text field and then a text field
        // holding "Anna", the title is "Anna".
        for (const auto& field : form.fields()) {
            if (!field) continue;
            // The value is held while its text is read.
            const auto value = field->getValue();
            if (const auto* text = value.as<TextFieldValue>(); text && !text->value.empty()) {
                title = text->value;
                break;
            }
        }
        // When no text was found, the record ID serves as the title too, so the picker never shows
        // a blank row.
        return accepted(form, Choice{*record, title.empty() ? *record : title});
    });
}

// Nothing is written, so there is no wait for the store. The work ignores the backend, yet the
// call still goes through served(): offline or without a backend the completion gets an error, not
// an unchanged form.
void KQFormAPIService::executeOnClick(const Button&, const Form& form,
                                      CompletionHandler<WorkFlowChangeSet> completion) {
    // Without a server there is no script: the workflow leaves the form as it is.
    served(std::move(completion),
           [form](LocalBackend&) { return WorkFlowController::deviceChangeSet(form); });
}

// Without a server the row workflows have no script either: the form stays as sent.
void KQFormAPIService::executeOnAddRow(const FieldProtocol&, const Form& form, FormResponseDelegate,
                                       CompletionHandler<WorkFlowChangeSet> completion) {
    served(std::move(completion),
           [form](LocalBackend&) { return WorkFlowController::deviceChangeSet(form); });
}

// The variants for a report or a record drop their names and IDs and end in the four-argument
// executeOnAddRow, so a change to how added rows are answered belongs there.
void KQFormAPIService::executeOnAddRowForReportLinkName(const std::string&, const FieldProtocol& field,
                                                        const Form& form, FormResponseDelegate delegate,
                                                        CompletionHandler<WorkFlowChangeSet> completion) {
    executeOnAddRow(field, form, std::move(delegate), std::move(completion));
}

void KQFormAPIService::executeOnAddRowForRecordID(const std::string&, const std::string&,
                                                  const FieldProtocol& field, const Form& form,
                                                  FormResponseDelegate delegate,
                                                  CompletionHandler<WorkFlowChangeSet> completion) {
    executeOnAddRow(field, form, std::move(delegate), std::move(completion));
}

void KQFormAPIService::executeOnAddRow(const FieldProtocol& field, const Form& form,
                                       const LookUpAPIConfiguration&, FormResponseDelegate delegate,
                                       CompletionHandler<WorkFlowChangeSet> completion) {
    // Leaving out the lookup configuration is what selects the four-argument overload. Passing it
    // along would call this same function again without end.
    executeOnAddRow(field, form, std::move(delegate), std::move(completion));
}

// The row index, the field and the delegate are not used; the change set is built from the form as
// it was passed in. The other delete variants forward to this one.
void KQFormAPIService::executeOnDeleteRow(int, const FieldProtocol&, const Form& form, FormResponseDelegate,
                                          CompletionHandler<WorkFlowChangeSet> completion) {
    served(std::move(completion),
           [form](LocalBackend&) { return WorkFlowController::deviceChangeSet(form); });
}

void KQFormAPIService::executeOnDeleteRowForReportLinkName(const std::string&, int row,
                                                           const FieldProtocol& field, const Form& form,
                                                           FormResponseDelegate delegate,
                                                           CompletionHandler<WorkFlowChangeSet> completion) {
    executeOnDeleteRow(row, field, form, std::move(delegate), std::move(completion));
}

void KQFormAPIService::executeOnDeleteRowForRecordID(const std::string&, const std::string&, int row,
                                                     const FieldProtocol& field, const Form& form,
                                                     FormResponseDelegate delegate,
                                                     CompletionHandler<WorkFlowChangeSet> completion) {
    executeOnDeleteRow(row, field, form, std::move(delegate), std::move(completion));
}

void KQFormAPIService::executeOnDeleteRow(int row, const FieldProtocol& field, const Form& form,
                                          const LookUpAPIConfiguration&, FormResponseDelegate delegate,
                                          CompletionHandler<WorkFlowChangeSet> completion) {
    // As with added rows, the call without the configuration picks the other overload and so does
    // not recurse.
    executeOnDeleteRow(row, field, form, std::move(delegate), std::move(completion));
}

FormUploadResponseProtocol::~FormUploadResponseProtocol() = default;

void KQFormAPIService::upload(const FormUploadRequest& request,
                              std::weak_ptr<FormUploadResponseProtocol> delegate,
                              CompletionHandler<FileUploadResponse> completion) {
    // The local store takes the file at once: one progress report, then the answer.
    auto task = std::make_shared<UploadTask>();
    // The report comes before the file is stored because it hands the listener the task, which is
    // its chance to cancel. So 100 does not yet mean the upload succeeded: storing can still fail,
    // and only the completion tells. If the delegate is already gone, the report is skipped and
    // the upload goes on.
    if (auto listener = delegate.lock()) listener->percentageUploaded(request, 100, task);
    // This is the one place the flag is read, so a cancellation counts only if it is made during
    // the progress call above. Cancelling later does not stop the file from being stored.
    if (task->isCancelled()) {
        return answer(std::move(completion),
                      Result<FileUploadResponse>(Base::makeUnexpected(
                          Base::makeError<Base::GenericError>(std::string("The upload was cancelled.")))));
    }
    // Capturing the request by reference relies on served() running the work before it returns.
    // Moving this to servedWhenStoreFree() would require copies.
    served(std::move(completion), [&](LocalBackend& backend) -> Result<FileUploadResponse> {
        auto path = backend.storeUpload(request.form, request.fileName, request.data);
        if (!path) return Base::makeUnexpected(path.error());
        // The stored path fills both members of the response.
        return FileUploadResponse{*path, *path};
    });
}

namespace {

// The source path a form's field (or row field) value stores.
std::optional<std::string> storedSourcePath(const Form& form, const FieldAccessPath& path) {
    // A value inside a subform is reached in three steps: the subform field by its link name, the
    // row by its entry ID, then the value by the full path. A missing field, a field that is not a
    // subform, an unknown row or a row without that value each end in no path. The cast passes a
    // null field through as null.
    if (path.kind() == FieldAccessPath::Kind::subFormField) {
        const auto* rows = dynamic_cast<const SubFormField*>(form.getField(path.subFormLinkName()).get());
        const auto* entry = rows ? rows->getEntry(path.entryId()) : nullptr;
        if (!entry) return std::nullopt;
        const auto found = entry->values.find(path);
        if (found == entry->values.end()) return std::nullopt;
        const auto* media = mediaValue(found->second);
        return media ? media->sourcePath : std::nullopt;
    }
    // Kinds of path other than a plain field or a subform field give null here, and so no path.
    const auto field = path.kind() == FieldAccessPath::Kind::field ? form.getField(path) : nullptr;
    if (!field) return std::nullopt;
    // The value is kept in a local because the pointers taken from it below point into it.
    const auto value = field->getValue();
    if (const auto* image = value.as<ImageFieldValue>()) return image->sourcePath;
    if (const auto* media = value.as<MediaFieldValue>()) return media->sourcePath;
    return std::nullopt;
}

// The backend's own part of a server path (an image's path carries a prefix).
std::string keptFilePath(const std::string& sourcePath) {
    // Cuts everything before the first "/uploads/". For "/image/uploads/a.png" the match is at 6,
    // which leaves "/uploads/a.png". A path without that part is returned unchanged.
    const auto at = sourcePath.find("/uploads/");
    return at == std::string::npos ? sourcePath : sourcePath.substr(at);
}

}  // namespace

// The two strings are not used: the file is found solely through the path that the form's own
// value stores, so the form must hold the current value of the field.
void KQFormAPIService::download(const std::string&, const std::string&, const FieldAccessPath& path,
                                const Form& form, CompletionHandler<Bytes> completion) {
    served(std::move(completion), [&](LocalBackend& backend) -> Result<Bytes> {
        const auto sourcePath = storedSourcePath(form, path);
        // An unset path and an empty one both mean that no file was attached, and are answered
        // before the backend is asked.
        if (!sourcePath || sourcePath->empty())
            return Base::makeUnexpected(
                Base::makeError<Base::GenericError>(std::string("The field holds no file.")));
        return backend.uploadedFile(keptFilePath(*sourcePath));
    });
}

// Fetches the bytes as download() does, then adds the annotation if the field has one. A failure
// to read the file ends the call before the annotation is looked at.
void KQFormAPIService::downloadAnnotatedImage(const std::string&, const std::string&,
                                              const FieldAccessPath& path, const Form& form,
                                              CompletionHandler<AnnotatedResponse> completion) {
    served(std::move(completion), [&](LocalBackend& backend) -> Result<AnnotatedResponse> {
        const auto sourcePath = storedSourcePath(form, path);
        if (!sourcePath || sourcePath->empty())
            return Base::makeUnexpected(
                Base::makeError<Base::GenericError>(std::string("The field holds no file.")));
        auto bytes = backend.uploadedFile(keptFilePath(*sourcePath));
        if (!bytes) return Base::makeUnexpected(bytes.error());
        AnnotatedResponse response{std::move(*bytes), std::nullopt};
        // Annotations are read only for a plain field. An image in a subform row is still
        // returned, but with its annotation left unset.
        if (const auto field = path.kind() == FieldAccessPath::Kind::field ? form.getField(path) : nullptr) {
            const auto value = field->getValue();
            // An annotation that is present but has no entries gives an empty dictionary, which
            // differs from the unset value an image without one gets.
            if (const auto* image = value.as<ImageFieldValue>(); image && image->annotationInfo) {
                JSONDictionary annotation;
                for (const auto& [key, text] : *image->annotationInfo)
                    annotation.emplace_back(key, JSONValue(text));
                response.annotation = std::move(annotation);
            }
        }
        return response;
    });
}

void KQFormAPIService::downloadImage(const std::string& urlString, const std::string&, const std::string&,
                                     CompletionHandler<Bytes> completion) {
    const auto url = Foundation::URL::make(urlString);
    // An address that does not parse, or that has no host, is taken as a path in the backend's own
    // storage. An address with a host is fetched over the network instead.
    if (!url || !url->host() || url->host()->empty()) {
        served(std::move(completion),
               [&](LocalBackend& backend) { return backend.uploadedFile(keptFilePath(urlString)); });
        return;
    }
    // From here on the default backend plays no part, so a remote image can be fetched even when
    // none is configured.
    auto service = ImageDownloadAPIService::make(urlString, 0, std::nullopt);
    if (!service) {
        return answer(std::move(completion),
                      Result<Bytes>(Base::makeUnexpected(Base::makeError<Base::GenericError>(
                          "Only https images can be fetched: \"" + urlString + "\"."))));
    }
    // Both handlers below need the completion, but it can be moved only once, so they share it.
    // The promise either fulfils or rejects, and the handler that runs moves it out.
    auto shared = std::make_shared<CompletionHandler<Bytes>>(std::move(completion));
    service->executeWithTag()
        .then([shared](const TaggedImageData& image) {
            answer(std::move(*shared), Result<Bytes>(image.data.vector()));
        })
        .catch_([shared](const Base::Error& error) {
            answer(std::move(*shared), Result<Bytes>(Base::makeUnexpected(error)));
        });
}

// Required values are not checked here, unlike in a submission, so a form that is only partly
// filled in can be kept as a draft.
void KQFormAPIService::saveInDrafts(const Form& form, CompletionHandler<SaveDraftResponse> completion) {
    servedWhenStoreFree(std::move(completion), [form](LocalBackend& backend) -> Result<SaveDraftResponse> {
        auto saved = backend.saveDraft(form);
        if (!saved) return Base::makeUnexpected(saved.error());
        return SaveDraftResponse{SaveDraftResponse::Success{}};
    });
}

// The change set is built from what the backend returns for the draft, not from the form passed
// in, which serves only to look the draft up. Though this only reads, it waits for a busy store
// just as the writes do.
void KQFormAPIService::fetchDraft(int draftId, const Form& form,
                                  CompletionHandler<WorkFlowChangeSet> completion) {
    servedWhenStoreFree(std::move(completion), [form, draftId](LocalBackend& backend) {
        return WorkFlowController::deviceChangeSet(backend.draft(form, draftId));
    });
}

void KQFormAPIService::deleteDraft(int draftId, const Form& form,
                                   CompletionHandler<SingleDraftDeletionResponse> completion) {
    servedWhenStoreFree(std::move(completion),
                        [form, draftId](LocalBackend& backend) -> Result<SingleDraftDeletionResponse> {
                            auto deleted = backend.deleteDraft(form, draftId);
                            if (!deleted) return Base::makeUnexpected(deleted.error());
                            // The ID that was asked for is echoed back so the caller can tell
                            // which draft was removed; the second member stays unset on success.
                            return SingleDraftDeletionResponse{draftId, std::nullopt};
                        });
}

void KQFormAPIService::fetchSavedDrafts(const Form& form, CompletionHandler<DraftPreview> completion) {
    servedWhenStoreFree(std::move(completion),
                        [form](LocalBackend& backend) { return backend.drafts(form); });
}

namespace {

// The calls below report through a promise instead of a completion, so the refusal is a promise
// that is already rejected. Callers need a rejection handler to notice that the entry was not
// kept.
Promises::Promise<SubmitResponse> noOfflineStore() {
    return Promises::Promise<SubmitResponse>::error(
        Base::makeError<Base::GenericError>(std::string("No offline store is configured.")));
}

}  // namespace

// The form is neither read nor queued here, and the same holds for the two calls below: after the
// rejection the caller still has the only copy of the entry.
Promises::Promise<SubmitResponse> OfflineServices::submitForm(const Form&) {
    return noOfflineStore();
}

Promises::Promise<SubmitResponse> OfflineServices::submitFailedEntry(const OfflineRecord&, const Form&) {
    return noOfflineStore();
}

Promises::Promise<SubmitResponse> OfflineServices::updateForm(const Form&, const OfflineRecord&) {
    return noOfflineStore();
}

}  // namespace RIRavaRodidirov
