#pragma once
// What the history list shows: one section per day ("Today", "Yesterday",
// else the date), one row per saved search with its conditions as title and
// its time beneath.

#include "Report/Search/HistoryController/HistoryProtocols.h"
#include "TableModel/PlainCellModel.h"
#include "TableModel/TableViewModel.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct HistoryCellModel : public PlainCellModel {
    HistoryCellModel(std::string identifier, std::string title, std::optional<std::string> subTitle);
    HistoryCellModel(const HistoryCellModel&) = default;
    HistoryCellModel& operator=(const HistoryCellModel&) = default;
    ~HistoryCellModel() override;

    std::string identifier;
    std::string rowTitle;
    std::optional<std::string> rowSubTitle;

    std::string title() const override { return rowTitle; }
    std::optional<std::string> subTitle() const override { return rowSubTitle; }
};

struct HistorySectionModel {
    using Cell = HistoryCellModel;
    std::optional<std::string> title;
    std::vector<Cell> cellModels;
};

struct HistoryDataSource : public TableViewModel<HistorySectionModel> {
    HistoryDataSource();
    HistoryDataSource(std::string title, std::vector<HistorySectionModel> sections);

    std::string title;
    std::vector<HistorySectionModel> sections;
    const std::vector<HistorySectionModel>& sectionModels() const override { return sections; }

    // "ui.label.today", "ui.label.yesterday", else "dd-MM-yyyy".
    static std::string headerDisplayString(Foundation::Date date);
    static std::vector<HistoryCellModel> generateRows(const std::vector<SearchHistory>& histories);
    // "Status is Open & Address.City contains Paris".
    static std::string summary(const std::vector<RIRavaRodidirov::SearchableColumn>& columns);
};

}  // namespace plexora
