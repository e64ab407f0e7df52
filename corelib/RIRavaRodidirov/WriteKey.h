#pragma once
// A write a person starts (a submit, a comment, a draft, an offline entry)
// carries a key made once for that attempt and kept across its retries: an
// answer that came too late to be waited for still stored the write, and
// the service answers the retry with that first answer instead of storing
// it again.

#include <string>

namespace RIRavaRodidirov {

// A new key: 128 random bits as 32 hexadecimal digits.
std::string makeWriteKey();

// The open attempts of the writes a person started, by what each writes (an
// edit's kind, its report and the records it names): the same write asked
// again, from any screen, carries the same key until an answer has said
// what happened to it.
namespace writeattempts {
// The open attempt's key, or a new one.
std::string keyFor(const std::string& write);
// Ends the attempt if it is still this key's; true when it was.
bool settle(const std::string& write, const std::string& key);
}  // namespace writeattempts

}  // namespace RIRavaRodidirov
