// The local backend's edits of report records: delete, duplicate, bulk
// update and the edit form filled from a record's row. Each is one
// transaction: a call that fails part-way leaves every row as it was.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "support/RuntimeFixture.h"

#include "Promise/Promise.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

namespace {

// Runs against the default backend on the sample resources, with a store of its own for the test.
// The helpers wrap the calls that answer by callback: they start one, run the loop with pump() and
// give the answer back, so a test reads as plain steps. Edits are checked by reading the row again
// with value(), not by the answer alone.
class RecordEditsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        data = fs::temp_directory_path() /
               ("plx-edits-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        // The folders are set before the default backend is asked for, so that the store it opens
        // is this test's.
        ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app", data);
        backend = ServiceLocator::defaultBackend();
    }
    // The backend and the locator let go of the store before its folder is removed. The shared
    // form service is process-wide as well, and is cleared so that the next test does not go on
    // with this one's.
    void TearDown() override {
        backend.reset();
        ServiceLocator::reset();
        KQFormAPIService::setShared(nullptr);
        setNetworkAvailable(true);
        fs::remove_all(data);
        RuntimeFixture::TearDown();
    }

    static Reports::ReportInfo orders() {
        Reports::ReportInfo info;
        info.appOwner = "plexora_demo";
        info.appLinkName = "field_service";
        info.linkName = "All_Work_Orders";
        return info;
    }
    // Pages start at 1. The sample report holds 300 records, so the default limit reads the whole
    // of it; a test that adds records passes a larger limit, or the added ones would be cut off. A
    // failed fetch fails the test and gives an empty report.
    ListReport firstPage(int limit = 300) {
        ListReportAPIConfiguration configuration;
        configuration.fetchMode = {1, limit};
        std::optional<Result<ListReport>> answer;
        backend->fetchListReport(
            orders(), configuration, [&](Result<ListReport> r) { answer = std::move(r); }, false);
        pump();
        EXPECT_TRUE(answer && *answer);
        return answer && *answer ? **answer : ListReport{};
    }
    // The ids come in the report's order, so ids(3)[1] is its second record. Fewer are given when
    // the page is shorter, and the tests index the result directly.
    std::vector<std::string> ids(std::size_t count) {
        std::vector<std::string> made;
        auto page = firstPage();
        for (std::size_t i = 0; i < count && i < page.records.size(); ++i)
            made.push_back(page.records[i].recordID);
        return made;
    }
    // A missing record and a missing column give different marks, and tests compare with them:
    // "<no record>" is how a delete is seen.
    std::string value(const std::string& recordID, const std::string& column) {
        auto values = backend->recordValues("plexora_demo", "field_service", "All_Work_Orders", recordID);
        if (!values) return "<no record>";
        for (const auto& [name, text] : *values)
            if (name == column) return text;
        return "<none>";
    }
    // The callback fills a local and the answer is taken out without a check, so the backend has
    // to answer within pump(). Without a key the call is a plain write; with one, a repeat under
    // the same key is the same write.
    Result<Reports::DeleteResponse> remove(std::vector<std::string> recordIDs,
                                           const std::optional<std::string>& key = std::nullopt) {
        std::optional<Result<Reports::DeleteResponse>> answer;
        backend->deleteRecords(
            recordIDs, orders(), [&](auto r) { answer = std::move(r); }, key);
        pump();
        return std::move(*answer);
    }
    Result<bool> duplicate(std::vector<std::string> recordIDs,
                           const std::optional<std::string>& key = std::nullopt) {
        std::optional<Result<bool>> answer;
        backend->duplicateRecords(
            recordIDs, orders(), [&](auto r) { answer = std::move(r); }, key);
        pump();
        return std::move(*answer);
    }
    // The board is another report over the same records, so its change of Status shows in value(),
    // which reads All_Work_Orders. The column given is the one on the board the record moves to,
    // that is, its new Status.
    Result<bool> move(const std::string& recordID, const std::string& column, const std::string& key) {
        Reports::ReportInfo board = orders();
        board.linkName = "Work_Order_Board";
        std::optional<Result<bool>> answer;
        backend->updateKanbanRecord(
            board, recordID, "Status", column, [&](auto r) { answer = std::move(r); }, key);
        pump();
        return std::move(*answer);
    }

    static std::string textOf(const Form& form, const std::string& field) {
        // The value is kept in a local because as() gives a pointer into it.
        const InputValues held = form.getField(field)->getValue();
        const auto* text = held.as<TextFieldValue>();
        return text ? text->value : "<not text>";
    }

    fs::path data;
    std::shared_ptr<LocalBackend> backend;
};

TEST_F(RecordEditsTest, DeleteRemovesTheRowsAndAnswersOneResultPerRecord) {
    const auto chosen = ids(3);
    // The record between the two is left out, so that a delete of a run of rows instead of the
    // named ones would show.
    auto response = remove({chosen[0], chosen[2]});
    ASSERT_TRUE(response) << response.error()->localizedDescription();
    ASSERT_EQ(response->results.size(), 2u);
    EXPECT_EQ(response->results[1].recordID, chosen[2]);
    EXPECT_FALSE(response->failed());
    auto page = firstPage();
    // 300 less the two; the record that lay between them is now the first.
    EXPECT_EQ(page.records.size(), 298u);
    EXPECT_EQ(page.records[0].recordID, chosen[1]);
    EXPECT_EQ(value(chosen[0], "Technician"), "<no record>");
}

// A write a person retried after its answer was lost carries the first
// attempt's key: it is answered as the first was and made once; another key
// is another write.
TEST_F(RecordEditsTest, AKeyedEditRetriedIsMadeOnce) {
    const auto chosen = ids(3);
    // The limit is 400, since a page of 300 would count 300 both before and after a copy is added.
    const auto total = [&] { return firstPage(400).records.size(); };
    const auto before = total();

    // From 300 records the first copy makes 301, its retry leaves 301, another key makes 302, and
    // the delete with its retry brings 301, which is before + 1.
    ASSERT_TRUE(duplicate({chosen[0]}, "key-dup"));
    auto again = duplicate({chosen[0]}, "key-dup");
    ASSERT_TRUE(again) << again.error()->localizedDescription();
    EXPECT_TRUE(*again);
    EXPECT_EQ(total(), before + 1) << "a duplicate retried with its key makes one copy";
    ASSERT_TRUE(duplicate({chosen[0]}, "another-dup"));
    EXPECT_EQ(total(), before + 2);

    ASSERT_TRUE(remove({chosen[1]}, "key-del"));
    // Judged as a new delete this would fail, the record being gone, as the one under "other-del"
    // does below.
    auto retried = remove({chosen[1]}, "key-del");
    ASSERT_TRUE(retried) << "the retry of a delete that was made is answered as made: "
                         << retried.error()->localizedDescription();
    EXPECT_FALSE(retried->failed());
    EXPECT_EQ(total(), before + 1) << "one record deleted";
    EXPECT_EQ(value(chosen[2], "Technician") == "<no record>", false) << "the next record is kept";
    EXPECT_FALSE(remove({chosen[1]}, "other-del")) << "a new delete of a record that is gone says so";

    // A move retried with its key after the record was moved on is not made again.
    ASSERT_TRUE(move(chosen[2], "Closed", "key-move"));
    ASSERT_TRUE(move(chosen[2], "Open", "other-move"));
    ASSERT_TRUE(move(chosen[2], "Closed", "key-move"));
    // The retry was answered as made without being written: written, it would have undone the
    // later move, and Status would read Closed.
    EXPECT_EQ(value(chosen[2], "Status"), "Open");
}

TEST_F(RecordEditsTest, AFailingCallLosesNoRow) {
    const auto chosen = ids(2);
    const std::string before = value(chosen[0], "Priority");
    // The unknown id stands between two real ones, so a call that kept its work row by row would
    // have lost the first record before it failed. The duplicate and the update below put the real
    // id first for the same reason.
    EXPECT_FALSE(remove({chosen[0], "no-such-record", chosen[1]}));
    EXPECT_FALSE(duplicate({chosen[0], "no-such-record"}));
    EXPECT_FALSE(backend->updateRecords("plexora_demo", "field_service", "All_Work_Orders",
                                        {chosen[0], "no-such-record"}, {{"Priority", "Changed"}}));
    // A real id is used offline, so the network alone can be the reason for the refusal.
    setNetworkAvailable(false);
    EXPECT_FALSE(remove({chosen[0]}));
    setNetworkAvailable(true);
    EXPECT_EQ(firstPage().records.size(), 300u);
    EXPECT_EQ(value(chosen[0], "Priority"), before);
    // Spliced into the SQL, this text would match every row. Bound, it is an id that no record
    // has, and the count below stays at 300.
    EXPECT_FALSE(remove({"' OR 1=1 --"})) << "an ID is a bound value, never SQL";
    EXPECT_EQ(firstPage().records.size(), 300u);
}

TEST_F(RecordEditsTest, DuplicateAddsCopiesAfterTheLastRecord) {
    const auto chosen = ids(2);
    // Asked for in the reverse of the report's order, the copies follow the request: counting from
    // 0, row 300 is made from chosen[1] and row 301 from chosen[0].
    auto copied = duplicate({chosen[1], chosen[0]});
    ASSERT_TRUE(copied);
    EXPECT_TRUE(*copied);
    auto page = firstPage(400);
    ASSERT_EQ(page.records.size(), 302u);
    const auto& copy = page.records[300];
    EXPECT_NE(copy.recordID, chosen[1]);
    EXPECT_EQ(value(copy.recordID, "Problem"), value(chosen[1], "Problem"));
    EXPECT_EQ(value(page.records[301].recordID, "Technician"), value(chosen[0], "Technician"));
}

TEST_F(RecordEditsTest, BulkUpdateChangesTheChosenColumnOfEveryRecordOnly) {
    const auto chosen = ids(3);
    const std::string problem = value(chosen[0], "Problem");
    const std::string untouched = value(chosen[2], "Priority");
    // Two records of the three and a single column are changed, so the checks below can see a
    // write that spreads either way, to another column or to another row.
    ASSERT_TRUE(backend->updateRecords("plexora_demo", "field_service", "All_Work_Orders",
                                       {chosen[0], chosen[1]}, {{"Priority", "High"}}));
    EXPECT_EQ(value(chosen[0], "Priority"), "High");
    EXPECT_EQ(value(chosen[1], "Priority"), "High");
    EXPECT_EQ(value(chosen[0], "Problem"), problem);
    EXPECT_EQ(value(chosen[2], "Priority"), untouched);
}

// The bulk edit's submit: the form of the chosen fields goes into every
// picked record at once; one gone meanwhile is left out and answered, and
// with none left the edit is refused as one of a gone record.
TEST_F(RecordEditsTest, ABulkEditSubmitChangesEveryPickedRecordThatStillExists) {
    const auto chosen = ids(3);
    std::optional<Result<Form>> fetched;
    KQFormAPIService::shared().fetchForBulkEditingRecordsIn(orders(), "Add_Work_Order",
                                                            [&](auto r) { fetched = std::move(r); });
    pump();
    ASSERT_TRUE(fetched && *fetched);
    Form form = **fetched;
    EXPECT_EQ(form.accessType, FormAccessType::bulkEdit);
    // The form is given the one chosen field with its new value. Problem is not chosen, so it has
    // to keep what the record holds.
    form.replace({form.getField("Technician")->setValueFor(TextFieldValue{"Rosa Diaz"})});
    // Gives back the optional itself, so that a test can tell an unanswered submit from a refused
    // one. The form is captured by reference and sent as it stands at the time of the call.
    auto submit = [&](std::vector<std::string> recordIDs) {
        std::optional<Result<SubmitResponse>> answer;
        KQFormAPIService::shared().updateRecords(recordIDs, "All_Work_Orders", form,
                                                 [&](auto r) { answer = std::move(r); });
        pump();
        return answer;
    };
    const std::string problem = value(chosen[0], "Problem");
    const std::string before = value(chosen[0], "Technician");
    const std::string third = value(chosen[2], "Technician");

    auto allGone = submit({"no-such-record", "nor-this"});
    ASSERT_TRUE(allGone);
    ASSERT_FALSE(*allGone);
    // The kind of the refusal is checked and not its wording: recordNotFound is what sets a gone
    // record apart from other failures.
    const auto* refusal = Base::errorAs<PlexoraError::FormError>(allGone->error());
    ASSERT_TRUE(refusal) << allGone->error()->localizedDescription();
    EXPECT_EQ(refusal->errorCase(), PlexoraError::FormError::Case::recordNotFound);
    EXPECT_EQ(value(chosen[0], "Technician"), before);

    // Where updateRecords() of the backend fails as a whole on one unknown id, this submit skips
    // it, edits the rest and names it in goneRecordIDs.
    auto partly = submit({"no-such-record", chosen[2]});
    ASSERT_TRUE(partly);
    ASSERT_TRUE(*partly) << partly->error()->localizedDescription();
    ASSERT_TRUE((*partly)->success());
    EXPECT_EQ((*partly)->success()->goneRecordIDs, std::vector<std::string>{"no-such-record"});
    EXPECT_EQ(value(chosen[2], "Technician"), "Rosa Diaz") << "the record that exists is edited";
    EXPECT_EQ(value(chosen[0], "Technician"), before);
    // Puts the third record's technician back, or the later checks that it was left alone would
    // find the value written just above.
    ASSERT_TRUE(backend->updateRecords("plexora_demo", "field_service", "All_Work_Orders", {chosen[2]},
                                       {{"Technician", third}}));

    auto done = submit({chosen[0], chosen[1]});
    ASSERT_TRUE(done);
    EXPECT_TRUE(*done);
    EXPECT_EQ(value(chosen[0], "Technician"), "Rosa Diaz");
    EXPECT_EQ(value(chosen[1], "Technician"), "Rosa Diaz");
    EXPECT_NE(value(chosen[2], "Technician"), "Rosa Diaz");
    EXPECT_EQ(value(chosen[0], "Problem"), problem) << "fields not chosen keep their values";

    setNetworkAvailable(false);
    auto offline = submit({chosen[2]});
    ASSERT_TRUE(offline);
    EXPECT_FALSE(*offline);
    EXPECT_NE(value(chosen[2], "Technician"), "Rosa Diaz");
}

TEST_F(RecordEditsTest, TheEditFormHoldsTheRecordsValuesAndItsSubmitWritesThem) {
    const auto chosen = ids(2);
    std::optional<Result<WorkFlowChangeSet>> answer;
    KQFormAPIService::shared().fetchForRecordID(chosen[1], "All_Work_Orders",
                                                FormInfo("Add_Work_Order", "Add Work Order", "field_service",
                                                         "plexora_demo", std::nullopt, std::nullopt),
                                                {}, [&](auto r) { answer = std::move(r); });
    pump();
    ASSERT_TRUE(answer && *answer);
    Form form = (*answer)->alteredForm();
    EXPECT_EQ(form.accessType, FormAccessType::editRecord);
    EXPECT_EQ(textOf(form, "Technician"), value(chosen[1], "Technician"));

    // The other record's form differs: the ID is not ignored.
    std::optional<Result<WorkFlowChangeSet>> other;
    KQFormAPIService::shared().fetchForRecordID(chosen[0], "All_Work_Orders",
                                                FormInfo("Add_Work_Order", "Add Work Order", "field_service",
                                                         "plexora_demo", std::nullopt, std::nullopt),
                                                {}, [&](auto r) { other = std::move(r); });
    pump();
    ASSERT_TRUE(other && *other);
    EXPECT_EQ(textOf((*other)->alteredForm(), "Problem"), value(chosen[0], "Problem"));

    // setValueFor() gives a changed field and leaves the form as it was; the form holds the new
    // value after setField().
    auto edited = form.getField("Problem")->setValueFor(TextFieldValue{"Pump seized"});
    form.setField(edited);
    std::optional<Result<SubmitResponse>> written;
    KQFormAPIService::shared().updateRecords({chosen[1]}, "All_Work_Orders", form,
                                             [&](auto r) { written = std::move(r); });
    pump();
    ASSERT_TRUE(written && *written);
    EXPECT_EQ(value(chosen[1], "Problem"), "Pump seized");
    EXPECT_NE(value(chosen[0], "Problem"), "Pump seized");

    std::optional<Result<WorkFlowChangeSet>> missing;
    KQFormAPIService::shared().fetchForRecordID("no-such-record", "All_Work_Orders",
                                                FormInfo("Add_Work_Order", "Add Work Order", "field_service",
                                                         "plexora_demo", std::nullopt, std::nullopt),
                                                {}, [&](auto r) { missing = std::move(r); });
    pump();
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing) << "an unknown record is an error, not an empty form";
}

// Requests reach the store out of order: the person's second change arrives
// first. Each carries its attempt's turn, and the store keeps the second's
// values, answering the first as made (nothing wrong is said).
TEST_F(RecordEditsTest, AChangesFirstRequestArrivingAfterItsSecondLeavesTheSecondsValues) {
    // Four records, so that the roads do not touch one another's: the first is for the record
    // edit, the next two for the bulk edit, the last for the kanban move.
    const auto chosen = ids(4);
    std::optional<Result<WorkFlowChangeSet>> opened;
    KQFormAPIService::shared().fetchForRecordID(chosen[0], "All_Work_Orders",
                                                FormInfo("Add_Work_Order", "Add Work Order", "field_service",
                                                         "plexora_demo", std::nullopt, std::nullopt),
                                                {}, [&](auto r) { opened = std::move(r); });
    pump();
    ASSERT_TRUE(opened && *opened);
    // Kept const and copied by the sends that use it, so that the value and key of one send do not
    // carry over to the next.
    const Form editForm = (*opened)->alteredForm();
    std::optional<Result<Form>> fetched;
    KQFormAPIService::shared().fetchForBulkEditingRecordsIn(orders(), "Add_Work_Order",
                                                            [&](auto r) { fetched = std::move(r); });
    pump();
    ASSERT_TRUE(fetched && *fetched);
    const Form bulkForm = **fetched;
    // A key is asked for by what the write is: its road, its target and its value. Two values on
    // one road are therefore two writes with two keys.
    auto keyOf = [](const char* road, const std::string& value) {
        return writeattempts::keyFor(WriteIdentity(road, WriteBody{"All_Work_Orders"}, WriteBody{value}));
    };
    struct Road {
        const char* name;
        // Sends the change under the key; whether it was answered as made.
        std::function<bool(const std::string& value, const std::string& key)> send;
        // Reads back what the road wrote, one value for a record it touched: two for the bulk
        // edit, one for the others.
        std::function<std::vector<std::string>()> stored;
    };
    // The record edit sends a whole form to one record, the bulk edit one field to two records,
    // and the kanban move one column without a form. The three go through different calls of the
    // backend but have to follow the same rule on turns.
    const std::vector<Road> roads = {
        {"record edit",
         [&](const std::string& text, const std::string& key) {
             Form form = editForm;
             form.setField(form.getField("Technician")->setValueFor(TextFieldValue{text}));
             form.writeKey = key;
             return bool(backend->updateFormRecord(form, chosen[0]));
         },
         [&] { return std::vector<std::string>{value(chosen[0], "Technician")}; }},
        {"bulk edit",
         [&](const std::string& text, const std::string& key) {
             Form form = bulkForm;
             form.replace({form.getField("Technician")->setValueFor(TextFieldValue{text})});
             form.writeKey = key;
             return bool(backend->updateFormRecords(form, "All_Work_Orders", {chosen[1], chosen[2]}));
         },
         [&] {
             return std::vector<std::string>{value(chosen[1], "Technician"), value(chosen[2], "Technician")};
         }},
        {"kanban move",
         [&](const std::string& column, const std::string& key) {
             auto moved = move(chosen[3], column, key);
             return moved && *moved;
         },
         [&] { return std::vector<std::string>{value(chosen[3], "Status")}; }},
    };
    // The second pair are Status values for the kanban move; the other two roads write the first
    // pair as free text into Technician.
    const std::vector<std::pair<std::string, std::string>> values = {{"FirstValue", "SecondValue"},
                                                                     {"On Hold", "Closed"}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // The name is made a string for this comparison, as two char pointers would be compared by
        // address.
        const auto& [first, second] = values[road.name == std::string("kanban move") ? 1 : 0];
        // The keys are made in the order in which the person made the changes, first and then
        // second, and are sent in the other order. With these two lines swapped, "first" would be
        // the newer change and the checks below would fail.
        const auto firstKey = keyOf(road.name, first);
        const auto secondKey = keyOf(road.name, second);
        ASSERT_TRUE(road.send(second, secondKey));
        EXPECT_TRUE(road.send(first, firstKey)) << "the older change is refused silently";
        for (const auto& held : road.stored()) EXPECT_EQ(held, second);
        EXPECT_TRUE(road.send(first, firstKey)) << "asked again, it is answered as before";
        for (const auto& held : road.stored()) EXPECT_EQ(held, second);
        // A change made after both is made.
        ASSERT_TRUE(road.send(first, keyOf(road.name, first + " again")));
        // This send had the first's value under a key made after both others, and it is written:
        // the turn in the key decides, not the value.
        for (const auto& held : road.stored()) EXPECT_EQ(held, first);
    }
}

TEST(DeleteResponseTexts, MessagesFollowTheTasksOfEveryRecord) {
    using Reports::DeleteResponse;
    using Reports::DeleteTask;
    using K = DeleteTask::Kind;
    auto task = [](K kind, std::string message) { return DeleteTask{kind, std::move(message), {}}; };
    struct Case {
        const char* name;
        DeleteResponse response;
        bool failed;
        std::optional<std::string> message;
    };
    // The rows show these rules. A cancel task is what makes a response failed. A failed response
    // gives its alert when its alerts agree, so "A" twice is "A"; else it gives the cancel's own
    // text, "No" for "A" and "B". One that did not fail gives a success text, "Gone" or "Done",
    // even beside an alert.
    const Case cases[] = {
        {"no records", {}, false, std::nullopt},
        {"success texts", {{{"1", "Gone", {}}, {"2", std::nullopt, {}}}}, false, "Gone"},
        {"two different alerts and a cancel",
         {{{"1", std::nullopt, {task(K::alert, "A")}},
           {"2", std::nullopt, {task(K::alert, "B"), task(K::cancel, "No")}}}},
         true,
         "No"},
        {"one alert twice and a cancel",
         {{{"1", std::nullopt, {task(K::alert, "A"), task(K::cancel, "No")}},
           {"2", std::nullopt, {task(K::alert, "A")}}}},
         true,
         "A"},
        {"alert without cancel keeps the success text",
         {{{"1", "Done", {task(K::alert, "A")}}}},
         false,
         "Done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.response.failed(), c.failed);
        EXPECT_EQ(c.response.message(), c.message);
    }
    OpenUrlTask open{"https://example.com/a", {}, {}, std::nullopt, std::nullopt};
    DeleteResponse withTasks{{{"1", std::nullopt, {DeleteTask{K::openUrl, "", {open}}}},
                              {"2", std::nullopt, {DeleteTask{K::openUrl, "", {open, open}}}}}};
    // One task from the first record and two from the second: the same url given again is counted
    // again.
    EXPECT_EQ(withTasks.openURLTasks().size(), 3u);
    EXPECT_TRUE(DeleteResponse{}.openURLTasks().empty());
}

}  // namespace

namespace {

TEST_F(RecordEditsTest, ACustomActionAnswersItsMessageAndAnUnknownOneFails) {
    const auto chosen = ids(2);
    std::optional<Result<Reports::CustomActionResponse>> answer;
    // pump() is not called here, so the backend has to answer a custom action before the call
    // returns.
    backend->performCustomAction("Close_Order", chosen, orders(), [&](auto r) { answer = std::move(r); });
    ASSERT_TRUE(answer && *answer);
    ASSERT_EQ((*answer)->tasks.size(), 1u);
    const auto* message = std::get_if<Reports::CustomActionResponse::Message>(&(*answer)->tasks[0]);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Close order: 2 records.");
    // Cleared, or the first call's answer would stand in for one that did not come.
    answer.reset();
    backend->performCustomAction("No_Such_Action", chosen, orders(), [&](auto r) { answer = std::move(r); });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
}

}  // namespace

namespace {

// A report over the every-field form, written into a copy of the sample
// resources: its records carry a CRM contact.
class CRMRecordEditTest : public RecordEditsTest {
protected:
    // The base class has already made a backend on the plain sample. It is dropped and replaced by
    // one on a copy whose files can be changed. The copy lies under data, so the base's TearDown()
    // removes it with the rest.
    void SetUp() override {
        RecordEditsTest::SetUp();
        backend.reset();
        const auto resources = data / "resources";
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", resources, fs::copy_options::recursive);
        const auto reports = resources / "apps" / "plexora_demo" / "field_catalog" / "reports";
        fs::create_directories(reports);
        std::ofstream(reports / "All_Fields.json")
            << R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field",
                  "columns": [{"linkName": "job_title", "displayName": "Job title", "type": 0},
                              {"linkName": "crm_contact", "displayName": "CRM contact", "type": 21}]})";
        // The edits save the whole form: its required name and signature,
        // which these records leave empty, would refuse every save.
        const auto formFile =
            resources / "apps" / "plexora_demo" / "field_catalog" / "forms" / "every_field.json";
        // The end of the lambda closes the input before the same file is opened for writing, which
        // empties it; by then the parsed form is wholly in memory.
        auto everyFieldForm = [&] {
            std::ifstream in(formFile);
            return nlohmann::json::parse(in);
        }();
        // erase() does nothing for a field that lacks the key, so there is no need to ask first.
        for (auto& field : everyFieldForm["fields"]) field.erase("required");
        std::ofstream(formFile) << everyFieldForm.dump();
        fs::create_directories(data / "store");
        // The store folder is apart from the one the base class used, so this backend does not
        // start with that one's records.
        ServiceLocator::setDefaultBackendFolders(resources, data / "store");
        backend = ServiceLocator::defaultBackend();
    }
    static FormInfo everyField() {
        return FormInfo("every_field", "Every Field", "field_catalog", "plexora_demo", std::nullopt,
                        std::nullopt);
    }
    // Does for the catalog's report what value() does for the work orders. The tests also read
    // columns that report does not list, such as customer_name.prefix.
    std::string stored(const std::string& recordID, const std::string& column) {
        auto values = backend->recordValues("plexora_demo", "field_catalog", "All_Fields", recordID);
        if (!values) return "<no record>";
        for (const auto& [name, text] : *values)
            if (name == column) return text;
        return "<none>";
    }
    // A new entry of the form with the contact chosen (none: left empty).
    std::string storeRecord(std::optional<CRMFieldValue> contact) {
        // Fills a new entry and stores it straight through the backend. The id is empty when the
        // form does not come or the submit is refused, and both fail the test.
        std::optional<Result<WorkFlowChangeSet>> answer;
        KQFormAPIService::shared().fetch(everyField(), {}, [&](auto r) { answer = std::move(r); });
        pump();
        EXPECT_TRUE(answer && *answer);
        if (!answer || !*answer) return {};
        Form form = (*answer)->alteredForm();
        form.setField(form.getField("job_title")->setValueFor(TextFieldValue{"Surveyor"}));
        // Set even when there is no contact: the form comes with one of its own, and leaving the
        // field alone would store that one.
        form.setField(form.getField("crm_contact")->setValueFor(contact));
        auto id = backend->submitRecord(form);
        EXPECT_TRUE(id) << (id ? "" : id.error()->localizedDescription());
        return id ? *id : std::string();
    }
    // Gives the form filled from the stored row, or nothing when the fetch fails. It asks the
    // service anew, so a call after a save shows what the save stored.
    std::optional<Form> openForEdit(const std::string& recordID) {
        std::optional<Result<WorkFlowChangeSet>> answer;
        KQFormAPIService::shared().fetchForRecordID(recordID, "All_Fields", everyField(), {},
                                                    [&](auto r) { answer = std::move(r); });
        pump();
        if (!answer || !*answer) return std::nullopt;
        return (*answer)->alteredForm();
    }
    // True means that the call was answered without an error. What was written is for the test to
    // check with stored().
    bool save(const Form& form, const std::string& recordID) {
        std::optional<Result<SubmitResponse>> written;
        KQFormAPIService::shared().updateRecords({recordID}, "All_Fields", form,
                                                 [&](auto r) { written = std::move(r); });
        pump();
        return written && *written;
    }
    // A value of another kind and a contact field left empty both give none: as() finds nothing in
    // the first case, and an optional without a contact in the second.
    static std::optional<CRMFieldValue> contactOf(const Form& form) {
        const InputValues held = form.getField("crm_contact")->getValue();
        const auto* crm = held.as<std::optional<CRMFieldValue>>();
        return crm ? *crm : std::nullopt;
    }
};

TEST_F(CRMRecordEditTest, AnEditSavedUntouchedOrElsewhereKeepsTheRecordsContact) {
    // The form's own contact is Asha Verma (c-77); each record holds another
    // or none, which an edit must not turn into hers.
    struct Case {
        const char* what;
        std::optional<CRMFieldValue> contact;
        std::string storedText;
        std::string rebuiltId;  // the id the edit form finds for the text
    };
    // The row shows the contact's text, and the edit form finds its id again from that. c-101 and
    // c-77 are found; for a text the CRM does not hold the id comes back empty, as for c-999, yet
    // the text has to last through the save. The Arabic row asks the same of text outside ASCII.
    const std::vector<Case> cases = {
        {"another contact", CRMFieldValue{"Bram Okafor", "c-101", {}, ModuleType::contacts}, "Bram Okafor",
         "c-101"},
        {"the form's own contact", CRMFieldValue{"Asha Verma", "c-77", {}, ModuleType::contacts},
         "Asha Verma", "c-77"},
        {"a contact the CRM no longer holds",
         CRMFieldValue{"Zoe Unlisted", "c-999", {}, ModuleType::contacts}, "Zoe Unlisted", ""},
        {"Arabic text", CRMFieldValue{"آشا فيرما", "c-998", {}, ModuleType::contacts}, "آشا فيرما", ""},
        {"no contact", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto id = storeRecord(c.contact);
        ASSERT_FALSE(id.empty());
        // Checked before any edit, so that a mismatch further down is known to come from a save.
        ASSERT_EQ(stored(id, "crm_contact"), c.storedText);

        auto form = openForEdit(id);
        ASSERT_TRUE(form);
        const auto shown = contactOf(*form);
        if (c.storedText.empty()) {
            EXPECT_FALSE(shown) << "the edit form holds " << shown->displayText;
        } else {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->displayText, c.storedText);
            EXPECT_EQ(shown->id, c.rebuiltId);
            EXPECT_EQ(shown->moduleType, ModuleType::contacts);
        }

        ASSERT_TRUE(save(*form, id));
        EXPECT_EQ(stored(id, "crm_contact"), c.storedText) << "saved untouched";

        // Opened again after the first save, so that the second one starts from what the first
        // stored.
        form = openForEdit(id);
        ASSERT_TRUE(form);
        form->setField(form->getField("job_title")->setValueFor(TextFieldValue{"Site lead"}));
        ASSERT_TRUE(save(*form, id));
        EXPECT_EQ(stored(id, "job_title"), "Site lead");
        EXPECT_EQ(stored(id, "crm_contact"), c.storedText) << "saved with another field changed";
    }
}

// A name's prefix and an address's country are chosen from lists; a record
// may hold one its list no longer offers. The edit shows it chosen, and a
// save of the edit, untouched or with another field changed, keeps it.
TEST_F(CRMRecordEditTest, APrefixOrCountryNoListOffersIsKeptThroughAnEdit) {
    const Component everyFieldForm(Application::minimal("plexora_demo", "field_catalog"), "every_field",
                                   "Every Field", ComponentType::form, false, ThemeColor{}, std::nullopt,
                                   std::nullopt, std::nullopt);
    struct Case {
        const char* column;
        const char* text;
    };
    const Case cases[] = {
        {"customer_name.prefix", "Prof."},       {"customer_name.prefix", "Dr."},
        {"site_address.country", "Atlantis"},    {"site_address.country", "India"},
        {"site_address.country", "جمهورية مصر"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        // Written by column, past the form, whose lists would not offer some of these texts.
        auto id = backend->insertRecord(everyFieldForm, {{c.column, c.text}, {"job_title", "Surveyor"}});
        ASSERT_TRUE(id);
        auto form = openForEdit(*id);
        ASSERT_TRUE(form);
        // Splits at the dot: "customer_name.prefix" gives the field "customer_name" here and the
        // part "prefix" below. A case needs a dot in its column, since strchr() gives null without
        // one.
        const std::string field(c.column, std::strchr(c.column, '.'));
        const auto* composite = dynamic_cast<const CompositeFieldProtocol*>(form->getField(field).get());
        ASSERT_TRUE(composite);
        const auto chosen = composite->getValue(std::strchr(c.column, '.') + 1);
        const auto* choice = chosen ? std::get_if<SingleSelectChoiceFieldValue>(&*chosen) : nullptr;
        ASSERT_TRUE(choice && choice->selectedChoice) << "the edit shows the record's choice";
        EXPECT_EQ(choice->selectedChoice->value, c.text);
        ASSERT_TRUE(save(*form, *id));
        EXPECT_EQ(stored(*id, c.column), c.text) << "saved untouched";
        form = openForEdit(*id);
        ASSERT_TRUE(form);
        form->setField(form->getField("job_title")->setValueFor(TextFieldValue{"Site lead"}));
        ASSERT_TRUE(save(*form, *id));
        EXPECT_EQ(stored(*id, c.column), c.text) << "saved with another field changed";
    }
}

}  // namespace

namespace {

// The every-field form's report and edits, the form replaced by one of
// lookups and choices over the field service's work orders, whose seeded
// records share their problems and technicians many times over.
class ChoiceRecordEditTest : public CRMRecordEditTest {
protected:
    // Runs after the base class has written its files and made its backend. That backend is
    // dropped, the report and the form are overwritten, and a new backend opens the same store,
    // which holds no records yet.
    void SetUp() override {
        CRMRecordEditTest::SetUp();
        backend.reset();
        const auto resources = data / "resources";
        const auto app = resources / "apps" / "plexora_demo" / "field_catalog";
        std::ofstream(app / "reports" / "All_Fields.json")
            << R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field",
                  "columns": [{"linkName": "work_order", "displayName": "Work order", "type": 0},
                              {"linkName": "crew", "displayName": "Crew", "type": 0},
                              {"linkName": "colours", "displayName": "Colours", "type": 0}]})";
        // The part the three lookups share. It stops right after "displayField" and its colon, so
        // that a field can add the column it shows: Problem for the orders, Technician for the
        // crew.
        const std::string orders =
            R"("lookup": {"form": "Add_Work_Order", "formDisplayName": "Add Work Order",
                          "application": "field_service", "displayField": )";
        // The colours offer "Red", "Blue" and "Red, Blue", so the stored text "Red, Blue" can mean
        // two choices or one, which a read by text alone cannot settle.
        std::ofstream(app / "forms" / "every_field.json")
            << R"({"linkName": "every_field", "displayName": "Every Field", "appLinkName": "field_catalog",
                  "appOwnerName": "plexora_demo", "buttons": [],
                  "fields": [{"type": "dropdown", "linkName": "work_order", "displayName": "Work order", )" +
                   orders + R"("Problem"}},
                  {"type": "multiselect", "linkName": "crew", "displayName": "Crew", )" +
                   orders + R"("Technician"}},
                  {"type": "multiselect", "linkName": "colours", "displayName": "Colours",
                   "choices": [{"key": "red", "value": "Red"}, {"key": "blue", "value": "Blue"},
                               {"key": "both", "value": "Red, Blue"}]},
                  {"type": "subForm", "linkName": "visits", "displayName": "Visits",
                   "fields": [{"type": "dropdown", "linkName": "order", "displayName": "Order", )" +
                   orders + R"("Problem"}}]}]})";
        ServiceLocator::setDefaultBackendFolders(resources, data / "store");
        backend = ServiceLocator::defaultBackend();
    }
    std::optional<Form> newEntry() {
        std::optional<Result<WorkFlowChangeSet>> answer;
        KQFormAPIService::shared().fetch(everyField(), {}, [&](auto r) { answer = std::move(r); });
        pump();
        if (!answer || !*answer) return std::nullopt;
        return (*answer)->alteredForm();
    }
    // The looked-up records the field offers whose display text is `text`.
    std::vector<Choice> offered(const Form& form, const std::string& field, const std::string& text) {
        const auto* lookup = dynamic_cast<const ChoiceFieldProtocol*>(form.getField(field).get());
        EXPECT_TRUE(lookup);
        if (!lookup) return {};
        // The text is given to the lookup as its search, which may also bring records that are not
        // an exact match; the loop below keeps those whose value equals it. Their order is the
        // lookup's, which the tests rely on when they index the result.
        auto page = backend->lookupChoices("plexora_demo", lookup->lookupSettings(), text, 0, 100);
        EXPECT_TRUE(page);
        std::vector<Choice> same;
        if (page)
            for (const auto& choice : *page)
                if (choice.value == text) same.push_back(choice);
        return same;
    }
    // Choices as a failed comparison names them.
    static std::string named(const std::vector<Choice>& choices) {
        // The key is named beside the value because the choices compared here often share their
        // value and differ by key alone.
        std::string out;
        for (const auto& choice : choices) out += "{" + choice.key + ", " + choice.value + "}";
        return out;
    }
    // Brings a single and a multiple choice to one shape, a list, so that tests compare them
    // alike. Nothing chosen and a field of another kind both give an empty list.
    static std::vector<Choice> chosen(const Form& form, const std::string& field) {
        const InputValues held = form.getField(field)->getValue();
        if (const auto* single = held.as<SingleSelectChoiceFieldValue>())
            return single->selectedChoice ? std::vector<Choice>{*single->selectedChoice}
                                          : std::vector<Choice>{};
        if (const auto* multi = held.as<MultiSelectChoiceFieldValue>()) return multi->selectedChoices;
        return {};
    }
    // The held value is copied and just its choice replaced, so whatever else the value carries
    // stays. A single choice takes the first of the list, and an empty list clears it. A field of
    // another kind is left as it is.
    static void choose(Form& form, const std::string& field, std::vector<Choice> choices) {
        const InputValues held = form.getField(field)->getValue();
        if (const auto* single = held.as<SingleSelectChoiceFieldValue>()) {
            auto value = *single;
            value.selectedChoice = choices.empty() ? std::nullopt : std::optional(choices.front());
            form.setField(form.getField(field)->setValueFor(value));
        } else if (const auto* multi = held.as<MultiSelectChoiceFieldValue>()) {
            auto value = *multi;
            value.selectedChoices = std::move(choices);
            form.setField(form.getField(field)->setValueFor(value));
        }
    }
    // Goes through the values of every row of "visits" and gathers the single choices that are
    // set, row after row. A field that is no subform gives an empty list.
    static std::vector<Choice> rowChosen(const Form& form) {
        const auto rows = std::dynamic_pointer_cast<const SubFormField>(form.getField("visits"));
        std::vector<Choice> out;
        if (!rows) return out;
        for (const auto& entry : rows->getEntries())
            for (const auto& [path, value] : entry.values)
                if (const auto* single = std::get_if<SingleSelectChoiceFieldValue>(&value);
                    single && single->selectedChoice)
                    out.push_back(*single->selectedChoice);
        return out;
    }
};

TEST_F(ChoiceRecordEditTest, AnEditPicksTheChosenRecordsAgainByKeyWhereTheirTextsRepeat) {
    auto form = newEntry();
    ASSERT_TRUE(form);
    const auto leaks = offered(*form, "work_order", "Leak under the kitchen sink");
    const auto chens = offered(*form, "crew", "Chen Wei");
    const auto lunds = offered(*form, "crew", "Greta Lund");
    // The test indexes up to [2], so at least three records have to share a text.
    ASSERT_GE(leaks.size(), 3u);
    ASSERT_GE(chens.size(), 3u);
    ASSERT_GE(lunds.size(), 3u);
    // Neither the first of its text nor the last: a read by text finds another.
    const std::vector<Choice> order{leaks[1]}, crew{chens[2], lunds[1]};
    // Together these two read "Red, Blue", the same text as the third choice the field offers.
    const std::vector<Choice> colours{{"red", "Red"}, {"blue", "Blue"}};
    choose(*form, "work_order", order);
    choose(*form, "crew", crew);
    choose(*form, "colours", colours);
    {
        // The form hands out its fields as const, so the subform is copied, given its row and put
        // back with setField().
        auto rows = mutableCopy(*std::dynamic_pointer_cast<const SubFormField>(form->getField("visits")));
        auto row = SubFormField::createEmptyEntry("visits", rows->fields(), std::string("v1"), {});
        SingleSelectChoiceFieldValue visit;
        visit.selectedChoice = leaks[2];
        // The path has to name the subform and the row id "v1" that the entry was made with, or
        // the value would not belong to this row.
        row.values[FieldAccessPath::subFormField("visits", "v1", "order")] = visit;
        rows->appendEntry(std::move(row));
        form->setField(rows);
    }
    auto id = backend->submitRecord(*form);
    ASSERT_TRUE(id) << id.error()->localizedDescription();
    // Reports show the texts as before.
    EXPECT_EQ(stored(*id, "work_order"), "Leak under the kitchen sink");
    // Texts are joined by a comma and a space in the order they were chosen; the keys do not show.
    EXPECT_EQ(stored(*id, "crew"), "Chen Wei, Greta Lund");
    EXPECT_EQ(stored(*id, "colours"), "Red, Blue");

    // The second pass opens what the first one saved, so a save that kept the texts but lost the
    // keys would show there.
    for (const char* pass : {"opened", "saved untouched and opened again"}) {
        SCOPED_TRACE(pass);
        auto edit = openForEdit(*id);
        ASSERT_TRUE(edit);
        EXPECT_EQ(named(chosen(*edit, "work_order")), named(order));
        EXPECT_EQ(named(chosen(*edit, "crew")), named(crew));
        EXPECT_EQ(named(chosen(*edit, "colours")), named(colours))
            << "two choices, not the one spelled as both";
        EXPECT_EQ(named(rowChosen(*edit)), named(std::vector<Choice>{leaks[2]}));
        ASSERT_TRUE(save(*edit, *id));
    }

    // The choice spelled with the comma alone is that one choice.
    auto edit = openForEdit(*id);
    ASSERT_TRUE(edit);
    // The text in the report stays the same with another choice behind it. Saved in place of the
    // two, it has to come back as one.
    choose(*edit, "colours", {{"both", "Red, Blue"}});
    ASSERT_TRUE(save(*edit, *id));
    edit = openForEdit(*id);
    ASSERT_TRUE(edit);
    EXPECT_EQ(named(chosen(*edit, "colours")), named((std::vector<Choice>{{"both", "Red, Blue"}})));
}

// A draft and an offline entry keep the whole form: reopened, and the entry
// sent as a record, they give the chosen records back.
TEST_F(ChoiceRecordEditTest, ADraftAndAnOfflineEntryKeepTheChosenRecordsUpToTheirRecord) {
    auto form = newEntry();
    ASSERT_TRUE(form);
    const auto leaks = offered(*form, "work_order", "Leak under the kitchen sink");
    const auto chens = offered(*form, "crew", "Chen Wei");
    ASSERT_GE(leaks.size(), 2u);
    ASSERT_GE(chens.size(), 2u);
    choose(*form, "work_order", {leaks[1]});
    choose(*form, "crew", {chens[1]});

    auto draft = backend->saveDraft(*form);
    ASSERT_TRUE(draft);
    // The form is passed with the draft's id, since a draft is read against the form it belongs
    // to.
    auto resumed = backend->draft(*form, *draft);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(named(chosen(*resumed, "work_order")), named(std::vector<Choice>{leaks[1]}));
    EXPECT_EQ(named(chosen(*resumed, "crew")), named(std::vector<Choice>{chens[1]}));
    // The resumed lookup still lists the looked-up records past those it holds.
    EXPECT_EQ(named(offered(*resumed, "work_order", "Leak under the kitchen sink")), named(leaks));

    // submitForm() leaves the form as an offline entry, which offlineEntries() then lists. It
    // becomes a record when submitFailedEntry() sends it.
    std::optional<SubmitResponse> kept;
    backend->submitForm(*resumed).then([&](const SubmitResponse& r) { kept = r; });
    pump();
    ASSERT_TRUE(kept && kept->success());
    auto entries = backend->offlineEntries(*form);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(named(chosen(entries->front().second, "work_order")), named(std::vector<Choice>{leaks[1]}));
    std::optional<SubmitResponse> sent;
    backend->submitFailedEntry(OfflineRecord{entries->front().first}, entries->front().second)
        .then([&](const SubmitResponse& r) { sent = r; });
    pump();
    ASSERT_TRUE(sent && sent->success());
    // One record: submitForm() made none, and the entry was sent once.
    auto records = backend->formRecords("plexora_demo", "field_catalog", "every_field");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    // By now the choices have gone through the draft, the entry and the record, and were read back
    // from the store after each.
    auto edit = openForEdit(records->front().first);
    ASSERT_TRUE(edit);
    EXPECT_EQ(named(chosen(*edit, "work_order")), named(std::vector<Choice>{leaks[1]}));
    EXPECT_EQ(named(chosen(*edit, "crew")), named(std::vector<Choice>{chens[1]}));
}

// Drafts and entries kept before a lookup's display field was kept with
// them take it from the form's definition; else their lookups list nothing.
TEST_F(ChoiceRecordEditTest, ADraftOrAnEntryKeptWithoutItsLookupsDisplayFieldTakesTheFormsOwn) {
    auto form = newEntry();
    ASSERT_TRUE(form);
    const auto leaks = offered(*form, "work_order", "Leak under the kitchen sink");
    ASSERT_GE(leaks.size(), 2u);
    choose(*form, "work_order", {leaks[1]});
    // The copy and the cloned field leave form as it was, its display field included. That is why
    // form, and not this copy, is passed when the draft and the entries are read: it stands for
    // the form's definition.
    Form kept = *form;
    auto field = kept.getField("work_order")->clone();
    dynamic_cast<ChoiceFieldProtocol&>(*field).editLookupSettings().displayField.clear();
    kept.setField(std::move(field));

    auto draft = backend->saveDraft(kept);
    ASSERT_TRUE(draft);
    std::optional<SubmitResponse> stored;
    backend->submitForm(kept).then([&](const SubmitResponse& r) { stored = r; });
    pump();
    ASSERT_TRUE(stored && stored->success());
    auto resumed = backend->draft(*form, *draft);
    ASSERT_TRUE(resumed);
    auto entries = backend->offlineEntries(*form);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    // The draft and the entry are read by different calls but have to reopen alike: the chosen key
    // is kept, and the lookup lists the same records as in a new form.
    for (const Form* reopened : {&*resumed, &entries->front().second}) {
        EXPECT_EQ(named(chosen(*reopened, "work_order")), named(std::vector<Choice>{leaks[1]}));
        EXPECT_EQ(named(offered(*reopened, "work_order", "Leak under the kitchen sink")), named(leaks));
    }
}

TEST_F(ChoiceRecordEditTest, TextsStoredWithoutTheirChoicesAreReadAsBefore) {
    auto form = newEntry();
    ASSERT_TRUE(form);
    const auto leaks = offered(*form, "work_order", "Leak under the kitchen sink");
    ASSERT_GE(leaks.size(), 2u);
    // A record stored before choices were kept beside their texts.
    const Component everyFieldForm(Application::minimal("plexora_demo", "field_catalog"), "every_field",
                                   "Every Field", ComponentType::form, false, ThemeColor{}, std::nullopt,
                                   std::nullopt, std::nullopt);
    // insertRecord() is given texts without choices, so the edit has nothing but the texts to go
    // by.
    auto old = backend->insertRecord(everyFieldForm, {{"work_order", "Leak under the kitchen sink"},
                                                      {"colours", "Red, Blue"},
                                                      {"crew", "Chen Wei, Greta Lund"}});
    ASSERT_TRUE(old);
    auto edit = openForEdit(*old);
    ASSERT_TRUE(edit);
    // With no key kept, the text itself serves as the key, even though several records share it.
    EXPECT_EQ(named(chosen(*edit, "work_order")),
              named((std::vector<Choice>{{"Leak under the kitchen sink", "Leak under the kitchen sink"}})));
    // Where the field has its own choices the whole text is matched: "Red, Blue" is the choice
    // "both" and is not split. The crew is a lookup without such a list, and its text is cut at
    // the comma into two.
    EXPECT_EQ(named(chosen(*edit, "colours")), named((std::vector<Choice>{{"both", "Red, Blue"}})));
    EXPECT_EQ(named(chosen(*edit, "crew")),
              named((std::vector<Choice>{{"Chen Wei", "Chen Wei"}, {"Greta Lund", "Greta Lund"}})));

    // A record whose text a write changed alone: the choices kept beside the
    // old text say nothing of the new one.
    choose(*form, "work_order", {leaks[1]});
    auto id = backend->submitRecord(*form);
    ASSERT_TRUE(id);
    // Just the text is written here. An edit that still went by the choice kept at the submit
    // would show leaks[1] in place of the new text.
    ASSERT_TRUE(backend->updateRecords("plexora_demo", "field_catalog", "All_Fields", {*id},
                                       {{"work_order", "Parking lot light out"}}, std::nullopt));
    edit = openForEdit(*id);
    ASSERT_TRUE(edit);
    EXPECT_EQ(named(chosen(*edit, "work_order")),
              named((std::vector<Choice>{{"Parking lot light out", "Parking lot light out"}})));
}

}  // namespace
