#pragma once
// The rows a selection screen shows: one section per group of the model,
// one cell model per element, with the title and the two flags the screen
// takes from the configuration.

#include "TableModel/PlainCellModel.h"
#include "TableModel/TableViewModel.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SelectionModel;

class SelectionDataSourceCellModel : public SelectionCellModel {
public:
    SelectionDataSourceCellModel(std::string identifier, std::string title,
                                 std::optional<std::string> subTitle, bool selected);
    ~SelectionDataSourceCellModel() override;
    SelectionDataSourceCellModel(const SelectionDataSourceCellModel&) = default;
    SelectionDataSourceCellModel& operator=(const SelectionDataSourceCellModel&) = default;

    std::string title() const override { return m_title; }
    std::optional<std::string> subTitle() const override { return m_subTitle; }
    bool isSelected() const override { return selected; }

    std::string identifier;
    std::string m_title;
    std::optional<std::string> m_subTitle;
    bool selected = false;
};

struct SelectionDataSourceSection {
    using Cell = SelectionDataSourceCellModel;
    std::optional<std::string> title;
    std::vector<Cell> cellModels;
};

struct SelectionDataSource : public TableViewModel<SelectionDataSourceSection> {
    using CellModel = SelectionDataSourceCellModel;
    using SectionModel = SelectionDataSourceSection;

    // Before the first load: no title, no sections, all three flags true.
    std::optional<std::string> title;
    std::vector<SectionModel> sections;
    bool showApplyButton = true;
    bool deselectOnSelection = true;
    bool allowMultiSelection = true;

    SelectionDataSource();
    ~SelectionDataSource() override;
    SelectionDataSource(const SelectionDataSource&);
    SelectionDataSource& operator=(const SelectionDataSource&);

    const std::vector<SectionModel>& sectionModels() const override;
    static std::vector<SectionModel> sectionModel(const SelectionModel& model);
};

}  // namespace plexora
