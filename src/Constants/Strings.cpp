#include "Constants/Strings.h"

#include "Utilities/Translator.h"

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

std::string Strings::recordSummary(const std::string& key, long count, std::optional<long> total,
                                   bool totalFailed) {
    if (!total && totalFailed) return localized(key + ".failed", {Foundation::FormatArg(count)});
    std::string totalText = total ? std::to_string(*total) : std::string("####");
    return localized(key, {Foundation::FormatArg(count), Foundation::FormatArg(totalText)});
}

std::string Strings::recordsummaryLabelOf(long count, std::optional<long> total, bool totalFailed) {
    return recordSummary("recordsummary.label.of", count, total, totalFailed);
}

std::string Strings::recordsummaryLabelSelectedOf(long count, std::optional<long> total, bool totalFailed) {
    return recordSummary("recordsummary.label.selected.of", count, total, totalFailed);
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
