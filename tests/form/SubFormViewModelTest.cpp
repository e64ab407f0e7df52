/*
 * Builds sub-form view models from field definitions and checks the template library, the rows and
 * the edits made to both. Construction turns the fields into one template of view models and each
 * stored entry into a record with a summary text. Row edits find their record by the row id and
 * change only the view model, although its row maps share storage with the field's until then.
 * Edits to a definition, such as setField or addLookupChoice, go to the template instead. The
 * records and the index from row id to position have to change together, which the row tests check
 * after each kind of edit.
 */
#include <gtest/gtest.h>

#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "LibraryTestSupport.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using namespace formtest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Leaves both flag maps empty. A field without a hidden flag is left out of the row summary, so
// tests that look at summaries set the flag to false themselves.
SubFormEntry entry(const std::string& id, FieldValueDictionary values = {}) {
    return SubFormEntry{id, std::move(values), {}, {}};
}

// A sub-form "F" with text fields a and b and the given rows.
std::shared_ptr<SubFormField> withRows(const std::vector<std::string>& ids, std::vector<FieldPtr> fields = {}) {
    // An empty list stands for the default fields, so this helper cannot make a sub-form without
    // fields; tests that need one call subForm directly.
    if (fields.empty()) fields = {text("a"), text("b")};
    auto sub = subForm("F", std::move(fields));
    for (const auto& id : ids) sub->appendEntry(entry(id));
    return sub;
}

// Lists the ids in display order, so a single comparison covers both which rows are left and how
// they are ordered.
std::vector<std::string> rowIds(const SubFormViewModel& vm) {
    std::vector<std::string> out;
    for (const auto& r : vm.records) out.push_back(r.entry.entryId);
    return out;
}

// Every row's place in the index matches its place in the rows.
void expectIndexMatches(const SubFormViewModel& vm) {
    // The loop alone would miss ids of removed rows that are still in the index; the equal size
    // rules them out.
    EXPECT_EQ(vm.recordIndices.size(), vm.records.size());
    for (std::size_t i = 0; i < vm.records.size(); ++i)
        EXPECT_EQ(vm.getRowNumber(vm.records[i].entry.entryId), static_cast<int>(i));
}

using SubFormTexts = formtest::TranslatedTexts;

}  // namespace

// Link names map to a section and a place in it. Fields ahead of the first section field share
// section 0 with the fields that follow it, so in the first case "C" comes third in section 0 and
// only "S2" opens section 1.
TEST_F(SubFormTexts, TemplateLibraryFromTheSubFormsFields) {
    struct Case {
        const char* name;
        std::vector<FieldPtr> fields;
        Rows rows;
        std::vector<std::pair<std::string, ViewModelPosition>> index;
        std::size_t indexSize;
    };
    auto F = ViewModelPosition::field;
    auto S = ViewModelPosition::section;
    // Notes and auto-number fields get no view model and leave no gap: in "A, notes, B" the field
    // "B" is at place 1. A list with nothing but such fields gives no section at all. With a
    // repeated link name both view models are kept, but the index points to the later one.
    const Case cases[] = {
        {"A, B, S1, C, S2, D", {text("A"), text("B"), section("S1"), text("C"), section("S2"), text("D")},
         {{"A", "B", "C"}, {"D"}},
         {{"A", F(0, 0)}, {"B", F(0, 1)}, {"C", F(0, 2)}, {"D", F(1, 0)}, {"S1", S(0)}, {"S2", S(1)}}, 6},
        {"no section field", {text("A"), text("B")}, {{"A", "B"}}, {{"A", F(0, 0)}, {"B", F(0, 1)}}, 2},
        {"only sections", {section("S1"), section("S2")}, {{}, {}}, {{"S1", S(0)}, {"S2", S(1)}}, 2},
        {"nothing with a view model", {notes("N"), autoNumber("X")}, {}, {}, 0},
        {"empty", {}, {}, {}, 0},
        {"notes between fields", {text("A"), notes("N"), text("B")}, {{"A", "B"}}, {{"A", F(0, 0)}, {"B", F(0, 1)}}, 2},
        {"repeated link name", {text("A"), text("A")}, {{"A", "A"}}, {{"A", F(0, 1)}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto built = ViewModelConstructor::subFormViewModelLibrary(c.fields, FormatDetails{});
        EXPECT_EQ(rows(built.base), c.rows);
        // The loop below looks up only expected names, so the size is what shows that no extra
        // name got into the index.
        EXPECT_EQ(built.baseIndices.size(), c.indexSize);
        for (const auto& [name, position] : c.index) EXPECT_EQ(built.baseIndices.at(name), position) << name;
        ASSERT_EQ(built.base.footerView.buttons().size(), 1u);
        const auto& submit = built.base.footerView.buttons().front();
        // The fixture's translation wraps a key in "T(...)", so the check is on the key and not on
        // wording in some language.
        EXPECT_EQ(submit.title, "T(ui.label.submit)");
        EXPECT_EQ(submit.type, ButtonType::submit);
        EXPECT_EQ(built.base.footerView.stackButtons().size(), 1u);
    }
    auto untitled = ViewModelConstructor::subFormViewModelLibrary({text("A")}, FormatDetails{});
    // Without a section field the section's link name is generated, so only its ending can be
    // checked.
    EXPECT_TRUE(untitled.base.sections[0].fieldBase.linkName.ends_with("_LinkName"));
}

// Hidden fields get no view model in the template but remain part of allFields and still count as
// the first media field.
TEST_F(SubFormTexts, ConstructionCopiesSettingsRowsAndHiddenFields) {
    // The third argument marks the field as hidden, as it does for "h" in the next line.
    auto image = std::make_shared<ImageField>(at("pic", 1, true));
    auto sub = withRows({"r1", "r2"}, {text("a"), text("h", 1, true), image, text("b")});
    sub->maximumRows = 5;
    sub->allowDeleteRow = false;
    SubFormViewModel vm(*sub, FormatDetails{});
    EXPECT_EQ(rows(vm.fieldsViewModelLibrary), (Rows{{"a", "b"}}));
    // All four definitions are kept, against the two view models in the template.
    EXPECT_EQ(vm.allFields().size(), 4u);
    ASSERT_TRUE(vm.firstMediaField);
    EXPECT_EQ(vm.firstMediaField->linkName(), "pic");  // hidden fields count
    EXPECT_EQ(rowIds(vm), (std::vector<std::string>{"r1", "r2"}));
    expectIndexMatches(vm);
    // Rows that already exist at construction are each entered with true.
    EXPECT_EQ(vm.recordsInitialCapturingInfo, (std::unordered_map<std::string, bool>{{"r1", true}, {"r2", true}}));
    EXPECT_EQ(vm.maximumRows, 5);
    EXPECT_FALSE(vm.shouldShowDeleteEntry);
    EXPECT_TRUE(vm.shouldShowAddEntry);
    EXPECT_EQ(vm.records[0].mode, SubFormRecordMode::normal);

    // No rows gives no text at all rather than a zero count; one row takes the singular key and
    // twelve rows the plural one.
    EXPECT_FALSE(SubFormViewModel(*withRows({}), FormatDetails{}).displayText());
    EXPECT_EQ(SubFormViewModel(*withRows({"x"}), FormatDetails{}).displayText(), "1 T(form.subform.label.recordadded)");
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("e" + std::to_string(i));
    EXPECT_EQ(SubFormViewModel(*withRows(twelve), FormatDetails{}).displayText(),
              "12 T(form.subform.label.recordsadded)");
}

// An explicit view type is used as it is. Without one, a single field or workflow that can react
// while a row is being edited is enough to switch from the row editor to editing in place.
TEST(SubFormViewType, OwnChoiceElseWorkflowsAndSpecialFieldsPickInPlace) {
    auto onInput = at("x");
    // These flags sit on the field itself, so an ordinary text field is enough to trigger the
    // switch.
    onInput.onUserInputExists = true;
    auto dynamic = at("y");
    dynamic.dynamicPicklistExists = true;
    struct Case {
        const char* name;
        std::vector<FieldPtr> fields;
        bool onAddRow;
        std::optional<SubformViewType> own;
        SubformViewType expected;
    };
    const Case cases[] = {
        {"no fields, no workflows", {}, false, {}, SubformViewType::rowEditor},
        {"plain text fields", {text("a")}, false, {}, SubformViewType::rowEditor},
        {"formula field", {std::make_shared<FormulaField>(at("f"))}, false, {}, SubformViewType::inPlace},
        {"assistant field", {std::make_shared<LumoField>(at("l"))}, false, {}, SubformViewType::inPlace},
        {"hidden on-input field", {std::make_shared<SingleLineField>(onInput)}, false, {}, SubformViewType::inPlace},
        {"dynamic pick list", {std::make_shared<SingleLineField>(dynamic)}, false, {}, SubformViewType::inPlace},
        {"on-add-row workflow", {text("a")}, true, {}, SubformViewType::inPlace},
        {"own choice wins", {std::make_shared<FormulaField>(at("f"))}, true, SubformViewType::rowEditor,
         SubformViewType::rowEditor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sub = subForm("F", c.fields);
        // Unlike the other triggers, this one belongs to the sub-form and not to a field, which is
        // why the case carries it separately.
        sub->onAddRowExists = c.onAddRow;
        sub->viewType = c.own;
        EXPECT_EQ(SubFormViewModel(*sub, FormatDetails{}).subformViewType, c.expected);
    }
}

// One field that scans or captures on load is enough to turn the animation off, even behind an
// ordinary field.
TEST(SubFormViewModelPresenting, FieldsThatStartAnInputOnOpenStopTheAnimation) {
    // The field is hidden and still counts, so the check has to go through all definitions and not
    // just the template's view models.
    auto scanning = std::make_shared<SingleLineField>(at("scan", 1, true));
    scanning->inputProperties.scanOnLoad = true;
    // The same capture flag is tried with two input types: with 1 it stops the animation, with 0
    // it has no effect.
    auto capture = [](int inputType) {
        auto image = std::make_shared<ImageField>(at("pic"));
        image->cameraProperties.captureOnLoad = true;
        image->inputType = inputType;
        return image;
    };
    EXPECT_TRUE(SubFormViewModel(*subForm("F"), FormatDetails{}).canAnimatePresenting());
    EXPECT_TRUE(SubFormViewModel(*subForm("F", {text("a")}), FormatDetails{}).canAnimatePresenting());
    EXPECT_FALSE(SubFormViewModel(*subForm("F", {text("a"), scanning}), FormatDetails{}).canAnimatePresenting());
    EXPECT_FALSE(SubFormViewModel(*subForm("F", {capture(1)}), FormatDetails{}).canAnimatePresenting());
    EXPECT_TRUE(SubFormViewModel(*subForm("F", {capture(0)}), FormatDetails{}).canAnimatePresenting());
}

// Each edit is followed by a check of the ids, the index or both, because later lookups by row id
// go through the index.
TEST(SubFormRows, AppendDeleteReplaceAndMoveKeepTheIndex) {
    SubFormViewModel vm(*withRows({"A", "B", "C", "D"}), FormatDetails{});
    // Positions refer to the rows as they were before the call. Of A, B, C, D, positions 2 and 0
    // remove C and A; the repeated 2 removes nothing more, and 9 lies past the end and is skipped.
    vm.deleteRecords({2, 0, 2, 9});
    EXPECT_EQ(rowIds(vm), (std::vector<std::string>{"B", "D"}));
    expectIndexMatches(vm);

    vm.deleteRecord(2);  // the row count: nothing goes, the index is rebuilt
    EXPECT_EQ(rowIds(vm), (std::vector<std::string>{"B", "D"}));
    // Plants a wrong entry to show that a delete with a position out of range, though it removes
    // no row, still rebuilds the index.
    vm.recordIndices["stale"] = 7;
    vm.deleteRecord(5);
    expectIndexMatches(vm);

    SubFormRecordViewModel e;
    e.entry.entryId = "E";
    vm.appendRecord(e);
    expectIndexMatches(vm);
    // Despite its name this moves a row instead of exchanging two: B, D, E becomes D, E, B, where
    // an exchange of 0 and 2 would give E, D, B.
    EXPECT_TRUE(vm.swapRecords(0, 2));
    EXPECT_EQ(rowIds(vm), (std::vector<std::string>{"D", "E", "B"}));
    expectIndexMatches(vm);
    // With three rows, position 3 is the first invalid one; it is refused both as source and as
    // target.
    EXPECT_FALSE(vm.swapRecords(3, 0));
    EXPECT_FALSE(vm.swapRecords(0, 3));

    SubFormRecordViewModel z;
    z.entry.entryId = "Z";
    EXPECT_TRUE(vm.replaceRecord(1, z));
    EXPECT_EQ(rowIds(vm), (std::vector<std::string>{"D", "Z", "B"}));
    // The id of the replaced row has to leave the index, or "E" would still lead to the row that
    // is now "Z".
    EXPECT_FALSE(vm.getRowNumber("E"));
    EXPECT_FALSE(vm.replaceRecord(3, z));
    expectIndexMatches(vm);

    // On an empty sub-form even position 0 is out of range, and each of these calls has to return
    // without adding or touching a row.
    SubFormViewModel empty(*withRows({}), FormatDetails{});
    empty.deleteRecords({0});
    empty.deleteRecord(0);
    empty.deleteRecordValues(0);
    empty.updateRecord(0, FieldValueDictionary{}, true);
    EXPECT_TRUE(empty.records.empty());
}

// The row id inside the path selects the record, and the full path is the key within it, so
// neither the neighbouring field nor the same field of another row is affected.
TEST(SubFormRows, StateByPathTouchesOnlyThatRowsField) {
    SubFormViewModel vm(*withRows({"r1", "r2"}), FormatDetails{});
    auto a1 = FieldAccessPath::subFormField("F", "r1", "a");
    auto b1 = FieldAccessPath::subFormField("F", "r1", "b");
    auto a2 = FieldAccessPath::subFormField("F", "r2", "a");
    auto ghost = FieldAccessPath::subFormField("F", "nope", "a");
    auto plain = FieldAccessPath::field("a");

    // Clearing an error that was never set must not leave an empty entry behind.
    vm.setError(std::nullopt, a1);
    EXPECT_TRUE(vm.records[0].errors.empty());
    vm.setError("wrong", a1);
    EXPECT_TRUE(vm.hasError(a1));
    EXPECT_FALSE(vm.hasError(b1));
    EXPECT_FALSE(vm.hasError(a2));
    vm.setError(std::nullopt, a1);
    EXPECT_FALSE(vm.hasError(a1));

    // Turning the loader off stores an entry with false and its choice key; it does not erase the
    // entry.
    vm.setLoader(false, "k", a2);
    EXPECT_EQ(vm.records[1].loadingInfo.at(a2), (SubFormRecordProperties::LoadingInfo{false, "k"}));
    vm.setProgress(0.5F, a2);
    vm.setLumoComputationStatus(true, a2);
    EXPECT_EQ(vm.records[1].progressInfo.at(a2), 0.5F);
    EXPECT_TRUE(vm.records[1].lumoComputationStatusInfo.at(a2));
    // The path names row r1 while the id says r2. The entry lands in r2 under the path exactly as
    // given.
    vm.updateRecordChoiceInfo("r2", a1, FieldTaskType::clear());  // the row is found by its id
    EXPECT_EQ(vm.records[1].choiceInfo.at(a1), FieldTaskType::clear());

    // Takes a full copy of the rows, so the comparison after the loop also catches changes to
    // state that no single check here reads.
    auto before = vm.records;
    // One path names a row that does not exist and the other has no row in it; setters ignore both
    // and hasError answers false.
    for (const auto& path : {ghost, plain}) {
        vm.setLoader(true, std::nullopt, path);
        vm.setProgress(1, path);
        vm.setError("x", path);
        vm.setLumoComputationStatus(true, path);
        vm.updateRecord(path, TextFieldValue{"v"}, true);
        EXPECT_FALSE(vm.hasError(path));
    }
    vm.updateRecordChoiceInfo("nope", a1, FieldTaskType::clear());
    EXPECT_EQ(vm.records, before);

    vm.updateRecord(a2, TextFieldValue{"typed"}, false);
    EXPECT_EQ(vm.records[1].entry.values.at(a2), FieldValue(TextFieldValue{"typed"}));
    vm.deleteRecordValues(1);
    EXPECT_TRUE(vm.records[1].entry.values.empty());
}

// The summary lists the values of fields whose hidden flag is false, so changing that flag has to
// rebuild the text.
TEST(SubFormRows, HiddenFlagsForAllRowsRefreshSummariesDisabledFlagsDoNot) {
    auto sub = withRows({"r1", "r2"});
    for (const char* id : {"r1", "r2"}) {
        sub->updateEntry(std::string_view(id), FieldAccessPath::subFormField("F", id, "a"), TextFieldValue{std::string("A-") + id});
        // Only "b" gets a flag. "A-r1" is stored for "a" as well, but without a flag it stays out
        // of the first summary, which is just "B".
        sub->updateFieldsHiddenEntry(false, FieldAccessPath::subFormField("F", id, "b"));
        sub->updateEntry(std::string_view(id), FieldAccessPath::subFormField("F", id, "b"), TextFieldValue{"B"});
    }
    Form form({sub});
    SubFormViewModel vm(*sub, FormatDetails{});
    EXPECT_EQ(vm.records[0].displayText, "B");
    vm.updateHiddenStatusOfAllRows("a", form, "F", false);
    // Now both flags are false and the values appear in template order, joined by a comma and a
    // space.
    EXPECT_EQ(vm.records[0].displayText, "A-r1, B");
    EXPECT_EQ(vm.records[1].displayText, "A-r2, B");
    vm.updateDisabledStatusOfAllRows("b", form, "F", true);
    EXPECT_TRUE(vm.records[1].entry.disabled.at(FieldAccessPath::subFormField("F", "r2", "b")));
    EXPECT_EQ(vm.records[1].displayText, "A-r2, B");
    // Takes a row position instead of going through the form, so only the first row loses its "B".
    vm.updateRecordWithHiddenFieldsInfo(0, {{FieldAccessPath::subFormField("F", "r1", "b"), true}});
    EXPECT_EQ(vm.records[0].displayText, "A-r1");
    // A field the sub-form does not have, or another sub-form: no row changes.
    auto before = vm.records;
    vm.updateHiddenStatusOfAllRows("zz", form, "F", true);
    vm.updateHiddenStatusOfAllRows("a", form, "G", true);
    EXPECT_EQ(vm.records, before);
    // Turns a row position into that row's id: position 1 is r2. Position 2 is past the last of
    // the two rows and gives no path.
    EXPECT_EQ(FieldAccessPath::getSubFormFieldAccessPath(form, "a", "F", 1), FieldAccessPath::subFormField("F", "r2", "a"));
    EXPECT_FALSE(FieldAccessPath::getSubFormFieldAccessPath(form, "a", "F", 2));
}

// The view model's rows hold the field's row maps rather than copies of them;
// a row changed through the view model leaves the field's row as it was.
TEST(SubFormRows, RowsShareTheFieldsRowsAndEditsStayInTheViewModel) {
    auto sub = withRows({});
    // createEmptyEntry supplies the flag maps for the fields; the checks at the end read them with
    // at(), which throws for a missing key.
    for (const char* id : {"r1", "r2"})
        sub->appendEntry(SubFormField::createEmptyEntry("F", sub->fields(), id, {}));
    const auto a1 = FieldAccessPath::subFormField("F", "r1", "a");
    const auto b2 = FieldAccessPath::subFormField("F", "r2", "b");
    // This edit has to happen before the view model is built; afterwards the field's map would
    // differ from the one the view model holds.
    sub->updateEntry(std::string_view("r1"), a1, TextFieldValue{"kept"});
    Form form({sub});
    SubFormViewModel vm(*sub, FormatDetails{});
    for (std::size_t row = 0; row < 2; ++row) {
        // Compares storage and not content, since two equal copies would pass an equality check as
        // well.
        EXPECT_TRUE(vm.records[row].entry.hidden.sharesStorageWith(sub->getEntry(row)->hidden));
        EXPECT_TRUE(vm.records[row].entry.disabled.sharesStorageWith(sub->getEntry(row)->disabled));
    }
    EXPECT_TRUE(vm.records[0].entry.values.sharesStorageWith(sub->getEntry(0)->values));

    // The five calls below change values, hidden flags and disabled flags, so each of the three
    // shared maps has to be separated from the field's before it is written.
    vm.updateRecord(a1, TextFieldValue{"typed"}, true);
    vm.updateRecordWithHiddenFieldsInfo(1, {{b2, true}});
    vm.updateRecordWithDisabledFieldsInfo(1, {{b2, true}});
    vm.updateHiddenStatusOfAllRows("a", form, "F", false);
    vm.deleteRecordValues(0);

    // The view model's value was replaced and then deleted, yet the field still has the one stored
    // before construction.
    EXPECT_EQ(std::get<TextFieldValue>(sub->getEntry(0)->values.at(a1)).value, "kept");
    EXPECT_TRUE(vm.records[0].entry.values.empty());
    EXPECT_TRUE(vm.records[1].entry.hidden.at(b2));
    EXPECT_TRUE(vm.records[1].entry.disabled.at(b2));
    EXPECT_FALSE(sub->getEntry(1)->hidden.at(b2));
    EXPECT_FALSE(sub->getEntry(1)->disabled.at(b2));
}

// The template can be read and written by link name or by position, and it is rebuilt from the
// definitions whenever one of those is set.
TEST(SubFormTemplate, ViewModelsAreReadAndStoredByLinkName) {
    auto choice = std::make_shared<DropdownField>(at("pick"));
    choice->value.choices = {{"k1", "One"}};
    SubFormViewModel vm(*subForm("F", {text("a"), section("S"), choice, text("b", 2)}), FormatDetails{});
    // "S" is in the index, but as a section, and a section has no field view model to return.
    EXPECT_FALSE(vm.getViewModel("S"));
    EXPECT_FALSE(vm.getViewModel("zz"));
    FieldViewModel b = vm.getViewModel("b");
    ASSERT_TRUE(b);
    // Changes a copy only; the template does not see the error until setViewModel stores it.
    b.mutate().fieldBase.error = "bad";
    EXPECT_TRUE(vm.setViewModel(b));
    EXPECT_EQ(vm.getViewModel("b")->fieldBase.error, "bad");
    // A section lists its fields in a flat list and again by column, and storing a view model has
    // to update both.
    EXPECT_EQ(vm.fieldsViewModelLibrary.sections[0].columns[1][0]->fieldBase.error, "bad");
    EXPECT_FALSE(vm.setViewModel(SingleLineViewModel(SingleLineField(at("zz")))));
    // Section 7 does not exist, and in the next line section 0 has no place 9; both are refused
    // instead of extending the template.
    EXPECT_FALSE(vm.setViewModel(7, 0, b));
    EXPECT_FALSE(vm.setViewModel(0, 9, b));
    // A section position takes only a section.
    EXPECT_FALSE(vm.setViewModel(SingleLineViewModel(SingleLineField(at("S")))));

    // A definition that matches nothing still rebuilds the template.
    vm.setField(text("nothing"));
    // The error was stored in the template's view model and not in the definition, so the rebuild
    // drops it.
    EXPECT_FALSE(vm.getViewModel("b")->fieldBase.error);
    // Replaces the visible "a" with a hidden definition, and a hidden field gets no view model.
    vm.setField(text("a", 1, true));
    EXPECT_FALSE(vm.getViewModel("a"));

    // The sub-form has no rows, so the "r" in the path matches none. The choice goes to the
    // field's definition and from there to the template.
    vm.addLookupChoice({"k2", "Two"}, FieldAccessPath::subFormField("F", "r", "pick"));
    // Index 2 is "pick", because allFields also counts the section "S" at index 1.
    auto single = std::dynamic_pointer_cast<const DropdownField>(vm.allFields()[2]);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->value.choices.back(), (Choice{"k2", "Two"}));
    auto added = vm.getViewModel("pick").as<RadioDropDownViewModel>();
    ASSERT_TRUE(added);
    ASSERT_FALSE(added->choiceModels().empty());
    EXPECT_EQ(added->choiceModels().back().key, "k2");
    // The added choice is not only appended to the list but also selected.
    EXPECT_TRUE(added->choiceModels().back().selected);
    // Not a choice field, or not there: nothing changes.
    vm.addLookupChoice({"k3", "Three"}, FieldAccessPath::subFormField("F", "r", "b"));
    vm.addLookupChoice({"k3", "Three"}, FieldAccessPath::subFormField("F", "r", "zz"));
    EXPECT_EQ(std::dynamic_pointer_cast<const DropdownField>(vm.allFields()[2])->value.choices.size(), 2u);
}

// The sub-form's first media field decides. Without one there is no image at all; with one, an
// unknown row or missing media still gives the default icon.
TEST(SubFormThumbnail, PreviewIconOrDefaultByTheFirstMediaField) {
    auto rowsWith = [](FieldPtr media) {
        auto sub = subForm("F", {text("a"), std::move(media)});
        sub->appendEntry(entry("r1"));
        return SubFormViewModel(*sub, FormatDetails{});
    };
    EXPECT_FALSE(SubFormViewModel(*withRows({"r1"}), FormatDetails{}).getImage("r1"));

    const Bytes preview{1, 2, 3};
    auto meta = [&](MediaMetaData::MediaType type, bool withPreview) {
        return MediaMetaData("f", "x", Bytes{9}, withPreview ? std::optional<Bytes>(preview) : std::nullopt, type);
    };
    struct Case {
        const char* name;
        FieldPtr media;
        std::optional<MediaMetaData> stored;
        SubFormRowImage expected;
    };
    const SubFormRowImage fallback{"ic_image_template", std::nullopt};
    const SubFormRowImage shown{"", preview};
    // A stored preview wins for image and file fields. Without a preview, the type of the stored
    // media picks the icon, as for a PDF, and an unknown type falls back to the default. A
    // signature shows the default even when a preview exists.
    const Case cases[] = {
        {"no media stored", std::make_shared<ImageField>(at("m")), std::nullopt, fallback},
        {"image with preview", std::make_shared<ImageField>(at("m")), meta(MediaMetaData::MediaType::image, true), shown},
        {"image without preview", std::make_shared<ImageField>(at("m")), meta(MediaMetaData::MediaType::unknown, false),
         fallback},
        {"audio holding a PDF", std::make_shared<AudioField>(at("m")), meta(MediaMetaData::MediaType::pdf, false),
         {"ic_subform_pdf", std::nullopt}},
        {"file holding an image", std::make_shared<FileUploadField>(at("m")), meta(MediaMetaData::MediaType::image, true),
         shown},
        {"signature", std::make_shared<SignatureField>(at("m")), meta(MediaMetaData::MediaType::image, true), fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SubFormViewModel vm = rowsWith(c.media);
        // The key is the media field's path in row r1, so it has to match both the link name "m"
        // and the id given in rowsWith.
        if (c.stored) vm.records[0].mediaInfo[FieldAccessPath::subFormField("F", "r1", "m")].mediaMetaData = c.stored;
        EXPECT_EQ(vm.getImage("r1"), c.expected);
        EXPECT_EQ(vm.getImage("not-a-row"), fallback);
    }
}

// A row's summary shows each kind's stored value as the row holds it: the
// number as typed (its format is for the editor), the currency behind its
// display text, the date in the form's own text, the chosen values, and a
// decision box's "true" or "false".
TEST(SubFormRowSummary, EachKindShowsItsStoredValue) {
    auto number = [](NumberFormatType format) {
        auto f = std::make_shared<NumberField>(at("v"));
        f->numberFormat = format;
        return f;
    };
    auto currency = [] {
        auto f = std::make_shared<CurrencyField>(at("v"));
        f->currencyDisplayText = "EUR";
        // This format writes a decimal comma, yet the expected summary is "EUR12.50": the display
        // text is put in front and the stored digits are left alone.
        f->numberFormat = NumberFormatType::pointGroupingDecimalComma;
        return f;
    };
    // One path serves all cases because each field is given the link name "v".
    auto path = FieldAccessPath::subFormField("F", "r1", "v");
    struct Case {
        const char* name;
        FieldPtr field;
        std::optional<FieldValue> value;
        std::string summary;
    };
    // A value is shown only when its type fits the field: the text "true" in a decision box gives
    // nothing, while a stored false does give "false". Blank choices in a multi-select are
    // skipped, so they leave no stray separator between "A" and "B".
    const Case cases[] = {
        {"decision on", std::make_shared<DecisionBox>(at("v")), DecisionFieldValue{true}, "true"},
        {"decision off", std::make_shared<DecisionBox>(at("v")), DecisionFieldValue{false}, "false"},
        {"decision without a value", std::make_shared<DecisionBox>(at("v")), std::nullopt, ""},
        {"number, plain", number(NumberFormatType::plain), TextFieldValue{"1234567"}, "1234567"},
        {"number, grouped", number(NumberFormatType::commaGroupingDecimalPoint), TextFieldValue{"1234567"},
         "1234567"},
        {"decimal", std::make_shared<DecimalField>(at("v")), TextFieldValue{"2.5"}, "2.5"},
        {"currency", currency(), TextFieldValue{"12.50"}, "EUR12.50"},
        {"currency, empty", currency(), TextFieldValue{""}, ""},
        {"date", std::make_shared<DateField>(at("v")), TextFieldValue{"05-Mar-2026"}, "05-Mar-2026"},
        {"date-time", std::make_shared<DateTimeField>(at("v")), TextFieldValue{"05-Mar-2026 09:30"},
         "05-Mar-2026 09:30"},
        {"drop-down", std::make_shared<DropdownField>(at("v")),
         SingleSelectChoiceFieldValue{{}, Choice{"new", "New"}, {}, false}, "New"},
        {"drop-down, empty choice", std::make_shared<DropdownField>(at("v")),
         SingleSelectChoiceFieldValue{{}, Choice{"", ""}, {}, false}, ""},
        {"multi-select", std::make_shared<MultiSelectField>(at("v")),
         MultiSelectChoiceFieldValue{{}, {{"a", "A"}, {"", ""}, {"b", "B"}}, {}, false}, "A, B"},
        {"text of another kind's value", std::make_shared<DecisionBox>(at("v")), TextFieldValue{"true"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldValueDictionary values;
        // A case without a value stores no entry at all, which differs from storing an empty one.
        if (c.value) values.insert_or_assign(path, *c.value);
        auto sub = subForm("F", {c.field});
        // The false hidden flag is needed here; without it the field would be left out and the
        // summary would be empty whatever the value.
        sub->appendEntry(SubFormEntry{"r1", std::move(values), {{path, false}}, {}});
        SubFormViewModel vm(*sub, FormatDetails{});
        ASSERT_EQ(vm.records.size(), 1u);
        EXPECT_EQ(vm.records[0].displayText, c.summary);
    }

    // Several kinds in one row, in the template's order.
    auto p = [](const char* field) { return FieldAccessPath::subFormField("F", "r1", field); };
    auto sub = subForm(
        "F", {text("part"), std::make_shared<NumberField>(at("qty")),
              std::make_shared<DropdownField>(at("condition")), std::make_shared<DecisionBox>(at("ok"))});
    FieldValueDictionary row{
        {p("part"), TextFieldValue{"Valve"}},
        {p("qty"), TextFieldValue{"2"}},
        {p("condition"), SingleSelectChoiceFieldValue{{}, Choice{"new", "New"}, {}, false}},
        {p("ok"), DecisionFieldValue{true}}};
    // Each of the four fields gets its own false flag, since the flags are looked up per path.
    sub->appendEntry(SubFormEntry{
        "r1", row, {{p("part"), false}, {p("qty"), false}, {p("condition"), false}, {p("ok"), false}}, {}});
    SubFormViewModel vm(*sub, FormatDetails{});
    EXPECT_EQ(vm.records[0].displayText, "Valve, 2, New, true");
}
