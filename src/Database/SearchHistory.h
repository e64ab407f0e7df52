#pragma once
// One remembered search of a report: its searched columns and when it was
// saved.

#include "RIRavaRodidirov/SearchableColumn.h"

#include "Foundation/Date.h"
#include "Foundation/Forward.h"
#include "Foundation/PropertyListValue.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct SearchHistory {
    using Dictionary = Foundation::PropertyListValue::Dictionary;

    std::vector<RIRavaRodidirov::SearchableColumn> searchConditions;
    Foundation::Date timeKey;

    // None unless "searchConditions" is an array of readable columns and
    // "timeKey" is a text; an unreadable time reads as now.
    static std::optional<SearchHistory> fromDictionary(const Dictionary& dictionary);
    Dictionary toDictionary() const;

    // "yyyy-MM-dd HH:mm:ss Z" in "en_US_POSIX".
    static std::optional<Foundation::Date> dateFrom(const std::string& input);
    // The platform's standard description of a date in UTC:
    // "2026-12-17 08:05:09 +0000".
    static std::string dateDescription(Foundation::Date date);
    static const Foundation::DateFormatter& dateFormatter();

    // Same number of columns and the same search at each position.
    bool isSameSearch(const SearchHistory& other) const;
};

}  // namespace plexora
