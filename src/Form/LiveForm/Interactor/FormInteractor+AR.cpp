// AR downloads of the form's AR fields: the core variant chosen by the way
// the form was opened, the result handed back unchanged.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"
#include "Utilities/ZipArchiveExtractor.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Dispatch/DispatchQueue.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// Holds the caller's completion and nothing else, so a download in flight
// keeps no screen alive; without a completion the result is dropped.
template <class T>
CompletionHandler<T> adapter(std::function<void(Result<T>)> completion) {
    // Calls the completion on whatever thread the core answers on; unlike onMainQueue it makes no
    // hop, so callers that touch views must switch queues themselves.
    return [completion = std::move(completion)](Result<T> result) {
        if (completion) completion(std::move(result));
    };
}

// Which core variant a form's access type takes, and what it needs.
enum class ARVariant { form, report, record, lookup };

// The form to send and the variant its access type takes; none when there
// is no form or the way lacks an identifier it needs.
std::optional<std::pair<Form, ARVariant>> arRequest(const FormInteractor& interactor) {
    // Taken once and handed back with the variant, so the form that was checked is the form that
    // is sent, even if the engine's form changes in between.
    auto form = interactor.form();
    if (!form) return std::nullopt;
    auto variant = [&]() -> std::optional<ARVariant> {
        switch (form->accessType) {
            case FormAccessType::newRecord:
                return ARVariant::form;
            case FormAccessType::reportAddRecord:
            case FormAccessType::bulkEdit:
                // The callers dereference viewLinkName for this variant without looking again, so
                // this test is what makes that dereference valid.
                if (!interactor.viewLinkName) return std::nullopt;
                return ARVariant::report;
            case FormAccessType::editRecord:
                // Both names are needed: an edited record with a viewLinkName but no recordLinkId
                // gets no variant, and its request ends in answerARUnavailable.
                if (!interactor.viewLinkName || !interactor.recordLinkId) return std::nullopt;
                return ARVariant::record;
            case FormAccessType::lookupAddForm:
                if (!interactor.lookUpAssitant) return std::nullopt;
                return ARVariant::lookup;
            // No core call fits a form whose way of opening is unknown, so it is treated like a
            // missing identifier.
            case FormAccessType::unspecified:
                return std::nullopt;
        }
        return std::nullopt;
    }();
    if (!variant) return std::nullopt;
    return std::pair{std::move(*form), *variant};
}

// A request the form cannot make (no form, or the report or record it
// needs is unknown) still answers, on the main queue, with a failure.
template <class Completion>
void answerARUnavailable(Completion completion) {
    if (!completion) return;
    // Posted even when the caller is already on the main queue, so the completion cannot run
    // before the requesting method has returned.
    Dispatch::DispatchQueue::main().async([completion = std::move(completion)] {
        completion(Base::makeUnexpected(Base::makeError<PlexoraError::FormError>(
            PlexoraError::FormError::Case::invalidForm,
            std::string("The AR library cannot be fetched for this form."))));
    });
}

}  // namespace

namespace {

// The field with the fetched sets, or null when it is no AR field.
FieldPtr withARSets(const FieldProtocol& field, const KQFormAPIService::ARSets& sets) {
    // A null answer makes replaceFieldDefinition leave the form alone, which covers a path whose
    // field has another type by the time the sets arrive.
    const auto* ar = dynamic_cast<const ARField*>(&field);
    if (!ar) return nullptr;
    // The field is handed over as const, so the sets go into a copy that then takes its place in
    // the form.
    auto copy = mutableCopy(*ar);
    copy->arLibrary = sets;
    return copy;
}

}  // namespace

// Asks the core for a field's AR sets, writes them into the field's definition and then hands the
// result on. Alone among the AR requests here it changes the form, which is why its answer goes
// through onMainQueue and not through adapter.
void FormInteractor::fetchARSets(const FieldAccessPath& fieldAccessPath, ARSetsCompletion completion) {
    using Sets = KQFormAPIService::ARSets;
    const auto request = arRequest(*this);
    if (!request) return answerARUnavailable(std::move(completion));
    const auto& [form, variant] = *request;
    // Holds the engine strongly until the answer comes, since the sets must be written into its
    // form even if nobody else keeps it by then. The path and completion are copied because the
    // caller's arguments are gone by that time.
    auto done = onMainQueue<Sets>([self = strongSelf(), fieldAccessPath, completion](Result<Sets> result) {
        if (result)
            self->writeForm([&](std::optional<Form>& current) {
                // This is the form as it stands when the answer comes, not the copy that was sent,
                // so edits made during the request survive. It may have gone in the meantime, and
                // then nothing is written.
                if (current)
                    replaceFieldDefinition(*current, fieldAccessPath, [&](const FieldProtocol& field) {
                        return withARSets(field, *result);
                    });
            });
        // Runs after the write, so a completion that reads the form finds the new sets. A failure
        // skips the write but is still reported here.
        if (completion) completion(std::move(result));
    });
    auto& service = KQFormAPIService::shared();
    // The optionals dereferenced below were checked by arRequest for the same variant; a new
    // variant needs its check added there as well.
    switch (variant) {
        case ARVariant::form:
            service.fetchARSets(form, fieldAccessPath, std::move(done));
            break;
        case ARVariant::report:
            service.fetchARSetsForReportLinkName(*viewLinkName, fieldAccessPath, form, std::move(done));
            break;
        case ARVariant::record:
            service.fetchARSetsForRecordID(*viewLinkName, *recordLinkId, fieldAccessPath, form,
                                           std::move(done));
            break;
        case ARVariant::lookup:
            service.fetchARSets(form, fieldAccessPath, *lookUpAssitant, std::move(done));
            break;
    }
}

// Fetches one model file. The form is only read: the result goes to the completion through adapter
// and is not written into any field.
void FormInteractor::downloadARModelAsset(const ARModel& model, const FieldAccessPath& fieldAccessPath,
                                          ARDataCompletion completion) {
    const auto request = arRequest(*this);
    if (!request) return answerARUnavailable(std::move(completion));
    const auto& [form, variant] = *request;
    auto& service = KQFormAPIService::shared();
    // The engine itself is the cacher handed to the core. shared_from_this requires that it is
    // already owned by a shared_ptr, so this cannot be called from its constructor.
    auto cacher = std::static_pointer_cast<ARCacherDelegate>(shared_from_this());
    auto done = adapter(std::move(completion));
    switch (variant) {
        case ARVariant::form:
            service.downloadARModelAsset(model, fieldAccessPath, form, cacher, std::move(done));
            break;
        case ARVariant::report:
            service.downloadARModelAssetForReportLinkName(model, *viewLinkName, fieldAccessPath, form, cacher,
                                                          std::move(done));
            break;
        case ARVariant::record:
            service.downloadARModelAssetForRecordID(model, *viewLinkName, *recordLinkId, fieldAccessPath,
                                                    form, cacher, std::move(done));
            break;
        case ARVariant::lookup:
            service.downloadARModelAsset(model, fieldAccessPath, form, *lookUpAssitant, cacher,
                                         std::move(done));
            break;
    }
}

// Follows the same four variants as the model download, but passes the thumbnail's path instead of
// the model and no cacher.
void FormInteractor::downloadARModelThumbnail(const ARModel& model, const FieldAccessPath& fieldAccessPath,
                                              ARDataCompletion completion) {
    const auto request = arRequest(*this);
    if (!request) return answerARUnavailable(std::move(completion));
    const auto& [form, variant] = *request;
    auto& service = KQFormAPIService::shared();
    const auto& file = model.thumbnailFilePath;
    auto done = adapter(std::move(completion));
    switch (variant) {
        case ARVariant::form:
            service.downloadARModelThumbnail(file, fieldAccessPath, form, std::move(done));
            break;
        case ARVariant::report:
            service.downloadARModelThumbnailForReportLinkName(file, *viewLinkName, fieldAccessPath, form,
                                                              std::move(done));
            break;
        case ARVariant::record:
            service.downloadARModelThumbnailForRecordID(file, *viewLinkName, *recordLinkId, fieldAccessPath,
                                                        form, std::move(done));
            break;
        case ARVariant::lookup:
            service.downloadARModelThumbnail(file, fieldAccessPath, form, *lookUpAssitant, std::move(done));
            break;
    }
}

// Asks for the markers of the whole field, so no model is named; the engine is again passed as the
// cacher.
void FormInteractor::downloadARMarkers(const FieldAccessPath& fieldAccessPath,
                                       ARMarkersCompletion completion) {
    const auto request = arRequest(*this);
    if (!request) return answerARUnavailable(std::move(completion));
    const auto& [form, variant] = *request;
    auto& service = KQFormAPIService::shared();
    auto cacher = std::static_pointer_cast<ARCacherDelegate>(shared_from_this());
    auto done = adapter(std::move(completion));
    switch (variant) {
        case ARVariant::form:
            service.downloadARMarkers(fieldAccessPath, form, cacher, std::move(done));
            break;
        case ARVariant::report:
            service.downloadARMarkersForReportLinkName(*viewLinkName, fieldAccessPath, form, cacher,
                                                       std::move(done));
            break;
        case ARVariant::record:
            service.downloadARMarkersForRecordID(*viewLinkName, *recordLinkId, fieldAccessPath, form, cacher,
                                                 std::move(done));
            break;
        case ARVariant::lookup:
            service.downloadARMarkers(fieldAccessPath, form, *lookUpAssitant, cacher, std::move(done));
            break;
    }
}

Base::Expected<Base::Unit, Base::Error> FormInteractor::unzipFile(
    const std::string& archive, const std::string& destination, bool overwrite,
    const std::optional<std::string>& password) {
    // Uses no state of the engine: the extractor's success or error is returned as it is, and the
    // call blocks until the extractor returns.
    return ZipArchiveExtractor::unzip(archive, destination, overwrite, password);
}

}  // namespace plexora
