#pragma once
// A record to open: its id and the link name of the report it belongs to.

#include <string>

namespace RIRavaRodidirov {

struct RecordInfo {
    std::string recordID;
    std::string reportLinkName;
};

// Record id first, then report link name.
bool operator==(const RecordInfo& lhs, const RecordInfo& rhs);

}  // namespace RIRavaRodidirov
