#pragma once
// Private to the Foundation text sources: bridges between std::string and the
// ICU engine. Never included from a public header.

#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <string>
#include <string_view>

namespace Foundation::Icu {

inline icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

inline std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

icu::Locale locale(const Foundation::Locale& locale);
// A fresh copy of the zone, owned by the caller.
icu::TimeZone* createZone(const Foundation::TimeZone& zone);

}  // namespace Foundation::Icu

// The engine object behind a Foundation::TimeZone.
struct Foundation::TimeZone::Impl {
    icu::TimeZone* zone = nullptr;  // owned; only const calls are made on it
    ~Impl();
};
