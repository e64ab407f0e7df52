// The work order form's road under a core that goes wrong: every call of
// filling in and submitting it (the first load, online and offline submit,
// a draft, a file, a sub-form row) made to fail with each kind of error,
// stall, answer twice, answer after the screen is gone, or answer garbage.
// Whatever happens the person sees a message they can read and dismiss,
// never a loader past the time-out, never a failure shown as success, and
// what they typed is still there.

#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportViewController.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "support/FaultyCore.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>

namespace formscreen {
namespace faultroad {

using faults::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// One past the core's stated time-out (ServiceLocator's 60 seconds).
constexpr double pastTheTimeout = 61;
// Written out in full instead of looked up by key, so the tests check the very words a person
// reads. Contains with a plain string needs a text on screen to equal it completely.
const std::string kTimedOut =
    "The request timed out. What you entered may already be saved; sending it again will not save it twice.";
// An answer that came and could not be read: nothing timed out.
const std::string kUnreadable =
    "The answer could not be read. What you entered may already be saved; sending it again will not save it "
    "twice.";

// Each test runs the work order form with a fault service in place of the well-behaved core.
// openWorkOrder fills in the form and records the texts it shows at rest; a test then sets a fault
// on a named call and acts; expectHonestFailure compares the screen with that record. A test that
// uses another form must record plainForm itself before it calls expectHonestFailure.
class FormFaultRoadTest : public FormScreenFixture {
protected:
    // The base fixture is set up before the fault service is made, and TearDown goes the other way
    // round, so the service exists just while the fixture around it is complete.
    void SetUp() override {
        FormScreenFixture::SetUp();
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        core.reset();
        FormScreenFixture::TearDown();
    }

    // Uses EXPECT_ checks because ASSERT_ cannot be used in a function that returns a value. The
    // result may therefore be null, and the callers assert on it.
    std::shared_ptr<plexora::FormViewController> openWorkOrder() {
        auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        EXPECT_TRUE(screen);
        if (screen) {
            EXPECT_TRUE(driver->scrollToTop(*screen->tableView()));
        }
        auto typed = driver->typeInto("Technician", "Pump 4 leaks");
        EXPECT_TRUE(typed) << typed.message();
        driver->pressReturn();
        // The form is left scrolled to its end, where the buttons are, and the texts are recorded
        // in that position. Later differences then come from a message and not from scrolling.
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        plainForm = texts();
        return screen;
    }
    std::vector<RIRavaRodidirov::LocalBackend::FormRecord> storedWorkOrders() {
        // Reads the store itself and not the screen, so a record counts whether or not the person
        // was told of it. A read that fails counts as no records.
        auto stored = RIRavaRodidirov::ServiceLocator::defaultBackend()->formRecords(
            "plexora_demo", "field_service", "Add_Work_Order");
        return stored ? *stored : std::vector<RIRavaRodidirov::LocalBackend::FormRecord>{};
    }
    // After a failed call: a message stays on screen (an error card or an
    // alert; `expected` when given), its way out works, the loader is gone,
    // nothing says saved, and the typed value is kept.
    void expectHonestFailure(plexora::FormViewController& screen, const std::string& expected = {}) {
        advance(3);  // a passing toast would be gone by now
        settle();
        // The texts are read once, so all the checks that follow judge the same moment.
        const auto shown = texts();
        EXPECT_THAT(shown, Not(Contains(HasSubstr("Work order saved.")))) << "a failure shown as success";
        EXPECT_THAT(shown, Not(Contains(HasSubstr("Draft saved")))) << "a failure shown as success";
        EXPECT_THAT(shown, Not(Contains(HasSubstr("Order saved.")))) << "a failure shown as success";
        // Any text that was not on the form at rest counts as a message. If the form showed
        // "Technician" and "Submit" and the screen now also has "An error occurred", that third
        // text satisfies the check.
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::string& text) {
                                    return std::find(plainForm.begin(), plainForm.end(), text) ==
                                           plainForm.end();
                                }))
            << "no message: " << ::testing::PrintToString(shown);
        if (!expected.empty()) {
            EXPECT_THAT(shown, Contains(expected));
        }
        // An error card is left with "Dismiss". If there is no such button, an alert may be up
        // instead, and its first action is tapped to close it.
        if (auto dismissed = driver->tapButton("Dismiss"); !dismissed) {
            if (auto alert = driver->alert()) {
                ASSERT_FALSE(alert->actions.empty());
                ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
            }
        }
        advance(3);
        settle();
        driver->pump();
        EXPECT_FALSE(loaderShown()) << "the loader is still over the screen";
        // Checked after the message has been dismissed, so that closing it cannot quietly reset
        // the form either.
        EXPECT_EQ(typedTechnician(screen), "Pump 4 leaks") << "the typed value was lost";
    }

    // What the form shows with nothing going on.
    std::vector<std::string> plainForm;
    // A pointer so that it can end before the base fixture does, and so that a test can replace it
    // to start with fresh faults and call counts.
    std::unique_ptr<faults::FaultyCore> core;
};

TEST_F(FormFaultRoadTest, ASubmitThatFailsWithAnyErrorSaysSoAndKeepsTheForm) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    // The same form is submitted for each kind of error. This works because a failed submit must
    // leave the form open and filled in, which is what each pass checks before the next.
    for (const auto& kind : faults::coreErrorKinds()) {
        SCOPED_TRACE(kind.name);
        core->set("submit", Fault::fail, kind.error);
        tapSubmit();
        expectHonestFailure(*screen);
        // Stops at the first kind that goes wrong, since the passes after it would start from a
        // form in an unknown state. The check on the store below still runs.
        if (HasFailure()) break;
    }
    EXPECT_TRUE(storedWorkOrders().empty());
}

TEST_F(FormFaultRoadTest, AStalledSubmitEndsInTheTimeOutsMessageAndTheFormCanBeSentAgain) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    core->set("submit", Fault::stall);
    tapSubmit();
    // Makes sure the submit is really waiting. Without a loader here, its absence after the
    // time-out would prove nothing.
    EXPECT_TRUE(loaderShown());
    advance(pastTheTimeout);
    settle();
    driver->pump();
    expectHonestFailure(*screen, kTimedOut);

    core->set("submit", Fault::none);
    tapSubmit();
    // Exactly one record: the stalled attempt stored nothing, and the second attempt, sent from
    // the same form with nothing retyped, stored the entry.
    EXPECT_EQ(storedWorkOrders().size(), 1u) << "sent again once the core answers";
}

// A person who reads Arabic is told why the call ended in Arabic, not in
// English and not as a text key.
TEST_F(FormFaultRoadTest, ASubmitTheCoreGaveUpOnIsToldInArabicToAnArabicReader) {
    using RIRavaRodidirov::PlexoraError::CommonError;
    // Set before the form is opened, so the screen and its messages are made for an Arabic reader
    // from the start.
    UIKit::PlatformSettings::setLocaleIdentifier("ar");
    // It says that what was entered has been kept and asks to try again. The cancelled and
    // unanswered cases share it, while the stalled case has its own wording: the entry may already
    // be saved, and sending it again will not save it twice.
    const std::string kept = "تم الاحتفاظ بما أدخلته؛ يرجى المحاولة مرة أخرى.";
    const struct {
        const char* name;
        Fault fault;
        std::optional<Base::Error> error;
        std::string shown;
    } cases[] = {
        {"stalled", Fault::stall, std::nullopt,
         "انتهت مهلة الطلب. ربما حُفظ ما أدخلته بالفعل؛ إرساله مرة أخرى لن يحفظه مرتين."},
        {"cancelled", Fault::fail,
         Base::makeError<CommonError>(CommonError::Case::request, CommonError::cancelledDetail),
         "تم إلغاء الطلب. " + kept},
        {"ended without an answer", Fault::fail,
         Base::makeError<CommonError>(CommonError::Case::request, CommonError::abandonedDetail),
         "انتهى الطلب دون رد. " + kept},
    };
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core->set("submit", c.fault, c.error);
        tapSubmit();
        // Needed by the stalled case. The other two fail at once, and for them the wait shows that
        // the message stays until it is dismissed.
        advance(pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(c.shown)) << ::testing::PrintToString(texts());
        // The caption is looked up in the current language; the English "Dismiss" would not be
        // found on this screen.
        ASSERT_TRUE(driver->tapButton(plexora::KQLocalizedString("ui.label.dismiss")));
        advance(3);
        settle();
        EXPECT_FALSE(loaderShown());
        EXPECT_EQ(typedTechnician(*screen), "Pump 4 leaks");
    }
    EXPECT_TRUE(storedWorkOrders().empty());
}

TEST_F(FormFaultRoadTest, ASubmitAnsweredTwiceMakesOneRecordAndOneMessage) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    core->set("submit", Fault::twice);
    tapSubmit();
    EXPECT_EQ(storedWorkOrders().size(), 1u);
    EXPECT_THAT(texts(), Contains(HasSubstr("Work order saved.")));
    // Time for the first message to pass. If the second answer were taken as a new success, "Work
    // order saved." would be on screen again at the check below.
    advance(5);
    settle();
    driver->pump();
    EXPECT_FALSE(loaderShown());
    EXPECT_THAT(texts(), Not(Contains(HasSubstr("Work order saved."))));
}

// The core stored the write but answered after the time-out. The person
// does what the message says and sends it again: the entry is stored once,
// whether the late answer came first (it is taken and shown) or after the
// retry (it adds nothing).
TEST_F(FormFaultRoadTest, AWriteAnsweredLateAndSentAgainIsStoredOnce) {
    auto backend = RIRavaRodidirov::ServiceLocator::defaultBackend();
    const auto application = RIRavaRodidirov::Application::minimal("plexora_demo", "field_service");
    // Returns -1 when the count cannot be read, so that a failed read is not mistaken for an empty
    // store.
    auto offlineEntries = [&] {
        auto count = backend->fetchOfflineEntriesCount(application).wait();
        return count ? *count : -1;
    };
    // The backend needs the form to list its drafts, so the one that the screen currently holds is
    // used. Without a form or a readable list the result is -1.
    auto drafts = [&](plexora::FormViewController& screen) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen.presenter());
        const auto form = presenter ? presenter->interactor()->form() : std::nullopt;
        if (!form) return -1;
        auto listed = backend->drafts(*form);
        return listed ? int(listed->drafts.size()) : -1;
    };
    auto tapSaveDraft = [&] {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        // Two captions are tried in turn, and the assertion applies to whichever attempt was made
        // last.
        auto tapped = driver->tapButton("Save Draft");
        if (!tapped) tapped = driver->tapButton("Save as Draft");
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        driver->pump();
    };
    // Each road names the core call to hold back, whether the network is down, which button starts
    // it and the words that tell of success. The call name has to match the one that the button
    // leads to under that network state.
    const struct {
        const char* name;
        const char* call;
        bool offline;
        bool draft;
        const char* saved;
    } roads[] = {
        {"submit", "submit", false, false, "Work order saved."},
        {"offline submit", "offlineSubmit", true, false, "Saved offline."},
        {"draft save", "saveDraft", false, true, "Draft saved"},
    };
    for (const auto& road : roads) {
        for (const bool releasedFirst : {false, true}) {
            SCOPED_TRACE(std::string(road.name) +
                         (releasedFirst ? ", answered before the retry" : ", retried first"));
            auto screen = openWorkOrder();
            ASSERT_TRUE(screen);
            // Records, offline entries and drafts stay in the store from pass to pass, so the test
            // compares the counts before and after instead of expecting fixed totals.
            const auto before = std::make_tuple(storedWorkOrders().size(), offlineEntries(), drafts(*screen));
            auto send = [&] { road.draft ? tapSaveDraft() : tapSubmit(); };
            core->set(road.call, Fault::late);
            // Submit uses the online or the offline call depending on the network, so the switch
            // must be set before sending for the fault to be met.
            RIRavaRodidirov::setNetworkAvailable(!road.offline);
            send();
            advance(pastTheTimeout);
            settle();
            driver->pump();
            EXPECT_THAT(texts(), Contains(kTimedOut));
            // The late answer arrives while the time-out message is still up, and the success text
            // must then appear: the answer is used although the wait had already ended.
            if (releasedFirst) {
                core->releaseLate();
                settle();
                driver->pump();
                EXPECT_THAT(texts(), Contains(HasSubstr(road.saved))) << "the late answer was dropped";
            }
            if (auto dismissed = driver->tapButton("Dismiss"); !dismissed) driver->pump();
            advance(3);
            settle();
            core->set(road.call, Fault::none);
            // In this order the person sends again first and the held answer comes afterwards. In
            // the other order nothing is sent again, because the late answer has already settled
            // the matter.
            if (!releasedFirst) {
                send();
                advance(3);
                settle();
                core->releaseLate();
                settle();
                driver->pump();
            }
            RIRavaRodidirov::setNetworkAvailable(true);
            const auto after = std::make_tuple(storedWorkOrders().size(), offlineEntries(), drafts(*screen));
            // The condition groups as (offline or draft), so an online submit must add one record
            // and the other two roads none. With two records before, an online submit that was
            // retried must leave three, not four.
            EXPECT_EQ(std::get<0>(after) - std::get<0>(before), road.offline || road.draft ? 0u : 1u);
            EXPECT_EQ(std::get<1>(after) - std::get<1>(before), road.offline ? 1 : 0);
            EXPECT_EQ(std::get<2>(after) - std::get<2>(before), road.draft ? 1 : 0);
            EXPECT_FALSE(loaderShown());
            // The next pass opens its own form, so this one is taken off the stack. What it stored
            // stays.
            navigation->popViewController(false);
            settle();
            if (HasFailure()) return;
        }
    }
}

// The write was made but answered after the time-out; the person corrects
// the field (or taps Reset and types a new work order) and sends again.
// The store holds what was last sent, once: a correction of an entry that
// was made is an edit of it, a new entry after Reset a record of its own,
// whichever comes first of the late answer and the retry's.
TEST_F(FormFaultRoadTest, AWriteAnsweredLateThenCorrectedOrResetHoldsWhatWasLastSent) {
    auto backend = RIRavaRodidirov::ServiceLocator::defaultBackend();
    auto technicians = [&](bool offline) {
        std::vector<std::string> names;
        if (offline) {
            // The backend needs a form to list offline entries. One is opened just to get it and
            // popped again, so this lambda must run while the network is up and no other form is
            // in use.
            auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
            auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
            const auto form = presenter ? presenter->interactor()->form() : std::nullopt;
            navigation->popViewController(false);
            settle();
            if (!form) return names;
            auto entries = backend->offlineEntries(*form);
            if (!entries) return names;
            for (const auto& entry : *entries) {
                const auto value = entry.second.getField("Technician")->getValue();
                const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
                names.push_back(text ? text->value : "<none>");
            }
        } else {
            for (const auto& record : storedWorkOrders())
                for (const auto& [column, value] : record.second)
                    if (column == "Technician") names.push_back(value);
        }
        // The order in which the store returns entries is not part of what is tested, so both
        // lists are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    };
    const struct {
        const char* name;
        const char* call;
        bool offline;
    } roads[] = {{"submit", "submit", false}, {"offline submit", "offlineSubmit", true}};
    for (const auto& road : roads) {
        for (const bool reset : {false, true}) {
            for (const bool releasedFirst : {false, true}) {
                SCOPED_TRACE(std::string(road.name) + (reset ? ", Reset" : ", corrected") +
                             (releasedFirst ? ", answered before the retry" : ", retried first"));
                // Taken before the form is opened, because for the offline road the lambda opens
                // and pops a form of its own.
                const auto before = technicians(road.offline);
                auto screen = openWorkOrder();
                ASSERT_TRUE(screen);
                RIRavaRodidirov::setNetworkAvailable(!road.offline);
                core->set(road.call, Fault::late);
                tapSubmit();
                advance(pastTheTimeout);
                settle();
                driver->pump();
                EXPECT_THAT(texts(), Contains(kTimedOut)) << "the person is told it may be saved";
                if (auto dismissed = driver->tapButton("Dismiss"); !dismissed) driver->pump();
                advance(3);
                settle();
                // Here the answer comes after the message was dismissed but before the correction
                // is typed. The first entry then counts as saved, and what is typed next belongs
                // to a new one.
                if (releasedFirst) {
                    core->releaseLate();
                    settle();
                    driver->pump();
                }
                core->set(road.call, Fault::none);
                // Reset is tapped just when the answer is still held back. If it has already come,
                // the form has begun anew by itself and there is nothing left to reset.
                if (reset && !releasedFirst) {
                    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
                    ASSERT_TRUE(driver->tapButton("Reset"));
                    settle();
                    driver->pump();
                }
                // The form is scrolled to its end at this point, while the Technician field is
                // near the top and must be in view to be typed into.
                if (auto* scroll = driver->firstScrollView()) {
                    ASSERT_TRUE(driver->scrollToTop(*scroll));
                }
                auto* technician = driver->findTextInput("Technician");
                ASSERT_TRUE(technician);
                // Typing adds to the text already there, so without clearing the field it would
                // hold "Pump 4 leaksSecondTech".
                ASSERT_TRUE(driver->clearText(*technician));
                auto typed = driver->typeInto(*technician, "SecondTech");
                ASSERT_TRUE(typed) << typed.message();
                driver->pressReturn();
                if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
                tapSubmit();
                advance(3);
                settle();
                // When the retry went first, this is where the held answer finally arrives. When
                // it was released earlier, this call finds no answer waiting.
                core->releaseLate();
                settle();
                driver->pump();
                RIRavaRodidirov::setNetworkAvailable(true);
                navigation->popViewController(false);
                settle();
                // From an empty store, a correction sent before the answer came must leave just
                // "SecondTech", because it edits the entry already made. After Reset, or after the
                // early answer, both "Pump 4 leaks" and "SecondTech" must be there.
                auto want = before;
                // Answered before the retry, the first entry was saved and the form began anew.
                if (reset || releasedFirst) want.push_back("Pump 4 leaks");
                want.push_back("SecondTech");
                std::sort(want.begin(), want.end());
                EXPECT_EQ(technicians(road.offline), want);
                if (HasFailure()) return;
            }
        }
    }
}

// The record was stored but its answer lost (late, the core's own time-out,
// or an answer that could not be read); then the network drops and the person sends again. The retry
// is not kept offline as a second record: the screen says what was entered
// may already be saved, and sent once the network is back it is answered
// from its key as saved, one record in the store.
TEST_F(FormFaultRoadTest, ASubmitRetriedAfterTheNetworkDroppedSaysItMayBeSavedAndIsStoredOnce) {
    auto backend = RIRavaRodidirov::ServiceLocator::defaultBackend();
    const auto application = RIRavaRodidirov::Application::minimal("plexora_demo", "field_service");
    auto offlineEntries = [&] {
        auto count = backend->fetchOfflineEntriesCount(application).wait();
        return count ? *count : -1;
    };
    // In all three faults the record is stored and its answer is lost. They differ in how the
    // person learns of it: by the screen's time-out, by the core's own, or by an answer that
    // cannot be read.
    for (const auto fault : {Fault::late, Fault::madeThenTimedOut, Fault::madeThenGarbled}) {
        SCOPED_TRACE(fault == Fault::late               ? "answered late"
                     : fault == Fault::madeThenTimedOut ? "made, then the core's time-out"
                                                        : "made, then answered unreadably");
        const auto before = storedWorkOrders().size();
        auto screen = openWorkOrder();
        ASSERT_TRUE(screen);
        core->set("submit", fault);
        tapSubmit();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        // The garbled answer did arrive, so the message must not speak of a time-out. The other
        // two end with the time-out text.
        EXPECT_THAT(texts(), Contains(fault == Fault::madeThenGarbled ? kUnreadable : kTimedOut));
        if (auto dismissed = driver->tapButton("Dismiss"); !dismissed) driver->pump();
        advance(3);
        settle();
        // With the fault taken away, the network is all that stands in the way of the second
        // attempt.
        core->set("submit", Fault::none);
        RIRavaRodidirov::setNetworkAvailable(false);
        tapSubmit();
        advance(3);
        settle();
        driver->pump();
        // The retry's message is the same in all three passes, including the one whose first
        // attempt ended with the unreadable answer.
        EXPECT_THAT(texts(), Contains(kTimedOut));
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("An error occurred"))))
            << "a record stored told as failed";
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("Saved offline.")))) << "kept offline as a second record";
        // An absolute zero and not a difference, because no pass may leave an offline entry
        // behind.
        EXPECT_EQ(offlineEntries(), 0);
        if (auto dismissed = driver->tapButton("Dismiss"); !dismissed) driver->pump();
        advance(3);
        settle();
        RIRavaRodidirov::setNetworkAvailable(true);
        tapSubmit();
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(HasSubstr("Work order saved.")));
        // Let through after the success message, so in the late pass the old answer comes for an
        // entry already told as saved. It must not add a record or bring the loader back.
        core->releaseLate();
        advance(3);
        settle();
        driver->pump();
        // Three submits were made in this pass, and together they may add one record.
        EXPECT_EQ(storedWorkOrders().size(), before + 1) << "stored once";
        EXPECT_FALSE(loaderShown());
        navigation->popViewController(false);
        settle();
        if (HasFailure()) return;
    }
}

TEST_F(FormFaultRoadTest, AFormTheHostPopsWhileItsSubmitRunsTakesItsCardAlong) {
    for (const auto fault : {Fault::stall, Fault::late}) {
        SCOPED_TRACE(fault == Fault::stall ? "stall" : "late");
        auto screen = openWorkOrder();
        ASSERT_TRUE(screen);
        core->set("submit", fault);
        tapSubmit();
        // The card must be up before the form is popped; otherwise its absence afterwards would
        // say nothing.
        ASSERT_TRUE(loaderShown());
        navigation->popViewController(false);
        settle();
        driver->pump();
        EXPECT_FALSE(loaderShown()) << "the card stays over the host's screen";
        // Lets go of the test's own reference, so that the answer or the time-out below comes when
        // the test no longer holds the screen.
        screen.reset();
        core->releaseLate();
        // In the stalled pass no answer comes at all, so the time-out is what could still bring a
        // card back. Waiting past it covers both faults.
        advance(pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_FALSE(loaderShown()) << "an answer after the pop brings a card back";
        core->set("submit", Fault::none);
    }
}

TEST_F(FormFaultRoadTest, AnswersThatArriveAfterTheFormIsGoneAreHarmless) {
    for (const char* call : {"submit", "fetchForm"}) {
        SCOPED_TRACE(call);
        // Set before the form is opened, because "fetchForm" is called by the opening itself. For
        // "submit" the form loads normally and the fault is met at the tap.
        core->set(call, Fault::late);
        auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        if (std::string(call) == "submit") tapSubmit();
        // Watches the form without keeping it alive. After the reset below, the navigation stack
        // is the owner that the pop removes, so anything still holding the form would be the
        // pending call.
        std::weak_ptr<plexora::FormViewController> gone = screen;
        screen.reset();
        navigation->popViewController(false);
        settle();
        core->releaseLate();
        settle();
        driver->pump();
        EXPECT_TRUE(gone.expired()) << "the form is freed though its answer came late";
        core->set(call, Fault::none);
    }
}

TEST_F(FormFaultRoadTest, GarbageFromTheCoreIsAnErrorNotARecord) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    core->set("submit", Fault::garbage);
    tapSubmit();
    expectHonestFailure(*screen);
    // An answer that cannot be read must not be taken as success, and with this fault no record
    // was made either.
    EXPECT_TRUE(storedWorkOrders().empty());
}

TEST_F(FormFaultRoadTest, AFailedOrStalledOfflineSubmitKeepsTheFormAndSaysSo) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("offlineSubmit", fault);
        // With the network down, Submit goes to the offline call, which is the one given the
        // fault. The network is brought back before the outcome is checked and before the next
        // pass.
        RIRavaRodidirov::setNetworkAvailable(false);
        tapSubmit();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        RIRavaRodidirov::setNetworkAvailable(true);
        // No exact text is given, since the three faults do not share one message. Any new text
        // that can be dismissed will do.
        expectHonestFailure(*screen);
        if (HasFailure()) break;
    }
}

TEST_F(FormFaultRoadTest, AFailedOrStalledDraftSaveSaysSoAndKeepsTheForm) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("saveDraft", fault);
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton("Save Draft");
        if (!tapped) tapped = driver->tapButton("Save as Draft");
        ASSERT_TRUE(tapped) << tapped.message() << ::testing::PrintToString(texts());
        settle();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        // The stall is the one fault here whose exact words are known to the test. An empty string
        // skips the check on the wording.
        expectHonestFailure(*screen, fault == Fault::stall ? kTimedOut : std::string());
        if (HasFailure()) break;
    }
}

TEST_F(FormFaultRoadTest, AFirstLoadThatFailsOrStallsEndsInAMessageWithAWayBack) {
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("fetchForm", fault);
        auto opened = openForm("field_service", "Add_Work_Order", "Add Work Order");
        advance(pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_FALSE(loaderShown());
        // The Submit button comes with a loaded form, so finding its caption would mean that an
        // empty form was shown as if it were ready.
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("Submit")))) << "a form with nothing loaded";
        // Either way back is accepted. The second is tried just when the first finds nothing to
        // tap, so the person does not go back twice.
        EXPECT_TRUE(tapLeftBarButton() || driver->tapBack()) << "no way back from a form that never loaded";
        settle();
        core->set("fetchForm", Fault::none);
    }
}

// --- Every step of filling in a form under every kind of fault ---------------------------

// A form with what the road needs: a typed field, a photo and sub-form rows
// whose add runs the form's workflow.
const char* const kRoadForm = R"({"linkName": "road_order", "displayName": "Road Order",
    "appLinkName": "field_service", "appOwnerName": "plexora_demo", "successMessage": "Order saved.",
    "draftsEnabled": true,
    "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"},
                {"displayName": "Save as Draft", "type": "saveDraft", "linkName": "save_draft"}],
    "fields": [
    {"type": "singleLine", "linkName": "Technician", "displayName": "Technician"},
    {"type": "image", "linkName": "shelf_photo", "displayName": "Shelf photo", "inputType": 1,
     "allowPhotoLibrary": true},
    {"type": "subForm", "linkName": "parts", "displayName": "Parts used", "viewType": 1, "onAddRow": true,
     "fields": [{"type": "singleLine", "linkName": "part_name", "displayName": "Part"}], "rows": []}]})";

// The person's steps, each going to one core call: submit online, submit
// offline, save a draft, submit with a photo (its upload), add a row.
enum class FormStep { submit, offlineSubmit, draft, photo, row };

// errorKind is an index into coreErrorKinds() and has a meaning just for Fault::fail. The name
// becomes part of the test's name, so it may hold letters, digits and underscores and must differ
// from case to case.
struct FormCase {
    FormStep step;
    Fault fault;
    std::size_t errorKind = 0;  // for Fault::fail
    std::string name;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// FormCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

const char* formStepName(FormStep step) {
    switch (step) {
        case FormStep::submit:
            return "submit";
        case FormStep::offlineSubmit:
            return "offlineSubmit";
        case FormStep::draft:
            return "draft";
        case FormStep::photo:
            return "photo";
        case FormStep::row:
            return "row";
    }
    // The switch has no default, so a compiler can warn when a new step is not handled. This line
    // serves values outside the enum.
    return "";
}

// The name of the core call that gets the fault, which is not the same as the step's name. The
// photo step ends in a submit, but it is the upload that goes wrong.
const char* formCallOf(FormStep step) {
    switch (step) {
        case FormStep::submit:
            return "submit";
        case FormStep::offlineSubmit:
            return "offlineSubmit";
        case FormStep::draft:
            return "saveDraft";
        case FormStep::photo:
            return "upload";
        case FormStep::row:
            return "addRow";
    }
    return "";
}

// One error kind per step, in turn (every kind on the online submit has
// its own test above), and each other fault on every step; the photo's
// upload also moves slowly, on past the time-out.
std::vector<FormCase> formCases() {
    const auto kinds = faults::coreErrorKinds();
    std::vector<FormCase> cases;
    // Moves on by three for each step, so the steps meet different kinds of error. With five
    // kinds, for example, the indexes would be 0, 3, 1, 4 and 2.
    std::size_t turn = 0;
    for (const auto step :
         {FormStep::submit, FormStep::offlineSubmit, FormStep::draft, FormStep::photo, FormStep::row}) {
        const std::string name = formStepName(step);
        std::string kind = kinds[turn % kinds.size()].name;
        // The kind's name is used in a test name, where spaces and punctuation are not allowed.
        // The cast is needed because isalnum is undefined for negative char values.
        for (auto& c : kind)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // The index and the name must come from the same value of turn, so turn is raised after
        // this line.
        cases.push_back({step, Fault::fail, turn % kinds.size(), name + "_fails_" + kind});
        turn += 3;
        cases.push_back({step, Fault::stall, 0, name + "_stalls"});
        cases.push_back({step, Fault::twice, 0, name + "_answersTwice"});
        cases.push_back({step, Fault::late, 0, name + "_answersAfterTheFormIsGone"});
        cases.push_back({step, Fault::garbage, 0, name + "_answersGarbage"});
        if (step == FormStep::photo) cases.push_back({step, Fault::slow, 0, name + "_movesPastTheTimeOut"});
    }
    return cases;
}

class FormRoadTest : public FormFaultRoadTest, public ::testing::WithParamInterface<FormCase> {
protected:
    void SetUp() override {
        FormFaultRoadTest::SetUp();
        // Access to the photos is granted beforehand, so choosing one does not stop at a
        // permission question.
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::photos,
                                               UIKit::AuthorizationStatus::authorized);
        const auto picture =
            UIKit::UIGraphicsImageRenderer(UIKit::CGSize{40, 30}).image([](UIKit::CGContext& c) {
                c.setFillColor(UIKit::UIColor(0.2, 0.4, 0.8, 1));
                c.fill({0, 0, 40, 30});
            });
        // The library holds a single small picture drawn on the spot. The photo step later taps it
        // by this file name, so the two must stay the same.
        UIKit::PlatformSettings::setPhotoLibrary(
            {{"shelf.jpg", UIKit::jpegData(*picture, 0.9)->vector(), std::nullopt, std::nullopt}});
    }

    void openRoadForm() {
        // The form is built from the document above and handed to the router, so opening it does
        // not depend on the store knowing such a form. The texts at rest are recorded after
        // typing, which makes the typed value part of them.
        form = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(kRoadForm), plexora::FormRouter::ModuleOptions{}));
        ASSERT_TRUE(form);
        showOnStack(form);
        advance(1);
        auto typed = driver->typeInto("Technician", "Pump 4 leaks");
        ASSERT_TRUE(typed) << typed.message();
        driver->pressReturn();
        settle();
        plainForm = texts();
    }
    void tapValue(const std::string& displayName) {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        // A field's value is found by an identifier made of "Value: " and the display name, so a
        // renamed field in the form document must be renamed in the calls as well.
        auto* value = driver->findViewByAccessibilityId("Value: " + displayName);
        ASSERT_TRUE(value) << displayName << "\n" << driver->dump();
        ASSERT_TRUE(driver->tap(*value));
        advance(1);
    }
    void tapFormButton(const std::string& title) {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton(title);
        ASSERT_TRUE(tapped) << title << ": " << tapped.message();
        settle();
        driver->pump();
    }
    std::shared_ptr<plexora::SubFormReportViewController> rowsListing() {
        // Null whenever another screen is on top, so it also serves to check that the rows are
        // showing.
        return std::dynamic_pointer_cast<plexora::SubFormReportViewController>(
            navigation->topViewController());
    }
    std::vector<RIRavaRodidirov::LocalBackend::FormRecord> storedOrders() {
        auto stored = RIRavaRodidirov::ServiceLocator::defaultBackend()->formRecords(
            "plexora_demo", "field_service", "road_order");
        return stored ? *stored : std::vector<RIRavaRodidirov::LocalBackend::FormRecord>{};
    }
    std::size_t offlineEntries() {
        auto entries = RIRavaRodidirov::ServiceLocator::defaultBackend()->offlineEntries(probe());
        return entries ? entries->size() : 0;
    }
    std::size_t drafts() {
        auto preview = RIRavaRodidirov::ServiceLocator::defaultBackend()->drafts(probe());
        return preview ? preview->drafts.size() : 0;
    }
    // A form with nothing but its three names, which is what the two counts above pass to the
    // backend to find the entries and drafts of this form.
    static RIRavaRodidirov::Form probe() {
        RIRavaRodidirov::Form form;
        form.linkName = "road_order";
        form.appLinkName = "field_service";
        form.appOwnerName = "plexora_demo";
        return form;
    }
    std::size_t rowCount() {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
        const auto current = presenter ? presenter->interactor()->form() : std::nullopt;
        // The pointer leads into the form held by the local above, so that local must live until
        // the count is read. A missing form or field counts as no rows.
        const auto* rows =
            current ? dynamic_cast<const RIRavaRodidirov::SubFormField*>(current->getField("parts").get())
                    : nullptr;
        return rows ? rows->getEntriesCount() : 0;
    }

    // Everything up to the step's call; the step itself.
    void prepare(FormStep step) {
        // The network goes down before the step and is brought back by the test itself, not here.
        if (step == FormStep::offlineSubmit) RIRavaRodidirov::setNetworkAvailable(false);
        // The rows listing is opened before the fault is set, so the fault meets the adding of a
        // row and not the way there.
        if (step == FormStep::row) {
            tapValue("Parts used");
            ASSERT_TRUE(rowsListing()) << "the rows listing is pushed";
        }
    }
    void act(FormStep step) {
        // Online and offline submit press the same button; the network state set in prepare()
        // decides which call is made. The photo step picks the picture first and then submits.
        switch (step) {
            case FormStep::submit:
            case FormStep::offlineSubmit:
                return tapFormButton("Submit");
            case FormStep::draft:
                return tapFormButton("Save as Draft");
            case FormStep::photo:
                tapValue("Shelf photo");
                ASSERT_TRUE(driver->tapAlertAction(plexora::KQLocalizedString("ui.label.choosephoto")))
                    << driver->dump();
                advance(1);
                ASSERT_TRUE(driver->tapButton("shelf.jpg")) << driver->dump();
                settle();
                advance(1);
                settle();
                return tapFormButton("Submit");
            case FormStep::row:
                ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
                settle();
                advance(1);
                return;
        }
    }
    // What each step left behind: records, offline entries, drafts, rows.
    struct Left {
        // The order matters: left() and the table of expected counts in the test fill these by
        // position.
        std::size_t records, entries, drafts, rows;
    };
    Left left() { return {storedOrders().size(), offlineEntries(), drafts(), rowCount()}; }

    std::shared_ptr<plexora::FormViewController> form;
};

TEST_P(FormRoadTest, EndsInAMessageWithTheInputKeptOrInWhatWasAsked) {
    const auto& c = GetParam();
    openRoadForm();
    // A failed ASSERT_ in a helper ends the helper and not the test, so the test asks after each
    // one whether it may go on.
    if (HasFatalFailure()) return;
    prepare(c.step);
    if (HasFatalFailure()) return;
    const auto kinds = faults::coreErrorKinds();
    const std::string call = formCallOf(c.step);
    // Set after the form is open and prepared, so the loading goes through undisturbed. An error
    // is passed along just for Fault::fail; the other faults need none.
    core->set(call, c.fault, c.fault == Fault::fail ? std::optional(kinds[c.errorKind].error) : std::nullopt);
    act(c.step);
    if (HasFatalFailure()) return;

    if (c.fault == Fault::late) {
        // The test gives up its own reference and the stack gives up the other. When the answer
        // then comes, nothing but the pending call could still hold the form.
        std::weak_ptr<plexora::FormViewController> gone = form;
        form.reset();
        navigation->popToRootViewController(false);
        settle();
        core->releaseLate();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        RIRavaRodidirov::setNetworkAvailable(true);
        EXPECT_TRUE(gone.expired()) << "the form is freed though its answer came late";
        EXPECT_FALSE(loaderShown()) << "a card is left over the host's screen";
        return;
    }
    if (c.fault == Fault::slow) {
        // The photo is still going up when the time-out passes: the submit
        // waits on, then sends the form once, photo and all.
        advance(pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_TRUE(loaderShown()) << "gave up on an upload that is still moving";
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("did not finish in time"))));
        EXPECT_TRUE(storedOrders().empty()) << "sent before its photo";
        // Passes the rest of the time up to the moment the slow upload answers, since
        // pastTheTimeout seconds of it have already gone.
        advance(faults::slowAnswerAfter - pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_THAT(texts(), Contains(HasSubstr("Order saved.")));
        // Waits once more after the success, so that a second send or a time-out still to come
        // would show up in the counts below.
        advance(pastTheTimeout);
        settle();
        driver->pump();
        EXPECT_FALSE(loaderShown());
        const auto stored = storedOrders();
        ASSERT_EQ(stored.size(), 1u) << "one record, once";
        EXPECT_THAT(stored.front().second, Contains(::testing::Pair("shelf_photo", HasSubstr("/uploads/"))))
            << "the record without its photo";
        EXPECT_EQ(core->calls("upload"), 1) << "the photo went up once";
        return;
    }
    // The double answer comes at once and its success needs just a moment. The other faults wait
    // past the time-out, so a stalled call has ended as well.
    advance(c.fault == Fault::twice ? 3 : pastTheTimeout);
    settle();
    driver->pump();
    RIRavaRodidirov::setNetworkAvailable(true);
    // The fault is lifted before the counts are taken and before the row step submits its form
    // further down, which has to succeed.
    core->set(call, Fault::none);
    const auto after = left();
    std::string shown;
    for (const auto& text : texts())
        if (std::find(plainForm.begin(), plainForm.end(), text) == plainForm.end())
            shown += (shown.empty() ? "" : " | ") + text;
    // Writes the texts that are new on screen into the test report, so the message shown in each
    // case can be read there even when the test passes.
    RecordProperty("shown", shown);

    if (c.fault == Fault::twice) {
        // One answer counts once: one record, entry, draft or row.
        const Left once[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}};
        // Indexed by the step's enum value, so the rows above must follow the order of FormStep.
        // The row step has value 4 and expects one row and nothing else; the photo step expects
        // one record, like a plain submit.
        const auto& want = once[static_cast<int>(c.step)];
        EXPECT_EQ(after.records, want.records);
        EXPECT_EQ(after.entries, want.entries);
        EXPECT_EQ(after.drafts, want.drafts);
        EXPECT_EQ(after.rows, want.rows);
        advance(5);
        settle();
        EXPECT_FALSE(loaderShown());
        return;
    }
    if (c.step == FormStep::row) {
        // The row is the person's: it stays though its workflow failed and
        // nothing waits for ever. It is filled in, listed, and goes with the
        // form.
        EXPECT_EQ(after.rows, 1u) << "the added row was lost";
        EXPECT_FALSE(loaderShown());
        ASSERT_TRUE(rowsListing());
        // An added row's workflow failed or never answered, and the bar must be usable again all
        // the same.
        EXPECT_TRUE(rowsListing()->navigationItem().rightBarButtonItems().front()->isEnabled())
            << "the bar waits for an answer that never comes";
        auto typed = driver->typeInto("Part", "Gasket");
        ASSERT_TRUE(typed) << typed.message() << "\n" << driver->dump();
        driver->pressReturn();
        ASSERT_TRUE(driver->tapBarButton("Done")) << driver->dump();
        advance(1);
        settle();
        EXPECT_THAT(texts(), Contains("Gasket")) << "the row is not listed";
        // "Done" closed the row and returned to the listing. One more step back leads to the form,
        // where the Submit button is.
        ASSERT_TRUE(tapLeftBarButton()) << "no way back from the rows to the form";
        advance(1);
        settle();
        tapFormButton("Submit");
        advance(3);
        settle();
        EXPECT_FALSE(loaderShown());
        const auto stored = storedOrders();
        ASSERT_EQ(stored.size(), 1u) << "the form with its row was not sent: "
                                     << ::testing::PrintToString(texts());
        // A sub-form's cell is stored in a column whose name starts with the sub-form's link name
        // and a dot, so the check does not depend on the rest of the column's name.
        EXPECT_THAT(stored.front().second,
                    Contains(::testing::Pair(::testing::StartsWith("parts."), "Gasket")))
            << "the record without the row";
        return;
    }
    expectHonestFailure(*form);
    // Counted again after the message was dismissed, so a record or draft made by closing it would
    // be seen too.
    const auto now = left();
    EXPECT_EQ(now.records, 0u) << "a failed call made a record";
    EXPECT_EQ(now.drafts, 0u) << "a failed call made a draft";
    if (c.step == FormStep::photo) {
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("Order saved.")))) << "sent without its photo";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStepAndFault, FormRoadTest, ::testing::ValuesIn(formCases()),
                         [](const ::testing::TestParamInfo<FormCase>& test) { return test.param.name; });

// A form refused at load for a reason it knows says the reason, not a
// request to try again.
TEST_F(FormFaultRoadTest, AFormRefusedAtLoadSaysWhy) {
    // Each patch edits the form document's text before it is opened. The first replaces it with
    // one that has no fields; the second puts another "Technician" field in front of those already
    // there.
    const struct {
        const char* name;
        std::function<void(std::string&)> patch;
        std::string reason;
    } cases[] = {
        {"no fields",
         [](std::string& text) {
             text = R"({"linkName": "Add_Work_Order", "displayName": "Add Work Order", "fields": []})";
         },
         "The form \"Add Work Order\" cannot be opened: it has no fields."},
        {"a repeated link name",
         [](std::string& text) {
             insertAfter(text, R"("fields": [)",
                         R"({"type": "singleLine", "linkName": "Technician", "displayName": "Again"},)");
         },
         "The form \"Add Work Order\" cannot be opened: the link name \"Technician\" is repeated."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPatchedForm("field_service", "Add_Work_Order", "Add Work Order", c.patch);
        settle();
        const auto shown = texts();
        EXPECT_THAT(shown, Contains(c.reason));
        // The general message would pass for an error, but it asks the person to try again, which
        // cannot help when the form itself is the reason.
        EXPECT_THAT(shown, Not(Contains("An error occurred. Please try again.")));
    }
}

// A stateless form's own button runs its workflow on the server; the
// workflow fails, stalls, answers late, answers garbage or answers a change
// that names no form. The loader ends with a message, what was typed stays,
// and the button runs again.
TEST_F(FormFaultRoadTest, AButtonsWorkflowThatGoesWrongKeepsWhatWasTypedAndRunsAgain) {
    const std::string call = "KQFormAPIService::executeOnClick";
    const struct {
        const char* name;
        Fault fault;
        bool empty;  // answered with an empty change
    } cases[] = {
        {"fails", Fault::fail, false},          {"stalls", Fault::stall, false},
        {"answers late", Fault::late, false},   {"answers garbage", Fault::garbage, false},
        {"answers no form", Fault::none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.reset();  // one fault service at a time, its counts this case's
        core = std::make_unique<faults::FaultyCore>();
        auto stateless = parseForm(R"({"linkName": "check_in", "displayName": "Check in",
            "appLinkName": "field_service", "appOwnerName": "plexora_demo",
            "buttons": [{"displayName": "Look up", "type": "action", "linkName": "look_up", "hasAction": true}],
            "fields": [{"type": "singleLine", "linkName": "Technician", "displayName": "Technician"}]})");
        // The server's flag; the sample's form documents never set it.
        stateless.isStateless = true;
        // Opened through the router like any other form, after the flag is set, so the screen is
        // built with the flag already in place.
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(stateless, plexora::FormRouter::ModuleOptions{}));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        advance(1);
        auto typed = driver->typeInto("Technician", "Pump 4 leaks");
        ASSERT_TRUE(typed) << typed.message();
        driver->pressReturn();
        settle();
        // Recorded anew in each pass, because expectHonestFailure compares with it and this form's
        // texts are not those of the work order.
        plainForm = texts();
        if (c.empty)
            core->answerWith<RIRavaRodidirov::WorkFlowChangeSet>(call, RIRavaRodidirov::WorkFlowChangeSet{});
        else
            core->set(call, c.fault);
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton("Look up");
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        // The failed run was asked for once and not repeated behind the person's back.
        EXPECT_EQ(core->calls(call), 1);
        expectHonestFailure(*screen);
        // For the late case the held answer comes in now, after its message was dismissed. The
        // second tap below must work even so.
        core->releaseLate();
        settle();
        core->set(call, Fault::none);
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        tapped = driver->tapButton("Look up");
        ASSERT_TRUE(tapped) << "the button does not run again: " << tapped.message();
        settle();
        advance(3);
        settle();
        // The count goes on from the first run, so two means that the button really reached the
        // core again. It holds in each pass because the fault service is new each time.
        EXPECT_EQ(core->calls(call), 2);
        EXPECT_FALSE(loaderShown());
        // Checked after the late answer and the second run, so neither of them may have replaced
        // what was typed.
        EXPECT_EQ(typedTechnician(*screen), "Pump 4 leaks");
        navigation->popViewController(false);
        settle();
        if (HasFatalFailure()) return;
    }
}

}  // namespace faultroad
}  // namespace formscreen
