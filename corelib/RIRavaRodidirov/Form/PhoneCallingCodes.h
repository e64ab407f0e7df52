#pragma once
// Every region the phone-number library supports, with its calling code: a
// table written at build time by a program linked with the installed library
// (corelib/tools/PhoneCallingCodeTable.cpp), so the lists of codes agree with
// the plans that parse and validate and cost none of their set-up; the names
// are ICU's, so no process opens ICU's name tables for them.

#include <span>

namespace RIRavaRodidirov {

struct RegionCallingCode {
    char region[3];   // ISO region code, e.g. "IN"
    int callingCode;  // without its plus sign, e.g. 91
    const char* name;  // English, as the installed ICU names it, e.g. "India"
};

// In region order.
std::span<const RegionCallingCode> regionCallingCodes();

}  // namespace RIRavaRodidirov
