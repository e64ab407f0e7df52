#pragma once
// What a list-report fetch asks for: the report's shaping (record, related
// report, columns, query items, query string, a base report already known)
// and the 1-based range of records. The list report itself is
// RIRavaRodidirov::ListReport (Report/ChildReport.h).

#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

namespace Reports {
struct BaseReport;
}

// How a value is written: 0 in a listing row, 1 in a record's detail.
enum class ReportViewType : std::uint8_t { listing = 0, detail = 1 };

struct ReportAPIConfiguration {
    static constexpr const char* deviceType = "phone";

    std::optional<std::string> recordID;
    std::optional<Reports::ReportHierarchy> reportHierarchy;
    std::vector<Column> columns;
    std::optional<Reports::ReportQueryItems> queryItems;
    std::optional<std::string> queryString;
    std::shared_ptr<const Reports::BaseReport> prefetchedBaseReport;
};

struct ListReportAPIConfiguration {
    // The range mode: records from a 1-based start index, at most limit.
    struct FetchMode {
        int startIndex = 1;
        int limit = 50;
        bool operator==(const FetchMode&) const = default;
    };
    FetchMode fetchMode;
    ReportAPIConfiguration moreInfo;
};

// What an offline read asks for: the query and the 1-based range.
struct OfflineReportQueryItem {
    std::optional<Reports::ReportQueryItems> queryItems;
    int fromIndex = 1;
    int limit = 50;
};

}  // namespace RIRavaRodidirov
