// Field uploads on the form engine: one watcher per field, the core call by
// the way the form was opened, progress moved to the main queue, and the
// completion that stores the server path and resumes a waiting submission.
// An upload that cannot start is recorded as failed, never as running, so a
// submission neither waits for ever nor goes without the file.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"
#include "Form/LiveForm/Interactor/FormInteractorQueue.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

#include <cctype>

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// Written in front of an image's server path, placeholder words and all.
constexpr std::string_view imagePathSegment = "/sharedBy/appLinkName/viewLinkName/fieldName/image/";

// The cast to unsigned char has to stay: std::tolower is undefined for negative values, which a
// plain char can hold for any byte above 127. Only the copy is changed, so the caller's text keeps
// its case.
std::string lowercase(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Adds the image prefix only once. "a.png" becomes
// "/sharedBy/appLinkName/viewLinkName/fieldName/image/a.png", and passing that result in again
// returns it unchanged. The search ignores case and finds the segment anywhere in the path, while
// the returned path keeps its own spelling.
std::string imageSourcePath(const std::string& serverPath) {
    if (lowercase(serverPath).find(lowercase(imagePathSegment)) != std::string::npos) return serverPath;
    return std::string(imagePathSegment) + serverPath;
}

Base::Error uploadError(std::string message) {
    return Base::makeError<PlexoraError::FormError>(PlexoraError::FormError::Case::uploadFailed,
                                                    std::move(message));
}

// The field with its media value's server path set; null for kinds that
// hold no file.
FieldPtr withSourcePath(const FieldProtocol& field, const std::string& serverPath) {
    // Images are tested before the general media case because their path needs the prefix; the
    // branch below stores the server path as it came. Both branches work on a copy, since the
    // field arrives as const, and the caller must put that copy back into the form.
    if (const auto* image = dynamic_cast<const ImageField*>(&field)) {
        auto copy = mutableCopy(*image);
        copy->value.sourcePath = imageSourcePath(serverPath);
        return copy;
    }
    if (const auto* media = dynamic_cast<const MediaFieldBase*>(&field)) {
        auto copy = std::static_pointer_cast<MediaFieldBase>(media->clone());
        copy->value.sourcePath = serverPath;
        return copy;
    }
    return nullptr;
}

// Changes the form it is given and takes no lock, so it has to run inside writeForm, as
// uploadCompleted does. A path that leads to no field, row or file value leaves the form untouched
// without an error.
void storeServerPath(Form& form, const FieldAccessPath& path, const std::string& serverPath) {
    if (path.kind() == FieldAccessPath::Kind::field) {
        const auto field = form.getField(path.fieldLinkName());
        if (auto updated = field ? withSourcePath(*field, serverPath) : nullptr) form.setField(updated);
        return;
    }
    if (path.kind() != FieldAccessPath::Kind::subFormField) return;
    const auto field = form.getField(path.subFormLinkName());
    const auto* subForm = dynamic_cast<const SubFormField*>(field.get());
    // The row may have gone while its file was uploading. The lookup then gives null and the path
    // is dropped.
    const auto* entry = subForm ? subForm->getEntry(path.entryId()) : nullptr;
    if (!entry) return;
    // Row values are keyed by the whole access path, not by the field name alone, so the same path
    // serves for the lookup here and for updateEntry below.
    const auto found = entry->values.find(path);
    if (found == entry->values.end()) return;
    FieldValue value = found->second;
    if (auto* image = std::get_if<ImageFieldValue>(&value)) {
        image->sourcePath = std::string(imagePathSegment) + serverPath;
    } else if (auto* media = std::get_if<MediaFieldValue>(&value)) {
        media->sourcePath = serverPath;
    } else {
        return;
    }
    // The sub-form is reached through a const pointer, so the new value goes into a copy of it.
    // Without the setField that follows, the change would be lost with that copy.
    auto copy = mutableCopy(*subForm);
    copy->updateEntry(path.entryId(), path, std::move(value));
    form.setField(copy);
}

}  // namespace

// The screen learns a row file's new place (a form field's stays in the form).
void FormInteractor::reportRowUpload(const FieldAccessPath& path, const std::string& serverPath) {
    // Reads the form afresh, after uploadCompleted has finished its write, and reports nothing if
    // the sub-form or the screen is gone. The path does not say what kind of field it names, so
    // the type comes from the sub-form's own field definition.
    const auto form = readForm();
    const auto field = form ? form->getField(path.subFormLinkName()) : nullptr;
    const auto* rows = dynamic_cast<const SubFormField*>(field.get());
    auto output = presenter.lock();
    if (!rows || !output) return;
    const auto definition = rows->getField(path.fieldLinkName());
    const bool image = definition && definition->fieldType() == FieldType::image;
    output->uploadedData(path, image ? std::string(imagePathSegment) + serverPath : serverPath);
}

void FormInteractor::uploadData(const FieldAccessPath& path, const std::string& fileName, const Bytes& data,
                                const std::optional<std::map<std::string, std::string>>& annotationInfo) {
    // Each upload takes the next token, which tells it apart from an earlier one for the same
    // field. If upload 4 is replaced by upload 5, the watcher holds 5, and a late answer carrying
    // 4 no longer matches, so its path is not stored.
    const std::uint64_t token = ++m_lastUploadToken;
    UploadWatcher watcher{true, nullptr, fileName, data, annotationInfo, token};
    // Offline, or a request that cannot be made: the file stays with a failed
    // watcher, so the submission sends it again (or reports why it cannot).
    auto notStarted = [&](std::string reason) {
        watcher.isUploading = false;
        watcher.error = uploadError(std::move(reason));
        watcherDictionary[path] = std::move(watcher);
    };
    // This exit comes before progress 0 is shown, so it has no progress to take back. The later
    // exits each send -1 after recording the failure, because by then the screen has been told
    // that an upload began.
    if (!isNetworkAvailable()) return notStarted("The file could not be uploaded: the device is offline.");
    if (auto output = presenter.lock()) output->uploadProgress(path, 0);

    // One snapshot serves the field check, the access type and the request. A field that was found
    // implies a form, which is why the form can be dereferenced below without another test.
    const auto form = readForm();
    const auto field = form ? form->getField(path) : nullptr;
    if (!field || !isMediaField(field->fieldType())) {
        notStarted("The field \"" + path.fieldLinkName() + "\" takes no file.");
        if (auto output = presenter.lock()) output->uploadProgress(path, -1);
        return;
    }
    FormUploadRequest request{path,         fileName,     data,         std::nullopt, *form,
                              std::nullopt, std::nullopt, std::nullopt, token};
    if (field->fieldType() == FieldType::image) request.annotation = annotationInfo;
    // Stays true only if the identifiers this access type needs are present. For editRecord, a
    // view name without a record id gives false, and the upload ends as not started instead of
    // going out incomplete.
    bool known = true;
    switch (form->accessType) {
        case FormAccessType::newRecord:
            break;
        case FormAccessType::reportAddRecord:
            known = viewLinkName.has_value();
            request.reportLinkName = viewLinkName;
            break;
        case FormAccessType::editRecord:
            known = viewLinkName && recordLinkId;
            request.reportLinkName = viewLinkName;
            request.recordID = recordLinkId;
            break;
        case FormAccessType::lookupAddForm:
            known = lookUpAssitant.has_value();
            request.lookupAssistant = lookUpAssitant;
            break;
        case FormAccessType::bulkEdit:
        case FormAccessType::unspecified:
            known = false;
            break;
    }
    if (!known) {
        notStarted("Files cannot be uploaded from this form.");
        if (auto output = presenter.lock()) output->uploadProgress(path, -1);
        return;
    }
    // The watcher must be in place before the upload call. Progress and completion look it up by
    // path and token, and a report that found none would be taken for an outdated upload and its
    // task cancelled.
    watcherDictionary[path] = std::move(watcher);
    KQFormAPIService::shared().upload(
        request, std::static_pointer_cast<FormUploadResponseProtocol>(shared_from_this()),
        onMainQueue<FileUploadResponse>(
            [self = strongSelf(), path, token](Result<FileUploadResponse> result) {
                self->uploadCompleted(path, token, std::move(result));
            }));
}

void FormInteractor::percentageUploaded(const FormUploadRequest& request, float percentage,
                                        const std::shared_ptr<UploadTask>& task) {
    // If the interactor is gone by the time the report runs, the report is dropped. Path and token
    // are copied out of the request because the report may run after this call has returned.
    std::weak_ptr<FormInteractor> weak = weak_from_this();
    auto report = Base::weakCallback(weak, [path = request.fieldAccessPath, token = request.token, percentage,
                                            task](FormInteractor& self) {
        const auto found = self.watcherDictionary.find(path);
        // A replaced upload, or one whose watcher was cleared by a form reset, is no longer
        // current: its task is cancelled and -1 goes to the screen in place of the percentage.
        const bool current = found != self.watcherDictionary.end() && found->second.token == token;
        if (!current && task) task->cancel();
        if (current) ++self.m_uploadActivity;
        if (auto output = self.presenter.lock()) output->uploadProgress(path, current ? percentage : -1);
    });
    // On the main thread the report runs at once; from elsewhere it is queued there, so the
    // watcher dictionary is read on the main thread in both cases.
    if (Foundation::isMainThread()) {
        report();
    } else {
        Dispatch::DispatchQueue::main().async(std::move(report));
    }
}

void FormInteractor::uploadCompleted(const FieldAccessPath& path, std::uint64_t token,
                                     Result<FileUploadResponse> result) {
    if (auto output = presenter.lock()) output->uploadProgress(path, -1);
    const auto found = watcherDictionary.find(path);
    // Only the upload that still owns the watcher may change it or the form. The call to
    // checkForPendingProcessAndSubmit stays outside this test, so an outdated answer also lets
    // waiting work be looked at again.
    if (found != watcherDictionary.end() && found->second.token == token) {
        found->second.isUploading = false;
        if (!result) {
            // A failure may come without an error object. The general message fills in, so that
            // the watcher does not look like a finished upload.
            found->second.error =
                result.error() ? result.error() : uploadError("The file could not be uploaded.");
        } else if (!result->fileId.empty()) {
            writeForm([&](std::optional<Form>& form) {
                if (form) storeServerPath(*form, path, result->sourcePath);
            });
            if (path.kind() == FieldAccessPath::Kind::subFormField) reportRowUpload(path, result->sourcePath);
        } else {
            found->second.error = uploadError("The server kept no file.");
        }
        FormOnUserInputClientAPIHandler::Properties properties;
        // The form is read after writeForm, so on success the handler sees the new server path.
        // The handler is also run when the upload failed.
        properties.form = readForm();
        properties.fieldAccessPath = path;
        properties.recordLinkID = recordLinkId;
        properties.viewLinkName = viewLinkName;
        FormOnUserInputClientAPIHandler::executeLumo(properties, shared_from_this());
    }
    // Every end of an upload resumes a waiting submission or draft save.
    checkForPendingProcessAndSubmit();
}

}  // namespace plexora
