// Date and time patterns from the server (a form's date format, a report's search patterns) in
// the formatters the fields and pickers make from them: printing a day and reading texts back.
// The input: byte 0 the locale, byte 1 the zone, then the pattern, then (after byte 0x1f) a
// text to read.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

PLX_FUZZ_TARGET(date_format) {
    plxfuzz::FuzzInput in(input);
    static const char* const locales[] = {"en", "en_US", "de_DE", "ar_SA", "hi_IN", "ja_JP_u_ca_japanese", "th_TH"};
    static const char* const zones[] = {"UTC", "Europe/Berlin", "America/Sao_Paulo", "Asia/Kolkata",
                                        "Pacific/Chatham", "America/St_Johns"};
    const auto locale = locales[in.byte() % 7];
    const auto zone = Foundation::TimeZone::make(zones[in.byte() % 6]);
    const auto pattern = in.text();
    const auto text = in.text();
    if (pattern.size() > 200 || text.size() > 200) return;  // no server pattern is longer
    Foundation::DateFormatter formatter;
    formatter.setDateFormat(pattern);
    formatter.setAMSymbol("AM");
    formatter.setPMSymbol("PM");
    formatter.setLocale(Foundation::Locale(locale));
    if (zone) formatter.setTimeZone(*zone);
    // A day on each side of a daylight-saving change, and a year's end.
    for (const double seconds : {1711846800.0, 1729990800.0, 1735689599.0, -62135596800.0}) {
        const auto shown = formatter.string(Foundation::Date{seconds});
        (void)formatter.date(shown);
    }
    (void)formatter.date(text);
    (void)Foundation::DateFormatter::dateFormatFromTemplate(pattern, Foundation::Locale(locale));
}
