#pragma once
// What the phone search screen lists: the searched columns first (checked,
// their condition beneath), then the columns still free to search; the
// title and the apply button's title. Rebuilt from the working model after
// every change.

#include "Report/Search/SearchModel.h"
#include "TableModel/PlainCellModel.h"
#include "TableModel/TableViewModel.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct SearchDataSourceCell : public CheckedCellModel {
    std::string identifier;
    std::string rowTitle;
    std::optional<RIRavaRodidirov::SearchableColumn> searchedColumn;
    bool checked = false;

    SearchDataSourceCell(std::string identifier, std::string title,
                         std::optional<RIRavaRodidirov::SearchableColumn> searchedColumn, bool checked);
    SearchDataSourceCell(const SearchDataSourceCell&) = default;
    SearchDataSourceCell& operator=(const SearchDataSourceCell&) = default;
    ~SearchDataSourceCell() override;

    std::string title() const override { return rowTitle; }
    std::optional<std::string> subTitle() const override;
    std::optional<UIKit::NSAttributedString> subTitleUsing(const UIKit::UIColor& color,
                                                           const UIKit::UIFont& font,
                                                           const UIKit::UIColor& textColor) const override;
    bool isChecked() const override { return checked; }
};

struct SearchDataSourceSection {
    using Cell = SearchDataSourceCell;
    std::optional<std::string> title;
    std::vector<Cell> cellModels;
    bool containsSearchedColumnCells = false;
};

struct SearchDataSource : public TableViewModel<SearchDataSourceSection> {
    using SectionModel = SearchDataSourceSection;
    using CellModel = SearchDataSourceCell;

    SearchDataSource();
    explicit SearchDataSource(const SearchModel& searchModel);

    std::string title;
    std::string applyButtonTitle;
    std::vector<SectionModel> sections;

    const std::vector<SectionModel>& sectionModels() const override { return sections; }
};

}  // namespace plexora
