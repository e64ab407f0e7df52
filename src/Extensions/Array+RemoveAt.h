#pragma once
// Removes the elements at a list of positions, visiting the positions from
// the last entry of the list to the first and skipping any that lies outside
// the array at that moment; positions given in ascending order each name the
// element they named before the first removal.

#include <cstddef>
#include <vector>

namespace plexora {

template <class T, class Position>
void removeAt(std::vector<T>& array, const std::vector<Position>& positions) {
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        const auto position = static_cast<long long>(*it);
        if (position < 0 || position >= static_cast<long long>(array.size())) continue;
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

}  // namespace plexora
