// Keyed writes of the backend's own stores (drafts, offline entries,
// comments, approval actions): each once per key, through the one road of
// WriteOnce.h, in one transaction of the store the write goes to, so they
// hold across a restart and a death. A record's key is kept by the record
// store (ReportRecordStore with a KeyedWrite).

#include "RIRavaRodidirov/LocalBackend.h"

namespace RIRavaRodidirov {

Result<std::string> LocalBackend::writeOnce(const std::optional<std::string>& key, const char* kind,
                                            const std::string& digest, const writekeys::Write& write,
                                            const writekeys::Statement& inStore) {
    // Two retries of one write arriving together store it once too.
    std::lock_guard lock(m_writeOnceMutex);
    if (auto begun = inStore("BEGIN IMMEDIATE", {}); !begun) return Base::makeUnexpected(begun.error());
    auto answer =
        key && !key->empty() ? writekeys::once(inStore, {*key, kind, digest}, write) : write(std::nullopt);
    if (answer) {
        if (auto done = inStore("COMMIT", {}); !done) answer = Base::makeUnexpected(done.error());
    }
    if (!answer) (void)inStore("ROLLBACK", {});
    return answer;
}

}  // namespace RIRavaRodidirov
