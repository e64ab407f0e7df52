// The sample server's scripts of the order form, as a person meets them: the
// total its formula fills from what was typed, the delivery address its
// on-user-input rule hides for a pickup and shows for a courier, the record
// stored with the total, a number taken again that keeps what was typed, and
// a script document the server cannot read said on screen without losing
// what was typed.
#include "FormScreenFixture.h"

#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "support/FaultyCore.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace formscreen {
namespace serverscripts {

namespace fs = std::filesystem;
namespace rr = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class ServerScriptTest : public FormScreenFixture {
protected:
    void open() {
        screen = openForm("field_catalog", "order_form", "Order");
        ASSERT_TRUE(screen);
        advance(1);
        settle();
    }
    void type(const std::string& field, const std::string& text) {
        auto* input = shown("Value: " + field);
        ASSERT_TRUE(input) << driver->dump();
        if (!driver->clearText(*input)) ADD_FAILURE() << "cannot clear " << field;
        auto typed = driver->typeInto(*input, text);
        ASSERT_TRUE(typed) << typed.message();
        settle();
    }
    // Ends the edit the way a person does, by going to the next field.
    void endEditing() {
        ASSERT_TRUE(driver->pressReturn());
        settle();
        advance(1);
        settle();
    }
    // The view a person sees under an identifier: the form keeps cells it
    // measures with off screen.
    UIKit::UIView* shown(const std::string& identifier) {
        UIKit::UIView* found = nullptr;
        walk(*window, [&](UIKit::UIView& view) {
            if (!found && view.accessibilityIdentifier() == identifier && driver->isVisible(view))
                found = &view;
        });
        return found;
    }
    static void walk(UIKit::UIView& view, const std::function<void(UIKit::UIView&)>& visit) {
        visit(view);
        for (const auto& sub : view.subviews()) walk(*sub, visit);
    }
    void chooseDelivery(const std::string& choice) {
        auto* row = shown("Value: Delivery");
        ASSERT_TRUE(row) << driver->dump();
        ASSERT_TRUE(driver->tap(*row));
        advance(1);
        settle();
        auto tapped = driver->tapText(choice);
        ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
        advance(1);
        settle();
    }
    std::string shownTotal() {
        auto* total = dynamic_cast<UIKit::UILabel*>(shown("Value: Order total"));
        return total ? total->text() : "(no total)";
    }
    bool addressShown() { return shown("Value: Delivery address") != nullptr; }
    std::map<std::string, std::string> storedRecord() {
        auto stored =
            rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog", "order_form");
        if (!stored || stored->size() != 1) return {};
        return {stored->front().second.begin(), stored->front().second.end()};
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(ServerScriptTest, TheTotalFollowsWhatIsTypedAndIsStored) {
    open();
    EXPECT_EQ(shownTotal(), "");
    struct Step {
        const char* field;
        const char* typed;
        const char* total;
    };
    // Each operand's edit asks for the formula; one not yet given leaves
    // the total empty rather than a product with nothing.
    const Step steps[] = {
        {"Quantity", "4", ""},
        {"Unit price", "12.50", "50.00"},
        {"Quantity", "3", "37.50"},
        {"Unit price", "0.10", "0.30"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.field) + " " + step.typed);
        type(step.field, step.typed);
        endEditing();
        EXPECT_EQ(shownTotal(), step.total);
    }
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    ASSERT_TRUE(driver->tapButton("Submit"));
    settle();
    advance(2);
    settle();
    const auto record = storedRecord();
    EXPECT_EQ(record.count("order_total") ? record.at("order_total") : "(none)", "0.30");
    EXPECT_EQ(record.count("quantity") ? record.at("quantity") : "(none)", "3");
}

// A number field taken again shows what was typed into it, not the value
// the form opened with, and ending that edit keeps it.
TEST_F(ServerScriptTest, ANumberTakenAgainKeepsWhatWasTyped) {
    open();
    type("Quantity", "4");
    type("Unit price", "12.50");
    endEditing();
    for (const char* field : {"Quantity", "Unit price"}) {
        SCOPED_TRACE(field);
        auto* input = dynamic_cast<UIKit::UITextView*>(shown(std::string("Value: ") + field));
        ASSERT_TRUE(input);
        ASSERT_TRUE(driver->tap(*input));
        settle();
        EXPECT_TRUE(input->isFirstResponder());
        EXPECT_EQ(input->text(), std::string(field) == "Quantity" ? "4" : "12.50");
        endEditing();
    }
    EXPECT_EQ(shownTotal(), "50.00");
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    ASSERT_TRUE(driver->tapButton("Submit"));
    settle();
    advance(2);
    settle();
    const auto record = storedRecord();
    EXPECT_EQ(record.count("quantity") ? record.at("quantity") : "(none)", "4");
    EXPECT_EQ(record.count("unit_price") ? record.at("unit_price") : "(none)", "12.50");
}

TEST_F(ServerScriptTest, ThePickupHidesTheAddressAndTheCourierShowsIt) {
    open();
    ASSERT_TRUE(addressShown());
    chooseDelivery("Pickup");
    EXPECT_FALSE(addressShown()) << driver->dump();
    EXPECT_THAT(texts(), Not(Contains("Delivery address")));
    chooseDelivery("Courier");
    EXPECT_TRUE(addressShown()) << driver->dump();
    type("Delivery address", "2 Hill Road");
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    ASSERT_TRUE(driver->tapButton("Submit"));
    settle();
    advance(2);
    settle();
    const auto record = storedRecord();
    EXPECT_EQ(record.count("delivery_address") ? record.at("delivery_address") : "(none)", "2 Hill Road");
}

TEST_F(ServerScriptTest, AScriptTheServerCannotReadIsSaidAndTheTypingKept) {
    screen = openPatchedForm("field_catalog", "order_form", "Order", [](std::string&) {});
    ASSERT_TRUE(screen);
    advance(1);
    settle();
    const auto backend = rr::ServiceLocator::defaultBackend();
    std::ofstream(backend->sampleAppFolder() / "apps/plexora_demo/field_catalog/workflows/order_form.json",
                  std::ios::trunc)
        << R"({"formulas": [{"field": "order_total", "operation": "divide", "of": ["quantity"]}]})";
    type("Quantity", "4");
    endEditing();
    EXPECT_THAT(texts(), Contains(HasSubstr("operation"))) << driver->dump();
    EXPECT_EQ(shownTotal(), "");
    auto* quantity = dynamic_cast<UIKit::UITextView*>(shown("Value: Quantity"));
    ASSERT_TRUE(quantity);
    EXPECT_EQ(quantity->text(), "4");
}

// The rules' run the server never ends, ends only after the time-out or ends
// twice, with or without a submit waiting on it: the wait ends at the
// time-out, said over the form as typed; a submit that waited is not sent
// half computed but asked again, and then goes out once; a late end changes
// nothing and a second end sends nothing twice.
TEST_F(ServerScriptTest, ARulesRunThatStallsEndsLateOrTwiceEndsAtTheTimeOutAndSubmitsOnce) {
    using faults::Fault;
    const struct {
        Fault fault;
        const char* name;
    } faultCases[] = {{Fault::stall, "stalls"}, {Fault::late, "ends late"}, {Fault::twice, "ends twice"}};
    auto records = [] {
        auto stored =
            rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog", "order_form");
        return stored ? *stored : std::vector<rr::LocalBackend::FormRecord>{};
    };
    auto submit = [&] {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        ASSERT_TRUE(driver->tapButton("Submit"));
        settle();
    };
    for (const auto& faultCase : faultCases) {
        for (const bool submitWaits : {false, true}) {
            SCOPED_TRACE(std::string(faultCase.name) + (submitWaits ? ", a submit waiting" : ""));
            faults::FaultyCore core;
            core.set("computeLumoWithOnUserInput", faultCase.fault);
            const auto before = records().size();
            open();
            type("Quantity", "4");
            type("Unit price", "12.50");
            submitWaits ? submit() : endEditing();
            const bool lost = faultCase.fault != Fault::twice;
            if (lost) {
                EXPECT_EQ(records().size(), before) << "sent before the run it waits for ended";
                advance(61);
                settle();
                EXPECT_THAT(texts(),
                            Contains("The form's calculations did not finish in time. Please try again."));
                auto* quantity = dynamic_cast<UIKit::UITextView*>(shown("Value: Quantity"));
                EXPECT_TRUE(quantity && quantity->text() == "4") << "the typed value is out of sight or lost";
                EXPECT_EQ(records().size(), before) << "sent half computed";
                core.releaseLate();
                settle();
                if (driver->tapButton("Dismiss")) settle();
                advance(3);
                settle();
            }
            if (!submitWaits || lost) submit();
            advance(3);
            settle();
            const auto after = records();
            ASSERT_EQ(after.size(), before + 1) << "the submit is still waiting, or went out twice";
            const std::map<std::string, std::string> record(after.back().second.begin(),
                                                            after.back().second.end());
            EXPECT_EQ(record.count("order_total") ? record.at("order_total") : "", "50.00");
            EXPECT_EQ(record.count("quantity") ? record.at("quantity") : "(none)", "4");
            if (HasFailure()) return;
        }
    }
}

// The total's formula stalls, answers after the time-out or fails: the total
// is never stored empty. Its message stays beside the total while the person
// goes on; a submit asks the formula again and, while it still does not
// answer, is refused with that message and stores nothing; once it answers,
// the mark goes and the record is stored once with its total.
TEST_F(ServerScriptTest, ATotalWhoseFormulaDidNotAnswerStaysMarkedAndIsNeverStoredEmpty) {
    using faults::Fault;
    const std::string timedOut = "The form's calculations did not finish in time. Please try again.";
    const struct {
        Fault fault;
        const char* name;
    } faultCases[] = {{Fault::stall, "stalls"}, {Fault::late, "answers late"}, {Fault::fail, "fails"}};
    auto records = [] {
        auto stored =
            rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog", "order_form");
        return stored ? *stored : std::vector<rr::LocalBackend::FormRecord>{};
    };
    auto submit = [&] {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        ASSERT_TRUE(driver->tapButton("Submit"));
        settle();
    };
    // The texts shown in the total's own row other than its label and value.
    auto besideTotal = [&] {
        std::vector<std::string> found;
        auto* total = shown("Value: Order total");
        if (!total) return found;
        UIKit::UIView* row = total;
        // Up to the view that holds the total's row and no other field.
        while (row->superview()) {
            bool holdsOther = false;
            walk(*row->superview(), [&](UIKit::UIView& view) {
                holdsOther = holdsOther || view.accessibilityIdentifier() == "Value: Quantity";
            });
            if (holdsOther) break;
            row = row->superview();
        }
        walk(*row, [&](UIKit::UIView& view) {
            auto* label = dynamic_cast<UIKit::UILabel*>(&view);
            if (label && driver->isVisible(view) && !label->isHidden() && !label->text().empty() &&
                label != total && label->text() != "Order total")
                found.push_back(label->text());
        });
        return found;
    };
    for (const auto& faultCase : faultCases) {
        for (const bool submitWaits : {false, true}) {
            SCOPED_TRACE(std::string(faultCase.name) + (submitWaits ? ", a submit waiting" : ""));
            const bool timesOut = faultCase.fault != Fault::fail;
            faults::FaultyCore core;
            core.set("executeFormula", faultCase.fault);
            const auto before = records().size();
            open();
            type("Quantity", "4");
            type("Unit price", "12.50");
            submitWaits ? submit() : endEditing();
            if (timesOut) {
                advance(61);
                settle();
            }
            const auto marks = besideTotal();
            ASSERT_EQ(marks.size(), 1u) << driver->dump();
            const std::string mark = marks.front();
            if (timesOut) {
                EXPECT_EQ(mark, timedOut);
            }
            EXPECT_EQ(shownTotal(), "");
            EXPECT_EQ(records().size(), before) << "sent with the total not computed";
            core.releaseLate();
            settle();
            if (driver->tapButton("Dismiss")) settle();
            // The late answer is dropped and other edits leave the mark in place.
            type("Delivery address", "2 Hill Road");
            endEditing();
            EXPECT_THAT(besideTotal(), Contains(mark)) << "the mark went with no total computed";
            // Submit asks the formula again; still unanswered, nothing is stored.
            submit();
            if (timesOut) advance(61);
            settle();
            EXPECT_THAT(texts(), Contains(mark)) << "the submit's refusal is not said";
            EXPECT_EQ(records().size(), before) << "stored with the total not computed";
            core.releaseLate();
            settle();
            if (driver->tapButton("Dismiss")) settle();
            EXPECT_THAT(besideTotal(), Contains(mark));
            // The formula answers again: the next submit stores the total once.
            core.set("executeFormula", Fault::none);
            submit();
            advance(3);
            settle();
            const auto after = records();
            ASSERT_EQ(after.size(), before + 1) << "not stored, or stored twice";
            const std::map<std::string, std::string> record(after.back().second.begin(),
                                                            after.back().second.end());
            EXPECT_EQ(record.count("order_total") ? record.at("order_total") : "(none)", "50.00");
            EXPECT_EQ(record.count("quantity") ? record.at("quantity") : "(none)", "4");
            if (HasFailure()) return;
        }
    }
}

}  // namespace serverscripts
}  // namespace formscreen
