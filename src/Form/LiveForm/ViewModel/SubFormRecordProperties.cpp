/*
 * Turns a sub-form row's stored state into JSON text and back. Writing builds one object for the
 * row, with writeMap coding each per-field map through a small function for its value type.
 * Reading runs the other way: one KeyedDecoder carries the failure state from step to step,
 * readMap fills each map through it, and its state is checked at the end, so a caller gets either
 * a whole row or an error. The loading and media parts have their own toJSON and fromJSON, which
 * serve both the row code and their own encoded and decode.
 */
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"

#include "Form/LiveForm/ViewModel/JSONText.h"

#include "RIRavaRodidirov/JSONReading.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "Foundation/JSONCoding.h"

namespace plexora {

using Json = nlohmann::json;
using Foundation::KeyedDecoder;
using Kind = DecodingError::Kind;

namespace {

// Reads a keyed object of string keys, each member read by `read(member,
// path)`, which answers an Expected.
template <typename T, typename Read>
std::map<std::string, T> readMap(KeyedDecoder& in, const char* key, Read read) {
    // An empty map comes back for an empty object and for a failure alike, so the caller must ask
    // `in.ok()` before it trusts the result.
    std::map<std::string, T> out;
    const Json* object = in.member(key);
    if (!object) return out;
    if (!object->is_object()) {
        in.fail(Kind::typeMismatch, key, "keyed container");
        return out;
    }
    // Testing `in.ok()` before each member stops the loop at the first bad one, and skips it
    // altogether when an earlier key read through the same decoder has failed.
    for (auto it = object->begin(); it != object->end() && in.ok(); ++it) {
        // The path names the member itself: for key "errors" and member "f1" it is the path of
        // "errors" followed by ".f1", so an error points at the one bad entry.
        Base::Expected<T, Base::Error> value = read(it.value(), in.pathOf(key) + "." + it.key());
        if (value)
            out.emplace(it.key(), std::move(*value));
        else
            in.fail(value.error());
    }
    return out;
}

template <typename T, typename Write>
Json writeMap(const std::map<std::string, T>& map, Write write) {
    // Starting from an explicit object makes an empty map come out as {}. A default Json would be
    // null, which is not the object readMap looks for.
    Json object = Json::object();
    for (const auto& [key, value] : map) object[key] = write(value);
    return object;
}

Base::Error decodingError(Kind kind, std::string key, std::string detail) {
    return Foundation::makeDecodingError(kind, std::move(key), std::move(detail));
}

}  // namespace

std::optional<SubFormRecordMode> subFormRecordModeFromRawValue(int raw) {
    // The range is tested on the int, before the cast to the one-byte enum: 256 would otherwise
    // narrow to 0 and pass for `normal`.
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<SubFormRecordMode>(raw);
}

// ---- Loading info -----------------------------------------------------------

Json SubFormRecordLoadingInfo::toJSON() const {
    // The nested pair of string and value makes nlohmann build an object here, not an array.
    Json json{{"loading", loading}};
    if (tagId) json["tagId"] = *tagId;
    return json;
}

Base::Expected<SubFormRecordLoadingInfo, Base::Error> SubFormRecordLoadingInfo::fromJSON(const Json& json,
                                                                                         std::string path) {
    KeyedDecoder in(json, std::move(path));
    // Braced initialisers run left to right, so "loading" is read before "tagId". Both reads come
    // before the check, and whatever a failed one put into `info` is dropped with the error
    // return.
    SubFormRecordLoadingInfo info{in.boolean("loading"), in.optionalString("tagId")};
    if (!in.ok()) return Base::makeUnexpected(in.error());
    return info;
}

std::string SubFormRecordLoadingInfo::encoded() const {
    return Foundation::encodeJSON(toJSON());
}

Base::Expected<SubFormRecordLoadingInfo, Base::Error> SubFormRecordLoadingInfo::decode(std::string_view text) {
    return decodeJSONText<SubFormRecordLoadingInfo>(text);
}

// ---- Media info -------------------------------------------------------------

Json SubFormRecordMediaInfo::toJSON() const {
    // With neither part set the result is still {}, not null.
    Json json = Json::object();
    if (mediaMetaData) json["mediaMetaData"] = mediaMetaData->toJSON();
    if (recordLimit) json["recordLimit"] = recordLimit->toJSON();
    return json;
}

Base::Expected<SubFormRecordMediaInfo, Base::Error> SubFormRecordMediaInfo::fromJSON(const Json& json,
                                                                                     std::string path) {
    KeyedDecoder in(json, std::move(path));
    SubFormRecordMediaInfo info;
    // A part that optionalMember does not find stays none. One that is there but does not decode
    // fails the whole info, with the nested error passed on as it is.
    if (const Json* meta = in.optionalMember("mediaMetaData")) {
        auto decoded = MediaMetaData::fromJSON(*meta, in.pathOf("mediaMetaData"));
        if (decoded) info.mediaMetaData = std::move(*decoded);
        else in.fail(decoded.error());
    }
    if (const Json* limit = in.optionalMember("recordLimit")) {
        auto decoded = RecordLimit::fromJSON(*limit, in.pathOf("recordLimit"));
        if (decoded) info.recordLimit = *decoded;
        else in.fail(decoded.error());
    }
    if (!in.ok()) return Base::makeUnexpected(in.error());
    return info;
}

std::string SubFormRecordMediaInfo::encoded() const {
    return Foundation::encodeJSON(toJSON());
}

Base::Expected<SubFormRecordMediaInfo, Base::Error> SubFormRecordMediaInfo::decode(std::string_view text) {
    return decodeJSONText<SubFormRecordMediaInfo>(text);
}

// ---- The whole row ----------------------------------------------------------

std::string SubFormRecordProperties::encoded() const {
    // A row in mode `expanded` with empty maps is written as "mode" 1 and {} under the other five
    // keys, so decode finds each key it asks for.
    Json json{
        {"initialValues", writeMap(initialValues, [](const RIRavaRodidirov::ValueAsset& v) { return v.toJSON(); })},
        {"mode", static_cast<int>(mode)},
        {"errors", writeMap(errors, [](const std::string& text) { return Json(text); })},
        {"mediaInfo", writeMap(mediaInfo, [](const MediaInfo& v) { return v.toJSON(); })},
        {"loadingInfo", writeMap(loadingInfo, [](const LoadingInfo& v) { return v.toJSON(); })},
        {"choiceInfo", writeMap(choiceInfo, [](RIRavaRodidirov::FieldTaskType t) { return Json(t.rawCode()); })},
    };
    return Foundation::encodeJSON(json);
}

Base::Expected<SubFormRecordProperties, Base::Error> SubFormRecordProperties::decode(std::string_view text) {
    auto json = Foundation::parseJSON(text);
    if (!json) return Base::makeUnexpected(json.error());
    KeyedDecoder in(*json);
    SubFormRecordProperties out;
    out.initialValues = readMap<RIRavaRodidirov::ValueAsset>(in, "initialValues", [](const Json& v, std::string path) {
        return RIRavaRodidirov::ValueAsset::fromJSON(v, std::move(path));
    });
    int mode = in.integer("mode");
    // The raw value is judged only if it was really read; otherwise a failed read could be
    // reported a second time as an unknown mode.
    if (in.ok()) {
        if (auto decoded = subFormRecordModeFromRawValue(mode)) out.mode = *decoded;
        else in.fail(Kind::dataCorrupted, "mode", "no row mode has the raw value " + std::to_string(mode));
    }
    out.errors = readMap<std::string>(in, "errors", [](const Json& v, std::string path) -> Base::Expected<std::string, Base::Error> {
        // The type test comes first, so textValue is handed strings only. `path` is moved in the
        // failing branch alone and is still whole for the call below.
        if (!v.is_string()) return Base::makeUnexpected(decodingError(Kind::typeMismatch, std::move(path), "text"));
        return RIRavaRodidirov::jsonreading::textValue(v, path);
    });
    out.mediaInfo = readMap<MediaInfo>(in, "mediaInfo", [](const Json& v, std::string path) {
        return MediaInfo::fromJSON(v, std::move(path));
    });
    out.loadingInfo = readMap<LoadingInfo>(in, "loadingInfo", [](const Json& v, std::string path) {
        return LoadingInfo::fromJSON(v, std::move(path));
    });
    out.choiceInfo = readMap<RIRavaRodidirov::FieldTaskType>(
        in, "choiceInfo",
        [](const Json& v, std::string path) -> Base::Expected<RIRavaRodidirov::FieldTaskType, Base::Error> {
            const auto whole = RIRavaRodidirov::jsonreading::wholeNumber(v);
            // The number is checked against the limits of int before it is narrowed. 2147483648 is
            // refused here as a type mismatch, where a plain cast could turn it into some other
            // code.
            if (!whole || *whole < std::numeric_limits<int>::min() ||
                *whole > std::numeric_limits<int>::max())
                return Base::makeUnexpected(decodingError(Kind::typeMismatch, std::move(path), "integer"));
            const int code = int(*whole);
            auto type = RIRavaRodidirov::FieldTaskType::fromRawCode(code);
            // A number that fits but names no task is corrupt data, a different error kind from a
            // value that is no integer.
            if (!type)
                return Base::makeUnexpected(
                    decodingError(Kind::dataCorrupted, std::move(path), "no task has the raw code " + std::to_string(code)));
            return *type;
        });
    if (!in.ok()) return Base::makeUnexpected(in.error());
    return out;
}

}  // namespace plexora
