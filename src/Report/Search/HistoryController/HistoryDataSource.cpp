/*
 * Turns saved searches into the texts of the history list: a heading for a day, worked out from
 * HistoryInteractor::daysAgo, and for a search a row with its joined conditions and its time. The
 * static functions keep no state and can be called without a data source.
 */
#include "Report/Search/HistoryController/HistoryDataSource.h"

#include "Report/Search/HistoryController/HistoryInteractor.h"
#include "Report/Search/SearchColumnExtension.h"
#include "Utilities/Translator.h"

#include "Foundation/DateFormatter.h"

namespace plexora {

HistoryCellModel::HistoryCellModel(std::string identifier_, std::string title_,
                                   std::optional<std::string> subTitle_)
    : identifier(std::move(identifier_)), rowTitle(std::move(title_)), rowSubTitle(std::move(subTitle_)) {}

HistoryCellModel::~HistoryCellModel() = default;

HistoryDataSource::HistoryDataSource() : title(KQLocalizedString("recordlisting.label.history")) {}

HistoryDataSource::HistoryDataSource(std::string title_, std::vector<HistorySectionModel> sections_)
    : title(std::move(title_)), sections(std::move(sections_)) {}

// A count of 0 gives today and 1 yesterday; other counts, negative ones for later dates included,
// give a date like "05-03-2024".
std::string HistoryDataSource::headerDisplayString(Foundation::Date date) {
    const int days = HistoryInteractor::daysAgo(date);
    if (days == 0) return KQLocalizedString("ui.label.today");
    if (days == 1) return KQLocalizedString("ui.label.yesterday");
    Foundation::DateFormatter formatter;
    formatter.setDateFormat("dd-MM-yyyy");
    return formatter.string(date);
}

std::string HistoryDataSource::summary(const std::vector<RIRavaRodidirov::SearchableColumn>& columns) {
    std::string out;
    for (const auto& column : columns) {
        std::string piece;
        if (column.searchedSubColumns && !column.searchedSubColumns->empty()) {
            piece = valueForDisplayForSuperColumn(column).value_or("");
        }
        // The fallback when there is no sub-column text: "Status" with the value text "is Open"
        // becomes "Status is Open".
        if (piece.empty()) {
            if (auto text = valueForDisplay(column)) piece = column.displayName + " " + *text;
        }
        // Skipped before the separator is added, so a column with nothing to show leaves no stray
        // " & ".
        if (piece.empty()) continue;
        if (!out.empty()) out += " & ";
        out += piece;
    }
    return out;
}

// The identifier must equal the one the list screen registers its cell class under, since the
// screen dequeues by it.
std::vector<HistoryCellModel> HistoryDataSource::generateRows(const std::vector<SearchHistory>& histories) {
    Foundation::DateFormatter time;
    time.setDateFormat("hh:mm a");
    std::vector<HistoryCellModel> rows;
    for (const auto& history : histories)
        rows.emplace_back("PlainTableViewCell", summary(history.searchConditions),
                          time.string(history.timeKey));
    return rows;
}

}  // namespace plexora
