#include <gtest/gtest.h>

#include <functional>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

using namespace dstest;

namespace {

using ChangeSets = DataSourceTest;
using TableOps = DataSourceTest;

std::vector<int> taskNumbers(const WorkFlowChangeSet& changes) {
    std::vector<int> out;
    for (auto t : changes.taskType()) out.push_back(t.number);
    return out;
}

std::string describe(const ViewModelOperation& op) {
    std::string action = op.action == TableAction::delete_ ? "delete" : op.action == TableAction::insert ? "insert"
                                                                                                           : "reload";
    if (auto f = op.pointer.asField())
        return action + " " + std::to_string(f->section) + "." + std::to_string(f->no);
    return action + " section " + std::to_string(op.pointer.sectionIndex());
}

std::vector<std::string> describe(const std::vector<ViewModelOperation>& ops) {
    std::vector<std::string> out;
    for (const auto& op : ops) out.push_back(describe(op));
    return out;
}

Path qty(const std::string& entryId) { return Path::subFormField("Rows", entryId, "Qty"); }

}  // namespace

TEST_F(ChangeSets, EntriesThatChangeNothingLeaveTheChangeSetInOrder) {
    load(changed<SingleLineField>(sampleForm(), "B", [](auto& b) { b.mutableBase().isHidden = true; }));
    Form altered = changed<SingleLineField>(form, "A", [](auto& a) { a.mutableBase().isDisabled = true; });
    altered = changed<SingleLineField>(altered, "B", [](auto& b) { b.mutableBase().isHidden = false; });
    // 0 disable A (counts even if unchanged), 1 hide B (the workflow shows it: dropped),
    // 2 show B (changes), 3 add-row rights of a text field (dropped), 4 not acted on.
    auto mapped = dataSource->map(changeSet(altered,
                                            {Path::field("A"), Path::field("B"), Path::field("B"),
                                             Path::field("A"), Path::field("Nope")},
                                            {12, 8, 9, 1, 14}),
                                  {});
    EXPECT_EQ(taskNumbers(mapped.changeSet), (std::vector<int>{12, 9, 14}));
    EXPECT_EQ(mapped.changeSet.fieldAccessPathArray(),
              (std::vector<Path>{Path::field("A"), Path::field("B"), Path::field("Nope")}));
    EXPECT_TRUE(base("A")->fieldBase.isDisabled);
}

TEST_F(ChangeSets, FooterButtonEntriesFollowTheWorkflowsButtons) {
    load();
    Form altered = form;
    altered.buttons[0].isHidden = true;
    auto mapped = dataSource->map(changeSet(altered, {Path::field("Save")}, {8}), {});
    EXPECT_EQ(mapped.changeSet.entryCount(), 1u);
    EXPECT_TRUE(dataSource->baseViewModel().footerView.buttons()[0].isHidden);
    EXPECT_TRUE(dataSource->shouldReloadFooterAfterRefurbishing(mapped.changeSet));

    // Both flags already match: dropped.
    auto again = dataSource->map(changeSet(altered, {Path::field("Save")}, {12}), {});
    EXPECT_EQ(again.changeSet.entryCount(), 0u);
    EXPECT_FALSE(dataSource->shouldReloadFooterAfterRefurbishing(changeSet(altered, {Path::field("A")}, {12})));
}

TEST_F(ChangeSets, ValuesOfFormFieldsAndMediaToDownload) {
    auto img = std::make_shared<ImageField>(at("Img"));
    Form f = sampleForm();
    load(Form({f.getField("A"), f.getField("Pick"), img}));
    Form altered = changed<SingleLineField>(form, "A", [](auto& a) { a.value.value = "typed by workflow"; });
    altered = changed<DropdownField>(altered, "Pick", [](auto& p) { p.value.selectedChoice = c("b"); });
    altered = changed<ImageField>(altered, "Img", [](auto& i) { i.value.sourcePath = "server/pic.png"; });
    auto mapped = dataSource->map(
        changeSet(altered, {Path::field("A"), Path::field("Pick"), Path::field("Img")}, {10, 10, 10}), {});
    EXPECT_EQ(mapped.mediaDownloadInfo, (std::vector<Path>{Path::field("Img")}));
    EXPECT_EQ(mapped.affectedChoiceViewModels.count("Pick"), 1u);
    const auto& a = baseAs<SingleLineViewModel>("A");
    EXPECT_EQ(a.fieldValue(), "typed by workflow");
    EXPECT_FALSE(a.shouldExecuteOnUserInput());
    EXPECT_EQ(keys(baseAs<RadioDropDownViewModel>("Pick").manager.selectedModels), (std::vector<std::string>{"b"}));
    // Workflow values reach the table only through the table operations.
    EXPECT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), "");
    dataSource->operationsAfterRefurbishing(mapped.changeSet);
    EXPECT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), "typed by workflow");
}

TEST_F(ChangeSets, ChoiceListsSelectionsAndClearing) {
    load();
    Form altered = changed<DropdownField>(form, "Pick", [](auto& p) {
        p.value.choices = {c("z"), c("z"), c("y")};
        p.value.selectedChoice = c("y");
        p.value.existingChoicesCleared = true;
    });
    altered = changed<MultiSelectField>(altered, "Many", [](auto& m) { m.value.selectedChoices = {c("b"), c("a")}; });
    // Choices added drop the selection; the select entry brings it back.
    dataSource->map(changeSet(altered, {Path::field("Pick")}, {21}), {});
    const auto& pick = baseAs<RadioDropDownViewModel>("Pick");
    EXPECT_EQ(keys(pick.manager.models), (std::vector<std::string>{"z", "z", "y"}));
    EXPECT_TRUE(pick.manager.selectedModels.empty());
    EXPECT_EQ(pick.loadMore, LoadMore::loaded);
    EXPECT_TRUE(pick.manager.exisitingChoicesCleared);
    dataSource->map(changeSet(altered, {Path::field("Pick"), Path::field("Many")}, {17, 19}), {});
    EXPECT_EQ(keys(baseAs<RadioDropDownViewModel>("Pick").manager.selectedModels), (std::vector<std::string>{"y"}));
    EXPECT_EQ(keys(baseAs<CheckMultiSelectViewModel>("Many").manager.selectedModels),
              (std::vector<std::string>{"b", "a"}));

    struct Case {
        int task;
        LoadMore after;
    };
    for (Case k : {Case{7, LoadMore::loaded}, Case{26, LoadMore::canLoad}}) {
        SCOPED_TRACE(k.task);
        auto mapped = dataSource->map(changeSet(altered, {Path::field("Pick")}, {k.task}), {});
        const auto& cleared = baseAs<RadioDropDownViewModel>("Pick");
        EXPECT_TRUE(cleared.manager.models.empty());
        EXPECT_TRUE(cleared.manager.selectedModels.empty());
        EXPECT_EQ(cleared.loadMore, k.after);
        EXPECT_EQ(mapped.affectedChoiceViewModels.count("Pick"), 1u);
    }
    dataSource->map(changeSet(altered, {Path::field("Many")}, {20}), {});
    EXPECT_TRUE(baseAs<CheckMultiSelectViewModel>("Many").manager.selectedModels.empty());
}

TEST_F(ChangeSets, NewRowsAreAppendedAndRowValuesRebuilt) {
    load();
    Form altered = changed<SubFormField>(form, "Rows", [](SubFormField& s) {
        s.updateEntry("r1", qty("r1"), TextFieldValue{"5"});
        s.appendEntry(SubFormEntry{"r2", {{qty("r2"), TextFieldValue{"2"}}}, {}, {}});
        s.appendEntry(SubFormEntry{"r3", {}, {}, {}});
    });
    auto kind = Path::subFormField("Rows", "r1", "Kind");
    auto mapped =
        dataSource->map(changeSet(altered, {Path::field("Rows"), qty("r1"), kind, kind, kind, qty("r9")},
                                  {11, 10, 17, 18, 21, 10}),
                        {});
    const auto& sub = subFormRows();
    ASSERT_EQ(sub.records.size(), 3u);
    EXPECT_EQ(sub.records[1].entry.entryId, "r2");
    EXPECT_EQ(sub.records[2].entry.entryId, "r3");
    EXPECT_EQ(std::get<TextFieldValue>(sub.records[0].entry.values.at(qty("r1"))).value, "5");
    EXPECT_EQ(mapped.affectedSubFormViewModels.size(), 1u);
    EXPECT_EQ(mapped.affectedSubFormViewModels.at("Rows").as<SubFormViewModel>()->records.size(), 3u);
    EXPECT_EQ(mapped.affectedSubFormChoiceFieldAccessPaths, (std::vector<Path>{kind}));
    // Row entries always stay, even for a row the workflow lacks.
    EXPECT_EQ(mapped.changeSet.entryCount(), 6u);

    // Nothing new: the sub-form is still reported.
    auto none = dataSource->map(changeSet(altered, {Path::field("Rows")}, {11}), {});
    EXPECT_EQ(subFormRows().records.size(), 3u);
    EXPECT_EQ(none.affectedSubFormViewModels.count("Rows"), 1u);
}

TEST_F(ChangeSets, RowsDeletedOnTheDeviceAreNotAppendedAgain) {
    struct Case {
        const char* name;
        std::vector<std::string> workflowRows;  // after r1, in order
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the deleted row is last", {"gone"}, {"r1"}},
        {"new rows after the deleted one", {"gone", "r3", "r4"}, {"r1", "r3", "r4"}},
        {"new rows before the deleted one stop at it", {"r2", "gone"}, {"r1"}},
    };
    const FormDataSource::DeletedRows deleted{{"gone", "Rows"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        load();
        Form altered = changed<SubFormField>(form, "Rows", [&](SubFormField& s) {
            for (const auto& id : k.workflowRows) s.appendEntry(SubFormEntry{id, {}, {}, {}});
        });
        dataSource->map(changeSet(altered, {Path::field("Rows")}, {11}), deleted);
        std::vector<std::string> shown;
        for (const auto& record : subFormRows().records) shown.push_back(record.entry.entryId);
        EXPECT_EQ(shown, k.shown);
    }
}

TEST_F(ChangeSets, ErrorEntryWithAnEmptyMessageKeepsTheShownError) {
    load();
    FieldViewModel a = base("A");
    a.mutate().fieldBase.error = "old";
    dataSource->setViewModel(Path::field("A"), a);
    dataSource->map(changeSet(form, {Path::field("A")}, {22}), {});
    EXPECT_EQ(base("A")->fieldBase.error, "old");
    Form altered = changed<SingleLineField>(form, "A", [](auto& f) { f.mutableBase().errorMessage = "new"; });
    dataSource->map(changeSet(altered, {Path::field("A")}, {22}), {});
    EXPECT_EQ(base("A")->fieldBase.error, "new");
    EXPECT_EQ(shown("A")->fieldBase.error, "new");
}

TEST_F(TableOps, HideShowAndValueChangesBecomeDeletesInsertsAndReloads) {
    load(changed<SingleLineField>(sampleForm(), "B", [](auto& b) { b.mutableBase().isHidden = true; }));
    Form altered = changed<SingleLineField>(form, "A", [](auto& a) {
        a.mutableBase().isHidden = true;
        a.value.value = "x";
    });
    altered = changed<SingleLineField>(altered, "B", [](auto& b) { b.mutableBase().isHidden = false; });
    auto mapped = dataSource->map(
        changeSet(altered, {Path::field("A"), Path::field("A"), Path::field("B"), Path::field("Pick")},
                  {10, 8, 9, 10}),
        {});
    auto ops = dataSource->operationsAfterRefurbishing(mapped.changeSet);
    // A goes (no reload for it), B comes into "Lower", Pick reloads at its old place.
    EXPECT_EQ(describe(ops.operations), (std::vector<std::string>{"delete 0.0", "insert 1.0", "reload 0.1"}));
    EXPECT_EQ(ops.fieldAccessPathCollection.deleteFieldAccessPaths, (std::vector<Path>{Path::field("A")}));
    EXPECT_EQ(ops.fieldAccessPathCollection.insertFieldAccessPaths, (std::vector<Path>{Path::field("B")}));
    EXPECT_EQ(formtest::rows(dataSource->filteredViewModelLibrary())[0],
              (std::vector<std::string>{"Pick", "Many", "Full"}));
}

TEST_F(TableOps, HidingASectionTakesItsRowsWithIt) {
    load();
    Form altered = changed<SectionField>(form, "Top", [](auto& s) { s.mutableBase().isHidden = true; });
    auto mapped = dataSource->map(
        changeSet(altered, {Path::field("Top"), Path::field("A"), Path::field("B")}, {8, 10, 10}), {});
    auto ops = dataSource->operationsAfterRefurbishing(mapped.changeSet);
    EXPECT_EQ(describe(ops.operations), (std::vector<std::string>{"delete section 0", "reload 1.0"}));
}

TEST_F(TableOps, CompositeAndRowChangesReloadTheHoldingField) {
    load();
    Form altered = changed<NameField>(form, "Full", [](auto& n) { n.subFieldList[1].value = TextFieldValue{"Ng"}; });
    altered = changed<SubFormField>(altered, "Rows", [](SubFormField& s) {
        s.updateEntry("r1", qty("r1"), TextFieldValue{"7"});
        s.updateFieldsHiddenEntry(true, qty("r1"));
    });
    auto mapped = dataSource->map(
        changeSet(altered, {Path::subField("Full", "last"), qty("r1"), qty("r1"), Path::field("Nope")},
                  {10, 10, 8, 14}),
        {});
    auto ops = dataSource->operationsAfterRefurbishing(mapped.changeSet);
    EXPECT_EQ(describe(ops.operations), (std::vector<std::string>{"reload 0.3", "reload 2.0"}));
    EXPECT_EQ(ops.fieldAccessPathCollection.reloadFieldAccessPaths,
              (std::vector<Path>{Path::field("Full"), Path::field("Rows")}));
    EXPECT_TRUE(ops.fieldAccessPathCollection.deleteFieldAccessPaths.empty());

    auto nothing = dataSource->operationsAfterRefurbishing(changeSet(altered, {Path::field("A")}, {14}));
    EXPECT_TRUE(nothing.operations.empty());
}

TEST_F(TableOps, HidingAFieldTheTableDoesNotShowGivesNoOperation) {
    load(changed<SingleLineField>(sampleForm(), "B", [](auto& b) { b.mutableBase().isHidden = true; }));
    auto ops = dataSource->operationsAfterRefurbishing(changeSet(form, {Path::field("B")}, {8}));
    EXPECT_TRUE(ops.operations.empty());
}

// A field is looked for where it was last found: after rows and sections
// came and went, each change set still names the row the field is on now.
TEST_F(TableOps, ChangeSetsFindTheirFieldsWhereTheyAreNowAfterRowsAndSectionsMoved) {
    load();
    const auto text = [](const char* value) {
        return [value](SingleLineField& f) { f.value.value = value; };
    };
    const auto hidden = [](bool hide) { return [hide](auto& f) { f.mutableBase().isHidden = hide; }; };
    struct Step {
        const char* what;
        std::function<Form(const Form&)> alter;
        Path path;
        int task;
        std::vector<std::string> operations;
    };
    const Step steps[] = {
        {"B changes",
         [&](const Form& f) { return changed<SingleLineField>(f, "B", text("1")); },
         Path::field("B"),
         10,
         {"reload 1.0"}},
        {"A changes",
         [&](const Form& f) { return changed<SingleLineField>(f, "A", text("1")); },
         Path::field("A"),
         10,
         {"reload 0.0"}},
        {"Top hidden",
         [&](const Form& f) { return changed<SectionField>(f, "Top", hidden(true)); },
         Path::field("Top"),
         8,
         {"delete section 0"}},
        {"B changes, its section first now",
         [&](const Form& f) { return changed<SingleLineField>(f, "B", text("2")); },
         Path::field("B"),
         10,
         {"reload 0.0"}},
        {"Top shown",
         [&](const Form& f) { return changed<SectionField>(f, "Top", hidden(false)); },
         Path::field("Top"),
         9,
         {"insert section 0"}},
        {"B changes, its section second again",
         [&](const Form& f) { return changed<SingleLineField>(f, "B", text("3")); },
         Path::field("B"),
         10,
         {"reload 1.0"}},
        {"A hidden",
         [&](const Form& f) { return changed<SingleLineField>(f, "A", hidden(true)); },
         Path::field("A"),
         8,
         {"delete 0.0"}},
        {"Full changes, a row up",
         [&](const Form& f) {
             return changed<NameField>(f, "Full",
                                       [](auto& n) { n.subFieldList[1].value = TextFieldValue{"Ng"}; });
         },
         Path::subField("Full", "last"),
         10,
         {"reload 0.2"}},
    };
    for (const Step& step : steps) {
        form = step.alter(form);
        auto mapped = dataSource->map(changeSet(form, {step.path}, {step.task}), {});
        EXPECT_EQ(describe(dataSource->operationsAfterRefurbishing(mapped.changeSet).operations),
                  step.operations)
            << step.what;
    }
}

// Only the sections a change set reached are filtered again: after each of a
// run of change sets the table shows what filtering the whole form shows.
TEST_F(TableOps, SuccessiveChangeSetsLeaveTheShownLibraryAsAFreshFilterWouldMakeIt) {
    load();
    const auto expectInStep = [&](const char* step) {
        SCOPED_TRACE(step);
        const FormViewModelLibrary& shownLibrary = dataSource->filteredViewModelLibrary();
        const FormViewModelLibrary fresh =
            ViewModelConstructor::filteredViewModel(dataSource->baseViewModel());
        ASSERT_EQ(formtest::rows(shownLibrary), formtest::rows(fresh));
        for (std::size_t s = 0; s < fresh.sections.size(); ++s)
            for (std::size_t f = 0; f < fresh.sections[s].fieldsInSection.size(); ++f) {
                const auto& now = shownLibrary.sections[s].fieldsInSection[f];
                const auto& want = fresh.sections[s].fieldsInSection[f];
                EXPECT_EQ(now->fieldBase, want->fieldBase) << want->linkName();
                if (auto text = want.as<SingleLineViewModel>()) {
                    EXPECT_EQ(now.as<SingleLineViewModel>()->fieldValue(), text->fieldValue());
                }
                if (auto name = want.as<CompositeFieldViewProtocol>()) {
                    EXPECT_EQ(now.as<CompositeFieldViewProtocol>()->subFieldViewModels().size(),
                              name->subFieldViewModels().size());
                    EXPECT_TRUE(now.as<CompositeFieldViewProtocol>()->subFieldViewModels() ==
                                name->subFieldViewModels())
                        << want->linkName();
                }
            }
        // The table draws from the columns: they hold what the fields do.
        for (std::size_t s = 0; s < fresh.sections.size(); ++s) {
            const auto& nowColumns = shownLibrary.sections[s].columns;
            const auto& wantColumns = fresh.sections[s].columns;
            ASSERT_EQ(nowColumns.size(), wantColumns.size());
            for (std::size_t c = 0; c < wantColumns.size(); ++c) {
                ASSERT_EQ(nowColumns[c].size(), wantColumns[c].size());
                for (std::size_t r = 0; r < wantColumns[c].size(); ++r) {
                    EXPECT_EQ(nowColumns[c][r]->linkName(), wantColumns[c][r]->linkName());
                    if (auto text = wantColumns[c][r].as<SingleLineViewModel>()) {
                        EXPECT_EQ(nowColumns[c][r].as<SingleLineViewModel>()->fieldValue(),
                                  text->fieldValue());
                    }
                }
            }
        }
    };
    const auto apply = [&](const Form& altered, std::vector<Path> paths, std::vector<int> tasks) {
        auto mapped = dataSource->map(changeSet(altered, std::move(paths), std::move(tasks)), {});
        dataSource->operationsAfterRefurbishing(mapped.changeSet);
    };

    Form altered = changed<SingleLineField>(form, "A", [](auto& a) { a.value.value = "one"; });
    apply(altered, {Path::field("A")}, {10});
    expectInStep("a value in the first section");
    EXPECT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), "one");

    altered = changed<NameField>(altered, "Full", [](auto& n) { n.subFieldList[1].isHidden = true; });
    apply(altered, {Path::subField("Full", "last")}, {8});
    expectInStep("a sub-field hidden");

    altered = changed<SectionField>(altered, "Top", [](auto& s) { s.mutableBase().isHidden = true; });
    apply(altered, {Path::field("Top")}, {8});
    expectInStep("a section hidden");

    altered = changed<SectionField>(altered, "Top", [](auto& s) { s.mutableBase().isHidden = false; });
    altered = changed<SingleLineField>(altered, "B", [](auto& b) { b.value.value = "two"; });
    apply(altered, {Path::field("Top"), Path::field("B")}, {9, 10});
    expectInStep("the section shown again and a value in the other");
    EXPECT_EQ(shown("B").as<SingleLineViewModel>()->fieldValue(), "two");

    altered = changed<DropdownField>(altered, "Pick", [](auto& p) { p.mutableBase().isHidden = true; });
    apply(altered, {Path::field("Pick")}, {8});
    expectInStep("a field between others hidden");

    // Values on either side of the hidden field, and in the composite that
    // shows fewer sub-fields than it has.
    altered = changed<SingleLineField>(altered, "A", [](auto& a) { a.value.value = "three"; });
    altered =
        changed<NameField>(altered, "Full", [](auto& n) { n.subFieldList[0].value = TextFieldValue{"Bo"}; });
    apply(altered, {Path::field("A"), Path::subField("Full", "first")}, {10, 10});
    expectInStep("values beside a hidden field");
    EXPECT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), "three");
    EXPECT_EQ(formtest::rows(dataSource->filteredViewModelLibrary())[0],
              (std::vector<std::string>{"A", "Many", "Full"}));

    altered = changed<DropdownField>(altered, "Pick", [](auto& p) { p.mutableBase().isHidden = false; });
    altered = changed<SingleLineField>(altered, "A", [](auto& a) { a.value.value = "four"; });
    apply(altered, {Path::field("Pick"), Path::field("A")}, {9, 10});
    expectInStep("the hidden field shown again with a value beside it");
    EXPECT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), "four");
}
