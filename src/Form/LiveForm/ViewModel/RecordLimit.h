#pragma once
// The length of a recording in minutes and seconds.

#include <optional>
#include <string>

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/JSONCoding.h"

namespace plexora {

struct RecordLimit {
    int minutes = 0;
    int seconds = 0;

    // Whole seconds (cut towards zero) as minutes and seconds; none for a
    // negative, non-finite or too large duration.
    static std::optional<RecordLimit> fromDuration(double seconds);

    // The length in words, minutes then seconds, each only when at least 1
    // ("2 minutes 5 seconds"); empty for 0:00. The short form uses the
    // abbreviated units ("2 mins 5 secs").
    std::string limitString() const;
    std::string shortLimitString() const;

    // Keyed form {"minutes", "seconds"} as JSON text.
    std::string encoded() const;
    static Base::Expected<RecordLimit, Base::Error> decode(std::string_view json);
    nlohmann::json toJSON() const;
    static Base::Expected<RecordLimit, Base::Error> fromJSON(const nlohmann::json& json, std::string path = {});

    bool operator==(const RecordLimit&) const = default;
};

using Foundation::DecodingError;

}  // namespace plexora
