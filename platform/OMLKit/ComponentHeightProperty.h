#pragma once
// The markup's height rule of an embedded component: a fixed height written
// as numeric text, or "auto" (the component takes its own height). No rule,
// no height and "auto" all mean no fixed height.

#include <optional>
#include <string>

namespace OMLKit {

struct ComponentHeightProperty {
    static constexpr const char* automatic = "auto";

    std::optional<std::string> height;

    static ComponentHeightProperty fixed(double points);
    // The fixed height in points, read as the platform reads a number from
    // text (a leading number, 0 when there is none); none without one.
    std::optional<double> fixedHeight() const;

    bool operator==(const ComponentHeightProperty&) const = default;
};

}  // namespace OMLKit
