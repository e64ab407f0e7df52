#pragma once
// One pin's worth of a map report's record: where it is, which record, and
// its icon from the record's map formatting.

#include <optional>
#include <string>

namespace plexora {

struct MapRecord {
    double latitude = 0;
    double longitude = 0;
    std::string recordID;
    std::optional<std::string> iconName;
    std::optional<std::string> iconBGColor;
    std::optional<std::string> iconColor;

    bool operator==(const MapRecord&) const = default;
};

}  // namespace plexora
