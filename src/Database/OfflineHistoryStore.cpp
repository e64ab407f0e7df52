#include "Database/OfflineHistoryStore.h"

#include "Database/DBManager.h"
#include "Database/JSONCodable.h"

#include "Promise/Promise.h"

#include <algorithm>
#include <mutex>

namespace plexora {

namespace {

using History = std::optional<std::vector<SearchHistory>>;

Promises::Promise<History> fetchList(const MetaTableKeys& key) {
    return DBManager::shared().fetchData(key).then(
        [](const std::optional<Foundation::Data>& bytes) -> History {
            if (!bytes) return std::nullopt;
            return elementList<SearchHistory>(*bytes);
        });
}

Promises::Promise<bool> save(SearchHistory entry, const MetaTableKeys& key) {
    return fetchList(key).then([entry = std::move(entry),
                                key](const History& stored) -> Promises::Promise<bool> {
        auto list = stored.value_or(std::vector<SearchHistory>{});
        auto same =
            std::find_if(list.begin(), list.end(), [&](const auto& old) { return old.isSameSearch(entry); });
        if (same != list.end()) list.erase(same);
        list.insert(list.begin(), entry);
        std::erase_if(list, [](const auto& history) { return history.searchConditions.empty(); });
        if (list.size() > OfflineHistoryStore::limit) list.resize(OfflineHistoryStore::limit);
        auto bytes = jsonData(list);
        if (!bytes) return Promises::Promise<bool>::value(false);
        return DBManager::shared().update(*bytes, key);
    });
}

// The last save begun; the next one starts when it has ended.
struct SaveQueue {
    std::mutex mutex;
    std::optional<Promises::Promise<bool>> tail;
};

SaveQueue& saveQueue() {
    static auto* queue = new SaveQueue();
    return *queue;
}

}  // namespace

Promises::Promise<bool> OfflineHistoryStore::saveSearch(
    const std::vector<RIRavaRodidirov::SearchableColumn>& columns,
    const RIRavaRodidirov::ComponentProtocol& report) {
    SearchHistory entry{columns, Foundation::Date::now()};
    const auto key = MetaTableKeys::reportSearchHistory(report);
    auto& queue = saveQueue();
    std::lock_guard lock(queue.mutex);
    auto previous = queue.tail ? *queue.tail : Promises::Promise<bool>::value(true);
    auto next = previous.recover([](const Base::Error&) { return false; })
                    .then([entry = std::move(entry), key](bool) { return save(entry, key); });
    queue.tail = next;
    return next;
}

Promises::Promise<History> OfflineHistoryStore::fetchSearchHistoryList(
    const RIRavaRodidirov::ComponentProtocol& report) {
    return fetchList(MetaTableKeys::reportSearchHistory(report));
}

}  // namespace plexora
