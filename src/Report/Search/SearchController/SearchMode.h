#pragma once
// How a composite column (a name, an address) is searched: as one value, or
// part by part.

#include <cstdint>

namespace plexora {

enum class SearchMode : std::uint8_t { regularSearch, subfieldSearch };

}  // namespace plexora
