#include "GeneratedForm.h"

#include "BuildPaths.h"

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

std::string generate(int count, FieldMix mix) {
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

}  // namespace plx::bench
