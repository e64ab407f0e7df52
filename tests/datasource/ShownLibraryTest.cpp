// The table's library is brought up to date by visiting only what was written
// since the last change set: every way the data source writes a section must
// leave the table as filtering the whole form afresh would make it.

#include <gtest/gtest.h>

#include <functional>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

using namespace dstest;

namespace shownlibrary {

// Sample form's "Top" (A, Pick, Many, Full), then "Wide" in two columns:
// C and Photo in the first, D (hidden) and E in the second; then "Lower"
// (B), Rows in a section of its own, and the buttons Save and Later.
Form wideForm() {
    // The fields taken from the sample keep their link names, so the writes below can address them
    // by the same paths as in the other tests.
    Form sample = sampleForm();
    Button later;
    later.displayName = later.linkName = "Later";
    later.type = ButtonType::action;
    // A section entry opens a section for the fields that follow it. Photo is declared after D and
    // E although it belongs to the first column, so the order within the section differs from the
    // order column by column.
    return Form({section("Top"), sample.getField("A"), sample.getField("Pick"), sample.getField("Many"),
                 sample.getField("Full"), section("Wide"), text("C", 1), text("D", 2, true), text("E", 2),
                 std::make_shared<ImageField>(at("Photo", 1)), section("Lower"), sample.getField("B"),
                 sample.getField("Rows")},
                {sample.buttons[0], later});
}

// Two view models the same to the eye: the very same one, or for a
// composite shown without some sub-fields, the same record and sub-fields.
void expectSame(const FieldViewModel& now, const FieldViewModel& want, const FieldViewModel& complete) {
    // A failed ASSERT leaves only this helper; the caller goes on with the next field.
    ASSERT_TRUE(now) << want->linkName();
    // Filtering hands on the form's own view model when nothing has to be left out. The table must
    // then hold that very one, as an equal copy would miss the point of sharing it.
    if (want.sharesStorageWith(complete)) {
        EXPECT_TRUE(now.sharesStorageWith(want)) << want->linkName() << " is not the form's own view model";
        return;
    }
    // A composite with a hidden sub-field is shown as a reduced view model of its own, so storage
    // cannot match and the contents are compared instead.
    EXPECT_EQ(now->fieldBase, want->fieldBase) << want->linkName();
    auto nowComposite = now.as<CompositeFieldViewProtocol>();
    auto wantComposite = want.as<CompositeFieldViewProtocol>();
    // The negations turn both results into plain truth values: either both are composites or
    // neither is.
    ASSERT_EQ(!nowComposite, !wantComposite) << want->linkName();
    if (wantComposite) {
        EXPECT_TRUE(nowComposite->subFieldViewModels() == wantComposite->subFieldViewModels())
            << want->linkName();
    }
}

// The complete library's view model of a link name.
const FieldViewModel& completeOf(const FormViewModelLibrary& complete, const std::string& linkName) {
    // The result refers into the library passed in, so it must not be used after that library has
    // changed or gone.
    for (const auto& section : complete.sections)
        for (const auto& vm : section.fieldsInSection)
            if (vm->linkName() == linkName) return vm;
    // Static, so that the reference returned for an unknown name outlives the call.
    static const FieldViewModel none;
    return none;
}

// Filters the data source's present base library from scratch and compares the result with the
// library the table uses. It must run after the change set that brings the table up to date,
// because a write kept for the base library alone is not in the table before that.
void expectShownAsFreshlyMade(const FormDataSource& dataSource) {
    const FormViewModelLibrary& complete = dataSource.baseViewModel();
    const FormViewModelLibrary& shown = dataSource.filteredViewModelLibrary();
    const FormViewModelLibrary fresh = ViewModelConstructor::filteredViewModel(complete);
    // The loops below index the shown library by the sizes of the fresh one. Unless the rows agree
    // they could read past its end, so the function stops here.
    ASSERT_EQ(formtest::rows(shown), formtest::rows(fresh));
    for (std::size_t s = 0; s < fresh.sections.size(); ++s) {
        const SectionFieldViewModel& now = shown.sections[s];
        const SectionFieldViewModel& want = fresh.sections[s];
        EXPECT_EQ(now.fieldBase, want.fieldBase) << "section " << s;
        EXPECT_EQ(now.isFieldEnabled, want.isFieldEnabled) << "section " << s;
        EXPECT_EQ(now.numberOfColumns, want.numberOfColumns) << "section " << s;
        for (std::size_t f = 0; f < want.fieldsInSection.size(); ++f)
            expectSame(now.fieldsInSection[f], want.fieldsInSection[f],
                       completeOf(complete, want.fieldsInSection[f]->linkName()));
        // The table draws each column from its own list.
        ASSERT_EQ(formtest::names(now.columns), formtest::names(want.columns)) << "section " << s;
        // Safe to index only because the column names were compared just above.
        for (std::size_t c = 0; c < want.columns.size(); ++c)
            for (std::size_t r = 0; r < want.columns[c].size(); ++r)
                expectSame(now.columns[c][r], want.columns[c][r],
                           completeOf(complete, want.columns[c][r]->linkName()));
    }
    EXPECT_EQ(shown.footerView, fresh.footerView);
}

// Whether anything of the complete library changed since `before`.
bool changedSince(const FormViewModelLibrary& before, const FormViewModelLibrary& now) {
    // The section counts are compared first, since the loop below indexes both libraries by one
    // number.
    if (before.sections.size() != now.sections.size() || !(before.footerView == now.footerView)) return true;
    for (std::size_t s = 0; s < now.sections.size(); ++s)
        if (!now.sections[s].sharesContentWith(before.sections[s])) return true;
    return false;
}

// The view model is taken by value and mutate() changes this copy alone, so the library keeps its
// old error until the result is written back.
FieldViewModel withError(FieldViewModel vm, std::string error) {
    vm.mutate().fieldBase.error = std::move(error);
    return vm;
}

// One way of writing, with the text that names it when a check fails. The form handed in is the
// one that was loaded; a write that needs other values makes an altered copy, so altered values do
// not pile up in the form from one write to the next.
struct Write {
    const char* what;
    std::function<void(FormDataSource&, const Form&)> write;
};

// E is second in its base column, behind the hidden D, but first in the shown column. A write that
// took a base place for a shown one would therefore miss it.
const Path E = Path::field("E");

// The order matters where the writes run one after the other: E's value goes from "new E" to
// "back" and its error from "bad E" to "wrong", and the last test expects those final states.
const std::vector<Write>& writes() {
    static const std::vector<Write> table{
        {"a value set by a change set's entry",
         [](FormDataSource& ds, const Form& form) {
             Form altered = changed<SingleLineField>(form, "E", [](auto& e) { e.value.value = "new E"; });
             ds.setValueChanges(ds.baseIndices().at("E"), E, altered);
         }},
        {"a field before others in its column hidden",
         [](FormDataSource& ds, const Form&) { ds.isHiddenChanges(true, task(8), Path::field("C")); }},
        {"a hidden field shown",
         [](FormDataSource& ds, const Form&) { ds.isHiddenChanges(false, task(9), Path::field("D")); }},
        {"a field hidden and shown again, its value changed between",
         [](FormDataSource& ds, const Form& form) {
             // No change set comes between these steps, so E ends as visible as it began. Looking
             // at visibility alone would miss the new value. Task 8 goes with hiding and task 9
             // with showing.
             ds.isHiddenChanges(true, task(8), E);
             Form altered = changed<SingleLineField>(form, "E", [](auto& e) { e.value.value = "back"; });
             ds.setValueChanges(ds.baseIndices().at("E"), E, altered);
             ds.isHiddenChanges(false, task(9), E);
         }},
        {"a section hidden",
         [](FormDataSource& ds, const Form&) { ds.isHiddenChanges(true, task(8), Path::field("Wide")); }},
        {"a sub-field hidden",
         [](FormDataSource& ds, const Form&) {
             // From here on Full is shown as a reduced composite and no longer as the form's own
             // view model, which takes expectSame to its comparison of contents.
             ds.isHiddenChanges(true, task(8), Path::subField("Full", "last"));
         }},
        {"a field disabled", [](FormDataSource& ds, const Form&) { ds.isDisabledChanges(true, E); }},
        {"a section's header turned off",
         [](FormDataSource& ds, const Form&) { ds.isDisabledChanges(false, Path::field("Lower")); }},
        {"a sub-field disabled",
         [](FormDataSource& ds, const Form&) {
             // When the writes run in turn, "last" is already hidden here, so the reduced
             // composite has to be made again with "first" disabled.
             ds.isDisabledChanges(true, Path::subField("Full", "first"));
         }},
        {"an edited view model written back by its path",
         [](FormDataSource& ds, const Form&) { ds.setViewModel(E, withError(ds.getViewModel(E), "bad E")); }},
        {"a view model stored at its place",
         [](FormDataSource& ds, const Form&) {
             // This overload takes the section and the number within it, both counted in the base
             // library, instead of a path.
             auto at = ds.baseIndices().at("C").asField();
             ds.setViewModel(at->section, at->no, withError(ds.getViewModel(Path::field("C")), "bad C"));
         }},
        {"a section record written back",
         [](FormDataSource& ds, const Form&) {
             // The section goes back as a whole record, so the edit starts from the present one;
             // otherwise the fields and flags written before would be lost.
             auto wide = ds.getViewModel(Path::field("Wide"));
             wide.mutateAs<SectionFieldViewModel>()->fieldBase.displayName = "Wide, renamed";
             ds.setViewModel(ds.baseIndices().at("Wide").sectionIndex(), *wide.as<SectionFieldViewModel>());
         }},
        {"a footer button hidden",
         [](FormDataSource& ds, const Form&) {
             // The footer is copied, and the change counts only once the copy is set again. Index
             // 1 is Later, the second button of the form.
             FormFooterViewModel footer = ds.baseViewModel().footerView;
             FormFooterButtonViewModel later = footer.buttons()[1];
             later.isHidden = true;
             footer.setButton(1, later);
             ds.setBaseFooterView(footer);
         }},
        {"progress kept for the complete library only",
         [](FormDataSource& ds, const Form&) { ds.updateBaseProgress(0.5f, Path::field("Photo")); }},
        {"progress on the shown cell",
         [](FormDataSource& ds, const Form&) { ds.updateProgress(0.25f, Path::field("Photo")); }},
        {"a loader kept for the complete library only",
         [](FormDataSource& ds, const Form&) {
             // The shown Pick has to catch up with this at the next change set.
             ds.changeBaseLoader(Path::field("Pick"), std::string("b"), true);
         }},
        {"a loader on the shown cell",
         [](FormDataSource& ds, const Form&) {
             ds.reloadPositionsAfterChangingLoader(Path::field("Pick"), std::nullopt, true);
         }},
        {"a typed text",
         [](FormDataSource& ds, const Form&) {
             ds.updateTextChanges(Path::field("A"), std::string("typed"), {.makeErrorChanges = false});
         }},
        {"an error message", [](FormDataSource& ds, const Form&) { ds.setErrorMessage(E, "wrong"); }},
        {"a change set that hides one field and sets another's value",
         [](FormDataSource& ds, const Form& form) {
             // Both changes go into one altered form, the second built on the first, because map()
             // gets a single change set. Tasks pair with paths by position: 10 with C, 8 with
             // Photo. In the run in turn C is already hidden and stays so, its new value
             // notwithstanding.
             Form altered = changed<SingleLineField>(form, "C", [](auto& c) { c.value.value = "new C"; });
             altered =
                 changed<ImageField>(altered, "Photo", [](auto& p) { p.mutableBase().isHidden = true; });
             ds.map(changeSet(altered, {Path::field("C"), Path::field("Photo")}, {10, 8}), {});
         }},
    };
    return table;
}

}  // namespace shownlibrary

namespace {
using ShownLibrary = DataSourceTest;
}  // namespace

TEST_F(ShownLibrary, EveryWayOfWritingASectionLeavesTheTableAsAFreshFilterMakesIt) {
    // Each write on a form just opened, the table brought up to date by an
    // empty change set; then every write again, one after the other on one
    // form, so that each starts from the rows the ones before left.
    for (const shownlibrary::Write& each : shownlibrary::writes()) {
        SCOPED_TRACE(each.what);
        load(shownlibrary::wideForm());
        // A copy and not a reference, as the base library would otherwise be compared with itself.
        const FormViewModelLibrary before = dataSource->baseViewModel();
        each.write(*dataSource, form);
        // Without this check a write that did nothing would pass, since an untouched table
        // trivially equals a fresh filter.
        ASSERT_TRUE(shownlibrary::changedSince(before, dataSource->baseViewModel()))
            << "the write changed nothing";
        // The change set is empty, so whatever the table takes in comes from the write before it.
        dataSource->operationsAfterRefurbishing(WorkFlowChangeSet());
        shownlibrary::expectShownAsFreshlyMade(*dataSource);
    }
    // Loaded once, outside the loop, so that hidden fields, disabled flags and values pile up from
    // write to write.
    load(shownlibrary::wideForm());
    for (const shownlibrary::Write& each : shownlibrary::writes()) {
        SCOPED_TRACE(std::string("in turn: ") + each.what);
        each.write(*dataSource, form);
        dataSource->operationsAfterRefurbishing(WorkFlowChangeSet());
        shownlibrary::expectShownAsFreshlyMade(*dataSource);
    }
}

TEST_F(ShownLibrary, WritesWithoutAChangeSetBetweenAreAllSeenByTheNextOne) {
    load(shownlibrary::wideForm());
    // With no change set in between, what was written must be remembered across several sections
    // until the one below. Remembering just the latest write would leave the others out of the
    // table.
    for (const shownlibrary::Write& each : shownlibrary::writes()) each.write(*dataSource, form);
    dataSource->operationsAfterRefurbishing(WorkFlowChangeSet());
    shownlibrary::expectShownAsFreshlyMade(*dataSource);
    // E's own hidden flag is off again by now; it is missing because its section Wide is hidden.
    EXPECT_FALSE(shown("E"));
    // The section comes back with what was written while it was hidden.
    dataSource->isHiddenChanges(false, task(9), Path::field("Wide"));
    dataSource->operationsAfterRefurbishing(WorkFlowChangeSet());
    shownlibrary::expectShownAsFreshlyMade(*dataSource);
    // Wide holds C, D, E and Photo. C was hidden by its own write and Photo by the change set,
    // while D was shown, which leaves D and E.
    EXPECT_EQ(
        formtest::rows(dataSource->filteredViewModelLibrary()),
        (std::vector<std::vector<std::string>>{{"A", "Pick", "Many", "Full"}, {"D", "E"}, {"B"}, {"Rows"}}));
    EXPECT_EQ(shown("E").as<SingleLineViewModel>()->fieldValue(), "back");
    EXPECT_EQ(shown("E")->fieldBase.error, "wrong");
    // The flag was set before the whole view model was written back, and survives because that
    // edit started from the current one.
    EXPECT_TRUE(shown("E")->fieldBase.isDisabled);
    EXPECT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), "typed");
    EXPECT_EQ(dataSource->filteredViewModelLibrary().sections[1].fieldBase.displayName, "Wide, renamed");
    EXPECT_FALSE(dataSource->filteredViewModelLibrary().sections[2].isFieldEnabled);
    // The base footer still has both buttons; the shown one leaves out the hidden Later and keeps
    // Save.
    EXPECT_EQ(dataSource->filteredViewModelLibrary().footerView.buttons().size(), 1u);
}
