/*
 * Answers form requests without a remote server: it opens form documents, lays link or record
 * values into them, runs formulas and rules, and serves CRM, address and AR data from the local
 * backend. The base service gives default answers; the sample service replaces the form, formula,
 * rule and address ones and inherits the CRM and AR ones. An opened form passes from
 * loadSampleForm through the value helpers to WorkFlowController::deviceChangeSet. Outcomes reach
 * handlers and delegates through the main queue. One mutex guards the two slots that hold the
 * installed services, and a guarded responder lets each on-user-input run end once, by answer or
 * by time-out.
 */
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/CallGuard.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormQueryParserUtil.h"
#include "RIRavaRodidirov/Form/Services/SampleWorkflows.h"
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Form/StoredChoices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "Promise/Promise.h"

#include <charconv>
#include <map>
#include <mutex>
#include <utility>

namespace RIRavaRodidirov {

FormInfo::FormInfo(std::string linkName_, std::string displayName_, std::string appLinkName_,
                   std::string appOwner_, std::optional<ComponentOpenUrlInfo> openUrlInfo_,
                   OptionalEnvironmentInfo environmentInfo_)
    : linkName(std::move(linkName_)),
      displayName(std::move(displayName_)),
      appLinkName(std::move(appLinkName_)),
      appOwner(std::move(appOwner_)),
      openUrlInfo(std::move(openUrlInfo_)),
      environmentInfo(std::move(environmentInfo_)) {}

FormOnUserInputResponseProtocol::~FormOnUserInputResponseProtocol() = default;
KQFormAPIService::~KQFormAPIService() = default;

namespace {

// Without a server there is nothing to compute: the run ends at once.
void endChain(const FieldAccessPath& path, const std::optional<std::string>& tagId,
              FormResponseDelegate delegate) {
    // The path and tag are copied into the block because the caller's references may be gone by
    // the time the main queue runs it. The delegate is a weak pointer, so a queued end does not
    // keep the asking screen alive.
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(delegate, [path, tagId](FormOnUserInputResponseProtocol& strong) {
            strong.onUserInputChainCompleted(path, tagId);
        }));
}

}  // namespace

// The base answer to a rule run is the chain's end alone, with no start, update or completion
// before it. A responder must therefore be able to leave its waiting state on that one call.
void KQFormAPIService::computeLumoWithOnUserInput(const KelvoProperties& kelvoProperties,
                                                  const FieldAccessPath& path,
                                                  FormResponseDelegate delegate) {
    endChain(path, kelvoProperties.tagId, std::move(delegate));
}

// The form is not read. There are no properties to take a tag from here, so the end carries none.
// SampleFormService does not override this method, so the same answer holds for it.
void KQFormAPIService::executeDynamicPickList(const FieldAccessPath& path, const Form&,
                                              FormResponseDelegate delegate) {
    endChain(path, std::nullopt, std::move(delegate));
}

namespace {

Base::Error noGeocoder() {
    return Base::makeError<PlexoraError::CommonError>(PlexoraError::CommonError::Case::connection,
                                                      PlexoraError::CommonError::serverUnreachableDetail,
                                                      std::string("No geocoding service is configured."));
}

template <class Value>
void failWithoutGeocoder(CompletionHandler<Value> completionHandler) {
    // The failure is queued rather than given at once, so the handler does not run inside the call
    // that asked. Callers see the same order of events as with an answer that takes time.
    Dispatch::DispatchQueue::main().async([completion = std::move(completionHandler)]() mutable {
        completion(Base::makeUnexpected(noGeocoder()));
    });
}

}  // namespace

// The three address calls fail alike here, whatever they are asked, and their arguments go unread.
// SampleFormService overrides all three with the backend's sample addresses.
void KQFormAPIService::fetchAddress(const AddressElements&, const std::string&,
                                    CompletionHandler<AddressMapInfo> completionHandler) {
    failWithoutGeocoder(std::move(completionHandler));
}

void KQFormAPIService::fetchAddressForLatitude(double, double, const std::string&,
                                               CompletionHandler<AddressMapInfo> completionHandler) {
    failWithoutGeocoder(std::move(completionHandler));
}

void KQFormAPIService::fetchAddresses(const std::string&, const std::string&,
                                      const std::optional<std::string>&,
                                      CompletionHandler<std::vector<AddressMapInfo>> completionHandler) {
    failWithoutGeocoder(std::move(completionHandler));
}

namespace {

// The sample CRM service of the local backend answers; offline it cannot
// be reached.
template <class Value>
Result<Value> askCRMService(const std::function<Result<Value>(LocalBackend&)>& ask) {
    // The network check comes before the backend is looked for, so an offline device gets
    // notConnectedDetail even though a local backend could have answered. No backend gives
    // serverUnreachableDetail instead. Both errors are the connection case, so a caller that must
    // tell them apart has to look at the detail.
    if (!isNetworkAvailable())
        return Base::makeUnexpected(Base::makeError<PlexoraError::CommonError>(
            PlexoraError::CommonError::Case::connection, PlexoraError::CommonError::notConnectedDetail,
            std::string("The device is offline.")));
    auto backend = ServiceLocator::defaultBackend();
    if (!backend)
        return Base::makeUnexpected(Base::makeError<PlexoraError::CommonError>(
            PlexoraError::CommonError::Case::connection, PlexoraError::CommonError::serverUnreachableDetail,
            std::string("No CRM service is connected.")));
    // The question runs here, on the caller's thread, before anything is queued. This is what lets
    // the callers' lambdas capture their parameters by reference; moved into a queued block, the
    // same lambdas would read references that had ended.
    return ask(*backend);
}

// Answers on the main queue.
template <class Value>
void answerFromCRMService(CompletionHandler<Value> completionHandler, Result<Value> result) {
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completionHandler), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
}

}  // namespace

void KQFormAPIService::fetchDetailsForCRMField(ModuleType module, const std::string& crmId,
                                               CompletionHandler<CRMFieldValue> completionHandler) {
    // The value type is spelled out as a template argument because a lambda is not itself a
    // std::function, so the compiler could not deduce it. The handler is moved into one argument
    // while the other runs the question, which is fine since the question does not touch the
    // handler.
    answerFromCRMService(std::move(completionHandler),
                         askCRMService<CRMFieldValue>(
                             [&](LocalBackend& backend) { return backend.crmRecord(module, crmId); }));
}

void KQFormAPIService::fetchChoicesFromCRMForm(const std::string& searchString, const std::string&,
                                               int fromIndex, const FormInfo&, ModuleType moduleType,
                                               CompletionHandler<CRMRecords> completionHandler) {
    // One page of records: those matching the search text, from fromIndex on, with
    // crmChoiceFetchLimit as the page size. A caller reaches later pages by raising fromIndex. The
    // form info and the second string play no part in the answer.
    answerFromCRMService(std::move(completionHandler), askCRMService<CRMRecords>([&](LocalBackend& backend) {
                             return backend.crmRecords(moduleType, searchString, fromIndex,
                                                       CoreConstants::crmChoiceFetchLimit);
                         }));
}

void KQFormAPIService::fetchDetailsForCRMField(const std::string&, const FormInfo&, ModuleType moduleType,
                                               const std::string& crmId,
                                               CompletionHandler<CRMRecords> completionHandler) {
    // The same single-record read as the overload above, answered as a list so that it fits
    // callers that work with CRMRecords. A record that is found gives a list of exactly one; a
    // failed read passes its error on and does not become an empty list.
    answerFromCRMService(std::move(completionHandler),
                         askCRMService<CRMRecords>([&](LocalBackend& backend) -> Result<CRMRecords> {
                             auto record = backend.crmRecord(moduleType, crmId);
                             if (!record) return Base::makeUnexpected(record.error());
                             return CRMRecords{std::move(*record)};
                         }));
}

void KQFormAPIService::fetchForBulkEditingRecordsIn(const Reports::ReportInfo&, const std::string&,
                                                    CompletionHandler<Form> completionHandler) {
    // The base service fails with a generic error, not a connection error, so a caller that treats
    // connection errors as worth another try will not do so here. SampleFormService overrides this
    // with a real form.
    Dispatch::DispatchQueue::main().async([completion = std::move(completionHandler)]() mutable {
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(
            std::string("The form service does not answer bulk edits."))));
    });
}

namespace {

// Without a server there are no AR models: every download fails, once.
template <class T>
void noARService(CompletionHandler<T> completion) {
    // The error has the same case and detail as an unreachable CRM service or geocoder; the three
    // differ in their message. The template serves both raw data downloads and marker downloads.
    Dispatch::DispatchQueue::main().async([completion = std::move(completion)]() mutable {
        completion(Base::makeUnexpected(Base::makeError<PlexoraError::CommonError>(
            PlexoraError::CommonError::Case::connection, PlexoraError::CommonError::serverUnreachableDetail,
            std::string("No AR service is configured."))));
    });
}

}  // namespace

namespace {

// The local backend serves a form's AR models as a page's: from the AR
// folder of the form's application, unpacked by the form's cacher.
void answerARModel(const ARModel& model, const Form& form, std::shared_ptr<ARCacherDelegate> cacher,
                   CompletionHandler<Foundation::Data> completion) {
    auto backend = ServiceLocator::defaultBackend();
    // With no backend the handler is moved away and the function returns, so the move further down
    // cannot take it a second time. The handler is thus given to exactly one of the two paths.
    if (!backend) return noARService(std::move(completion));
    // The backend call is made for a page, so the form is described as one. The owner and
    // application link name are filled in and the page's other members keep their defaults.
    Reports::PageInfo application;
    application.appOwner = form.appOwnerName;
    application.appLinkName = form.appLinkName;
    backend->downloadARModelAssets(
        model.fileURL, {}, application, std::move(cacher),
        [completion = std::move(completion)](Result<Foundation::Data> answer) mutable {
            // The backend may answer on whatever thread it finishes on, so the answer is moved to
            // the main queue before the handler sees it.
            Dispatch::DispatchQueue::main().async(
                [completion = std::move(completion), answer = std::move(answer)]() mutable {
                    completion(std::move(answer));
                });
        });
}

}  // namespace

// The four model downloads, for a plain form, a report, a record and a lookup, all end in
// answerARModel with the model, the form and the cacher. The field path, report name, record id
// and lookup configuration do not change which file is fetched, so a change to one variant alone
// would make them differ.
void KQFormAPIService::downloadARModelAsset(const ARModel& model, const FieldAccessPath&, const Form& form,
                                            std::shared_ptr<ARCacherDelegate> cacher,
                                            CompletionHandler<Foundation::Data> c) {
    answerARModel(model, form, std::move(cacher), std::move(c));
}
void KQFormAPIService::downloadARModelAssetForReportLinkName(const ARModel& model, const std::string&,
                                                             const FieldAccessPath&, const Form& form,
                                                             std::shared_ptr<ARCacherDelegate> cacher,
                                                             CompletionHandler<Foundation::Data> c) {
    answerARModel(model, form, std::move(cacher), std::move(c));
}
void KQFormAPIService::downloadARModelAssetForRecordID(const ARModel& model, const std::string&,
                                                       const std::string&, const FieldAccessPath&,
                                                       const Form& form,
                                                       std::shared_ptr<ARCacherDelegate> cacher,
                                                       CompletionHandler<Foundation::Data> c) {
    answerARModel(model, form, std::move(cacher), std::move(c));
}
void KQFormAPIService::downloadARModelAsset(const ARModel& model, const FieldAccessPath&, const Form& form,
                                            const LookUpAPIConfiguration&,
                                            std::shared_ptr<ARCacherDelegate> cacher,
                                            CompletionHandler<Foundation::Data> c) {
    answerARModel(model, form, std::move(cacher), std::move(c));
}
// Thumbnails and markers, unlike the models above, are not asked of the backend: each of these
// calls fails through noARService, even when a backend is there that can serve the model itself.
void KQFormAPIService::downloadARModelThumbnail(const std::string&, const FieldAccessPath&, const Form&,
                                                CompletionHandler<Foundation::Data> c) {
    noARService(std::move(c));
}
void KQFormAPIService::downloadARModelThumbnailForReportLinkName(const std::string&, const std::string&,
                                                                 const FieldAccessPath&, const Form&,
                                                                 CompletionHandler<Foundation::Data> c) {
    noARService(std::move(c));
}
void KQFormAPIService::downloadARModelThumbnailForRecordID(const std::string&, const std::string&,
                                                           const std::string&, const FieldAccessPath&,
                                                           const Form&,
                                                           CompletionHandler<Foundation::Data> c) {
    noARService(std::move(c));
}
void KQFormAPIService::downloadARModelThumbnail(const std::string&, const FieldAccessPath&, const Form&,
                                                const LookUpAPIConfiguration&,
                                                CompletionHandler<Foundation::Data> c) {
    noARService(std::move(c));
}
void KQFormAPIService::downloadARMarkers(const FieldAccessPath&, const Form&,
                                         std::shared_ptr<ARCacherDelegate>, CompletionHandler<ARMarkers> c) {
    noARService(std::move(c));
}
void KQFormAPIService::downloadARMarkersForReportLinkName(const std::string&, const FieldAccessPath&,
                                                          const Form&, std::shared_ptr<ARCacherDelegate>,
                                                          CompletionHandler<ARMarkers> c) {
    noARService(std::move(c));
}
void KQFormAPIService::downloadARMarkersForRecordID(const std::string&, const std::string&,
                                                    const FieldAccessPath&, const Form&,
                                                    std::shared_ptr<ARCacherDelegate>,
                                                    CompletionHandler<ARMarkers> c) {
    noARService(std::move(c));
}
void KQFormAPIService::downloadARMarkers(const FieldAccessPath&, const Form&, const LookUpAPIConfiguration&,
                                         std::shared_ptr<ARCacherDelegate>, CompletionHandler<ARMarkers> c) {
    noARService(std::move(c));
}

namespace {

// The library the form's definition gives the AR field (in a sub-form, its
// field definition, shared by every row).
Result<KQFormAPIService::ARSets> definedARSets(const Form& form, const FieldAccessPath& path) {
    // The field stays null when the path is neither a plain field nor a row path, or when the
    // named sub-form is not one. dynamic_cast of a null pointer gives null, so all of these cases,
    // and a field of another kind, meet in the single "No AR field there." error below.
    FieldPtr field;
    if (path.kind() == FieldAccessPath::Kind::field) {
        field = form.getField(path.fieldLinkName());
    } else if (path.isRowPath()) {
        const auto* rows = dynamic_cast<const SubFormField*>(form.getField(path.subFormLinkName()).get());
        if (rows) field = rows->getField(path.fieldLinkName());
    }
    const auto* ar = dynamic_cast<const ARField*>(field.get());
    if (!ar)
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("No AR field there.")));
    return ar->arLibrary;
}

void answerARSets(const Form& form, const FieldAccessPath& path,
                  CompletionHandler<KQFormAPIService::ARSets> completion) {
    // The library is read while the block is being built, not when it runs. The block therefore
    // owns a finished result and holds no reference to the form or the path, both of which the
    // caller may drop after this returns.
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), result = definedARSets(form, path)]() mutable {
            completion(std::move(result));
        });
}

}  // namespace

// The four variants read the sets from the form in hand and from nothing else, so a report name,
// record id or lookup configuration makes no difference. Changes to the library show up here only
// through the form that is passed in.
void KQFormAPIService::fetchARSets(const Form& form, const FieldAccessPath& path,
                                   CompletionHandler<ARSets> completion) {
    answerARSets(form, path, std::move(completion));
}
void KQFormAPIService::fetchARSetsForReportLinkName(const std::string&, const FieldAccessPath& path,
                                                    const Form& form, CompletionHandler<ARSets> completion) {
    answerARSets(form, path, std::move(completion));
}
void KQFormAPIService::fetchARSetsForRecordID(const std::string&, const std::string&,
                                              const FieldAccessPath& path, const Form& form,
                                              CompletionHandler<ARSets> completion) {
    answerARSets(form, path, std::move(completion));
}
void KQFormAPIService::fetchARSets(const Form& form, const FieldAccessPath& path,
                                   const LookUpAPIConfiguration&, CompletionHandler<ARSets> completion) {
    answerARSets(form, path, std::move(completion));
}

OfflineFormServices::~OfflineFormServices() = default;

namespace {

using PlexoraError::CommonError;

Base::Error notConnected() {
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::notConnectedDetail,
                                        std::string("The device is offline."));
}

// The sample application's definition of the form the info names.
Result<Form> loadSampleForm(const FormInfo& info) {
    // Without a backend there is no document, so the caller gets the same "No form named" error as
    // for an unknown link name. The component is built just to carry the owner, application, link
    // name and environment to the backend; the flag and theme colour in it are fillers.
    auto backend = ServiceLocator::defaultBackend();
    const Component component(Application::minimal(info.appOwner, info.appLinkName), info.linkName,
                              info.displayName, ComponentType::form, false, ThemeColor{},
                              info.environmentInfo, std::nullopt, std::nullopt);
    const auto json = backend ? backend->formDefinition(component) : std::nullopt;
    if (!json) {
        return Base::makeUnexpected(Base::makeError<CommonError>(CommonError::Case::data,
                                                                 CommonError::invalidInputDetail,
                                                                 "No form named \"" + info.linkName + "\"."));
    }
    auto form = FormDocument::parse(*json);
    // The messages prefer the display name and fall back to the link name when it is empty. The
    // bulk edit and lookup fetches pass an empty display name, so their errors quote the link
    // name.
    const std::string name = info.displayName.empty() ? info.linkName : info.displayName;
    // A document that cannot be read (a repeated link name, an unknown kind)
    // is refused with what is wrong with it.
    if (!form)
        return Base::makeUnexpected(Base::makeError<CommonError>(
            CommonError::Case::data, CommonError::invalidInputDetail,
            "The form \"" + name + "\" cannot be opened: " + form.error()->localizedDescription() + "."));
    // A form that names no form, or has nothing to fill in, could never be
    // submitted: refused here with the reason instead of taking input.
    if (form->linkName.empty())
        return Base::makeUnexpected(Base::makeError<CommonError>(
            CommonError::Case::data, CommonError::invalidInputDetail,
            "The form \"" + name + "\" cannot be opened: its document names no form."));
    // This check follows the parse and the link name check, so the first thing wrong with a
    // document is the one reported. Every form returned from here has a link name and at least one
    // field.
    if (form->fields().empty())
        return Base::makeUnexpected(
            Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail,
                                         "The form \"" + name + "\" cannot be opened: it has no fields."));
    // The query as the link wrote it: its parameters are split first and each
    // decoded once, so an escaped "&", "=", "%" or "+" stays in its value.
    if (info.openUrlInfo)
        form->openUrlQueryString = info.openUrlInfo->encodedQueryString ? info.openUrlInfo->encodedQueryString
                                                                        : info.openUrlInfo->queryString;
    // The form leaves here with the document's own values, and its link's query is stored but not
    // yet applied. deliverWithQueryValues applies it for new entries, while the record and bulk
    // edit paths do not go through it.
    return form;
}

template <class T>
void deliver(CompletionHandler<T> completion, Result<T> result) {
    // The common way out for this file's results. The result is moved into the block, so it does
    // not depend on the caller's locals, and the handler runs after the current main-queue work
    // rather than inside the call.
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
}

// The CRM record a stored display text names, with its id and fields, when
// the CRM module holds one of that text; else the text alone.
std::optional<CRMFieldValue> storedCRMRecord(const CRMFieldValue& stored, const LocalBackend& backend) {
    // Asks for one page of up to 50 records from index 0, using the display text as the search
    // text, then takes the first whose text is equal to it, not merely similar. Of two records
    // with the same text the earlier one wins. A failed read falls through to the stored value, so
    // opening the record does not fail because of it.
    const auto page = backend.crmRecords(stored.moduleType, stored.displayText, 0, 50);
    if (page)
        for (const auto& record : *page)
            if (record.displayText == stored.displayText) return record;
    return stored;
}

// Whether the field's choices are the pages of a looked-up form's records:
// a choice put among them would stand in the place of the first page's first
// record, which would never be listed.
bool offersPages(const FieldProtocol& field) {
    // A field that is not a choice field gives a null cast and so false. The settings are read
    // after that check because they exist on choice fields alone.
    const auto* choices = dynamic_cast<const ChoiceFieldProtocol*>(&field);
    return choices && choices->lookupSettings().isLookupField;
}

// A stored choice the form no longer offers: the record holds it, so the
// edit keeps it chosen and offers it among the choices (a lookup lists it
// with its pages), and a save left untouched stores it again. None when the
// field takes no choice.
InputValues storedChoices(std::string_view text, const FieldProtocol& field) {
    const bool pages = offersPages(field);
    // Finds a stored text among the choices by key or by value, since either may have been stored.
    // With choices Red and Blue, "Red" returns the existing choice, while "Teal" is appended as a
    // choice whose key and value are both "Teal". For a lookup the new choice is returned without
    // being appended. It returns a copy because a later push_back may move the list's elements.
    const auto kept = [pages](ChoiceList& choices, const std::string& stored) {
        for (const auto& choice : choices)
            if (choice.key == stored || choice.value == stored) return choice;
        if (pages) return Choice{stored, stored};
        choices.push_back(Choice{stored, stored});
        return choices.back();
    };
    // The work is done on a copy of the field's value, choices included, and the field itself is
    // left alone; the caller stores the returned value. The selection is emptied first, or the
    // form's default choices would be mixed with the record's.
    if (const auto* multi = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field)) {
        auto value = multi->choiceValue();
        value.selectedChoices.clear();
        // Stored as the chosen values joined by ", ", as the form reads them.
        for (const auto& part : chosenTexts(value.choices, text))
            value.selectedChoices.push_back(kept(value.choices, part));
        return value;
    }
    if (const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field)) {
        auto value = single->choiceValue();
        value.selectedChoice = kept(value.choices, std::string(text));
        return value;
    }
    return InputValues::none();
}

// The chosen choices a record keeps beside a choice field's text, chosen
// again by key: the field's own choice of that key, else the kept one,
// offered among the choices as storedChoices offers one. None when the field
// takes no choice or the record keeps none that still spell the text.
InputValues keptChoices(std::string_view text, const std::string* kept, const FieldProtocol& field) {
    // At most one of the two casts is used: multi is tried first, and multi != nullptr also tells
    // readStoredChoices whether to expect several choices.
    const auto* multi = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field);
    const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field);
    if (!kept || (!multi && !single)) return InputValues::none();
    const auto chosen = readStoredChoices(*kept, text, multi != nullptr);
    if (!chosen) return InputValues::none();
    const bool pages = offersPages(field);
    // Matches by key alone, unlike storedChoices, which has just a text to go by. A choice whose
    // text was changed in the form since the save is thus found by its key and comes back with the
    // form's current text. A key the form no longer has brings back the stored choice, appended
    // unless the field lists pages.
    const auto offered = [pages](ChoiceList& choices, const Choice& stored) {
        for (const auto& choice : choices)
            if (choice.key == stored.key) return choice;
        if (!pages) choices.push_back(stored);
        return stored;
    };
    if (multi) {
        auto value = multi->choiceValue();
        value.selectedChoices.clear();
        for (const auto& choice : *chosen) value.selectedChoices.push_back(offered(value.choices, choice));
        return value;
    }
    auto value = single->choiceValue();
    // A single choice takes the first entry, so readStoredChoices must give at least one whenever
    // it gives a list. The multi case above also works with an empty list.
    value.selectedChoice = offered(value.choices, chosen->front());
    return value;
}

// The chosen choices kept beside the values, by the column they belong to,
// taken out of the values; a column of the form's own of such a name stays.
std::map<std::string, std::string, std::less<>> takeKeptChoices(
    const Form& form, std::vector<std::pair<std::string, std::string>>& values) {
    // The comparator std::less<> lets keptFor search by string_view without building a string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> kept;
    // Filters and collects in one pass: an entry goes into the map exactly when it is erased. The
    // form is asked for the full column name first, so a real field that happens to be named like
    // a choices column keeps its value. If two entries belong to the same column, emplace keeps
    // the first and the second is dropped.
    std::erase_if(values, [&](const std::pair<std::string, std::string>& entry) {
        const auto column = storedChoicesColumn(entry.first);
        if (!column || form.getField(entry.first)) return false;
        kept.emplace(std::string(*column), entry.second);
        return true;
    });
    return kept;
}

const std::string* keptFor(const std::map<std::string, std::string, std::less<>>& kept,
                           std::string_view column) {
    // The returned pointer points into the map, so it is good for as long as the map is unchanged.
    // Null means that no choices were kept for the column, which keptChoices takes as a reason to
    // answer none.
    const auto found = kept.find(column);
    return found == kept.end() ? nullptr : &found->second;
}

// A file a record keeps, by its stored path: the edit shows it and a save
// left untouched keeps it. None when the field takes no file.
InputValues storedFile(const std::string& path, const FieldProtocol& field) {
    MediaFieldValueProtocol stored;
    stored.sourcePath = path;
    // The file name is what follows the last slash: "a/b/photo.png" gives "photo.png". Without a
    // slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is used as the
    // name.
    stored.fileName = path.substr(path.find_last_of('/') + 1);
    // Image fields are tested before media fields so that an image gets its own value type even if
    // its field is a media field too. The cast assigns just the part the value types share; the
    // image value's other members keep their defaults.
    if (dynamic_cast<const ImageField*>(&field)) {
        ImageFieldValue image;
        static_cast<MediaFieldValueProtocol&>(image) = stored;
        return image;
    }
    if (dynamic_cast<const MediaFieldBase*>(&field)) {
        MediaFieldValue media;
        static_cast<MediaFieldValueProtocol&>(media) = stored;
        return media;
    }
    return InputValues::none();
}

// An AR model a record keeps, by its name: the library's model of that
// name, else the name alone, so an untouched save keeps it. None when the
// field takes no model.
InputValues storedModel(const std::string& name, const FieldProtocol& field) {
    const auto* ar = dynamic_cast<const ARField*>(&field);
    if (!ar) return InputValues::none();
    ARFieldValue value;
    // The first model of that name wins: once value.model is set the condition stays false, and
    // the remaining sets are walked without effect. A name found in two sets therefore gives the
    // model of the earlier set.
    for (const auto& set : ar->arLibrary)
        for (const auto& model : set.models)
            if (!value.model && model.name == name) value.model = model;
    if (!value.model) {
        value.model.emplace();
        value.model->name = name;
    }
    return value;
}

// A record's sub-form rows laid into its form in place of the form's own:
// the stored values named "<sub-form>.<row number from 1>.<field>", each
// parsed by its row field's kind. A record stored without rows is edited
// without them. The other values are left for the form's own fields.
std::vector<std::pair<std::string, std::string>> withRecordRows(
    Form& form, const std::vector<std::pair<std::string, std::string>>& values,
    const std::map<std::string, std::string, std::less<>>& kept) {
    // Rows are keyed by number in a map, so they come out in numeric order with 10 after 9,
    // whatever order the stored columns have. The numbers give the order and nothing more: rows
    // stored as 1 and 3 become two neighbouring rows.
    std::vector<std::pair<std::string, std::string>> rest;
    std::map<std::string, std::map<long long, std::vector<std::pair<std::string, std::string>>>> rows;
    for (const auto& [column, text] : values) {
        // For "Items.2.Price" the first dot is at 5 and the second at 7, so digits is the one
        // character from index 6, "2", and the value goes to rows["Items"][2]. With fewer than two
        // dots second is npos, digits stays empty and the column is left for the other fields.
        const auto first = column.find('.');
        const auto second = first == std::string::npos ? first : column.find('.', first + 1);
        long long number = 0;
        const auto digits = second == std::string::npos
                                ? std::string_view()
                                : std::string_view(column).substr(first + 1, second - first - 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // A column counts as a row's cell when its middle part is a whole number of at least 1 and
        // its first part names a sub-form. "Items.2x.Price" fails because parsing stops before the
        // x, "Items.0.Price" because rows count from 1, and an overflowing number because
        // from_chars reports an error. What fails is passed on, not dropped, as withRecordParts
        // may still want it.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || number < 1 ||
            !asSubFormField(form.getField(std::string_view(column).substr(0, first)))) {
            rest.emplace_back(column, text);
            continue;
        }
        rows[column.substr(0, first)][number].emplace_back(column, text);
    }
    for (const auto& field : form.fields()) {
        const auto subForm = asSubFormField(field);
        if (!subForm) continue;
        auto copy = mutableCopy(*subForm);
        // The sub-form is copied, and every row the form came with is removed, before any stored
        // row goes in. Otherwise the form's default rows would stand beside the record's and be
        // saved with them. For a sub-form without stored rows, rows[...] gives an empty map and
        // the copy stays without rows.
        copy->deleteAllEntries();
        for (const auto& [number, cells] : rows[subForm->linkName()]) {
            auto entry = SubFormField::createEmptyEntry(copy->linkName(), copy->fields(), std::nullopt,
                                                        copy->hiddenOnLoad);
            for (const auto& [column, text] : cells) {
                // Everything after the second dot is the field's name, so "Items.2.Price" gives
                // "Price" and further dots would stay in the name. A column whose field is no
                // longer in the sub-form is skipped and the rest of its row is still filled.
                const std::string name = column.substr(column.find('.', column.find('.') + 1) + 1);
                const auto definition = copy->getField(name);
                if (!definition) continue;
                // The three readings are tried from the most exact to the loosest: choices kept by
                // key, then the text parsed by the field's kind, then the text kept as a choice
                // that is no longer offered. kept is searched by the full column name, row number
                // included, so each row finds its own choices.
                auto input = keptChoices(text, keptFor(kept, column), *definition);
                if (input.isNone()) input = Form::createInputValue(text, *definition, std::nullopt);
                if (input.isNone() && !text.empty()) input = storedChoices(text, *definition);
                // The value is stored under a path holding the new entry's id, which
                // createEmptyEntry has just given it. The stored row number is not part of the
                // path, so nothing after this point can be found by it.
                if (auto stored = InputValues::getFieldValue(input))
                    entry.values.emplace(FieldAccessPath::subFormField(copy->linkName(), entry.entryId, name),
                                         *stored);
            }
            copy->appendEntry(std::move(entry));
        }
        form.setField(std::move(copy));
    }
    return rest;
}

// A record's names and addresses laid into its form in place of the form's
// own: each part stored as "<field>.<part>". A record that keeps only the
// joined text (stored before its parts were) shows it in the first text
// part rather than losing it. The other values are left for other fields.
std::vector<std::pair<std::string, std::string>> withRecordParts(
    Form& form, const std::vector<std::pair<std::string, std::string>>& values) {
    const auto compositeOf = [&](std::string_view linkName) {
        return std::dynamic_pointer_cast<const CompositeFieldBase>(form.getField(linkName));
    };
    std::vector<std::pair<std::string, std::string>> rest;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> parts;
    std::map<std::string, std::string> whole;
    for (const auto& [column, text] : values) {
        const auto dot = column.find('.');
        // When there is no dot, substr(0, npos) is the whole column, so one test serves both
        // forms. "Name.first" goes to parts["Name"] as "first", and plain "Name" goes to whole. A
        // column whose first part is no composite field is handed back untouched.
        if (!compositeOf(std::string_view(column).substr(0, dot))) {
            rest.emplace_back(column, text);
        } else if (dot == std::string::npos) {
            whole[column] = text;
        } else {
            parts[column.substr(0, dot)].emplace_back(column.substr(dot + 1), text);
        }
    }
    for (const auto& field : form.fields()) {
        const auto composite = std::dynamic_pointer_cast<const CompositeFieldBase>(field);
        // A composite field about which the record says nothing is left as the form defines it,
        // defaults included. One with any stored part or joined text is rebuilt from the record
        // alone.
        if (!composite || (!parts.count(field->linkName()) && !whole.count(field->linkName()))) continue;
        auto copy = mutableCopy(*composite);
        // Text and choice parts are emptied before the stored ones go in, so a part the record
        // does not hold opens empty and does not show the form's default as if it had been saved.
        for (auto& sub : copy->subFieldList) {
            if (auto* text = std::get_if<TextFieldValue>(&sub.value)) text->value.clear();
            if (auto* choice = std::get_if<SingleSelectChoiceFieldValue>(&sub.value))
                choice->selectedChoice.reset();
        }
        // Stored parts take precedence: the joined text is used when the record has no parts at
        // all for this field. With both present, using the joined text too would repeat the whole
        // in one part.
        if (const auto stored = parts.find(field->linkName()); stored != parts.end()) {
            for (const auto& [part, text] : stored->second) {
                auto value = Form::createInputValue(text, *copy, part);
                // A prefix or country the list no longer offers is the record's
                // all the same: kept and offered, or the next save drops it.
                if (value.isNone() && !text.empty())
                    if (const auto* sub = copy->subField(part); sub && sub->choiceValue()) {
                        auto kept = *sub->choiceValue();
                        kept.choices.push_back(Choice{text, text});
                        kept.selectedChoice = kept.choices.back();
                        value = std::move(kept);
                    }
                // A part the field cannot take, such as one no longer in the form, gives none and
                // is passed over, so the other parts still open.
                if (!value.isNone()) (void)copy->storeSubFieldValue(part, value);
            }
        } else if (const auto& text = whole[field->linkName()]; !text.empty()) {
            for (auto& sub : copy->subFieldList)
                if (auto* first = std::get_if<TextFieldValue>(&sub.value)) {
                    // The joined text goes whole into the first text part and the loop stops
                    // there. "Ann Lee" would open with both words in that part, for the user to
                    // divide, since the text does not say where one part ends.
                    first->value = text;
                    break;
                }
        }
        form.setField(std::move(copy));
    }
    return rest;
}

// A record's stored values laid into its form: each value parsed by its
// field's kind; a text that does not fit its field leaves the field empty.
Result<Form> withRecordValues(Result<Form> form, const std::string& reportLinkName,
                              const std::string& recordID) {
    // A form that failed to load is returned as it came, so callers can pass loadSampleForm's
    // result straight in. Without a backend the form also comes back unchanged, and its access
    // type is then not set to an edit.
    if (!form) return form;
    auto backend = ServiceLocator::defaultBackend();
    if (!backend) return form;
    auto values = backend->recordValues(form->appOwnerName, form->appLinkName, reportLinkName, recordID);
    if (!values) return Base::makeUnexpected(values.error());
    // The kept choices are taken out first, so that neither the row nor the part helper sees them
    // as values. Rows are laid in next and names and addresses after them, each helper handing on
    // what it did not use. The loop below gets what is left for the plain fields.
    const auto kept = takeKeptChoices(*form, *values);
    for (const auto& [column, text] : withRecordParts(*form, withRecordRows(*form, *values, kept))) {
        auto field = form->getField(column);
        if (!field) continue;
        // Kept choices go first since they know the key, while the text alone may fit more than
        // one choice. The plain parse follows, and the fallbacks below run only while the value is
        // still none.
        auto value = keptChoices(text, keptFor(kept, column), *field);
        if (value.isNone()) value = Form::createInputValue(text, *field, std::nullopt);
        // A record stored without a choice holds none, not the form's own.
        if (const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(field.get());
            single && value.isNone() && text.empty()) {
            auto cleared = single->choiceValue();
            cleared.selectedChoice.reset();
            value = std::move(cleared);
        }
        // The fallbacks do not compete: each returns none for a field of another kind, so a file
        // field passes storedChoices and is taken by storedFile. Empty text skips them all,
        // otherwise an empty value would become an empty choice, file or model.
        if (value.isNone() && !text.empty()) value = storedChoices(text, *field);
        if (value.isNone() && !text.empty()) value = storedFile(text, *field);
        if (value.isNone() && !text.empty()) value = storedModel(text, *field);
        if (value.isNone()) continue;
        // A CRM value without an id was read from display text alone. The backend is asked for the
        // record of that text so that the edit has its id and fields again; a value that already
        // has an id is left as it is.
        if (const auto* crm = value.as<std::optional<CRMFieldValue>>(); crm && *crm && (*crm)->id.empty())
            value = storedCRMRecord(**crm, *backend);
        // setValueFor gives a new field instead of changing the old one, and a null result leaves
        // the form's field in place. The new field has to be put back with setField or the value
        // would be lost.
        if (auto filled = field->setValueFor(value)) form->setField(std::move(filled));
    }
    // Set after the values are in, and set here rather than by the callers, so every form filled
    // from a record through a backend is marked as an edit.
    form->accessType = FormAccessType::editRecord;
    return form;
}

// A new entry opened from a link starts with the values its query names:
// "field=text", or "field.subfield=text" for a part of a name or an address.
// Names that are no field, texts a field does not take and the form's own
// settings in the same query change nothing.
Result<Form> withQueryValues(Result<Form> form, LocalBackend* backend = nullptr) {
    if (!form || !form->openUrlQueryString) return form;
    const auto values = FormQueryParserUtil::fetchQueryStringParameters(*form->openUrlQueryString);
    if (!values) return form;
    // The owner is copied out because the reader below is used while fillFromLink changes the
    // form, and it should not depend on the form during that time.
    const std::string owner = form->appOwnerName;
    // A lookup's value names a record of the form it looks up, as its sheet lists them.
    const auto records = [backend, owner](const FieldProtocol& field, const std::string& text) {
        // Returns the records a text names in the looked-up form. With no backend, a field that is
        // no choice field or a failed read, the list is empty, so a lookup that cannot be read
        // counts as naming no record and does not make the form fail to open.
        const auto* lookup = dynamic_cast<const ChoiceFieldProtocol*>(&field);
        if (!backend || !lookup) return std::vector<Choice>{};
        auto named = backend->lookupChoicesNamed(owner, lookup->lookupSettings(), text);
        return named ? std::move(*named) : std::vector<Choice>{};
    };
    // Without a backend an empty reader is passed, not one that returns nothing, so fillFromLink
    // can tell that there are no records to ask for.
    form->fillFromLink(*values, backend ? Form::LookupRecordReader(records) : Form::LookupRecordReader());
    return form;
}

// The lookups a link's query gives values to: the records they name are
// read once the looked-up forms are seeded.
std::vector<LookupSettings> linkedLookups(const Result<Form>& form) {
    std::vector<LookupSettings> lookups;
    if (!form || !form->openUrlQueryString) return lookups;
    const auto values = FormQueryParserUtil::fetchQueryStringParameters(*form->openUrlQueryString);
    if (!values) return lookups;
    for (const auto& [key, text] : *values) {
        // Uses the same parsed query as withQueryValues, but only to learn which lookup fields are
        // named; the texts are not read here. Two fields that look up the same form put it in the
        // list twice.
        const auto* lookup = dynamic_cast<const ChoiceFieldProtocol*>(form->getField(key).get());
        if (lookup && lookup->lookupSettings().isLookupField) lookups.push_back(lookup->lookupSettings());
    }
    return lookups;
}

// The form with its link's values, answered on the main queue: at once when
// no lookup is given one, else read off the main thread once the records
// of the looked-up forms are seeded, as every road to the store is.
void deliverWithQueryValues(Result<Form> form, CompletionHandler<Form> completion) {
    auto lookups = linkedLookups(form);
    auto backend = ServiceLocator::defaultBackend();
    // The short way: no lookup to read or no backend to read it from. withQueryValues is then
    // called without a backend, so lookups get no reader. A failed form has no lookups and so also
    // leaves here, its error going to the handler unchanged.
    if (lookups.empty() || !backend) {
        deliver(std::move(completion), withQueryValues(std::move(form)));
        return;
    }
    // Seeds the looked-up forms one after another by calling itself from each answer. With two
    // lookups it seeds index 0, then index 1, and at index 2, equal to the size, reports success.
    // The first failure ends the chain with its error, and the later forms are not seeded.
    struct Seeds {
        static void next(LocalBackend& backend, std::string owner, std::vector<LookupSettings> lookups,
                         std::size_t at, Base::UniqueFunction<void(Result<Base::Unit>)> then) {
            if (at == lookups.size()) return then(Base::Unit{});
            // Copied out of the vector because the closure passed in the next call takes the
            // vector by move. Arguments may be evaluated in any order, so reading the names
            // through lookups[at] there could read a vector already emptied.
            const LookupSettings lookup = lookups[at];
            backend.withSeededForm(owner, lookup.referenceApplicationName, lookup.referenceFormName,
                                   [&backend, owner, lookups = std::move(lookups), at,
                                    then = std::move(then)](Result<Base::Unit> seeded) mutable {
                                       if (!seeded) return then(Base::makeUnexpected(seeded.error()));
                                       next(backend, std::move(owner), std::move(lookups), at + 1,
                                            std::move(then));
                                   });
        }
    };
    // Reading through the form needs no check here: linkedLookups returns an empty list for a
    // failed form, and that case has already returned.
    const std::string owner = form->appOwnerName;
    backend->readWhenSeeded<Form>(
        [owner, lookups](LocalBackend& self, Base::UniqueFunction<void(Result<Base::Unit>)> then) {
            Seeds::next(self, owner, lookups, 0, std::move(then));
        },
        [form = *form](LocalBackend& self) { return withQueryValues(form, &self); }, std::move(completion));
}

// Serves the sample application's forms, and runs their formulas and
// on-user-input rules as the server would: from its own scripts of the form.
class SampleFormService final : public KQFormAPIService {
public:
    void fetch(const FormInfo& info, FormResponseDelegate,
               CompletionHandler<WorkFlowChangeSet> completion) override {
        // The network is checked before the form is loaded, so an offline device is told that it
        // is offline even when the form does not exist. The other fetches of this class follow the
        // same order.
        if (!isNetworkAvailable()) {
            deliver(std::move(completion), Result<WorkFlowChangeSet>(Base::makeUnexpected(notConnected())));
            return;
        }
        deliverWithQueryValues(loadSampleForm(info),
                               [completion = std::move(completion)](Result<Form> form) mutable {
                                   completion(WorkFlowController::deviceChangeSet(std::move(form)));
                               });
    }
    void fetchForReportLinkName(const std::string&, const FormInfo& info, FormResponseDelegate,
                                CompletionHandler<WorkFlowChangeSet> completion) override {
        // Marked as a report's add, as an edit's form is marked an edit: its formulas, rows and
        // choices are then asked for with the report's name.
        if (!isNetworkAvailable()) {
            deliver(std::move(completion), Result<WorkFlowChangeSet>(Base::makeUnexpected(notConnected())));
            return;
        }
        deliverWithQueryValues(loadSampleForm(info),
                               [completion = std::move(completion)](Result<Form> form) mutable {
                                   // The access type is set before deviceChangeSet gets the form,
                                   // so the change set already carries the mark. A failed load
                                   // skips the line and passes its error through.
                                   if (form) form->accessType = FormAccessType::reportAddRecord;
                                   completion(WorkFlowController::deviceChangeSet(std::move(form)));
                               });
    }
    void fetchForRecordID(const std::string& recordID, const std::string& reportLinkName,
                          const FormInfo& info, FormResponseDelegate,
                          CompletionHandler<WorkFlowChangeSet> completion) override {
        if (!isNetworkAvailable()) {
            deliver(std::move(completion), Result<WorkFlowChangeSet>(Base::makeUnexpected(notConnected())));
            return;
        }
        auto form = loadSampleForm(info);
        if (form) {
            // The owner and application of the request replace those in the document. The seeding,
            // the report's definition and the record's values are all looked up by these two
            // names, so they must be set before any of that is asked for.
            form->appOwnerName = info.appOwner;
            form->appLinkName = info.appLinkName;
        }
        // The record's values and the edit's title are read once its report
        // is seeded (a large seed is waited for on its queue), off the main
        // thread as every road to the store.
        auto backend = ServiceLocator::defaultBackend();
        // Covers a form that failed to load and a backend that is not there. In the first case the
        // error runs through withRecordValues untouched; in the second the form is shaped as an
        // edit but keeps its own values.
        if (!form || !backend) {
            if (form) shapeForEdit(*form, reportLinkName, info.environmentInfo);
            deliver(std::move(completion), WorkFlowController::deviceChangeSet(
                                               withRecordValues(std::move(form), reportLinkName, recordID)));
            return;
        }
        const std::string owner = form->appOwnerName, app = form->appLinkName;
        backend->readWhenSeeded<Form>(
            [owner, app, reportLinkName](LocalBackend& self,
                                         Base::UniqueFunction<void(Result<Base::Unit>)> then) {
                // Only the success of the seeding matters here: the definition it brings is
                // dropped, since shapeForEdit reads the definition again in the next step. A
                // failure stops the fetch, so no record is read from a report that was not seeded.
                self.withSeededReport(
                    owner, app, reportLinkName,
                    [then = std::move(then)](Result<Reports::ReportDefinition> seeded) mutable {
                        if (!seeded) return then(Base::makeUnexpected(seeded.error()));
                        then(Base::Unit{});
                    });
            },
            [form = *form, reportLinkName, recordID, environment = info.environmentInfo](LocalBackend&) {
                // The lambda's captures are const, so the form is copied before it is shaped. The
                // shaping needs the owner and application set above, and the record's values are
                // laid in after it.
                auto edited = form;
                shapeForEdit(edited, reportLinkName, environment);
                return withRecordValues(std::move(edited), reportLinkName, recordID);
            },
            [completion = std::move(completion)](Result<Form> edited) mutable {
                deliver(std::move(completion), WorkFlowController::deviceChangeSet(std::move(edited)));
            });
    }
    void fetchForBulkEditingRecordsIn(const Reports::ReportInfo& report, const std::string& formLinkName,
                                      CompletionHandler<Form> completion) override {
        if (!isNetworkAvailable()) {
            deliver(std::move(completion), Result<Form>(Base::makeUnexpected(notConnected())));
            return;
        }
        auto form =
            loadSampleForm(FormInfo(formLinkName, "", report.appLinkName.value_or(""),
                                    report.appOwner.value_or(""), std::nullopt, report.environmentInfo));
        // The form gets the report's owner and application, empty where the report gives none,
        // before shapeForEdit uses them to find the title. No record values are laid in, as the
        // edit covers many records.
        if (form) {
            form->appOwnerName = report.appOwner.value_or("");
            form->appLinkName = report.appLinkName.value_or("");
            form->accessType = FormAccessType::bulkEdit;
            shapeForEdit(*form, report.linkName, report.environmentInfo);
            // The bulk edit screen adds its own Submit.
            form->buttons.clear();
        }
        deliver(std::move(completion), std::move(form));
    }
    // One face for every edit of records that exist, one or many: no reset or
    // draft of a new entry, and the title an edit of the records has.
    static void shapeForEdit(Form& form, const std::string& reportLinkName,
                             const OptionalEnvironmentInfo& environmentInfo) {
        // Goes by the button's type, not its label, so a renamed reset button is removed too.
        // Buttons of other types stay; the bulk edit clears those itself afterwards.
        std::erase_if(form.buttons, [](const auto& button) {
            return button.type == ButtonType::reset || button.type == ButtonType::saveDraft;
        });
        form.isDraftsEnabled = false;
        auto backend = ServiceLocator::defaultBackend();
        if (!backend) return;
        // The title is looked for in two places. The report's own edit title wins; failing that,
        // the first component with the form's link name and an edit title gives it. If neither has
        // one, or the sections cannot be read, the form keeps its display name.
        if (auto definition = backend->reportDefinition(form.appOwnerName, form.appLinkName, reportLinkName);
            definition && definition->editTitle) {
            form.displayName = *definition->editTitle;
            return;
        }
        auto sections = backend->loadSectionList(form.appOwnerName, form.appLinkName, environmentInfo);
        if (!sections) return;
        for (const auto& section : sections->sections())
            for (const auto& component : section.components)
                if (component.linkName() == form.linkName && component.editRecordTitle()) {
                    form.displayName = *component.editRecordTitle();
                    return;
                }
    }
    void fetch(const LookUpAPIConfiguration& configuration, FormResponseDelegate delegate,
               CompletionHandler<WorkFlowChangeSet> completion) override {
        const std::string owner =
            configuration.formInformation ? configuration.formInformation->appOwner : "";
        // A lookup's form is fetched as a plain form, with the offline check, the loading and the
        // errors of the overload it calls. No query is passed, so no link values are laid in.
        // Without form information the owner is empty.
        fetch(FormInfo(configuration.referenceFormLinkName, "", configuration.referenceAppLinkName, owner,
                       std::nullopt, std::nullopt),
              std::move(delegate), std::move(completion));
    }
    void executeFormula(const FieldAccessPath& path, FormResponseDelegate delegate,
                        const Form& form) override {
        // The four formula calls run the same scripts on the form they are given; the report name,
        // record id and lookup configuration go unused. They carry no tag, so the delegate is told
        // of the run with an empty one.
        runWorkflows(Workflow::formulas, form, path, std::nullopt, std::move(delegate));
    }
    void executeFormulaForReportLinkName(const std::string&, const FieldAccessPath& path,
                                         FormResponseDelegate delegate, const Form& form) override {
        runWorkflows(Workflow::formulas, form, path, std::nullopt, std::move(delegate));
    }
    void executeFormulaForRecordID(const std::string&, const std::string&, const FieldAccessPath& path,
                                   FormResponseDelegate delegate, const Form& form) override {
        runWorkflows(Workflow::formulas, form, path, std::nullopt, std::move(delegate));
    }
    void executeFormula(const FieldAccessPath& path, const LookUpAPIConfiguration&,
                        FormResponseDelegate delegate, const Form& form) override {
        runWorkflows(Workflow::formulas, form, path, std::nullopt, std::move(delegate));
    }
    void computeLumoWithOnUserInput(const KelvoProperties& properties, const FieldAccessPath& path,
                                    FormResponseDelegate delegate) override {
        // The form sent with the properties is preferred; without one the delegate is asked for
        // its current form, on the calling thread. If the delegate is gone or has no form, there
        // is nothing to run the rules on and the chain just ends.
        std::optional<Form> form = properties.form;
        if (!form)
            if (auto strong = delegate.lock()) form = strong->getUpdatedForm();
        if (!form) return finishWithoutChange(path, properties.tagId, std::move(delegate));
        runWorkflows(Workflow::rules, *form, path, properties.tagId, std::move(delegate));
    }
    void deleteAdvancedLookupLocalSearchDB(const FieldAccessPath&, const Form&,
                                           CompletionHandler<bool> completion) override {
        // Nothing is kept that would have to be deleted, so the call reports success at once and
        // its caller can go on.
        deliver(std::move(completion), Result<bool>(true));
    }
    // The sample addresses stand in for the geocoding service.
    void fetchAddress(const AddressElements& addressElements, const std::string&,
                      CompletionHandler<AddressMapInfo> completion) override {
        if (!isNetworkAvailable()) {
            deliver(std::move(completion), Result<AddressMapInfo>(Base::makeUnexpected(notConnected())));
            return;
        }
        auto backend = ServiceLocator::defaultBackend();
        // The read has three outcomes: an error, no match, or an address. Having no backend counts
        // as no match, so it ends in the "No sample address" message below and not in a connection
        // error.
        auto read = backend ? backend->sampleAddress(addressElements) : std::optional<AddressMapInfo>();
        if (!read) {
            deliver(std::move(completion), Result<AddressMapInfo>(Base::makeUnexpected(read.error())));
            return;
        }
        auto& found = *read;
        if (!found) {
            deliver(std::move(completion),
                    Result<AddressMapInfo>(Base::makeUnexpected(Base::makeError<CommonError>(
                        CommonError::Case::data, CommonError::invalidInputDetail,
                        "No sample address matches \"" + addressElements.stringValue() + "\"."))));
            return;
        }
        deliver(std::move(completion), Result<AddressMapInfo>(std::move(*found)));
    }
    void fetchAddressForLatitude(double latitude, double longitude, const std::string&,
                                 CompletionHandler<AddressMapInfo> completion) override {
        if (!isNetworkAvailable()) {
            deliver(std::move(completion), Result<AddressMapInfo>(Base::makeUnexpected(notConnected())));
            return;
        }
        auto backend = ServiceLocator::defaultBackend();
        // Same three outcomes as in fetchAddress. How near an address must lie is decided by the
        // backend; this method just tells no match apart from a failed read, so that the message
        // can name the coordinates.
        auto read = backend ? backend->sampleAddress(latitude, longitude) : std::optional<AddressMapInfo>();
        if (!read) {
            deliver(std::move(completion), Result<AddressMapInfo>(Base::makeUnexpected(read.error())));
            return;
        }
        auto& found = *read;
        if (!found) {
            deliver(std::move(completion),
                    Result<AddressMapInfo>(Base::makeUnexpected(Base::makeError<CommonError>(
                        CommonError::Case::data, CommonError::invalidInputDetail,
                        "No sample address lies near " + std::to_string(latitude) + ", " +
                            std::to_string(longitude) + "."))));
            return;
        }
        deliver(std::move(completion), Result<AddressMapInfo>(std::move(*found)));
    }
    // The country code is not used: the sample addresses are few.
    void fetchAddresses(const std::string& searchString, const std::string& limit,
                        const std::optional<std::string>&,
                        CompletionHandler<std::vector<AddressMapInfo>> completion) override {
        using Addresses = std::vector<AddressMapInfo>;
        if (!isNetworkAvailable()) {
            deliver(std::move(completion), Result<Addresses>(Base::makeUnexpected(notConnected())));
            return;
        }
        std::size_t count = 0;
        const auto* end = limit.data() + limit.size();
        // The limit arrives as text and has to be digits to its last character: "12" gives 12,
        // while "12a" is refused because parsing stops at the a, short of the end.
        if (std::from_chars(limit.data(), end, count).ptr != end) {
            deliver(std::move(completion),
                    Result<Addresses>(Base::makeUnexpected(
                        Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail,
                                                     "The limit \"" + limit + "\" is not a count."))));
            return;
        }
        auto backend = ServiceLocator::defaultBackend();
        // Without a backend the answer is an empty list, not an error, unlike the two
        // single-address calls. To a search, nothing found is an ordinary result.
        deliver(std::move(completion),
                backend ? backend->sampleAddresses(searchString, count) : Result<Addresses>(Addresses()));
    }

private:
    enum class Workflow { formulas, rules };

    static void finishWithoutChange(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                                    FormResponseDelegate delegate) {
        // Ends the chain without a start or a completion, so the delegate has no operation to show
        // for a run that changed nothing.
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(delegate, [path, tagId](FormOnUserInputResponseProtocol& strong) {
                strong.onUserInputChainCompleted(path, tagId);
            }));
    }
    // The form's scripts that read the edited field run on the form as the
    // device sent it; their change set, or the reason they could not run,
    // reaches the delegate between the operation's start and end, and the
    // chain ends after it, all on the main queue.
    static void runWorkflows(Workflow workflow, const Form& form, const FieldAccessPath& path,
                             const std::optional<std::string>& tagId, FormResponseDelegate delegate) {
        auto backend = ServiceLocator::defaultBackend();
        // An offline device and an absent backend both end the chain quietly. An edit made offline
        // thus gets no error message for each field it touches; the scripts are simply not run.
        if (!backend || !isNetworkAvailable()) return finishWithoutChange(path, tagId, std::move(delegate));
        const auto workflows = backend->formWorkflows(form.appOwnerName, form.appLinkName, form.linkName);
        // The pair of change and failure tells the three outcomes apart: a change set, an error,
        // or neither. The two are not set together, since the change is computed just when the
        // scripts could be read.
        std::optional<WorkFlowChangeSet> change;
        Base::Error failure;
        if (!workflows) {
            failure = Base::makeError<CommonError>(
                CommonError::Case::data, CommonError::invalidInputDetail,
                "The form's scripts cannot be run: " + workflows.error()->localizedDescription());
        } else {
            change = workflow == Workflow::formulas ? workflows->formulaChanges(form, path)
                                                    : workflows->ruleChanges(form, path);
        }
        // Neither a change nor an error means that no script had anything to do for this path, so
        // the delegate is spared an operation that would start and end with nothing between.
        if (!change && !failure) return finishWithoutChange(path, tagId, std::move(delegate));
        Dispatch::DispatchQueue::main().async(Base::weakCallback(
            delegate, [path, tagId, change = std::move(change),
                       failure = std::move(failure)](FormOnUserInputResponseProtocol& strong) {
                // The order matters to the delegate: start, the change if there is one,
                // completion, then the end of the chain. The error is null after a successful run.
                // All four calls are made in one block, so no other main-queue work comes between
                // them.
                strong.onUserInputStarted(path, tagId);
                if (change) strong.onUserInputUpdation(*change);
                strong.onUserInputCompleted(path, tagId, failure);
                strong.onUserInputChainCompleted(path, tagId);
            }));
    }
};

// The offline store holds the sample application's forms, marked offline.
class SampleOfflineFormServices final : public OfflineFormServices {
public:
    void fetch(const FormInfo& info, CompletionHandler<WorkFlowChangeSet> completion,
               bool shouldCacheResponse, std::function<void(bool)> cacheResponse) override {
        // A form that cannot be loaded is passed on with its error, and the offline mark is set
        // only on one that could. There is no network check here, as this fetch is meant to work
        // offline.
        auto form = loadSampleForm(info);
        if (form) form->isOffline = true;
        // The caller's own choice about caching is handed back to it, whether or not the form
        // loaded, and before the form's delivery is queued. The callback is optional and is tested
        // first, because calling an empty std::function throws.
        if (cacheResponse) cacheResponse(shouldCacheResponse);
        deliver(std::move(completion), WorkFlowController::deviceChangeSet(std::move(form)));
    }
    // A stored entry comes from the installed offline store, whatever stands in front of it.
    void fetchForm(const FormInfo& info, const OfflineRecord& record,
                   CompletionHandler<std::pair<Form, std::optional<FailureResponse>>> completion) override {
        using Answer = std::pair<Form, std::optional<FailureResponse>>;
        // The handler is put in a shared_ptr so that the callback given to tap can be copied,
        // which a move-only handler would prevent. It is moved out when the answer comes, so the
        // callback may deliver just once.
        auto shared = std::make_shared<CompletionHandler<Answer>>(std::move(completion));
        OfflineServices::shared()
            .fetchOfflineEntryForm(info, record)
            .tap([shared](const Promises::Promise<Form>::Result& form) {
                // Success is paired with an empty failure response. A failure goes out as the
                // result's error, so a receiver does not have to look into the pair for it.
                deliver(std::move(*shared), form ? Result<Answer>(Answer{*form, std::nullopt})
                                                 : Result<Answer>(Base::makeUnexpected(form.error())));
            });
    }
};

// Guards both slots below. They are read and replaced under this lock alone, and the shared_ptr
// copy handed out keeps a service alive for its user after the slot has changed.
std::mutex slotMutex;
std::shared_ptr<KQFormAPIService> apiSlot;
std::shared_ptr<OfflineFormServices> offlineSlot;

}  // namespace

namespace callguard {
namespace {
// Stands between an upload and its delegate so that the upload's deadline hears of progress. The
// delegate is held weakly, and so is not kept alive by an upload in flight.
class WatchedUpload final : public FormUploadResponseProtocol {
public:
    WatchedUpload(std::weak_ptr<FormUploadResponseProtocol> delegate, std::shared_ptr<Deadline> deadline)
        : m_delegate(std::move(delegate)), m_deadline(std::move(deadline)) {}
    void percentageUploaded(const FormUploadRequest& request, float percentage,
                            const std::shared_ptr<UploadTask>& task) override {
        // The deadline is told before the delegate and whether or not the delegate still exists:
        // an upload whose screen has closed is still moving and should count as such.
        m_deadline->moved();
        if (auto delegate = m_delegate.lock()) delegate->percentageUploaded(request, percentage, task);
    }

private:
    std::weak_ptr<FormUploadResponseProtocol> m_delegate;
    std::shared_ptr<Deadline> m_deadline;
};
}  // namespace

std::shared_ptr<FormUploadResponseProtocol> watchedUpload(std::weak_ptr<FormUploadResponseProtocol> delegate,
                                                          std::shared_ptr<Deadline> deadline) {
    return std::make_shared<WatchedUpload>(std::move(delegate), std::move(deadline));
}

namespace {
// Keeps itself until the run ends or times out: the service holds it weakly,
// as it would the screen.
class GuardedResponder final : public FormOnUserInputResponseProtocol {
public:
    GuardedResponder(FormResponseDelegate delegate, FieldAccessPath path)
        : m_delegate(std::move(delegate)), m_path(std::move(path)) {}

    void timeOut() {
        bool tell = false;
        std::optional<std::string> tagId;
        {
            // The lock covers just the reading of the counts and the tag. It has to be released
            // before finish, which takes the same mutex; std::mutex cannot be locked twice by one
            // thread.
            std::lock_guard lock(m_mutex);
            if (!m_open) return;
            // A run whose every start was completed has shown its end but
            // for the end itself: no error is owed to its loaders.
            tell = m_started == 0 || m_started > m_completed;
            tagId = m_tagId;
        }
        const auto error = timedOutError();
        // The service may end the run between the lock above and this call. finish then finds the
        // run closed and drops the time-out, so the delegate does not get two ends.
        finish([this, tell, error, tagId](FormOnUserInputResponseProtocol& delegate) {
            if (tell) delegate.onUserInputCompleted(m_path, tagId, error);
            delegate.onUserInputChainCompleted(m_path, tagId);
        });
    }

    void onUserInputStarted(const FieldAccessPath& path, const std::optional<std::string>& tagId) override {
        // Counting and the check for an open run happen under one lock, so a start is either
        // counted before the time-out reads the counts or dropped with the rest. The latest tag is
        // kept because a time-out has none of its own to report.
        if (!open([&] {
                ++m_started;
                m_tagId = tagId;
            }))
            return;
        forward([path, tagId](FormOnUserInputResponseProtocol& delegate) {
            delegate.onUserInputStarted(path, tagId);
        });
    }
    void onUserInputCompleted(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                              const Base::Error& error) override {
        // Counted even when it carries an error: a failed operation has shown its end as well, and
        // a time-out after it owes no second error.
        if (!open([&] { ++m_completed; })) return;
        forward([path, tagId, error](FormOnUserInputResponseProtocol& delegate) {
            delegate.onUserInputCompleted(path, tagId, error);
        });
    }
    void locationUpdationStarted(const FieldAccessPath& path) override {
        // Location and update events leave the counts alone, so the note is empty; open is called
        // just to drop events that come after the run has ended.
        if (!open([] {})) return;
        forward(
            [path](FormOnUserInputResponseProtocol& delegate) { delegate.locationUpdationStarted(path); });
    }
    void locationUpdationEnded(const FieldAccessPath& path) override {
        if (!open([] {})) return;
        forward([path](FormOnUserInputResponseProtocol& delegate) { delegate.locationUpdationEnded(path); });
    }
    void onUserInputUpdation(const WorkFlowChangeSet& change) override {
        if (!open([] {})) return;
        forward(
            [change](FormOnUserInputResponseProtocol& delegate) { delegate.onUserInputUpdation(change); });
    }
    void onUserInputChainCompleted(const FieldAccessPath& path,
                                   const std::optional<std::string>& tagId) override {
        finish([path, tagId](FormOnUserInputResponseProtocol& delegate) {
            delegate.onUserInputChainCompleted(path, tagId);
        });
    }
    std::optional<Form> getUpdatedForm() override {
        // Not tied to the run being open: the form is asked for directly, on the caller's thread,
        // and an answer is possible after the end too. A delegate that is gone gives no form.
        auto delegate = m_delegate.lock();
        return delegate ? delegate->getUpdatedForm() : std::nullopt;
    }

private:
    template <class Note>
    bool open(Note&& note) {
        std::lock_guard lock(m_mutex);
        if (!m_open) return false;
        // Runs with the mutex held, so a note must stay short and must not call the delegate or
        // anything else that comes back into this object. The forwarding is done by the callers
        // after the lock is released.
        note();
        return true;
    }
    // On the main thread as it comes there, else through the main queue, in order.
    void forward(std::function<void(FormOnUserInputResponseProtocol&)> tell) {
        auto told = Base::weakCallback(
            m_delegate,
            [tell = std::move(tell)](FormOnUserInputResponseProtocol& delegate) { tell(delegate); });
        // On the main thread the delegate is called at once, which keeps the service's order
        // without another trip through the queue. No lock is held here, so the delegate may call
        // back into the responder.
        if (Foundation::isMainThread()) return told();
        onMain(std::move(told));
    }
    // The run's one end: from the service or from the time-out, whichever comes first.
    void finish(std::function<void(FormOnUserInputResponseProtocol&)> tell) {
        {
            std::lock_guard lock(m_mutex);
            // std::exchange reads and closes in one step under the lock, so of two ends arriving
            // together exactly one sees true. The lock is dropped before forwarding, and from then
            // on open refuses every later event.
            if (!std::exchange(m_open, false)) return;
        }
        forward(std::move(tell));
    }

    const FormResponseDelegate m_delegate;
    const FieldAccessPath m_path;
    std::mutex m_mutex;
    // Goes from true to false once and is not set back, so a responder serves a single run.
    bool m_open = true;
    // Starts and completions are counted rather than kept as a flag because a chain may hold
    // several operations: two starts and one completion still leave a loader waiting.
    int m_started = 0;
    int m_completed = 0;
    std::optional<std::string> m_tagId;
};
}  // namespace

std::shared_ptr<FormOnUserInputResponseProtocol> guardedResponder(FormResponseDelegate delegate,
                                                                  const FieldAccessPath& path,
                                                                  std::shared_ptr<Deadline> deadline) {
    // The service is given the guard in place of the real delegate, so its calls pass through the
    // open check before they reach the screen. The path is kept for the end that a time-out has to
    // report itself.
    auto guard = std::make_shared<GuardedResponder>(std::move(delegate), path);
    // The time-out keeps the run's responder until it comes, whatever the service keeps.
    afterTimeout(std::move(deadline), [held = guard] { held->timeOut(); });
    return guard;
}
}  // namespace callguard

KQFormAPIService& KQFormAPIService::shared() {
    // Goes through the call guard's boundary and not straight to the slot. Code that needs the
    // installed service itself uses installed().
    return *callguard::boundary<KQFormAPIService>();
}

std::shared_ptr<KQFormAPIService> KQFormAPIService::installed() {
    std::lock_guard lock(slotMutex);
    // The sample service is made on first use, under the lock, so two threads asking at once get
    // the same one. A service installed earlier is left in place and no sample is then made.
    if (!apiSlot) apiSlot = std::make_shared<SampleFormService>();
    return apiSlot;
}

void KQFormAPIService::setShared(std::shared_ptr<KQFormAPIService> service) {
    std::lock_guard lock(slotMutex);
    // Passing null empties the slot, and the next installed() fills it with a new sample service.
    // The service replaced here may be destroyed while the lock is held, so its destructor must
    // not call installed() or setShared().
    apiSlot = std::move(service);
}

OfflineFormServices& OfflineFormServices::shared() {
    // The offline counterpart of KQFormAPIService::shared(), with the same split between the
    // guarded way in and installed().
    return *callguard::boundary<OfflineFormServices>();
}

std::shared_ptr<OfflineFormServices> OfflineFormServices::installed() {
    std::lock_guard lock(slotMutex);
    // Has its own slot but shares the mutex with the online service, so a constructor run here
    // must not ask for either installed service, or it would wait on itself.
    if (!offlineSlot) offlineSlot = std::make_shared<SampleOfflineFormServices>();
    return offlineSlot;
}

void OfflineFormServices::setShared(std::shared_ptr<OfflineFormServices> services) {
    std::lock_guard lock(slotMutex);
    // The two slots are independent: replacing the offline services leaves the online one as it
    // was. As there, null brings the sample back on the next installed().
    offlineSlot = std::move(services);
}

}  // namespace RIRavaRodidirov
