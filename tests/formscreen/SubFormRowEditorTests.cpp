// The sub-form row editor on its own: its data source's lookups and value
// changes, and the presented editor as a person uses it (type, Done) with a
// recording owner in place of the rows listing.
#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace subformroweditor {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using Foundation::IndexPath;
using ::testing::ElementsAre;

const char* const kPartsForm = R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
    "appOwnerName": "owner", "buttons": [], "fields": [
    {"type": "subForm", "linkName": "parts", "displayName": "Parts used", "viewType": 1,
     "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part"},
                {"type": "number", "linkName": "qty", "displayName": "Quantity"},
                {"type": "decisionBox", "linkName": "fitted", "displayName": "Fitted"}],
     "rows": [{"entryId": "r1", "values": {"part_name": "Valve", "qty": "2"}},
              {"entryId": "r2", "values": {"part_name": "Gasket"}}]}]})";

plexora::SubFormViewModel partsSubForm() {
    const auto form = parseForm(kPartsForm);
    const auto* field = dynamic_cast<const rr::SubFormField*>(form.getField("parts").get());
    return plexora::SubFormViewModel(*field, plexora::FormatDetails{});
}

rr::FieldAccessPath rowField(const std::string& entryId, const std::string& linkName) {
    return rr::FieldAccessPath::subFormField("parts", entryId, linkName);
}

// What a row editor tells its owner, as lines.
class RecordingOwner final : public QuietSubFormOwner {
public:
    std::vector<std::string> heard;
    std::optional<plexora::SubFormRecordViewModel> submittedRow;
    plexora::FormViewMode mode = plexora::FormViewMode::compact;

    plexora::FormViewMode viewMode() const override { return mode; }
    void didChange(const rr::InputValues& value, const rr::FieldAccessPath& path) override {
        heard.push_back("change " + path.fieldLinkName() + " " + text(value));
    }
    void didEndEditing(const rr::InputValues& value, const rr::FieldAccessPath& path, bool run,
                       bool) override {
        heard.push_back("end " + path.fieldLinkName() + " " + text(value) + (run ? " run" : ""));
    }
    void update(const rr::InputValues&, const rr::FieldAccessPath& path, bool, bool) override {
        heard.push_back("update " + path.fieldLinkName());
    }
    void clearError(const rr::FieldAccessPath& path) override {
        heard.push_back("clear " + path.fieldLinkName());
    }
    void submitted(const plexora::SubFormViewModel&, const plexora::SubFormRecordViewModel& row) override {
        heard.push_back("submitted " + row.entry.entryId);
        submittedRow = row;
    }
    void downloadData(const std::vector<rr::FieldAccessPath>& paths) override {
        heard.push_back("download " + std::to_string(paths.size()));
    }

private:
    static std::string text(const rr::InputValues& value) {
        if (const auto* t = value.as<rr::TextFieldValue>()) return "\"" + t->value + "\"";
        return "kind " + std::to_string(value.kind());
    }
};

class ViewModeOwner final : public plexora::SubFormDataSourceDelegate {
public:
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    plexora::FormViewMode viewMode() const override { return mode; }
};

using SubFormRowDataSourceTest = FormScreenFixture;

TEST_F(SubFormRowDataSourceTest, RowPathsAndPlainPathsFindTheRowsOwnFields) {
    const auto subForm = partsSubForm();
    plexora::SubFormDataSource rows(subForm.records[0], subForm, {});
    const auto byRow = rows.getViewModel(rowField("r1", "part_name"));
    const auto byName = rows.getViewModel(rr::FieldAccessPath::field("part_name"));
    ASSERT_TRUE(byRow);
    ASSERT_TRUE(byName);
    EXPECT_EQ(byRow.as<plexora::SingleLineViewModel>()->fieldValue(), "Valve");
    EXPECT_EQ(byName.as<plexora::SingleLineViewModel>()->fieldValue(), "Valve");
    EXPECT_FALSE(rows.getViewModel(rowField("r1", "nothing")));
    // Past the end of a section, and past the last section: nothing.
    EXPECT_FALSE(rows.cellForRowAtIndexPath(IndexPath::forRow(3, 0)));
    EXPECT_FALSE(rows.cellForRowAtIndexPath(IndexPath::forRow(0, 1)));
    EXPECT_FALSE(rows.isSectionHeaderShown(1));
    // No media field waits for a file.
    EXPECT_TRUE(rows.downloadInfo().empty());
}

TEST_F(SubFormRowDataSourceTest, HeaderEstimatesFollowTheOwnersMode) {
    const auto subForm = partsSubForm();
    auto owner = std::make_shared<ViewModeOwner>();
    plexora::SubFormDataSource rows(subForm.records[0], subForm, owner);
    struct Case {
        plexora::FormViewMode mode;
        bool ownerGone;
        double height;
    };
    for (const auto& c :
         {Case{plexora::FormViewMode::regular, false, 45}, Case{plexora::FormViewMode::compact, false, 35},
          Case{plexora::FormViewMode::regular, true, 35}}) {
        owner->mode = c.mode;
        if (c.ownerGone) rows.delegate.reset();
        EXPECT_EQ(rows.estimatedHeightForHeader(0), c.height);
    }
}

TEST_F(SubFormRowDataSourceTest, TheOnUserInputWorkRunsOncePerNewTextAndNeverWhileTyping) {
    const auto subForm = partsSubForm();
    plexora::SubFormDataSource rows(subForm.records[1], subForm, {});
    const auto path = rowField("r2", "part_name");
    // Typing stores the text but moves nothing forward.
    auto typed = rows.updateTextChanges(path, "Gasket XL", {});
    EXPECT_FALSE(typed.shouldExecuteOnUserInput);
    EXPECT_TRUE(typed.indexPath);
    const auto& stored = rows.record->entry.values.at(path);
    EXPECT_EQ(std::get<rr::TextFieldValue>(stored).value, "Gasket XL");
    // Ending the edit with a new text runs the work; ending it again with
    // the same text does not.
    const auto first =
        rows.updateTextChanges(path, "Gasket XL", {.makeErrorChanges = true, .makeOnUserInputChanges = true});
    EXPECT_TRUE(first.shouldExecuteOnUserInput);
    EXPECT_FALSE(first.indexPath) << "the text was already shown";
    const auto second =
        rows.updateTextChanges(path, "Gasket XL", {.makeErrorChanges = true, .makeOnUserInputChanges = true});
    EXPECT_FALSE(second.shouldExecuteOnUserInput);
    // An absent text is the empty text, and it is new again.
    EXPECT_TRUE(rows.updateTextChanges(path, std::nullopt, {.makeOnUserInputChanges = true})
                    .shouldExecuteOnUserInput);
}

TEST_F(SubFormRowDataSourceTest, LoaderProgressAndErrorsKeepTheirStateInTheRow) {
    const auto subForm = partsSubForm();
    plexora::SubFormDataSource rows(subForm.records[0], subForm, {});
    const auto qty = rowField("r1", "qty");
    EXPECT_THAT(rows.reloadIndexPathsAfterChangingLoader(qty, "tag", true),
                ElementsAre(IndexPath::forRow(1, 0)));
    EXPECT_TRUE(rows.getViewModel(qty)->fieldBase.isLoading);
    EXPECT_TRUE(rows.record->loadingInfo.at(qty).loading);
    // Progress of a field that is no media field: the row still answers.
    EXPECT_THAT(rows.reloadIndexPathsAfterUpdatingProgress(0.5f, qty), ElementsAre(IndexPath::forRow(1, 0)));
    // A field the row does not show keeps the record untouched.
    EXPECT_TRUE(
        rows.reloadIndexPathsAfterChangingLoader(rowField("r1", "nothing"), std::nullopt, true).empty());
    EXPECT_FALSE(rows.record->loadingInfo.contains(rowField("r1", "nothing")));
    // No error: nothing to clear.
    EXPECT_FALSE(rows.clearError(qty));
}

TEST_F(SubFormRowDataSourceTest, ADecisionReloadsItsRowAndBecomesTheInitialValue) {
    const auto subForm = partsSubForm();
    plexora::SubFormDataSource rows(subForm.records[0], subForm, {});
    const auto fitted = rowField("r1", "fitted");
    EXPECT_EQ(rows.updateDecisionChanges(fitted, true), IndexPath::forRow(2, 0));
    EXPECT_EQ(std::get<rr::DecisionFieldValue>(rows.record->entry.values.at(fitted)).value, true);
    EXPECT_EQ(std::get<rr::DecisionFieldValue>(rows.record->initialValues.at(fitted)).value, true);
    // The same value again: the row answers and nothing is written.
    const auto before = *rows.record;
    EXPECT_EQ(rows.updateDecisionChanges(fitted, true), IndexPath::forRow(2, 0));
    EXPECT_EQ(*rows.record, before);
}

// --- The presented editor --------------------------------------------------------------------

class SubFormRowEditorTest : public FormScreenFixture {
protected:
    void open(const std::string& entryId) {
        subForm = partsSubForm();
        const auto row = subForm.getRowNumber(entryId);
        auto module = plexora::SubFormRouter::createModule(subForm.records[static_cast<std::size_t>(*row)],
                                                           subForm, {}, owner);
        module.screen->setTitle("Parts used");
        editor = module.callBack;
        screen = module.screen;
        presentRowEditor(module.screen);
    }

    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
    plexora::SubFormViewModel subForm = partsSubForm();
    std::weak_ptr<plexora::SubFormCallBackDelegate> editor;
    std::weak_ptr<plexora::SubFormViewController> screen;
};

TEST_F(SubFormRowEditorTest, TypingThenDoneHandsTheRowToTheOwnerOnce) {
    open("r2");
    EXPECT_THAT(texts(), ::testing::IsSupersetOf({"Parts used", "Done", "Part", "Quantity"}));
    ASSERT_TRUE(driver->typeInto("Part", " XL"));
    ASSERT_TRUE(driver->pressReturn());
    driver->pump();
    EXPECT_THAT(owner->heard,
                ::testing::IsSupersetOf({"change part_name \"Gasket X\"", "change part_name \"Gasket XL\"",
                                         "end part_name \"Gasket XL\" run"}));
    owner->heard.clear();
    ASSERT_TRUE(driver->tapBarButton("Done"));
    driver->advance(1);
    EXPECT_THAT(owner->heard, ElementsAre("submitted r2"));
    ASSERT_TRUE(owner->submittedRow);
    EXPECT_EQ(
        std::get<rr::TextFieldValue>(owner->submittedRow->entry.values.at(rowField("r2", "part_name"))).value,
        "Gasket XL");
    EXPECT_FALSE(driver->presentedController()) << "Done closes the editor";
    EXPECT_TRUE(screen.expired()) << "the closed editor frees its module";
    EXPECT_TRUE(editor.expired());
}

TEST_F(SubFormRowEditorTest, ResultsForAnotherRowOrSubFormDoNotLandInTheOpenRow) {
    open("r1");
    auto callBack = editor.lock();
    ASSERT_TRUE(callBack);
    callBack->changeLoader(rowField("r2", "qty"), std::nullopt, true);
    callBack->changeLoader(rr::FieldAccessPath::subFormField("other", "r1", "qty"), std::nullopt, true);
    callBack->updateProgress(0.5f, rowField("r2", "qty"));
    EXPECT_FALSE(callBack->viewModel(rowField("r1", "qty"))->fieldBase.isLoading);
    EXPECT_TRUE(callBack->record()->loadingInfo.empty());
    EXPECT_FALSE(callBack->viewModel(rowField("r2", "qty"))) << "the open row answers only for itself";
    callBack->changeLoader(rowField("r1", "qty"), std::nullopt, true);
    EXPECT_TRUE(callBack->viewModel(rowField("r1", "qty"))->fieldBase.isLoading);
}

TEST_F(SubFormRowEditorTest, AWorkflowRebuildsTheRowFoundByEntryIdOrKeepsTheOpenOne) {
    open("r2");
    auto callBack = editor.lock();
    // The owner's copy after a workflow: the row moved first and was renamed.
    auto refreshed = partsSubForm();
    refreshed.swapRecords(1, 0);
    refreshed.updateRecord(rowField("r2", "part_name"), rr::FieldValue(rr::TextFieldValue{"Seal"}), true);
    callBack->workFlowActionsCompleted(refreshed);
    EXPECT_EQ(callBack->record()->entry.entryId, "r2");
    EXPECT_EQ(
        callBack->viewModel(rowField("r2", "part_name")).as<plexora::SingleLineViewModel>()->fieldValue(),
        "Seal");
    // The workflow removed the row: the editor stays on the row it has.
    auto without = refreshed;
    without.deleteRecord(0);
    callBack->workFlowActionsCompleted(without);
    EXPECT_EQ(callBack->record()->entry.entryId, "r2");
    EXPECT_EQ(
        callBack->viewModel(rowField("r2", "part_name")).as<plexora::SingleLineViewModel>()->fieldValue(),
        "Seal");
    // Another sub-form's change set changes nothing.
    auto other = refreshed;
    other.fieldBase.linkName = "other";
    other.updateRecord(rowField("r2", "part_name"), rr::FieldValue(rr::TextFieldValue{"Pipe"}), true);
    callBack->workFlowActionsCompleted(other);
    EXPECT_EQ(
        callBack->viewModel(rowField("r2", "part_name")).as<plexora::SingleLineViewModel>()->fieldValue(),
        "Seal");
}

TEST_F(SubFormRowEditorTest, AWorkflowArrivingWhileAFieldIsTypedIntoEndsNoEditOfThatField) {
    open("r2");
    auto callBack = editor.lock();
    ASSERT_TRUE(driver->typeInto("Part", " XL"));
    owner->heard.clear();
    // Another field of the row changed by a workflow while Part is still being typed into.
    auto refreshed = partsSubForm();
    refreshed.updateRecord(rowField("r2", "qty"), rr::FieldValue(rr::TextFieldValue{"9"}), true);
    callBack->workFlowActionsCompleted(refreshed);
    driver->pump();
    // The reload must not hand the half-typed text back as a finished edit.
    EXPECT_THAT(owner->heard, ::testing::Not(::testing::Contains(::testing::StartsWith("end part_name"))));
}

TEST_F(SubFormRowEditorTest, WithoutItsOwnerTheEditorStillEditsTheRow) {
    open("r1");
    owner.reset();
    ASSERT_TRUE(driver->typeInto("Part", "s"));
    ASSERT_TRUE(driver->pressReturn());
    auto callBack = editor.lock();
    EXPECT_EQ(
        std::get<rr::TextFieldValue>(callBack->record()->entry.values.at(rowField("r1", "part_name"))).value,
        "Valves");
    auto presenter = std::dynamic_pointer_cast<plexora::SubFormPresenter>(callBack);
    EXPECT_EQ(presenter->formApplication()->foregroundColor, "#ffffff");
    EXPECT_EQ(presenter->disableMode(), plexora::DisableMode::default_);
}

}  // namespace subformroweditor
