/*
 * Prints an index path section first, so row 3 of section 1 gives "[1, 3]", and fills index
 * ranges.
 */
#include "Foundation/IndexPath.h"

namespace Foundation {

std::string toString(const IndexPath& path) {
    return "[" + std::to_string(path.section) + ", " + std::to_string(path.row) + "]";
}

IndexSet IndexSet::range(long from, long count) {
    IndexSet set;
    for (long i = 0; i < count; ++i) set.insert(from + i);
    return set;
}

}  // namespace Foundation
