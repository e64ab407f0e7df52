/*
 * Checks the list that choice view models keep over a field's choices. The list shares the
 * choices' storage and holds selection and loading state beside it, so several view models can
 * stand on one set of choices with different selections. Changing that state leaves the storage
 * shared, while adding a choice splits it off. The second test turns plain models into the list
 * and back to show that no flag or text is lost.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"

using namespace RIRavaRodidirov;
using namespace plexora;

namespace {

// Joins the keys in list order, so "ac" means that a and c are selected and b is not.
std::string selectedKeys(const ChoiceModelList& list) {
    std::string out;
    for (const auto& model : list)
        if (model.selected) out += model.key;
    return out;
}

}  // namespace

// The view model's choices are the field's list, not a copy of it; a change
// on either side leaves the other as it was.
TEST(ChoiceModelList, ViewModelsShareTheFieldsChoicesUntilOneChanges) {
    DropdownField dropdown(formtest::named("d"));
    dropdown.value.choices = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
    dropdown.value.selectedChoice = Choice{"b", "B"};
    RadioDropDownViewModel single(dropdown);
    EXPECT_TRUE(single.choiceModels().choices().sharesStorageWith(dropdown.value.choices));
    EXPECT_EQ(selectedKeys(single.choiceModels()), "b");

    MultiSelectField multi(formtest::named("m"));
    // The second field takes over the dropdown's list, so two fields and two view models now stand
    // on the same storage.
    multi.value.choices = dropdown.value.choices;
    multi.value.selectedChoices = {{"a", "A"}, {"c", "C"}};
    CheckMultiSelectViewModel several(multi);
    EXPECT_TRUE(several.choiceModels().choices().sharesStorageWith(dropdown.value.choices));
    EXPECT_EQ(selectedKeys(several.choiceModels()), "ac");

    // A loader or a new selection is the view model's own.
    single.setLoading(true, std::string("c"));
    // Selecting a drops b, as this view model holds one selection. The loader on c, at index 2,
    // was set before and must survive the new selection.
    single.setSelectedChoice(ChoiceModel{.selected = true, .key = "a", .value = "A"});
    EXPECT_EQ(selectedKeys(single.choiceModels()), "a");
    EXPECT_TRUE(single.choiceModels()[2].isLoading);
    EXPECT_TRUE(single.choiceModels().choices().sharesStorageWith(dropdown.value.choices));
    EXPECT_EQ(selectedKeys(several.choiceModels()), "ac");

    // An added choice takes a list of its own.
    single.manager.models.push_back(ChoiceModel{.allowsDeselection = true, .key = "n", .value = "New"});
    EXPECT_EQ(single.choiceModels().size(), 4u);
    EXPECT_FALSE(single.choiceModels().choices().sharesStorageWith(dropdown.value.choices));
    EXPECT_EQ(dropdown.value.choices.size(), 3u);
    EXPECT_EQ(several.choiceModels().size(), 3u);
}

TEST(ChoiceModelList, KeepsEveryModelAsGiven) {
    // Each model sets a different mix of flags, so one that is dropped or swapped in the
    // conversion shows up.
    const ChoiceModels models{
        ChoiceModel{.isLoading = true, .allowsDeselection = true, .key = "a", .value = "A"},
        ChoiceModel::placeholder(),
        ChoiceModel{.selected = true, .isOtherChoice = true, .key = "o", .value = "typed"},
    };
    const ChoiceModelList list(models);
    const ChoiceModels back = list;
    // The loop indexes both lists by the same counter, so a differing size has to stop the test
    // first.
    ASSERT_EQ(back.size(), models.size());
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].isLoading, models[i].isLoading);
        EXPECT_EQ(back[i].empty, models[i].empty);
        EXPECT_EQ(back[i].allowsDeselection, models[i].allowsDeselection);
        EXPECT_EQ(back[i].selected, models[i].selected);
        EXPECT_EQ(back[i].isOtherChoice, models[i].isOtherChoice);
        EXPECT_EQ(back[i].key, models[i].key);
        EXPECT_EQ(back[i].value, models[i].value);
    }
    EXPECT_EQ(list.back().value, "typed");
    // Three models take the indexes 0 to 2, which makes 3 the first one out of range.
    EXPECT_THROW(list.at(3), std::out_of_range);

    // Equal as the models are: by key and placeholder flag.
    const ChoiceModels sameKeys{ChoiceModel{.key = "a", .value = "other text"}, ChoiceModel::placeholder(),
                                ChoiceModel{.key = "o"}};
    EXPECT_EQ(list, ChoiceModelList(sameKeys));
    // The middle choice is blank but is not a placeholder, so the lists differ although a and o
    // match.
    EXPECT_FALSE(list == ChoiceModelList(makeChoiceModels({{"a", "A"}, {}, {"o", "typed"}}, {})));
}
