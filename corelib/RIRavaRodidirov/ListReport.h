#pragma once
// A page of a list report as the server gives it: its columns and records.

#include "RIRavaRodidirov/SearchableColumn.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

// How a value is written: 0 in a listing row, 1 in a record's detail.
enum class ReportViewType : std::uint8_t { listing = 0, detail = 1 };

struct ReportColumn {
    std::string linkName;
    std::string displayName;
    ColumnType type{};
    bool isHidden = false;
};

struct RecordValue {
    std::string columnLinkName;
    // The value's text by view type; a view type without its own text uses
    // the listing text.
    std::map<ReportViewType, std::string> texts;

    std::string text(ReportViewType viewType) const;
};

struct Record {
    std::string recordID;
    std::vector<RecordValue> values;

    // The value of a column, or none.
    const RecordValue* value(const std::string& columnLinkName) const;
};

struct ListReport {
    std::vector<ReportColumn> columns;
    std::vector<Record> records;

    const ReportColumn* column(const std::string& linkName) const;
};

// What a list-report fetch asks for.
struct ReportAPIConfiguration {
    std::optional<std::string> recordID;
    bool hierarchy = false;
    std::string deviceType = "phone";
    std::vector<std::string> columns;
    std::map<std::string, std::string> queryItems;
    std::optional<std::string> searchText;
};

struct ListReportAPIConfiguration {
    int startIndex = 0;
    int limit = 50;
    ReportAPIConfiguration report;
};

}  // namespace RIRavaRodidirov
