#include "RIRavaRodidirov/Form/ValueAsset.h"

#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

#include "Foundation/JSONCoding.h"

#include <algorithm>

namespace RIRavaRodidirov {

namespace {

using Json = nlohmann::json;
using Foundation::DecodingError;
using Foundation::KeyedDecoder;

constexpr int kModuleTypeCount = 8;  // leads … users

Json choiceJSON(const Choice& choice) { return Json{{"key", choice.key}, {"value", choice.value}}; }

Json choicesJSON(const std::vector<Choice>& choices) {
    Json array = Json::array();
    for (const Choice& choice : choices) array.push_back(choiceJSON(choice));
    return array;
}

Choice readChoice(const Json& json, const std::string& path, KeyedDecoder& outer) {
    KeyedDecoder in(json, path);
    Choice choice{in.string("key"), in.string("value")};
    if (!in.ok()) outer.fail(in.error());
    return choice;
}

std::vector<Choice> readChoices(KeyedDecoder& in, const char* key) {
    std::vector<Choice> choices;
    const Json* array = in.member(key);
    if (!array) return choices;
    if (!array->is_array()) {
        in.fail(DecodingError::Kind::typeMismatch, key, "array");
        return choices;
    }
    for (std::size_t i = 0; i < array->size() && in.ok(); ++i)
        choices.push_back(readChoice((*array)[i], in.pathOf(key) + "." + std::to_string(i), in));
    return choices;
}

void writeMedia(Json& json, const MediaFieldValueProtocol& media) {
    if (media.fileData) json["fileData"] = Foundation::encodeData(*media.fileData);
    if (media.fileName) json["fileName"] = *media.fileName;
    if (media.sourcePath) json["sourcePath"] = *media.sourcePath;
}

void readMedia(KeyedDecoder& in, MediaFieldValueProtocol& media) {
    media.fileData = in.optionalData("fileData");
    media.fileName = in.optionalString("fileName");
    media.sourcePath = in.optionalString("sourcePath");
}

Json arModelJSON(const ARModel& model) {
    return Json{{"id", model.id}, {"name", model.name}, {"fileURL", model.fileURL}};
}

// The sets a field brings itself keep what the model library shows of them.
Json arSetsJSON(const std::vector<ARSet>& sets) {
    Json out = Json::array();
    for (const ARSet& set : sets) {
        Json models = Json::array();
        for (const ARModel& model : set.models) {
            Json m = arModelJSON(model);
            m["thumbnailFilePath"] = model.thumbnailFilePath;
            m["markerFilePaths"] = model.markerFilePaths;
            models.push_back(std::move(m));
        }
        out.push_back(
            Json{{"name", set.name}, {"id", set.id}, {"type", set.type}, {"models", std::move(models)}});
    }
    return out;
}

std::vector<ARSet> readARSets(KeyedDecoder& in, const char* key, const Json& json) {
    std::vector<ARSet> sets;
    if (!json.is_array()) {
        in.fail(DecodingError::Kind::typeMismatch, key, "array");
        return sets;
    }
    for (std::size_t i = 0; in.ok() && i < json.size(); ++i) {
        KeyedDecoder s(json[i], in.pathOf(key) + "." + std::to_string(i));
        ARSet set{s.string("name"), {}, s.string("id"), s.string("type")};
        if (const Json* models = s.member("models"); models && models->is_array())
            for (std::size_t j = 0; s.ok() && j < models->size(); ++j) {
                KeyedDecoder m((*models)[j], s.pathOf("models") + "." + std::to_string(j));
                ARModel model{m.string("id"), m.string("name"), m.string("fileURL")};
                model.thumbnailFilePath = m.optionalString("thumbnailFilePath").value_or("");
                if (const Json* markers = m.optionalMember("markerFilePaths")) {
                    const bool texts = markers->is_array() &&
                                       std::all_of(markers->begin(), markers->end(),
                                                   [](const Json& marker) { return marker.is_string(); });
                    if (!texts)
                        m.fail(DecodingError::Kind::typeMismatch, "markerFilePaths", "array of texts");
                    for (std::size_t k = 0; texts && k < markers->size(); ++k)
                        model.markerFilePaths.push_back(
                            jsonreading::textValue((*markers)[k], m.pathOf("markerFilePaths")));
                }
                if (!m.ok()) s.fail(m.error());
                set.models.push_back(std::move(model));
            }
        if (!s.ok()) in.fail(s.error());
        sets.push_back(std::move(set));
    }
    return sets;
}

struct Encoder {
    Json operator()(const TextFieldValue& v) const { return Json{{"type", "text"}, {"value", v.value}}; }
    Json operator()(const DecisionFieldValue& v) const { return Json{{"type", "decision"}, {"value", v.value}}; }
    Json operator()(const SingleSelectChoiceFieldValue& v) const {
        Json json{{"type", "singleSelect"},
                  {"choices", choicesJSON(v.choices)},
                  {"modifiedChoices", choicesJSON(v.modifiedChoices)},
                  {"existingChoicesCleared", v.existingChoicesCleared}};
        if (v.selectedChoice) json["selectedChoice"] = choiceJSON(*v.selectedChoice);
        return json;
    }
    Json operator()(const MultiSelectChoiceFieldValue& v) const {
        return Json{{"type", "multiSelect"},
                    {"choices", choicesJSON(v.choices)},
                    {"selectedChoices", choicesJSON(v.selectedChoices)},
                    {"modifiedChoices", choicesJSON(v.modifiedChoices)},
                    {"existingChoicesCleared", v.existingChoicesCleared}};
    }
    Json operator()(const MediaFieldValue& v) const {
        Json json{{"type", "media"}};
        writeMedia(json, v);
        return json;
    }
    Json operator()(const ImageFieldValue& v) const {
        Json json{{"type", "image"}};
        writeMedia(json, v);
        if (v.thumbnailData) json["thumbnailData"] = Foundation::encodeData(*v.thumbnailData);
        return json;
    }
    Json operator()(const CRMFieldValue& v) const {
        return Json{{"type", "crm"},
                    {"displayText", v.displayText},
                    {"id", v.id},
                    {"keyvaluePairs", choicesJSON(v.keyvaluePairs)},
                    {"moduleType", static_cast<int>(v.moduleType)}};
    }
    Json operator()(const ARFieldValue& v) const {
        Json tags = Json::array();
        for (const ARTag& tag : v.annotation)
            tags.push_back(Json{{"id", tag.id},
                                {"text", tag.text},
                                {"x", tag.x},
                                {"y", tag.y},
                                {"z", tag.z},
                                {"title", tag.title},
                                {"camera", Json::array({tag.camera.position.x, tag.camera.position.y,
                                                        tag.camera.position.z})}});
        Json json{{"type", "ar"}, {"annotation", std::move(tags)}, {"saturation", v.saturation.value}};
        if (v.saturation.isSaturated) json["saturated"] = true;
        if (!v.saturation.sets.empty()) json["saturationSets"] = arSetsJSON(v.saturation.sets);
        if (v.model) json["model"] = arModelJSON(*v.model);
        return json;
    }
};

std::optional<FieldValue> readValue(KeyedDecoder& in) {
    std::string type = in.string("type");
    if (!in.ok()) return std::nullopt;
    if (type == "text") return TextFieldValue{in.string("value")};
    if (type == "decision") return DecisionFieldValue{in.boolean("value")};
    if (type == "singleSelect") {
        SingleSelectChoiceFieldValue v;
        v.choices = readChoices(in, "choices");
        if (const Json* selected = in.optionalMember("selectedChoice"))
            v.selectedChoice = readChoice(*selected, in.pathOf("selectedChoice"), in);
        v.modifiedChoices = readChoices(in, "modifiedChoices");
        v.existingChoicesCleared = in.boolean("existingChoicesCleared");
        return v;
    }
    if (type == "multiSelect") {
        MultiSelectChoiceFieldValue v;
        v.choices = readChoices(in, "choices");
        v.selectedChoices = readChoices(in, "selectedChoices");
        v.modifiedChoices = readChoices(in, "modifiedChoices");
        v.existingChoicesCleared = in.boolean("existingChoicesCleared");
        return v;
    }
    if (type == "media") {
        MediaFieldValue v;
        readMedia(in, v);
        return v;
    }
    if (type == "image") {
        ImageFieldValue v;
        readMedia(in, v);
        v.thumbnailData = in.optionalData("thumbnailData");
        return v;
    }
    if (type == "crm") {
        CRMFieldValue v;
        v.displayText = in.string("displayText");
        v.id = in.string("id");
        v.keyvaluePairs = readChoices(in, "keyvaluePairs");
        int module = in.integer("moduleType");
        if (in.ok() && (module < 0 || module >= kModuleTypeCount))
            in.fail(DecodingError::Kind::dataCorrupted, "moduleType",
                    "no module type has the raw value " + std::to_string(module));
        v.moduleType = static_cast<ModuleType>(module);
        return v;
    }
    if (type == "ar") {
        ARFieldValue v;
        if (const Json* model = in.optionalMember("model")) {
            KeyedDecoder m(*model, in.pathOf("model"));
            v.model = ARModel{m.string("id"), m.string("name"), m.string("fileURL")};
            if (!m.ok()) in.fail(m.error());
        }
        if (const Json* tags = in.member("annotation")) {
            if (!tags->is_array()) in.fail(DecodingError::Kind::typeMismatch, "annotation", "array");
            for (std::size_t i = 0; in.ok() && i < tags->size(); ++i) {
                KeyedDecoder t((*tags)[i], in.pathOf("annotation") + "." + std::to_string(i));
                ARTag tag{t.string("id"), t.string("text"), t.number("x"), t.number("y"), t.number("z")};
                // Title and camera came later: older assets lack them.
                tag.title = t.optionalString("title").value_or("");
                if (const Json* camera = t.optionalMember("camera")) {
                    const bool point = camera->is_array() && camera->size() == 3 &&
                                       std::all_of(camera->begin(), camera->end(),
                                                   [](const Json& axis) { return axis.is_number(); });
                    if (!point) {
                        t.fail(DecodingError::Kind::typeMismatch, "camera", "array of 3 numbers");
                    } else {
                        const auto at = t.pathOf("camera");
                        tag.camera.position = {jsonreading::numberValue((*camera)[0], at),
                                               jsonreading::numberValue((*camera)[1], at),
                                               jsonreading::numberValue((*camera)[2], at)};
                    }
                }
                v.annotation.push_back(std::move(tag));
                if (!t.ok()) in.fail(t.error());
            }
        }
        v.saturation.value = in.number("saturation");
        // The flag and the field's own sets came later: older assets lack them.
        if (in.optionalMember("saturated")) v.saturation.isSaturated = in.boolean("saturated");
        if (const Json* sets = in.optionalMember("saturationSets"))
            v.saturation.sets = readARSets(in, "saturationSets", *sets);
        return v;
    }
    in.fail(DecodingError::Kind::dataCorrupted, "type", "no value kind is named \"" + type + "\"");
    return std::nullopt;
}

}  // namespace

Json ValueAsset::toJSON() const { return std::visit(Encoder{}, value); }

Base::Expected<ValueAsset, Base::Error> ValueAsset::fromJSON(const Json& json, std::string path) {
    KeyedDecoder in(json, std::move(path));
    std::optional<FieldValue> value;
    if (in.ok()) value = readValue(in);
    if (!in.ok()) return Base::makeUnexpected(in.error());
    return ValueAsset{std::move(*value)};
}

std::string ValueAsset::encoded() const {
    return Foundation::encodeJSON(toJSON());
}

Base::Expected<ValueAsset, Base::Error> ValueAsset::decode(std::string_view text) {
    auto json = Foundation::parseJSON(text);
    if (!json) return Base::makeUnexpected(json.error());
    return fromJSON(*json);
}

}  // namespace RIRavaRodidirov
