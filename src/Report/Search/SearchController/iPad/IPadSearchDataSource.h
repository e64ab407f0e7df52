#pragma once
// The tablet search's content: one condition block per report column, in
// the report's order, over the model it was built from; turns a block's row
// changes into the table's, assembles the edited model Apply hands back and
// tells whether anything changed.

#include "Report/Search/SearchController/iPad/IPadConditionDataSource.h"
#include "Report/Search/SearchModel.h"

#include "Foundation/IndexPath.h"

#include <optional>
#include <vector>

namespace plexora {

class IPadSearchDataSource {
public:
    using Updates = std::vector<TableRowUpdate>;

    IPadSearchDataSource(SearchModel searchModel, RIRavaRodidirov::ColumnAccessType accessType);
    // No sections, until the presenter hands over the first content.
    static IPadSearchDataSource empty();

    std::vector<IPadConditionDataSource> conditionModels;

    const SearchModel& originalSearchModel() const { return m_originalSearchModel; }
    const SearchModel& searchModel() const { return m_searchModel; }
    RIRavaRodidirov::ColumnAccessType accessType() const { return m_accessType; }

    // The model as edited; the final one has its conditions trimmed.
    SearchModel currentSearchModel() const;
    SearchModel finalSearchModel() const;
    bool hasMadeChanges() const;

    // An operator row opens or closes its wheel.
    void didHighlightCell(const Foundation::IndexPath& indexPath);
    bool supportsMultipleValue(const Foundation::IndexPath& indexPath) const;
    const IPadConditionCellModel* row(const Foundation::IndexPath& indexPath) const;

    Updates addValue(const Foundation::IndexPath& indexPath);
    Updates deleteValue(const Foundation::IndexPath& indexPath);
    Updates flushEmptyValues(long section);
    // Every block closes its pickers not in use; only the block holding the
    // index path is told which row was touched.
    Updates hideInactivePickers(const std::optional<Foundation::IndexPath>& selectedIndexPath);

private:
    void generateDataSources();
    SearchModel edited(bool trimmed) const;

    SearchModel m_originalSearchModel;
    SearchModel m_searchModel;
    RIRavaRodidirov::ColumnAccessType m_accessType;
};

}  // namespace plexora
