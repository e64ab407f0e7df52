/*
 * Reads a gauge's JSON text into a GaugeUIModel. One KeyedDecoder walks the top-level object, and
 * its error state is tested once after the members have been read, so a partly filled model is not
 * returned. Text styles and ranges are nested objects with decoders of their own, whose errors
 * have to be handed to the parent to count. Absent members are no error: they stay empty or keep
 * the struct's defaults.
 */
#include "Gauge/GaugeUIModel.h"

#include "Foundation/JSONCoding.h"

#include <array>

#include <nlohmann/json.hpp>

namespace plexora {

namespace {

using DecodeFailure = Foundation::DecodingError::Kind;

// The order must follow GaugeType, because the index is cast to the enum and back: "type3" at
// index 2 is GaugeType::third.
constexpr std::array<std::string_view, 5> kTypeNames{"type1", "type2", "type3", "type4", "type5"};

GaugeTextProperties decodeTextProperties(Foundation::KeyedDecoder& parent, const char* key) {
    GaugeTextProperties properties;
    const nlohmann::json* json = parent.optionalMember(key);
    if (!json) return properties;
    Foundation::KeyedDecoder decoder(*json, parent.pathOf(key));
    // The presence test leaves the default of 12 in place when the member is absent; the flags
    // below work the same way.
    if (decoder.optionalMember("fontSize")) properties.fontSize = decoder.number("fontSize");
    if (decoder.optionalMember("isBold")) properties.isBold = decoder.boolean("isBold");
    if (decoder.optionalMember("isItalic")) properties.isItalic = decoder.boolean("isItalic");
    properties.textColor = decoder.optionalString("textColor");
    // The nested decoder keeps its own error. Without this hand-over a bad font size would pass
    // the final check in decode.
    if (!decoder.ok()) parent.fail(decoder.error());
    return properties;
}

std::optional<std::vector<GaugeRange>> decodeRanges(Foundation::KeyedDecoder& parent) {
    const nlohmann::json* json = parent.optionalMember("ranges");
    // A missing list gives null, while an empty array gives an empty list.
    if (!json) return std::nullopt;
    if (!json->is_array()) {
        parent.fail(DecodeFailure::typeMismatch, "ranges", "array");
        return std::nullopt;
    }
    std::vector<GaugeRange> ranges;
    for (size_t i = 0; i < json->size(); ++i) {
        // The index becomes part of the path, so an error in the first range is reported under a
        // path ending in ".0".
        Foundation::KeyedDecoder decoder((*json)[i], parent.pathOf("ranges") + "." + std::to_string(i));
        GaugeRange range;
        range.color = decoder.optionalString("color");
        range.value = decoder.optionalString("value");
        if (!decoder.ok()) {
            parent.fail(decoder.error());
            // One bad entry gives up the whole list, and the error handed to the parent makes
            // decode fail.
            return std::nullopt;
        }
        ranges.push_back(std::move(range));
    }
    return ranges;
}

}  // namespace

std::optional<GaugeType> gaugeTypeFromRawValue(std::string_view text) {
    for (size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == text) return GaugeType(i);
    }
    return std::nullopt;
}

// The inverse of gaugeTypeFromRawValue; an enumerator without an entry in kTypeNames would index
// past the table.
std::string rawValue(GaugeType type) { return std::string(kTypeNames[size_t(type)]); }

Base::Expected<GaugeUIModel, Base::Error> GaugeUIModel::decode(std::string_view text) {
    auto json = Foundation::parseJSON(text);
    // Without parsed JSON there is nothing for a decoder to walk, so this failure returns at once.
    if (!json) return Base::makeUnexpected(json.error());
    Foundation::KeyedDecoder decoder(*json);
    GaugeUIModel model;
    if (auto type = decoder.optionalString("gaugeType")) {
        model.gaugeType = gaugeTypeFromRawValue(*type);
        // A missing type is allowed and stays empty; a type that is present but unknown fails the
        // decoding.
        if (!model.gaugeType) {
            decoder.fail(DecodeFailure::dataCorrupted, "gaugeType", "no gauge type \"" + *type + "\"");
        }
    }
    model.currentValue = decoder.optionalString("currentValue");
    model.maxValue = decoder.optionalString("maxValue");
    model.maxDisplayValue = decoder.optionalString("maxDisplayValue");
    model.targetValue = decoder.optionalString("targetValue");
    model.targetDisplayValue = decoder.optionalString("targetDisplayValue");
    model.currentValueTitle = decoder.optionalString("currentValueTitle");
    model.valueType = decoder.optionalString("valueType");
    model.filledColor = decoder.optionalString("filledColor");
    model.nonFilledColor = decoder.optionalString("nonFilledColor");
    model.backgroundColor = decoder.optionalString("backgroundColor");
    model.targetColor = decoder.optionalString("targetColor");
    model.pointerColor = decoder.optionalString("pointerColor");
    model.ranges = decodeRanges(decoder);
    model.minMaxTextProperties = decodeTextProperties(decoder, "minMaxTextProperties");
    model.currentValueTextProperties = decodeTextProperties(decoder, "currentValueTextProperties");
    model.targetTextProperties = decodeTextProperties(decoder, "targetTextProperties");
    if (!decoder.ok()) return Base::makeUnexpected(decoder.error());
    return model;
}

}  // namespace plexora
