#include "Form/LiveForm/Interactor/FormUploadClientAPIHandler.h"

#include "RIRavaRodidirov/JSONReading.h"

#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include "Foundation/Data.h"
#include "Foundation/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace plexora {

namespace {

// What every error but an upload failure's own message is written as.
constexpr const char* genericUploadError = "Error Occured";

}  // namespace

bool anyUploading(const UploadWatcherDictionary& watchers) {
    return std::any_of(watchers.begin(), watchers.end(),
                       [](const auto& entry) { return entry.second.isUploading; });
}

const Base::Error* firstUploadError(const UploadWatcherDictionary& watchers) {
    for (const auto& [path, watcher] : watchers) {
        if (watcher.error) return &watcher.error;
    }
    return nullptr;
}

Base::Error uploadFailureToTell(const Base::Error& error) {
    return RIRavaRodidirov::isStoreBusy(error) ? RIRavaRodidirov::storeInUse(error) : error;
}

FormUploadClientAPIHandlerProtocol::~FormUploadClientAPIHandlerProtocol() = default;

nlohmann::json UploadWatcher::toJSON() const {
    using RIRavaRodidirov::PlexoraError::FormError;
    nlohmann::json json{{"isUploading", isUploading}};
    if (error) {
        const auto* form = Base::errorAs<FormError>(error);
        json["error"] = form && form->errorCase() == FormError::Case::uploadFailed && form->message()
                            ? *form->message()
                            : std::string(genericUploadError);
    }
    json["fileName"] = fileName;
    json["data"] = Foundation::encodeData(data);
    if (annotation) {
        const std::string marks = nlohmann::json(*annotation).dump(2);
        json["annotation"] = Foundation::encodeData(std::vector<std::uint8_t>(marks.begin(), marks.end()));
    }
    return json;
}

Base::Expected<UploadWatcher, Base::Error> UploadWatcher::fromJSON(const nlohmann::json& json, std::string path) {
    using RIRavaRodidirov::PlexoraError::FormError;
    Foundation::KeyedDecoder in(json, std::move(path));
    UploadWatcher watcher;
    watcher.isUploading = in.boolean("isUploading");
    watcher.fileName = in.string("fileName");
    auto data = in.optionalData("data");
    if (in.ok() && !data) in.fail(Foundation::DecodingError::Kind::keyNotFound, "data", "no bytes");
    if (!in.ok()) return Base::makeUnexpected(in.error());
    watcher.data = std::move(*data);

    // The optional members never fail the watcher.
    if (const auto error = json.find("error"); error != json.end() && error->is_string())
        watcher.error = Base::makeError<FormError>(FormError::Case::uploadFailed,
                                                   RIRavaRodidirov::jsonreading::textValue(*error, "error"));
    const auto found = json.find("annotation");
    if (found != json.end() && found->is_string()) {
        const auto bytes =
            Foundation::Data::fromBase64(RIRavaRodidirov::jsonreading::textValue(*found, "annotation"));
        const auto marks = bytes ? nlohmann::json::parse(bytes->vector().begin(), bytes->vector().end(), nullptr, false)
                                 : nlohmann::json(nlohmann::json::value_t::discarded);
        if (marks.is_object()) {
            std::map<std::string, std::string> annotation;
            for (const auto& [key, value] : marks.items())
                annotation[key] = value.is_string() ? value.template get<std::string>() : value.dump();
            watcher.annotation = std::move(annotation);
        }
    }
    return watcher;
}

}  // namespace plexora
