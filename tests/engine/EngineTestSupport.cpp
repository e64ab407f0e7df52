/*
 * Builds small forms for engine tests and implements the fakes that take the place of the form
 * services, the rule runner and the presenter. A fetch fake finishes nothing by itself: it parks
 * its completion in `requests`, and answer() or fail() later plays the outcome for the newest
 * entry. The runner passes a form to functions the test has scripted, while the presenter turns
 * callbacks into log strings and stored values to compare. EngineFixture ties these together by
 * installing them as shared instances in SetUp and removing them in TearDown, after pending work
 * has settled.
 */
#include "engine/EngineTestSupport.h"

#include "UISDK/StateRestoration/StateRestoration.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/NotificationCenter.h"

namespace enginetest {

using namespace RIRavaRodidirov;

// The label is built from base.linkName because the parameter has already been moved from by then.
// named("total") gives the label "Label of total".
FieldBase named(std::string linkName) {
    FieldBase base;
    base.linkName = std::move(linkName);
    base.displayName = "Label of " + base.linkName;
    return base;
}

std::shared_ptr<SingleLineField> text(std::string linkName, std::string value) {
    auto field = std::make_shared<SingleLineField>(named(std::move(linkName)));
    field->value.value = std::move(value);
    return field;
}

// The application and owner names match the defaults of component(), so a form and a component
// made without arguments belong to the same application. Change them together.
Form makeForm(std::vector<FieldPtr> fields, std::string linkName, std::vector<Button> buttons) {
    Form form(std::move(fields), std::move(buttons));
    form.linkName = std::move(linkName);
    form.displayName = "Order";
    form.appLinkName = "demo";
    form.appOwnerName = "owner";
    return form;
}

// One name serves as both label and link name. It is copied into displayName first and moved into
// linkName last; in the other order the label would be read from a moved-from string.
Button button(ButtonType type, std::string name) {
    Button result;
    result.type = type;
    result.displayName = name;
    result.linkName = std::move(name);
    return result;
}

// Application::minimal takes the owner first, the reverse of this function's parameters. Both are
// strings, so a swap would still compile.
std::shared_ptr<const Component> component(std::string linkName, std::string appLinkName, std::string owner) {
    return std::make_shared<Component>(Application::minimal(std::move(owner), std::move(appLinkName)),
                                       std::move(linkName), "Order", ComponentType::form, false, ThemeColor{},
                                       std::nullopt, std::nullopt, std::nullopt);
}

std::string textOf(const Form& form, const std::string& linkName) {
    const auto field = form.getField(linkName);
    const auto value = field ? field->getValue() : InputValues::none();
    const auto* textValue = value.as<TextFieldValue>();
    return textValue ? textValue->value : std::string("<none>");
}

// Works on a copy, so `base` keeps its old value and can be compared with the result. The field
// handed to setField is a new one from text(): it carries the stock label and none of the settings
// the field in `base` may have. The path and the setValue task are lists of one entry each.
WorkFlowChangeSet settingText(const Form& base, const std::string& linkName, const std::string& value) {
    Form altered = base;
    altered.setField(text(linkName, value));
    return WorkFlowChangeSet({FieldAccessPath::field(linkName)}, {FieldTaskType::setValue()}, {}, altered);
}

const std::vector<OpenedWay>& openedWays() {
    using RIRavaRodidirov::FormAccessType;
    // Columns are name, access type, view, record, lookup and expected variant. The rows ending in
    // nullopt expect no request: three lack a piece their access type needs, while "unspecified"
    // has view, record and lookup and still expects none, which shows that the access type
    // decides. The table is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const std::vector<OpenedWay> ways = {
        {"new record", FormAccessType::newRecord, std::nullopt, std::nullopt, false, "form"},
        {"report add form", FormAccessType::reportAddRecord, "orders", std::nullopt, false, "report orders"},
        {"bulk edit", FormAccessType::bulkEdit, "orders", std::nullopt, false, "report orders"},
        {"record edit", FormAccessType::editRecord, "orders", "r7", false, "record orders/r7"},
        {"lookup add form", FormAccessType::lookupAddForm, std::nullopt, std::nullopt, true, "lookup"},
        {"report add form without its report", FormAccessType::reportAddRecord, std::nullopt, std::nullopt,
         false, std::nullopt},
        {"record edit without its record", FormAccessType::editRecord, "orders", std::nullopt, false,
         std::nullopt},
        {"lookup add form without its lookup", FormAccessType::lookupAddForm, std::nullopt, std::nullopt,
         false, std::nullopt},
        {"unspecified", FormAccessType::unspecified, "orders", "r7", true, std::nullopt},
    };
    return ways;
}

// View and record are written even when they are nullopt, which clears what an earlier way left
// there. The lookup is only ever set, so apply each way to an interactor that has none yet.
void OpenedWay::applyTo(plexora::FormInteractor& interactor, Form& form) const {
    form.accessType = access;
    interactor.viewLinkName = view;
    interactor.recordLinkId = record;
    if (lookup) interactor.lookUpAssitant = RIRavaRodidirov::LookUpAPIConfiguration{};
}

Base::Error someError(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

// ---- FakeFormService ------------------------------------------------------

void FakeFormService::fetch(const FormInfo& info, FormResponseDelegate,
                            CompletionHandler<WorkFlowChangeSet> completion) {
    // The braces follow the member order of FetchRequest: kind, info, arguments, completion,
    // recordCompletion, cacheResponse, shouldCacheResponse. Reordering that struct means
    // revisiting each of these calls. The response delegate is not kept, so this fake reports only
    // through the completion.
    requests.push_back({"form", info, {}, std::move(completion), {}, {}, true});
}
void FakeFormService::fetchForReportLinkName(const std::string& report, const FormInfo& info,
                                             FormResponseDelegate,
                                             CompletionHandler<WorkFlowChangeSet> completion) {
    requests.push_back({"report", info, {report}, std::move(completion), {}, {}, true});
}
void FakeFormService::fetchForRecordID(const std::string& record, const std::string& report,
                                       const FormInfo& info, FormResponseDelegate,
                                       CompletionHandler<WorkFlowChangeSet> completion) {
    // The record comes before the report here, so arguments are {"r7", "orders"} for the way that
    // OpenedWay spells "record orders/r7".
    requests.push_back({"record", info, {record, report}, std::move(completion), {}, {}, true});
}
void FakeFormService::fetch(const LookUpAPIConfiguration& configuration, FormResponseDelegate,
                            CompletionHandler<WorkFlowChangeSet> completion) {
    // A lookup comes without a FormInfo, so info stays empty and the reference form's link name is
    // the only thing to identify the request by.
    requests.push_back(
        {"lookup", std::nullopt, {configuration.referenceFormLinkName}, std::move(completion), {}, {}, true});
}
// Formulas return at once and have no completion to answer. Each of the four variants logs its own
// word in `formulas`, while `operations` gets the same "formula" from all, so a test can check the
// variant and the order against lumo and pick list runs separately.
void FakeFormService::executeFormula(const FieldAccessPath& path, FormResponseDelegate, const Form&) {
    formulas.push_back({"form", path});
    operations.push_back("formula");
}
// The report's link name is dropped; only the fact that the report variant was called is kept.
void FakeFormService::executeFormulaForReportLinkName(const std::string&, const FieldAccessPath& path,
                                                      FormResponseDelegate, const Form&) {
    formulas.push_back({"report", path});
    operations.push_back("formula");
}
void FakeFormService::executeFormulaForRecordID(const std::string&, const std::string&,
                                                const FieldAccessPath& path, FormResponseDelegate,
                                                const Form&) {
    formulas.push_back({"record", path});
    operations.push_back("formula");
}
void FakeFormService::executeFormula(const FieldAccessPath& path, const LookUpAPIConfiguration&,
                                     FormResponseDelegate, const Form&) {
    formulas.push_back({"lookup", path});
    operations.push_back("formula");
}
// Path and completion go to two lists at the same index, so deletions[i] belongs to
// deletedTables[i]. answer() and fail() do not reach these; the test calls the completion itself.
void FakeFormService::deleteAdvancedLookupLocalSearchDB(const FieldAccessPath& path, const Form&,
                                                        CompletionHandler<bool> completion) {
    deletedTables.push_back(path);
    deletions.push_back(std::move(completion));
}
void FakeFormService::computeLumoWithOnUserInput(const KelvoProperties& kelvoProperties,
                                                 const FieldAccessPath&, FormResponseDelegate) {
    operations.push_back("lumo");
    lumoRuns.push_back(kelvoProperties);
}
// Only the start is logged; the path and form are not kept.
void FakeFormService::executeDynamicPickList(const FieldAccessPath&, const Form&, FormResponseDelegate) {
    operations.push_back("picklist");
}
// The completion waits in `lookups`, outside the reach of answer() and fail(), so the test has to
// call it there.
void FakeFormService::fetchAddress(const AddressElements& elements, const std::string& apiKey,
                                   CompletionHandler<AddressMapInfo> completion) {
    lookups.push_back({elements, apiKey, std::move(completion)});
}
// The offline overload keeps the caller's caching flag and callback as they came. answer() does
// not call cacheResponse, so a test that wants the caching result reported must call it from the
// stored request.
void FakeFormService::fetch(const FormInfo& info, CompletionHandler<WorkFlowChangeSet> completion,
                            bool shouldCacheResponse, std::function<void(bool)> cacheResponse) {
    requests.push_back(
        {"offline", info, {}, std::move(completion), {}, std::move(cacheResponse), shouldCacheResponse});
}
void FakeFormService::fetchForm(
    const FormInfo& info, const OfflineRecord& record,
    CompletionHandler<std::pair<Form, std::optional<FailureResponse>>> completion) {
    // The plain completion is left empty and recordCompletion filled. answer() and fail() tell the
    // two result types apart by exactly this.
    requests.push_back({"offlineRecord", info, {record.id}, {}, std::move(completion), {}, true});
}

// A completion is dropped once called, as the core drops it.
void FakeFormService::answer(const Form& form) {
    // Takes the newest request, not the oldest, and needs at least one: back() on an empty vector
    // is undefined.
    auto& request = requests.back();
    if (request.recordCompletion) {
        // The completion is moved to a local before the call because it may start another fetch.
        // That push_back can reallocate `requests` and leave `request` dangling, so nothing may
        // touch `request` after the call. The entry itself stays in the list, but can be answered
        // only once.
        auto completion = std::move(request.recordCompletion);
        // The pair's second half is empty, meaning a form that loaded with no failure response
        // attached.
        completion(std::pair<Form, std::optional<FailureResponse>>(form, std::nullopt));
    } else {
        auto completion = std::move(request.completion);
        completion(WorkFlowController::deviceChangeSet(form));
    }
}

// Mirrors answer(), with the same need for a pending request and the same move before the call,
// but hands over an error in place of a result.
void FakeFormService::fail(Base::Error error) {
    auto& request = requests.back();
    if (request.recordCompletion) {
        auto completion = std::move(request.recordCompletion);
        completion(Base::makeUnexpected(std::move(error)));
    } else {
        auto completion = std::move(request.completion);
        completion(Base::makeUnexpected(std::move(error)));
    }
}

// Lists requests in the order they arrived, answered ones included, since answering does not
// remove an entry.
std::vector<std::string> FakeFormService::kinds() const {
    std::vector<std::string> result;
    for (const auto& request : requests) result.push_back(request.kind);
    return result;
}

// ---- ScriptedRunner -------------------------------------------------------

bool ScriptedRunner::hasRule(const Form&, const FieldAccessPath& path) const {
    // Looks only at the field's link name, so a field in a subform row and a top-level field with
    // the same link name share one rule.
    return rules.count(path.fieldLinkName()) > 0;
}

WorkFlowChangeSet ScriptedRunner::executeFieldActions(const Form& form, bool isInitialExecution) const {
    {
        // The lock covers only the log and is released before the scripted function runs. The
        // mutex is not recursive, so a script that came back into the runner under the lock would
        // deadlock.
        std::lock_guard lock(mutex);
        fieldActionRuns.push_back(isInitialExecution);
    }
    // With nothing scripted, the form goes back as it came, wrapped in a device change set, so an
    // offline load still completes.
    return fieldActions ? fieldActions(form, isInitialExecution) : WorkFlowController::deviceChangeSet(form);
}

WorkFlowChangeSet ScriptedRunner::executeFieldActionsWithCondition(const std::string& fieldLinkName,
                                                                   const Form& form) const {
    {
        std::lock_guard lock(mutex);
        // The run is logged before the rule is looked up, so it counts even if the lookup throws.
        ran.push_back(fieldLinkName);
    }
    // at() throws std::out_of_range for a field without a rule, so callers should ask hasRule
    // first. The map is read without the lock: script the rules before any run can start.
    return rules.at(fieldLinkName)(form);
}

// ---- RecordingPresenter ---------------------------------------------------

void RecordingPresenter::loadView(const Base::Error& error) {
    // `calls` keeps the order across the different callbacks, while the payload goes to a list of
    // its own kind. The other callbacks that store a payload follow the same split.
    calls.push_back("loadView");
    loadErrors.push_back(error);
}
void RecordingPresenter::formLoaded(const Form& form, const WorkFlowChangeSet& changeSet) {
    calls.push_back("formLoaded");
    loaded.emplace_back(form, changeSet);
}
void RecordingPresenter::changeLoader(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                                      bool isLoading) {
    calls.push_back("changeLoader");
    loaders.emplace_back(path, tagId, isLoading);
}
void RecordingPresenter::changeLocationLoader(const FieldAccessPath& path, bool isLoading) {
    calls.push_back("changeLocationLoader");
    locationLoaders.emplace_back(path, isLoading);
}
void RecordingPresenter::workFlowActionsCompleted(const WorkFlowChangeSet& changeSet) {
    calls.push_back("workFlowActionsCompleted");
    workflows.push_back(changeSet);
    // The hook is optional and runs last, so it already finds this change set at the end of
    // `workflows`.
    if (onWorkflow) onWorkflow(changeSet);
}
void RecordingPresenter::locationUpdated(const WorkFlowChangeSet& changeSet,
                                         plexora::FormOnUserInputClientAPIHandler::LocationState,
                                         const FieldAccessPath& path, std::optional<double> latitude,
                                         std::optional<double> longitude) {
    // The location state is not kept by this overload; the one without a change set stores it.
    calls.push_back("locationUpdated");
    locations.push_back({changeSet, path, latitude, longitude});
}
void RecordingPresenter::locationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                                         plexora::FormOnUserInputClientAPIHandler::LocationState state,
                                         const FieldAccessPath& path) {
    // Logged under a different name because both overloads are called locationUpdated and could
    // not be told apart in `calls`.
    calls.push_back("rowLocationUpdated");
    rowLocations.push_back({latitude, longitude, state, path});
}
void RecordingPresenter::handleFailureResponseForOfflineEntry(const FailureResponse& response) {
    calls.push_back("handleFailureResponseForOfflineEntry");
    failures.push_back(response);
}

// ---- EngineFixture --------------------------------------------------------

void RecordingPresenter::choicesFor(const FieldAccessPath& path,
                                    const std::vector<RIRavaRodidirov::Choice>& choices,
                                    const std::string& searchString, int startIndex) {
    std::string values;
    // The comma is added only once there is text before it, so "a" and "b" give "a,b" with no
    // leading comma.
    for (const auto& choice : choices) values += (values.empty() ? "" : ",") + choice.value;
    // For link name "city", search "ab", start 20 and values x and y, the entry reads "page city
    // 'ab' @20: x,y". Choice results go to `choicePages` and not to `calls`, so their order
    // against other callbacks is not recorded.
    choicePages.push_back("page " + FieldAccessPath::getLinkNameForV2(path) + " '" + searchString + "' @" +
                          std::to_string(startIndex) + ": " + values);
}

void RecordingPresenter::failedToLoadChoicesFor(const FieldAccessPath& path, const std::string& searchString,
                                                const Base::Error&) {
    choicePages.push_back("failed " + FieldAccessPath::getLinkNameForV2(path) + " '" + searchString + "'");
}

namespace {
// Flattens criteria to one string: Name with Ann and City with Rome become "Name=Ann;City=Rome".
// No criteria give an empty string.
std::string criteriaText(const RecordingPresenter::SearchCriteria& criteria) {
    std::string out;
    for (const auto& c : criteria) out += (out.empty() ? "" : ";") + c.labelName + "=" + c.searchValue;
    return out;
}
}  // namespace

void RecordingPresenter::choicesFor(const FieldAccessPath& path,
                                    const std::vector<RIRavaRodidirov::Choice>& choices,
                                    const SearchCriteria& searchCriteria, int startIndex) {
    // Passing a string selects the other overload, so both kinds of search share one entry format.
    choicesFor(path, choices, criteriaText(searchCriteria), startIndex);
}

void RecordingPresenter::failedToLoadChoicesFor(const FieldAccessPath& path,
                                                const SearchCriteria& searchCriteria,
                                                const Base::Error& error) {
    failedToLoadChoicesFor(path, criteriaText(searchCriteria), error);
}

void RecordingPresenter::loadedAdvancedDisplayFields(
    const FieldAccessPath& path, const std::vector<RIRavaRodidirov::AdvancedLookupDisplayField>& fields) {
    std::string names;
    for (const auto& field : fields) names += (names.empty() ? "" : ",") + field.linkName;
    choicePages.push_back("fields " + FieldAccessPath::getLinkNameForV2(path) + ": " + names);
}

void RecordingPresenter::failedToloadAdvancedDisplayFields(const FieldAccessPath& path) {
    choicePages.push_back("fields failed " + FieldAccessPath::getLinkNameForV2(path));
}

namespace {
std::string recordIds(const std::vector<CRMFieldValue>& records) {
    std::string ids;
    for (const auto& record : records) ids += (ids.empty() ? "" : ",") + record.id;
    return ids;
}
}  // namespace

void RecordingPresenter::choicesForCRM(const FieldAccessPath& path, const CRMField& field,
                                       const std::vector<CRMFieldValue>& records,
                                       const std::string& searchString, int startIndex) {
    // Writes two id lists, the page just delivered and what the field holds at that moment, so a
    // test can check both from one entry.
    choicePages.push_back("crm " + FieldAccessPath::getLinkNameForV2(path) + " '" + searchString + "' @" +
                          std::to_string(startIndex) + ": " + recordIds(records) + " (field holds " +
                          recordIds(field.fetchedValues) + ")");
}

void RecordingPresenter::failedToLoadChoicesForCRM(const FieldAccessPath& path,
                                                   const std::string& searchString) {
    choicePages.push_back("crm failed " + FieldAccessPath::getLinkNameForV2(path) + " '" + searchString +
                          "'");
}

void RecordingPresenter::choiceForCRM(const FieldAccessPath& path, const std::vector<CRMFieldValue>& records,
                                      const std::string& id) {
    // The id asked for stands before the colon and the ids received after it, so an entry shows
    // when they differ.
    choicePages.push_back("record " + FieldAccessPath::getLinkNameForV2(path) + " " + id + ": " +
                          recordIds(records));
}

void RecordingPresenter::failedToLoadCRMChoice(const std::string& id, const Base::Error&,
                                               const FieldAccessPath& path) {
    choicePages.push_back("record failed " + FieldAccessPath::getLinkNameForV2(path) + " " + id);
}

void RecordingPresenter::onAddRowExtecuted(const std::string& subFormLinkName, const SubFormEntry& entry) {
    calls.push_back("added " + subFormLinkName + " " + entry.entryId);
    addedRows.push_back(entry);
}

void RecordingPresenter::onAddRowExtecutionFailed(const Base::Error& error,
                                                  const std::string& subFormLinkName,
                                                  const SubFormEntry& entry) {
    calls.push_back("add failed " + subFormLinkName + " " + entry.entryId);
    // Failed adds are stored too, so the size of `addedRows` counts reports of both outcomes;
    // `calls` tells which was which.
    addedRows.push_back(entry);
    rowErrors.push_back(error);
}

void RecordingPresenter::onDeleteRowExtecuted(int rowNo, const std::string& subFormLinkName,
                                              const std::string& entryId) {
    calls.push_back("deleted " + subFormLinkName + " " + std::to_string(rowNo) + " " + entryId);
}

void RecordingPresenter::onDeleteRowExtecutionFailed(int rowNo, const Base::Error& error,
                                                     const std::string& subFormLinkName,
                                                     const std::string& entryId) {
    calls.push_back("delete failed " + subFormLinkName + " " + std::to_string(rowNo) + " " + entryId);
    // Shares `rowErrors` with failed adds, in the order the failures arrived.
    rowErrors.push_back(error);
}

namespace {
// A row path becomes subform, entry id and field, as in "items/e1/price"; a top-level path is just
// "price".
std::string pathText(const FieldAccessPath& path) {
    return path.isRowPath() ? path.subFormLinkName() + "/" + path.entryId() + "/" + path.fieldLinkName()
                            : path.fieldLinkName();
}
}  // namespace

void RecordingPresenter::media(const Bytes& data, const FieldAccessPath& path,
                               const std::string& sourcePath) {
    // The bytes are copied as characters, so a test that serves readable text as its payload can
    // compare the entry directly: "media photo a.png abc".
    calls.push_back("media " + pathText(path) + " " + sourcePath + " " +
                    std::string(data.begin(), data.end()));
}

void RecordingPresenter::urlImage(const Bytes& data, const FieldAccessPath& path,
                                  const std::string& urlString) {
    calls.push_back("urlImage " + pathText(path) + " " + urlString + " " +
                    std::string(data.begin(), data.end()));
}

void RecordingPresenter::urlImageDownLoadFailed(const FieldAccessPath& path, const std::string& urlString) {
    calls.push_back("urlFailed " + pathText(path) + " " + urlString);
}

void RecordingPresenter::mediaSourcePathEmpty(const FieldAccessPath& path) {
    calls.push_back("empty " + pathText(path));
}

void RecordingPresenter::annotatedInfo(const FieldAccessPath& path,
                                       const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                                       const RIRavaRodidirov::Bytes& imageData) {
    // Keeps a missing annotation apart from an empty one: the first ends in "none", the second in
    // nothing after the space. Only keys are written, in the dictionary's own iteration order.
    std::string marks = annotation ? "" : "none";
    if (annotation)
        for (const auto& [key, value] : *annotation) marks += (marks.empty() ? "" : ",") + key;
    calls.push_back("annotated " + pathText(path) + " " + std::string(imageData.begin(), imageData.end()) +
                    " " + marks);
}

void EngineFixture::SetUp() {
    RuntimeFixture::SetUp();
    stepQueues();  // rule runs wait on their queue until the test settles
    // Must come before the idiom and version are set, or TearDown would restore the test's phone
    // instead of the earlier settings.
    m_savedSettings = UIKit::PlatformSettings::current();
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    UIKit::PlatformSettings::setSystemVersion("16.0");
    setNetworkAvailable(true);
    // One object fills both the online and the offline slot, so all requests land in a single list
    // and their order across the two services can be checked.
    KQFormAPIService::setShared(service);
    OfflineFormServices::setShared(service);
    WorkFlowController::setRunner(runner);
    // Clears the stored form and the live component before the test as well as after it, so a test
    // does not depend on what ran earlier.
    FormDecoder().removeFromStore();
    plexora::StateRestoration::shared().setCurrentLiveComponent(nullptr);
    // The sink captures its own shared pointer to the lines and not the fixture, so the list stays
    // alive for as long as the sink does.
    auto lines = m_debugLines;
    setDebugSink([lines](std::string_view line) { lines->emplace_back(line); });
}

void EngineFixture::TearDown() {
    // Has to come first: work still queued then runs while the fakes and the sink are in place.
    // The steps after it take out what SetUp installed, with the base fixture last.
    settle();
    setDebugSink(nullptr);
    plexora::StateRestoration::shared().setCurrentLiveComponent(nullptr);
    FormDecoder().removeFromStore();
    WorkFlowController::setRunner(nullptr);
    OfflineFormServices::setShared(nullptr);
    KQFormAPIService::setShared(nullptr);
    // Puts the network back to available, a fixed value, whatever setNetwork() left behind.
    setNetworkAvailable(true);
    UIKit::PlatformSettings::apply(m_savedSettings);
    RuntimeFixture::TearDown();
}

// Uses the default component and connects the recording presenter, but fetches nothing; the test
// calls fetchForm() when it is ready.
std::shared_ptr<plexora::FormInteractor> EngineFixture::makeInteractor(
    FormAccessType accessType, std::optional<std::string> viewLinkName,
    std::optional<std::string> recordLinkId) {
    auto interactor = std::make_shared<plexora::FormInteractor>(
        plexora::FormInteractor::Configuration{.component = component(),
                                               .accessType = accessType,
                                               .viewLinkName = std::move(viewLinkName),
                                               .recordLinkId = std::move(recordLinkId)});
    interactor->presenter = presenter;
    return interactor;
}

std::shared_ptr<plexora::FormInteractor> EngineFixture::loadedInteractor(const Form& form) {
    auto interactor = makeInteractor();
    interactor->fetchForm();
    service->answer(form);
    // Clearing must follow answer(), which needs the entry. Afterwards the test's own first
    // request is requests[0]; any request started during the load is dropped too. The presenter's
    // logs are not cleared and may already hold entries from loading.
    service->requests.clear();
    return interactor;
}

void EngineFixture::setNetwork(bool available) {
    setNetworkAvailable(available);
}

// Can be called in mid-test to switch the idiom; TearDown restores the saved settings.
void EngineFixture::setTablet(bool tablet) {
    UIKit::PlatformSettings::setIdiom(tablet ? UIKit::UIUserInterfaceIdiom::pad
                                             : UIKit::UIUserInterfaceIdiom::phone);
}

// Returns a copy, so lines written later do not appear in a result taken earlier.
std::vector<std::string> EngineFixture::debugLines() const {
    return *m_debugLines;
}

}  // namespace enginetest
