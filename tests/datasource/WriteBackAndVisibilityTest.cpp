/*
 * Writes view models back by path and switches hidden and disabled flags, then reads the base
 * library and the shown one to see what each took in. A field written back reaches both at once if
 * it is shown, whereas a hidden flag set by isHiddenChanges leaves the field in the table until
 * the next filtering. The flag calls answer whether the change counts, by rules that differ
 * between fields, sub-fields and sections. Each test loads its own form before it writes.
 */
#include <gtest/gtest.h>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

using namespace dstest;

namespace {

// Only for composites: the cast is used without a check, so any other view model must not be
// passed.
std::vector<std::string> subFieldNames(const FieldViewModel& vm) {
    std::vector<std::string> out;
    for (const auto& sub : vm.as<CompositeFieldViewProtocol>()->subFieldViewModels())
        out.push_back(std::visit([](const auto& s) { return s.linkName; }, sub));
    return out;
}

// Edits a copy, so a test can offer a changed view model while the library still holds the old
// one. The test of unknown paths depends on this when it expects A to have no error.
FieldViewModel withError(FieldViewModel vm, std::string error) {
    vm.mutate().fieldBase.error = std::move(error);
    return vm;
}

using WriteBack = DataSourceTest;
using Visibility = DataSourceTest;

}  // namespace

TEST_F(WriteBack, ShownFieldGoesIntoBothLibrariesHiddenFieldIntoTheBaseOnly) {
    // B is hidden before loading, so it never gets a place in the shown library.
    load(changed<SingleLineField>(sampleForm(), "B", [](auto& b) { b.mutableBase().isHidden = true; }));
    dataSource->setViewModel(Path::field("A"), withError(base("A"), "bad A"));
    dataSource->setViewModel(Path::field("B"), withError(base("B"), "bad B"));
    EXPECT_EQ(base("A")->fieldBase.error, "bad A");
    EXPECT_EQ(shown("A")->fieldBase.error, "bad A");
    EXPECT_EQ(base("B")->fieldBase.error, "bad B");
    EXPECT_FALSE(shown("B"));
    // The base columns hold the new value too.
    const auto& lower = dataSource->baseViewModel().sections[1];
    EXPECT_EQ(lower.columns[0][0]->fieldBase.error, "bad B");
}

TEST_F(WriteBack, UnknownPathsAndSectionPathsWithAFieldChangeNothing) {
    load();
    FormViewModelLibrary before = dataSource->baseViewModel();
    // Three paths that must not be written: an unknown name, a section name with a view model that
    // is no section, and a row path whose first part is a section instead of a sub-form.
    dataSource->setViewModel(Path::field("Nope"), withError(base("A"), "x"));
    dataSource->setViewModel(Path::field("Top"), withError(base("A"), "x"));
    dataSource->setViewModel(Path::subFormField("Top", "r1", "Qty"), withError(base("A"), "x"));
    EXPECT_EQ(formtest::rows(dataSource->baseViewModel()), formtest::rows(before));
    // The rows compared above hold names only, so a stray error on A has to be looked for
    // separately.
    EXPECT_EQ(base("A")->fieldBase.error, std::nullopt);
}

TEST_F(WriteBack, SectionIsReplacedWholeWhereItIsShown) {
    load();
    FieldViewModel top = base("Top");
    top.mutateAs<SectionFieldViewModel>()->isFieldEnabled = true;
    dataSource->setViewModel(Path::field("Top"), top);
    EXPECT_TRUE(dataSource->baseViewModel().sections[0].isFieldEnabled);
    EXPECT_TRUE(dataSource->filteredViewModelLibrary().sections[0].isFieldEnabled);
}

TEST_F(WriteBack, CompositeIsStoredWholeInTheBaseAndWithoutHiddenSubFieldsWhereShown) {
    load();
    FieldViewModel full = base("Full");
    auto* name = full.mutateAs<NameViewModel>();
    // This is a copy of the second sub-field, and hiding it has no effect on the name until it is
    // set back at index 1.
    SubFieldViewModel last = name->subFieldViewModels()[1];
    std::get<TextSubFieldViewModel>(last).isHidden = true;
    name->setSubFieldViewModel(1, last);
    // The path ends in the sub-field, but what is handed over and stored is the whole composite.
    dataSource->setViewModel(Path::subField("Full", "last"), full);
    EXPECT_EQ(subFieldNames(base("Full")), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(subFieldNames(shown("Full")), (std::vector<std::string>{"first"}));
}

TEST_F(WriteBack, RowFieldGoesIntoTheSubFormTemplateAndKeepsTheRows) {
    load();
    auto path = Path::subFormField("Rows", "r1", "Qty");
    // Reading by a row's path gives the template's field, and writing by it puts the field back
    // there. The error thus belongs to the template, and the record r1 must come through
    // untouched.
    dataSource->setViewModel(path, withError(dataSource->getViewModel(path), "row error"));
    EXPECT_EQ(dataSource->getViewModel(path)->fieldBase.error, "row error");
    EXPECT_EQ(shown("Rows").as<SubFormViewModel>()->getViewModel("Qty")->fieldBase.error, "row error");
    ASSERT_EQ(subFormRows().records.size(), 1u);
    EXPECT_EQ(subFormRows().records[0].entry.entryId, "r1");
}

TEST_F(WriteBack, AFieldMovedToAnotherColumnIsFoundThere) {
    load();
    FieldViewModel a = base("A");
    a.mutate().fieldBase.fieldColumn = 1;
    dataSource->setViewModel(Path::field("A"), a);
    for (const auto* library : {&dataSource->baseViewModel(), &dataSource->filteredViewModelLibrary()}) {
        // Looks the field up in the columns, not in the section's flat list, so it fails if the
        // write left A in its old column. The expected {1, 0} is column index 1, first place.
        auto at = columnPosition(library->sections, Path::field("A"));
        ASSERT_TRUE(at);
        EXPECT_EQ(at->columnIndexPath, (ColumnIndexPath{1, 0}));
    }
}

TEST_F(Visibility, HiddenStateIsAppliedOnceAndOnlyWhenTheTaskAgrees) {
    load();
    // A is not hidden yet, so there is nothing to show again. The next call hides it, and the same
    // call repeated answers false because the state no longer changes.
    EXPECT_FALSE(dataSource->isHiddenChanges(false, task(8), Path::field("A")));
    EXPECT_TRUE(dataSource->isHiddenChanges(true, task(8), Path::field("A")));
    EXPECT_FALSE(dataSource->isHiddenChanges(true, task(8), Path::field("A")));
    EXPECT_TRUE(base("A")->fieldBase.isHidden);
    // Still in the base library and its columns; the table keeps it until re-filtering.
    EXPECT_EQ(dataSource->baseViewModel().sections[0].columns[0][0]->linkName(), "A");
    EXPECT_FALSE(dataSource->baseViewModel().sections[0].columns[0][0]->fieldBase.isHidden == false);
    EXPECT_TRUE(shown("A"));

    // Task 9 goes with showing, so a call to hide is refused; with false the two agree and A is
    // shown again.
    EXPECT_FALSE(dataSource->isHiddenChanges(true, task(9), Path::field("A")));
    EXPECT_TRUE(dataSource->isHiddenChanges(false, task(9), Path::field("A")));
    // Hiding by this call does not reach into sub-form rows, and an unknown name is answered with
    // false as well.
    EXPECT_FALSE(dataSource->isHiddenChanges(true, task(8), Path::subFormField("Rows", "r1", "Qty")));
    EXPECT_FALSE(dataSource->isHiddenChanges(true, task(8), Path::field("Nope")));
}

TEST_F(Visibility, SectionFlagsLeaveTheirFieldsAlone) {
    load();
    EXPECT_TRUE(dataSource->isHiddenChanges(true, task(8), Path::field("Lower")));
    EXPECT_TRUE(dataSource->baseViewModel().sections[1].isHidden);
    // B keeps its own flag, so showing the section again would not need to restore its fields one
    // by one.
    EXPECT_FALSE(base("B")->fieldBase.isHidden);
    // For a section the value is stored in isFieldEnabled as it stands: true gives true and false
    // gives false. For a field the same argument sets isDisabled.
    EXPECT_TRUE(dataSource->isDisabledChanges(true, Path::field("Lower")));
    EXPECT_TRUE(dataSource->baseViewModel().sections[1].isFieldEnabled);
    EXPECT_TRUE(dataSource->isDisabledChanges(false, Path::field("Lower")));
    EXPECT_FALSE(dataSource->baseViewModel().sections[1].isFieldEnabled);
}

TEST_F(Visibility, DisablingAFieldAlwaysCountsASubFieldOnlyWhenItChanges) {
    load();
    EXPECT_TRUE(dataSource->isDisabledChanges(true, Path::field("A")));
    // The second call changes nothing and still answers true; for the sub-field below, the repeat
    // answers false.
    EXPECT_TRUE(dataSource->isDisabledChanges(true, Path::field("A")));
    EXPECT_TRUE(base("A")->fieldBase.isDisabled);

    EXPECT_TRUE(dataSource->isDisabledChanges(true, Path::subField("Full", "first")));
    EXPECT_FALSE(dataSource->isDisabledChanges(true, Path::subField("Full", "first")));
    // Full has no sub-field "middle", and A is no composite, so neither path finds anything to
    // disable.
    EXPECT_FALSE(dataSource->isDisabledChanges(true, Path::subField("Full", "middle")));
    EXPECT_FALSE(dataSource->isDisabledChanges(true, Path::subField("A", "first")));
    EXPECT_TRUE(dataSource->isHiddenChanges(true, task(8), Path::subField("Full", "last")));
    const auto& subs = base("Full").as<CompositeFieldViewProtocol>()->subFieldViewModels();
    EXPECT_TRUE(std::get<TextSubFieldViewModel>(subs[0]).isDisabled);
    EXPECT_TRUE(std::get<TextSubFieldViewModel>(subs[1]).isHidden);
    // A disabled sub-field does not disable the composite around it.
    EXPECT_FALSE(base("Full")->fieldBase.isDisabled);
}

TEST_F(Visibility, DisablingACustomAssistantFieldDisablesItsWrappedField) {
    auto ask = std::make_shared<LumoField>(at("Ask"));
    // The wrapped field shares the name Ask with its wrapper, so the one path stands for both and
    // the call has to pass the flag on to the inner view model.
    ask->isCustomLumoField = true;
    ask->baseFieldType = FieldType::singleLine;
    ask->innerField = text("Ask");
    load(Form({ask}));
    EXPECT_TRUE(dataSource->isDisabledChanges(true, Path::field("Ask")));
    const auto& lumo = baseAs<LumoViewModel>("Ask");
    EXPECT_TRUE(lumo.fieldBase.isDisabled);
    // Stops the test here if there is no wrapped view model, as the next line dereferences it.
    ASSERT_TRUE(lumo.customLumoFieldViewModel);
    EXPECT_TRUE(lumo.customLumoFieldViewModel->fieldBase.isDisabled);
}
