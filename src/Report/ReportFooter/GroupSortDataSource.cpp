/*
 * Lays out a sort model as table sections and names the directions. Chosen columns, if there are
 * any, form section 0, and the remaining ones follow; an empty group gets no section. The
 * presenter maps index paths back to columns by the same layout, so the two must change together.
 */
#include "Report/ReportFooter/GroupSortDataSource.h"

#include "Utilities/Translator.h"

namespace plexora {

using RIRavaRodidirov::Reports::SortOrderType;

std::string sortOrderTitle(SortOrderType order) {
    switch (order) {
        case SortOrderType::ascending:
            return KQLocalizedString("recordlisting.label.ascending");
        case SortOrderType::descending:
            return KQLocalizedString("recordlisting.label.descending");
        case SortOrderType::none:
            break;
    }
    return KQLocalizedString("ui.label.none");
}

GroupSortDataSource::GroupSortDataSource(const SortModel& model, GroupSortModuleType module)
    : title(KQLocalizedString(module == GroupSortModuleType::sort ? "recordlisting.label.sort"
                                                                  : "recordlisting.label.group")) {
    if (!model.sortedColumns.empty()) {
        SectionModel chosen{" ", {}, true};
        for (const auto& column : model.sortedColumns)
            chosen.cellModels.emplace_back("CheckedTableViewCell", column.displayName,
                                           sortOrderTitle(column.sortType), true);
        sectionModels.push_back(std::move(chosen));
    }
    // Has to be read after the chosen section is added and before the rest is. Once a column is
    // chosen, the unchosen rows use the checked cell too, unticked.
    const char* identifier = sectionModels.empty() ? "PlainTableViewCell" : "CheckedTableViewCell";
    SectionModel rest{KQLocalizedString("report.customsearch.chooseafield"), {}, false};
    for (const auto& column : model.unsortedColumns)
        rest.cellModels.emplace_back(identifier, column.displayName, std::nullopt, false);
    if (!rest.cellModels.empty()) sectionModels.push_back(std::move(rest));
}

}  // namespace plexora
