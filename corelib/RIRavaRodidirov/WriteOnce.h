#pragma once
// The one road of every store for a write a person started, once per key
// (WriteKey.h). The store keeps each key with the kind of write, its own
// digest of what it was sent (WriteIdentity.h) and the write's answer, in
// the write's own transaction, so a death between them leaves neither:
// - the key kept with the same kind and digest: the retry of a write whose
//   answer was lost; the kept answer, and nothing is written again;
// - the key kept with another kind or digest: refused, never answered from
//   the first (a key names one change);
// - a new key of an entry whose earlier write is kept (a correction sent
//   after a lost answer): the write is told what that write made, so it
//   edits it instead of making a second; a key of an earlier turn than the
//   entry's latest kept (a first attempt arriving after its correction) is
//   kept with that answer and writes nothing: the entry stays as last sent;
// - else the write is made and its key kept.
// Keys are kept keyLifetime seconds and at most mostKeptKeys of them.

#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/Services.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov::writekeys {

constexpr double keyLifetime = 7 * 24 * 60 * 60;
constexpr long long mostKeptKeys = 10000;

// A write as the store takes it: the key it was sent with, the kind of
// write, and the store's digest of what it was sent.
struct KeyedWrite {
    std::string key;
    std::string kind;
    std::string digest;
};

// One statement on the store's database; its rows as texts.
using Statement = std::function<Result<std::vector<std::vector<std::string>>>(
    const char* sql, const std::vector<SQLiteValue>& params)>;

// A store's own statements, its failures said as the store says them.
Statement onStore(SQLiteStore& store);

// The keys' table made, or given the columns an older one lacks (its keys
// are kept from now); every store that keeps keys asks when it opens.
Result<Base::Unit> upgradeTable(const Statement& run);

// Given the answer of the entry's earlier write of the same kind (a
// correction), none for a first write; the write's answer, kept with its key.
using Write = std::function<Result<std::string>(const std::optional<std::string>& earlier)>;

// Inside the caller's transaction (the caller begins, commits or rolls back).
Result<std::string> once(const Statement& run, const KeyedWrite& keyed, const Write& write);

// The refusal of a key kept with another write.
bool isReusedKey(const Base::Error& error);

// The store's latest turn: the greatest of every kept key's and every
// record field's (ReportRecordStore), raised in each write's transaction
// and never lowered, across restarts and processes; 0 when none. A file
// from before starts it at the greatest turn it holds (upgradeTable).
Result<long long> latestTurn(const Statement& run);
// Inside a write's transaction: the latest turn raised to `turn`.
Result<Base::Unit> keepTurn(const Statement& run, long long turn);

// Inside a write's transaction (under the file's write lock): the turn of a
// change, the latest and one, kept as the latest. The order of changes is
// the order the store took them in, which no clock and no other process's
// view can turn round. An attempt's retry is not a new change: named by its
// attempt (a key this store does not keep, as a send's whose key another
// store keeps), a change whose attempt took a turn takes that one again, so
// it loses to every change the store took after the attempt's first time
// and overwrites none of them; an attempt never taken before takes the next
// turn, as anything the store takes now. Attempts' turns are kept as long
// as keys are.
Result<long long> takeTurn(const Statement& run, const std::string& attempt = {});

}  // namespace RIRavaRodidirov::writekeys
