/*
 * Checks how choices are laid out in rows, selected and turned into text. ChoiceModelManager owns
 * the models, the selection and the state of the "other" entry, and it keeps laid-out rows in a
 * cache that has to follow each change of that state. The view models build on it from a field:
 * they pick the number of columns, estimate a height from the number of rows and join the selected
 * values for display. A selection that matches no choice becomes "other" text where the field
 * allows it, and this rule runs through most of the tests.
 */
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"

using namespace RIRavaRodidirov;
using namespace plexora;

namespace {

// Makes one choice per character with the letter as both key and value, so "AB" gives A and B in
// that order.
ChoiceModels letters(std::string_view keys) {
    ChoiceModels out;
    for (char c : keys)
        out.push_back(
            ChoiceModel{.allowsDeselection = true, .key = std::string(1, c), .value = std::string(1, c)});
    return out;
}

// Each row as its keys; "_" a placeholder, "*" the "other" entry.
std::vector<std::string> shape(const ChoiceModelRows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        std::string line;
        // The placeholder flag is tested first, then the "other" flag, because the key alone would
        // not tell these entries from ordinary choices.
        for (const auto& m : row) line += m.empty ? "_" : m.isOtherChoice ? "*" : m.key;
        out.push_back(line);
    }
    return out;
}

}  // namespace

// The "other" entry takes the next place after the last choice, and placeholders fill up what is
// left of that row. Five choices and "other" fill two rows of three exactly, while four leave one
// place to pad. Without choices a radio field drops "other" but a drop-down keeps it. Zero or
// negative items per row give no rows at all.
TEST(ChoiceModelStack, RowsArePaddedAndTheOtherEntryComesLast) {
    struct Case {
        const char* name;
        std::string keys;
        int perRow;
        OtherChoiceInfo other;
        FieldType type;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"seven in threes", "ABCDEFG", 3, {}, FieldType::checkbox, {"ABC", "DEF", "G__"}},
        {"other after six", "ABCDEF", 3, {true, false, "abc", true}, FieldType::radio, {"ABC", "DEF", "*__"}},
        {"five, other", "ABCDE", 3, {true, false, "abc", true}, FieldType::radio, {"ABC", "DE*"}},
        {"four, other", "ABCD", 3, {true, false, "abc", true}, FieldType::radio, {"ABC", "D*_"}},
        {"empty radio has no other", "", 3, {true, false, {}, false}, FieldType::radio, {}},
        {"empty drop-down keeps other", "", 3, {true, false, {}, false}, FieldType::dropdown, {"*__"}},
        {"no items per row", "AB", 0, {}, FieldType::radio, {}},
        {"negative items per row", "AB", -2, {}, FieldType::radio, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape(ChoiceModelManager::choiceModelsStack(letters(c.keys), c.perRow, c.other, c.type)), c.rows);
        // The estimate counts the same rows without making them.
        const ChoiceModelManager manager(c.type, letters(c.keys), {}, {}, 3, c.other, false, false);
        // The count must agree with the real layout in every case, including those with no rows,
        // since it is worked out separately.
        EXPECT_EQ(manager.stackRowCount(c.perRow), c.rows.size());
    }
    auto rows = ChoiceModelManager::choiceModelsStack(letters("ABCDEF"), 3, {true, true, "abc", true}, FieldType::radio);
    // Six letters fill rows 0 and 1, so "other" opens row 2.
    const ChoiceModel& other = rows[2][0];
    EXPECT_TRUE(other.selected);
    EXPECT_TRUE(other.isLoading);
    EXPECT_EQ(other.value, "abc");
    EXPECT_EQ(other.key, ChoiceModel::OTHER_CHOICE_KEY());
    // With one letter the "other" entry sits right behind it at place 1, and without entered text
    // it is not selected.
    EXPECT_FALSE(ChoiceModelManager::choiceModelsStack(letters("A"), 3, {true, false, {}, false}, FieldType::dropdown)[0][1]
                     .selected);
}

// The key decides whether a choice is known. "zz" is in no model, so its value is taken as typed
// text; "B" is found and selected even though its value does not match.
TEST(ChoiceModelManagerSelection, UnknownChoiceBecomesOtherTextOnlyWhenAllowed) {
    ChoiceModelManager manager(FieldType::dropdown, letters("AB"), {}, {}, 2, {true, false, {}, false}, false);
    manager.setSelectedModel(
        ChoiceModel{.allowsDeselection = true, .selected = true, .key = "zz", .value = "typed"});
    ASSERT_EQ(manager.selectedModels.size(), 1u);
    EXPECT_TRUE(manager.selectedModels[0].isOtherChoice);
    EXPECT_EQ(manager.otherChoiceInfo.fieldValue, "typed");
    EXPECT_TRUE(manager.otherChoiceInfo.entered);
    // The typed text selects the "other" entry alone, so the ordinary models all stay unselected.
    EXPECT_TRUE(std::none_of(manager.models.begin(), manager.models.end(), [](auto& m) { return m.selected; }));
    // The cached layout follows: its "other" entry is selected with the text.
    EXPECT_EQ(manager.cachedStacks.at(2)[1][0].value, "typed");

    // A known key whose value differs still selects the known choice.
    manager.setSelectedModel(
        ChoiceModel{.allowsDeselection = true, .selected = true, .key = "B", .value = "another text"});
    EXPECT_TRUE(manager.models[1].selected);
    // Moving to a known choice also clears the typed text and its flag, or the old text would
    // linger beside the new selection.
    EXPECT_FALSE(manager.otherChoiceInfo.entered);
    EXPECT_FALSE(manager.otherChoiceInfo.fieldValue);

    // Passing no model clears the selection in both places: the list of selected models and the
    // flag on the model itself.
    manager.setSelectedModel(std::nullopt);
    EXPECT_TRUE(manager.selectedModels.empty());
    EXPECT_FALSE(manager.models[1].selected);

    ChoiceModelManager noOther(FieldType::dropdown, letters("AB"), {}, {}, 3, {}, false);
    noOther.setSelectedModel(
        ChoiceModel{.allowsDeselection = true, .selected = true, .key = "zz", .value = "typed"});
    // Where "other" is not allowed, the unknown choice is kept as it came, key included, and is
    // not marked as typed text.
    EXPECT_FALSE(noOther.selectedModels[0].isOtherChoice);
    EXPECT_EQ(noOther.selectedModels[0].key, "zz");
}

TEST(ChoiceModelManagerSelection, LoadersFollowTheirKey) {
    ChoiceModelManager manager(FieldType::radio, letters("AB"), {}, {}, 2, {true, false, {}, false}, false);
    // A loader without a key belongs to no choice, so nothing starts loading.
    manager.setLoading(true, std::nullopt);
    EXPECT_FALSE(manager.models[0].isLoading);
    manager.setLoading(true, "B");
    EXPECT_TRUE(manager.models[1].isLoading);
    manager.setLoading(true, ChoiceModel::OTHER_CHOICE_KEY());
    EXPECT_TRUE(manager.otherChoiceInfo.loading);
    // A and B fill row 0 of the layout for two per row, which puts "other" first in row 1. The
    // cached rows have to show the loader as well.
    EXPECT_TRUE(manager.cachedStacks.at(2)[1][0].isLoading);
}

TEST(ChoiceModelHelpers, EqualityShapesAndTheOtherKey) {
    // Equality looks at neither the value nor the selection, loading and "other" flags: "one" and
    // "two" under the key "k" are equal. A placeholder still differs from a choice with an empty
    // key.
    EXPECT_EQ(
        (ChoiceModel{
            .isLoading = true, .allowsDeselection = true, .selected = true, .key = "k", .value = "one"}),
        (ChoiceModel{.isOtherChoice = true, .key = "k", .value = "two"}));
    EXPECT_NE(ChoiceModel::placeholder(), (ChoiceModel{.key = "", .value = ""}));
    ChoiceModelRows twoByTwo{letters("ab"), {letters("c")[0], ChoiceModel::placeholder()}};
    // Only the shape is compared: two rows of two match whatever their keys are, while one row of
    // three does not.
    EXPECT_TRUE(isNumericallyEqual(twoByTwo, {letters("xy"), letters("zw")}));
    EXPECT_FALSE(isNumericallyEqual(twoByTwo, {letters("xyz")}));
    const std::string& key = ChoiceModel::OTHER_CHOICE_KEY();
    // Both calls return the same string object, so the key stays the same for as long as the
    // program runs and can be compared at any time.
    EXPECT_EQ(&key, &ChoiceModel::OTHER_CHOICE_KEY());
    EXPECT_EQ(key.rfind("oxelplexoraotherchoice", 0), 0u);
    // The fixed beginning has 22 characters, so 19 to 24 more follow it.
    EXPECT_GE(key.size(), 41u);
    EXPECT_LE(key.size(), 46u);
}

TEST(ChoiceViewModel, SingleSelectConstructionInlineAndTexts) {
    RadioField radio(formtest::named("r"));
    radio.value.choices = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
    // "x" is not among the choices. As "other" is allowed, its value "Typed" becomes the typed
    // text and no listed choice is selected.
    radio.value.selectedChoice = Choice{"x", "Typed"};
    radio.allowOther = true;
    radio.inlineSettings.itemsPerRowSetting = 2;
    RadioDropDownViewModel vm(radio);
    EXPECT_TRUE(vm.isInline());
    EXPECT_EQ(vm.displayText(), "Typed");
    EXPECT_EQ(vm.otherChoiceFieldValue(), "Typed");
    EXPECT_TRUE(std::none_of(vm.choiceModels().begin(), vm.choiceModels().end(), [](auto& m) { return m.selected; }));

    // The section's columns limit the choices per row: with this setting one column allows three
    // and two columns allow two. Compact mode gives one here.
    vm.fieldBase.numberOfColumnsInSection = 2;
    EXPECT_EQ(vm.allowedNumberOfColumns(FormViewMode::regular), 2);
    vm.fieldBase.numberOfColumnsInSection = 1;
    EXPECT_EQ(vm.allowedNumberOfColumns(FormViewMode::regular), 3);
    EXPECT_EQ(vm.allowedNumberOfColumns(FormViewMode::compact), 1);
    // A four-column section leaves no room beside it: one choice per row, not none.
    vm.fieldBase.numberOfColumnsInSection = 4;
    EXPECT_EQ(vm.allowedNumberOfColumns(FormViewMode::regular), 1);
    EXPECT_DOUBLE_EQ(vm.estimatedHeight(FormViewMode::regular),
                     4 * 30 + 30);  // three choices, other; its text

    // Growing the list from three to eleven choices is enough to end the inline display.
    radio.value.choices.resize(11, Choice{"k", "v"});
    EXPECT_FALSE(RadioDropDownViewModel(radio).isInline());
    radio.allowOther = false;
    RadioDropDownViewModel strict(radio);
    // The same unknown selection now stays a selected model with the key "x", because without
    // "other" there is no typed text to turn it into.
    EXPECT_EQ(strict.selectedChoiceModels()[0].key, "x");
    EXPECT_FALSE(strict.otherChoiceFieldValue());
}

TEST(ChoiceViewModel, AnInlineFieldEstimatesThirtyARowAndMoreForItsErrorAndOtherText) {
    struct Case {
        const char* name;
        std::size_t choices;
        bool otherShown;
        bool error;
        double height;
    } cases[] = {
        {"three rows", 9, false, false, 90},
        {"three rows with the other entry, its text and an error", 8, true, true, 130},
        {"no choices", 0, false, false, 30},
    };
    // Each row counts 30. Nine choices make three rows, 90. Eight and "other" make three rows too;
    // the typed text and the error add 40 together, giving 130. Without choices the estimate is
    // still 30.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioField radio(formtest::named("r"));
        for (std::size_t i = 0; i < c.choices; ++i)
            radio.value.choices.push_back({"k" + std::to_string(i), "Choice " + std::to_string(i)});
        radio.inlineSettings.itemsPerRowSetting = 2;  // three a row
        radio.allowOther = c.otherShown;
        // The keys run k0, k1 and so on, so "typed" matches none of them and lands in the "other"
        // entry.
        if (c.otherShown) radio.value.selectedChoice = Choice{"typed", "Typed"};
        RadioDropDownViewModel vm(radio);
        vm.fieldBase.numberOfColumnsInSection = 1;
        if (c.error) vm.fieldBase.error = "Pick one";
        EXPECT_DOUBLE_EQ(vm.estimatedHeight(FormViewMode::regular), c.height);
    }
}

TEST(ChoiceViewModel, MultiSelectTextsAndRowText) {
    CheckboxField box(formtest::named("m"));
    box.value.choices = {{"a", "A"}, {"e", ""}, {"b", "B"}};
    box.value.selectedChoices = box.value.choices;
    CheckMultiSelectViewModel vm(box);
    // A blank value is shown as one space between its separators, which gives the two spaces in a
    // row. The text for a sub-form row skips the blank choice and gives "A, B".
    EXPECT_EQ(vm.displayText(), "A,  , B");
    FieldValueDictionary row{{FieldAccessPath::subFormField("sf", "e1", "m"), MultiSelectChoiceFieldValue{{}, box.value.choices, {}, false}}};
    EXPECT_EQ(vm.displayText(row, "e1", "sf"), "A, B");
    // The dictionary has a value for row e1 alone, so e2 has no text, which is not the same as an
    // empty one.
    EXPECT_EQ(vm.displayText(row, "e2", "sf"), std::nullopt);

    UserMultiSelectField users(formtest::named("u"));
    users.value.selectedChoices = {{"p", "Pat"}};
    CheckMultiSelectViewModel usersVm(users);
    EXPECT_FALSE(usersVm.isMultiSelect());
    // A users field starts with no choices to select from; Pat is known as a selection, but the
    // model does not carry the selected flag.
    EXPECT_FALSE(usersVm.selectedChoiceModels()[0].selected);
    EXPECT_TRUE(usersVm.isLookupfield);
}

TEST(ChoiceViewModel, FilterPathKeepsTheRowAndOtherRules) {
    DropdownField lookup(formtest::named("l"));
    RadioDropDownViewModel none(lookup);
    EXPECT_FALSE(none.filterFieldAccessPath(FieldAccessPath::field("l")));
    EXPECT_EQ(none.displayTitleName(), "Label of l");
    EXPECT_TRUE(none.canAllowOtherChoice());

    lookup.lookup.filterFields = {"country", "city"};
    RadioDropDownViewModel vm(lookup);
    // The first filter field, "country", is used and "city" is ignored. The path keeps its form: a
    // plain field leads to a plain field, and a field in row e1 of a sub-form leads to its
    // neighbour in the same row. A sub-field path gives nothing.
    EXPECT_EQ(vm.filterFieldAccessPath(FieldAccessPath::field("l")), FieldAccessPath::field("country"));
    EXPECT_EQ(vm.filterFieldAccessPath(FieldAccessPath::subFormField("sf", "e1", "l")),
              FieldAccessPath::subFormField("sf", "e1", "country"));
    EXPECT_FALSE(vm.filterFieldAccessPath(FieldAccessPath::subField("l", "x")));

    RadioDropDownViewModel emptyRadio{RadioField(formtest::named("r"))};
    // An empty radio field refuses "other" while the empty drop-down above accepts it, the same
    // split as in the row layout.
    EXPECT_FALSE(emptyRadio.canAllowOtherChoice());
}
