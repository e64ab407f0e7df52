// The work order form opened from a report, the two ways a report opens it:
// to add a record to the report ("All Work Orders"), and to edit one of its
// records. Its load and its submit each fail, stall, answer late, answer
// garbage or answer empty: the person reads a message and keeps what they
// typed, no loader outlives the time-out, nothing failed is shown as saved,
// and a submit answered late and sent again leaves the store with the
// record once (added once, or edited in place). An empty load is no form;
// an empty submit answer is a success with nothing to say.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "PluginController/Views/ActionLoadingView.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "support/FaultyCore.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace formscreen {
namespace reportformroad {

namespace RR = RIRavaRodidirov;
using faults::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double pastTheTimeout = 61;

using faults::Trial;
using faults::trialName;

class ReportFormRoadTest : public FormScreenFixture {
protected:
    void TearDown() override {
        core.reset();
        RR::setNetworkAvailable(true);
        FormScreenFixture::TearDown();
    }
    void install() {
        core.reset();  // one fault service at a time
        core = std::make_unique<faults::FaultyCore>();
    }
    void set(const std::string& call, Trial trial) {
        faults::plan(*core, call, trial, [&] {
            if (call.find("fetch") != std::string::npos)
                return core->answerWith<RR::WorkFlowChangeSet>(call, RR::WorkFlowChangeSet{});
            core->answerWith<RR::SubmitResponse>(call, RR::SubmitResponse{});
        });
    }
    std::vector<RR::LocalBackend::FormRecord> stored() {
        auto records = RR::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_service",
                                                                         "Add_Work_Order");
        return records ? *records : std::vector<RR::LocalBackend::FormRecord>{};
    }
    static std::string valueOf(const RR::LocalBackend::FormRecord& record, const std::string& field) {
        for (const auto& [name, value] : record.second)
            if (name == field) return value;
        return "<none>";
    }
    // The form as the report opens it: to add to the report, or to edit its record.
    std::shared_ptr<plexora::FormViewController> openFromReport(std::optional<std::string> record) {
        plexora::FormRouter::ModuleOptions options;
        options.accessType = record ? RR::FormAccessType::editRecord : RR::FormAccessType::reportAddRecord;
        options.viewLinkName = "All_Work_Orders";
        options.recordLinkId = record;
        auto screen =
            std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
                sampleComponent("field_service", "Add_Work_Order"), options));
        EXPECT_TRUE(screen);
        showOnStack(screen);
        advance(1);
        settle();
        return screen;
    }
    void typeTechnician(const std::string& text) {
        auto* field = driver->findTextInput("Technician");
        ASSERT_TRUE(field) << driver->dump();
        ASSERT_TRUE(driver->typeInto("Technician", text));
        driver->pressReturn();
        settle();
    }
    // Closes what the failure showed by its button or its alert's first action.
    void closeTheMessage() {
        if (auto dismissed = driver->tapButton("Dismiss"); !dismissed) {
            if (auto alert = driver->alert()) {
                ASSERT_FALSE(alert->actions.empty());
                ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
            }
        }
        advance(3);
        settle();
        driver->pump();
    }
    // A record stored through the plain form, for the edit to open.
    std::string storedRecord() {
        auto screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        typeTechnician("Ann Lee");
        tapSubmit();
        advance(3);
        settle();
        navigation.reset();
        driver.reset();
        const auto records = stored();
        return records.empty() ? std::string() : records.back().first;
    }

    std::unique_ptr<faults::FaultyCore> core;
};

// The load from a report (to add, to edit) and, beside them, the plain
// form's load while the device is offline, which reads the kept form.
TEST_F(ReportFormRoadTest, ALoadThatGoesWrongEndsInAMessageWithAWayBack) {
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    enum class Road { add, edit, offline };
    const char* roadNames[] = {"add", "edit", "offline"};
    const char* calls[] = {"KQFormAPIService::fetchForReportLinkName", "KQFormAPIService::fetchForRecordID",
                           "OfflineFormServices::fetch"};
    for (const auto road : {Road::add, Road::edit, Road::offline}) {
        const std::string call = calls[int(road)];
        for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
            SCOPED_TRACE(std::string(roadNames[int(road)]) + " under " + trialName(trial));
            install();
            set(call, trial);
            RR::setNetworkAvailable(road != Road::offline);
            auto screen = road == Road::offline
                              ? openForm("field_service", "Add_Work_Order", "Add Work Order")
                              : openFromReport(road == Road::edit ? std::optional(record) : std::nullopt);
            ASSERT_TRUE(screen);
            advance(pastTheTimeout);
            settle();
            driver->pump();
            EXPECT_EQ(core->calls(call), 1);
            EXPECT_FALSE(loaderShown()) << "a loader past the time-out";
            const auto shown = texts();
            EXPECT_THAT(shown, Not(Contains("Submit"))) << "a form that never loaded offers its submit";
            EXPECT_GT(shown.size(), 1u) << "nothing told: " << ::testing::PrintToString(shown);
            core->releaseLate();
            settle();
            RR::setNetworkAvailable(true);
            EXPECT_TRUE(tapLeftBarButton() || driver->tapBack()) << "no way back";
            settle();
            navigation.reset();
            driver.reset();
        }
    }
}

TEST_F(ReportFormRoadTest, ASubmitThatGoesWrongIsToldKeepsTheTypedValueAndStoresTheRecordOnce) {
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    for (const bool editing : {false, true}) {
        const std::string call =
            editing ? "KQFormAPIService::updateRecord" : "KQFormAPIService::submitForReportLinkName";
        for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
            SCOPED_TRACE(std::string(editing ? "edit" : "add") + " under " + trialName(trial));
            install();
            auto screen = openFromReport(editing ? std::optional(record) : std::nullopt);
            ASSERT_TRUE(screen);
            const auto before = stored().size();
            // Typed after what the record holds, when it holds a value.
            const std::string suffix =
                std::string("Bo Chen ") + trialName(trial) + (editing ? " edit" : " add");
            const auto held = typedTechnician(*screen);
            const std::string typed = (held == "<none>" ? std::string() : held) + suffix;
            typeTechnician(suffix);
            const auto plain = texts();
            set(call, trial);
            tapSubmit();
            advance(pastTheTimeout);
            settle();
            driver->pump();
            EXPECT_EQ(core->calls(call), 1);
            const auto shown = texts();
            if (trial == Trial::empty) {
                // A success with nothing to say is the server's word: the form is done with.
                EXPECT_FALSE(loaderShown());
                EXPECT_THAT(shown, Not(Contains("Dismiss")));
                navigation.reset();
                driver.reset();
                continue;
            }
            EXPECT_THAT(shown, Not(Contains(HasSubstr("Work order saved.")))) << "a failure shown as success";
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](const std::string& text) {
                                        return std::find(plain.begin(), plain.end(), text) == plain.end();
                                    }))
                << "no message: " << ::testing::PrintToString(shown);
            closeTheMessage();
            EXPECT_FALSE(loaderShown());
            EXPECT_EQ(typedTechnician(*screen), typed) << "the typed value was lost";
            // Sent again once the server answers: the record is stored once.
            core->set(call, Fault::none);
            tapSubmit();
            advance(3);
            core->releaseLate();
            settle();
            driver->pump();
            const auto after = stored();
            EXPECT_EQ(after.size(), before + (editing ? 0 : 1)) << "stored once";
            const auto holding = std::count_if(after.begin(), after.end(), [&](const auto& one) {
                return valueOf(one, "Technician") == typed;
            });
            EXPECT_EQ(holding, 1) << "the typed value stored once";
            if (editing) {
                const auto edited = std::find_if(after.begin(), after.end(),
                                                 [&](const auto& one) { return one.first == record; });
                ASSERT_NE(edited, after.end());
                EXPECT_EQ(valueOf(*edited, "Technician"), typed) << "the edit went to the record opened";
            }
            navigation.reset();
            driver.reset();
            if (HasFatalFailure()) return;
        }
    }
}

// The same form, given a formula's input, sub-form rows whose add runs the
// form's script and a lookup, opened from the report to add and to edit: a
// formula run, a row's add and the lookup's choices each fail, stall or
// answer garbage. No loader or spinner outlives the time-out, what was
// typed stays, and the form can still be left.
TEST_F(ReportFormRoadTest, AFormulaARowOrAChoiceListOfAReportsFormThatGoesWrongLeavesTheFormUsable) {
    openPatchedForm("field_service", "Add_Work_Order", "Add Work Order", [](std::string& text) {
        insertAfter(text, R"({"type": "singleLine", "linkName": "Technician", "displayName": "Technician"},)",
                    R"({"type": "number", "linkName": "Visits", "displayName": "Visits", "formula": true},
                       {"type": "formula", "linkName": "Visit_cost", "displayName": "Visit cost"},
                       {"type": "subForm", "linkName": "parts", "displayName": "Parts used", "viewType": 1,
                        "onAddRow": true, "fields": [{"type": "singleLine", "linkName": "part_name",
                        "displayName": "Part"}], "rows": []},
                       {"type": "dropdown", "linkName": "Related", "displayName": "Related order",
                        "lookup": {"form": "Add_Work_Order", "formDisplayName": "Add Work Order",
                        "application": "field_service", "displayField": "Problem"}},)");
    });
    navigation.reset();
    driver.reset();
    const auto record = storedRecord();
    ASSERT_FALSE(record.empty());
    enum class Step { formula, row, choices };
    const char* stepNames[] = {"formula", "row", "choices"};
    const auto tapValue = [this](const std::string& displayName) {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        auto* value = driver->findViewByAccessibilityId("Value: " + displayName);
        ASSERT_TRUE(value) << displayName << "\n" << driver->dump();
        ASSERT_TRUE(driver->tap(*value));
        advance(1);
    };
    for (const bool editing : {false, true}) {
        for (const auto step : {Step::formula, Step::row, Step::choices}) {
            const std::string variant = editing ? "ForRecordID" : "ForReportLinkName";
            const std::string call = step == Step::formula ? "KQFormAPIService::executeFormula" + variant
                                     : step == Step::row
                                         ? "KQFormAPIService::executeOnAddRow" + variant
                                         : std::string("KQFormAPIService::fetchChoices") +
                                               (editing ? "WithRecordID" : "ForReportLinkName");
            for (const auto trial : {Trial::fail, Trial::stall, Trial::garbage}) {
                SCOPED_TRACE(std::string(editing ? "edit, " : "add, ") + stepNames[int(step)] + " under " +
                             trialName(trial));
                install();
                auto screen = openFromReport(editing ? std::optional(record) : std::nullopt);
                ASSERT_TRUE(screen);
                typeTechnician(" kept");
                const auto kept = typedTechnician(*screen);
                set(call, trial);
                switch (step) {
                    case Step::formula: {
                        auto typed = driver->typeInto("Visits", "4");
                        ASSERT_TRUE(typed) << typed.message();
                        driver->pressReturn();
                        break;
                    }
                    case Step::row:
                        tapValue("Parts used");
                        ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
                        break;
                    case Step::choices:
                        tapValue("Related order");
                        break;
                }
                settle();
                advance(pastTheTimeout);
                settle();
                driver->pump();
                EXPECT_GE(core->calls(call), 1) << ::testing::PrintToString(core->callsMade());
                EXPECT_FALSE(loaderShown() &&
                             std::find(texts().begin(), texts().end(), "Dismiss") == texts().end())
                    << "a loader past the time-out";
                EXPECT_FALSE(driver->findView([this](const UIKit::UIView& view) {
                    const auto* wheel = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
                    return wheel && wheel->isAnimating() && driver->isVisible(view);
                })) << "a spinner past the time-out: "
                    << ::testing::PrintToString(texts());
                closeTheMessage();
                // Back on the form (Done on a row, the sheet swiped away, back from
                // the rows), what was typed is there.
                for (int tries = 0; tries < 5 && driver->topViewController() != screen; ++tries) {
                    if (driver->tapBarButton("Done")) {
                    } else if (auto sheet = driver->topViewController();
                               sheet && sheet->presentingViewController()) {
                        sheet->dismiss(false);
                    } else if (!tapLeftBarButton()) {
                        (void)driver->tapBack();
                    }
                    settle();
                    advance(1);
                }
                EXPECT_EQ(driver->topViewController(), screen)
                    << "the form cannot be got back to: " << driver->topViewController()->className() << " "
                    << ::testing::PrintToString(texts());
                EXPECT_EQ(typedTechnician(*screen), kept) << "what was typed is gone";
                core->set(call, Fault::none);
                navigation.reset();
                driver.reset();
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace reportformroad
}  // namespace formscreen
