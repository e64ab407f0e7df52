// What the presenter does with requests about the whole form: leaving it,
// its footer's buttons, drafts, section footers, scrolling to the nearest
// error, and the results of submissions, drafts and button actions.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/FormFooterViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "UISDK/FormSDKDelegate.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/PlexoraError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace formscreen;
using plexora::ViewModelColumnPosition;
using plexora::ViewModelPosition;
using RIRavaRodidirov::FormAccessType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
namespace PlexoraError = RIRavaRodidirov::PlexoraError;

namespace {

// Tests that follow one presenter share `parts`; the table-driven ones build a fresh
// `PresenterParts` named `here` for each case, so calls, toasts and loader messages recorded in
// one case can't leak into the next.
class PresenterActionsTest : public FormScreenFixture {
protected:
    // Holds the presenter beside the view, router, interactor and delegate that record what it
    // asks of them. The recorded lists grow through a test, so an `ElementsAre` after a second
    // action must name the first action's entries too, unless the list was cleared in between.
    PresenterParts parts;
};

// Answers the data source's question about the view mode from a public field, so a test can switch
// between regular and compact after the form is loaded, without a second reload.
class PresenterModeDelegate : public plexora::FormDataSourceDelegate {
public:
    plexora::FormViewMode mode = plexora::FormViewMode::regular;
    plexora::FormViewMode viewMode() const override { return mode; }
};

// The real section is held only in the first half; the column path is {0, row} whatever the
// section is. `field(2, 5)` therefore carries {0, 5}, and a comparison by column path alone could
// not tell it from `field(1, 5)`.
ViewModelColumnPosition field(int section, int row) {
    return {ViewModelPosition::field(section, row), {0, row}};
}
// A position that points at no row, marked by -1 for both parts of its column path. By number
// alone -1 comes before row 0, so code that sorts positions has to treat these apart from fields.
ViewModelColumnPosition wholeSection(int section) {
    return {ViewModelPosition::section(section), {-1, -1}};
}

// The link name is made from the enum's numeric value, so an interactor call such as
// "performAction:b1" tells which type of button was pressed. Changing the order of `ButtonType`
// changes these names and the strings expected below. Passing `onClick` as false gives a button
// that has no action of its own.
plexora::FormFooterButtonViewModel footerButton(RIRavaRodidirov::ButtonType type, bool onClick = true) {
    plexora::FormFooterButtonViewModel button;
    button.linkName = "b" + std::to_string(static_cast<int>(type));
    button.type = type;
    button.onClickExists = onClick;
    return button;
}

// --- Leaving ---------------------------------------------------------------------------------

TEST_F(PresenterActionsTest, AnUnchangedFormLeavesAtOnce) {
    parts.build();
    std::vector<bool> heard;
    // The answer is heard within this call: no `settle()` stands between the click and the checks,
    // and the router is never asked to confirm.
    parts.presenter->leftBarButtonClicked(true, [&](bool agreed) { heard.push_back(agreed); });
    EXPECT_THAT(parts.view->calls, ElementsAre("dismiss"));
    EXPECT_THAT(heard, ElementsAre(true));
    EXPECT_THAT(parts.router->calls, IsEmpty());
}

// The cases also fix which rule wins when several fit. The last one is an edit on a stateless form
// with an applied draft, and the draft's key is used; the stateless edit uses the stateless key
// and not the one for edits. The access type decides only when neither of the two applies.
TEST_F(PresenterActionsTest, AChangedFormAsksWithTheKeyOfWhatWouldBeLost) {
    struct Case {
        const char* name;
        FormAccessType accessType;
        bool stateless;
        bool openedFromDraft;
        const char* key;
    };
    const Case cases[] = {
        {"new record", FormAccessType::newRecord, false, false, "form.dataloss.confirmation"},
        {"added from a report", FormAccessType::reportAddRecord, false, false, "form.dataloss.confirmation"},
        {"edit", FormAccessType::editRecord, false, false, "form.savechanges.confirmation"},
        {"bulk edit", FormAccessType::bulkEdit, false, false, "form.savechanges.confirmation"},
        {"stateless edit", FormAccessType::editRecord, true, false, "statelessform.dataloss.confirmation"},
        {"stateless new record", FormAccessType::newRecord, true, false,
         "statelessform.dataloss.confirmation"},
        {"draft", FormAccessType::editRecord, true, true, "form.unsaveddraft.confirmation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresenterParts here;
        here.interactor->modified = true;
        here.interactor->accessType = c.accessType;
        auto form = textForm({"a"});
        form.isStateless = c.stateless;
        form.isDraftsEnabled = c.openedFromDraft;
        if (c.openedFromDraft) form.appliedDraftId = "d1";
        here.interactor->current = form;
        here.build();
        // A null handler is allowed: the question still goes to the router, and there is simply no
        // caller to tell.
        here.presenter->leftBarButtonClicked(true, nullptr);
        // An ASSERT, because the message is dereferenced next. It leaves the whole test, so the
        // cases after a failing one are not run.
        ASSERT_TRUE(here.router->dismissalMessage);
        // The bundle's texts stand behind the keys; an absent one reads as the key.
        EXPECT_EQ(*here.router->dismissalMessage, plexora::KQLocalizedString(c.key));
        EXPECT_THAT(here.view->calls, Not(Contains("dismiss")));
    }
}

// The test plays the person's part by calling the handler that the router was given. The first
// argument of the click says whether the presenter may dismiss the screen itself after a yes.
TEST_F(PresenterActionsTest, TheConfirmationsAnswerDecidesAndOnlyTheCallerHearsIt) {
    parts.interactor->modified = true;
    parts.build();
    std::vector<bool> heard;
    // A shell that navigates itself: told, never dismissed by the presenter.
    parts.presenter->leftBarButtonClicked(false, [&](bool agreed) { heard.push_back(agreed); });
    // Answered before the next click, since each click brings its own question and the handler
    // stored in the router must be the one that belongs to it.
    parts.router->dismissalHandler(true);
    parts.presenter->leftBarButtonClicked(true, [&](bool agreed) { heard.push_back(agreed); });
    parts.router->dismissalHandler(false);
    // The two answers lead to no dismissal for different reasons: the first was a yes, but the
    // presenter was told not to dismiss; the second allowed it, but the answer was no.
    EXPECT_THAT(heard, ElementsAre(true, false));
    EXPECT_THAT(parts.view->calls, Not(Contains("dismiss")));
    EXPECT_THAT(parts.delegate->calls, IsEmpty());
    // Both conditions hold this time, permission and a yes, so the view is dismissed once even
    // though no caller listens.
    parts.presenter->leftBarButtonClicked(true, nullptr);
    parts.router->dismissalHandler(true);
    EXPECT_THAT(parts.view->calls, ElementsAre("dismiss"));
}

// --- Footer, drafts, section footers, scrolling --------------------------------------------------

TEST_F(PresenterActionsTest, OnAStatelessFormTheButtonsActByType) {
    using RIRavaRodidirov::ButtonType;
    auto form = textForm({"a"});
    form.isStateless = true;
    parts.interactor->current = form;
    parts.build();
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::submit, false));
    EXPECT_THAT(parts.view->calls, IsEmpty());  // no action of its own: nothing at all
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::submit));
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::action));
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::saveDraft));
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::update));
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::cancel));
    // Six entries from three buttons: submit and action each end editing and show a loader, and
    // cancel ends editing and dismisses. Save draft and update leave no trace here, neither in the
    // view nor in the interactor's calls below.
    EXPECT_THAT(parts.view->calls, ElementsAre("endEditing", "showActionLoader", "endEditing",
                                               "showActionLoader", "endEditing", "dismiss"));
    EXPECT_THAT(parts.view->loaderMessages, ElementsAre(plexora::KQLocalizedString("form.label.submitting"),
                                                        plexora::KQLocalizedString("ui.label.loading")));
    // Submit is b1 and action is b0, the numeric values that `footerButton` puts in the names.
    // Cancel closes the form without running an action.
    EXPECT_THAT(parts.interactor->calls, ElementsAre("performAction:b1", "performAction:b0"));
}

TEST_F(PresenterActionsTest, OnAnOrdinaryFormOnlySubmitResetAndDraftAct) {
    using RIRavaRodidirov::ButtonType;
    parts.interactor->current = textForm({"a"});
    parts.build();
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::action));
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::cancel));
    // The press still ends editing, but nothing follows it: no loader, no dismissal and, as the
    // exact list in the next check shows, no call to the interactor.
    EXPECT_THAT(parts.view->calls, ElementsAre("endEditing", "endEditing"));
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::saveDraft));
    EXPECT_THAT(parts.interactor->calls, ElementsAre("saveDraft"));
    parts.presenter->didSelectFooterButton(footerButton(ButtonType::reset));
    // A reset is put off to a later turn, while saving a draft reached the interactor at once;
    // without this wait the list would still hold only "saveDraft".
    settle();
    // The order matters: the current form is dropped and the sub-forms' deleted entries are set
    // before the new form is fetched, so the fetch does not start with the old form still in
    // place.
    EXPECT_THAT(parts.interactor->calls,
                ElementsAre("saveDraft", "setForm(none)", "setSubFormDeletedEntries", "fetchForm"));
}

// Only `editRecord` is announced as an update. A bulk edit says "submitting" while it runs,
// although its success message, tested further down, is the one for updates.
TEST_F(PresenterActionsTest, TheSubmitLoaderSaysWhetherItUpdatesARecord) {
    const struct {
        FormAccessType type;
        const char* key;
    } cases[] = {
        {FormAccessType::editRecord, "form.label.updating"},
        {FormAccessType::newRecord, "form.label.submitting"},
        {FormAccessType::bulkEdit, "form.label.submitting"},
        {FormAccessType::lookupAddForm, "form.label.submitting"},
        {FormAccessType::reportAddRecord, "form.label.submitting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PresenterParts here;
        // Given a value: a bulk edit asks before it empties a field.
        auto form = textForm({"a"});
        // `setValueFor` gives back a field holding the value, and `setField` puts that field into
        // the form; the first call alone is not relied on to change the form.
        form.setField(form.getField("a")->setValueFor(RIRavaRodidirov::TextFieldValue{"x"}));
        here.interactor->current = form;
        here.interactor->accessType = c.type;
        here.build();
        here.presenter->submit();
        EXPECT_THAT(here.view->loaderMessages, ElementsAre(plexora::KQLocalizedString(c.key)));
    }
    // Nothing would ever end a loader without an engine: none shows.
    parts.interactor = nullptr;
    parts.build();
    parts.presenter->submit();
    EXPECT_THAT(parts.view->loaderMessages, IsEmpty());
}

TEST_F(PresenterActionsTest, SavingADraftSaysWhetherItUpdatesOne) {
    parts.interactor->current = textForm({"a"});
    parts.build();
    parts.presenter->saveDraft();
    // Set on the interactor's form after the presenter was built, with no reload. The second save
    // must notice it, so the presenter has to look at the current form at each save and not
    // remember what it saw when it was built.
    parts.interactor->current->appliedDraftId = "d1";
    parts.presenter->saveDraft();
    EXPECT_THAT(parts.view->loaderMessages,
                ElementsAre(plexora::KQLocalizedString("form.label.savingAsDraft"),
                            plexora::KQLocalizedString("form.label.updatingDraft")));
}

// Resets waiting for the next turn are not merged into one: two requests give two fetches.
TEST_F(PresenterActionsTest, TwoResetsInARowEachFetchAgain) {
    parts.build();
    parts.presenter->resetForm();
    parts.presenter->resetForm();
    EXPECT_THAT(parts.interactor->calls, IsEmpty());  // deferred to the next turn
    settle();
    // Counted and not matched as a list, because a reset makes other interactor calls around its
    // fetch.
    EXPECT_EQ(std::count(parts.interactor->calls.begin(), parts.interactor->calls.end(), "fetchForm"), 2);
    EXPECT_THAT(parts.view->calls, Contains("configureRightBarButtonItems(0)"));
}

TEST_F(PresenterActionsTest, SectionFootersShowOnlyInRegularModeBeforeASectionWithContent) {
    parts.build();
    auto& source = *parts.presenter->dataSource();
    // Before the first load the data source has no delegate.
    EXPECT_FALSE(parts.presenter->canFooterBeShown(0));
    auto mode = std::make_shared<PresenterModeDelegate>();
    source.reload(parseForm(R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o",
        "fields": [{"type": "section", "linkName": "one", "displayName": "One"},
                   {"type": "singleLine", "linkName": "x", "displayName": "X"},
                   {"type": "section", "linkName": "two", "displayName": "Two"},
                   {"type": "singleLine", "linkName": "y", "displayName": "Y"}]})"),
                  RIRavaRodidirov::WorkFlowChangeSet{}, plexora::FormUIMode::normal, mode);
    // The number of sections is read from the loaded form, so the test does not depend on how many
    // the data source makes of the fields. The ASSERT that follows keeps `sections - 2` from going
    // below zero.
    const auto sections = static_cast<int>(source.filteredViewModelLibrary().sections.size());
    ASSERT_GE(sections, 2);
    // A footer stands between a section and the one after it: the last but one has a follower with
    // a field in it, the last has none.
    EXPECT_TRUE(parts.presenter->canFooterBeShown(sections - 2));
    EXPECT_FALSE(parts.presenter->canFooterBeShown(sections - 1));  // the last section
    // Changed without a reload, so `canFooterBeShown` must ask the delegate for the mode on each
    // call and not keep an earlier answer.
    mode->mode = plexora::FormViewMode::compact;
    EXPECT_FALSE(parts.presenter->canFooterBeShown(sections - 2));
}

TEST_F(PresenterActionsTest, ScrollToNearestTakesTheFirstFieldByIndexPath) {
    parts.build();
    // Sections are compared before rows: (1, 7) comes before (2, 5) although 7 is the larger row.
    // The empty list after it must do nothing at all.
    parts.presenter->scrollToNearest({field(2, 5), field(1, 7)});
    parts.presenter->scrollToNearest({});
    // Whole-section positions sort after every field, whatever their place.
    parts.presenter->scrollToNearest(
        {wholeSection(0), field(3, 1), wholeSection(1), field(2, 9), field(2, 4)});
    // Three calls but two scrolls, as the empty list adds none. In the third call (2, 9) and (2,
    // 4) share the lowest section among the fields, so the smaller row decides and (2, 4) is
    // taken, although a whole section 0 was in the list.
    ASSERT_EQ(parts.view->scrolledTo.size(), 2u);
    EXPECT_EQ(parts.view->scrolledTo[0], field(1, 7));
    EXPECT_EQ(parts.view->scrolledTo[1], field(2, 4));
    // Only sections: nothing to scroll to in compact mode.
    parts.presenter->scrollToNearest({wholeSection(1), wholeSection(0)});
    EXPECT_EQ(parts.view->scrolledTo.size(), 2u);
}

// --- Submission results ---------------------------------------------------------------------------

RIRavaRodidirov::SubmitResponse success(std::optional<std::string> message = std::nullopt) {
    // Only the message is filled in. Tests that need a choice, a payment address or follow-up
    // tasks reach into the returned value with `std::get<SuccessResponse>` before they hand it to
    // the presenter.
    RIRavaRodidirov::SuccessResponse response;
    response.message = std::move(message);
    return {response};
}

TEST_F(PresenterActionsTest, TheSuccessMessageComesFromTheFormTheAccessTypeOrTheResponse) {
    struct Case {
        FormAccessType accessType;
        std::optional<std::string> responseMessage;
        std::string shown;
    };
    // A message in the response wins over the text for the access type: the last case is an edit
    // like the third, yet shows "Thanks!" and not the update text.
    const Case cases[] = {
        {FormAccessType::newRecord, std::nullopt, "Saved."},
        {FormAccessType::reportAddRecord, std::nullopt, "Saved."},
        {FormAccessType::editRecord, std::nullopt, plexora::KQLocalizedString("form.submit.update.success")},
        {FormAccessType::bulkEdit, std::nullopt, plexora::KQLocalizedString("form.submit.update.success")},
        {FormAccessType::editRecord, "Thanks!", "Thanks!"},
    };
    for (const auto& c : cases) {
        PresenterParts here;
        here.interactor->accessType = c.accessType;
        here.interactor->current = textForm({"a"});
        here.build();
        here.presenter->formSubmitted(success(c.responseMessage));
        // An ASSERT, because `front()` below is undefined on an empty list; a recorded
        // `completeLoading` is what puts a message there.
        ASSERT_THAT(here.view->calls, ElementsAre("completeLoading(success)"));
        EXPECT_EQ(here.view->loaderMessages.front(), c.shown);
    }
}

TEST_F(PresenterActionsTest, AfterASuccessTheLeaveRuleResetsStaysOrClosesByAccessType) {
    // `reset` and `leaves` are checked apart, since a form can do both: a stand-alone form forced
    // to close resets and is dismissed. Forcing also overrides a delegate that would keep the form
    // open, as the last two cases show, which differ only in `force`.
    struct Case {
        const char* name;
        FormAccessType accessType;
        bool withDelegate;
        // Has a bearing only where `withDelegate` is true; in the other rows the value is a
        // filler.
        bool delegateDismisses;
        bool force;
        bool reset;
        const char* leaves;  // "", "dismiss" or "dismissNavigation"
    };
    const Case cases[] = {
        // A stand-alone form always starts over, and stays unless forced to close.
        {"stand-alone, no delegate", FormAccessType::newRecord, false, true, false, true, ""},
        {"stand-alone, delegate would close", FormAccessType::newRecord, true, true, false, true, ""},
        {"stand-alone, forced", FormAccessType::newRecord, false, true, true, true, "dismiss"},
        {"edit, no delegate", FormAccessType::editRecord, false, true, false, false, "dismiss"},
        {"bulk edit, no delegate", FormAccessType::bulkEdit, false, true, false, false, "dismissNavigation"},
        {"added from a report, delegate keeps it", FormAccessType::reportAddRecord, true, false, false, false,
         ""},
        {"added from a report, forced", FormAccessType::reportAddRecord, true, false, true, false, "dismiss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresenterParts here;
        here.interactor->accessType = c.accessType;
        here.interactor->current = textForm({"a"});
        here.delegate->dismiss = c.delegateDismisses;
        here.build(c.withDelegate, c.force);
        here.presenter->formSubmitted(success());
        // Resetting and leaving wait for the success loader to finish. The test ends the loader by
        // hand by running the completion the view was given, then settles so that deferred work
        // gets its turn.
        here.view->loaderCompletions.front()();
        settle();
        const auto& calls = here.view->calls;
        // A reset is recognised by its fetch, the last step of the reset sequence.
        const bool reset =
            std::count(here.interactor->calls.begin(), here.interactor->calls.end(), "fetchForm") > 0;
        const bool dismissed = std::find(calls.begin(), calls.end(), "dismiss") != calls.end();
        // Compared as whole names, so "dismissNavigation" is not mistaken for "dismiss". A bulk
        // edit must close through the first and an ordinary edit through the second.
        const bool navigation = std::find(calls.begin(), calls.end(), "dismissNavigation") != calls.end();
        EXPECT_EQ(reset, c.reset);
        EXPECT_EQ(dismissed, std::string(c.leaves) == "dismiss");
        EXPECT_EQ(navigation, std::string(c.leaves) == "dismissNavigation");
    }
}

TEST_F(PresenterActionsTest, ADelegateThatWaitsForDismissalHearsOnceAfterIt) {
    // An edit is used because it leaves the screen after a success; a stand-alone new record would
    // stay, and there would be no dismissal to wait for.
    parts.interactor->accessType = FormAccessType::editRecord;
    parts.interactor->current = textForm({"a"});
    parts.build();
    parts.presenter->formSubmitted(success());
    EXPECT_THAT(parts.delegate->calls, ElementsAre("formSubmissionCompleted(false)"));
    parts.view->loaderCompletions.front()();
    settle();
    // The same one-entry list as before the loader ended: a delegate that was told at once must
    // not be told again when the screen goes.
    EXPECT_THAT(parts.delegate->calls, ElementsAre("formSubmissionCompleted(false)"));

    PresenterParts waiting;
    waiting.interactor->accessType = FormAccessType::editRecord;
    waiting.interactor->current = textForm({"a"});
    // With this set, the delegate hears nothing when the response arrives and is told once, after
    // the loader has ended and the view was dismissed. The two halves of the test differ only in
    // this flag.
    waiting.delegate->fireAfterDismissal = true;
    waiting.build();
    waiting.presenter->formSubmitted(success());
    EXPECT_THAT(waiting.delegate->calls, IsEmpty());
    waiting.view->loaderCompletions.front()();
    settle();
    EXPECT_THAT(waiting.view->calls, Contains("dismiss"));
    EXPECT_THAT(waiting.delegate->calls, ElementsAre("formSubmissionCompleted(false)"));
}

// Writes both calls into one list, so a test can check their order as well as their number. The
// choice's key is kept to show that the same record is reported each time.
class RecordingLookupPicker : public plexora::LookUpFormModuleDelegate {
public:
    std::vector<std::string> calls;
    void submitted(const RIRavaRodidirov::Choice& choice,
                   const RIRavaRodidirov::LookUpAPIConfiguration&) override {
        calls.push_back("submitted " + choice.key);
    }
    void dismissedLookup(const RIRavaRodidirov::Choice& choice,
                         const RIRavaRodidirov::LookUpAPIConfiguration&) override {
        calls.push_back("dismissedLookup " + choice.key);
    }
};

TEST_F(PresenterActionsTest, AnAddFormWhoseScreenWentStillTellsItsLookupSoTheParentRunsItsRules) {
    // The parent form's on-user-input work and rules hang on the picker
    // hearing of the dismissal; a screen already gone must not swallow it.
    auto picker = std::make_shared<RecordingLookupPicker>();
    parts.interactor->accessType = FormAccessType::lookupAddForm;
    parts.interactor->lookUp = RIRavaRodidirov::LookUpAPIConfiguration{};
    parts.interactor->current = textForm({"a"});
    // The options are filled in by hand so that the presenter gets a lookup delegate beside the
    // usual one.
    plexora::FormPresenter::Options options;
    options.delegate = parts.delegate;
    options.lookUpDelegate = picker;
    parts.presenter = std::make_shared<plexora::FormPresenter>(parts.view, parts.interactor, parts.router,
                                                               std::move(options));
    auto response = success();
    // The record just added, as the parent's lookup would pick it. Its key "r7" must come back in
    // both calls to the picker.
    std::get<RIRavaRodidirov::SuccessResponse>(response.value).choice = RIRavaRodidirov::Choice{"r7", "R 7"};
    parts.presenter->formSubmitted(response);
    // Copied out of the view first: the list of completions belongs to the view, so it could not
    // be reached once the pointer below is reset.
    auto finishLoader = parts.view->loaderCompletions.front();
    // Stands for a screen closed while its loader was still up. The completion runs after this and
    // has to reach the picker without using the view.
    parts.view.reset();
    finishLoader();
    settle();
    EXPECT_THAT(picker->calls, ElementsAre("submitted r7", "dismissedLookup r7"));
}

TEST_F(PresenterActionsTest, AFailureMarksTheFieldsAndScrollsThenRunsItsTasksOnDismiss) {
    parts.build();
    // Fills the data source with the two fields, so that the errors below have view models to be
    // written to. The presenter itself serves as the data source's delegate.
    parts.presenter->dataSource()->reload(textForm({"a", "b"}), RIRavaRodidirov::WorkFlowChangeSet{},
                                          plexora::FormUIMode::normal, parts.presenter);
    RIRavaRodidirov::FailureResponse failure;
    // One error names a field of the form and one a field it does not have. The unknown one is
    // passed over, which is why a single field is reloaded, "reload(1)". The first text holds an
    // HTML entity, which must be shown as a plain "&".
    failure.fieldErrors = {{FieldAccessPath::field("b"), "Too &amp; long"},
                           {FieldAccessPath::field("nowhere"), "x"}};
    failure.openUrlTasks = std::vector<RIRavaRodidirov::OpenUrlTask>{
        {"#Form:other", RIRavaRodidirov::WindowType::newWindow(), {}, std::nullopt, std::nullopt, "", false}};
    parts.presenter->formSubmitted(RIRavaRodidirov::SubmitResponse{failure});
    EXPECT_THAT(parts.view->calls, ElementsAre("completeLoading(error)", "reload(1)"));
    EXPECT_EQ(parts.view->loaderMessages.front(), plexora::KQLocalizedString("form.submit.invalidentries"));
    ASSERT_EQ(parts.view->scrolledTo.size(), 1u);
    const auto b = parts.presenter->dataSource()->getViewModel(FieldAccessPath::field("b"));
    EXPECT_EQ(b->fieldBase.error, std::optional<std::string>("Too & long"));
    // The failure's tasks are held back until the error loader is dismissed; run at once, they
    // would open another form over the message.
    EXPECT_TRUE(parts.router->tasksRun.empty());
    parts.view->loaderCompletions.front()();
    settle();
    EXPECT_EQ(parts.router->tasksRun.size(), 1u);
}

TEST_F(PresenterActionsTest, FailedSubmitChecksMarkOnlyShownFieldsWithOneReloadAndScroll) {
    parts.build();
    parts.presenter->loadView(
        parseForm(
            R"({"linkName": "f", "displayName": "F", "appLinkName": "a", "appOwnerName": "o", "fields": [
            {"type": "image", "linkName": "photo", "displayName": "Photo"},
            {"type": "phoneNumber", "linkName": "phone", "displayName": "Phone"},
            {"type": "phoneNumber", "linkName": "ghost", "displayName": "Ghost", "hidden": true},
            {"type": "subForm", "linkName": "parts", "displayName": "Parts",
             "fields": [{"type": "phoneNumber", "linkName": "tel", "displayName": "Tel"}],
             "rows": [{"entryId": "r1", "values": {}}]}]})"),
        {});
    const auto& source = *parts.presenter->dataSource();
    // Reads a missing error as an empty string. It follows the view model without a check, so it
    // is meant for link names that the form has; a hidden field such as "ghost" still has one.
    const auto error = [&](const std::string& linkName) {
        return source.getViewModel(FieldAccessPath::field(linkName))->fieldBase.error.value_or("");
    };
    // The path to a field inside a row: the sub-form's link name, the row's entry id, then the
    // field's own link name.
    const auto rowTel = FieldAccessPath::subFormField("parts", "r1", "tel");
    // Loading the form makes view calls of its own; they are dropped so that the exact list below
    // holds only what `fieldErrors` causes.
    parts.view->calls.clear();
    // The first list gets the message for a missing value, the second the one for a phone number
    // that is not valid. Of the five paths, "nowhere" is not in the form and "ghost" is hidden, so
    // photo, phone and the row's field remain: one "reload(3)" and one scroll.
    parts.presenter->fieldErrors({FieldAccessPath::field("photo"), FieldAccessPath::field("nowhere")},
                                 {FieldAccessPath::field("phone"), FieldAccessPath::field("ghost"), rowTel});
    EXPECT_EQ(error("photo"), plexora::KQLocalizedString("form.label.pleaseenteravaluefor") + "Photo");
    EXPECT_EQ(error("phone"), plexora::KQLocalizedString("form.phonenumber.entervalidmessage"));
    EXPECT_EQ(error("ghost"), "");  // hidden: nobody would see it
    // The row's field is marked inside the sub-form, which says it holds errors.
    const auto subForm = source.getViewModel(FieldAccessPath::field("parts"));
    EXPECT_TRUE(subForm.as<plexora::SubFormViewModel>()->hasError(rowTel));
    EXPECT_NE(error("parts"), "");
    EXPECT_THAT(parts.view->calls, ElementsAre("reload(3)"));
    ASSERT_EQ(parts.view->scrolledTo.size(), 1u);
    EXPECT_EQ(parts.view->scrolledTo[0].columnIndexPath.row, 0);  // the photo, first in the form

    // Nothing findable: no reload and no scroll.
    parts.view->calls.clear();
    parts.presenter->fieldErrors({FieldAccessPath::field("nowhere")}, {FieldAccessPath::field("ghost")});
    EXPECT_THAT(parts.view->calls, IsEmpty());
    EXPECT_EQ(parts.view->scrolledTo.size(), 1u);
}

TEST_F(PresenterActionsTest, SubmitErrorsAreShownByKind) {
    // `calls` is the view's whole list for the case, in order. `hostHears` says whether the host's
    // `formSubmissionFailed` is called, which does not follow from what the view shows: a
    // cancelled and a timed-out request look alike on screen, but only the timeout reaches the
    // host.
    struct Case {
        const char* name;
        Base::Error error;
        std::vector<std::string> calls;
        bool hostHears;
    };
    const Case cases[] = {
        {"common error",
         Base::makeError<PlexoraError::CommonError>(PlexoraError::CommonError::Case::request, 0),
         {"hideActionLoader", "handle"},
         false},
        {"form error with a message",
         Base::makeError<PlexoraError::FormError>(PlexoraError::FormError::Case::submitFailed,
                                                  "Closed for today."),
         {"completeLoading(error)"},
         false},
        // The text that means "nothing to say" still takes the loader away.
        {"form error saying nothing",
         Base::makeError<PlexoraError::FormError>(PlexoraError::FormError::Case::submitFailed,
                                                  "An error occurred."),
         {"hideActionLoader"},
         false},
        {"anything else", Base::makeError<Base::GenericError>("boom"), {"completeLoading(error)"}, true},
        // Calls the core gave up on end in their own message, not in silence.
        {"timed out",
         Base::makeError<PlexoraError::CommonError>(PlexoraError::CommonError::Case::connection,
                                                    PlexoraError::CommonError::timedOutDetail),
         {"completeLoading(error)"},
         true},
        {"cancelled",
         Base::makeError<PlexoraError::CommonError>(PlexoraError::CommonError::Case::request,
                                                    PlexoraError::CommonError::cancelledDetail),
         {"completeLoading(error)"},
         false},
    };
    // Counts failures only, so being told twice would fail the test as well as not being told. The
    // response method does nothing, since no case here ends in a success.
    class Host : public plexora::FormSDKDelegate {
    public:
        int failures = 0;
        void formSubmissionResponse(const RIRavaRodidirov::SubmitResponse&) override {}
        void formSubmissionFailed(const Base::Error&) override { ++failures; }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresenterParts here;
        auto host = std::make_shared<Host>();
        plexora::FormPresenter::Options options;
        options.sdkDelegate = host;
        here.presenter =
            std::make_shared<plexora::FormPresenter>(here.view, here.interactor, here.router, options);
        // The three `CommonError` cases part by their detail: one carrying the timed-out or the
        // cancelled detail ends in the error loader, while the plain one hides the loader and goes
        // to the view's `handle`.
        here.presenter->formSubmitted(c.error);
        EXPECT_EQ(here.view->calls, c.calls);
        EXPECT_EQ(host->failures, c.hostHears ? 1 : 0);
    }
}

TEST_F(PresenterActionsTest, DraftResultsToastAndResetOrLeave) {
    parts.interactor->current = textForm({"a"});
    parts.build();
    // The second argument says that an existing draft was updated, which selects the "updated"
    // toast.
    parts.presenter->draftSubmitted(
        RIRavaRodidirov::SaveDraftResponse{RIRavaRodidirov::SaveDraftResponse::Success{}}, true);
    settle();
    EXPECT_THAT(parts.view->toasts,
                ElementsAre(plexora::KQLocalizedString("draft.label.updatedSuccessfully")));
    EXPECT_THAT(parts.view->calls, Contains("toast"));
    EXPECT_THAT(parts.interactor->calls, Contains("fetchForm"));  // a stand-alone form resets

    // Only the calls are cleared. The toasts go on adding up, so the check after the refusal
    // expects the first toast followed by "No room.".
    parts.view->calls.clear();
    parts.presenter->draftSubmitted(
        RIRavaRodidirov::SaveDraftResponse{RIRavaRodidirov::SaveDraftResponse::Failure{"No room."}}, false);
    // The refusal is said in the draft toast; the loader goes and the form stays.
    EXPECT_THAT(parts.view->calls, Contains("hideActionLoader"));
    EXPECT_THAT(parts.view->calls, Not(Contains("completeLoading(error)")));
    EXPECT_THAT(parts.view->toasts,
                ElementsAre(plexora::KQLocalizedString("draft.label.updatedSuccessfully"), "No room."));
    EXPECT_THAT(parts.view->calls, Not(Contains("dismiss")));
}

TEST_F(PresenterActionsTest, DraftErrorsShowTheirOwnTextTheStatelessRefusalIncluded) {
    // These are errors handed over in place of a response. A refusal inside a `SaveDraftResponse`
    // is said in a toast, as the test above checks, while an error ends in the error loader and
    // adds no toast.
    struct Case {
        const char* name;
        Base::Error error;
        std::string toast;
    };
    const Case cases[] = {
        {"stateless refusal",
         Base::makeError<PlexoraError::FormError>(PlexoraError::FormError::Case::draftNotSupported,
                                                  "Draft Not Supported for Stateless Form"),
         "Draft Not Supported for Stateless Form"},
        // Nothing names a drafts limit, so no error claims one.
        {"unclassified", Base::makeError<Base::GenericError>("boom"), "An error occurred. Please try again."},
        {"offline",
         Base::makeError<PlexoraError::NetworkError>(PlexoraError::NetworkError::Case::notConnected),
         "No network connection."},
        {"a file that could not go",
         Base::makeError<PlexoraError::FormError>(PlexoraError::FormError::Case::uploadFailed,
                                                  "The file could not be uploaded."),
         "The file could not be uploaded."},
        // A save the core gave up on says so, not "No network connection.".
        {"timed out",
         Base::makeError<PlexoraError::CommonError>(PlexoraError::CommonError::Case::connection,
                                                    PlexoraError::CommonError::timedOutDetail),
         "The request timed out. What you entered may already be saved; sending it again will not save it "
         "twice."},
        {"cancelled",
         Base::makeError<PlexoraError::CommonError>(PlexoraError::CommonError::Case::request,
                                                    PlexoraError::CommonError::cancelledDetail),
         "The request was cancelled. What you entered is kept; please try again."},
    };
    // The unclassified error does not show its own "boom" but a general text; the form errors show
    // the message they carry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresenterParts here;
        here.build();
        here.presenter->draftSubmitted(c.error);
        // Shown in the error card that waits for "Dismiss", not a passing toast.
        EXPECT_THAT(here.view->calls, ElementsAre("completeLoading(error)"));
        EXPECT_THAT(here.view->loaderMessages, ElementsAre(c.toast));
        EXPECT_THAT(here.view->toasts, IsEmpty());
    }
}

TEST_F(PresenterActionsTest, AButtonActionWithAFieldErrorEndsInTheErrorLoader) {
    parts.build();
    parts.presenter->dataSource()->reload(textForm({"a"}), RIRavaRodidirov::WorkFlowChangeSet{},
                                          plexora::FormUIMode::normal, parts.presenter);
    auto form = textForm({"a"});
    // A change set without tasks only takes the loader away. The same form is given both times, so
    // the different ending below comes from the error task alone.
    parts.presenter->buttonActionPerformed(RIRavaRodidirov::WorkFlowChangeSet({}, {}, {}, form));
    EXPECT_EQ(parts.view->calls.front(), "hideActionLoader");
    parts.view->calls.clear();
    // The first list names the fields and the second gives their tasks, here one error for one
    // field. That single error turns the quiet ending into the error loader.
    parts.presenter->buttonActionPerformed(RIRavaRodidirov::WorkFlowChangeSet(
        {FieldAccessPath::field("a")}, {RIRavaRodidirov::FieldTaskType::error()}, {}, form));
    EXPECT_EQ(parts.view->calls.front(), "completeLoading(error)");
    EXPECT_THAT(parts.view->calls, Contains("reloadView"));
}

TEST_F(PresenterActionsTest, OnlyAConfirmedPaymentRunsTheSubmissionsFollowUpTasks) {
    // `alerts` is the full list expected, so a confirmed payment must show no alert, and a
    // cancelled one exactly the sentence that tells the person the record is kept.
    struct Case {
        plexora::PaymentStatus status;
        std::size_t tasksRun;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {plexora::PaymentStatus::confirmed, 1, {}},
        {plexora::PaymentStatus::cancelled, 0, {"The record was saved, but the payment was not completed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status == plexora::PaymentStatus::confirmed ? "confirmed" : "cancelled");
        PresenterParts here;
        here.interactor->accessType = FormAccessType::reportAddRecord;
        here.interactor->current = textForm({"a"});
        // The answer the payment portal will give, set before the submission because the router
        // replies with it when it is asked to present the portal.
        here.router->paymentOutcome.status = c.status;
        here.build();
        auto response = success();
        auto& paid = std::get<RIRavaRodidirov::SuccessResponse>(response.value);
        // An address here sends the presenter to the payment portal before it turns to the tasks,
        // which then depend on the payment's outcome.
        paid.paymentURL = "https://pay.example.com/hosted/9";
        paid.openUrlTasks =
            std::vector<RIRavaRodidirov::OpenUrlTask>{{"#Form:receipt",
                                                       RIRavaRodidirov::WindowType::newWindow(),
                                                       {},
                                                       std::nullopt,
                                                       std::nullopt,
                                                       "",
                                                       false}};
        here.presenter->formSubmitted(response);
        // The portal is awaited only after the success loader has ended, so the completion is run
        // by hand and the rest is left to settle.
        here.view->loaderCompletions.front()();
        settle();
        // Expected in both cases: the portal opens either way, and only what it reports decides
        // between running the one task and showing the alert.
        EXPECT_THAT(here.router->calls, Contains("presentPaymentPortal:https://pay.example.com/hosted/9"));
        EXPECT_EQ(here.router->tasksRun.size(), c.tasksRun);
        EXPECT_EQ(here.router->alertsShown, c.alerts);
    }
}

}  // namespace
