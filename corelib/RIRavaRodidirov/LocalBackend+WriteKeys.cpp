// Keyed writes: a write is stored once per key. A person's retry of a write
// whose answer came too late (or never reached the screen) carries the same
// key and gets the first write's answer; the keys live in the form store, so
// they hold across a restart.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFormStore.h"

namespace RIRavaRodidirov {

Result<std::string> LocalBackend::writeOnce(const std::optional<std::string>& key, const char* kind,
                                            const std::function<Result<std::string>()>& write) {
    if (!key || key->empty()) return write();
    // Two retries of one write arriving together store it once too.
    std::lock_guard lock(m_writeOnceMutex);
    auto& store = formStore();
    auto found = store.run("SELECT answer FROM write_keys WHERE write_key = ? AND kind = ?", {*key, kind});
    if (!found) return Base::makeUnexpected(found.error());
    if (!found->empty()) return found->front().front();
    auto answer = write();
    if (!answer) return answer;
    auto kept =
        store.run("INSERT INTO write_keys (write_key, kind, answer) VALUES (?, ?, ?)", {*key, kind, *answer});
    if (!kept)
        printOnDebug("LocalBackend: the write's key was not kept: " + kept.error()->localizedDescription());
    return answer;
}

}  // namespace RIRavaRodidirov
