/*
 * Decodes a form's formulas and hide rules from JSON and answers what one edit makes them do. A
 * formula's operands go from field value to text to an exact decimal, through the sum or product,
 * and the total is rounded once at the end as text for the target field. A rule compares the
 * edited field's text with its own and hides or shows its fields. Both answers are built on a copy
 * of the form, so the caller's form stays as it was, and carry one path and one task for each
 * change recorded.
 */
#include "RIRavaRodidirov/Form/Services/SampleWorkflows.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/JSONReading.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace RIRavaRodidirov {

namespace {

using Big = boost::multiprecision::cpp_int;

std::vector<std::string> names(const nlohmann::json& object, const char* key, const std::string& where) {
    std::vector<std::string> read;
    const auto& list = jsonreading::array(object, key, where);
    const std::string at = jsonreading::memberPath(where, key);
    for (std::size_t i = 0; i < list.size(); ++i)
        read.push_back(jsonreading::textValue(list[i], at + "[" + std::to_string(i) + "]"));
    return read;
}

// A field's value as the scripts compare and compute with it.
std::string scriptText(const Form& form, const std::string& linkName) {
    // A field the form lacks and a value of another kind both read as empty text.
    const auto index = form.getIndex(linkName);
    if (!index) return {};
    const InputValues value = form.getValue(*index);
    if (const auto* text = value.as<TextFieldValue>()) return text->value;
    if (const auto* decision = value.as<DecisionFieldValue>()) return decision->value ? "true" : "false";
    if (const auto* choice = value.as<SingleSelectChoiceFieldValue>())
        return choice->selectedChoice ? choice->selectedChoice->key : std::string();
    return {};
}

// A number as the field holds it, exactly: `units` / 10^`scale`.
struct Decimal {
    Big units = 0;
    int scale = 0;
};

// Longer operands are no number a person typed.
constexpr std::size_t kLongestOperand = 400;

// A raw number ("-12", "3.50", ".5", spaces around); none for anything else.
std::optional<Decimal> decimalOf(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.size() > kLongestOperand) return std::nullopt;
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    Decimal read;
    bool point = false;
    bool digits = false;
    for (const char c : text) {
        // A second point falls through to the last branch and rejects the text, so "1.2.3" is no
        // number while "5." and ".5" are.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            read.units = read.units * 10 + (c - '0');
            digits = true;
            if (point) ++read.scale;
        } else {
            return std::nullopt;
        }
    }
    // A lone "-" or "." gets through the loop without a digit.
    if (!digits) return std::nullopt;
    if (negative) read.units = -read.units;
    return read;
}

Big tenTo(int power) {
    Big result = 1;
    for (int i = 0; i < power; ++i) result *= 10;
    return result;
}

// Scales add up in a product: 1.5 * 2.25 is 15 * 225 = 3375 at scale 3, so 3.375. A sum first
// brings both to the larger scale: 15 * 10 + 225 = 375 at scale 2, so 3.75. Nothing is rounded
// here.
Decimal combined(const Decimal& a, const Decimal& b, SampleFormula::Operation operation) {
    if (operation == SampleFormula::Operation::product) return {a.units * b.units, a.scale + b.scale};
    const int scale = std::max(a.scale, b.scale);
    return {a.units * tenTo(scale - a.scale) + b.units * tenTo(scale - b.scale), scale};
}

// The value to `places`, half to even as a tie falls, written with "." and
// no sign on zero.
std::string formatted(const Decimal& value, int places) {
    Big units = value.units;
    if (value.scale > places) {
        const Big divisor = tenTo(value.scale - places);
        Big quotient = units / divisor;  // toward zero
        const Big remainder = units % divisor;
        const Big twice = (remainder < 0 ? Big(-remainder) : remainder) * 2;
        // Comparing twice the remainder with the divisor finds a tie without fractions. 2.345 to
        // two places divides 2345 by 10: quotient 234, remainder 5, a tie on an even quotient, so
        // 2.34; 2.355 has the odd quotient 235 and becomes 2.36. The step takes its sign from the
        // units because the quotient may already be 0, as for -0.7 to no places, which becomes -1.
        if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += units < 0 ? -1 : 1;
        units = quotient;
    } else {
        units *= tenTo(places - value.scale);
    }
    // Read after rounding, so -0.004 to two places has become 0 by now and gets no sign.
    const bool negative = units < 0;
    std::string digits = (negative ? Big(-units) : units).str();
    if (places > 0) {
        // Keeps a digit before the point: 5 units at two places become "005" and then "0.05".
        if (digits.size() <= std::size_t(places))
            digits.insert(0, std::size_t(places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(places), ".");
    }
    return (negative ? "-" : "") + digits;
}

std::optional<std::string> result(const SampleFormula& formula, const Form& form) {
    // Starts from the neutral value, 1 or 0, which is also the total of an empty operand list.
    Decimal total{formula.operation == SampleFormula::Operation::product ? 1 : 0, 0};
    for (const auto& operand : formula.of) {
        const auto number = decimalOf(scriptText(form, operand));
        if (!number) return std::nullopt;
        total = combined(total, *number, formula.operation);
    }
    return formatted(total, formula.decimalLength);
}

bool reads(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Base::Expected<SampleWorkflows, Base::Error> SampleWorkflows::decode(const nlohmann::json& document,
                                                                     const std::string& name) {
    try {
        jsonreading::object(document, "");
        SampleWorkflows read;
        const auto& formulas = jsonreading::array(document, "formulas", "");
        for (std::size_t i = 0; i < formulas.size(); ++i) {
            const std::string at = "formulas[" + std::to_string(i) + "]";
            const auto& entry = jsonreading::object(formulas[i], at);
            SampleFormula formula;
            formula.field = jsonreading::text(entry, "field", at);
            const std::string operation = jsonreading::text(entry, "operation", at, "sum");
            if (operation != "sum" && operation != "product")
                jsonreading::wrongMember(at, "operation", "\"sum\" or \"product\"");
            formula.operation =
                operation == "sum" ? SampleFormula::Operation::sum : SampleFormula::Operation::product;
            formula.of = names(entry, "of", at);
            const long long places = jsonreading::integer(entry, "decimalLength", at, 0);
            // Checked before the narrowing to int; formatted counts on places not being negative.
            if (places < 0 || places > 9)
                jsonreading::wrongMember(at, "decimalLength", "a whole number from 0 to 9");
            formula.decimalLength = int(places);
            read.formulas.push_back(std::move(formula));
        }
        const auto& rules = jsonreading::array(document, "onUserInput", "");
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const std::string at = "onUserInput[" + std::to_string(i) + "]";
            const auto& entry = jsonreading::object(rules[i], at);
            read.rules.push_back({jsonreading::text(entry, "field", at),
                                  jsonreading::text(entry, "equals", at), names(entry, "hide", at)});
        }
        return read;
    } catch (const jsonreading::Fault& fault) {
        // The first fault ends the reading, and the formulas and rules read so far are dropped.
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(name + ": " + fault.what()));
    }
}

std::optional<WorkFlowChangeSet> SampleWorkflows::formulaChanges(const Form& form,
                                                                 const FieldAccessPath& edited) const {
    if (edited.kind() != FieldAccessPath::Kind::field) return std::nullopt;
    std::vector<FieldAccessPath> paths;
    std::vector<FieldTaskType> tasks;
    Form altered = form;
    for (const auto& formula : formulas) {
        // Formulas run in list order on `altered`, so a later one works with the new result of an
        // earlier one. With a = 2 and b = 3, a sum of a and b puts 5 in c, and a following product
        // of a and c gives 10. The edited field itself must be among the operands, though: a
        // formula that reads c but not a is passed over.
        if (!reads(formula.of, edited.fieldLinkName())) continue;
        const auto index = altered.getIndex(formula.field);
        if (!index) continue;
        const auto& target = *altered.field(*index);
        const InputValues value =
            Form::createInputValue(result(formula, altered).value_or(""), target, std::nullopt);
        // Without a result the field is emptied, so it does not keep a figure that no longer
        // follows from its operands.
        auto updated = target.setValueFor(value.isNone() ? InputValues(TextFieldValue{}) : value);
        // A field that gives nothing back for the value is left out of both lists, which keeps
        // paths and tasks matched by position.
        if (!updated) continue;
        altered.setField(std::move(updated), *index);
        paths.push_back(FieldAccessPath::field(formula.field));
        tasks.push_back(FieldTaskType::setValue());
    }
    if (paths.empty()) return std::nullopt;
    return WorkFlowChangeSet(std::move(paths), std::move(tasks), {}, std::move(altered));
}

std::optional<WorkFlowChangeSet> SampleWorkflows::ruleChanges(const Form& form,
                                                              const FieldAccessPath& edited) const {
    if (edited.kind() != FieldAccessPath::Kind::field) return std::nullopt;
    std::vector<FieldAccessPath> paths;
    std::vector<FieldTaskType> tasks;
    Form altered = form;
    for (const auto& rule : rules) {
        if (rule.field != edited.fieldLinkName()) continue;
        const bool hide = scriptText(form, rule.field) == rule.equals;
        for (const auto& name : rule.hide) {
            const auto index = altered.getIndex(name);
            if (!index) continue;
            if (auto updated = altered.field(*index)->updateAttributeIsHidden(hide))
                altered.setField(std::move(updated), *index);
            // Recorded even when updateAttributeIsHidden gave no new field, so the answer names
            // each listed field that the form has.
            paths.push_back(FieldAccessPath::field(name));
            tasks.push_back(hide ? FieldTaskType::hide() : FieldTaskType::show());
        }
    }
    if (paths.empty()) return std::nullopt;
    return WorkFlowChangeSet(std::move(paths), std::move(tasks), {}, std::move(altered));
}

}  // namespace RIRavaRodidirov
