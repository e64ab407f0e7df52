#pragma once
// The upload handler of one form screen and the record of one field upload.
// Only what the form engine builds and keeps; the media transfer itself
// belongs with the upload code.

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace plexora {

struct UploadWatcher {
    bool isUploading = false;
    Base::Error error;
    std::string fileName;
    RIRavaRodidirov::Bytes data;
    std::optional<std::map<std::string, std::string>> annotation;
    // Which upload of the field this is: progress and completion compare it,
    // not the bytes, so a large file costs nothing more per report.
    std::uint64_t token = 0;

    // Keyed JSON: "isUploading", "error" (an upload failure's message; any
    // other error is written as "Error Occured"), "fileName", "data" and
    // "annotation" (the marks as pretty JSON, both as base64 bytes). The
    // token stays with the running screen.
    nlohmann::json toJSON() const;
    // isUploading, fileName and data are required. A text error reads back
    // as an upload failure with that text; an annotation that is not a JSON
    // object reads as none.
    static Base::Expected<UploadWatcher, Base::Error> fromJSON(const nlohmann::json& json, std::string path = {});
};

using UploadWatcherDictionary = std::unordered_map<RIRavaRodidirov::FieldAccessPath, UploadWatcher>;

// Whether a field's upload is under way.
bool anyUploading(const UploadWatcherDictionary& watchers);
// The error of a failed upload, the first one met; none while none failed.
const Base::Error* firstUploadError(const UploadWatcherDictionary& watchers);
// A failed upload's error as the form tells it: a store another program
// holds is said as the device's resource in use, as on every other road.
Base::Error uploadFailureToTell(const Base::Error& error);

class FormUploadClientAPIHandlerProtocol {
public:
    virtual ~FormUploadClientAPIHandlerProtocol();
};

class FormUploadClientAPIHandler {
public:
    struct Properties {
        std::optional<std::string> viewLinkName;
        std::optional<std::string> recordLinkId;
        std::optional<RIRavaRodidirov::Form> form;
        UploadWatcherDictionary watcherDictionary;
    };

    explicit FormUploadClientAPIHandler(Properties properties) : properties(std::move(properties)) {}

    Properties properties;
};

}  // namespace plexora
