#pragma once
// The paging state of CRM records and lookup choices.

#include <cstddef>
#include <optional>

namespace plexora {

enum class LoadMore : unsigned char { canLoad = 0, loading = 1, loaded = 2 };

inline std::optional<LoadMore> loadMoreFromRawValue(int raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<LoadMore>(raw);
}

// canLoad when the count is a whole multiple of the page size (a full last
// page may have more behind it), else loaded; a page size below 1 means
// nothing more can be asked for.
inline LoadMore loadMoreFor(std::size_t count, int pageSize) {
    if (pageSize < 1) return LoadMore::loaded;
    return count % static_cast<std::size_t>(pageSize) == 0 ? LoadMore::canLoad : LoadMore::loaded;
}

}  // namespace plexora
