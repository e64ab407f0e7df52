/*
 * Drives a form's data source through its edit calls: text, name, address, link, decision,
 * location, sub-form rows and errors. A test loads the sample form or one it builds, sends an edit
 * for a Path, and checks the answer: a position or a plain truth value for the cell to redraw and,
 * for some edits, a view model or a flag to run the on-user-input workflow. It then reads the view
 * models back, both the shown ones and the stored base ones, which part ways once a field is
 * hidden. Edits, Rows and Errors are three names for one fixture, so they group the tests without
 * changing their setup.
 */
#include <gtest/gtest.h>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

using namespace dstest;

namespace {

using Edits = DataSourceTest;
using Rows = DataSourceTest;
using Errors = DataSourceTest;

// The entry id is part of the path, so Qty in r1 and Qty in r2 are different keys. A row's value
// has to be looked up with that row's own id.
Path rowsQty(const std::string& entryId) {
    return Path::subFormField("Rows", entryId, "Qty");
}
// Builds a row whose single value sits under a key made from the same id, as the lookups by
// rowsQty(id) expect. The last two members start empty.
SubFormEntry entry(const std::string& id, const std::string& quantity) {
    return SubFormEntry{id, {{rowsQty(id), TextFieldValue{quantity}}}, {}, {}};
}

// Keeps the order of the records, so comparing the result checks the order of the rows as well as
// which ones exist.
std::vector<std::string> rowIds(const SubFormViewModel& sub) {
    std::vector<std::string> out;
    for (const auto& r : sub.records) out.push_back(r.entry.entryId);
    return out;
}

// Reads the sub-field at index 0 and expects it to be a text; std::get throws for another kind. It
// therefore suits a name field that starts with its first name, not one with a prefix choice in
// front.
std::string firstName(const FieldViewModel& vm) {
    return std::get<TextSubFieldViewModel>(vm.as<CompositeFieldViewProtocol>()->subFieldViewModels()[0]).fieldValue;
}

}  // namespace

// A repeat of a text is dropped once its workflow has been asked for. A text stored with
// makeOnUserInputChanges off still owes a run, so sending the same "typing" again without that
// option answers both a position and the workflow flag.
TEST_F(Edits, TheWorkflowRunsOnceForEachNewText) {
    load();
    auto a = Path::field("A");
    auto first = dataSource->updateTextChanges(a, "hello", {.makeErrorChanges = false});
    EXPECT_TRUE(first.position);
    EXPECT_TRUE(first.shouldExecuteOnUserInput);
    EXPECT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), "hello");
    auto again = dataSource->updateTextChanges(a, "hello", {.makeErrorChanges = false});
    EXPECT_FALSE(again.position);
    EXPECT_FALSE(again.shouldExecuteOnUserInput);

    // Typed without asking for the workflow, then ended: it runs once then.
    dataSource->updateTextChanges(a, "typing", {.makeErrorChanges = false, .makeOnUserInputChanges = false});
    auto ended = dataSource->updateTextChanges(a, "typing", {.makeErrorChanges = false});
    EXPECT_TRUE(ended.position);
    EXPECT_TRUE(ended.shouldExecuteOnUserInput);
    // Emptying the field is a new text like any other: "typing" to "" asks for the workflow.
    EXPECT_TRUE(dataSource->updateTextChanges(a, "", {.makeErrorChanges = false}).shouldExecuteOnUserInput);
    EXPECT_FALSE(
        dataSource->updateTextChanges(Path::field("Nope"), "x", {.makeErrorChanges = false}).position);
}

// Keystrokes into a long text: the shown and stored view models hold each
// key's text (the text changed in place once nothing else holds it), the
// workflow waits for the end, and a view model a cell holds from before a
// key keeps the text it showed.
TEST_F(Edits, KeystrokesLeaveEveryViewModelHeldBeforeThemAsItWas) {
    // The 60 edits below keep makeOnUserInputChanges off, so the workflow stays owed until the
    // closing edit repeats the last text without that option.
    load();
    const auto a = Path::field("A");
    const FormEditOptions typing{.makeErrorChanges = false, .makeOnUserInputChanges = false};
    std::string typed(4000, 't');
    std::vector<std::pair<FieldViewModel, std::string>> held;
    for (int key = 0; key < 60; ++key) {
        // The place moves on by 37 bytes a key: 0, 37, 74 and so on up to 2183, inside the 4000
        // starting characters. Since it climbs by more than the length of an insert, no key splits
        // the two bytes of an earlier accented letter. Every fifth key, from key 0 on, brings that
        // letter and a line break, the others a plain "k".
        typed.insert(std::size_t(key * 37) % typed.size(), key % 5 ? "k" : "\u00e9\n");
        // Taken before the edit, at keys 0, 7, 14 up to 56, so nine view models are held with the
        // text they showed. Those edits meet a text that something else still holds; on the keys
        // between, the newest text is not held here, so both ways of changing it get used.
        if (key % 7 == 0) held.emplace_back(shown("A"), shown("A").as<SingleLineViewModel>()->fieldValue());
        const auto result = dataSource->updateTextChanges(a, typed, typing);
        EXPECT_TRUE(result.position) << "key " << key;
        EXPECT_FALSE(result.shouldExecuteOnUserInput) << "key " << key;
        // ASSERT ends the test at the first difference, rather than printing a text of more than
        // 4000 characters for each key that follows.
        ASSERT_EQ(shown("A").as<SingleLineViewModel>()->fieldValue(), typed) << "key " << key;
        ASSERT_EQ(baseAs<SingleLineViewModel>("A").fieldValue(), typed) << "key " << key;
    }
    // Checked after all the keys, so a later change in place that reached a held view model would
    // show up here too.
    for (const auto& [viewModel, text] : held) EXPECT_EQ(viewModel.as<SingleLineViewModel>()->fieldValue(), text);
    EXPECT_TRUE(dataSource->updateTextChanges(a, typed, {.makeErrorChanges = false}).shouldExecuteOnUserInput);
}

// The edit is addressed to the outer field "Ask", and the text is read back through
// getCustomLumoFieldValue. The outer field is disabled by then, yet it holds the answer. Sending
// the same answer again gives no position, as with a plain text field.
TEST_F(Edits, CustomAssistantFieldTakesTextIntoItsWrappedField) {
    auto ask = std::make_shared<LumoField>(at("Ask"));
    ask->isCustomLumoField = true;
    ask->baseFieldType = FieldType::singleLine;
    ask->innerField = text("Ask");
    load(Form({ask}));
    auto result = dataSource->updateTextChanges(Path::field("Ask"), "answer", {.makeErrorChanges = false});
    EXPECT_TRUE(result.position);
    const auto& lumo = baseAs<LumoViewModel>("Ask");
    EXPECT_TRUE(lumo.fieldBase.isDisabled);
    EXPECT_EQ(lumo.getCustomLumoFieldValue(), "answer");
    EXPECT_FALSE(
        dataSource->updateTextChanges(Path::field("Ask"), "answer", {.makeErrorChanges = false}).position);
}

// A sub-field edit names the field and the sub-field in its path and carries one value. As with
// whole texts, a second "Bea" gives no position.
TEST_F(Edits, NameSubFieldEditsRunTheWorkflowOncePerValue) {
    load();
    auto first = Path::subField("Full", "first");
    auto edit =
        dataSource->updateCompositeChanges(first, std::string("Bea"), {.makeVisibilityChanges = false});
    EXPECT_TRUE(edit.position);
    EXPECT_TRUE(edit.shouldExecuteOnUserInput);
    EXPECT_EQ(firstName(shown("Full")), "Bea");
    auto same =
        dataSource->updateCompositeChanges(first, std::string("Bea"), {.makeVisibilityChanges = false});
    EXPECT_FALSE(same.position);
    // A missing text counts as empty.
    EXPECT_TRUE(
        dataSource
            ->updateCompositeChanges(first, std::monostate{},
                                     {.makeVisibilityChanges = false, .makeOnUserInputChanges = false})
            .position);
    // This edit had the workflow switched off, but the empty text is stored all the same.
    EXPECT_EQ(firstName(base("Full")), "");

    // Four paths that cannot take a plain string: the whole name field, a sub-field it lacks, a
    // sub-field of a plain text field, and a path into row r1 for a field "Full". Each must be
    // refused without a position and without a workflow run.
    for (const Path& wrong : {Path::field("Full"), Path::subField("Full", "middle"), Path::subField("A", "first"),
                              Path::subFormSubField("Full", "Rows", "r1", "first")}) {
        auto result =
            dataSource->updateCompositeChanges(wrong, std::string("x"), {.makeVisibilityChanges = false});
        EXPECT_FALSE(result.position);
        EXPECT_FALSE(result.shouldExecuteOnUserInput);
    }
}

// Filling in a link's address brings out its title sub-field and takes the link-name sub-field
// away. For an image, the address decides the state of the media instead.
TEST_F(Edits, LinkSubFieldsFollowTheAddress) {
    auto url = std::make_shared<UrlField>(at("Link"));
    url->isTitleFieldRequired = true;
    auto img = std::make_shared<ImageField>(at("Img"));
    img->urlText = "";
    load(Form({url, img}));
    // The sub-field's link name is read from the view model, so the path fits whatever name the
    // field gave it.
    const std::string urlName = baseAs<URLViewModel>("Link").urlSubField().linkName;
    auto edit =
        dataSource->updateCompositeChanges(Path::subField("Link", urlName), std::string("https://a.example"));
    EXPECT_TRUE(edit.shouldExecuteOnUserInput);
    // Fetched after the edit, because a reference taken earlier could still show the view model
    // from before it.
    const auto& link = baseAs<URLViewModel>("Link");
    EXPECT_TRUE(link.titleSubField().shouldShow);
    EXPECT_FALSE(link.titleSubField().isHidden);
    EXPECT_FALSE(link.linkNameSubField().shouldShow);

    const std::string imageURL = baseAs<ImageViewModel>("Img").urlSubField().linkName;
    dataSource->updateCompositeChanges(Path::subField("Img", imageURL),
                                       std::string("https://a.example/p.png"),
                                       {.makeVisibilityChanges = false});
    // An address moves the image to fetching, and an empty one brings it back to empty with no
    // source path at all, not an empty path. Both happen with makeVisibilityChanges off, so the
    // media state does not depend on that option.
    EXPECT_EQ(baseAs<ImageViewModel>("Img").dataState, MediaDataState::fetching);
    EXPECT_EQ(baseAs<ImageViewModel>("Img").sourcePath(), "https://a.example/p.png");
    dataSource->updateCompositeChanges(Path::subField("Img", imageURL), std::string(""),
                                       {.makeVisibilityChanges = false});
    EXPECT_EQ(baseAs<ImageViewModel>("Img").dataState, MediaDataState::empty);
    EXPECT_EQ(baseAs<ImageViewModel>("Img").sourcePath(), std::nullopt);
}

// These edits answer whether there is a cell to redraw. A decision set to the value it already has
// still says yes, unlike a repeated text; an unknown link name says no.
TEST_F(Edits, DecisionWebViewAndLocation) {
    auto address = std::make_shared<AddressField>(at("Where"));
    address->subFieldList = {textSub(SubFieldType::addressLine1, "line1")};
    load(Form({std::make_shared<DecisionBox>(at("Ok")), std::make_shared<NotesField>(at("Note")), address}));
    // Unchanged values still answer the place, so the cell is redrawn.
    EXPECT_TRUE(dataSource->updateDecisionChanges(Path::field("Ok"), false));
    EXPECT_TRUE(dataSource->updateDecisionChanges(Path::field("Ok"), true));
    EXPECT_TRUE(baseAs<DecisionBoxViewModel>("Ok").fieldValue);
    EXPECT_TRUE(dataSource->updateWebViewChanges(Path::field("Note"), 120));
    EXPECT_EQ(baseAs<NotesViewModel>("Note").webViewHeight, 120);
    EXPECT_FALSE(dataSource->updateDecisionChanges(Path::field("Nope"), true));

    // A location is accepted through a sub-field of the address. The path of the address field
    // alone is refused below, and so is "A", which this form does not contain. Both numbers have
    // exact binary forms, so comparing them with EXPECT_EQ is sound.
    EXPECT_TRUE(dataSource->updateLocation(12.5, 77.25, Path::subField("Where", "line1")));
    EXPECT_EQ(baseAs<AddressViewModel>("Where").latitude(), 12.5);
    EXPECT_EQ(baseAs<AddressViewModel>("Where").longitude(), 77.25);
    EXPECT_FALSE(dataSource->updateLocation(12.5, 77.25, Path::field("Where")));
    EXPECT_FALSE(dataSource->updateLocation(1, 2, Path::field("A")));
}

TEST_F(Rows, AddingReplacingAndDeletingRows) {
    load();
    auto added = dataSource->updateSubFormValueAdditionChanges("Rows", entry("r2", "2"));
    EXPECT_TRUE(added.position);
    EXPECT_EQ(rowIds(*added.viewModel.as<SubFormViewModel>()), (std::vector<std::string>{"r1", "r2"}));
    dataSource->updateSubFormValueAdditionChanges("Rows", entry("r3", "3"));
    dataSource->updateSubFormValueAdditionChanges("Rows", entry("r4", "4"));
    // An id that exists replaces its row where it stands: r2 stays at index 1 with the value 22,
    // and no fifth row appears.
    dataSource->updateSubFormValueAdditionChanges("Rows", entry("r2", "22"));
    EXPECT_EQ(rowIds(subFormRows()), (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(std::get<TextFieldValue>(subFormRows().records[1].entry.values.at(rowsQty("r2"))).value, "22");
    EXPECT_EQ(rowIds(*shown("Rows").as<SubFormViewModel>()), rowIds(subFormRows()));

    // The indices mean the rows as they were before the call, in any order and with repeats. From
    // r1, r2, r3, r4 the list {2, 0, 2} takes out r3 and r1 and leaves r2, r4. Deleting one after
    // another would find no index 2 for the last step.
    auto deleted = dataSource->updateSubFormValueDeletionChanges("Rows", std::vector<std::size_t>{2, 0, 2});
    EXPECT_EQ(rowIds(subFormRows()), (std::vector<std::string>{"r2", "r4"}));
    // The map from id to index has to follow the deletion: r4 moves from 3 to 1. A stale index
    // would point past the two remaining rows.
    EXPECT_EQ(subFormRows().recordIndices.at("r4"), 1);
    EXPECT_TRUE(deleted.position);
    dataSource->updateSubFormValueDeletionChanges("Rows", std::size_t{0});
    EXPECT_EQ(rowIds(subFormRows()), (std::vector<std::string>{"r4"}));
    // "A" is a text field, so there is no sub-form to take the row.
    EXPECT_FALSE(dataSource->updateSubFormValueAdditionChanges("A", entry("x", "1")).position);
}

TEST_F(Rows, ReplacementAfterTheAddRowScriptChangesOnlyTheReturnedCopy) {
    load();
    // The view model returned holds 9 while the stored row still holds 1, so calling this alone
    // does not change the form's data.
    auto replaced = dataSource->findAndReplaceSubFormEntry(entry("r1", "9"), "Rows");
    ASSERT_TRUE(replaced.viewModel);
    EXPECT_EQ(std::get<TextFieldValue>(
                  replaced.viewModel.as<SubFormViewModel>()->records[0].entry.values.at(rowsQty("r1")))
                  .value,
              "9");
    EXPECT_EQ(std::get<TextFieldValue>(subFormRows().records[0].entry.values.at(rowsQty("r1"))).value, "1");
    // With no row to replace, neither a position nor a view model comes back. The plain value edit
    // further down is more lenient and still answers the sub-form's position.
    auto unknown = dataSource->findAndReplaceSubFormEntry(entry("r9", "9"), "Rows");
    EXPECT_FALSE(unknown.position);
    EXPECT_FALSE(unknown.viewModel);
    // An edit of an unknown row still answers the cell.
    EXPECT_TRUE(dataSource->updateSubFormValueChanges("Rows", entry("r9", "9")));
}

// The last argument decides whether the row's initial value follows the edit. With false, 5 is
// stored beside the initial 1; with true, 6 becomes both.
TEST_F(Rows, OneValueInOneRowWithOrWithoutItsInitialValue) {
    load();
    dataSource->updateSubFormValueChanges(rowsQty("r1"), TextFieldValue{"5"}, false);
    const auto& row = subFormRows().records[0];
    EXPECT_EQ(std::get<TextFieldValue>(row.entry.values.at(rowsQty("r1"))).value, "5");
    EXPECT_EQ(std::get<TextFieldValue>(row.initialValues.at(rowsQty("r1"))).value, "1");
    dataSource->updateSubFormValueChanges(rowsQty("r1"), TextFieldValue{"6"}, true);
    // Reads the rows afresh instead of using `row`, which refers to the record as fetched before
    // this edit.
    EXPECT_EQ(std::get<TextFieldValue>(subFormRows().records[0].initialValues.at(rowsQty("r1"))).value, "6");
    // An unknown row in a known sub-form still answers the cell and a view model; a path that is
    // not inside a sub-form gives no position.
    auto unknownRow = dataSource->updateSubFormValueChanges(rowsQty("r9"), TextFieldValue{"6"}, true);
    EXPECT_TRUE(unknownRow.position);
    EXPECT_TRUE(unknownRow.viewModel);
    EXPECT_FALSE(dataSource->updateSubFormValueChanges(Path::field("A"), TextFieldValue{"6"}, true).position);
    // The sample form has no row r9, yet the flag is kept under that id.
    EXPECT_TRUE(dataSource->updateSubFormCodeScanChanges("Rows", "r9"));
    EXPECT_TRUE(subFormRows().recordsInitialCapturingInfo.at("r9"));
}

// The row is stored although the sub-form is hidden, so no data is lost. The position is empty
// because there is no cell on screen to redraw.
TEST_F(Rows, HiddenSubFormChangesInTheBaseOnlyAndAnswersNoPlace) {
    load(changed<SubFormField>(sampleForm(), "Rows", [](SubFormField& s) { s.mutableBase().isHidden = true; }));
    auto added = dataSource->updateSubFormValueAdditionChanges("Rows", entry("r2", "2"));
    EXPECT_FALSE(added.position);
    EXPECT_EQ(rowIds(subFormRows()), (std::vector<std::string>{"r1", "r2"}));
}

TEST_F(Errors, ErrorsGoOnShownFieldsAndRowErrorsOnTheirRow) {
    load(changed<SingleLineField>(sampleForm(), "B", [](auto& b) { b.mutableBase().isHidden = true; }));
    EXPECT_TRUE(dataSource->setErrorMessage(Path::field("A"), "Too long"));
    EXPECT_EQ(shown("A")->fieldBase.error, "Too long");
    // A hidden field refuses the error altogether: the stored view model stays without one too, so
    // nothing appears later from this call.
    EXPECT_FALSE(dataSource->setErrorMessage(Path::field("B"), "unseen"));
    EXPECT_EQ(base("B")->fieldBase.error, std::nullopt);

    // Without a message the text is put together from a translated prefix, which comes out here as
    // its key inside T(), and the field's label.
    EXPECT_TRUE(dataSource->setErrorMessage(Path::field("Pick")));
    EXPECT_EQ(base("Pick")->fieldBase.error, "T(form.label.pleaseenteravaluefor)Label of Pick");

    // An error for a value in a row answers the position of the whole sub-form. The text goes to
    // the row under the value's path, and the sub-form gets a summary of its own.
    auto place = dataSource->setErrorMessage(rowsQty("r1"), "Bad quantity");
    auto rowsPlace = dataSource->shownPosition(Path::field("Rows"));
    EXPECT_EQ(place, rowsPlace);
    const auto& sub = subFormRows();
    EXPECT_EQ(sub.fieldBase.error, "T(form.subform.invalidentriesfound)");
    EXPECT_EQ(sub.records[0].errors.at(rowsQty("r1")), "Bad quantity");

    // Clearing: only what is there; the sub-form's summary stays.
    EXPECT_TRUE(dataSource->clearError(Path::field("A")));
    EXPECT_FALSE(dataSource->clearError(Path::field("A")));
    EXPECT_EQ(dataSource->clearError(rowsQty("r1")), rowsPlace);
    EXPECT_TRUE(subFormRows().records[0].errors.empty());
    EXPECT_EQ(subFormRows().fieldBase.error, "T(form.subform.invalidentriesfound)");
    // Nothing is left to clear in the row, so the answer is empty even though the summary is still
    // set.
    EXPECT_FALSE(dataSource->clearError(rowsQty("r1")));
}

TEST_F(Edits, WholeAddressAndNameValues) {
    auto address = std::make_shared<AddressField>(at("Where"));
    // The address has three sub-fields, fewer than the elements passed later. The "75001" of the
    // picked address has no sub-field to go to and must not disturb the others.
    address->subFieldList = {textSub(SubFieldType::addressLine1, "line1", "Old street"),
                             textSub(SubFieldType::districtCity, "city"),
                             choiceSub(SubFieldType::country, "country", Choice{"IN", "India"})};
    std::get<SingleSelectChoiceFieldValue>(address->subFieldList[2].value).choices = {{"IN", "India"}, {"FR", "France"}};
    auto name = nameField("Full", "Ann", "Lee");
    // Putting the prefix in front moves the first name to index 1 and the last name to index 2,
    // which is why the checks below read "Bea" at 1.
    name->subFieldList.insert(name->subFieldList.begin(), choiceSub(SubFieldType::prefix, "prefix", Choice{"Ms.", "Ms."}));
    std::get<SingleSelectChoiceFieldValue>(name->subFieldList[0].value).choices = {{"Ms.", "Ms."}, {"Dr.", "Dr."}};
    load(Form({address, name}));

    auto subs = [&](const std::string& linkName) { return base(linkName).as<CompositeFieldViewProtocol>()->subFieldViewModels(); };
    AddressElements picked{"1 Rue", "", "Paris", "", "75001", "France"};
    EXPECT_TRUE(dataSource->updateCompositeChanges(Path::field("Where"), picked));
    auto where = subs("Where");
    EXPECT_EQ(std::get<TextSubFieldViewModel>(where[0]).fieldValue, "1 Rue");
    // A whole address also replaces the initial value, so "Old street" is gone from both.
    EXPECT_EQ(std::get<TextSubFieldViewModel>(where[0]).initialValue, "1 Rue");
    EXPECT_EQ(std::get<TextSubFieldViewModel>(where[1]).fieldValue, "Paris");
    // The country arrives as a label, "France", and is matched against the choices, which gives
    // the stored choice with the key FR.
    EXPECT_EQ(std::get<ChoiceSubFieldViewModel>(where[2]).fieldValue.selectedChoice, (Choice{"FR", "France"}));
    // An empty country clears the selection. Compare the unknown prefix "Sir" below, which leaves
    // "Ms." selected while the rest of the name is still taken.
    picked.country = "";
    dataSource->updateCompositeChanges(Path::field("Where"), picked);
    EXPECT_EQ(std::get<ChoiceSubFieldViewModel>(subs("Where")[2]).fieldValue.selectedChoice, std::nullopt);

    EXPECT_TRUE(dataSource->updateCompositeChanges(Path::field("Full"), NameElements{"Sir", "Bea", "Moss", ""}));
    auto full = subs("Full");
    EXPECT_EQ(std::get<ChoiceSubFieldViewModel>(full[0]).fieldValue.selectedChoice, (Choice{"Ms.", "Ms."}));
    EXPECT_EQ(std::get<TextSubFieldViewModel>(full[1]).fieldValue, "Bea");
    dataSource->updateCompositeChanges(Path::field("Full"), NameElements{"Dr.", "Bea", "Moss", ""});
    EXPECT_EQ(std::get<ChoiceSubFieldViewModel>(subs("Full")[0]).fieldValue.selectedChoice, (Choice{"Dr.", "Dr."}));
    // Name values do not fit an address field, so the edit is refused.
    EXPECT_FALSE(dataSource->updateCompositeChanges(Path::field("Where"), NameElements{}));
}
