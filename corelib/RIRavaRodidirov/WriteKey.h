#pragma once
// A write a person starts (a submit, a comment, a draft, a move) carries a
// key made for that attempt of that change (WriteIdentity.h) and kept
// across its retries: an answer that came too late to be waited for still
// stored the write, and the store answers the retry with that first answer
// instead of storing it again. A changed write (a correction, a new entry
// after Reset) is another write and gets another key.

#include "RIRavaRodidirov/WriteIdentity.h"

#include <cstddef>
#include <functional>
#include <string>

namespace RIRavaRodidirov {

// A new key: 128 random bits as 32 hexadecimal digits.
std::string makeWriteKey();

// A key of a write: the entry it belongs to (a new record, a draft, an
// offline entry, a comment a person is making; empty for an edit of what is
// stored), the attempt's turn among its entry's attempts, and the attempt's
// own, dot-separated. A store that made an earlier write of the entry takes
// a later one (a correction after a lost answer) as an edit of what it made,
// and an earlier turn arriving after a later one changes nothing. The key's
// turn orders one entry's attempts only, all made on one device: a change's
// place among a record's other changes, whoever made them, is the turn the
// store gives it as it stores it (WriteOnce.h, takeTurn).
std::string entryWriteKey(const std::string& entry, long long turn, const std::string& attempt);
// The entry part of a key, and its turn; empty and 0 for a key of no entry.
std::string entryOfWriteKey(const std::string& key);
long long turnOfWriteKey(const std::string& key);

// The open attempts of the writes a person started, by the write's
// identity: the same write asked again, from any screen, carries the same
// key until an answer has said what happened to it. An attempt is kept at
// most attemptLifetime seconds, and at most mostOpenAttempts at once (the
// oldest go first).
namespace writeattempts {
constexpr double attemptLifetime = 24 * 60 * 60;
constexpr std::size_t mostOpenAttempts = 256;
// The open attempt's key, or a new one (under `entry` when given). Of an
// entry only its latest attempt is asked again: sent once more after
// another write of the entry, a change is a new turn of it.
std::string keyFor(const WriteIdentity& write, const std::string& entry = {});
// What an answer says of an attempt: made, refused (an error that says
// what happened), refused as written (an answer refusing what the write
// holds, such as a submit's field errors: not a write made), or unknown.
enum class Outcome { made, refused, refusedAsWritten, unknown };
// An answer of the attempt with this key: made ends it; refused ends it
// unless an earlier answer of it said nothing (that send may have been
// made, and a retry's refusal does not say it was not); refused as written
// ends it whatever came before (every send of the same is refused alike,
// so none was made, and the next send is a new attempt); unknown keeps it
// open. True when it ended.
bool settle(const WriteIdentity& write, const std::string& key, Outcome outcome);
// How many attempts are open.
std::size_t openCount();
// A store's latest turn (WriteOnce.h), heard when it opens and with what it
// answers: every attempt made after it takes a later turn, whatever the
// wall clock says (one set back after running ahead, or after a restart).
void heardTurn(long long turn);
// The wall clock turns start from, in microseconds since 1970: the
// system's, or a test's own to move it as a device's clock is moved.
void setWallClock(std::function<long long()> clock);
}  // namespace writeattempts

}  // namespace RIRavaRodidirov
