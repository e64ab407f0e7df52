#include "GeneratedForm.h"

#include "BuildPaths.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace plx::bench {
namespace {

using Json = nlohmann::json;

Json catalogue() {
    std::ifstream in(plx::build::resourcesDir() +
                     "/sample-app/apps/plexora_demo/field_catalog/forms/every_field.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

Json tenChoices() {
    Json list = Json::array();
    for (int c = 0; c < 10; ++c)
        list.push_back(
            {{"key", "choice_" + std::to_string(c)}, {"value", "Choice " + std::to_string(c + 1)}});
    return list;
}

// The catalogue's sub-form with 10 rows.
Json subFormOfTenRows(Json subForm) {
    Json rows = Json::array();
    for (int r = 0; r < 10; ++r)
        rows.push_back({{"entryId", "row-" + std::to_string(r + 1)},
                        {"values",
                         {{"part_name", "Part " + std::to_string(r + 1)},
                          {"qty", std::to_string(r + 1)},
                          {"condition", r % 2 ? "used" : "new"},
                          {"warranty", r % 3 ? "false" : "true"}}}});
    subForm["rows"] = std::move(rows);
    return subForm;
}

// A dropdown of 10 choices, all of them the field's own or only the last.
Json dropdownOf(int field, bool allOwn) {
    Json list = Json::array();
    for (int c = 0; c < 10; ++c) {
        const bool own = allOwn || c == 9;
        const std::string tag = own ? std::to_string(field) + "_" + std::to_string(c) : std::to_string(c);
        list.push_back({{"key", "choice_" + tag}, {"value", "Choice " + tag}});
    }
    return {{"type", "dropdown"},
            {"linkName", "pick_" + std::to_string(field)},
            {"displayName", "Pick " + std::to_string(field)},
            {"choices", std::move(list)}};
}

// The catalogue's name or address field with values of its own.
Json filledComposite(const Json& composite, int field) {
    Json filled = composite;
    filled["linkName"] = composite.value("linkName", "composite") + "_" + std::to_string(field);
    for (auto& sub : filled["subFields"])
        if (!sub.contains("choices"))
            sub["value"] = sub.value("displayName", "") + " " + std::to_string(field);
    return filled;
}

// The shapes whose every list is read (FieldMix's last three).
std::string generateUnrepeated(int count, FieldMix mix) {
    Json form = catalogue();
    Json name, address;
    for (const auto& field : form["fields"]) {
        const std::string type = field.value("type", "");
        if (type == "name") name = field;
        if (type == "address") address = field;
    }
    Json fields = Json::array();
    for (int i = 0; int(fields.size()) < count; ++i) {
        if (i % 25 == 0)
            fields.push_back({{"type", "section"},
                              {"linkName", "section_" + std::to_string(i)},
                              {"displayName", "Part " + std::to_string(i / 25 + 1)}});
        else if (mix == FieldMix::filledComposites)
            fields.push_back(filledComposite(i % 2 ? name : address, i));
        else
            fields.push_back(dropdownOf(i, mix == FieldMix::distinctChoices));
    }
    form["fields"] = std::move(fields);
    form["linkName"] = "generated";
    return form.dump();
}

std::string generate(int count, FieldMix mix) {
    if (mix != FieldMix::catalogue && mix != FieldMix::common) return generateUnrepeated(count, mix);
    Json form = catalogue();
    Json kinds = Json::array();
    Json subForm;
    static const char* kCommon[] = {"singleLine", "number",      "decimal",     "date",
                                    "time",       "dropdown",    "multiselect", "decisionBox",
                                    "email",      "phoneNumber", "name",        "address"};
    for (const auto& field : form["fields"]) {
        const std::string type = field.value("type", "");
        if (type == "section") continue;
        if (type == "subForm") {
            subForm = field;
            continue;
        }
        if (mix == FieldMix::catalogue) {
            kinds.push_back(field);
            continue;
        }
        for (const char* kind : kCommon)
            if (type == kind) {
                Json common = field;
                if (common.contains("choices")) {
                    common["choices"] = tenChoices();
                    common["selected"] =
                        type == "multiselect" ? Json::array({"choice_1", "choice_4"}) : Json("choice_2");
                }
                kinds.push_back(std::move(common));
            }
    }
    if (mix == FieldMix::common) subForm = subFormOfTenRows(std::move(subForm));
    Json fields = Json::array();
    for (int i = 0; int(fields.size()) < count; ++i) {
        if (i % 25 == 0) {
            fields.push_back({{"type", "section"},
                              {"linkName", "section_" + std::to_string(i)},
                              {"displayName", "Part " + std::to_string(i / 25 + 1)}});
            continue;
        }
        // Never on a section's place, or it would not be there at all.
        const bool subFormHere = mix == FieldMix::catalogue ? i == count / 2 + 1 : i % 1000 == 501;
        if (subFormHere && !subForm.is_null()) {
            Json sub = subForm;
            if (mix == FieldMix::common) sub["linkName"] = "parts_" + std::to_string(i);
            fields.push_back(std::move(sub));
            continue;
        }
        Json field = kinds[std::size_t(i) % kinds.size()];
        field["linkName"] = field.value("linkName", "field") + "_" + std::to_string(i);
        fields.push_back(std::move(field));
    }
    form["fields"] = std::move(fields);
    form["linkName"] = "generated";
    return form.dump();
}

}  // namespace

const std::string& generatedFormDocument(int fields, FieldMix mix) {
    static std::map<std::pair<int, FieldMix>, std::string> made;
    auto [it, added] = made.try_emplace({fields, mix});
    if (added) it->second = generate(fields, mix);
    return it->second;
}

RIRavaRodidirov::WorkFlowChangeSet valueChanges(const RIRavaRodidirov::Form& form, std::size_t touched,
                                                const std::string& text) {
    using namespace RIRavaRodidirov;
    std::vector<FieldPtr> texts;
    for (const auto& field : form.fields())
        if (field->fieldType() == FieldType::singleLine) texts.push_back(field);
    Form altered = form;
    std::vector<FieldAccessPath> paths;
    std::vector<FieldTaskType> tasks;
    for (std::size_t i = 0; i < touched && !texts.empty(); ++i) {
        const auto& field = texts[i * texts.size() / touched];
        auto changed = std::make_shared<SingleLineField>(static_cast<const SingleLineField&>(*field));
        changed->value.value = text + std::to_string(i);
        altered.setField(changed);
        paths.push_back(FieldAccessPath::field(field->linkName()));
        tasks.push_back(FieldTaskType::setValue());
    }
    return WorkFlowChangeSet(std::move(paths), std::move(tasks), {}, altered);
}

}  // namespace plx::bench
