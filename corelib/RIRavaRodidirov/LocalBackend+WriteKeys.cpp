// Keyed writes: a write is stored once per key. A person's retry of a write
// whose answer came too late (or never reached the screen) carries the same
// key and gets the first write's answer; the keys live in the backend's
// database, kept in the write's own transaction, so they hold across a
// restart and a death. A record's key is kept by the record store
// (ReportRecordStore::insert with a KeyedWrite).

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFormStore.h"

namespace RIRavaRodidirov {

Result<std::string> LocalBackend::writeOnce(const std::optional<std::string>& key, const char* kind,
                                            const std::function<Result<std::string>()>& write,
                                            const StoreStatement& inStore) {
    if (!key || key->empty()) return write();
    // Two retries of one write arriving together store it once too.
    std::lock_guard lock(m_writeOnceMutex);
    auto& store = formStore();
    auto found = store.run("SELECT answer FROM write_keys WHERE write_key = ? AND kind = ?", {*key, kind});
    if (!found) return Base::makeUnexpected(found.error());
    if (!found->empty()) return found->front().front();
    // A death or a failure between the write and its key would leave the
    // write without its key, and its retry would store it again: both are
    // kept in one transaction of the store the write goes to.
    if (auto begun = inStore("BEGIN IMMEDIATE", {}); !begun) return Base::makeUnexpected(begun.error());
    auto answer = write();
    Result<Base::Unit> kept =
        answer ? inStore("INSERT INTO write_keys (write_key, kind, answer) VALUES (?, ?, ?)",
                         {*key, kind, *answer})
               : Result<Base::Unit>(Base::makeUnexpected(answer.error()));
    if (kept) kept = inStore("COMMIT", {});
    if (!kept) {
        (void)inStore("ROLLBACK", {});
        return Base::makeUnexpected(kept.error());
    }
    return answer;
}

}  // namespace RIRavaRodidirov
