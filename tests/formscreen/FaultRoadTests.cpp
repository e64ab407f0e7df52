// The work order form's road under a core that goes wrong: every call of
// filling in and submitting it (the first load, online and offline submit,
// a draft, a file, a sub-form row) made to fail with each kind of error,
// stall, answer twice, answer after the screen is gone, or answer garbage.
// Whatever happens the person sees a message they can read and dismiss,
// never a loader past the time-out, never a failure shown as success, and
// what they typed is still there.

#include "FormScreenFixture.h"

#include "Form/LiveForm/FormPresenter.h"
#include "Form/LiveForm/FormViewController.h"
#include "PluginController/Views/ActionLoadingView.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "support/FaultyCore.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace formscreen {
namespace faultroad {

using faults::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// One past the core's stated time-out (ServiceLocator's 60 seconds).
constexpr double pastTheTimeout = 61;
const std::string kTimedOut = "The request timed out. What you entered is kept; please try again.";

class FormFaultRoadTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        core.reset();
        FormScreenFixture::TearDown();
    }

    std::shared_ptr<plexora::FormViewController> openWorkOrder() {
        auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        EXPECT_TRUE(screen);
        if (screen) {
            EXPECT_TRUE(driver->scrollToTop(*screen->tableView()));
        }
        auto typed = driver->typeInto("Technician", "Pump 4 leaks");
        EXPECT_TRUE(typed) << typed.message();
        driver->pressReturn();
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        plainForm = texts();
        return screen;
    }
    std::string typedTechnician(plexora::FormViewController& screen) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen.presenter());
        const auto form = presenter ? presenter->interactor()->form() : std::nullopt;
        const auto field = form ? form->getField("Technician") : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "<none>";
    }
    void tapSubmit() {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto tapped = driver->tapButton("Submit");
        ASSERT_TRUE(tapped) << tapped.message();
        settle();
        driver->pump();
    }
    bool loaderShown() {
        auto* card = driver->findView(
            [](const UIKit::UIView& view) { return dynamic_cast<const plexora::ActionLoadingView*>(&view); });
        return card && driver->isVisible(*card);
    }
    std::vector<RIRavaRodidirov::LocalBackend::FormRecord> storedWorkOrders() {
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
        const auto shown = texts();
        EXPECT_THAT(shown, Not(Contains(HasSubstr("Work order saved.")))) << "a failure shown as success";
        EXPECT_THAT(shown, Not(Contains(HasSubstr("Draft saved")))) << "a failure shown as success";
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::string& text) {
                                    return std::find(plainForm.begin(), plainForm.end(), text) ==
                                           plainForm.end();
                                }))
            << "no message: " << ::testing::PrintToString(shown);
        if (!expected.empty()) {
            EXPECT_THAT(shown, Contains(expected));
        }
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
        EXPECT_EQ(typedTechnician(screen), "Pump 4 leaks") << "the typed value was lost";
    }

    // What the form shows with nothing going on.
    std::vector<std::string> plainForm;
    std::unique_ptr<faults::FaultyCore> core;
};

TEST_F(FormFaultRoadTest, ASubmitThatFailsWithAnyErrorSaysSoAndKeepsTheForm) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    for (const auto& kind : faults::coreErrorKinds()) {
        SCOPED_TRACE(kind.name);
        core->set("submit", Fault::fail, kind.error);
        tapSubmit();
        expectHonestFailure(*screen);
        if (HasFailure()) break;
    }
    EXPECT_TRUE(storedWorkOrders().empty());
}

TEST_F(FormFaultRoadTest, AStalledSubmitEndsInTheTimeOutsMessageAndTheFormCanBeSentAgain) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    core->set("submit", Fault::stall);
    tapSubmit();
    EXPECT_TRUE(loaderShown());
    advance(pastTheTimeout);
    settle();
    driver->pump();
    expectHonestFailure(*screen, kTimedOut);

    core->set("submit", Fault::none);
    tapSubmit();
    EXPECT_EQ(storedWorkOrders().size(), 1u) << "sent again once the core answers";
}

TEST_F(FormFaultRoadTest, ASubmitAnsweredTwiceMakesOneRecordAndOneMessage) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    core->set("submit", Fault::twice);
    tapSubmit();
    EXPECT_EQ(storedWorkOrders().size(), 1u);
    EXPECT_THAT(texts(), Contains(HasSubstr("Work order saved.")));
    advance(5);
    settle();
    driver->pump();
    EXPECT_FALSE(loaderShown());
    EXPECT_THAT(texts(), Not(Contains(HasSubstr("Work order saved."))));
}

TEST_F(FormFaultRoadTest, AFormTheHostPopsWhileItsSubmitRunsTakesItsCardAlong) {
    for (const auto fault : {Fault::stall, Fault::late}) {
        SCOPED_TRACE(fault == Fault::stall ? "stall" : "late");
        auto screen = openWorkOrder();
        ASSERT_TRUE(screen);
        core->set("submit", fault);
        tapSubmit();
        ASSERT_TRUE(loaderShown());
        navigation->popViewController(false);
        settle();
        driver->pump();
        EXPECT_FALSE(loaderShown()) << "the card stays over the host's screen";
        screen.reset();
        core->releaseLate();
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
        core->set(call, Fault::late);
        auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        if (std::string(call) == "submit") tapSubmit();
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
    EXPECT_TRUE(storedWorkOrders().empty());
}

TEST_F(FormFaultRoadTest, AFailedOrStalledOfflineSubmitKeepsTheFormAndSaysSo) {
    auto screen = openWorkOrder();
    ASSERT_TRUE(screen);
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("offlineSubmit", fault);
        RIRavaRodidirov::setNetworkAvailable(false);
        tapSubmit();
        advance(pastTheTimeout);
        settle();
        driver->pump();
        RIRavaRodidirov::setNetworkAvailable(true);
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
        EXPECT_THAT(texts(), Not(Contains(HasSubstr("Submit")))) << "a form with nothing loaded";
        EXPECT_TRUE(tapLeftBarButton() || driver->tapBack()) << "no way back from a form that never loaded";
        settle();
        core->set("fetchForm", Fault::none);
    }
}

}  // namespace faultroad
}  // namespace formscreen
