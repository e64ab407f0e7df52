// A row added or deleted from the rows listing of a sub-form with workflows:
// the listing waits for the form's report, which comes through the local
// backend's workflow answer, also when the workflow cannot run.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rowworkflowscreen {

using namespace formscreen;
using ::testing::ElementsAre;
namespace rr = RIRavaRodidirov;

// The open rows listing as the form feeds it: what it hears, and its own
// copy of the rows (in an order of its own).
struct RecordingListing final : plexora::SubFormReportCallBackDelegate {
    std::optional<plexora::SubFormViewModel> shown;
    std::vector<std::string> heard;
    std::optional<plexora::SubFormViewModel> subFormViewModel() const override { return shown; }
    std::shared_ptr<plexora::SubFormCallBackDelegate> subFormCallBack() const override { return nullptr; }
    std::shared_ptr<plexora::SubFormCallBackDelegate> inlineRowEditor() const override { return nullptr; }
    bool isScreenAlive() const override { return true; }
    void workFlowActionsCompleted(const plexora::SubFormViewModel&) override {}
    void modifyToCurrentSenario(const plexora::SubFormViewModel&) override {}
    void setRecordExpanded(int) override {}
    void updateProgress(float, const FieldAccessPath&) override {}
    void changeLoader(const FieldAccessPath&, const std::optional<std::string>&, bool) override {}
    void changeLocationLoader(const FieldAccessPath&, bool) override {}
    void addedEntry(const rr::SubFormEntry& entry, const plexora::SubFormViewModel& rows) override {
        heard.push_back("added " + entry.entryId + " of " + std::to_string(rows.records.size()));
    }
    void deletedEntry(const std::string& entryId, const plexora::SubFormViewModel& rows) override {
        heard.push_back("deleted " + entryId + ", " + std::to_string(rows.records.size()) + " left");
    }
};

class RowWorkflowScreenTest : public FormScreenFixture {
protected:
    void build(rr::FormAccessType accessType) {
        auto form = parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
                {"type": "subForm", "linkName": "parts", "displayName": "Parts",
                 "onAddRow": true, "onDeleteRow": true,
                 "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part"}],
                 "rows": [{"entryId": "a", "values": {"part_name": "Valve"}},
                          {"entryId": "b", "values": {"part_name": "Gasket"}},
                          {"entryId": "c", "values": {"part_name": "Seal"}}]}]})");
        form.accessType = accessType;
        engine = std::make_shared<plexora::FormInteractor>(
            plexora::FormInteractor::Configuration{.form = form, .accessType = accessType});
        engine->setForm(form);
        router = std::make_shared<RecordingRouter>();
        presenter = std::make_shared<plexora::FormPresenter>(std::make_shared<RecordingView>(), engine,
                                                             router, plexora::FormPresenter::Options{});
        engine->presenter = presenter;
        presenter->loadView(form, {});
        listing->shown = screenCopy();
        router->listing = listing;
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

    std::shared_ptr<plexora::FormInteractor> engine;
    std::shared_ptr<RecordingRouter> router;
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::shared_ptr<RecordingListing> listing = std::make_shared<RecordingListing>();
};

TEST_F(RowWorkflowScreenTest, TheListingHearsItsRowDeletedOnlyWhenTheWorkflowAnswers) {
    build(rr::FormAccessType::newRecord);
    // The listing shows c first; the form holds it third.
    listing->shown->swapRecords(2, 0);
    presenter->deleteRecord("c", *listing->shown);
    EXPECT_TRUE(listing->heard.empty()) << "the workflow runs first";
    EXPECT_THAT(engineIds(), ElementsAre("a", "b", "c"));
    settle();
    EXPECT_THAT(listing->heard, ElementsAre("deleted c, 2 left"));
    EXPECT_THAT(ids(screenCopy()), ElementsAre("a", "b"));
    EXPECT_THAT(engineIds(), ElementsAre("a", "b"));
}

TEST_F(RowWorkflowScreenTest, AnAddedRowReachesTheListingThroughTheWorkflow) {
    build(rr::FormAccessType::newRecord);
    auto record = screenCopy().records.front();
    record.entry = rr::SubFormEntry{"n", {}, {}, {}};
    presenter->addRecord(record, screenCopy());
    EXPECT_THAT(ids(screenCopy()), ElementsAre("a", "b", "c", "n")) << "the screen shows the row at once";
    settle();
    EXPECT_THAT(listing->heard, ElementsAre("added n of 4"));
    EXPECT_THAT(engineIds(), ElementsAre("a", "b", "c", "n"));
}

// A bulk edit has no workflow variant, and an offline device gets no answer:
// the listing must still hear the end of each request.
TEST_F(RowWorkflowScreenTest, AWorkflowThatCannotRunStillEndsTheListingsWait) {
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "bulk edit");
        listing = std::make_shared<RecordingListing>();
        build(offline ? rr::FormAccessType::newRecord : rr::FormAccessType::bulkEdit);
        rr::setNetworkAvailable(!offline);
        auto record = screenCopy().records.front();
        record.entry = rr::SubFormEntry{"n", {}, {}, {}};
        presenter->addRecord(record, screenCopy());
        presenter->deleteRecord("b", screenCopy());
        settle();
        EXPECT_THAT(listing->heard, ElementsAre("added n of 4", "deleted b, 3 left"));
        EXPECT_THAT(engineIds(), ElementsAre("a", "c", "n"));
        rr::setNetworkAvailable(true);
    }
}

}  // namespace rowworkflowscreen
