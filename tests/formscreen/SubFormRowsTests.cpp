// Rows changed in the rows listing or a row editor, as the form's two copies
// then hold them: the screen's (the data source) and the engine's form. Rows
// are named by entry id, so copies whose orders differ still change alike.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace subformrows {

using namespace formscreen;
using ::testing::ElementsAre;
namespace rr = RIRavaRodidirov;

class SubFormRowsTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        const auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
                {"type": "subForm", "linkName": "parts", "displayName": "Parts",
                 "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part"}],
                 "rows": [{"entryId": "a", "values": {"part_name": "Valve"}},
                          {"entryId": "b", "values": {"part_name": "Gasket"}},
                          {"entryId": "c", "values": {"part_name": "Seal"}},
                          {"entryId": "d", "values": {"part_name": "Hose"}}]}]})");
        engine = std::make_shared<plexora::FormInteractor>(plexora::FormInteractor::Configuration{
            .form = form, .accessType = rr::FormAccessType::newRecord});
        engine->setForm(form);
        view = std::make_shared<RecordingView>();
        presenter = std::make_shared<plexora::FormPresenter>(
            view, engine, std::make_shared<RecordingRouter>(), plexora::FormPresenter::Options{});
        engine->presenter = presenter;
        presenter->loadView(form, {});
    }
    plexora::SubFormViewModel screenCopy() const {
        return *presenter->dataSource()
                    ->getViewModel(rr::FieldAccessPath::field("parts"))
                    .as<plexora::SubFormViewModel>();
    }
    static std::vector<std::string> ids(const plexora::SubFormViewModel& rows) {
        std::vector<std::string> out;
        for (const auto& record : rows.records) out.push_back(record.entry.entryId);
        return out;
    }
    std::vector<std::string> engineIds() const {
        std::vector<std::string> out;
        const auto form = engine->form();
        const auto* rows = dynamic_cast<const rr::SubFormField*>(form->getField("parts").get());
        for (const auto& entry : rows->getEntries()) out.push_back(entry.entryId);
        return out;
    }
    static plexora::SubFormRecordViewModel row(const plexora::SubFormViewModel& rows, const std::string& id,
                                               const std::string& part) {
        for (auto record : rows.records) {
            if (record.entry.entryId != id) continue;
            record.entry.values[rr::FieldAccessPath::subFormField("parts", id, "part_name")] =
                rr::TextFieldValue{part};
            return record;
        }
        auto record = rows.records.front();
        record.entry = rr::SubFormEntry{id, {}, {}, {}};
        record.entry.values[rr::FieldAccessPath::subFormField("parts", id, "part_name")] =
            rr::TextFieldValue{part};
        return record;
    }

    std::shared_ptr<plexora::FormInteractor> engine;
    std::shared_ptr<RecordingView> view;
    std::shared_ptr<plexora::FormPresenter> presenter;
};

TEST_F(SubFormRowsTest, AMoveAcrossThreeRowsGivesOneOrderInEveryCopy) {
    // The listing moved its first row below the third.
    auto listing = screenCopy();
    auto moved = listing.records[0];
    listing.records.erase(listing.records.begin());
    listing.records.insert(listing.records.begin() + 2, moved);
    presenter->swapEntries("a", 2, listing);
    EXPECT_THAT(ids(screenCopy()), ElementsAre("b", "c", "a", "d"));
    EXPECT_THAT(engineIds(), ElementsAre("b", "c", "a", "d"));
}

TEST_F(SubFormRowsTest, AMoveKeepsWhatAWorkflowWroteIntoTheScreensCopy) {
    auto listing = screenCopy();
    // A workflow renamed row d in the form meanwhile; the listing's copy is older.
    presenter->updateRecord(row(screenCopy(), "d", "Hose 2m"), screenCopy());
    auto moved = listing.records[3];
    listing.records.erase(listing.records.begin() + 3);
    listing.records.insert(listing.records.begin(), moved);
    presenter->swapEntries("d", 0, listing);
    const auto rows = screenCopy();
    EXPECT_THAT(ids(rows), ElementsAre("d", "a", "b", "c"));
    const auto& part =
        rows.records[0].entry.values.at(rr::FieldAccessPath::subFormField("parts", "d", "part_name"));
    EXPECT_EQ(std::get<rr::TextFieldValue>(part).value, "Hose 2m");
}

TEST_F(SubFormRowsTest, RowsAreDeletedByEntryIdWhateverTheListingsOrder) {
    // The listing shows the rows in another order than the form holds them.
    auto listing = screenCopy();
    std::swap(listing.records[0], listing.records[3]);  // d b c a
    presenter->deleteRecords({"b", "a"}, listing);
    EXPECT_THAT(ids(screenCopy()), ElementsAre("c", "d"));
    EXPECT_THAT(engineIds(), ElementsAre("c", "d"));
}

TEST_F(SubFormRowsTest, ASubmittedRowReplacesItsRowByEntryIdInBothCopies) {
    presenter->submitted(screenCopy(), row(screenCopy(), "b", "Gasket XL"));
    presenter->submitted(screenCopy(), row(screenCopy(), "e", "Clamp"));
    EXPECT_THAT(ids(screenCopy()), ElementsAre("a", "b", "c", "d", "e"));
    EXPECT_THAT(engineIds(), ElementsAre("a", "b", "c", "d", "e"));
    const auto form = engine->form();
    const auto* rows = dynamic_cast<const rr::SubFormField*>(form->getField("parts").get());
    const auto* edited = rows->getEntry("b");
    ASSERT_TRUE(edited);
    const auto& part = edited->values.at(rr::FieldAccessPath::subFormField("parts", "b", "part_name"));
    EXPECT_EQ(std::get<rr::TextFieldValue>(part).value, "Gasket XL");
}

TEST_F(SubFormRowsTest, UnknownEntriesAndPlacesOutsideTheRowsChangeNothing) {
    presenter->deleteRecords({"gone", ""}, screenCopy());
    presenter->swapEntries("a", 12, screenCopy());
    presenter->swapEntries("gone", 0, screenCopy());
    EXPECT_THAT(ids(screenCopy()), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(engineIds(), ElementsAre("a", "b", "c", "d"));
}

}  // namespace subformrows
