/*
 * Covers how choice lists and CRM record lists grow page by page, and how selections in them are
 * changed. A full page leaves a list open for more and a short or empty one completes it; a
 * dynamic lookup in a sub-form puts its page into the row that asked. The selection tests use the
 * results to tell a real change from a repeated one, then read the base or shown view model to
 * confirm the state. Several tests apply updates in sequence to one field, so later expectations
 * include what earlier calls added.
 */
#include <gtest/gtest.h>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"

using namespace dstest;

namespace {

using Pages = DataSourceTest;
using ChoiceEdits = DataSourceTest;

// Keys are the prefix and an index, so page("k", 2) holds k0 and k1, and a count of 0 gives an
// empty page.
ChoiceModels page(const std::string& prefix, int count) {
    std::vector<Choice> choices;
    for (int i = 0; i < count; ++i) choices.push_back(c(prefix + std::to_string(i)));
    return makeChoiceModels(choices, {.allowsDeselection = true});
}

// An empty value turns into a label made from the key: model("a") reads "Label a". The result of
// make is dereferenced at once, so the key must be one it accepts.
ChoiceModel model(const std::string& key, const std::string& value = "") {
    return *ChoiceModel::make(Choice{key, value.empty() ? "Label " + key : value},
                              {.allowsDeselection = true});
}

}  // namespace

TEST_F(Pages, ChoicePagesAppendAndTheLastShortPageCompletesTheList) {
    load();
    const int limit = CoreConstants::choiceFetchLimit;
    auto pick = Path::field("Pick");
    auto full = dataSource->updateChoiceChanges(pick, page("p", limit));
    EXPECT_TRUE(full.position);
    EXPECT_EQ(full.viewModel.as<RadioDropDownViewModel>()->loadMore, LoadMore::canLoad);
    // The full page could have been followed by more, so it takes an empty page to complete the
    // list.
    dataSource->updateChoiceChanges(pick, ChoiceModels{});
    const auto& vm = baseAs<RadioDropDownViewModel>("Pick");
    EXPECT_EQ(vm.loadMore, LoadMore::loaded);
    // The two extra models are those Pick held before the first page; the empty page added none.
    EXPECT_EQ(vm.manager.models.size(), static_cast<std::size_t>(limit) + 2);

    // Overlapping pages keep both copies; a key already selected shows selected.
    dataSource->updateSingleSelectChoiceChanges(pick, model("a"));
    // This page is empty. The second copy of "a" comes from the next call and shows as selected
    // because its key is already the selected one.
    dataSource->updateChoiceChanges(pick, page("a", 0));
    dataSource->updateChoiceChanges(pick, makeChoiceModels({c("a")}, {.allowsDeselection = true}));
    const auto& after = baseAs<RadioDropDownViewModel>("Pick").manager.models;
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const ChoiceModel& m) { return m.key == "a"; }), 2);
    EXPECT_TRUE(after.back().selected);
}

TEST_F(Pages, NewLookupRecordJoinsOnlyACompleteList) {
    load();
    auto pick = Path::field("Pick");
    // Pick can still load more at this point, so the new record is not added. After a one-choice
    // page completes the list, the same call appends it at the end.
    EXPECT_FALSE(dataSource->updateChoiceChanges(pick, model("new")).viewModel);
    dataSource->updateChoiceChanges(pick, page("p", 1));
    auto added = dataSource->updateChoiceChanges(pick, model("new"));
    EXPECT_TRUE(added.position);
    EXPECT_EQ(keys(baseAs<RadioDropDownViewModel>("Pick").manager.models).back(), "new");
    EXPECT_FALSE(dataSource->updateChoiceChanges(Path::field("A"), page("p", 1)).viewModel);
}

TEST_F(Pages, DynamicLookupPagesGoIntoTheirRow) {
    Form f = changed<SubFormField>(sampleForm(), "Rows", [](SubFormField& s) {
        // getField gives a const field, so the template is copied, changed and put back. The cast
        // to a reference throws if Kind is not a dropdown.
        auto kind = mutableCopy(dynamic_cast<const DropdownField&>(*s.getField("Kind")));
        kind->lookup.isLookupField = true;
        kind->lookup.isDynamicLookup = true;
        s.replaceField(kind);
        // The rows start with different choices, x and y, so a page that landed in the wrong row
        // would show.
        s.updateEntry("r1", Path::subFormField("Rows", "r1", "Kind"), SingleSelectChoiceFieldValue{{c("x")}, {}});
        s.appendEntry(SubFormEntry{"r2", {{Path::subFormField("Rows", "r2", "Kind"), SingleSelectChoiceFieldValue{{c("y")}, {}}}}, {}, {}});
    });
    load(f);
    auto kind = Path::subFormField("Rows", "r1", "Kind");
    ASSERT_TRUE(dataSource->getViewModel(kind).as<ChoiceViewModelProtocol>()->isDynamicLookup);
    auto result = dataSource->updateChoiceChanges(kind, page("k", 2));
    EXPECT_EQ(result.position, dataSource->shownPosition(Path::field("Rows")));
    // Collects the keys of all single-select values in the row, so it equals Kind's list while the
    // row has no other such value.
    auto rowChoices = [&](int row) {
        const auto& values = subFormRows().records[static_cast<std::size_t>(row)].entry.values;
        std::vector<std::string> out;
        for (const auto& v : values)
            if (auto single = std::get_if<SingleSelectChoiceFieldValue>(&v.second))
                for (const auto& ch : single->choices) out.push_back(ch.key);
        return out;
    };
    EXPECT_EQ(rowChoices(0), (std::vector<std::string>{"x", "k0", "k1"}));
    EXPECT_EQ(rowChoices(1), (std::vector<std::string>{"y"}));
    // Asking for the view model by the row's path gives that row's choices, including the new
    // page.
    EXPECT_EQ(keys(dataSource->getViewModel(kind).as<ChoiceViewModelProtocol>()->choiceModels()),
              (std::vector<std::string>{"x", "k0", "k1"}));
}

TEST_F(Pages, CrmPagesCompleteOnAShortTotalOrAnEmptyPage) {
    auto crm = std::make_shared<CRMField>(at("Lead"));
    load(Form({crm}));
    const int limit = CoreConstants::crmChoiceFetchLimit;
    auto records = [](int count) {
        std::vector<CRMRecordViewModel> out;
        for (int i = 0; i < count; ++i) out.emplace_back(CRMFieldValue{"Lead " + std::to_string(i), std::to_string(i), {}, {}}, ModuleType::leads);
        return out;
    };
    struct Case {
        int pageSize;
        LoadMore after;
    };
    // The pages go to the same field one after another. The last one is appended although the list
    // is already complete, and its ids 0 to 2 repeat earlier ones without being merged, which
    // gives limit + 0 + 3 records.
    for (Case k : {Case{limit, LoadMore::canLoad}, Case{0, LoadMore::loaded}, Case{3, LoadMore::loaded}}) {
        SCOPED_TRACE(k.pageSize);
        auto result = dataSource->updateCrmChanges(Path::field("Lead"), records(k.pageSize));
        EXPECT_EQ(result.viewModel.as<CRMViewModel>()->loadMore, k.after);
    }
    EXPECT_EQ(baseAs<CRMViewModel>("Lead").records.size(), static_cast<std::size_t>(limit) + 3);
}

TEST_F(ChoiceEdits, SingleAndMultipleSelections) {
    load();
    auto pick = Path::field("Pick");
    EXPECT_TRUE(dataSource->updateSingleSelectChoiceChanges(pick, model("a")));
    // The same key with another label is the same choice.
    EXPECT_FALSE(dataSource->updateSingleSelectChoiceChanges(pick, model("a", "Other label")));
    EXPECT_TRUE(dataSource->updateSingleSelectChoiceChanges(pick, std::nullopt));
    EXPECT_TRUE(shown("Pick").as<RadioDropDownViewModel>()->manager.selectedModels.empty());

    auto many = Path::field("Many");
    EXPECT_TRUE(dataSource->updateMultiSelectChoiceChanges(many, {model("a"), model("b")}));
    // The same keys in the same order are no change, but swapping them is, and the new order is
    // kept.
    EXPECT_FALSE(dataSource->updateMultiSelectChoiceChanges(many, {model("a"), model("b")}));
    EXPECT_TRUE(dataSource->updateMultiSelectChoiceChanges(many, {model("b"), model("a")}));
    const auto& selected = baseAs<CheckMultiSelectViewModel>("Many").manager.selectedModels;
    EXPECT_EQ(keys(selected), (std::vector<std::string>{"b", "a"}));
    // The models passed in do not set the selected flag, so the update has to set it.
    EXPECT_TRUE(std::all_of(selected.begin(), selected.end(), [](const ChoiceModel& m) { return m.selected; }));
}

TEST_F(ChoiceEdits, OtherChoiceTextAndItsRemoval) {
    auto pick = std::make_shared<DropdownField>(at("Pick"));
    pick->value.choices = {c("a")};
    pick->allowOther = true;
    load(Form({pick}));
    auto path = Path::field("Pick");
    // The other choice is not selected yet, so the text has nowhere to go: the view model comes
    // back without a position.
    auto none = dataSource->updateSingleSelectOtherChoiceChanges(path, std::string("typed"), false);
    EXPECT_TRUE(none.viewModel);
    EXPECT_FALSE(none.position);

    ChoiceModel other =
        *ChoiceModel::make(Choice{ChoiceModel::OTHER_CHOICE_KEY(), ""},
                           {.allowsDeselection = true, .selected = true, .isOtherChoice = true});
    EXPECT_TRUE(dataSource->updateSingleSelectChoiceChanges(path, other));
    // Selecting the other choice again still reports a change, unlike an ordinary choice with the
    // same key.
    EXPECT_TRUE(dataSource->updateSingleSelectChoiceChanges(path, other));
    auto typed = dataSource->updateSingleSelectOtherChoiceChanges(path, std::string("Blue"), false);
    EXPECT_TRUE(typed.position);
    EXPECT_EQ(baseAs<RadioDropDownViewModel>("Pick").manager.selectedModels.front().value, "Blue");
    // Repeating the same text changes nothing, so there is no position to refresh.
    EXPECT_FALSE(dataSource->updateSingleSelectOtherChoiceChanges(path, std::string("Blue"), false).position);
    // No text and a true last argument take the other choice out of the selection.
    auto dropped = dataSource->updateSingleSelectOtherChoiceChanges(path, std::nullopt, true);
    EXPECT_TRUE(dropped.position);
    EXPECT_TRUE(baseAs<RadioDropDownViewModel>("Pick").manager.selectedModels.empty());
}

TEST_F(ChoiceEdits, CrmDetailsAreKeptOnlyForTheSelectedRecord) {
    load(Form({std::make_shared<CRMField>(at("Lead"))}));
    auto lead = Path::field("Lead");
    CRMFieldValue ann{"Ann", "7", {Choice{"Phone", "123"}}, ModuleType::contacts};
    EXPECT_TRUE(dataSource->updateCrmChanges(lead, CRMRecordViewModel(ann, ModuleType::leads)));
    // Selecting the same CRM record twice reports a change both times.
    EXPECT_TRUE(dataSource->updateCrmChanges(lead, CRMRecordViewModel(ann, ModuleType::leads)));
    // Record 7 is selected, so details for record 8 are dropped.
    auto other = dataSource->updateCrmRecord(lead, "8", {CRMFieldValue{"Bo", "8", {}, ModuleType::leads}});
    EXPECT_FALSE(other.crmRecord);
    auto details = dataSource->updateCrmRecord(lead, "7", {ann});
    ASSERT_TRUE(details.crmRecord);
    // The returned record takes its type from the field's module, although the details passed in
    // say contacts.
    EXPECT_EQ(details.crmRecord->type, baseAs<CRMViewModel>("Lead").moduleType);
    EXPECT_EQ(baseAs<CRMViewModel>("Lead").selectedRecord->fieldValuePairs, ann.keyvaluePairs);
}
