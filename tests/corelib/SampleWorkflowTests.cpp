// The sample server's formulas and rules against the values a person may
// leave in a form: blanks, spaces, numbers too large to multiply, and edits
// of fields no script reads.
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/SampleWorkflows.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace sampleworkflows {

namespace rr = RIRavaRodidirov;

// The arguments are spliced into the JSON text unescaped, so they must hold no quote or backslash.
// The total starts as "old" so that a blank total read later proves the formula wrote the blank.
rr::Form orderForm(const std::string& quantity, const std::string& price, const std::string& delivery) {
    auto form = rr::FormDocument::parse(R"({"linkName": "order", "fields": [
        {"type": "number", "linkName": "quantity", "value": ")" +
                                        quantity + R"("},
        {"type": "decimal", "linkName": "unit_price", "value": ")" +
                                        price + R"("},
        {"type": "formula", "linkName": "total", "value": "old"},
        {"type": "dropdown", "linkName": "delivery", "selected": ")" +
                                        delivery + R"(",
         "choices": [{"key": "courier", "value": "Courier"}, {"key": "pickup", "value": "Pickup"}]},
        {"type": "multiLine", "linkName": "address"}]})");
    EXPECT_TRUE(form) << form.error()->localizedDescription();
    // GoogleTest's ASSERT macros need a function returning void, so a failed parse is recorded by
    // EXPECT and an empty form is returned in its place.
    return form ? *form : rr::Form();
}

// The text must be well-formed JSON, since nlohmann's parse throws otherwise; only what decode
// refuses comes back as an error.
rr::SampleWorkflows workflows(const char* text) {
    auto decoded = rr::SampleWorkflows::decode(nlohmann::json::parse(text), "order.json");
    EXPECT_TRUE(decoded) << decoded.error()->localizedDescription();
    return decoded ? *decoded : rr::SampleWorkflows();
}

// The form must have a field of this link name, as the index is dereferenced unchecked. A value of
// another type gives a marker that equals no expected total, so the comparison fails instead of
// reading a null pointer.
std::string text(const rr::Form& form, const char* linkName) {
    const auto value = form.getValue(*form.getIndex(linkName));
    const auto* read = value.as<rr::TextFieldValue>();
    return read ? read->value : "(not a text)";
}

TEST(SampleWorkflow, TheFormulaAnswersWhatTheOperandsHold) {
    const auto scripts = workflows(R"({"formulas": [{"field": "total", "operation": "product",
        "of": ["quantity", "unit_price"], "decimalLength": 2}]})");
    // Totals are compared as texts, so the two places count: 4 x 12.5 must read "50.00", not "50".
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, and 0.135 lies
    // midway between 0.13 and 0.14, where 4 is the even digit.
    struct Case {
        const char* quantity;
        const char* price;
        const char* total;
    } cases[] = {
        {"4", "12.5", "50.00"},
        {"3", "0.1", "0.30"},
        {"-2", "1.255", "-2.51"},
        {"", "12.5", ""},
        {"4", "twelve", ""},
        // Written with an exponent: no number a field holds, so no total.
        {"1e308", "1e308", ""},
        // Exact in decimal, past what a double holds.
        {"9007199254740993", "1", "9007199254740993.00"},
        {"123456789012345678901234567890", "0.01", "1234567890123456789012345678.90"},
        // Zero has no sign.
        {"-0", "5", "0.00"},
        {"-1", "0.001", "0.00"},
        // To the places, a tie to the even digit.
        {"1", "0.125", "0.12"},
        {"1", "0.135", "0.14"},
        {"-1", "0.135", "-0.14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.price);
        // The form is a temporary gone after this statement, so the checks below read the altered
        // form from the change itself.
        const auto change = scripts.formulaChanges(orderForm(c.quantity, c.price, "courier"),
                                                   rr::FieldAccessPath::field("unit_price"));
        ASSERT_TRUE(change);
        // Guards the [0] reads below; a failure here ends the whole test, leaving later cases
        // unrun.
        ASSERT_EQ(change->entryCount(), 1u);
        EXPECT_EQ(change->fieldAccessPathArray()[0], rr::FieldAccessPath::field("total"));
        EXPECT_EQ(change->taskType()[0], rr::FieldTaskType::setValue());
        // A blank or unreadable operand still yields a change, one that empties the old total.
        EXPECT_EQ(text(change->alteredForm(), "total"), c.total);
    }
}

TEST(SampleWorkflow, AnEditNoScriptReadsAnswersNothing) {
    const auto scripts = workflows(R"({"formulas": [{"field": "total", "of": ["quantity"]}],
        "onUserInput": [{"field": "delivery", "equals": "pickup", "hide": ["address"]}]})");
    const auto form = orderForm("1", "1", "pickup");
    EXPECT_FALSE(scripts.formulaChanges(form, rr::FieldAccessPath::field("address")));
    // The delivery is already "pickup", so the rule's condition holds; it stays silent purely
    // because the edited field is not the one it reads.
    EXPECT_FALSE(scripts.ruleChanges(form, rr::FieldAccessPath::field("quantity")));
    // This quantity sits in a subform row: sharing a link name with the operand must not be enough
    // to match it.
    EXPECT_FALSE(
        scripts.formulaChanges(form, rr::FieldAccessPath::subFormField("parts", "row-1", "quantity")));
}

TEST(SampleWorkflow, TheRuleHidesWhileTheChoiceHoldsItsKeyAndShowsOtherwise) {
    const auto scripts = workflows(R"({"onUserInput": [{"field": "delivery", "equals": "pickup",
        "hide": ["address", "no_such_field"]}]})");
    for (const auto& [delivery, task] :
         {std::pair{"pickup", rr::FieldTaskType::hide()}, std::pair{"courier", rr::FieldTaskType::show()}}) {
        SCOPED_TRACE(delivery);
        const auto change =
            scripts.ruleChanges(orderForm("1", "1", delivery), rr::FieldAccessPath::field("delivery"));
        ASSERT_TRUE(change);
        // A field the form lacks is left out.
        ASSERT_EQ(change->entryCount(), 1u);
        EXPECT_EQ(change->taskType()[0], task);
        // Each pass builds a fresh form, so nothing stays hidden from the pickup pass; for courier
        // it is the task check above that proves the rule answered with a show.
        EXPECT_EQ(change->alteredForm().getField("address")->isHidden(), task == rr::FieldTaskType::hide());
    }
}

TEST(SampleWorkflow, ADocumentThatCannotBeReadNamesItsMember) {
    // Each text is valid JSON, so the refusal has to come from decode: an unknown operation, a
    // decimalLength of 40, a string where a list belongs, and an array at the top.
    for (const char* bad : {R"({"formulas": [{"field": "total", "operation": "divide"}]})",
                            R"({"formulas": [{"field": "total", "decimalLength": 40}]})",
                            R"({"onUserInput": [{"field": "delivery", "hide": "address"}]})", R"([1])"}) {
        SCOPED_TRACE(bad);
        const auto decoded = rr::SampleWorkflows::decode(nlohmann::json::parse(bad), "order.json");
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error()->localizedDescription().find("order.json"), std::string::npos);
    }
}

}  // namespace sampleworkflows
