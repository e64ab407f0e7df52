/*
 * Keeps a JSON list of recent searches per report in the local database. A save waits for the one
 * before it, fetches the stored bytes, sets them aside if they did not decode whole, then writes
 * the merged list; a fetch only decodes. Saves for all reports share one queue tail, so the read
 * and write of one save do not interleave with another's.
 */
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

// Whether decoding dropped anything: the whole list or some of its entries.
bool lostInReading(const Foundation::Data& bytes, const History& stored) {
    if (!stored) return true;
    // Compares counts before and after decoding: 5 objects stored but 4 searches read means one
    // was skipped.
    auto objects = json_codable::dictionaries(bytes);
    return !objects || objects->size() != stored->size();
}

Promises::Promise<bool> write(std::vector<SearchHistory> list, SearchHistory entry, const MetaTableKeys& key) {
    auto same =
        std::find_if(list.begin(), list.end(), [&](const auto& old) { return old.isSameSearch(entry); });
    if (same != list.end()) list.erase(same);
    list.insert(list.begin(), std::move(entry));
    // Runs after the insert, so a new search without columns is dropped too, and the rest of the
    // list is still written.
    std::erase_if(list, [](const auto& history) { return history.searchConditions.empty(); });
    // With 20 stored and a new one in front the list has 21, and the oldest, at the end, goes.
    if (list.size() > OfflineHistoryStore::limit) list.resize(OfflineHistoryStore::limit);
    auto bytes = jsonData(list);
    if (!bytes) return Promises::Promise<bool>::value(false);
    return DBManager::shared().update(*bytes, key);
}

// A stored list that does not read back whole is kept under the key's
// "unreadable" twin before the new list replaces it, so a format change or a
// damaged row never silently drops the user's searches.
Promises::Promise<bool> save(SearchHistory entry, const MetaTableKeys& key) {
    return DBManager::shared().fetchData(key).then(
        [entry = std::move(entry), key](const std::optional<Foundation::Data>& bytes) -> Promises::Promise<bool> {
            if (!bytes) return write({}, entry, key);
            History stored = elementList<SearchHistory>(*bytes);
            auto list = stored.value_or(std::vector<SearchHistory>{});
            if (!lostInReading(*bytes, stored)) return write(std::move(list), entry, key);
            return DBManager::shared().update(*bytes, key.unreadable()).then(
                [list = std::move(list), entry, key](bool keptAside) -> Promises::Promise<bool> {
                    // Stopping here leaves the original row in place, since its copy was not
                    // stored.
                    if (!keptAside) return Promises::Promise<bool>::value(false);
                    return write(list, entry, key);
                });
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
    // Held while the tail is read and replaced. Two callers taking the same tail would both start
    // from the same stored list, and the later write would lose the other's search.
    std::lock_guard lock(queue.mutex);
    auto previous = queue.tail ? *queue.tail : Promises::Promise<bool>::value(true);
    // An error in the previous save becomes a plain false, so it does not stop the saves queued
    // behind it.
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
