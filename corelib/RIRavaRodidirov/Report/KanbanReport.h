#pragma once
// A kanban report: a report whose records stand in columns, one column
// (category) per value of the report's grouping field, each column a page
// of its records with the column's count. The request names the columns it
// wants (none: all of them) and the 1-based range of records in each.

#include "RIRavaRodidirov/Report/ChildReport.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov::Reports {

// The column of records that have no grouping value.
inline constexpr const char* unassignedKanbanCategoryKey = "-Select-";

struct KanbanCategory {
    // The grouping value the column stands for; also the key into the data.
    std::string key;
    std::string displayValue;
    // The column's position on the board (from 1); a column below 1 takes no drops.
    int value = 0;
    bool operator==(const KanbanCategory&) const = default;
};

// One column's records: a page of them, the column's count, and whether no
// further page exists.
struct KanbanData {
    std::vector<Record> records;
    std::optional<int> recordCount;
    bool isLastRecordReached = true;
};

struct KanbanReport {
    // The report part: meta, base report (columns, filters, data blocks,
    // menus), component and query items. Its records stay empty: the
    // columns hold them.
    ChildReport report;
    // The single-select field whose choices are the columns.
    std::string groupingFieldLinkName;
    std::vector<KanbanCategory> categories;
    std::map<std::string, KanbanData> data;
    // A column's list offers more records.
    bool shouldLoadMore = false;

    const BaseReport* baseReport() const { return report.baseReport ? &*report.baseReport : nullptr; }
    const KanbanData* dataFor(const std::string& key) const;
    KanbanData* dataFor(const std::string& key);
    const KanbanCategory* category(const std::string& key) const;
};

struct KanbanReportAPIConfiguration {
    KanbanReportAPIConfiguration() = default;
    KanbanReportAPIConfiguration(std::optional<std::vector<KanbanCategory>> categories, int fromIndex,
                                 int limit, std::optional<ReportAPIConfiguration> moreInfo)
        : categories(std::move(categories)),
          fromIndex(fromIndex),
          limit(limit),
          moreInfo(std::move(moreInfo)) {}
    // None: every column of the board.
    std::optional<std::vector<KanbanCategory>> categories;
    int fromIndex = 1;
    int limit = 20;
    std::optional<ReportAPIConfiguration> moreInfo;
};

}  // namespace RIRavaRodidirov::Reports
