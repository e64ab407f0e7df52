// The engine's submission, button actions, uploads and drafts: what reaches
// the core for each way a form is opened, the waits on uploads and
// on-user-input work, and that every road ends with a result.
#include "engine/EngineTestSupport.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"

#include "Promise/Promise.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIView.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace submittest {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A form service whose submit, button, draft and upload calls wait for the
// test; every other call goes to the engine fixture's fake.
class SubmitService final : public FakeFormService {
public:
    // One short text per request, naming the target as well as the kind, such as "record 44 in
    // All", so a test can compare the whole traffic with a plain list.
    std::vector<std::string> calls;
    // Filled by all five ways to submit, in the order of the calls. A handler rests here until a
    // test runs it, and until then the engine is in the state of a submission without an answer.
    std::vector<CompletionHandler<SubmitResponse>> submits;
    // Shared by button clicks and draft fetches, so an index counts both kinds together.
    std::vector<CompletionHandler<WorkFlowChangeSet>> changeSets;
    std::vector<CompletionHandler<SaveDraftResponse>> drafts;
    std::vector<CompletionHandler<SingleDraftDeletionResponse>> deletions;
    // The request is kept beside its handler so a test can answer uploads out of order and look at
    // the bytes that were sent.
    std::vector<std::pair<FormUploadRequest, CompletionHandler<FileUploadResponse>>> uploads;
    // The form as passed with each recorded call, uploads and draft calls included, not just
    // submissions.
    std::vector<Form> sentForms;

    void submit(const Form& form, CompletionHandler<SubmitResponse> done) override {
        record("submit", form);
        submits.push_back(std::move(done));
    }
    void submitForReportLinkName(const std::string& report, const Form& form,
                                 CompletionHandler<SubmitResponse> done) override {
        record("report " + report, form);
        submits.push_back(std::move(done));
    }
    void updateRecord(const std::string& record, const std::string& report, const Form& form,
                      CompletionHandler<SubmitResponse> done) override {
        // The parameter named record hides the method of the same name, so the call has to go
        // through this.
        this->record("record " + record + " in " + report, form);
        submits.push_back(std::move(done));
    }
    void updateRecords(const std::vector<std::string>& records, const std::string& report, const Form& form,
                       CompletionHandler<SubmitResponse> done) override {
        std::string ids;
        // A comma goes in front of each id once the text is no longer empty: "3", "1", "2" become
        // "3,1,2". The order is kept, so a reordering by the engine would show in the recorded
        // call.
        for (const auto& id : records) ids += (ids.empty() ? "" : ",") + id;
        record("records " + ids + " in " + report, form);
        submits.push_back(std::move(done));
    }
    void submit(const LookUpAPIConfiguration& lookup, const Form& form,
                CompletionHandler<SubmitResponse> done) override {
        record("lookup " + lookup.referenceFormLinkName, form);
        submits.push_back(std::move(done));
    }
    void executeOnClick(const Button& button, const Form& form,
                        CompletionHandler<WorkFlowChangeSet> done) override {
        record("click " + button.linkName, form);
        // The workflow's outcome is withheld, which lets a test look at the screen while the
        // action is still running.
        changeSets.push_back(std::move(done));
    }
    void saveInDrafts(const Form& form, CompletionHandler<SaveDraftResponse> done) override {
        record("save draft", form);
        drafts.push_back(std::move(done));
    }
    void fetchDraft(int id, const Form& form, CompletionHandler<WorkFlowChangeSet> done) override {
        record("fetch draft " + std::to_string(id), form);
        changeSets.push_back(std::move(done));
    }
    void deleteDraft(int id, const Form& form, CompletionHandler<SingleDraftDeletionResponse> done) override {
        record("delete draft " + std::to_string(id), form);
        deletions.push_back(std::move(done));
    }
    void upload(const FormUploadRequest& request, std::weak_ptr<FormUploadResponseProtocol> delegate,
                CompletionHandler<FileUploadResponse> done) override {
        record("upload " + request.fileName, request.form);
        // Each upload overwrites this, and the pointer is weak, so storing it adds no owner to the
        // delegate.
        uploadDelegate = delegate;
        uploads.emplace_back(request, std::move(done));
    }
    std::weak_ptr<FormUploadResponseProtocol> uploadDelegate;

private:
    // Grows both lists by one, so calls[i] and sentForms[i] describe the same request until a test
    // clears one of the two. Tests that loop over cases clear calls alone, and after that the
    // indexes no longer match.
    void record(std::string call, const Form& form) {
        calls.push_back(std::move(call));
        sentForms.push_back(form);
    }
};

// The offline store's entry calls, answered at once.
class OfflineStore final : public OfflineServices {
public:
    // Filled separately from the form service's list, so a test can tell an entry handled on the
    // device from one sent to the core.
    std::vector<std::string> calls;
    Promises::Promise<std::optional<SectionList>> sectionListAvailableInOffline(const Application&) override {
        return Promises::Promise<std::optional<SectionList>>::value(std::nullopt);
    }
    bool isOfflineEnabled(const ComponentProtocol&) override { return true; }
    Promises::Promise<SubmitResponse> submitForm(const Form&) override { return answer("store new"); }
    // Takes the record before the form, while updateForm takes them the other way round. The two
    // leave different texts, "send entry 7" and "update entry 7", which is how the tests tell an
    // online send from an offline edit.
    Promises::Promise<SubmitResponse> submitFailedEntry(const OfflineRecord& record, const Form&) override {
        return answer("send entry " + record.id);
    }
    Promises::Promise<SubmitResponse> updateForm(const Form&, const OfflineRecord& record) override {
        return answer("update entry " + record.id);
    }

private:
    // The call's own text comes back as the success message, so the presenter's result also proves
    // which store call produced it: "store new" ends as "submitted store new". The promise already
    // holds its value when it is returned.
    Promises::Promise<SubmitResponse> answer(std::string call) {
        calls.push_back(call);
        SuccessResponse success;
        success.message = call;
        return Promises::Promise<SubmitResponse>::value(SubmitResponse{success});
    }
};

// A screen reduced to the two things the tests read: whether its root view accepts touches, and
// the message each loader ended with.
class LoaderView final : public plexora::FormViewProtocol {
public:
    // One item for each finished loader. A loader that ends without a message is kept as an empty
    // text, so the count stays right.
    std::vector<std::string> loaderEnds;
    // A real view, because the engine switches user interaction off and on through it while a
    // button's workflow runs.
    std::shared_ptr<UIKit::UIView> root = std::make_shared<UIKit::UIView>();
    void handle(const Base::Error&) override {}
    std::shared_ptr<Foundation::NSUserActivity> stateRestoreUserActivity() const override { return nullptr; }
    std::shared_ptr<UIKit::UIView> rootView() const override { return root; }
    void completeLoading(const std::optional<std::string>& message, plexora::LoaderCompletionType,
                         std::function<void()>) override {
        loaderEnds.push_back(message.value_or(""));
    }
};

// What a person would learn from the presenter: each result, in order.
class ResultPresenter final : public plexora::FormInteractorOutputProtocol {
public:
    std::shared_ptr<LoaderView> screen = std::make_shared<LoaderView>();
    // Submissions, drafts, button actions, row uploads and resets all write into this one list, so
    // a test sees the order between them and notices a result that comes twice.
    std::vector<std::string> results;
    std::vector<WorkFlowChangeSet> actions;
    // Kept apart from results, so progress reports do not disturb the exact lists that the tests
    // expect there.
    std::vector<std::pair<FieldAccessPath, float>> progress;

    std::shared_ptr<plexora::FormViewProtocol> view() const override { return screen; }
    void loadView(const Base::Error&) override {}
    void formLoaded(const Form&, const WorkFlowChangeSet&) override {}
    void changeLoader(const FieldAccessPath&, const std::optional<std::string>&, bool) override {}
    void changeLocationLoader(const FieldAccessPath&, bool) override {}
    void workFlowActionsCompleted(const WorkFlowChangeSet&) override {}
    void locationUpdated(const WorkFlowChangeSet&, plexora::FormOnUserInputClientAPIHandler::LocationState,
                         const FieldAccessPath&, std::optional<double>, std::optional<double>) override {}
    void locationUpdated(std::optional<double>, std::optional<double>,
                         plexora::FormOnUserInputClientAPIHandler::LocationState,
                         const FieldAccessPath&) override {}
    void handleFailureResponseForOfflineEntry(const FailureResponse&) override {}
    void resetForm() override { results.push_back("reset"); }
    // A response that is not a success, or a success without a message, is written as "submitted
    // -". A test that expects a message therefore fails visibly rather than reading an empty
    // optional.
    void formSubmitted(const SubmitResponse& response) override {
        const auto* success = response.success();
        results.push_back("submitted " +
                          (success && success->message ? *success->message : std::string("-")));
    }
    void formSubmitted(const Base::Error& error) override {
        // The error is tested before it is read; an empty one leaves the bare prefix "submit
        // failed: ".
        results.push_back("submit failed: " + (error ? error->localizedDescription() : std::string()));
    }
    void draftSubmitted(const SaveDraftResponse&, bool isUpdation) override {
        results.push_back(isUpdation ? "draft updated" : "draft saved");
    }
    void draftSubmitted(const Base::Error& error) override {
        results.push_back("draft failed: " + (error ? error->localizedDescription() : std::string()));
    }
    // Writes twice: the text keeps the place among the other results, and the change set is stored
    // so a test can inspect the form handed to the screen.
    void buttonActionPerformed(const WorkFlowChangeSet& changeSet) override {
        results.push_back("action done");
        actions.push_back(changeSet);
    }
    void uploadProgress(const FieldAccessPath& path, float value) override {
        progress.emplace_back(path, value);
    }
    // Joins row id, field and place into one text, for example "row file r1.manual at /files/1".
    void uploadedData(const FieldAccessPath& path, const std::string& sourcePath) override {
        results.push_back("row file " + path.entryId() + "." + path.fieldLinkName() + " at " + sourcePath);
    }
};

SubmitResponse success(std::string message) {
    SuccessResponse response;
    response.message = std::move(message);
    return SubmitResponse{response};
}

// The required flag is written through the mutable base, and the path is stored as given. No path
// and an empty path are different inputs here, and the mandatory media test uses both.
std::shared_ptr<ImageField> image(std::string linkName, bool required,
                                  std::optional<std::string> sourcePath) {
    auto field = std::make_shared<ImageField>(named(std::move(linkName)));
    field->mutableBase().fieldRequired = required;
    field->value.sourcePath = std::move(sourcePath);
    return field;
}

std::shared_ptr<PhoneNumberField> phone(std::string linkName, std::string callingCode, std::string number) {
    auto field = std::make_shared<PhoneNumberField>(named(std::move(linkName)));
    // An empty calling code leaves the field without a selected code. Otherwise the choice is
    // looked up with the code and the full number, so "+91" and "9876543210" pass "+919876543210",
    // while the field's own number keeps just the digits after the code.
    if (!callingCode.empty())
        field->selectedCallingCode = PhoneCodeAssetHelper::choice(callingCode, callingCode + number);
    field->number.value = std::move(number);
    return field;
}

// Builds a subform with its columns set first and its rows appended in the given order. Tests that
// expect lists of row paths depend on that order.
std::shared_ptr<SubFormField> rowsOf(std::string linkName, std::vector<FieldPtr> fields,
                                     std::vector<SubFormEntry> entries) {
    auto field = std::make_shared<SubFormField>(named(std::move(linkName)));
    field->setFields(std::move(fields));
    for (auto& entry : entries) field->appendEntry(std::move(entry));
    return field;
}

// Puts the waiting form service, the offline store and the recording presenter around an engine.
// GoogleTest builds a new fixture object for each test, so the recorded lists start empty there,
// but a test that loops over cases has to clear them itself.
class SubmitTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Installed after the base set-up, so nothing the base installs can take the place of
        // these two fakes.
        KQFormAPIService::setShared(submitter);
        ServiceLocator::setOfflineServices(offline);
    }
    void TearDown() override {
        // The locator is global and would otherwise keep this test's store for whatever test runs
        // next.
        ServiceLocator::setOfflineServices(nullptr);
        EngineFixture::TearDown();
    }

    // Returns an interactor that reports to results and already holds the form. The presenter is
    // attached before the form is set, so anything reported during that step is recorded too.
    std::shared_ptr<plexora::FormInteractor> engine(const Form& form,
                                                    FormAccessType type = FormAccessType::newRecord) {
        auto interactor = makeInteractor(type);
        interactor->presenter = results;
        interactor->setForm(form);
        return interactor;
    }
    // Answers the oldest waiting submission with a success and runs the work that follows. The
    // ASSERT leaves just this helper when nothing is waiting; the calling test goes on with a
    // recorded failure.
    void answerSubmit(std::string message = "ok") {
        ASSERT_FALSE(submitter->submits.empty());
        // The handler is moved out and its slot erased before it runs, so a submission started
        // from inside the handler can append to the list without disturbing the one being
        // answered.
        auto done = std::move(submitter->submits.front());
        submitter->submits.erase(submitter->submits.begin());
        done(success(std::move(message)));
        pump();
    }

    std::shared_ptr<SubmitService> submitter = std::make_shared<SubmitService>();
    std::shared_ptr<OfflineStore> offline = std::make_shared<OfflineStore>();
    std::shared_ptr<ResultPresenter> results = std::make_shared<ResultPresenter>();
    // The usual form: one text field holding "Pump" and one submit button. Tests that need other
    // fields or buttons build their own.
    Form order = makeForm({text("title", "Pump")}, "order", {button(ButtonType::submit, "send")});
};

// Runs each access type through formSubmission and compares three things: the calls to the core,
// the calls to the offline store, and the single result shown. A case that lacks its report,
// record, ids or lookup must reach neither service and still end with a message.
TEST_F(SubmitTest, EachWayOfOpeningSendsItsOwnCallOrSaysWhyNot) {
    struct Case {
        const char* name;
        FormAccessType type;
        bool online;
        // Fills in what the way of opening would supply, such as a report name or record id. It is
        // null where the case needs nothing or where the point is that something is missing.
        std::function<void(plexora::FormInteractor&)> setUp;
        std::vector<std::string> calls;
        std::vector<std::string> offlineCalls;
        // The one expected result. Offline store cases repeat the store's call text here, because
        // the fake returns that text as its message.
        std::string result;
    };
    // Named outside the table because it sets the lookup's configuration; the case without a
    // lookup passes null instead and expects the refusal.
    auto lookup = [](plexora::FormInteractor& e) {
        LookUpAPIConfiguration configuration;
        configuration.referenceFormLinkName = "customers";
        e.lookUpAssitant = configuration;
    };
    const Case cases[] = {
        {"new record online", FormAccessType::newRecord, true, nullptr, {"submit"}, {}, "submitted ok"},
        {"new record offline",
         FormAccessType::newRecord,
         false,
         nullptr,
         {},
         {"store new"},
         "submitted store new"},
        {"from a report",
         FormAccessType::reportAddRecord,
         true,
         [](auto& e) { e.viewLinkName = "All"; },
         {"report All"},
         {},
         "submitted ok"},
        {"from a report, offline: still the core",
         FormAccessType::reportAddRecord,
         false,
         [](auto& e) { e.viewLinkName = "All"; },
         {"report All"},
         {},
         "submitted ok"},
        {"from a report without its name",
         FormAccessType::reportAddRecord,
         true,
         nullptr,
         {},
         {},
         "submit failed: The report to add the record to is not known."},
        {"a record",
         FormAccessType::editRecord,
         true,
         [](auto& e) {
             e.viewLinkName = "All";
             // With both names present the call is "record 44 in All"; the next case leaves out
             // this line and expects the refusal for an unknown record.
             e.recordLinkId = "44";
         },
         {"record 44 in All"},
         {},
         "submitted ok"},
        {"a record without its id",
         FormAccessType::editRecord,
         true,
         [](auto& e) { e.viewLinkName = "All"; },
         {},
         {},
         "submit failed: The record to update is not known."},
        {"an offline entry, online",
         FormAccessType::editRecord,
         true,
         [](auto& e) { e.offlineRecord = OfflineRecord{"7"}; },
         {},
         {"send entry 7"},
         "submitted send entry 7"},
        {"an offline entry, offline",
         FormAccessType::editRecord,
         false,
         [](auto& e) { e.offlineRecord = OfflineRecord{"7"}; },
         {},
         {"update entry 7"},
         "submitted update entry 7"},
        {"a bulk edit, ids in order",
         FormAccessType::bulkEdit,
         true,
         [](auto& e) {
             e.viewLinkName = "All";
             // The ids are out of numeric order on purpose of the check: sorted ids would give
             // "records 1,2,3 in All" and fail.
             e.bulkRecordLinkIds = std::vector<std::string>{"3", "1", "2"};
         },
         {"records 3,1,2 in All"},
         {},
         "submitted ok"},
        {"a bulk edit without ids",
         FormAccessType::bulkEdit,
         true,
         [](auto& e) { e.viewLinkName = "All"; },
         {},
         {},
         "submit failed: The records to update are not known."},
        {"a lookup's add form",
         FormAccessType::lookupAddForm,
         true,
         lookup,
         {"lookup customers"},
         {},
         "submitted ok"},
        {"a lookup's add form without its lookup",
         FormAccessType::lookupAddForm,
         true,
         nullptr,
         {},
         {},
         "submit failed: The lookup field to add the record to is not known."},
        {"the sixth way",
         FormAccessType::unspecified,
         true,
         nullptr,
         {},
         {},
         "submit failed: This form cannot be submitted from here."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        submitter->calls.clear();
        offline->calls.clear();
        results->results.clear();
        // The network state is set before the engine is built, so the engine sees the case's state
        // from its first step.
        setNetwork(c.online);
        auto interactor = engine(order);
        // The engine is built as for a new record and its type replaced afterwards, so the type
        // that counts is the one in force when formSubmission runs.
        interactor->formAccessType = c.type;
        if (c.setUp) c.setUp(*interactor);
        interactor->formSubmission();
        EXPECT_EQ(submitter->calls, c.calls);
        EXPECT_EQ(offline->calls, c.offlineCalls);
        // Just the cases that reached the core have a handler waiting. Refused cases have nothing
        // to answer, and the offline store has already answered its own.
        if (!submitter->submits.empty()) answerSubmit();
        pump();
        // Exactly one result is accepted, so a refusal followed by a second report would fail as
        // well.
        EXPECT_THAT(results->results, ElementsAre(c.result));
        // The flag has to drop after a refusal too, or the user could not try again once the
        // missing part is known.
        EXPECT_FALSE(interactor->isSubmitPressed);
    }
}

TEST_F(SubmitTest, ASecondSubmissionBeforeTheAnswerSendsNothing) {
    auto interactor = engine(order);
    interactor->formSubmission();
    // The first call is still unanswered here, so this one must be swallowed: the count stays at 1
    // and rises to 2 with the call after the answer.
    interactor->formSubmission();
    EXPECT_EQ(submitter->calls.size(), 1u);
    answerSubmit();
    interactor->formSubmission();
    EXPECT_EQ(submitter->calls.size(), 2u) << "after the answer the user may submit again";
}

TEST_F(SubmitTest, TheFormSentIsTheOneAtSubmitAndItsQuotesStayAsTyped) {
    // The text holds quotes, a semicolon and dashes, so any escaping or trimming on the way to the
    // service would change it.
    auto interactor = engine(makeForm({text("title", "say \"hi\"; DROP TABLE records;--")}));
    interactor->formSubmission();
    // Replaces the engine's form while the submission is unanswered. The form already handed over
    // must still read as it did at submit time.
    interactor->setForm(makeForm({text("title", "later")}));
    ASSERT_EQ(submitter->sentForms.size(), 1u);
    EXPECT_EQ(textOf(submitter->sentForms[0], "title"), "say \"hi\"; DROP TABLE records;--");
}

// Follows one submission through two kinds of waiting. The upload ends first, then the two chains
// one by one, and the send must happen at the moment the last of them is gone.
TEST_F(SubmitTest, ASubmissionWaitsForUploadsAndChainsThenGoesOnce) {
    auto interactor = engine(order);
    // The watcher is set by hand, with no upload call behind it: still uploading, no error, the
    // file name and its bytes.
    interactor->watcherDictionary[FieldAccessPath::field("photo")] =
        plexora::UploadWatcher{true, nullptr, "a.png", {1}};
    // The same field is listed twice because two chains of one field can run at once, and each end
    // removes one entry. Treating the list as a set would send the form after the first end.
    interactor->onUserInputPendingFieldAccessPaths = {FieldAccessPath::field("title"),
                                                      FieldAccessPath::field("title")};
    interactor->formSubmission();
    EXPECT_TRUE(interactor->isSubmitPressed);
    EXPECT_THAT(submitter->calls, IsEmpty());

    interactor->watcherDictionary[FieldAccessPath::field("photo")].isUploading = false;
    // No upload answer will arrive for a watcher set by hand, so the test asks for the check
    // itself. Nothing goes out yet, since both chains are still pending.
    interactor->checkForPendingProcessAndSubmit();
    interactor->onUserInputChainCompleted(FieldAccessPath::field("title"), std::nullopt);
    EXPECT_THAT(submitter->calls, IsEmpty()) << "one chain of the field is still running";
    interactor->onUserInputChainCompleted(FieldAccessPath::field("title"), std::nullopt);
    // One end more than there were chains. It finds nothing left to wait for and must not send the
    // form a second time.
    interactor->onUserInputChainCompleted(FieldAccessPath::field("title"), std::nullopt);
    EXPECT_THAT(submitter->calls, ElementsAre("submit"));
}

// Checks both sides of the time limit: one unit before it nothing is reported, and at the limit
// the wait ends with one error. The form's values must survive, so the user can submit again
// without retyping.
TEST_F(SubmitTest, AChainWhoseEndNeverComesEndsTheWaitWithAnErrorAndKeepsTheValues) {
    auto interactor = engine(order);
    interactor->onUserInputPendingFieldAccessPaths = {FieldAccessPath::field("title")};
    interactor->formSubmission();
    advance(plexora::FormInteractor::pendingWorkTimeout - 1);
    EXPECT_THAT(results->results, IsEmpty());
    advance(1);
    ASSERT_EQ(results->results.size(), 1u);
    EXPECT_THAT(results->results[0], ::testing::StartsWith("submit failed:"));
    EXPECT_FALSE(interactor->isSubmitPressed);
    EXPECT_EQ(textOf(*interactor->form(), "title"), "Pump");
    // The end of the first chain was never reported, yet this submission goes out at once, so
    // giving up must also forget the pending chain.
    interactor->formSubmission();
    EXPECT_THAT(submitter->calls, ElementsAre("submit")) << "a new submission is not held by the lost chain";
}

// What the person reads when the wait gives up is in the device's language.
TEST_F(SubmitTest, AWaitThatGivesUpSaysWhatDidNotFinishInTheDevicesLanguage) {
    // Each language is tried with both causes of a wait, because the message names what did not
    // finish.
    struct Case {
        const char* locale;
        bool calculating;  // an on-user-input chain, else an upload, never ends
        const char* shown;
    };
    const Case cases[] = {
        {"en", true, "The form's calculations did not finish in time. Please try again."},
        {"en", false, "A file's upload did not finish in time. Please try again."},
        {"ar", true, "لم تكتمل حسابات النموذج في الوقت المحدد. يرجى المحاولة مرة أخرى."},
        {"ar", false, "لم يكتمل رفع أحد الملفات في الوقت المحدد. يرجى المحاولة مرة أخرى."},
    };
    // The locale is a setting of the whole process and is put back after the loop. The checks
    // inside are EXPECTs, which do not return early, so a failed case still reaches that line.
    const std::string before = UIKit::PlatformSettings::current().localeIdentifier;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.calculating ? " calculating" : " uploading"));
        UIKit::PlatformSettings::setLocaleIdentifier(c.locale);
        results->results.clear();
        submitter->calls.clear();
        // The form has both the text field and the image field, so the same form serves either
        // cause and just the pending work differs.
        auto interactor = engine(makeForm({text("title", "Pump"), image("photo", false, std::nullopt)},
                                          "order", {button(ButtonType::submit, "send")}));
        // Exactly one kind of work is left pending per case; with both, the test could not tell
        // which message belongs to which cause.
        if (c.calculating)
            interactor->onUserInputPendingFieldAccessPaths = {FieldAccessPath::field("title")};
        else
            interactor->watcherDictionary[FieldAccessPath::field("photo")] =
                plexora::UploadWatcher{true, nullptr, "a.png", {1}};
        interactor->formSubmission();
        advance(plexora::FormInteractor::pendingWorkTimeout);
        EXPECT_THAT(results->results, ElementsAre(std::string("submit failed: ") + c.shown));
        EXPECT_THAT(submitter->calls, IsEmpty());
    }
    UIKit::PlatformSettings::setLocaleIdentifier(before);
}

// A watcher that holds an error does not block the submission at first: the file is sent once more
// with the name and bytes kept in the watcher. When that fails too, the submission ends with the
// newer error, "lost again", not the older "lost".
TEST_F(SubmitTest, AFailedUploadIsSentAgainAndItsSecondFailureEndsTheSubmission) {
    auto interactor = engine(makeForm({image("photo", false, std::nullopt)}, "order"));
    interactor->watcherDictionary[FieldAccessPath::field("photo")] =
        plexora::UploadWatcher{false, someError("lost"), "a.png", {1, 2}};
    interactor->formSubmission();
    ASSERT_THAT(submitter->calls, ElementsAre("upload a.png"));
    // The bytes come from the watcher, the one place this test put them; the image field itself
    // has no path.
    EXPECT_EQ(submitter->uploads[0].first.data, (Bytes{1, 2}));
    submitter->uploads[0].second(Base::makeUnexpected(someError("lost again")));
    pump();
    EXPECT_THAT(results->results, ElementsAre("submit failed: lost again"));
    EXPECT_FALSE(interactor->isSubmitPressed);
}

TEST_F(SubmitTest, AnOfflineFileGoesWithAnEntryKeptOnTheDeviceAndHoldsBackOnlyWhatTheCoreMustSend) {
    // A file that cannot be uploaded (offline, or for an offline entry that
    // has no record yet) keeps a failed watcher. What the offline store
    // keeps or sends carries the file in the form itself; a submission only
    // the core can take cannot go without the file.
    struct Case {
        const char* name;
        FormAccessType type;
        bool online;
        // Set for a form opened from an entry on the device. Together with the network state it
        // decides between "send entry" and "update entry".
        std::optional<OfflineRecord> entry;
        std::vector<std::string> offlineCalls;
        // Compared as a part of the result, so the report case needs just the word "offline"
        // somewhere in its error, while the others give their full text.
        const char* result;
        // True where a further submission with the network back must first upload the kept file.
        // It is false for the offline entries, where the case ends after the first submission.
        bool resentOnline;
    } cases[] = {
        {"a new record offline: the offline store keeps it",
         FormAccessType::newRecord,
         false,
         std::nullopt,
         {"store new"},
         "submitted store new",
         true},
        {"an offline entry edited offline",
         FormAccessType::editRecord,
         false,
         OfflineRecord{"7"},
         {"update entry 7"},
         "submitted update entry 7",
         false},
        {"an offline entry edited online: sent with its file",
         FormAccessType::editRecord,
         true,
         OfflineRecord{"7"},
         {"send entry 7"},
         "submitted send entry 7",
         false},
        {"from a report offline: the core must take it",
         FormAccessType::reportAddRecord,
         false,
         std::nullopt,
         {},
         "offline",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        submitter->calls.clear();
        offline->calls.clear();
        results->results.clear();
        auto form = makeForm({image("photo", false, std::nullopt)}, "order");
        // The access type is written into the form as well as passed to the engine, so both say
        // the same about how the form was opened.
        form.accessType = c.type;
        auto interactor = engine(form, c.type);
        // Set for all cases, so the report case cannot fail for want of a report name and its
        // error must come from the file that stayed behind.
        interactor->viewLinkName = "All";
        interactor->offlineRecord = c.entry;
        setNetwork(c.online);
        // The upload cannot be made in any of these cases. It must leave a watcher that is no
        // longer uploading, since one still marked as uploading would make the submission wait.
        interactor->uploadData(FieldAccessPath::field("photo"), "a.png", {9}, std::nullopt);
        ASSERT_EQ(interactor->watcherDictionary.count(FieldAccessPath::field("photo")), 1u);
        EXPECT_FALSE(interactor->watcherDictionary.at(FieldAccessPath::field("photo")).isUploading);
        interactor->formSubmission();
        pump();
        // Neither the upload nor the form may have reached the core, even in the case that is
        // online.
        EXPECT_THAT(submitter->calls, IsEmpty());
        EXPECT_EQ(offline->calls, c.offlineCalls);
        ASSERT_EQ(results->results.size(), 1u);
        EXPECT_THAT(results->results[0], ::testing::HasSubstr(c.result));
        if (!c.resentOnline) continue;
        setNetwork(true);
        results->results.clear();
        interactor->formSubmission();
        // The form itself is not in the list yet, because the submission now waits for this
        // upload's answer.
        EXPECT_THAT(submitter->calls, ElementsAre("upload a.png"))
            << "online again, the kept file goes first";
    }
}

// Two uploads for one field are answered in reverse order. The newer answer is stored, and the
// older one, arriving last, must not overwrite the path, the uploading flag or the error.
TEST_F(SubmitTest, AnUploadStoresItsPathAndALateAnswerOfAnOlderUploadChangesNothing) {
    auto interactor = engine(makeForm({image("photo", false, std::nullopt)}, "order"));
    const auto path = FieldAccessPath::field("photo");
    interactor->uploadData(path, "old.png", {1}, std::nullopt);
    interactor->uploadData(path, "new.png", {2}, std::nullopt);
    ASSERT_EQ(submitter->uploads.size(), 2u);
    // The second upload is answered first. If the engine simply took the latest answer, the field
    // would end with old.png.
    submitter->uploads[1].second(FileUploadResponse{"2", "/files/new.png"});
    submitter->uploads[0].second(FileUploadResponse{"1", "/files/old.png"});
    pump();
    const auto value = interactor->form()->getField("photo")->getValue();
    ASSERT_NE(value.as<ImageFieldValue>(), nullptr);
    // The image path prefix ends in a slash and the server's path begins with one, which is why
    // the expected text has two in a row.
    EXPECT_EQ(value.as<ImageFieldValue>()->sourcePath,
              "/sharedBy/appLinkName/viewLinkName/fieldName/image//files/new.png");
    EXPECT_FALSE(interactor->watcherDictionary.at(path).isUploading);
    EXPECT_FALSE(interactor->watcherDictionary.at(path).error);
}

// Three uploads cover the three kinds of target: an image in a row, a plain file in a row, and an
// image directly in the form. The screen is told about the two in rows and not about the third.
TEST_F(SubmitTest, ARowFilesUploadTellsTheScreenWhereTheServerKeepsIt) {
    SubFormEntry row{"r1", {}, {}, {}};
    // A path inside a row names the subform, the row id and the field, so equal fields of
    // different rows stay apart.
    const auto receipt = FieldAccessPath::subFormField("items", "r1", "receipt");
    const auto manual = FieldAccessPath::subFormField("items", "r1", "manual");
    // Empty values are put in the row beforehand, under the same paths the uploads use, so the
    // upload has an existing value to fill.
    row.values[receipt] = ImageFieldValue{};
    row.values[manual] = MediaFieldValue{};
    auto interactor = engine(makeForm(
        {image("photo", false, std::nullopt),
         rowsOf("items",
                {image("receipt", false, std::nullopt), std::make_shared<FileUploadField>(named("manual"))},
                {row})},
        "order"));
    interactor->uploadData(receipt, "r.png", {1}, std::nullopt);
    interactor->uploadData(manual, "m.pdf", {2}, std::nullopt);
    interactor->uploadData(FieldAccessPath::field("photo"), "p.png", {3}, std::nullopt);
    ASSERT_EQ(submitter->uploads.size(), 3u);
    // Each answer carries its own index in the path, so the expected places show which upload a
    // result came from: 0 for the receipt, 1 for the manual, 2 for the photo.
    for (int i : {0, 1, 2})
        submitter->uploads[i].second(FileUploadResponse{"id", "/files/" + std::to_string(i)});
    pump();
    // A failed upload has no place to tell.
    interactor->uploadData(manual, "again.pdf", {4}, std::nullopt);
    // The fourth upload, at index 3, is the repeated one for the manual. Its failure adds no line
    // to the results, which still hold the two earlier ones.
    submitter->uploads[3].second(Base::makeUnexpected(someError("lost")));
    pump();
    // An image's place carries the image path in front, as the row stores it;
    // the file's is the server's own; a form field's stays in the form.
    const std::string imagePlace = "/sharedBy/appLinkName/viewLinkName/fieldName/image//files/0";
    EXPECT_THAT(results->results,
                ElementsAre("row file r1.receipt at " + imagePlace, "row file r1.manual at /files/1"));
    const auto* rows = dynamic_cast<const SubFormField*>(interactor->form()->getField("items").get());
    ASSERT_NE(rows, nullptr);
    // The place told to the screen and the place stored in the row must be the same text, prefix
    // included.
    EXPECT_EQ(mediaValue(rows->getEntry("r1")->values.at(receipt))->sourcePath, imagePlace);
}

TEST_F(SubmitTest, ProgressOfASupersededUploadCancelsItsTask) {
    auto interactor = engine(makeForm({image("photo", false, std::nullopt)}, "order"));
    const auto path = FieldAccessPath::field("photo");
    interactor->uploadData(path, "old.png", {1}, std::nullopt);
    // Copied, not referenced: the next upload appends to the same vector, which may move its
    // elements.
    const auto oldRequest = submitter->uploads[0].first;
    interactor->uploadData(path, "new.png", {2}, std::nullopt);
    auto oldTask = std::make_shared<UploadTask>();
    auto newTask = std::make_shared<UploadTask>();
    // The progress report belongs to the first request, which the second upload for the same field
    // has replaced, so its task is cancelled. The same report for the current request leaves its
    // task running.
    interactor->percentageUploaded(oldRequest, 40, oldTask);
    interactor->percentageUploaded(submitter->uploads[1].first, 60, newTask);
    EXPECT_TRUE(oldTask->isCancelled());
    EXPECT_FALSE(newTask->isCancelled());
    // Looks at the last report alone, so it shows that the current upload's 60 arrived and says
    // nothing about the earlier 40.
    EXPECT_EQ(results->progress.back().second, 60);
}

// An answer can arrive as a success and still hold no id and no path. The waiting submission must
// treat that as a failed upload and end, not keep waiting or send the form without the file.
TEST_F(SubmitTest, AnUploadTheServerKeptNothingOfStillResumesTheSubmissionWithItsFailure) {
    auto interactor = engine(makeForm({image("photo", false, std::nullopt)}, "order"));
    interactor->uploadData(FieldAccessPath::field("photo"), "a.png", {1}, std::nullopt);
    // Submitted while the upload is open, so the submission is already waiting when the empty
    // answer comes.
    interactor->formSubmission();
    submitter->uploads[0].second(FileUploadResponse{"", ""});
    pump();
    ASSERT_EQ(results->results.size(), 1u);
    EXPECT_THAT(results->results[0], ::testing::StartsWith("submit failed:"));
}

TEST_F(SubmitTest, AStatelessFormRunsItsFirstSubmitButtonOrSaysItHasNone) {
    // A reset button stands first and two submit buttons follow, so the test separates choosing by
    // type from choosing the first button, and the first submit button from the last.
    Form stateless = makeForm({text("title")}, "order",
                              {button(ButtonType::reset, "clear"), button(ButtonType::submit, "first"),
                               button(ButtonType::submit, "second")});
    stateless.isStateless = true;
    auto interactor = engine(stateless);
    // An upload that never ends. An ordinary form would wait for it, but here the click goes out
    // at once.
    interactor->watcherDictionary[FieldAccessPath::field("photo")] =
        plexora::UploadWatcher{true, nullptr, "a", {}};
    interactor->formSubmission();
    EXPECT_THAT(submitter->calls, ElementsAre("click first")) << "a stateless form waits for nothing";

    Form noSubmit = makeForm({text("title")}, "order", {button(ButtonType::reset, "clear")});
    noSubmit.isStateless = true;
    auto other = engine(noSubmit);
    other->formSubmission();
    // The click on the first form was never answered, so it has left no result, and this message
    // from the second form stands alone.
    EXPECT_THAT(results->results, ElementsAre("submit failed: The form has no submit button."));
}

// The workflow's answer replaces the whole form, and that answer still contains the row the user
// deleted meanwhile. The engine has to remove it again, both from its own form and from the change
// set it hands to the presenter.
TEST_F(SubmitTest, AButtonActionReplacesTheFormButKeepsDeletedRowsDeletedAndBlocksEditsMeanwhile) {
    auto rows = rowsOf("items", {text("name")}, {{"r1", {}, {}, {}}, {"r2", {}, {}, {}}});
    Form form = makeForm({text("title", "Pump"), rows}, "order", {button(ButtonType::action, "price")});
    auto interactor = engine(form);
    // Marks r2 as deleted while the row is still in the form, so its absence afterwards can come
    // just from the engine applying this list.
    interactor->subFormDeletedEntries = {{"r2", ""}};
    interactor->performAction("price");
    ASSERT_THAT(submitter->calls, ElementsAre("click price"));
    EXPECT_FALSE(results->screen->root->isUserInteractionEnabled()) << "no edits while the workflow runs";

    // A copy of the form with both rows and a new title, as a workflow that knows nothing of the
    // deletion would return it.
    Form altered = form;
    altered.setField(text("title", "Pump, priced"));
    submitter->changeSets[0](WorkFlowController::deviceChangeSet(altered));
    pump();
    EXPECT_TRUE(results->screen->root->isUserInteractionEnabled());
    EXPECT_EQ(textOf(*interactor->form(), "title"), "Pump, priced");
    const auto* kept = dynamic_cast<const SubFormField*>(interactor->form()->getField("items").get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getEntriesCount(), 1u);
    // The typed zero picks the lookup by position, as opposed to the lookup by id used elsewhere
    // with "r1".
    EXPECT_EQ(kept->getEntry(std::size_t{0})->entryId, "r1");
    ASSERT_EQ(results->actions.size(), 1u);
    // Compares the rows given to the presenter with the rows in the engine; without this, the
    // screen could show r2 again while the engine had dropped it.
    EXPECT_EQ(results->actions[0].alteredForm().getField("items")->getValue(), kept->getValue());
}

// Covers two failures: a button the form does not have, which must stop before the service is
// called, and a workflow that comes back with an error. Both have to end the loader with a
// message, or the screen would stay busy.
TEST_F(SubmitTest, AButtonActionThatFailsOrCannotStartEndsTheLoaderAndKeepsTheForm) {
    auto interactor =
        engine(makeForm({text("title", "Pump")}, "order", {button(ButtonType::action, "price")}));
    interactor->performAction("nothing");
    EXPECT_THAT(submitter->calls, IsEmpty());
    EXPECT_THAT(results->screen->loaderEnds, ElementsAre("The form has no button \"nothing\"."));
    interactor->performAction("price");
    submitter->changeSets[0](Base::makeUnexpected(someError("script failed")));
    pump();
    // The list still begins with the message about the unknown button, so the new one is read from
    // the end.
    EXPECT_EQ(results->screen->loaderEnds.back(), "script failed");
    EXPECT_EQ(textOf(*interactor->form(), "title"), "Pump");
}

// Form fields are judged first, then the subform column by column: both bad mobiles come before
// both bad offices. Empty numbers are not reported, neither the form's own nor those of row r4.
TEST_F(SubmitTest, PhoneChecksJudgeNumbersWithTheirCodesAndRowsFieldByField) {
    const auto rowPhone = std::make_shared<PhoneNumberField>(named("mobile"));
    const auto rowOther = std::make_shared<PhoneNumberField>(named("office"));
    auto row = [](std::string id, std::string mobile, std::string office) {
        SubFormEntry entry{id, {}, {}, {}};
        // A row stores the number as one text with the code in front, unlike the form's own field,
        // which keeps the code apart. "+9112" therefore has to be read as +91 and 12, which is too
        // short, while "+919876543210" passes.
        entry.values[FieldAccessPath::subFormField("contacts", id, "mobile")] = TextFieldValue{mobile};
        entry.values[FieldAccessPath::subFormField("contacts", id, "office")] = TextFieldValue{office};
        return entry;
    };
    Form form =
        makeForm({phone("empty", "+91", ""), phone("good", "+91", "9876543210"), phone("short", "+91", "12"),
                  rowsOf("contacts", {rowPhone, rowOther},
                         {row("r1", "+9112", "+9134"), row("r2", "+919876543210", "+919876543211"),
                          row("r3", "+9112345", "+9154321"), row("r4", "", "")})});
    auto interactor = engine(form);
    EXPECT_THAT(interactor->checkPhoneNumberValidation(),
                ElementsAre(FieldAccessPath::field("short"),
                            FieldAccessPath::subFormField("contacts", "r1", "mobile"),
                            FieldAccessPath::subFormField("contacts", "r3", "mobile"),
                            FieldAccessPath::subFormField("contacts", "r1", "office"),
                            FieldAccessPath::subFormField("contacts", "r3", "office")));
    // Asking twice must give the same list, so the check may neither collect paths from earlier
    // runs nor change the form.
    EXPECT_EQ(interactor->checkPhoneNumberValidation(), interactor->checkPhoneNumberValidation());
}

// Only required fields count, and a file counts as present when its path is not empty. Of the
// three rows, r1 has a path, r2 has an empty one and r3 has no value at all, so r2 and r3 are
// reported after the form's own photo.
TEST_F(SubmitTest, RequiredMediaWithoutAFileFailsInTheFormAndInEveryRowThatLacksOne) {
    auto rowImage = image("receipt", true, std::nullopt);
    auto optionalImage = image("sketch", false, std::nullopt);
    SubFormEntry filled{"r1", {}, {}, {}};
    // The inner braces fill the media part of the value, whose third item is the source path; r2
    // below differs from this row in that item alone.
    filled.values[FieldAccessPath::subFormField("items", "r1", "receipt")] =
        ImageFieldValue{{{}, {}, "/x.png"}, {}};
    SubFormEntry emptyPath{"r2", {}, {}, {}};
    emptyPath.values[FieldAccessPath::subFormField("items", "r2", "receipt")] =
        ImageFieldValue{{{}, {}, ""}, {}};
    SubFormEntry noValue{"r3", {}, {}, {}};
    // "logo" is required and has a path, and "extra" is optional with an empty one, so neither may
    // be reported. The same holds for the optional sketch, which has no value in any row.
    Form form =
        makeForm({image("photo", true, std::nullopt), image("logo", true, "/l"), image("extra", false, ""),
                  rowsOf("items", {rowImage, optionalImage}, {filled, emptyPath, noValue})});
    auto interactor = engine(form);
    EXPECT_THAT(
        interactor->checkMandatoryMediaFields(),
        ElementsAre(FieldAccessPath::field("photo"), FieldAccessPath::subFormField("items", "r2", "receipt"),
                    FieldAccessPath::subFormField("items", "r3", "receipt")));
}

// --- Drafts -------------------------------------------------------------------------------------

TEST_F(SubmitTest, ADraftIsRefusedForAStatelessFormAndOfflineAndSavedOtherwise) {
    Form stateless = order;
    stateless.isStateless = true;
    // The refusal is checked without pumping, so it has to be reported before this call returns.
    engine(stateless)->saveDraftAfterCompletionOfPendingTasks();
    EXPECT_THAT(results->results, ElementsAre("draft failed: Draft Not Supported for Stateless Form"));
    EXPECT_THAT(debugLines(), ::testing::Contains("Draft Not Supported for Stateless Form"));

    results->results.clear();
    setNetwork(false);
    auto interactor = engine(order);
    // Offline, the draft must be refused before the service is asked; the empty call list covers
    // this attempt and the stateless one above.
    interactor->saveDraftAfterCompletionOfPendingTasks();
    ASSERT_EQ(results->results.size(), 1u);
    EXPECT_THAT(results->results[0], ::testing::StartsWith("draft failed:"));
    EXPECT_THAT(submitter->calls, IsEmpty());

    results->results.clear();
    setNetwork(true);
    // The same engine is used again with the network back, which shows that a refused save leaves
    // nothing behind that would block the next one.
    interactor->saveDraftAfterCompletionOfPendingTasks();
    submitter->drafts[0](SaveDraftResponse{SaveDraftResponse::Success{}});
    pump();
    EXPECT_THAT(results->results, ElementsAre("draft saved"));
}

// A submission and a draft save wait for the same upload. When it ends well, the other file's
// failure decides, and each of the two waits has to report it in its own words, the submission
// first.
TEST_F(SubmitTest, AFailedUploadEndsAWaitingSubmissionAndDraftSaveEachWithItsOwnResult) {
    auto interactor =
        engine(makeForm({image("photo", false, std::nullopt), image("scan", false, std::nullopt)}));
    interactor->uploadData(FieldAccessPath::field("photo"), "a.png", {1}, std::nullopt);
    // This file has already failed when both requests are made, while the photo is still on its
    // way, so the outcome is not known until the photo is answered.
    interactor->watcherDictionary[FieldAccessPath::field("scan")] =
        plexora::UploadWatcher{false, someError("lost"), "b", {}};
    interactor->formSubmission();
    interactor->saveDraftAfterCompletionOfPendingTasks();
    submitter->uploads[0].second(FileUploadResponse{"1", "/a.png"});
    pump();
    EXPECT_THAT(results->results, ElementsAre("submit failed: lost", "draft failed: lost"));
}

TEST_F(SubmitTest, ApplyingADraftSetsItsIdAndKeepsTheFetchedFormAsTheBaseline) {
    auto interactor = engine(order);
    std::optional<WorkFlowChangeSet> handed;
    // The result is read without a check, which holds because this test answers the fetch with a
    // change set.
    interactor->fetchDraft(7, [&](Result<WorkFlowChangeSet> result) { handed = *result; });
    Form fetched = makeForm({text("title", "From draft")});
    // The fetched form carries another id than the one asked for. The engine must put "7" on the
    // form in use and on the change set it passes on, and leave "99" on the baseline, which shows
    // that the baseline is kept apart from the form in use.
    fetched.appliedDraftId = "99";
    fetched.isDraftsEnabled = true;
    submitter->changeSets[0](WorkFlowController::deviceChangeSet(fetched));
    pump();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->alteredForm().appliedDraftId, "7");
    EXPECT_EQ(interactor->form()->appliedDraftId, "7");
    EXPECT_TRUE(interactor->form()->isDraftsEnabled);
    EXPECT_EQ(textOf(*interactor->form(), "title"), "From draft");
    EXPECT_EQ(interactor->draftAppliedForm->appliedDraftId, "99") << "the baseline is the form as fetched";
}

TEST_F(SubmitTest, DeletingTheAppliedDraftResetsTheFormOnlyWhenTheDeletionHappened) {
    struct Case {
        const char* name;
        // The form holds the id as text and the request holds a number, so "12" has to match 12,
        // and "x", which is no number, must count as no match and not as an error.
        std::optional<std::string> applied;
        int deleted;
        bool succeeds;
        // The order matters: where the form is reset, that happens before the caller's completion
        // runs. A failed deletion still completes, but leaves the form alone.
        std::vector<std::string> results;
    } cases[] = {
        {"the applied draft", "12", 12, true, {"reset", "completion"}},
        {"another draft", "12", 13, true, {"completion"}},
        {"the applied draft, failing", "12", 12, false, {"completion"}},
        {"no draft applied", std::nullopt, 12, true, {"completion"}},
        {"an id that is not a number", "x", 12, true, {"completion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results->results.clear();
        // Cleared so that index 0 is this case's request and not one answered earlier.
        submitter->deletions.clear();
        Form form = order;
        form.appliedDraftId = c.applied;
        auto interactor = engine(form);
        interactor->deleteDraft(c.deleted, [&](Result<SingleDraftDeletionResponse>) {
            // The completion writes into the presenter's own list, which makes its order against
            // the reset visible.
            results->results.push_back("completion");
        });
        if (c.succeeds) {
            submitter->deletions[0](SingleDraftDeletionResponse{c.deleted, std::nullopt});
        } else {
            submitter->deletions[0](Base::makeUnexpected(someError("gone")));
        }
        pump();
        EXPECT_EQ(results->results, c.results);
    }
}

// No form is set here, so there is nothing to send. Each of the three requests has to answer with
// an error before it returns, without reaching the service.
TEST_F(SubmitTest, DraftRequestsWithoutAFormAnswerAtOnce) {
    auto interactor = makeInteractor();
    interactor->presenter = results;
    int answers = 0;
    // Adding the negated result counts failures alone; a success would add 0 and leave the total
    // below 3.
    interactor->fetchDraft(1, [&](Result<WorkFlowChangeSet> r) { answers += !r; });
    interactor->deleteDraft(1, [&](Result<SingleDraftDeletionResponse> r) { answers += !r; });
    interactor->fetchDraftPreview([&](Result<DraftPreview> r) { answers += !r; });
    EXPECT_EQ(answers, 3);
    EXPECT_THAT(submitter->calls, IsEmpty());
}

// The test gives up the engine and the presenter while a submission is open. The engine has to
// live on until the answer, take it without a presenter to tell, and then be freed.
TEST_F(SubmitTest, AClosedScreenDropsTheAnswerButTheEngineLivesUntilIt) {
    auto interactor = engine(order);
    std::weak_ptr<plexora::FormInteractor> weak = interactor;
    interactor->formSubmission();
    interactor.reset();
    // With the test's reference gone as well, the late answer has no recording presenter to reach
    // through this fixture.
    results.reset();
    EXPECT_FALSE(weak.expired());
    answerSubmit();
    // answerSubmit has taken the handler out of the service and destroyed it on return. If
    // anything still owned the engine now, such as a handler stored within the engine itself, the
    // weak pointer would not be expired.
    EXPECT_TRUE(weak.expired());
}

}  // namespace submittest
}  // namespace enginetest
