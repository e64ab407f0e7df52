// Sub-form rows that the screen changed, followed by the engine's form:
// bulk deletion from the highest row down, adding, updating and moving.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace rowoperations {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

class RowOperationsTest : public EngineFixture {
protected:
    // Builds a form with a text field "title" and a sub-form "items" whose rows carry only an id.
    // "title" serves the tests that need an existing field which is not a sub-form.
    std::shared_ptr<plexora::FormInteractor> withRows(std::vector<std::string> ids) {
        auto field = std::make_shared<SubFormField>(named("items"));
        for (auto& id : ids) field->appendEntry(SubFormEntry{id, {}, {}, {}});
        auto interactor = makeInteractor();
        interactor->setForm(makeForm({text("title", "Pump"), field}));
        return interactor;
    }
    static std::vector<std::string> rowsOf(const plexora::FormInteractor& interactor) {
        std::vector<std::string> ids;
        // The local copy of the form keeps the field alive while the raw pointer below is used.
        // The form must be set and hold "items", as neither is checked.
        const auto form = interactor.form();
        const auto* rows = dynamic_cast<const SubFormField*>(form->getField("items").get());
        for (const auto& entry : rows->getEntries()) ids.push_back(entry.entryId);
        return ids;
    }
};

TEST_F(RowOperationsTest, BulkDeletionRemovesTheChosenRowsInAnyOrderAndRecordsThem) {
    // Row numbers refer to the list before the deletion. For {1, 3}, taking row 1 first would
    // leave A, C, D with nothing at 3, so D would survive; from the highest down, D goes and then
    // B. In {7, -1, 2} the numbers outside the list are skipped and only C goes.
    struct Case {
        std::vector<int> chosen;
        std::vector<std::string> left;
    } cases[] = {
        {{3, 1}, {"A", "C"}},       {{1, 3}, {"A", "C"}},          {{0, 1, 2, 3}, {}},
        {{}, {"A", "B", "C", "D"}}, {{7, -1, 2}, {"A", "B", "D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.chosen));
        auto interactor = withRows({"A", "B", "C", "D"});
        // B is already recorded before the call, so the cases that delete it also meet an existing
        // key.
        interactor->subFormDeletedEntries = {{"B", ""}};
        interactor->subFormDeleteRows(c.chosen, "items");
        EXPECT_EQ(rowsOf(*interactor), c.left);
        for (const auto& [id, value] : interactor->subFormDeletedEntries) EXPECT_EQ(value, "") << id;
    }
    auto interactor = withRows({"A", "B", "C", "D"});
    interactor->subFormDeleteRows({3, 1}, "items");
    EXPECT_THAT(interactor->subFormDeletedEntries, UnorderedElementsAre(Pair("B", ""), Pair("D", "")));
}

TEST_F(RowOperationsTest, RowsAreAddedUpdatedAndMovedLikeTheListingShowsThem) {
    auto interactor = withRows({"A", "B", "C"});
    // Despite the name this moves a row: A is taken from 0 and put in at 2, giving B, C, A. An
    // exchange would give C, B, A.
    interactor->swapEntries(0, 2, "items");
    EXPECT_THAT(rowsOf(*interactor), ElementsAre("B", "C", "A"));
    interactor->subFormAddEntry(SubFormEntry{"D", {}, {}, {}}, "items");
    EXPECT_THAT(rowsOf(*interactor), ElementsAre("B", "C", "A", "D"));

    SubFormEntry edited{"C", {}, {}, {}};
    edited.values[FieldAccessPath::subFormField("items", "C", "name")] = TextFieldValue{"valve"};
    interactor->subFormUpdateEntry(edited, "items");
    // An update for an id that is not in the list is dropped, not appended as a new row.
    interactor->subFormUpdateEntry(SubFormEntry{"gone", {}, {}, {}}, "items");
    const auto form = interactor->form();
    const auto* rows = dynamic_cast<const SubFormField*>(form->getField("items").get());
    EXPECT_EQ(*rows->getEntry("C"), edited);
    EXPECT_EQ(rows->getEntry("gone"), nullptr) << "an edit does not bring a row back";
    EXPECT_EQ(textOf(*form, "title"), "Pump");
}

TEST_F(RowOperationsTest, ANameThatIsNoSubFormOrNoFormChangesNothing) {
    auto interactor = withRows({"A", "B"});
    // "title" exists but is no sub-form, while "nothing" is no field at all. Both must leave the
    // rows and the record of deletions alone.
    interactor->subFormDeleteRows({0}, "title");
    interactor->subFormDeleteRows({0}, "nothing");
    interactor->swapEntries(0, 1, "title");
    EXPECT_THAT(rowsOf(*interactor), ElementsAre("A", "B"));
    EXPECT_TRUE(interactor->subFormDeletedEntries.empty());
    // Without a form the calls must return quietly and must not create one to hold the row.
    auto empty = makeInteractor();
    empty->subFormDeleteRows({0}, "items");
    empty->subFormAddEntry(SubFormEntry{"X", {}, {}, {}}, "items");
    EXPECT_FALSE(empty->form());
}

}  // namespace rowoperations
}  // namespace enginetest
