#pragma once
// What the phone condition screen shows for one column: the field, then the
// operator (or, on a decision column, true and false), then the value rows
// the operator takes (one, several, or from and to), then Remove when asked
// for. Built whole from the column and only read; every change makes a new
// one.

#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"
#include "Report/Search/SearchKeyboardType.h"
#include "TableModel/TableViewModel.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct ConditionDataSourceRow : public ConditionValueCellModel {
    ConditionDataSourceRow(std::string identifier, ConditionSectionType type, std::string title,
                           bool selected = false, bool supportMultiValue = false);
    ConditionDataSourceRow(const ConditionDataSourceRow&) = default;
    ConditionDataSourceRow& operator=(const ConditionDataSourceRow&) = default;
    ~ConditionDataSourceRow() override;

    std::string identifier;
    ConditionSectionType type;
    bool selected = false;
    std::string rowTitle;
    std::optional<std::string> rowSubTitle;
    bool multiValue = false;

    std::string title() const override { return rowTitle; }
    std::optional<std::string> subTitle() const override { return rowSubTitle; }
    bool supportMultiValue() const override { return multiValue; }
};

struct ConditionDataSourceSection {
    using Cell = ConditionDataSourceRow;
    ConditionSectionType type;
    std::optional<std::string> title;
    std::vector<Cell> cellModels;
    std::optional<std::string> footer;
};

struct ConditionDataSource : public TableViewModel<ConditionDataSourceSection> {
    using Section = ConditionDataSourceSection;
    using Row = ConditionDataSourceRow;

    ConditionDataSource(RIRavaRodidirov::SearchableColumn searchColumn,
                        std::optional<RIRavaRodidirov::SearchableColumn> superColumn, bool showRemove,
                        std::optional<std::vector<RIRavaRodidirov::SearchOperator>> overrideOperatorList,
                        RIRavaRodidirov::ColumnAccessType accessType);

    RIRavaRodidirov::SearchableColumn searchColumn;
    std::optional<RIRavaRodidirov::SearchableColumn> superColumn;
    RIRavaRodidirov::ColumnAccessType accessType;
    std::optional<std::vector<RIRavaRodidirov::SearchOperator>> overrideOperatorList;
    std::vector<Section> sections;

    const std::vector<Section>& sectionModels() const override { return sections; }

private:
    std::vector<Section> makeSections(bool showRemove) const;
};

}  // namespace plexora
