// The row editor's pickers: a tap on a row's choice field opens its picker
// over the editor and the pick reaches the row, then the owner; pages of
// choices and CRM records go to the owner with the row's path and come
// back with the owner's copy of the sub-form; AR thumbnails come through
// the owner once.
#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

#include "Foundation/Data.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace subformrowpickers {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using ::testing::ElementsAre;

// The rows r1 and r2 store only a note, so the other fields start empty. Colour carries its
// choices inline while part, a lookup, has none here. The tests spell out these link names and
// entry ids, and one deletes r2 by its position, so row order matters too.
const char* const kVisitForm = R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
    "appOwnerName": "owner", "buttons": [], "fields": [
    {"type": "subForm", "linkName": "items", "displayName": "Items", "viewType": 1,
     "fields": [{"type": "dropdown", "linkName": "colour", "displayName": "Colour",
                 "choices": [{"key": "red", "value": "Red"}, {"key": "blue", "value": "Blue"}]},
                {"type": "dropdown", "linkName": "part", "displayName": "Part",
                 "lookup": {"isLookupField": true}},
                {"type": "crm", "linkName": "lead", "displayName": "Lead", "module": 1},
                {"type": "ar", "linkName": "pump", "displayName": "Pump"},
                {"type": "singleLine", "linkName": "note", "displayName": "Note"}],
     "rows": [{"entryId": "r1", "values": {"note": "first"}},
              {"entryId": "r2", "values": {"note": "second"}}]}]})";

// Parses the form afresh on each call, so a test can alter one result as the owner's copy without
// touching the fixture's items. The cast is not checked: the form must hold a sub-form under
// "items".
plexora::SubFormViewModel visitItems() {
    const auto form = parseForm(kVisitForm);
    const auto* field = dynamic_cast<const rr::SubFormField*>(form.getField("items").get());
    return plexora::SubFormViewModel(*field, plexora::FormatDetails{});
}

// The sub-form part is fixed at "items", even when a test pairs the path with a sub-form of
// another link name.
rr::FieldAccessPath item(const std::string& entryId, const std::string& linkName) {
    return rr::FieldAccessPath::subFormField("items", entryId, linkName);
}

// The owner of the row editor (the rows listing), as lines; AR thumbnails
// wait until the test answers them.
class PickerOwner final : public QuietSubFormOwner {
public:
    // Tests mostly match the whole list with ElementsAre, so an extra, lost or reordered call
    // fails them.
    std::vector<std::string> heard;
    // Held unanswered so that a download stays under way while the test asks again; the size also
    // counts the downloads started.
    std::vector<ARCompletion<Foundation::Data>> thumbnails;

    using QuietSubFormOwner::fetchChoices;
    // A single choice is written by its value, or "none" when nothing is selected; other values
    // show only their kind number. Picking Blue in r2 with the run flag set gives "update r2
    // colour Blue run". The last flag is not recorded.
    void update(const rr::InputValues& value, const rr::FieldAccessPath& path, bool run, bool) override {
        std::string shown = "kind " + std::to_string(value.kind());
        if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>())
            shown = single->selectedChoice ? single->selectedChoice->value : "none";
        heard.push_back("update " + path.entryId() + " " + path.fieldLinkName() + " " + shown +
                        (run ? " run" : ""));
    }
    // The line leaves out the entry id, so it does not tell which row was cleared.
    void clearError(const rr::FieldAccessPath& path) override {
        heard.push_back("clear " + path.fieldLinkName());
    }
    // The using-declaration above keeps the base's overloads of this name visible; this override
    // alone would hide them. The search is quoted so that an empty one still shows, as in: fetch
    // r1 part "" 0.
    void fetchChoices(const rr::FieldAccessPath& path, const std::string& search, int start) override {
        heard.push_back("fetch " + path.entryId() + " " + path.fieldLinkName() + " \"" + search + "\" " +
                        std::to_string(start));
    }
    void fetchCRMChoices(const rr::FieldAccessPath& path, const std::string& search, int start) override {
        heard.push_back("fetch records " + path.fieldLinkName() + " \"" + search + "\" " +
                        std::to_string(start));
    }
    // Names the record and the row but not the field, unlike the page request above.
    void fetchCRMChoice(const std::string& id, const rr::FieldAccessPath& path) override {
        heard.push_back("fetch record " + id + " " + path.entryId());
    }
    void downloadThumbnail(const rr::ARModel& model, const rr::FieldAccessPath& path,
                           ARCompletion<Foundation::Data> completion) override {
        heard.push_back("thumbnail " + model.id + " " + path.entryId());
        thumbnails.push_back(std::move(completion));
    }
};

// An open lookup picker or CRM screen, as lines.
class PickerLog final : public plexora::LookUpChoiceSelectionCallBackDelegate,
                        public plexora::CRMChoiceRecordPageCallBackDelegate,
                        public plexora::CRMChoiceRecordCallBackDelegate {
public:
    // One list serves all three delegate roles, so the order of messages across them can be
    // checked as well.
    std::vector<std::string> heard;
    using plexora::CRMChoiceRecordPageCallBackDelegate::failedToFetchChoices;
    using plexora::CRMChoiceRecordPageCallBackDelegate::fetchedChoices;
    // Stays silent, so a reload never shows up in the expected lines.
    void reload(const plexora::FieldViewModel&) override {}
    // The overloads differ only in their argument: a general field view model logs "page", a CRM
    // view model logs "records".
    void fetchedChoices(const plexora::FieldViewModel& field) override {
        heard.push_back("page " + field->linkName());
    }
    void failedToFetchChoices(const plexora::FieldViewModel& field, const std::string& reason) override {
        heard.push_back("failed " + field->linkName() + ": " + reason);
    }
    void fetchedChoices(const plexora::CRMViewModel& field) override {
        heard.push_back("records " + field.linkName());
    }
    void fetchedCRMChoice(const plexora::CRMRecordViewModel& record, const std::string& id,
                          const std::string& linkName) override {
        heard.push_back("record " + record.displayText + " " + id + " " + linkName);
    }
};

class SubFormRowPickerTest : public FormScreenFixture {
protected:
    void TearDown() override {
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
    }
    // The row number is used unchecked, so the entry id must exist in items: "r2" gives row 1 and
    // opens records[1].
    void open(const std::string& entryId) {
        const auto row = items.getRowNumber(entryId);
        auto module = plexora::SubFormRouter::createModule(items.records[static_cast<std::size_t>(*row)],
                                                           items, {}, owner);
        module.screen->setTitle("Items");
        // The module offers its callback only as a weak reference; locking it here gives the
        // fixture its own hold on the presenter for the rest of the test.
        editor = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
        presentRowEditor(module.screen);
    }
    // Usable only after open(), since editor is null until then.
    plexora::FormRouter& screens() { return editor->router()->fieldScreens(); }
    // Reads the note of whichever row the editor shows now, not of a fixed one, so a record must
    // be present. A note without a view model gives "?", which fails a comparison instead of
    // crashing.
    std::string noteOf(const plexora::SubFormCallBackDelegate& shown) const {
        const auto note = shown.viewModel(item(shown.record()->entry.entryId, "note"));
        return note ? note.as<plexora::SingleLineViewModel>()->fieldValue() : "?";
    }

    plexora::SubFormViewModel items = visitItems();
    std::shared_ptr<PickerOwner> owner = std::make_shared<PickerOwner>();
    // A test may drop this reference to play a picker that has been closed.
    std::shared_ptr<PickerLog> picker = std::make_shared<PickerLog>();
    std::shared_ptr<plexora::SubFormPresenter> editor;
};

TEST_F(SubFormRowPickerTest, ATappedChoiceOpensItsPickerOverTheEditorAndThePickReachesTheRowThenTheOwner) {
    open("r2");
    // Part is a dropdown as well, so the cell's class is not enough and the display name decides.
    // The view model is checked first because a cell may have none.
    auto* cell = driver->findView([](const UIKit::UIView& view) {
        const auto* choice = dynamic_cast<const plexora::ChoiceCell*>(&view);
        return choice && choice->viewModel() && choice->viewModel()->displayName() == "Colour";
    });
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(*dynamic_cast<plexora::ChoiceCell*>(cell)->inputContentFocusView()));
    driver->advance(1);
    auto sheet = std::dynamic_pointer_cast<plexora::DraggableViewController>(driver->presentedController());
    ASSERT_TRUE(sheet) << "the picker comes over the editor";
    // Opening clears the field's error before anything is picked, and the exact match also shows
    // that inline choices cause no fetch.
    EXPECT_THAT(owner->heard, ElementsAre("clear colour"));
    EXPECT_TRUE(screens().choiceSelectionCallBackDelegate())
        << "the open picker is kept for workflow changes";
    // Colour is not a lookup field, so the router fills only the plain choice slot.
    EXPECT_FALSE(screens().lookupChoiceSelectionCallBackDelegate());
    ASSERT_TRUE(driver->tapText("Blue"));
    driver->advance(1);
    EXPECT_THAT(owner->heard, ElementsAre("clear colour", "update r2 colour Blue run"));
    // The view model is kept in a local because picked refers into it; chained onto the call, the
    // reference could outlive its source.
    const auto stored = editor->viewModel(item("r2", "colour"));
    const auto& picked = stored.as<plexora::ChoiceViewModelProtocol>()->selectedChoiceModels();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front().value, "Blue");
}

TEST_F(SubFormRowPickerTest, PagesGoToTheOwnerWithTheRowsPathAndComeBackWithItsCopyOfTheSubForm) {
    open("r1");
    const auto part = editor->viewModel(item("r1", "part"));
    ASSERT_TRUE(part);
    // The start index and the search text must arrive unchanged: 20 with "val" becomes: fetch r1
    // part "val" 20. The first page goes out with an empty search and start 0.
    editor->fetchChoices(0, part);
    editor->fetchSearchChoices(20, part, "val");
    const auto lead = editor->viewModel(item("r1", "lead"));
    editor->fetchCRMChoices(0, *lead.as<plexora::CRMViewModel>());
    EXPECT_THAT(owner->heard,
                ElementsAre("fetch r1 part \"\" 0", "fetch r1 part \"val\" 20", "fetch records lead \"\" 0"));

    // Set directly on the router, with no screen opened, because that is where the editor looks
    // for the picker to tell.
    screens().setLookupChoiceSelectionCallBackDelegate(picker);
    // The owner's copy of the sub-form, with the page merged in; the row's
    // own values stay the editor's.
    auto ownerCopy = visitItems();
    // The two changes act as markers. "Lines" shows that the owner's copy was adopted, and
    // "renamed" would show up if the row's values were wrongly taken from it.
    ownerCopy.fieldBase.displayName = "Lines";
    ownerCopy.updateRecord(item("r1", "note"), rr::FieldValue(rr::TextFieldValue{"renamed"}), true);
    editor->loadedChoices(item("r1", "part"), part, ownerCopy);
    EXPECT_THAT(picker->heard, ElementsAre("page part"));
    EXPECT_EQ(editor->subFormViewModel()->fieldBase.displayName, "Lines")
        << "the editor adopts the owner's copy before the picker hears";
    // Still "first", not "renamed": a page of choices must not overwrite what is being edited in
    // the row. A loaded CRM record, in the next test, does bring the owner's values in.
    EXPECT_EQ(noteOf(*editor), "first");
    // A failure is adopted the same way, then told.
    editor->failedToLoadChoices(item("r1", "part"), part, ownerCopy, "The store: it is in use");
    EXPECT_THAT(picker->heard, ElementsAre("page part", "failed part: The store: it is in use"));

    // Another sub-form's answer changes nothing and tells nobody.
    auto other = visitItems();
    // The path still says "items", so it is the link name of the sub-form passed in that marks the
    // answer as foreign.
    other.fieldBase.linkName = "stops";
    editor->loadedChoices(item("r1", "part"), part, other);
    EXPECT_EQ(picker->heard.size(), 2u);
    EXPECT_EQ(editor->subFormViewModel()->fieldBase.linkName, "items");
    // A closed picker misses the answer; the row is still rebuilt.
    picker.reset();
    // The name going from "Lines" back to "Items" proves that the copy is adopted even with no
    // picker left to tell.
    editor->loadedChoices(item("r1", "part"), part, visitItems());
    EXPECT_EQ(editor->subFormViewModel()->fieldBase.displayName, "Items");
}

TEST_F(SubFormRowPickerTest, ALoadedCRMRecordKeepsTheOpenRowWhenTheOwnersCopyNoLongerHasIt) {
    open("r2");
    auto& modules = plexora::FormChildScreenModules::shared();
    auto log = picker;
    // Replaces the record screen with a blank controller whose callback is the log. It must be in
    // place before the router presents the screen. The lambda holds its own reference to the log.
    modules.crmChoiceRecord = [log](const plexora::CRMViewModel&, const plexora::CRMRecordViewModel&,
                                    const std::optional<std::string>&, bool,
                                    std::weak_ptr<plexora::CRMChoiceRecordPageDelegate>) {
        return plexora::FormChildScreenModules::Built<plexora::CRMChoiceRecordCallBackDelegate>{
            UIKit::UIViewController::make(), log};
    };
    // Taken by value, so selecting a record below changes this local and not the editor's field.
    auto lead = *editor->viewModel(item("r2", "lead")).as<plexora::CRMViewModel>();
    const plexora::CRMRecordViewModel asha(rr::CRMFieldValue{"Asha", "id_asha", {{"Phone", "555"}}},
                                           lead.moduleType);
    lead.selectedRecord = asha;
    screens().presentCRMChoiceController(lead, nullptr, editor->fieldEditor());
    // Without a registered callback the answers below would reach nobody, and the final check on
    // the log would fail for the wrong reason.
    ASSERT_TRUE(screens().crmChoiceCallBackDelegate());
    editor->fetchCRMChoice("id_asha", lead);
    EXPECT_THAT(owner->heard, ElementsAre("fetch record id_asha r2"));

    // The owner's copy with the row: its values come into the editor.
    auto withRow = visitItems();
    withRow.updateRecord(item("r2", "note"), rr::FieldValue(rr::TextFieldValue{"called Asha"}), true);
    // The note goes from "second" to "called Asha", because this answer brings the owner's values
    // for the row with it.
    editor->loadedCRMChoice(asha, "id_asha", item("r2", "lead"), withRow);
    EXPECT_EQ(noteOf(*editor), "called Asha");
    // A workflow removed the row from the owner's copy meanwhile: the editor
    // keeps the row it shows instead of going blank.
    auto withoutRow = withRow;
    // Rows count from 0, so this removes r2, the very row on screen, and leaves r1.
    withoutRow.deleteRecord(1);
    editor->loadedCRMChoice(asha, "id_asha", item("r2", "lead"), withoutRow);
    ASSERT_TRUE(editor->record());
    EXPECT_EQ(editor->record()->entry.entryId, "r2");
    // The value from the previous answer survives; falling back to "second" would mean the row had
    // been rebuilt from older data.
    EXPECT_EQ(noteOf(*editor), "called Asha");
    // The record screen is told both times, even when the row is gone from the owner's copy.
    EXPECT_THAT(picker->heard, ElementsAre("record Asha id_asha lead", "record Asha id_asha lead"));
}

TEST_F(SubFormRowPickerTest, AnARThumbnailIsAskedOfTheOwnerOnceAndOnlyWhenThereIsOne) {
    open("r1");
    const rr::ARModel chair{"m1", "Chair", "chair.usdz", ""};
    // Reads the field anew on each call, because selecting a model changes what the editor stores;
    // a value taken earlier would still have no model.
    const auto pump = [&] { return *editor->viewModel(item("r1", "pump")).as<plexora::ARViewModel>(); };
    // The model comes while no owner is there: the cell asks for its
    // thumbnail, and nothing may be marked as running.
    auto kept = owner;
    editor->setDelegate({});
    editor->fieldEditor()->didSelect(chair, {}, pump());
    ASSERT_TRUE(pump().model);
    // With no owner nothing can start. Were the download marked as running here, the next call
    // would wait for an answer that never comes.
    EXPECT_FALSE(editor->downloadARThumbnail(pump()));
    editor->setDelegate(kept);
    // This call starts the download, and it returns nothing because the owner has not answered
    // yet.
    EXPECT_FALSE(editor->downloadARThumbnail(pump()));
    EXPECT_FALSE(editor->downloadARThumbnail(pump())) << "a second cell asking starts no second download";
    ASSERT_EQ(kept->thumbnails.size(), 1u);
    EXPECT_EQ(kept->heard.back(), "thumbnail m1 r1");
    // Answers the one waiting download with three bytes, which the count below recognises.
    kept->thumbnails.front()(Foundation::Data(std::vector<std::uint8_t>{0x89, 0x50, 0x4e}));
    // The same call now returns the stored bytes at once, and the number of requests stays at one.
    const auto image = editor->downloadARThumbnail(pump());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->count(), 3u);
    EXPECT_EQ(kept->thumbnails.size(), 1u);
}

// --- The first capture of a row ---------------------------------------------------------------

const char* const kCaptureForm = R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
    "appOwnerName": "owner", "buttons": [], "fields": [
    {"type": "subForm", "linkName": "items", "displayName": "Items", "viewType": 1,
     "fields": [{"type": "image", "linkName": "front", "displayName": "Front", "captureOnLoad": true},
                {"type": "image", "linkName": "back", "displayName": "Back", "captureOnLoad": true},
                {"type": "image", "linkName": "link", "displayName": "Link", "captureOnLoad": true,
                 "inputType": 0},
                {"type": "singleLine", "linkName": "note", "displayName": "Note"}],
     "rows": [{"entryId": "r1", "values": {}}]}]})";

class InitialCaptureOwner final : public QuietSubFormOwner {
public:
    std::vector<std::string> performed;
    // Keeps the entry id alone, so a second report for the same row would show as a second "r1".
    void initialCapturingPerformed(const plexora::SubFormViewModel&, const std::string& entryId) override {
        performed.push_back(entryId);
    }
    std::vector<std::string> standardOCRFieldsTobeRemoved(const rr::FieldAccessPath&) const override {
        return {};
    }
};

class SubFormInitialCaptureTest : public FormScreenFixture {
protected:
    // Presents the editor of the row as the rows listing does.
    void open(const plexora::SubFormViewModel& subForm) {
        auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, owner);
        editor = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
        // The navigation controller is what gets presented and hidden, so editorAlpha() reads its
        // view and not the row editor's own.
        stack = UIKit::UIViewController::make<plexora::SubFormNavigationController>(
            std::static_pointer_cast<UIKit::UIViewController>(module.screen));
        show(UIKit::UIViewController::make());
        window->rootViewController()->present(stack, false);
        settle();
        driver->pump();
    }
    // The sub-form with its row as a row just added: not captured yet.
    plexora::SubFormViewModel captureItems(const std::string& json) {
        const auto form = parseForm(json);
        const auto* field = dynamic_cast<const rr::SubFormField*>(form.getField("items").get());
        plexora::SubFormViewModel subForm(*field, plexora::FormatDetails{});
        // The map is keyed by entry id. Empty, it lets r1 start capturing; an entry of true for r1
        // prevents that, as the second test shows.
        subForm.recordsInitialCapturingInfo.clear();
        return subForm;
    }
    // The result refers into held, which keeps the view model alive. The next call replaces held,
    // so use one result before asking for another.
    const plexora::ImageViewModel& image(const std::string& linkName) {
        held = editor->viewModel(rr::FieldAccessPath::subFormField("items", "r1", linkName));
        return *held.as<plexora::ImageViewModel>();
    }
    double editorAlpha() { return stack->view()->alpha(); }

    std::shared_ptr<InitialCaptureOwner> owner = std::make_shared<InitialCaptureOwner>();
    std::shared_ptr<plexora::SubFormPresenter> editor;
    std::shared_ptr<plexora::SubFormNavigationController> stack;
    plexora::FieldViewModel held;
};

TEST_F(SubFormInitialCaptureTest, TheEditorHidesBehindEachCameraInTurnAndFadesInAfterTheLast) {
    auto subForm = captureItems(kCaptureForm);
    open(subForm);
    EXPECT_EQ(editorAlpha(), 0) << "the camera for the first image covers the editor";
    // The owner hears as soon as the row opens, before any camera is done, and the last line of
    // the test shows that it is not told again.
    EXPECT_THAT(owner->performed, ElementsAre("r1"));
    // Cancelling moves the chain on just as completing does: front is cancelled, back follows, and
    // only then does the editor return.
    editor->cancelledCapturing(image("front"));
    EXPECT_EQ(editorAlpha(), 0) << "the second image's camera follows without showing the editor";
    editor->completedCapturing(image("back"));
    // Gives the fade time to finish; the alpha is expected to be fully 1 afterwards.
    driver->advance(0.3);
    EXPECT_EQ(editorAlpha(), 1) << "the address-only image opens no camera";
    EXPECT_THAT(owner->performed, ElementsAre("r1"));
}

TEST_F(SubFormInitialCaptureTest, ARowWithNothingToCaptureOrCapturedBeforeStaysInView) {
    struct Case {
        const char* name;
        std::string json;
        bool capturedBefore;
        // A row that only scans is still reported to the owner, while one captured before is not
        // reported again.
        std::vector<std::string> told;
    };
    std::string scanOnly = kCaptureForm;
    // Scanning on open opens nothing over the editor, so it must not hide it.
    for (const char* image : {"front", "back", "link"}) {
        // Matches the start of one field up to the closing quote of its link name, so each pass
        // changes one field and leaves its other keys alone. The text must be present exactly,
        // spaces included, or replace() throws.
        const std::string from = std::string(R"({"type": "image", "linkName": ")") + image + '"';
        scanOnly.replace(
            scanOnly.find(from), from.size(),
            std::string(R"({"type": "singleLine", "scanOnLoad": true, "linkName": ")") + image + '"');
    }
    for (const auto& c :
         {Case{"scan on open", scanOnly, false, {"r1"}}, Case{"captured before", kCaptureForm, true, {}}}) {
        SCOPED_TRACE(c.name);
        // The owner is shared by both cases, so the first one's "r1" must go before the second
        // expects an empty list.
        owner->performed.clear();
        auto subForm = captureItems(c.json);
        if (c.capturedBefore) subForm.recordsInitialCapturingInfo["r1"] = true;
        open(subForm);
        EXPECT_EQ(editorAlpha(), 1);
        // The driver reports the topmost presented controller, so finding the stack itself there
        // rules out a camera above it.
        EXPECT_EQ(driver->presentedController(), stack) << "nothing is presented over the editor";
        EXPECT_EQ(owner->performed, c.told);
        // Takes this case's editor down before the next pass shows a new root and presents its
        // own.
        window->rootViewController()->dismiss(false, nullptr);
        settle();
    }
}

}  // namespace subformrowpickers
