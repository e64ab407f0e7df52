#pragma once
// Whether two selection models of one kind hold the same rows: group by
// group the same elements, marks included; group titles and the order the
// rows were chosen in do not count. Each model says what another kind is.

#include <cstddef>

namespace plexora {

template <typename Model>
bool sameSelectionElements(const Model& lhs, const Model& rhs) {
    if (lhs.groups.size() != rhs.groups.size()) return false;
    for (std::size_t i = 0; i < lhs.groups.size(); ++i) {
        if (lhs.groups[i].elements != rhs.groups[i].elements) return false;
    }
    return true;
}

}  // namespace plexora
