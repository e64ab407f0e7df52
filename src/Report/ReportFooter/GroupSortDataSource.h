#pragma once
// What the group-by and sort-by screen lists: the chosen columns with their
// directions (a section titled " ") above the columns still to choose.

#include "Report/ReportFooter/SortModel.h"

#include "TableModel/PlainCellModel.h"

#include "Foundation/IndexPath.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct GroupSortDataSource {
    struct CellModel final : CheckedCellModel {
        CellModel(std::string identifier, std::string title, std::optional<std::string> subTitle,
                  bool isChecked)
            : identifier(std::move(identifier)),
              m_title(std::move(title)),
              m_subTitle(std::move(subTitle)),
              m_isChecked(isChecked) {}
        std::string title() const override { return m_title; }
        std::optional<std::string> subTitle() const override { return m_subTitle; }
        bool isChecked() const override { return m_isChecked; }

        std::string identifier;
        std::string m_title;
        std::optional<std::string> m_subTitle;
        bool m_isChecked = false;
    };
    struct SectionModel {
        std::optional<std::string> title;
        std::vector<CellModel> cellModels;
        bool containsSortedColumnCells = false;
    };

    GroupSortDataSource() = default;
    GroupSortDataSource(const SortModel& sortModel, GroupSortModuleType module);

    const CellModel& cellModel(const Foundation::IndexPath& indexPath) const {
        return sectionModels.at(std::size_t(indexPath.section)).cellModels.at(std::size_t(indexPath.row));
    }

    std::string title;
    std::vector<SectionModel> sectionModels;
};

// The localised name of a direction: ascending, descending or none.
std::string sortOrderTitle(RIRavaRodidirov::Reports::SortOrderType order);

}  // namespace plexora
