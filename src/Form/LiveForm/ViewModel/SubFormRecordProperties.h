#pragma once
// Per-field state a sub-form row keeps beside its values, and the coded form
// of a whole row's state (string keys in place of paths).

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/ValueAsset.h"

namespace plexora {

// How the rows listing shows a row; coded as its raw value.
enum class SubFormRecordMode : unsigned char { normal = 0, expanded = 1, loading = 2 };
// None for any raw value but 0, 1 and 2.
std::optional<SubFormRecordMode> subFormRecordModeFromRawValue(int raw);

// Keyed form {"loading" (required), "tagId" (left out when none)}.
struct SubFormRecordLoadingInfo {
    bool loading = false;
    std::optional<std::string> tagId;  // the key of the choice whose loader shows

    std::string encoded() const;
    static Base::Expected<SubFormRecordLoadingInfo, Base::Error> decode(std::string_view json);
    nlohmann::json toJSON() const;
    static Base::Expected<SubFormRecordLoadingInfo, Base::Error> fromJSON(const nlohmann::json& json,
                                                                          std::string path = {});
    bool operator==(const SubFormRecordLoadingInfo&) const = default;
};

// The file a media field of a row holds and the length of its recording.
// Keyed form {"mediaMetaData", "recordLimit"}, both optional.
struct SubFormRecordMediaInfo {
    std::optional<MediaMetaData> mediaMetaData;
    std::optional<RecordLimit> recordLimit;

    std::string encoded() const;
    static Base::Expected<SubFormRecordMediaInfo, Base::Error> decode(std::string_view json);
    nlohmann::json toJSON() const;
    static Base::Expected<SubFormRecordMediaInfo, Base::Error> fromJSON(const nlohmann::json& json,
                                                                        std::string path = {});
    bool operator==(const SubFormRecordMediaInfo&) const = default;
};

// A row's state as stored: every key ("initialValues", "mode", "errors",
// "mediaInfo", "loadingInfo", "choiceInfo") is written and required on read.
// Task types are coded by their raw codes.
struct SubFormRecordProperties {
    using LoadingInfo = SubFormRecordLoadingInfo;
    using MediaInfo = SubFormRecordMediaInfo;

    std::map<std::string, RIRavaRodidirov::ValueAsset> initialValues;
    SubFormRecordMode mode = SubFormRecordMode::normal;
    std::map<std::string, std::string> errors;
    std::map<std::string, MediaInfo> mediaInfo;
    std::map<std::string, LoadingInfo> loadingInfo;
    std::map<std::string, RIRavaRodidirov::FieldTaskType> choiceInfo;

    std::string encoded() const;
    static Base::Expected<SubFormRecordProperties, Base::Error> decode(std::string_view json);

    bool operator==(const SubFormRecordProperties&) const = default;
};

}  // namespace plexora
