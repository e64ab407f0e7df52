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

}  // namespace RIRavaRodidirov
