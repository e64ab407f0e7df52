// The local backend's keeping of filled-in forms: submitted records that the
// reports list, drafts, offline entries and uploaded files, all surviving a
// new backend on the same data folder, and values stored exactly as typed.
#include "BuildPaths.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/URLUtil.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <sqlite3.h>

#include <unistd.h>

namespace formentries {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Pair;

// Owns a temporary directory for the length of one test: the constructor makes it empty and the
// destructor deletes it with everything in it. Whatever holds files open there has to be gone
// before this object is.
class EntriesFolder {
public:
    explicit EntriesFolder(const std::string& name) {
        // current_test_info() is null outside a running test, so an EntriesFolder can be built
        // only from within one. A fixture member qualifies, since the fixture is constructed anew
        // for each test.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name separates tests of one run and the process id separates runs at the same
        // time, so neither sees the other's database.
        m_path = fs::temp_directory_path() /
                 ("plx-entries-" + name + "-" + test->name() + "-" + std::to_string(::getpid()));
        // A run that was killed skips the destructor, and its process id may come round again.
        // Clearing first makes the test start without old records; a path that does not exist is
        // no error here.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~EntriesFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Gives each test a LocalBackend over the sample application and its own data folder, with helpers
// to fill the work order form and read back what was stored.
class FormEntriesTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        backend =
            std::make_shared<LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", data.path());
    }
    // Takes things down in the reverse order of SetUp: the backend goes while the runtime still
    // stands, and the base fixture comes last.
    void TearDown() override {
        backend.reset();
        ServiceLocator::reset();
        RuntimeFixture::TearDown();
    }
    // Stands in for closing and reopening the application. The new backend gets the same folder,
    // so what a test reads after this call has come through the files and not from the old
    // object's memory. The new one is constructed before the assignment releases the old one, so
    // for a moment both exist.
    void restart() {
        backend =
            std::make_shared<LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", data.path());
    }

    // The sample work order form with the given technician and priority.
    Form workOrder(const std::string& technician, const std::string& priority = "High") {
        const Component component(Application::minimal("plexora_demo", "field_service"), "Add_Work_Order",
                                  "Add Work Order", ComponentType::form, false, {}, std::nullopt,
                                  std::nullopt, std::nullopt);
        auto form = FormDocument::parse(*backend->formDefinition(component));
        EXPECT_TRUE(form);
        // setValueFor hands back a field holding the value and leaves the form as it was; setField
        // puts that field into the form. Without the outer call the value would be lost.
        form->setField(form->getField("Technician")->setValueFor(TextFieldValue{technician}));
        SingleSelectChoiceFieldValue choice;
        // The choice needs the key as well as the shown text. Any priority other than "High" gets
        // the key "low", so callers should pass only "High" or "Low".
        choice.selectedChoice = Choice{priority == "High" ? "high" : "low", priority};
        form->setField(form->getField("Priority")->setValueFor(choice));
        // Urgent is ticked in every form made here; a test that needs it unticked sets the field
        // again on the result.
        form->setField(form->getField("Urgent")->setValueFor(DecisionFieldValue{true}));
        return *form;
    }
    // Reads the records of the work order form straight from the store, without going through a
    // report. A failed read is recorded as a test failure and gives an empty list, because ASSERT
    // macros cannot be used in a function that returns a value.
    std::vector<LocalBackend::FormRecord> records() {
        auto stored = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
        EXPECT_TRUE(stored);
        return stored ? *stored : std::vector<LocalBackend::FormRecord>{};
    }
    static std::string valueOf(const LocalBackend::FormRecord& record, const std::string& column) {
        for (const auto& [name, value] : record.second)
            if (name == column) return value;
        return "<none>";
    }

    // Declared before the backend so that it is destroyed after it: members go in reverse order,
    // and the folder must outlast the store that writes in it.
    EntriesFolder data{"data"};
    std::shared_ptr<LocalBackend> backend;
};

TEST_F(FormEntriesTest, ASubmittedFormIsARecordKeptVerbatimThatTheReportListsAfterARestart) {
    // Quotes of both kinds, a semicolon and a comment mark would break or change a statement built
    // by joining strings, so getting this text back unchanged shows it was handled as a value.
    const std::string typed = "O'Brien \"the pump\"; DROP TABLE records;--";
    auto id = backend->submitRecord(workOrder(typed));
    ASSERT_TRUE(id) << id.error()->localizedDescription();
    restart();
    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u) << "the sample report's records are seeded only when the report is read";
    EXPECT_EQ(stored[0].first, *id);
    EXPECT_EQ(valueOf(stored[0], "Technician"), typed);
    EXPECT_EQ(valueOf(stored[0], "Priority"), "High");
    EXPECT_EQ(valueOf(stored[0], "Urgent"), "true");

    // The record id in moreInfo narrows the report to the submitted record. That is why exactly
    // one record is expected below, even though reading the report also seeds the sample records.
    ReportAPIConfiguration one;
    one.recordID = *id;
    ListReportAPIConfiguration configuration;
    configuration.fetchMode = {1, 5};
    configuration.moreInfo = one;
    Reports::ReportInfo report;
    report.appOwner = "plexora_demo";
    report.appLinkName = "field_service";
    report.linkName = "All_Work_Orders";
    // The optional tells "no answer yet" from "answered with an error", which is why the assertion
    // below tests both page and *page.
    std::optional<Result<ListReport>> page;
    // The callback writes to a local by reference, so it has to run before the test returns;
    // pump() gives it the chance, and page is read only after that.
    backend->fetchListReport(
        report, configuration, [&](Result<ListReport> r) { page = std::move(r); }, false);
    pump();
    ASSERT_TRUE(page && *page);
    ASSERT_EQ((*page)->records.size(), 1u);
    const auto* technician = (*page)->records[0].recordValue("Technician");
    ASSERT_NE(technician, nullptr);
    EXPECT_EQ(technician->value.string(technician->column, ReportViewType::listing, std::nullopt), typed);
}

// The edit must change the one record in place: the count stays at 1 while both values change from
// Ann and High to Bea and Low.
TEST_F(FormEntriesTest, AnEditReplacesTheRecordsValuesAndAnUnknownRecordIsAClearError) {
    auto id = backend->submitRecord(workOrder("Ann"));
    ASSERT_TRUE(id);
    ASSERT_TRUE(backend->updateFormRecord(workOrder("Bea", "Low"), *id));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(valueOf(records()[0], "Technician"), "Bea");
    EXPECT_EQ(valueOf(records()[0], "Priority"), "Low");
    // An id that no record has must fail, not insert a new record. The message has to name the id,
    // and the record that does exist must keep its values.
    auto missing = backend->updateFormRecord(workOrder("Cy"), "404");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.error()->localizedDescription(), ::testing::HasSubstr("404"));
    EXPECT_EQ(valueOf(records()[0], "Technician"), "Bea") << "nothing lost";
}

// A decision box the record holds nothing for opens unticked: an edit that
// leaves it so keeps it empty; one that ticks or unticks a held value writes it.
TEST_F(FormEntriesTest, AnEditLeavesAnEmptyDecisionBoxEmptyUntilItIsSet) {
    // This record is submitted with an explicit false, so its Urgent column holds "false". The
    // record inserted below holds nothing in that column, and the two must behave differently
    // under the same edit.
    auto untouched = workOrder("Ann");
    untouched.setField(untouched.getField("Urgent")->setValueFor(DecisionFieldValue{false}));
    auto id = backend->submitRecord(untouched);
    ASSERT_TRUE(id);
    const Component component(Application::minimal("plexora_demo", "field_service"), "Add_Work_Order",
                              "Add Work Order", ComponentType::form, false, {}, std::nullopt, std::nullopt,
                              std::nullopt);
    // Only Technician is given, which leaves Urgent without a value.
    auto empty = backend->insertRecord(component, {{"Technician", "Cy"}});
    ASSERT_TRUE(empty);
    // The order of the rows matters, because three of them edit the same record one after another.
    // Its Urgent value goes from "" to "" (unticked, nothing held), then to "true", then to
    // "false", since by then there is a held value to change.
    const struct {
        const std::string* record;
        bool ticked;
        const char* stored;
    } cases[] = {
        {&*empty, false, ""},  // opened unticked, saved unticked: nothing chosen
        {&*id, false, "false"},
        {&*empty, true, "true"},
        {&*empty, false, "false"},  // held "true" before: unticking it is a choice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.record + (c.ticked ? " ticked" : " unticked"));
        auto edit = workOrder("Dee");
        edit.setField(edit.getField("Urgent")->setValueFor(DecisionFieldValue{c.ticked}));
        ASSERT_TRUE(backend->updateFormRecord(edit, *c.record));
        // Both records are in the store throughout, so the edited one is picked out by its id.
        for (const auto& record : records()) {
            if (record.first != *c.record) continue;
            EXPECT_EQ(valueOf(record, "Urgent"), c.stored);
        }
    }
}

TEST_F(FormEntriesTest, DraftsAreSavedListedAppliedUpdatedAndDeletedAcrossARestart) {
    auto first = backend->saveDraft(workOrder("Ann"));
    auto second = backend->saveDraft(workOrder("Bea"));
    ASSERT_TRUE(first && second);
    restart();
    // The form passed here only says whose drafts are wanted; its empty Technician does not filter
    // the list.
    auto listed = backend->drafts(workOrder(""));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->drafts.size(), 2u);
    EXPECT_EQ(listed->drafts[0].draftId, *second) << "newest first";
    // An exact stamp can be expected only because the draft's time does not follow the real clock
    // during the test.
    EXPECT_EQ(listed->drafts[0].modifiedDate, "01-Jan-2026 00:00:00 +00:00");
    // The older draft comes second. ElementsAre demands that this part of the content holds the
    // Technician pair and nothing else, although workOrder fills Priority and Urgent too.
    EXPECT_THAT(listed->drafts[1].content[0], ElementsAre(Pair("Technician", "Ann")));

    auto applied = backend->draft(workOrder(""), *first);
    ASSERT_TRUE(applied);
    // The form remembers which draft it was filled from, as text, while the draft calls take and
    // return a number. This mark is what lets a later save find the draft again.
    EXPECT_EQ(applied->appliedDraftId, std::to_string(*first));
    const auto technician = applied->getField("Technician")->getValue();
    EXPECT_EQ(technician.as<TextFieldValue>()->value, "Ann");

    // The copy keeps appliedDraftId, so saving it goes to the first draft and the count stays at
    // 2. A form fresh from workOrder has no such mark and makes a new draft.
    Form edited = *applied;
    edited.setField(edited.getField("Technician")->setValueFor(TextFieldValue{"Ann, later"}));
    EXPECT_EQ(backend->saveDraft(edited).value(), *first) << "an applied draft is updated, not copied";
    EXPECT_EQ(backend->drafts(edited)->drafts.size(), 2u);

    ASSERT_TRUE(backend->deleteDraft(edited, *first));
    EXPECT_FALSE(backend->deleteDraft(edited, *first)) << "a draft deleted twice is a clear error";
    EXPECT_FALSE(backend->draft(edited, *first));
    // The form still names the deleted draft. Saving must neither fail nor bring the old id back:
    // if the second draft is 2, this one becomes 3.
    EXPECT_EQ(backend->saveDraft(edited).value(), *second + 1)
        << "the values of a vanished draft are kept anew";
}

TEST_F(FormEntriesTest, OfflineEntriesAreKeptUpdatedAndBecomeARecordWhenSent) {
    std::optional<SubmitResponse> stored;
    // Unlike submitRecord, submitForm keeps the form as an offline entry. It answers through a
    // promise, so the handler's result is looked at only after pump().
    backend->submitForm(workOrder("Ann")).then([&](const SubmitResponse& r) { stored = r; });
    pump();
    ASSERT_TRUE(stored && stored->success());
    auto entries = backend->offlineEntries(workOrder(""));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    // The first half of each listed pair identifies the entry, and the second half is the
    // filled-in form. The id is saved before the update and still has to name the entry after the
    // restart.
    const OfflineRecord entry{entries->front().first};

    // The promise is not looked at here; the outcome is checked by reading the entry back from a
    // new backend.
    backend->updateForm(workOrder("Bea"), entry);
    pump();
    restart();
    entries = backend->offlineEntries(workOrder(""));
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().second.getField("Technician")->getValue().as<TextFieldValue>()->value, "Bea");

    // Sending moves the entry: it leaves the offline list and appears once among the records, with
    // the updated name Bea and not the Ann first stored.
    backend->submitFailedEntry(entry, entries->front().second);
    pump();
    EXPECT_TRUE(backend->offlineEntries(workOrder(""))->empty());
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(valueOf(records()[0], "Technician"), "Bea");

    // If the promise does not fail, this stays empty and value_or("") makes the check below fail,
    // so a silent success is caught as well.
    std::optional<std::string> failure;
    backend->updateForm(workOrder("Cy"), OfflineRecord{"99"}).catch_([&](const Base::Error& e) {
        failure = e->localizedDescription();
    });
    pump();
    EXPECT_THAT(failure.value_or(""), ::testing::HasSubstr("99"));
}

// A keyed write and its key are kept together: when the key cannot be
// kept (a store that refuses it stands in for a death between the two),
// the write is not kept either, so its retry with the same key stores it
// once.
TEST_F(FormEntriesTest, AKeyedWriteWhoseKeyCannotBeKeptIsNotKeptEither) {
    // Each row pairs a way of writing with a way of counting what is kept, so the loop below can
    // put drafts, offline entries and comments through the same steps.
    const struct {
        const char* name;
        std::function<bool(const Form&)> write;
        std::function<std::size_t()> kept;
    } writes[] = {
        {"draft", [&](const Form& form) { return backend->saveDraft(form).hasValue(); },
         [&] { return backend->drafts(workOrder(""))->drafts.size(); }},
        {"offline entry",
         [&](const Form& form) {
             // Both handlers set the flag, and an unanswered promise leaves it empty, which counts
             // as not stored.
             std::optional<bool> stored;
             backend->submitForm(form)
                 .then([&](const SubmitResponse&) { stored = true; })
                 .catch_([&](const Base::Error&) { stored = false; });
             pump();
             return stored.value_or(false);
         },
         [&] { return backend->offlineEntries(workOrder(""))->size(); }},
        {"comment",
         [&](const Form& form) {
             // A comment is not a form, so the key is taken out of the form and passed as an
             // argument. The other two writes get it inside the form they are given.
             return backend
                 ->addComment({"plexora_demo", "field_service", "All_Work_Orders"}, "1", "Pump 4 leaks",
                              std::nullopt, form.writeKey)
                 .wait()
                 .hasValue();
         },
         [&] {
             return backend
                 ->getComments({"plexora_demo", "field_service", "All_Work_Orders"}, "1", std::nullopt,
                               std::nullopt)
                 .wait()
                 ->comments.size();
         }},
    };
    ASSERT_TRUE(backend->drafts(workOrder("")));  // the store and its tables are made
    sqlite3* db = nullptr;
    // A second connection to the backend's own database file, used to make the store refuse keys
    // from outside.
    ASSERT_EQ(sqlite3_open((data.path() / LocalBackend::databaseFileName).c_str(), &db), SQLITE_OK);
    // The backend's own work (a seed's keys made in parts) may hold the write lock a moment.
    sqlite3_busy_timeout(db, 10000);
    auto exec = [&](const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        auto form = workOrder("Ann");
        // Each kind of write gets its own key, such as "key-draft", so that a key kept for one
        // cannot answer for another.
        form.writeKey = std::string("key-") + write.name;
        // The checks compare with this count and not with zero, so entries already present do not
        // matter.
        const auto before = write.kept();
        // The trigger is part of the database's schema, so it also acts on the backend's
        // connection. RAISE(ABORT) undoes only the insert into write_keys and leaves an open
        // transaction open; the draft, entry or comment written along with it disappears only if
        // the backend rolls the whole transaction back.
        ASSERT_TRUE(
            exec("CREATE TRIGGER refuse_keys BEFORE INSERT ON write_keys BEGIN SELECT RAISE(ABORT, "
                 "'the disk is full'); END"));
        EXPECT_FALSE(write.write(form)) << "a write whose key was lost answered as stored";
        EXPECT_EQ(write.kept(), before) << "kept without its key";
        // The refusal has to be lifted before the retry, and before the next kind of write creates
        // a trigger of the same name.
        ASSERT_TRUE(exec("DROP TRIGGER refuse_keys"));
        // The same form with the same key is written twice. The first call stores it, which shows
        // that the refused attempt left no key behind; the second must succeed without storing
        // again. Three attempts therefore add exactly one.
        EXPECT_TRUE(write.write(form));
        EXPECT_TRUE(write.write(form)) << "the retry answers the first write";
        EXPECT_EQ(write.kept(), before + 1);
    }
    sqlite3_close(db);
}

TEST_F(FormEntriesTest, AnOfflineEntrysFilesAndRowFilesAreStoredWithTheRecordItBecomes) {
    // Offline nothing could be uploaded: the entry carries its files itself.
    auto form = FormDocument::parse(R"({"linkName": "site_visit", "displayName": "Site Visit",
        "appLinkName": "field_catalog", "appOwnerName": "plexora_demo", "fields": [
        {"type": "image", "linkName": "shelf_photo", "displayName": "Shelf photo", "inputType": 1},
        {"type": "fileUpload", "linkName": "invoice", "displayName": "Invoice"},
        {"type": "image", "linkName": "logo", "displayName": "Logo", "inputType": 0},
        {"type": "subForm", "linkName": "parts", "displayName": "Parts", "fields": [
            {"type": "singleLine", "linkName": "part_name", "displayName": "Part"},
            {"type": "fileUpload", "linkName": "receipt", "displayName": "Receipt"}],
         "rows": [{"entryId": "row-1", "values": {"part_name": "Valve"}}]}]})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    // The three contents differ in both bytes and length, so a file stored under the wrong column
    // would be noticed.
    const Bytes photo{0xFF, 0xD8, 1, 2}, invoice{'%', 'P', 'D', 'F'}, receipt{7, 8, 9};
    ImageFieldValue shelf;
    shelf.fileData = photo;
    shelf.sourcePath = "shelf_photo.jpg";
    form->setField(form->getField("shelf_photo")->setValueFor(shelf));
    MediaFieldValue document;
    document.fileData = invoice;
    document.sourcePath = "invoice.pdf";
    form->setField(form->getField("invoice")->setValueFor(document));
    // This image has an address but no fileData, so there is nothing to store as a file and the
    // address itself must reach the record.
    ImageFieldValue link;
    link.sourcePath = "https://cdn.example.org/logo.png";
    form->setField(form->getField("logo")->setValueFor(link));
    // The form hands out its fields as const, so the rows are edited in a copy. The change reaches
    // the form only when setField puts the copy back.
    auto rows = mutableCopy(*std::dynamic_pointer_cast<const SubFormField>(form->getField("parts")));
    MediaFieldValue rowFile;
    rowFile.fileData = receipt;
    rowFile.sourcePath = "receipt.png";
    // The path names the subform, the row by its entry id and the field within the row. The row
    // exists already because the definition lists it under "rows".
    ASSERT_TRUE(
        rows->updateEntry("row-1", FieldAccessPath::subFormField("parts", "row-1", "receipt"), rowFile));
    form->setField(rows);

    std::optional<SubmitResponse> kept;
    backend->submitForm(*form).then([&](const SubmitResponse& r) { kept = r; });
    pump();
    ASSERT_TRUE(kept && kept->success());
    const auto entries = backend->offlineEntries(*form);
    ASSERT_TRUE(entries && entries->size() == 1u);
    std::optional<SubmitResponse> sent;
    backend->submitFailedEntry(OfflineRecord{entries->front().first}, entries->front().second)
        .then([&](const SubmitResponse& r) { sent = r; });
    pump();
    ASSERT_TRUE(sent && sent->success());

    const auto stored = backend->formRecords("plexora_demo", "field_catalog", "site_visit");
    ASSERT_TRUE(stored && stored->size() == 1u);
    // A row's columns are named by subform, position counted from 1, and field. The row with the
    // id "row-1" is thus found under "parts.1", by its place and not by its id.
    const std::pair<const char*, Bytes> files[] = {
        {"shelf_photo", photo}, {"invoice", invoice}, {"parts.1.receipt", receipt}};
    for (const auto& [column, bytes] : files) {
        SCOPED_TRACE(column);
        // For a file the record holds the path it was stored under, and uploadedFile turns that
        // path back into bytes.
        const auto path = valueOf(stored->front(), column);
        const auto file = backend->uploadedFile(path);
        ASSERT_TRUE(file) << path;
        EXPECT_EQ(*file, bytes);
    }
    EXPECT_EQ(valueOf(stored->front(), "logo"), "https://cdn.example.org/logo.png") << "a link stays a link";
    EXPECT_EQ(valueOf(stored->front(), "parts.1.part_name"), "Valve");
}

TEST_F(FormEntriesTest, UploadedFilesAreKeptByPathAndFormsThatNameNoPlainApplicationAreRefused) {
    // The bytes include 0 and 255, so content treated as text or cut at a zero byte would not
    // compare equal after the restart.
    auto path = backend->storeUpload(workOrder(""), "photo one.png", {0, 1, 2, 255});
    ASSERT_TRUE(path);
    restart();
    EXPECT_EQ(backend->uploadedFile(*path).value(), (Bytes{0, 1, 2, 255}));
    // A path that was not handed out by storeUpload gives an error and no bytes, and so does one
    // that climbs out of the folder with "..".
    EXPECT_FALSE(backend->uploadedFile("/uploads/x/photo.png"));
    EXPECT_FALSE(backend->uploadedFile("../../etc/passwd"));

    Form stray = workOrder("Ann");
    // The owner name helps decide where a form's data belongs, so one containing a path step is
    // refused for records and drafts alike. The final check shows that neither attempt left a
    // record under the ordinary application.
    stray.appOwnerName = "../elsewhere";
    EXPECT_FALSE(backend->submitRecord(stray));
    EXPECT_FALSE(backend->saveDraft(stray));
    EXPECT_TRUE(records().empty());
}

}  // namespace formentries

namespace formentries {

// A record is stored with every picked value: a contact by its name (one
// sent with its id alone is named as the CRM module names it, an id it does
// not know is kept), and a row's contact and choices as well as its text.
TEST_F(FormEntriesTest, PickedValuesOfTheFormAndItsRowsAreStoredByWhatTheyShow) {
    auto form = FormDocument::parse(R"({"linkName": "visit_log", "displayName": "Visit Log",
        "appLinkName": "field_catalog", "appOwnerName": "plexora_demo", "buttons": [], "fields": [
        {"type": "crm", "linkName": "named", "displayName": "Named", "module": 1},
        {"type": "crm", "linkName": "by_id", "displayName": "By id", "module": 1},
        {"type": "crm", "linkName": "unknown", "displayName": "Unknown", "module": 1},
        {"type": "subForm", "linkName": "calls", "displayName": "Calls", "fields": [
            {"type": "crm", "linkName": "who", "displayName": "Who", "module": 1},
            {"type": "multiselect", "linkName": "topics", "displayName": "Topics",
             "choices": [{"key": "a", "value": "Billing"}, {"key": "b", "value": "Repairs"}]}]}]})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    const auto contacts = backend->crmRecords(ModuleType::contacts, "", 0, 50);
    ASSERT_TRUE(contacts);
    // The fourth contact is used next, so the list must reach index 3. The name check after it
    // stops the test early if the sample contacts change.
    ASSERT_GE(contacts->size(), 4u);
    const CRMFieldValue dev = (*contacts)[3];
    ASSERT_EQ(dev.displayText, "Dev Malhotra");
    // With the shown text cleared, only the id can lead to the name, so "Dev Malhotra" in the
    // record must come from a lookup.
    CRMFieldValue idOnly = dev;
    idOnly.displayText.clear();
    // Copied from idOnly so that it has no shown text either; with an id the module does not know,
    // that id is all there is to store.
    CRMFieldValue stranger = idOnly;
    stranger.id = "no-such-contact";
    form->setField(form->getField("named")->setValueFor(std::optional<CRMFieldValue>(dev)));
    form->setField(form->getField("by_id")->setValueFor(std::optional<CRMFieldValue>(idOnly)));
    form->setField(form->getField("unknown")->setValueFor(std::optional<CRMFieldValue>(stranger)));
    auto rows = mutableCopy(*std::dynamic_pointer_cast<const SubFormField>(form->getField("calls")));
    MultiSelectChoiceFieldValue topics;
    topics.selectedChoices = {Choice{"a", "Billing"}, Choice{"b", "Repairs"}};
    // This subform starts without rows, so one is appended before updateEntry can address "row-1".
    rows->appendEntry(SubFormField::createEmptyEntry("calls", rows->fields(), "row-1", {}));
    ASSERT_TRUE(rows->updateEntry("row-1", FieldAccessPath::subFormField("calls", "row-1", "who"), idOnly));
    ASSERT_TRUE(
        rows->updateEntry("row-1", FieldAccessPath::subFormField("calls", "row-1", "topics"), topics));
    form->setField(rows);

    ASSERT_TRUE(backend->submitRecord(*form));
    auto stored = backend->formRecords("plexora_demo", "field_catalog", "visit_log");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    const auto& record = stored->front();
    EXPECT_EQ(valueOf(record, "named"), "Dev Malhotra");
    EXPECT_EQ(valueOf(record, "by_id"), "Dev Malhotra");
    EXPECT_EQ(valueOf(record, "unknown"), "no-such-contact");
    EXPECT_EQ(valueOf(record, "calls.1.who"), "Dev Malhotra");
    // Several choices in one column are joined by a comma and a space, using their shown values
    // and not the keys a and b.
    EXPECT_EQ(valueOf(record, "calls.1.topics"), "Billing, Repairs");
}

// A choice holding a comma is one choice stored and read back; a row's link
// is kept as the form's own URL field keeps one, its address.
TEST_F(FormEntriesTest, AChoiceWithACommaStaysOneAndARowsLinkIsStoredAsItsAddress) {
    auto form = FormDocument::parse(R"({"linkName": "visit_log", "displayName": "Visit Log",
        "appLinkName": "field_catalog", "appOwnerName": "plexora_demo", "buttons": [], "fields": [
        {"type": "multiselect", "linkName": "tags", "displayName": "Tags",
         "choices": [{"key": "r", "value": "Red"}, {"key": "b", "value": "Blue"},
                     {"key": "rb", "value": "Red, Blue"}, {"key": "g", "value": "Green"}]},
        {"type": "url", "linkName": "page", "displayName": "Page"},
        {"type": "subForm", "linkName": "calls", "displayName": "Calls", "fields": [
            {"type": "url", "linkName": "link", "displayName": "Link"}]}]})");
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    // A plain pointer to the field the form currently holds. Its last use is choiceValue() below,
    // before setField replaces that field.
    const auto* tags = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(form->getField("tags").get());
    ASSERT_TRUE(tags);
    struct Case {
        const char* text;
        std::vector<std::string> chosen;
    };
    // Splitting at each comma would read "Green, Red, Blue" as three choices. The text has to be
    // matched against the choices themselves, giving Green and "Red, Blue", while "Blue, Red"
    // matches no combined choice and stays two. The order of the text is kept.
    for (const auto& [text, chosen] :
         {Case{"Red, Blue", {"Red, Blue"}}, Case{"Green, Red, Blue", {"Green", "Red, Blue"}},
          Case{"Red, Blue, Green", {"Red, Blue", "Green"}}, Case{"Blue, Red", {"Blue", "Red"}},
          Case{"Red", {"Red"}}}) {
        SCOPED_TRACE(text);
        const auto value = Form::createInputValue(text, *form->getField("tags"), std::nullopt);
        ASSERT_TRUE(value.as<MultiSelectChoiceFieldValue>());
        std::vector<std::string> read;
        for (const auto& choice : value.as<MultiSelectChoiceFieldValue>()->selectedChoices)
            read.push_back(choice.value);
        EXPECT_EQ(read, chosen);
    }
    // Starts from the field's own value and replaces only the selection, so whatever else that
    // value carries stays as it was.
    MultiSelectChoiceFieldValue picked = tags->choiceValue();
    picked.selectedChoices = {Choice{"rb", "Red, Blue"}};
    form->setField(form->getField("tags")->setValueFor(picked));
    const std::string address = "https://sites.example.com/north-depot?a=1&b=2";
    form->setField(form->getField("page")->setValueFor(LinkInputValue{address, {}, {}}));
    auto rows = mutableCopy(*std::dynamic_pointer_cast<const SubFormField>(form->getField("calls")));
    rows->appendEntry(SubFormField::createEmptyEntry("calls", rows->fields(), "row-1", {}));
    // The row's field receives a text built from the address, a title and a third part, whereas
    // the form's own field gets a LinkInputValue. Both must end up in the record as the same bare
    // address.
    ASSERT_TRUE(rows->updateEntry("row-1", FieldAccessPath::subFormField("calls", "row-1", "link"),
                                  TextFieldValue{URLUtil::url({address, "North depot", "site"})}));
    form->setField(rows);

    ASSERT_TRUE(backend->submitRecord(*form));
    auto stored = backend->formRecords("plexora_demo", "field_catalog", "visit_log");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    // Red and Blue picked separately would be stored as this same text; on reading, the combined
    // choice wins, as the first case above shows.
    EXPECT_EQ(valueOf(stored->front(), "tags"), "Red, Blue");
    EXPECT_EQ(valueOf(stored->front(), "page"), address);
    EXPECT_EQ(valueOf(stored->front(), "calls.1.link"), address) << "as the form's URL field keeps it";
}

}  // namespace formentries
