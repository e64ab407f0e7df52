/*
 * Picks a record's row texts by walking its values in order and collecting non-blank titles until
 * enough are found. Both title getters run the same walk, so the secondary title is the second hit
 * of the list whose first hit is the primary.
 */
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"

namespace RIRavaRodidirov {

namespace {

std::vector<std::string> offlineRecordTitles(const OfflineRecord& record, std::size_t wanted) {
    std::vector<std::string> titles;
    for (const auto& value : record.values) {
        if (titles.size() == wanted) break;
        std::string text;
        if (const auto* plain = std::get_if<OfflineRecordValue::Text>(&value.value); plain && !plain->yesNo)
            text = plain->text;
        if (const auto* link = std::get_if<OfflineRecordValue::Link>(&value.value))
            text = link->title.empty() ? link->url : link->title;
        // Pictures, files, sub-forms and collections match neither branch above, so their text is
        // still empty here and is dropped.
        if (text.find_first_not_of(" \t\r\n") != std::string::npos) titles.push_back(std::move(text));
    }
    return titles;
}

}  // namespace

bool OfflineRecordValue::SubForm::operator==(const SubForm& other) const {
    if (rows.size() != other.rows.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Record equality looks at the id alone, so the values have to be compared as well.
        if (!(rows[i] == other.rows[i]) || rows[i].values != other.rows[i].values) return false;
    }
    return true;
}

std::optional<std::string> OfflineRecord::getPrimaryTitle() const {
    auto titles = offlineRecordTitles(*this, 1);
    if (titles.empty()) return std::nullopt;
    return std::move(titles.front());
}

std::string OfflineRecord::getSecondaryTitle() const {
    auto titles = offlineRecordTitles(*this, 2);
    return titles.size() < 2 ? std::string() : std::move(titles[1]);
}

}  // namespace RIRavaRodidirov
