// One sub-form row added or deleted with the sub-form's workflow: which core
// variant each way of opening the form takes, the merge of the answer, and
// that every road ends in a report the rows listing can go on from.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace rowworkflow {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Keeps each row workflow request, with the rows its field and form held.
class RowWorkflowService final : public FakeFormService {
public:
    // Row ids are copied during the call, so they show the state the service was given even after
    // the form changes. The completion is kept unanswered, which lets a test act between request
    // and answer and choose success or failure.
    struct Call {
        std::string name;
        std::vector<std::string> fieldRows;
        std::vector<std::string> formRows;
        CompletionHandler<WorkFlowChangeSet> completion;
    };
    std::vector<Call> calls;

    // Each override records a name made of its variant and arguments, such as "add record 77 in
    // All_Orders". One string comparison then checks both which overload was taken and what it was
    // passed.
    void executeOnAddRow(const FieldProtocol& field, const Form& form, FormResponseDelegate,
                         CompletionHandler<WorkFlowChangeSet> done) override {
        keep("add form", field, form, std::move(done));
    }
    void executeOnAddRowForReportLinkName(const std::string& report, const FieldProtocol& field,
                                          const Form& form, FormResponseDelegate,
                                          CompletionHandler<WorkFlowChangeSet> done) override {
        keep("add report " + report, field, form, std::move(done));
    }
    void executeOnAddRowForRecordID(const std::string& record, const std::string& report,
                                    const FieldProtocol& field, const Form& form, FormResponseDelegate,
                                    CompletionHandler<WorkFlowChangeSet> done) override {
        keep("add record " + record + " in " + report, field, form, std::move(done));
    }
    void executeOnAddRow(const FieldProtocol& field, const Form& form, const LookUpAPIConfiguration& lookup,
                         FormResponseDelegate, CompletionHandler<WorkFlowChangeSet> done) override {
        keep("add lookup " + lookup.referenceFormLinkName, field, form, std::move(done));
    }
    // The delete variants end their name with the row number as received, so deleting the second
    // row through the plain form reads "delete form 1".
    void executeOnDeleteRow(int row, const FieldProtocol& field, const Form& form, FormResponseDelegate,
                            CompletionHandler<WorkFlowChangeSet> done) override {
        keep("delete form " + std::to_string(row), field, form, std::move(done));
    }
    void executeOnDeleteRowForReportLinkName(const std::string& report, int row, const FieldProtocol& field,
                                             const Form& form, FormResponseDelegate,
                                             CompletionHandler<WorkFlowChangeSet> done) override {
        keep("delete report " + report + " " + std::to_string(row), field, form, std::move(done));
    }
    void executeOnDeleteRowForRecordID(const std::string& record, const std::string& report, int row,
                                       const FieldProtocol& field, const Form& form, FormResponseDelegate,
                                       CompletionHandler<WorkFlowChangeSet> done) override {
        keep("delete record " + record + " in " + report + " " + std::to_string(row), field, form,
             std::move(done));
    }
    void executeOnDeleteRow(int row, const FieldProtocol& field, const Form& form,
                            const LookUpAPIConfiguration& lookup, FormResponseDelegate,
                            CompletionHandler<WorkFlowChangeSet> done) override {
        keep("delete lookup " + lookup.referenceFormLinkName + " " + std::to_string(row), field, form,
             std::move(done));
    }

private:
    // A null pointer or a field that is no sub-form gives an empty list, so a form without "items"
    // can be recorded too.
    static std::vector<std::string> ids(const FieldProtocol* field) {
        std::vector<std::string> out;
        if (const auto* rows = dynamic_cast<const SubFormField*>(field))
            for (const auto& entry : rows->getEntries()) out.push_back(entry.entryId);
        return out;
    }
    void keep(std::string name, const FieldProtocol& field, const Form& form,
              CompletionHandler<WorkFlowChangeSet> done) {
        // Rows are read once from the field argument and once from the "items" field of the form
        // argument. Comparing the two lists shows whether the engine passed a field and a form in
        // the same state.
        calls.push_back({std::move(name), ids(&field), ids(form.getField("items").get()), std::move(done)});
    }
};

// A value is addressed by entry id, not by row number, so the path stays right when rows are moved
// or others are deleted.
FieldAccessPath rowPath(const std::string& entryId, const std::string& field = "name") {
    return FieldAccessPath::subFormField("items", entryId, field);
}

SubFormEntry row(const std::string& entryId, const std::string& name = {}) {
    SubFormEntry entry{entryId, {}, {}, {}};
    // An empty name stores no value at all. nameIn() reports such a row as "", which differs from
    // its "<no row>" for a missing one.
    if (!name.empty()) entry.values[rowPath(entryId)] = TextFieldValue{name};
    return entry;
}

class RowWorkflowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Puts the recording service in the shared place after the base set-up, so it is the one
        // the engine's row workflow calls reach.
        KQFormAPIService::setShared(rows);
    }

    // The two flags tell the engine whether the sub-form has an add or a delete workflow; without
    // one the engine finishes the change alone. Rows start with names such as "was A", so an
    // untouched value can be told from a merged or edited one.
    Form formWith(std::vector<std::string> ids, bool onAdd, bool onDelete,
                  FormAccessType accessType = FormAccessType::newRecord) const {
        auto field = std::make_shared<SubFormField>(named("items"));
        field->onAddRowExists = onAdd;
        field->onDeleteRowExists = onDelete;
        field->setFields({text("name")});
        for (auto& id : ids) field->appendEntry(row(id, "was " + id));
        auto form = makeForm({text("title", "Pump"), field});
        form.accessType = accessType;
        return form;
    }
    std::shared_ptr<plexora::FormInteractor> engine(const Form& form,
                                                    std::optional<std::string> view = std::nullopt,
                                                    std::optional<std::string> record = std::nullopt) {
        // The interactor gets the same access type as the form, together with the view and record
        // that some variants need.
        auto interactor = makeInteractor(form.accessType, std::move(view), std::move(record));
        interactor->setForm(form);
        return interactor;
    }
    // The form must be present, as it is dereferenced unchecked. A missing or different "items"
    // field gives an empty list.
    static std::vector<std::string> idsOf(const std::optional<Form>& form) {
        std::vector<std::string> out;
        if (const auto* items = dynamic_cast<const SubFormField*>(form->getField("items").get()))
            for (const auto& entry : items->getEntries()) out.push_back(entry.entryId);
        return out;
    }
    // Gives three distinct answers: "<no row>" if the entry is missing, "" if it has no stored
    // name, otherwise the text. A value of a type other than text would throw from std::get.
    static std::string nameIn(const std::optional<Form>& form, const std::string& entryId) {
        const auto* items = dynamic_cast<const SubFormField*>(form->getField("items").get());
        const auto* entry = items ? items->getEntry(entryId) : nullptr;
        if (!entry) return "<no row>";
        const auto found = entry->values.find(rowPath(entryId));
        return found == entry->values.end() ? "" : std::get<TextFieldValue>(found->second).value;
    }
    // A change set naming the row's value, from a form whose row has it.
    static WorkFlowChangeSet settingRow(Form altered, const std::string& entryId, const std::string& name) {
        const auto* items = dynamic_cast<const SubFormField*>(altered.getField("items").get());
        // The field is reached as const, so a copy is changed and put back with setField(). The
        // form the caller passed in keeps its rows.
        auto copy = mutableCopy(*items);
        // A row that is no longer in the form is made anew, so an answer can also name a row that
        // the engine has already removed.
        auto entry = copy->getEntry(entryId) ? *copy->getEntry(entryId) : row(entryId);
        entry.values[rowPath(entryId)] = TextFieldValue{name};
        copy->appendEntry(entry);
        altered.setField(copy);
        // Paths and tasks correspond by position: here the first path, the row's name, goes with
        // the first task, setting a value. The altered form supplies the value itself.
        return WorkFlowChangeSet({rowPath(entryId)}, {FieldTaskType::setValue()}, {}, altered);
    }

    std::shared_ptr<RowWorkflowService> rows = std::make_shared<RowWorkflowService>();
};

TEST_F(RowWorkflowTest, EachWayOfOpeningTakesItsVariantOrEndsWithAFailureReport) {
    LookUpAPIConfiguration lookup;
    lookup.referenceFormLinkName = "parts";
    // The table pairs an access type with what it needs. A report add needs a view, an edit needs
    // both view and record, and a lookup add needs the lookup configuration. With a piece missing
    // no call is made. Bulk edit and unspecified have no variant, even with everything supplied.
    struct Case {
        FormAccessType accessType;
        std::optional<std::string> view;
        std::optional<std::string> record;
        bool withLookup;
        std::string add;     // the core call, or "" for none
        std::string remove;  // likewise, deleting row 1
    } cases[] = {
        {FormAccessType::newRecord, {}, {}, false, "add form", "delete form 1"},
        {FormAccessType::reportAddRecord,
         "All_Orders",
         {},
         false,
         "add report All_Orders",
         "delete report All_Orders 1"},
        {FormAccessType::reportAddRecord, {}, {}, false, "", ""},
        {FormAccessType::editRecord, "All_Orders", "77", false, "add record 77 in All_Orders",
         "delete record 77 in All_Orders 1"},
        {FormAccessType::editRecord, "All_Orders", {}, false, "", ""},
        {FormAccessType::editRecord, {}, "77", false, "", ""},
        {FormAccessType::lookupAddForm, {}, {}, true, "add lookup parts", "delete lookup parts 1"},
        {FormAccessType::lookupAddForm, {}, {}, false, "", ""},
        {FormAccessType::bulkEdit, "All_Orders", {}, false, "", ""},
        {FormAccessType::unspecified, "All_Orders", "77", true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.accessType));
        // Recorders are shared by all cases, so they are emptied here; otherwise the sizes and the
        // indexes 0 and 1 below would count earlier cases.
        rows->calls.clear();
        presenter->calls.clear();
        presenter->rowErrors.clear();
        auto interactor = engine(formWith({"A", "B"}, true, true, c.accessType), c.view, c.record);
        if (c.withLookup) interactor->lookUpAssitant = lookup;

        interactor->subFormOnAddRow(row("N"), "items");
        EXPECT_THAT(idsOf(interactor->form()), ElementsAre("A", "B", "N"))
            << "the row is in before any answer";
        interactor->subFormOnDeleteRow(1, "items");
        // The deletion is recorded as soon as it is asked for, even in the cases where B itself
        // stays in the form until the core answers.
        EXPECT_THAT(interactor->subFormDeletedEntries, UnorderedElementsAre(Pair("B", "")));
        if (c.add.empty()) {
            EXPECT_THAT(rows->calls, IsEmpty());
            EXPECT_THAT(presenter->calls, ElementsAre("add failed items N", "delete failed items 1 B"));
            // When no variant can run, both changes still hold: N stays although its add is
            // reported as failed, and B is gone although its deletion is. The failure concerns the
            // workflow, not the row.
            EXPECT_THAT(idsOf(interactor->form()), ElementsAre("A", "N"));
            ASSERT_EQ(presenter->rowErrors.size(), 2u);
            EXPECT_THAT(presenter->rowErrors[0]->localizedDescription(), ::testing::HasSubstr("cannot run"));
        } else {
            ASSERT_EQ(rows->calls.size(), 2u);
            EXPECT_EQ(rows->calls[0].name, c.add);
            EXPECT_EQ(rows->calls[1].name, c.remove);
            EXPECT_THAT(presenter->calls, IsEmpty()) << "both wait for the core";
            EXPECT_THAT(idsOf(interactor->form()), ElementsAre("A", "B", "N")) << "B stays until the answer";
        }
    }
}

TEST_F(RowWorkflowTest, AnAddedRowComesBackWithTheWorkflowsValuesBeforeTheChangeSet) {
    auto interactor = engine(formWith({"A"}, true, false));
    // The checks run at the moment the presenter gets the change set, so they prove the merge was
    // finished by then and not merely by the end of settle(). The lambda refers to the local
    // interactor, which outlives that call.
    presenter->onWorkflow = [&](const WorkFlowChangeSet& changeSet) {
        EXPECT_EQ(nameIn(changeSet.alteredForm(), "N"), "filled by script");
        EXPECT_EQ(nameIn(interactor->form(), "N"), "filled by script");
    };
    interactor->subFormOnAddRow(row("N", "typed"), "items");
    ASSERT_EQ(rows->calls.size(), 1u);
    // The new row must already be in both the field and the form handed to the workflow, since the
    // script works on the row being added.
    EXPECT_THAT(rows->calls[0].fieldRows, ElementsAre("A", "N"));
    EXPECT_THAT(rows->calls[0].formRows, ElementsAre("A", "N"));

    rows->calls[0].completion(settingRow(*interactor->form(), "N", "filled by script"));
    settle();
    // The row is reported before the change set, so the listing already has N when the change set
    // that names its field arrives.
    EXPECT_THAT(presenter->calls, ElementsAre("added items N", "workFlowActionsCompleted"));
    ASSERT_EQ(presenter->addedRows.size(), 1u);
    // The reported row must be read from the form after the merge. Passing on the caller's own row
    // would show "typed" here.
    EXPECT_EQ(presenter->addedRows[0].values.at(rowPath("N")),
              FieldValue(TextFieldValue{"filled by script"}));
}

TEST_F(RowWorkflowTest, AddingEndsWithAReportOnEveryOtherRoad) {
    // No workflow: reported at once with the caller's row.
    auto plain = engine(formWith({"A"}, false, false));
    plain->subFormOnAddRow(row("N"), "items");
    // There is no settle() before this check: without a workflow the report comes within the call
    // itself.
    EXPECT_THAT(presenter->calls, ElementsAre("added items N"));
    EXPECT_THAT(rows->calls, IsEmpty());

    // The workflow fails: the row stays, nothing is merged.
    presenter->calls.clear();
    auto failing = engine(formWith({"A"}, true, false));
    failing->subFormOnAddRow(row("N", "typed"), "items");
    // back() is used because the recorded calls are not cleared between the parts of this test;
    // index 0 would answer an earlier part's request from here on.
    rows->calls.back().completion(Base::makeUnexpected(someError("script broke")));
    settle();
    EXPECT_THAT(presenter->calls, ElementsAre("add failed items N"));
    // After a failure the row keeps what the user typed, so nothing entered is lost.
    EXPECT_EQ(nameIn(failing->form(), "N"), "typed");

    // The answer clears the sub-form: no row to find, still the report.
    presenter->calls.clear();
    auto cleared = engine(formWith({"A"}, true, false));
    cleared->subFormOnAddRow(row("N"), "items");
    // The answer carries a form without rows and a clear task for "items", so N is gone when the
    // engine looks it up for the report. The report must come even so, or the listing would wait
    // for ever.
    Form empty = formWith({}, true, false);
    rows->calls.back().completion(
        WorkFlowChangeSet({FieldAccessPath::field("items")}, {FieldTaskType::clear()}, {}, empty));
    settle();
    EXPECT_THAT(presenter->calls, ElementsAre("added items N", "workFlowActionsCompleted"));
    EXPECT_THAT(idsOf(cleared->form()), IsEmpty());

    // A name that is no sub-form: nothing at all.
    presenter->calls.clear();
    // No sub-form means no listing waiting for an end, so unlike a workflow that cannot run, this
    // gives no report of failure either.
    cleared->subFormOnAddRow(row("X"), "title");
    cleared->subFormOnDeleteRow(0, "nothing");
    EXPECT_THAT(presenter->calls, IsEmpty());
}

TEST_F(RowWorkflowTest, ADeletionWithoutWorkflowEndsAtOnce) {
    auto interactor = engine(formWith({"A", "B", "C"}, false, false));
    interactor->subFormOnDeleteRow(1, "items");
    EXPECT_THAT(idsOf(interactor->form()), ElementsAre("A", "C"));
    EXPECT_THAT(interactor->subFormDeletedEntries, UnorderedElementsAre(Pair("B", "")));
    EXPECT_THAT(presenter->calls, ElementsAre("deleted items 1 B"));
    EXPECT_THAT(rows->calls, IsEmpty());

    // A number past the rows deletes nothing but still lets the listing go on.
    presenter->calls.clear();
    interactor->subFormOnDeleteRow(5, "items");
    EXPECT_THAT(idsOf(interactor->form()), ElementsAre("A", "C"));
    // Two rows are left, so number 5 matches none. The report then has an empty entry id, which is
    // why the expected text ends in a blank.
    EXPECT_THAT(presenter->calls, ElementsAre("deleted items 5 "));
}

// The answer removes the row it was asked about, by entry id in the form as
// it is then: rows moved and edited meanwhile keep their state.
TEST_F(RowWorkflowTest, TheWorkflowsAnswerDeletesTheRowByEntryIdAndKeepsLaterEdits) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "success" : "failure");
        presenter->calls.clear();
        auto interactor = engine(formWith({"A", "B", "C"}, false, true));
        interactor->subFormOnDeleteRow(1, "items");
        ASSERT_EQ(rows->calls.size(), 1u);
        // B is still among the rows sent, because a delete workflow may need the values of the row
        // that is about to go.
        EXPECT_THAT(rows->calls[0].fieldRows, ElementsAre("A", "B", "C"));

        // Meanwhile the user moves B first and edits C.
        interactor->swapEntries(1, 0, "items");
        interactor->subFormUpdateEntry(row("C", "edited"), "items");

        if (succeeds) {
            // The server computed its answer while B existed and lists it again.
            auto answer = settingRow(formWith({"A", "B", "C"}, false, true), "B", "revived");
            // Adding rows to "items" and setting B's name would together bring B back if B were
            // removed before the merge. The answer's form also still has C as "was C", which must
            // not replace the later edit.
            answer = WorkFlowChangeSet({FieldAccessPath::field("items"), rowPath("B")},
                                       {FieldTaskType::addRows(), FieldTaskType::setValue()}, {},
                                       answer.alteredForm());
            rows->calls[0].completion(answer);
        } else {
            rows->calls[0].completion(Base::makeUnexpected(someError("script broke")));
        }
        settle();
        // Holds for both outcomes: a failed workflow changes the report but not the deletion, so B
        // is gone either way.
        EXPECT_THAT(idsOf(interactor->form()), ElementsAre("A", "C"));
        EXPECT_EQ(nameIn(interactor->form(), "C"), "edited");
        EXPECT_THAT(interactor->subFormDeletedEntries, UnorderedElementsAre(Pair("B", "")));
        if (succeeds)
            EXPECT_THAT(presenter->calls, ElementsAre("deleted items 1 B", "workFlowActionsCompleted"));
        else
            EXPECT_THAT(presenter->calls, ElementsAre("delete failed items 1 B"));
        // Emptied for the second pass, which again expects exactly one recorded call and answers
        // it at index 0.
        rows->calls.clear();
    }
}

TEST_F(RowWorkflowTest, AnAnswerAfterTheScreenClosedIsStillMerged) {
    auto interactor = engine(formWith({"A"}, true, false));
    interactor->subFormOnAddRow(row("N"), "items");
    // Gives up the fixture's presenter while the request is still open, as when the screen is
    // closed before the server answers. The completion must cope without a presenter and still
    // merge the value into the form.
    presenter.reset();
    rows->calls[0].completion(settingRow(*interactor->form(), "N", "late"));
    settle();
    EXPECT_EQ(nameIn(interactor->form(), "N"), "late");
}

}  // namespace rowworkflow
}  // namespace enginetest
