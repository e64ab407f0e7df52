#pragma once
// One column's condition block on the tablet search: the column's condition
// (or, for a composite column searched part by part, each part's) held as
// rows, with the values proposed for new value rows. Broad edits rebuild
// every row; small ones patch the rows and answer the exact row changes the
// table applies as one batch. The condition is the record: the k-th value
// row of a condition always shows its k-th value.

#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class IPadConditionDataSource {
public:
    using Rows = std::vector<std::shared_ptr<IPadConditionCellModel>>;
    using Updates = std::vector<TableRowUpdate>;

    IPadConditionDataSource(const RIRavaRodidirov::SearchableColumn& column, bool isSelected,
                            RIRavaRodidirov::ColumnAccessType accessType,
                            std::optional<std::vector<RIRavaRodidirov::SearchOperator>> overrideOperatorList);

    Rows models;
    bool isSelected = false;
    // Written by the owners, each followed by generateModels().
    bool showOperatorPicker = false;
    SearchMode searchMode = SearchMode::regularSearch;

    const RIRavaRodidirov::SearchableColumn& searchableColumn() const { return m_searchableColumn; }
    const RIRavaRodidirov::SearchableColumn& currentColumn() const { return m_currentColumn; }
    const std::vector<RIRavaRodidirov::SearchableColumn>& searchableSubColumns() const {
        return m_searchableSubColumns;
    }
    const std::vector<RIRavaRodidirov::SearchableColumn>& currentSubColumns() const {
        return m_currentSubColumns;
    }
    RIRavaRodidirov::ColumnAccessType accessType() const { return m_accessType; }

    void generateModels();
    // The column as it stands, with only its selected, complete parts; none
    // when nothing in it is complete. The trimmed one is what Apply hands on.
    std::optional<RIRavaRodidirov::SearchableColumn> comparedColumn() const;
    std::optional<RIRavaRodidirov::SearchableColumn> trimmedColumn() const;

    bool isSubColumnSelected(const RIRavaRodidirov::SearchableColumn& subColumn) const;
    bool showsSubColumnOperators(const RIRavaRodidirov::SearchableColumn& subColumn) const;
    std::optional<RIRavaRodidirov::SearchableColumn> subColumn(std::size_t row) const;
    std::optional<std::size_t> index(const IPadConditionCellModel& model) const;
    // The proposed text of a new value of that column's condition.
    std::string defaultValue(const RIRavaRodidirov::SearchableColumn& column) const;

    // Edits.
    void didSelectCellAtIndex(std::size_t row);
    void didTapOperatorAtIndex(std::size_t row);
    Updates operatorModified(RIRavaRodidirov::SearchOperator op, std::size_t row);
    bool allowAddition(std::size_t row) const;
    bool allowDeletion(std::size_t row) const;
    std::optional<std::size_t> indexOfNextValueCell(std::size_t row) const;
    Updates addValue(std::size_t row);
    void modifyValue(std::size_t row, const std::string& newValue);
    void modifyValue(const std::optional<RIRavaRodidirov::SearchableColumn>& subColumn,
                     const IPadConditionCellModel& containing, const std::string& newValue);
    Updates deleteValue(std::size_t row);
    Updates flushEmptyValues();
    Updates hideInactivePickers(std::optional<std::size_t> selectedIndex);

private:
    // The sub-column a row belongs to, as an index into the current ones.
    std::optional<std::size_t> ownerIndex(std::size_t row) const;
    RIRavaRodidirov::SearchableColumn& owner(std::size_t row);
    const RIRavaRodidirov::SearchableColumn& owner(std::size_t row) const;
    std::optional<std::string> ownerLink(std::size_t row) const;
    // Positions of the value rows of the sub-column of that link (none:
    // the column's own).
    std::vector<std::size_t> valueRows(const std::optional<std::string>& link) const;
    std::optional<std::size_t> addValueRow(const std::optional<std::string>& link) const;
    std::shared_ptr<IPadConditionCellModel> value(
        std::size_t index, const std::optional<RIRavaRodidirov::SearchableColumn>& sub);
    void appendValueRows(Rows& rows, const std::optional<RIRavaRodidirov::SearchableColumn>& sub);
    RIRavaRodidirov::SearchableColumn& conditionHolder(
        const std::optional<RIRavaRodidirov::SearchableColumn>& sub);
    std::optional<RIRavaRodidirov::SearchableColumn> viewOfColumn(bool trimmed) const;

    RIRavaRodidirov::SearchableColumn m_searchableColumn;
    RIRavaRodidirov::SearchableColumn m_currentColumn;
    std::vector<RIRavaRodidirov::SearchableColumn> m_searchableSubColumns;
    std::vector<RIRavaRodidirov::SearchableColumn> m_currentSubColumns;
    RIRavaRodidirov::ColumnAccessType m_accessType;
    std::map<std::string, bool> m_subColumnsSelected;
    std::map<std::string, bool> m_subColumnsShowOperators;
    std::optional<std::vector<RIRavaRodidirov::SearchOperator>> m_overrideOperatorList;
};

}  // namespace plexora
