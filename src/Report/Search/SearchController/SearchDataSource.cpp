/*
 * Turns a search model into the sections and rows of the phone list. Searched columns keep their
 * condition in the row, which is where the subtitle comes from; the other rows carry only a name.
 * An empty group produces no section, so section numbers shift, and
 * SearchPresenter::searchableColumn relies on this same order.
 */
#include "Report/Search/SearchController/SearchDataSource.h"

#include "Report/Search/SearchColumnExtension.h"
#include "Utilities/Translator.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

SearchDataSourceCell::SearchDataSourceCell(std::string identifier_, std::string title_,
                                           std::optional<RR::SearchableColumn> searchedColumn_, bool checked_)
    : identifier(std::move(identifier_)),
      rowTitle(std::move(title_)),
      searchedColumn(std::move(searchedColumn_)),
      checked(checked_) {}

SearchDataSourceCell::~SearchDataSourceCell() = default;

std::optional<std::string> SearchDataSourceCell::subTitle() const {
    // A column that is not searched has no condition to show, hence no subtitle.
    if (!searchedColumn) return std::nullopt;
    return valueForDisplay(*searchedColumn);
}

std::optional<UIKit::NSAttributedString> SearchDataSourceCell::subTitleUsing(
    const UIKit::UIColor& color, const UIKit::UIFont& font, const UIKit::UIColor& textColor) const {
    if (!searchedColumn) return std::nullopt;
    return attributedValueForDisplay(*searchedColumn, color, font, textColor);
}

SearchDataSource::SearchDataSource() : applyButtonTitle(KQLocalizedString("ui.label.apply")) {}

// A model with a superColumn searches the parts of that column, so it takes the column's name as
// title and "done" wording instead of "apply". With 2 searched and 5 free columns the result is
// sections of 2 and 5 rows; with none searched, a single section 0.
SearchDataSource::SearchDataSource(const SearchModel& searchModel) {
    const auto& super = searchModel.superColumn;
    title = super ? super->displayName : KQLocalizedString("ui.label.search");
    applyButtonTitle = KQLocalizedString(super ? "ui.label.done" : "ui.label.apply");
    const bool searched = !searchModel.searchedColumns.empty();
    if (searched) {
        SectionModel section{" ", {}, true};
        for (const auto& column : searchModel.searchedColumns)
            section.cellModels.emplace_back("CheckedTableViewCell", column.displayName, column, true);
        sections.push_back(std::move(section));
    }
    if (!searchModel.unsearchedColumns.empty()) {
        SectionModel section{KQLocalizedString(super ? "report.customsearch.chooseasubfield"
                                                     : "report.customsearch.chooseafield"),
                             {},
                             false};
        // Free rows use the checked cell kind too, though unchecked, as soon as a searched section
        // stands above them.
        const char* identifier = searched ? "CheckedTableViewCell" : "PlainTableViewCell";
        for (const auto& column : searchModel.unsearchedColumns)
            section.cellModels.emplace_back(identifier, column.displayName, std::nullopt, false);
        sections.push_back(std::move(section));
    }
}

}  // namespace plexora
