/*
 * Turns localisation keys into finished texts along two paths. Catalogue members go through
 * localized(), which resolves the key and formats it with the caller's arguments. Phrases with
 * counts use KQLocalizedText instead, because they also need the language the text was found in:
 * numbersLocale() turns that into the locale for the digits. Nothing but the list of keys is
 * cached, so a call made after the language changes gives the new text.
 */
#include "Constants/Strings.h"

#include "Utilities/Translator.h"

#include "Foundation/Locale.h"
#include "Foundation/NumberFormatter.h"

namespace plexora {

std::string Strings::localized(const std::string& key, const Arguments& arguments) {
    // The Foundation:: prefix is required, since a bare Strings inside this class means the class
    // itself.
    return Foundation::Strings::format(KQLocalizedString(key), arguments);
}

// The default for arguments stands only in the header's declaration, as C++ forbids giving it
// again in the definition.
#define PLX_STRINGS_DEFINE(member, key) \
    std::string Strings::member(const Arguments& arguments) { return localized(key, arguments); }
PLX_STRINGS_CATALOGUE(PLX_STRINGS_DEFINE)
#undef PLX_STRINGS_DEFINE

std::string Strings::calendarLabelShowmore(long count) {
    // Text and language are fetched in one call, so the digits match the language actually found
    // for this phrase, which may differ from the device's.
    const auto phrase = KQLocalizedText("calendar.label.showmore");
    return Foundation::Strings::localizedFormat(phrase.text, {count}, numbersLocale(phrase.language));
}

// The test is for a missing total, not for zero: a total of 0 is shown as "0". A known total also
// wins over totalFailed, so the failed phrase appears only when there is no number to show.
std::string Strings::recordSummary(const std::string& key, const std::string& failedKey, long count,
                                   std::optional<long> total, bool totalFailed) {
    // The counts in the digits of the phrase's own language: an English
    // sentence on an Arabic device still reads "40 of 40".
    if (!total && totalFailed) {
        const auto phrase = KQLocalizedText(failedKey);
        // The failed phrase receives the count alone, so its text must have no placeholder for a
        // total.
        return Foundation::Strings::localizedFormat(phrase.text, {Foundation::FormatArg(count)},
                                                    numbersLocale(phrase.language));
    }
    const auto phrase = KQLocalizedText(key);
    // The total goes in as text because it may be "####". Strings:: is needed here, as the
    // parameter count hides the member functions of that name. Passing phrase.language gives the
    // total the same digits as the count, which localizedFormat writes.
    std::string totalText = total ? Strings::count(*total, phrase.language) : std::string("####");
    // The argument order is fixed: first the count as a number, then the total as text. With 40
    // and 1200 in an English phrase these are 40 and "1200"; while the total is unknown they are
    // 40 and "####".
    return Foundation::Strings::localizedFormat(
        phrase.text, {Foundation::FormatArg(count), Foundation::FormatArg(totalText)},
        numbersLocale(phrase.language));
}

Foundation::Locale Strings::numbersLocale(const std::optional<std::string>& language) {
    // Read on each call, not stored, so a change of the device's locale is picked up by the next
    // text.
    const auto device = Foundation::Locale::current();
    // The device's own locale when it speaks that language keeps its region's ways.
    if (!language || device.languageCode() == language) return device;
    // Reached when the languages differ: an English phrase on an Arabic device gets Locale("en")
    // and so Western digits. An English phrase on a device set to English in India keeps the
    // device's locale.
    return Foundation::Locale(*language);
}

std::string Strings::count(long value) {
    // For a number that stands alone. A number placed in a phrase should use the overload below
    // with that phrase's language, which need not equal KQTextLanguage().
    return count(value, KQTextLanguage());
}

std::string Strings::count(long value, const std::optional<std::string>& language) {
    Foundation::NumberFormatter formatter;
    formatter.setLocale(numbersLocale(language));
    // Style none writes a whole number without decimals, currency or per cent sign; with grouping
    // off, 1234567 stays "1234567".
    formatter.setNumberStyle(Foundation::NumberFormatterStyle::none);
    formatter.setUsesGroupingSeparator(false);
    // The formatter takes a double, which holds whole numbers exactly up to 9007199254740992. If
    // it yields no text, std::to_string supplies plain ASCII digits, so the result is never empty.
    return formatter.string(double(value)).value_or(std::to_string(value));
}

std::string Strings::recordsummaryLabelOf(long count, std::optional<long> total, bool totalFailed) {
    // The two keys form a pair: the first phrase takes count and total, the second only the count.
    return recordSummary("recordsummary.label.of", "recordsummary.label.of.failed", count, total,
                         totalFailed);
}

std::string Strings::recordsummaryLabelSelectedOf(long count, std::optional<long> total, bool totalFailed) {
    // Same rules as recordsummaryLabelOf(), with the pair of phrases for selected records.
    return recordSummary("recordsummary.label.selected.of", "recordsummary.label.selected.of.failed", count,
                         total, totalFailed);
}

// Returns the catalogue's keys in table order followed by the keys of the counted phrases. A key
// is listed as often as it is entered; duplicates are not removed.
const std::vector<std::string>& Strings::allKeys() {
#define PLX_STRINGS_KEY(member, key) key,
    // The catalogue expands to keys that each end in a comma, which is why the literals can follow
    // it directly. Those literals are kept by hand: a new method that uses a key outside the table
    // must add it here, or allKeys() will not report it.
    static const std::vector<std::string> keys{
        PLX_STRINGS_CATALOGUE(PLX_STRINGS_KEY) "calendar.label.showmore", "recordsummary.label.of",
        "recordsummary.label.selected.of", "recordsummary.label.of.failed",
        "recordsummary.label.selected.of.failed"};
#undef PLX_STRINGS_KEY
    return keys;
}

}  // namespace plexora
