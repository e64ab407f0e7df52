#pragma once
// Per-field state a sub-form row keeps beside its values.

#include <optional>
#include <string>

#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"

namespace plexora::SubFormRecordProperties {

// Keyed form {"loading" (required), "tagId" (left out when none)}.
struct LoadingInfo {
    bool loading = false;
    std::optional<std::string> tagId;  // the key of the choice whose loader shows

    std::string encoded() const;
    static Base::Expected<LoadingInfo, Base::Error> decode(std::string_view json);
    bool operator==(const LoadingInfo&) const = default;
};

// The file a media field of a row holds and the length of its recording.
// Keyed form {"mediaMetaData", "recordLimit"}, both optional.
struct MediaInfo {
    std::optional<MediaMetaData> mediaMetaData;
    std::optional<RecordLimit> recordLimit;

    std::string encoded() const;
    static Base::Expected<MediaInfo, Base::Error> decode(std::string_view json);
    bool operator==(const MediaInfo&) const = default;
};

}  // namespace plexora::SubFormRecordProperties
