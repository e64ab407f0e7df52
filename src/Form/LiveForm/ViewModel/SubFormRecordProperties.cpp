#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"

#include <nlohmann/json.hpp>

namespace plexora::SubFormRecordProperties {

namespace {
Base::Error decodingError(DecodingError::Kind kind, std::string key, std::string detail) {
    return Base::makeError<DecodingError>(kind, std::move(key), std::move(detail));
}
}  // namespace

std::string LoadingInfo::encoded() const {
    nlohmann::json json{{"loading", loading}};
    if (tagId) json["tagId"] = *tagId;
    return json.dump();
}

Base::Expected<LoadingInfo, Base::Error> LoadingInfo::decode(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Base::makeUnexpected(decodingError(DecodingError::Kind::dataCorrupted, "", "not JSON"));
    if (!json.is_object())
        return Base::makeUnexpected(decodingError(DecodingError::Kind::typeMismatch, "", "keyed container"));
    auto loading = json.find("loading");
    if (loading == json.end()) return Base::makeUnexpected(decodingError(DecodingError::Kind::keyNotFound, "loading", {}));
    if (!loading->is_boolean())
        return Base::makeUnexpected(decodingError(DecodingError::Kind::typeMismatch, "loading", "Boolean"));
    LoadingInfo info{loading->get<bool>(), std::nullopt};
    if (auto tag = json.find("tagId"); tag != json.end() && !tag->is_null()) {
        if (!tag->is_string()) return Base::makeUnexpected(decodingError(DecodingError::Kind::typeMismatch, "tagId", "text"));
        info.tagId = tag->get<std::string>();
    }
    return info;
}

}  // namespace plexora::SubFormRecordProperties
