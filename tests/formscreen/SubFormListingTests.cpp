// The rows listing of a sub-form field opened from a live form, with the
// real form presenter and engine behind it: opening, adding and editing a
// row, deleting one or several, reordering, and the form's answers. After
// every change the listing, the form's data source and the engine hold the
// same rows in the same order.
#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormImageLabelView.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportCell.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportViewController.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"
#include "support/FaultyCore.h"

#include "Foundation/Data.h"
#include "UIKit/Keyboard.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"

#include <algorithm>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace subformlisting {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using faults::Trial;
using faults::trialName;
using Foundation::IndexPath;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// In seconds, as the tool-tip test's waits are. It has to be longer than the script's time-out, or
// the stalled round would be checked while the listing is still entitled to wait.
constexpr double pastTheTimeout = 61;

// The three strings are pasted into the JSON as they stand. The settings follow a finished
// property and the extra fields follow a finished object, so when not empty they must begin with a
// comma, as in `, "viewType": 1`. The rows sit alone between brackets and take no leading comma;
// an empty string there gives a field without rows.
std::string partsForm(const std::string& settings, const std::string& rows,
                      const std::string& moreFields = "") {
    return R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
        "buttons": [], "fields": [
        {"type": "subForm", "linkName": "parts", "displayName": "Parts used")" +
           settings + R"(,
         "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part"})" +
           moreFields + R"(],
         "rows": [)" +
           rows + "]}]}";
}

// The table shows one section per row, so a, b, c and d stand at sections 0 to 3 when the listing
// opens. The indices used in the tests count on that: index 1 is b, the Gasket.
const char* const kFourRows = R"({"entryId": "a", "values": {"part_name": "Valve"}},
    {"entryId": "b", "values": {"part_name": "Gasket"}},
    {"entryId": "c", "values": {"part_name": "Seal"}},
    {"entryId": "d", "values": {"part_name": "Hose"}})";

// A test calls open() and then works either through the driver, as a user would, or straight on
// the listing's presenter where a step must be taken without its button. A later open() points the
// members at a new module, so a test may loop over settings.
class SubFormListingTest : public FormScreenFixture {
protected:
    // The assertion in here returns from open() and not from the test that called it. After a
    // failure `rows` still holds what it held before, so a caller that must not go on checks
    // HasFatalFailure() or asserts on the listing.
    void open(const std::string& settings, const std::string& rowsJson = kFourRows,
              const std::string& moreFields = "",
              rr::FormAccessType accessType = rr::FormAccessType::newRecord) {
        auto definition = parseForm(partsForm(settings, rowsJson, moreFields));
        // The access type goes into both the definition and the module options, so that the two
        // halves of the module are built for the same way of opening.
        definition.accessType = accessType;
        plexora::FormRouter::ModuleOptions options;
        options.accessType = accessType;
        // Opened from a report to add to it or to edit its record.
        if (accessType == rr::FormAccessType::reportAddRecord || accessType == rr::FormAccessType::editRecord)
            options.viewLinkName = "All_Visits";
        // Editing a record needs the record's id besides the report's name; adding from a report
        // has the name alone, as there is no record yet.
        if (accessType == rr::FormAccessType::editRecord) options.recordLinkId = "4100";
        form = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(definition, options));
        // The form must be on the navigation stack before its field is tapped, because the listing
        // is then picked up as the stack's top controller.
        showOnStack(form);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
        presenter->fieldEditor()->tapped(
            presenter->dataSource()->getViewModel(rr::FieldAccessPath::field("parts")), nullptr);
        // Gives the push time to finish before the top controller is read.
        driver->advance(1);
        listing =
            std::dynamic_pointer_cast<plexora::SubFormReportViewController>(navigation->topViewController());
        ASSERT_TRUE(listing) << "the rows listing is pushed";
        rows = listing->presenter();
    }
    // Reads the presenter's rows and not the cells, so agreement here says nothing about what the
    // screen shows; tests that care about the screen look at texts() or at the cells as well.
    std::vector<std::string> listedIds() const {
        std::vector<std::string> out;
        for (const auto& row : rows->listedSubForm().records) out.push_back(row.entry.entryId);
        return out;
    }
    std::vector<std::string> formIds() const {
        std::vector<std::string> out;
        // The view model is looked up by path at each call, so the ids are those the data source
        // holds now, even if a change put another view model in place of the earlier one.
        const auto viewModel = presenter->dataSource()->getViewModel(rr::FieldAccessPath::field("parts"));
        for (const auto& row : viewModel.as<plexora::SubFormViewModel>()->records)
            out.push_back(row.entry.entryId);
        return out;
    }
    std::vector<std::string> engineIds() const {
        std::vector<std::string> out;
        const auto engineForm = presenter->interactor()->form();
        // The cast relies on "parts" being a sub-form field, which partsForm() sees to.
        const auto* field = dynamic_cast<const rr::SubFormField*>(engineForm->getField("parts").get());
        for (const auto& entry : field->getEntries()) out.push_back(entry.entryId);
        return out;
    }
    // The three copies agree.
    void expectRows(const std::vector<std::string>& ids) {
        // Expectations and not assertions, so one failure still reports the other two copies.
        // Where a new row's id can't be known beforehand, callers pass listedIds() itself: the
        // first comparison then holds trivially and the other two measure the form and the engine
        // against the listing.
        EXPECT_EQ(listedIds(), ids) << "the listing";
        EXPECT_EQ(formIds(), ids) << "the form's data source";
        EXPECT_EQ(engineIds(), ids) << "the engine";
    }
    UIKit::UITableView& table() { return *listing->tableView(); }
    // The table's reorder recogniser, if it has one.
    std::shared_ptr<UIKit::UIGestureRecognizer> longPress() {
        // Looked for by type. The result is null when no recogniser matches, so tests assert on it
        // before they simulate a press.
        for (const auto& recogniser : table().gestureRecognizers())
            if (std::dynamic_pointer_cast<UIKit::UILongPressGestureRecognizer>(recogniser)) return recogniser;
        return nullptr;
    }
    // The row number is 0 for every record, since the section is what tells records apart. The
    // point is in the table's own coordinates, the ones the simulated presses are given in.
    UIKit::CGPoint centre(long section) {
        const auto frame = table().rectForRow(IndexPath::forRow(0, section));
        return {frame.midX(), frame.midY()};
    }

    // These are strong references to the latest module. A test that checks whether a module is
    // freed has to let go of its members first.
    std::shared_ptr<plexora::FormViewController> form;
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::shared_ptr<plexora::SubFormReportViewController> listing;
    std::shared_ptr<plexora::SubFormReportPresenter> rows;
    bool wheelTurning() {
        return driver->findView([this](const UIKit::UIView& view) {
            const auto* wheel = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
            // An animating wheel counts only if it can be seen, so one left running inside a
            // hidden view is not reported.
            return wheel && wheel->isAnimating() && driver->isVisible(view);
        }) != nullptr;
    }
};

TEST_F(SubFormListingTest, AnAddedRowIsTypedIntoSubmittedAndReachesTheForm) {
    // With view type 1 a row is edited in a screen of its own; with 0, used by the inline tests,
    // it expands in place in the listing.
    open(R"(, "viewType": 1)");
    EXPECT_THAT(texts(), IsSupersetOf({"Parts used", "Valve", "Gasket", "Seal", "Hose"}));
    ASSERT_TRUE(driver->tapBarButton("subform_add"));
    driver->advance(1);
    // A new row's editor is presented inside a navigation controller of its own, so it has to be
    // unwrapped from there; it is not on the form's stack.
    auto editor = std::dynamic_pointer_cast<plexora::SubFormViewController>(
        std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController())
            ->topViewController());
    ASSERT_TRUE(editor) << "a new row opens in the row editor";
    ASSERT_TRUE(driver->typeInto("Part", "Clamp"));
    ASSERT_TRUE(driver->pressReturn());
    ASSERT_TRUE(driver->tapBarButton("Done"));
    driver->advance(1);
    settle();
    EXPECT_FALSE(driver->presentedController());
    EXPECT_THAT(texts(), IsSupersetOf({"Valve", "Hose", "Clamp"}));
    // The count is checked separately because expectRows(listedIds()) would also pass if the row
    // had been added nowhere. Four rows and the new one make 5.
    ASSERT_EQ(listedIds().size(), 5u);
    expectRows(listedIds());
    // The form holds the typed value in the new row.
    const auto newId = listedIds().back();
    const auto engineForm = presenter->interactor()->form();
    const auto* field = dynamic_cast<const rr::SubFormField*>(engineForm->getField("parts").get());
    // Values are keyed by a path that includes the row's entry id, so the lookup needs the id the
    // new row was given. at() throws when the key is missing, which fails the test as a wrong
    // value would.
    const auto& value =
        field->getEntry(newId)->values.at(rr::FieldAccessPath::subFormField("parts", newId, "part_name"));
    EXPECT_EQ(std::get<rr::TextFieldValue>(value).value, "Clamp");
}

// The type is checked at both levels, on the listing's presenter and on that of the editor opened
// from it, against one expected value. An editor that was not handed the form's type on opening
// would differ from the listing here.
TEST_F(SubFormListingTest, TheListingAndARowEditorOpenedFromItNameTheFormTheyBelongTo) {
    open(R"(, "viewType": 1)", kFourRows, "", rr::FormAccessType::lookupAddForm);
    const plexora::FormAnalyticsInfo lookupAddForm{{"FORM_TYPE", "FORM_LOOKUP_ADD_FORM"}};
    EXPECT_EQ(rows->formAnalyticsInfo(), lookupAddForm);
    ASSERT_TRUE(driver->tapRow("Gasket"));
    driver->advance(1);
    auto editor = std::dynamic_pointer_cast<plexora::SubFormViewController>(driver->topViewController());
    ASSERT_TRUE(editor && editor->presenter());
    EXPECT_EQ(editor->presenter()->formAnalyticsInfo(), lookupAddForm);
}

TEST_F(SubFormListingTest, APresentedRowEditorKeepsItsFieldsAboveTheKeyboardAndATapPutsTheKeyboardAway) {
    open(R"(, "viewType": 1)");
    ASSERT_TRUE(driver->tapRow("Gasket"));
    driver->advance(1);
    auto editor = std::dynamic_pointer_cast<plexora::SubFormViewController>(driver->topViewController());
    ASSERT_TRUE(editor) << "the row opens in the row editor";
    const auto& editorTable = *editor->tableView();
    // Measured before typing, so that the later values are known to come from the keyboard and not
    // from an inset the table had anyway.
    EXPECT_EQ(editorTable.contentInset().bottom, 0);
    ASSERT_TRUE(driver->typeInto("Part", " ring"));
    driver->advance(1);
    ASSERT_TRUE(UIKit::Keyboard::isVisible());
    // The inset is the keyboard's whole height, which lets the last field be scrolled clear of it.
    EXPECT_EQ(editorTable.contentInset().bottom, UIKit::Keyboard::frame().height());
    // The gesture is fired on the editor's root view and not on a control, so it is the screen's
    // own tap recogniser that has to end the typing.
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*editor->view()));
    driver->advance(1);
    EXPECT_FALSE(UIKit::Keyboard::isVisible()) << "a tap on the editor closes the keyboard";
    EXPECT_EQ(editorTable.contentInset().bottom, 0);
}

TEST_F(SubFormListingTest, TheRowLimitStopsAddsAndANegativeLimitIsNone) {
    struct Case {
        int maximumRows;
        bool alert;
    };
    // Four rows are there already. Limits 0 and 4 are both reached, so the add is refused; 5
    // leaves room for exactly one; -1 sets no limit. Zero is thus a real limit and must not be
    // read as "not set".
    for (const auto& c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{-1, false}}) {
        SCOPED_TRACE("maximumRows " + std::to_string(c.maximumRows));
        open(R"(, "viewType": 1, "maximumRows": )" + std::to_string(c.maximumRows));
        // Called on the presenter and not through the bar button, so that the refusal comes from
        // the add itself and not from a button that is missing or disabled.
        rows->addRecord();
        driver->advance(1);
        EXPECT_EQ(driver->alert().has_value(), c.alert);
        // An allowed row is listed as soon as its editor opens, before anything is typed or
        // confirmed, hence 5 and not 4. A refused one must leave the 4 untouched.
        EXPECT_EQ(listedIds().size(), c.alert ? 4u : 5u);
        if (c.alert) {
            ASSERT_TRUE(driver->tapAlertAction("Done"));
        }
        driver->advance(1);
        // The round's window is dropped before open() builds the next form, so the next round's
        // searches do not meet this round's screen.
        window.reset();
    }
}

TEST_F(SubFormListingTest, InlineAddsExpandTheNewRowWithAndWithoutTheWorkflow) {
    for (bool workflow : {false, true}) {
        SCOPED_TRACE(workflow ? "with on-add-row" : "without on-add-row");
        open(std::string(R"(, "viewType": 0)") + (workflow ? R"(, "onAddRow": true)" : ""));
        // The first row opens expanded.
        ASSERT_TRUE(rows->getExpandedIndexPath());
        EXPECT_EQ(rows->getExpandedIndexPath()->section, 0);
        rows->addRecord();
        // This is a copy taken before the workflow answers. Its mode stays as it was, which is why
        // the row is read from the presenter again after settling.
        const auto last = rows->listedSubForm().records.back();
        if (workflow) {
            EXPECT_EQ(last.mode, plexora::SubFormRecordMode::loading);
            // The bar buttons are off while the new row loads and must come back with the answer.
            // Without the workflow the row expands at once and there is nothing to wait for.
            EXPECT_FALSE(listing->navigationItem().rightBarButtonItems().front()->isEnabled());
            settle();
            driver->pump();
        }
        EXPECT_EQ(rows->listedSubForm().records.back().mode, plexora::SubFormRecordMode::expanded);
        // The old rows hold sections 0 to 3, so the new one is at 4. Section 0 was expanded on
        // opening; since the presenter gives a single expanded path, finding 4 here means the
        // first row has given way.
        EXPECT_EQ(rows->getExpandedIndexPath()->section, 4) << "one row expanded: the new one";
        EXPECT_TRUE(listing->navigationItem().rightBarButtonItems().front()->isEnabled());
        expectRows(listedIds());
        window.reset();
    }
}

TEST_F(SubFormListingTest, AnInlineAddWhoseWorkflowFailsKeepsTheRowAndGivesTheBarsBack) {
    open(R"(, "viewType": 0, "onAddRow": true)");
    // Switched off after opening and before the add, so that it is the row's workflow that fails
    // and not the opening of the form.
    rr::setNetworkAvailable(false);
    rows->addRecord();
    EXPECT_FALSE(listing->navigationItem().rightBarButtonItems().front()->isEnabled());
    settle();
    driver->pump();
    // The switch belongs to no form object, so it is turned on again before the checks. No
    // assertion that could leave the test stands between the two calls, and later tests do not
    // start without a network.
    rr::setNetworkAvailable(true);
    EXPECT_TRUE(listing->navigationItem().rightBarButtonItems().front()->isEnabled());
    EXPECT_EQ(rows->listedSubForm().records.back().mode, plexora::SubFormRecordMode::expanded);
    EXPECT_EQ(listedIds().size(), 5u);
    expectRows(listedIds());
}

TEST_F(SubFormListingTest, ADeleteWhileAnAddedRowsWorkflowRunsLeavesTheSameRowsEverywhere) {
    // The delete script is not switched on, so the delete has no answer of its own to wait for and
    // can go through while the add is still pending.
    open(R"(, "viewType": 0, "onAddRow": true)");
    rows->addRecord();
    // Row b goes while the new row's workflow has not answered yet.
    rows->deleteRecord(1);
    settle();
    driver->pump();
    const auto ids = listedIds();
    // Four rows, one added and one deleted leave four. The new row's id is not known beforehand,
    // so the test checks the count and that b is absent. A workflow answer built on the rows as
    // they were before the delete must not bring b back.
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "b"), 0);
    expectRows(ids);
}

TEST_F(SubFormListingTest, ASecondDeleteWaitsForTheFirstAndRowsGoByEntryId) {
    open(R"(, "viewType": 1, "onDeleteRow": true)");
    ASSERT_TRUE(driver->tapBarButton("subform_delete"));
    // The delete control of row b, committed; the workflow's answer has not come yet.
    listing->commitEditingStyle(table(), UIKit::UITableViewCellEditingStyle::delete_,
                                IndexPath::forRow(0, 1));
    // From the commit until the script's answer the listing takes no other change; the delete sent
    // next relies on this to be dropped.
    EXPECT_FALSE(rows->canInteract());
    // While the workflow runs, another delete is ignored and a workflow moves rows.
    rows->deleteRecord(2);
    auto moved = rows->listedSubForm();
    // Despite its name, swapRecords moves one row and shifts those between. Exchanging the two
    // ends would give d b c a.
    moved.swapRecords(3, 0);  // d a b c
    rows->workFlowActionsCompleted(moved);
    settle();
    driver->pump();
    EXPECT_TRUE(rows->canInteract());
    // After the move, index 1 holds a and b stands at index 2, so a delete that remembered its
    // index would take a. The listing was given the moved order directly and its order is left
    // open here; the form and the engine must read a, c, d.
    EXPECT_THAT(listedIds(), ::testing::UnorderedElementsAre("a", "c", "d")) << "b went, whatever its place";
    EXPECT_THAT(formIds(), ElementsAre("a", "c", "d"));
    EXPECT_THAT(engineIds(), ElementsAre("a", "c", "d"));
}

TEST_F(SubFormListingTest, DeletesAfterAMoveLeaveTheSameRowsEverywhere) {
    // Moving rows needs custom sort to be on; the listing has no other reason to accept the move
    // below.
    open(R"(, "viewType": 1, "customSort": true)");
    // A three-row move: a goes below c.
    rows->swapRecords(IndexPath::forRow(0, 0), IndexPath::forRow(0, 2));
    expectRows({"b", "c", "a", "d"});
    // Delete mode: tick two rows and delete them together.
    ASSERT_TRUE(driver->tapBarButton("subform_delete"));
    ASSERT_TRUE(driver->tapCell(table(), 2, 0));
    ASSERT_TRUE(driver->tapCell(table(), 0, 0));
    // The selection keeps the order of the taps and is not sorted. The order is now b, c, a, d, so
    // 2 and 0 stand for a and b. Removing index 0 first would leave c, a, d, where index 2 is d:
    // the indices must be resolved against the rows as they were when ticked.
    EXPECT_THAT(rows->selectedRecordIndices(), ElementsAre(2, 0));
    ASSERT_TRUE(driver->tapBarButton("subform_delete_selected"));
    driver->pump();
    expectRows({"c", "d"});
    // Deleting the ticked rows also ends delete mode, which is why the button is tapped again
    // before the next delete.
    EXPECT_FALSE(rows->isDeleteMode());
    // One more through the delete control (no workflow): the same everywhere.
    ASSERT_TRUE(driver->tapBarButton("subform_delete"));
    // Row 0 is now c, so d is what remains.
    ASSERT_TRUE(driver->swipeCell(table(), 0, 0, UIKit::SwipeEdge::trailing, "Delete"));
    settle();
    driver->pump();
    expectRows({"d"});
    EXPECT_TRUE(rows->canInteract());
}

TEST_F(SubFormListingTest, DeleteModeShowsEachRowsDeleteControlAndTicksTheRowsTappedUntilItEnds) {
    open(R"(, "viewType": 1)");
    // Read from the cells on screen and not from the presenter's selection, so it shows what the
    // user sees. A section without a cell is passed over.
    const auto tickedRows = [&] {
        std::vector<long> out;
        for (long section = 0; section < table().numberOfSections(); ++section) {
            const auto cell = table().cellForRow(IndexPath::forRow(0, section));
            if (cell && cell->accessoryType() == UIKit::UITableViewCellAccessoryType::checkmark)
                out.push_back(section);
        }
        return out;
    };
    const auto contentX = [&] {
        // Entering or leaving delete mode shifts the cells' content at the next layout. Without
        // forcing that layout the frame read below could still be the old one.
        listing->view()->layoutIfNeeded();
        return table().cellForRow(IndexPath::forRow(0, 0))->contentView().frame().minX();
    };
    EXPECT_EQ(contentX(), 0);
    ASSERT_TRUE(driver->tapBarButton("subform_delete"));
    EXPECT_EQ(contentX(), 38) << "each row shows its delete control";
    EXPECT_THAT(tickedRows(), ElementsAre());
    ASSERT_TRUE(driver->tapRow("Seal"));
    ASSERT_TRUE(driver->tapRow("Valve"));
    // The rows were tapped as 2, then 0; the result is 0, 2 because the helper walks the sections
    // from the top.
    EXPECT_THAT(tickedRows(), ElementsAre(0, 2));
    ASSERT_TRUE(driver->tapRow("Seal"));
    EXPECT_THAT(tickedRows(), ElementsAre(0)) << "a second tap unticks";
    // Done leaves delete mode: no ticks, nothing deleted.
    ASSERT_TRUE(driver->tapBarButton("Done"));
    EXPECT_THAT(tickedRows(), ElementsAre());
    EXPECT_EQ(contentX(), 0);
    expectRows({"a", "b", "c", "d"});
    // Ticked again, the ticked rows go and the others keep no tick.
    ASSERT_TRUE(driver->tapBarButton("subform_delete"));
    EXPECT_THAT(tickedRows(), ElementsAre()) << "delete mode starts with nothing ticked";
    ASSERT_TRUE(driver->tapRow("Gasket"));
    ASSERT_TRUE(driver->tapBarButton("subform_delete_selected"));
    driver->pump();
    expectRows({"a", "c", "d"});
    // The Seal has moved up into section 1, where the ticked Gasket stood. The tick must go with
    // the deleted row and not stay at the place.
    EXPECT_THAT(tickedRows(), ElementsAre());
}

TEST_F(SubFormListingTest, RowsKeepTheirModesAcrossARefreshAndAnEmptyRefreshShowsTheEmptyState) {
    open(R"(, "viewType": 0)");
    rows->didSelectRow(IndexPath::forRow(0, 2));  // c expanded
    auto refreshed = rows->listedSubForm();
    refreshed.swapRecords(2, 0);  // c a b d
    // The refresh is handed over with no row expanded, so an expanded row afterwards can only be
    // the listing's own doing. Keeping the place instead of the row would expand section 2, which
    // is now b.
    for (auto& row : refreshed.records) row.mode = plexora::SubFormRecordMode::normal;
    rows->workFlowActionsCompleted(refreshed);
    ASSERT_TRUE(rows->getExpandedIndexPath());
    EXPECT_EQ(rows->getExpandedIndexPath()->section, 0) << "c stays expanded where the workflow put it";
    // A workflow that removes every row.
    auto empty = rows->listedSubForm();
    empty.deleteRecords({0, 1, 2, 3});
    rows->workFlowActionsCompleted(empty);
    driver->pump();
    // No rows means no sections at all, not one empty section. The field's title stays on screen
    // beside the empty state.
    EXPECT_EQ(table().numberOfSections(), 0);
    EXPECT_THAT(texts(), IsSupersetOf({"Parts used"}));
    EXPECT_EQ(listing->noContentContainerView()->alpha(), 1);
}

TEST_F(SubFormListingTest, NoDragWhileADeleteWaits) {
    open(R"(, "viewType": 1, "customSort": true, "onDeleteRow": true)");
    EXPECT_TRUE(rows->canReorder());
    // The delete of d has to wait for its script, and d remains listed until the answer comes.
    rows->deleteRecord(3);
    EXPECT_FALSE(rows->canReorder());
    rows->swapRecords(IndexPath::forRow(0, 0), IndexPath::forRow(0, 1));
    // Two things are seen at once: the refused move changed no order, and the row being deleted
    // has not left yet.
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"a", "b", "c", "d"}));
    settle();
    driver->pump();
    EXPECT_TRUE(rows->canReorder());
    expectRows({"a", "b", "c"});
}

TEST_F(SubFormListingTest, ADragTwoRowsDownMovesTheRowOnceAndTheRowsBetweenUpByOne) {
    open(R"(, "viewType": 1, "customSort": true)");
    const auto press = longPress();
    ASSERT_TRUE(press);
    // Worked out before the press begins, while the table is still laid out as the finger finds
    // it.
    const auto to = centre(2);
    press->simulateBegan(centre(0));
    // One change takes the finger from the first row straight to the third. That must count as a
    // single move, giving b, c, a, d; exchanging the two rows would give c, b, a, d.
    press->simulateChanged(to);
    press->simulateEnded(to);
    driver->pump();
    expectRows({"b", "c", "a", "d"});
    EXPECT_EQ(table().numberOfSections(), 4);
    // The screen reads in the new order too.
    std::vector<std::string> parts;
    // texts() also returns the title and the labels, so the four part names are picked out in the
    // order the screen shows them.
    for (const auto& text : texts())
        if (text == "Valve" || text == "Gasket" || text == "Seal" || text == "Hose") parts.push_back(text);
    EXPECT_THAT(parts, ElementsAre("Gasket", "Seal", "Valve", "Hose"));
}

TEST_F(SubFormListingTest, ADraggedRowIsHiddenWhileItsPictureFollowsTheFinger) {
    open(R"(, "viewType": 1, "customSort": true)");
    const auto press = longPress();
    ASSERT_TRUE(press);
    // Looked up anew on each call, because the cell found at a section changes as rows move.
    const auto cell = [&](long section) { return table().cellForRow(IndexPath::forRow(0, section)); };
    // The picture has to be a direct subview of the table, in whose coordinates its centre is
    // compared with the finger. A null view counts as not on the table.
    const auto onTable = [&](const std::shared_ptr<UIKit::UIView>& view) {
        const auto& views = table().subviews();
        return view && std::find(views.begin(), views.end(), view) != views.end();
    };
    // One point above the second row's top edge. The assertion after it makes sure that this point
    // belongs to no row, since the checks that use it mean nothing otherwise.
    const UIKit::CGPoint gap{centre(1).x, table().rectForRow(IndexPath::forRow(0, 1)).minY() - 1};
    ASSERT_FALSE(table().indexPathForRow(gap)) << "a point between two rows";

    // A press over no row starts nothing.
    press->simulateBegan(gap);
    EXPECT_FALSE(listing->cellSnapShot());
    press->simulateEnded(gap);

    const auto dragged = cell(0);
    // Four points below the row's centre on purpose. From the exact centre, a picture that merely
    // stayed over its row would pass the check that it sits under the finger.
    const UIKit::CGPoint start{centre(0).x, centre(0).y + 4};
    press->simulateBegan(start);
    const auto picture = listing->cellSnapShot();
    ASSERT_TRUE(onTable(picture));
    EXPECT_TRUE(dragged->isHidden());
    EXPECT_EQ(dragged->alpha(), 0);
    EXPECT_EQ(picture->center().y, start.y) << "under the finger";
    // The picture follows the finger up and down only; sideways it keeps to the row.
    EXPECT_EQ(picture->center().x, dragged->center().x);
    EXPECT_EQ(picture->transform().a, 1.05);
    EXPECT_NEAR(picture->alpha(), 0.98, 1e-6);
    // The picture is of the row: its size, with the row's text where the
    // row shows it.
    const auto& pixels = picture->image()->bitmap();
    EXPECT_EQ(picture->image()->size(), dragged->bounds().size);
    const UIKit::UIView* title = nullptr;
    // A std::function, so that the search can call itself through the nested views. The label is
    // found by its text, which keeps the test free of how the cell is built.
    const std::function<void(const UIKit::UIView&)> find = [&](const UIKit::UIView& view) {
        if (auto* label = dynamic_cast<const UIKit::UILabel*>(&view); label && label->text() == "Valve")
            title = label;
        for (const auto& child : view.subviews()) find(*child);
    };
    find(*dragged);
    ASSERT_TRUE(title);
    // The picture covers the whole cell, so the label's frame must be in the cell's coordinates
    // before pixels can be compared with it.
    const auto titleFrame = title->convert(title->bounds(), dragged.get());
    // Pixels per point of the picture. If it were drawn at 2, pixel 30 would lie at point 15. The
    // bitmap may be finer than the layout, and dividing by this brings both to the same scale.
    const double perPoint = double(pixels.width) / dragged->bounds().size.width;
    // Counts the dark, nearly opaque pixels, taken to be the text, inside and outside the label's
    // frame. The negative inset widens the frame by one point, so that smoothed edges do not count
    // as strays.
    int inside = 0, outside = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.alphaAt(x, y) > 200 && pixels.pixel(x, y).redComponent() < 0.3)
                ++(titleFrame.insetBy(-1, -1).contains({x / perPoint, y / perPoint}) ? inside : outside);
    EXPECT_GT(inside, 20) << "the row's text shows in its picture";
    // Integer division: with 40 pixels inside, at most 9 may lie outside.
    EXPECT_LT(outside, inside / 4) << "where the row shows it";

    // Over the gap between rows the picture stays; over the third row it
    // follows, and the hidden row travels there.
    press->simulateChanged(gap);
    EXPECT_EQ(picture->center().y, start.y);
    press->simulateChanged(centre(2));
    EXPECT_EQ(picture->center().y, centre(2).y);
    // The rows are reordered while the finger is still down, not when it lifts.
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"b", "c", "a", "d"}));
    // The hidden state goes with the dragged row: its cell at the new place is hidden, and the
    // rows that moved up to make room must be visible.
    EXPECT_TRUE(cell(2)->isHidden());
    for (long section : {0, 1, 3}) EXPECT_FALSE(cell(section)->isHidden()) << section;

    press->simulateEnded(centre(2));
    EXPECT_FALSE(listing->cellSnapShot());
    EXPECT_FALSE(onTable(picture));
    for (long section = 0; section < 4; ++section) {
        EXPECT_FALSE(cell(section)->isHidden()) << section;
        EXPECT_EQ(cell(section)->alpha(), 1) << section;
    }

    // A workflow refresh mid-drag ends the drag the same way.
    press->simulateBegan(centre(1));
    ASSERT_TRUE(listing->cellSnapShot());
    // The refresh carries the same rows in the same order, so whatever ends the drag is the
    // refresh itself and not a difference in the data.
    rows->workFlowActionsCompleted(rows->listedSubForm());
    driver->pump();
    EXPECT_FALSE(listing->cellSnapShot());
    EXPECT_FALSE(listing->isReordering());
    for (long section = 0; section < 4; ++section) EXPECT_FALSE(cell(section)->isHidden()) << section;
    // The finger is still down after the refresh and goes on sending events. Were the drag still
    // alive, c would travel from section 1 to 3 and the order would become b, a, d, c.
    press->simulateChanged(centre(3));
    press->simulateEnded(centre(3));
    expectRows({"b", "c", "a", "d"});
}

// Frames of a summary cell's parts in the cell's own coordinates.
UIKit::CGRect inCell(const UIKit::UIView& view, const UIKit::UITableViewCell& cell) {
    // A view's frame is given in its superview's coordinates, so the superview has to do the
    // conversion. The view must therefore be in a hierarchy.
    return view.superview()->convert(view.frame(), &cell);
}

TEST_F(SubFormListingTest, ARowsTextStartsAtTheMarginWithoutAPictureAndStopsBeforeTheHandle) {
    for (bool customSort : {false, true}) {
        SCOPED_TRACE(customSort ? "custom sort" : "no custom sort");
        open(std::string(R"(, "viewType": 1)") + (customSort ? R"(, "customSort": true)" : ""));
        auto cell = std::dynamic_pointer_cast<plexora::SubFormReportCell>(
            table().cellForRow(IndexPath::forRow(0, 0)));
        ASSERT_TRUE(cell);
        const auto text = inCell(*cell->titleLabel(), *cell);
        EXPECT_EQ(text.minX(), 15) << "no room is kept for a missing picture";
        EXPECT_FALSE(driver->isVisible(*cell->recordImageView()));
        EXPECT_EQ(cell->frame().height(), text.height() + 30) << "15 above and below the text";
        const auto& icon = *cell->dragIconImageView();
        // The handle is in the cell either way and is faded out when rows can't be sorted, so it
        // is the alpha that tells the two cases apart.
        EXPECT_EQ(icon.alpha(), customSort ? 1 : 0);
        const auto block = inCell(*cell->imageLabelView(), *cell);
        if (customSort) {
            EXPECT_EQ(inCell(icon, *cell).maxX(), cell->contentView().bounds().width() - 15);
            // The block's right edge shows how far the text may run: to at least 5 short of the
            // handle, or to 5 from the content's edge when there is none, so a hidden handle takes
            // up no room.
            EXPECT_LE(block.maxX(), inCell(icon, *cell).minX() - 5);
        } else {
            EXPECT_EQ(block.maxX(), cell->contentView().bounds().width() - 5);
        }
        window.reset();
    }
}

TEST_F(SubFormListingTest, ARowsPictureShowsAsItsThumbnailAndARowWithoutOneShowsTheTemplate) {
    open(R"(, "viewType": 1)", kFourRows,
         R"(, {"type": "image", "linkName": "photo", "displayName": "Photo"})");
    // An odd size on purpose: 8 by 6 is what later tells the row's own picture from the template,
    // as the view itself is the same size for both.
    const auto jpeg = UIKit::jpegData(UIKit::UIImage(UIKit::CGSize{8, 6}, 1), 0.8);
    ASSERT_TRUE(jpeg);
    auto withPicture = rows->listedSubForm();
    rr::ImageFieldValue picture;
    picture.fileName = "valve.jpg";
    picture.thumbnailData = rr::Bytes(jpeg->bytes(), jpeg->bytes() + jpeg->count());
    // The row is named twice, by index 0 and by the entry id a in the path; the two have to mean
    // the same row.
    withPicture.updateRecord(0, rr::FieldAccessPath::subFormField("parts", "a", "photo"), picture, false);
    rows->workFlowActionsCompleted(withPicture);
    driver->pump();
    // The second row has no photo value, but the form has a photo field. That is why it gets the
    // template, whereas in a form without an image field the text starts at the margin.
    for (long section : {0L, 1L}) {
        SCOPED_TRACE(section == 0 ? "a row with a picture" : "a row without one");
        auto cell = std::dynamic_pointer_cast<plexora::SubFormReportCell>(
            table().cellForRow(IndexPath::forRow(0, section)));
        ASSERT_TRUE(cell);
        const auto& thumbnail = *cell->recordImageView();
        ASSERT_TRUE(thumbnail.image());
        EXPECT_TRUE(driver->isVisible(thumbnail));
        EXPECT_EQ(inCell(thumbnail, *cell).size, (UIKit::CGSize{30, 30}));
        // Left margin 15, thumbnail 30 and gap 15 put the text at 60, in both rows, so the titles
        // line up whether or not a row has its own picture.
        EXPECT_EQ(inCell(*cell->titleLabel(), *cell).minX(), 15 + 30 + 15);
        const auto size = thumbnail.image()->size();
        if (section == 0)
            EXPECT_EQ(size, (UIKit::CGSize{8, 6})) << "the row's own picture";
        else
            EXPECT_NE(size, (UIKit::CGSize{8, 6})) << "the template picture";
    }
}

TEST_F(SubFormListingTest, ARowWithErrorsShowsOneErrorLineThatGoesAgainWhenTheErrorsAreCleared) {
    open(R"(, "viewType": 1)");
    // The cell is fetched again at each call, since a refresh may put another cell in its place.
    const auto summary = [&] {
        return std::dynamic_pointer_cast<plexora::SubFormReportCell>(
            table().cellForRow(IndexPath::forRow(0, 1)));
    };
    const auto plainHeight = summary()->frame().height();
    auto withErrors = rows->listedSubForm();
    withErrors.setError("Enter a part", rr::FieldAccessPath::subFormField("parts", "b", "part_name"));
    // A second error on the same row, under another path, so that the single message below is
    // tested against more than one error.
    withErrors.setError("Too long", rr::FieldAccessPath::subFormField("parts", "b", "quantity"));
    rows->workFlowActionsCompleted(withErrors);
    driver->pump();
    auto cell = summary();
    ASSERT_TRUE(cell);
    const auto errorText = plexora::KQLocalizedString("form.subform.error");
    EXPECT_TRUE(driver->isVisible(*cell->errorLabel()));
    EXPECT_EQ(cell->errorLabel()->text(), errorText) << "one message, whatever the number of errors";
    const auto text = inCell(*cell->titleLabel(), *cell);
    const auto error = inCell(*cell->errorLabel(), *cell);
    EXPECT_EQ(error.minY(), text.maxY() + 15);
    EXPECT_EQ(error.maxY(), cell->frame().height() - 15);
    EXPECT_GT(cell->frame().height(), plainHeight);

    auto cleared = rows->listedSubForm();
    // Errors are held by path, so each of the two has to be cleared by its own; one left behind
    // would keep the line showing.
    cleared.setError(std::nullopt, rr::FieldAccessPath::subFormField("parts", "b", "part_name"));
    cleared.setError(std::nullopt, rr::FieldAccessPath::subFormField("parts", "b", "quantity"));
    rows->workFlowActionsCompleted(cleared);
    driver->pump();
    cell = summary();
    EXPECT_FALSE(driver->isVisible(*cell->errorLabel()));
    EXPECT_EQ(cell->frame().height(), plainHeight) << "the cell shrinks back";
}

TEST_F(SubFormListingTest, TheKeyboardPushesTheListingsBottomUpWhileAnInlineRowIsTypedInto) {
    open(R"(, "viewType": 0)");
    ASSERT_TRUE(rows->getExpandedIndexPath()) << "the first row opens in place";
    EXPECT_EQ(table().contentInset().bottom, 0);
    ASSERT_TRUE(driver->typeInto("Part", "x"));
    driver->advance(1);
    ASSERT_TRUE(UIKit::Keyboard::isVisible());
    // The row is edited inside the listing, so here the listing's own table has to make room,
    // where the row editor's test looks at the editor's table.
    EXPECT_EQ(table().contentInset().bottom, UIKit::Keyboard::frame().height());
    listing->view()->endEditing(true);
    driver->advance(1);
    EXPECT_FALSE(UIKit::Keyboard::isVisible());
    EXPECT_EQ(table().contentInset().bottom, 0);
}

// A number an inline row refuses stops the form's Submit and Save as Draft,
// as a refusal in one of the form's own fields does: the row keeps the
// value it held and says the refusal when the listing is opened again; the
// row's field read again lets the form go on with what was read.
TEST_F(SubFormListingTest, ANumberAnInlineRowRefusesStopsTheFormsSaveUntilTheRowIsReadAgain) {
    open(R"(, "viewType": 0)", R"({"entryId": "a", "values": {"part_name": "Valve", "amount": "12.5"}})",
         R"(, {"type": "decimal", "linkName": "amount", "displayName": "Amount", "decimalLength": 2})");
    ASSERT_TRUE(rows->getExpandedIndexPath()) << "the row opens in place";
    // A row without the value, or with one that is not text, gives an empty string, so a lost
    // value shows up as a failed comparison and not as a crash. engineAmount below follows the
    // same rule for the engine's copy.
    const auto amountIn = [&](const plexora::SubFormViewModel& subForm) -> std::string {
        for (const auto& row : subForm.records)
            if (const auto value =
                    row.entry.values.find(rr::FieldAccessPath::subFormField("parts", "a", "amount"));
                value != row.entry.values.end())
                if (const auto* text = std::get_if<rr::TextFieldValue>(&value->second)) return text->value;
        return "";
    };
    const auto engineAmount = [&] {
        const auto engineForm = presenter->interactor()->form();
        const auto* field = dynamic_cast<const rr::SubFormField*>(engineForm->getField("parts").get());
        for (const auto& entry : field->getEntries())
            if (const auto value =
                    entry.values.find(rr::FieldAccessPath::subFormField("parts", "a", "amount"));
                value != entry.values.end())
                if (const auto* text = std::get_if<rr::TextFieldValue>(&value->second)) return text->value;
        return std::string();
    };
    const auto typeAmount = [&](const std::string& text) {
        auto* box = driver->findViewByAccessibilityId("Value: Amount");
        ASSERT_TRUE(box);
        // The box already shows the held amount, so it is emptied first; otherwise the new digits
        // would join the old ones.
        ASSERT_TRUE(driver->clearText(*box));
        ASSERT_TRUE(driver->typeInto(*box, text));
        listing->view()->endEditing(true);
        driver->advance(1);
    };
    typeAmount("1,5");
    EXPECT_EQ(engineAmount(), "12.5") << "the refused text changes nothing held";
    navigation->popViewController(true);  // back to the form
    driver->advance(1);
    const std::string invalid = plexora::KQLocalizedString("form.submit.invalidentries");
    // Both ways out of the form are tried on the same refusal, so the first attempt must not use
    // it up: the second has to be stopped as well.
    for (const bool draft : {false, true}) {
        SCOPED_TRACE(draft ? "Save as Draft" : "Submit");
        if (draft)
            presenter->saveDraft();
        else
            presenter->submit();
        settle();
        const auto alert = driver->alert();
        ASSERT_TRUE(alert);
        // Title and message are searched together, so the check does not depend on which of them
        // carries the text.
        EXPECT_NE((alert->title + " " + alert->message).find(invalid), std::string::npos);
        ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
        driver->advance(1);
        // Being stopped must leave the last good amount in the engine, neither the refused text
        // nor nothing.
        EXPECT_EQ(engineAmount(), "12.5");
    }
    // Opened again, the row says why; its field read again ends the stop.
    presenter->fieldEditor()->tapped(
        presenter->dataSource()->getViewModel(rr::FieldAccessPath::field("parts")), nullptr);
    driver->advance(1);
    // Tapping the field again brings up a listing to be picked up afresh, so both members are
    // pointed at it. Left alone, they would go on referring to the one popped earlier.
    listing =
        std::dynamic_pointer_cast<plexora::SubFormReportViewController>(navigation->topViewController());
    ASSERT_TRUE(listing);
    rows = listing->presenter();
    // The refused text itself must be on screen, although the row still holds 12.5.
    EXPECT_THAT(texts(), ::testing::Contains(::testing::HasSubstr("1,5")));
    typeAmount("3.25");
    EXPECT_EQ(engineAmount(), "3.25");
    EXPECT_EQ(amountIn(rows->listedSubForm()), "3.25");
    navigation->popViewController(true);  // back to the form
    driver->advance(1);
    presenter->submit();
    settle();
    const auto alert = driver->alert();
    // Submitting may bring up an alert for some other reason, so what is ruled out is the
    // invalid-entries message and not every alert.
    EXPECT_FALSE(alert && (alert->title + " " + alert->message).find(invalid) != std::string::npos);
}

TEST_F(SubFormListingTest, AListingWithoutRowsSaysSoAndOffersItsAddButtonOnlyWhereRowsMayBeAdded) {
    struct Case {
        const char* settings;
        bool canAdd;
    };
    // A plain field takes new rows; a disabled and a read-only one must not offer to. The empty
    // state itself appears in all three cases.
    for (const auto& c :
         {Case{"", true}, Case{R"(, "disabled": true)", false}, Case{R"(, "readOnly": true)", false}}) {
        SCOPED_TRACE(std::string("settings: ") + c.settings);
        open(std::string(R"(, "viewType": 1)") + c.settings, "");
        ASSERT_TRUE(listing) << "the listing opens";
        const auto seen = texts();
        EXPECT_THAT(seen, ::testing::Contains("No records available"));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "Add Record"), c.canAdd ? 1 : 0);
        EXPECT_FALSE(driver->findViewByAccessibilityId("subform_delete")) << "nothing to delete";
        if (c.canAdd) {
            ASSERT_TRUE(driver->tapButton("Add Record"));
            driver->advance(1);
            EXPECT_TRUE(driver->presentedController()) << "the new row opens in the row editor";
            // As with the bar button, the row is listed while its editor is still open.
            EXPECT_EQ(listedIds().size(), 1u);
        }
        window.reset();
    }
}

TEST_F(SubFormListingTest, AToolTipShowsForThreeSecondsOnOpeningAndATapOnTheBarTogglesIt) {
    struct Case {
        const char* type;
        bool shows;
    };
    // The help-text case is the counter-check: the same text under another description type must
    // at no time pop up.
    for (const auto& c : {Case{"toolTip", true}, Case{"helpText", false}}) {
        SCOPED_TRACE(c.type);
        open(std::string(R"(, "viewType": 1, "description": {"type": ")") + c.type +
             R"(", "text": "One row per part fitted"})");
        driver->advance(0.5);
        const auto showing = [&] {
            const auto seen = texts();
            return std::count(seen.begin(), seen.end(), "One row per part fitted") > 0;
        };
        EXPECT_EQ(showing(), c.shows);
        // With the half second before it, 3.5 seconds have gone by since opening, just past the
        // three the tip may stay.
        driver->advance(3);
        EXPECT_FALSE(showing()) << "gone after three seconds";
        if (c.shows) {
            ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(
                listing->navigationController()->navigationBar()));
            driver->advance(0.5);
            EXPECT_TRUE(showing()) << "a tap on the bar shows it again";
            ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(
                listing->navigationController()->navigationBar()));
            driver->advance(0.5);
            EXPECT_FALSE(showing()) << "and another hides it";
        }
        window.reset();
        driver->advance(1);
    }
}

TEST_F(SubFormListingTest, LeavingTheListingFreesItsModule) {
    open(R"(, "viewType": 1)");
    // Taken before the members are reset, since they start from them. A weak reference does not
    // keep the module alive, so it shows whether something else does.
    std::weak_ptr<plexora::SubFormReportPresenter> weakRows = rows;
    std::weak_ptr<UIKit::UIViewController> weakListing = listing;
    rows.reset();
    listing.reset();
    // Leaves by the bar button as a user would. If the listing and its presenter held each other
    // strongly, both would outlive this and the checks below would fail.
    ASSERT_TRUE(tapLeftBarButton());
    driver->advance(1);
    EXPECT_TRUE(weakRows.expired());
    EXPECT_TRUE(weakListing.expired());
    EXPECT_EQ(navigation->topViewController(), form);
}

// A row deleted through its delete control runs the sub-form's delete
// script, from the plain form and from a report's add and edit, on a phone
// and a tablet; the script fails, stalls, answers late or answers garbage.
// The row is gone once, from the listing, the form and the engine; no wheel
// outlives the time-out; the listing takes the next delete, and an answer
// that comes late takes no other row.
TEST_F(SubFormListingTest, ARowsDeleteScriptThatGoesWrongTakesTheRowOnceAndLeavesTheListingUsable) {
    // Each way of opening the form sends the delete through a call of its own. The fault has to be
    // planned on the very call the form will make, or the script would simply succeed and the
    // round would test nothing.
    const std::pair<rr::FormAccessType, const char*> ways[] = {
        {rr::FormAccessType::newRecord, "KQFormAPIService::executeOnDeleteRow"},
        {rr::FormAccessType::reportAddRecord, "KQFormAPIService::executeOnDeleteRowForReportLinkName"},
        {rr::FormAccessType::editRecord, "KQFormAPIService::executeOnDeleteRowForRecordID"}};
    for (const bool tablet : {false, true}) {
        for (const auto& [accessType, call] : ways) {
            for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage}) {
                SCOPED_TRACE(std::string(call) + (tablet ? " on a tablet" : " on a phone") + " under " +
                             trialName(trial));
                // The screen of the round before is let go before the device is changed, so that
                // the next one is built for the right device. Two devices, three ways and four
                // faults make 24 rounds.
                navigation.reset();
                driver.reset();
                if (tablet) useTablet();
                // Made, and its fault planned, before the form opens, so that it is already in
                // place when the module is built.
                auto core = std::make_unique<faults::FaultyCore>();
                faults::plan(*core, call, trial, [] {});
                open(R"(, "viewType": 1, "onDeleteRow": true)", kFourRows, "", accessType);
                // open() can fail without ending the test; without this the steps below would use
                // a listing that isn't there.
                if (HasFatalFailure()) return;
                ASSERT_TRUE(driver->tapBarButton("subform_delete"));
                ASSERT_TRUE(driver->swipeCell(table(), 1, 0, UIKit::SwipeEdge::trailing, "Delete"));
                settle();
                advance(pastTheTimeout);
                settle();
                driver->pump();
                // Exactly one call: a script that fails or stalls must not be sent again. On
                // failure the calls made are printed, to show what was called instead.
                EXPECT_EQ(core->calls(call), 1) << ::testing::PrintToString(core->callsMade());
                expectRows({"a", "c", "d"});
                EXPECT_TRUE(rows->canInteract()) << "the listing still waits for the script";
                EXPECT_FALSE(wheelTurning());
                // The next delete, answered, takes its own row; the late answer takes none.
                core->set(call, faults::Fault::none);
                ASSERT_TRUE(driver->swipeCell(table(), 0, 0, UIKit::SwipeEdge::trailing, "Delete"));
                settle();
                advance(pastTheTimeout);
                // The first delete's held-back answer is let through after the second delete is
                // done. It was for b, which has gone; if it were applied by place or to the latest
                // delete, c or d would be lost.
                core->releaseLate();
                settle();
                driver->pump();
                expectRows({"c", "d"});
                EXPECT_TRUE(rows->canInteract());
                // The module is let go before the core it was opened on, so that nothing in it
                // outlives the core.
                rows.reset();
                listing.reset();
                presenter.reset();
                form.reset();
                core.reset();
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace subformlisting
