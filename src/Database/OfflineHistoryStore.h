#pragma once
// Remembers the searches applied to each report (newest first, at most 20)
// in the local database, as JSON.

#include "Database/SearchHistory.h"

#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class OfflineHistoryStore {
public:
    static constexpr std::size_t limit = 20;

    // Puts the search in front (dropping an earlier equal one and searches
    // without columns), keeps 20, writes the list; true when stored. Saves
    // run one after another so that none is lost.
    static Promises::Promise<bool> saveSearch(const std::vector<RIRavaRodidirov::SearchableColumn>& columns,
                                              const RIRavaRodidirov::ComponentProtocol& report);
    // The stored list, newest first; none when nothing readable is stored.
    static Promises::Promise<std::optional<std::vector<SearchHistory>>> fetchSearchHistoryList(
        const RIRavaRodidirov::ComponentProtocol& report);
};

}  // namespace plexora
