#include "RIRavaRodidirov/Form/Services/SampleWorkflows.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace RIRavaRodidirov {

namespace {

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
    const auto index = form.getIndex(linkName);
    if (!index) return {};
    const InputValues value = form.getValue(*index);
    if (const auto* text = value.as<TextFieldValue>()) return text->value;
    if (const auto* decision = value.as<DecisionFieldValue>()) return decision->value ? "true" : "false";
    if (const auto* choice = value.as<SingleSelectChoiceFieldValue>())
        return choice->selectedChoice ? choice->selectedChoice->key : std::string();
    return {};
}

std::optional<double> numberOf(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(' ');
    double read = 0;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(text.data() + first, end, read);
    if (error != std::errc() || stop != end || !std::isfinite(read)) return std::nullopt;
    return read;
}

std::string formatted(double value, int decimalLength) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimalLength);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<std::string> result(const SampleFormula& formula, const Form& form) {
    double total = formula.operation == SampleFormula::Operation::product ? 1 : 0;
    for (const auto& operand : formula.of) {
        const auto number = numberOf(scriptText(form, operand));
        if (!number) return std::nullopt;
        total = formula.operation == SampleFormula::Operation::product ? total * *number : total + *number;
    }
    if (!std::isfinite(total)) return std::nullopt;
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
        if (!reads(formula.of, edited.fieldLinkName())) continue;
        const auto index = altered.getIndex(formula.field);
        if (!index) continue;
        const auto& target = *altered.field(*index);
        const InputValues value =
            Form::createInputValue(result(formula, altered).value_or(""), target, std::nullopt);
        auto updated = target.setValueFor(value.isNone() ? InputValues(TextFieldValue{}) : value);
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
            paths.push_back(FieldAccessPath::field(name));
            tasks.push_back(hide ? FieldTaskType::hide() : FieldTaskType::show());
        }
    }
    if (paths.empty()) return std::nullopt;
    return WorkFlowChangeSet(std::move(paths), std::move(tasks), {}, std::move(altered));
}

}  // namespace RIRavaRodidirov
