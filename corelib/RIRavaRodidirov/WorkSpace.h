#pragma once
// A workspace of the signed-in user: the owner name its applications live
// under and the name it shows.

#include <string>

namespace RIRavaRodidirov {

struct WorkSpace {
    std::string workSpaceName;
    std::string displayName;

    bool operator==(const WorkSpace&) const = default;
};

}  // namespace RIRavaRodidirov
