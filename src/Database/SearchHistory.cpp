/*
 * Turns a remembered search into a dictionary for JSON storage and back, and compares two
 * searches. The columns go through the converters for searchable columns, the time through a fixed
 * text format whose writer and reader must stay in step.
 */
#include "Database/SearchHistory.h"

#include "Database/SearchableColumn+JSON.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

namespace plexora {

using Foundation::PropertyListValue;

const Foundation::DateFormatter& SearchHistory::dateFormatter() {
    static const auto* formatter = [] {
        auto* made = new Foundation::DateFormatter();
        // The POSIX locale keeps the pattern independent of the user's region and clock settings.
        made->setLocale(Foundation::Locale("en_US_POSIX"));
        made->setDateFormat("yyyy-MM-dd HH:mm:ss Z");
        return made;
    }();
    return *formatter;
}

std::optional<Foundation::Date> SearchHistory::dateFrom(const std::string& input) {
    return dateFormatter().date(input);
}

std::string SearchHistory::dateDescription(Foundation::Date date) {
    static const auto* formatter = [] {
        auto* made = new Foundation::DateFormatter();
        made->setLocale(Foundation::Locale("en_US_POSIX"));
        made->setTimeZone(Foundation::TimeZone::utc());
        // The quoted offset is literal text, correct only because the time zone above is UTC.
        // dateFrom reads it back through Z; fractions of a second are not kept.
        made->setDateFormat("yyyy-MM-dd HH:mm:ss '+0000'");
        return made;
    }();
    return formatter->string(date);
}

std::optional<SearchHistory> SearchHistory::fromDictionary(const Dictionary& dictionary) {
    const auto* conditions = dictionary.find("searchConditions");
    const auto* time = dictionary.find("timeKey");
    if (!conditions || !conditions->asArray() || !time || !time->asString()) return std::nullopt;
    SearchHistory history;
    for (const auto& element : *conditions->asArray()) {
        const auto* object = element.asDictionary();
        if (!object) return std::nullopt;
        auto column = searchableColumn(*object);
        // One unreadable column rejects the whole search, so it never comes back with fewer
        // conditions than were saved.
        if (!column) return std::nullopt;
        history.searchConditions.push_back(std::move(*column));
    }
    history.timeKey = dateFrom(*time->asString()).value_or(Foundation::Date::now());
    return history;
}

SearchHistory::Dictionary SearchHistory::toDictionary() const {
    PropertyListValue::Array columns;
    // The qualification is needed because the member toDictionary hides the free function of that
    // name.
    for (const auto& column : searchConditions) columns.emplace_back(plexora::toDictionary(column));
    Dictionary dictionary;
    dictionary.set("timeKey", PropertyListValue(dateDescription(timeKey)));
    dictionary.set("searchConditions", PropertyListValue(std::move(columns)));
    return dictionary;
}

// Order counts, so columns A, B and B, A are different searches. The time is ignored, which lets a
// repeated search match its older entry.
bool SearchHistory::isSameSearch(const SearchHistory& other) const {
    if (searchConditions.size() != other.searchConditions.size()) return false;
    for (std::size_t i = 0; i < searchConditions.size(); ++i) {
        if (!RIRavaRodidirov::isSameSearch(searchConditions[i], other.searchConditions[i])) return false;
    }
    return true;
}

}  // namespace plexora
