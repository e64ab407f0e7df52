#include "Constants/Strings.h"

#include "Utilities/Translator.h"

#include "Foundation/Locale.h"
#include "Foundation/NumberFormatter.h"

namespace plexora {

std::string Strings::localized(const std::string& key, const Arguments& arguments) {
    return Foundation::Strings::format(KQLocalizedString(key), arguments);
}

#define PLX_STRINGS_DEFINE(member, key) \
    std::string Strings::member(const Arguments& arguments) { return localized(key, arguments); }
PLX_STRINGS_CATALOGUE(PLX_STRINGS_DEFINE)
#undef PLX_STRINGS_DEFINE

std::string Strings::calendarLabelShowmore(long count) {
    return Foundation::Strings::localizedFormat(KQLocalizedString("calendar.label.showmore"), {count});
}

std::string Strings::recordSummary(const std::string& key, const std::string& failedKey, long count,
                                   std::optional<long> total, bool totalFailed) {
    // The counts in the device's own digits, as its dates and the other counts are written.
    if (!total && totalFailed)
        return Foundation::Strings::localizedFormat(KQLocalizedString(failedKey),
                                                    {Foundation::FormatArg(count)});
    std::string totalText = total ? Strings::count(*total) : std::string("####");
    return Foundation::Strings::localizedFormat(
        KQLocalizedString(key), {Foundation::FormatArg(count), Foundation::FormatArg(totalText)});
}

std::string Strings::count(long value) {
    Foundation::NumberFormatter formatter;
    formatter.setLocale(Foundation::Locale::current());
    formatter.setNumberStyle(Foundation::NumberFormatterStyle::none);
    formatter.setUsesGroupingSeparator(false);
    return formatter.string(double(value)).value_or(std::to_string(value));
}

std::string Strings::recordsummaryLabelOf(long count, std::optional<long> total, bool totalFailed) {
    return recordSummary("recordsummary.label.of", "recordsummary.label.of.failed", count, total,
                         totalFailed);
}

std::string Strings::recordsummaryLabelSelectedOf(long count, std::optional<long> total, bool totalFailed) {
    return recordSummary("recordsummary.label.selected.of", "recordsummary.label.selected.of.failed", count,
                         total, totalFailed);
}

const std::vector<std::string>& Strings::allKeys() {
#define PLX_STRINGS_KEY(member, key) key,
    static const std::vector<std::string> keys{
        PLX_STRINGS_CATALOGUE(PLX_STRINGS_KEY) "calendar.label.showmore", "recordsummary.label.of",
        "recordsummary.label.selected.of", "recordsummary.label.of.failed",
        "recordsummary.label.selected.of.failed"};
#undef PLX_STRINGS_KEY
    return keys;
}

}  // namespace plexora
