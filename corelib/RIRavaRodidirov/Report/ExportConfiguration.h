#pragma once
// How a report's records are exported: the file type, the file's name, the
// columns and an optional password, and which records (all that the
// report's query matches, or chosen ones).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RIRavaRodidirov::Reports {

// The export file types in the core's order.
enum class ExportFileType : std::uint8_t { pdf = 0, csv, tsv, xls, xml, json };

// "PDF", "CSV", "TSV", "XLS", "XML", "JSON".
std::string displayName(ExportFileType type);
// The type a menu item's payload or a link names ("csv", "XLS", "xlsx"), by
// its shown name or its extension, case-blind.
std::optional<ExportFileType> exportFileType(std::string_view text);

struct ExportConfiguration {
    struct ExportType {
        ExportFileType fileType = ExportFileType::pdf;
        // The file extension. The spreadsheet type is a workbook of the
        // current format, so it is "xlsx".
        std::string value() const;
        // Formats that protect themselves with a password; any other is
        // sent in a password-protected archive when a password is set.
        bool nativePreview() const;
        bool operator==(const ExportType&) const = default;
    };

    std::string fileName;
    ExportType exportType;
    // Column link names in the order wanted; empty: the report's columns.
    std::vector<std::string> columns;
    std::optional<std::string> password;

    // The default configuration of a type: every column, no password.
    static ExportConfiguration config(ExportFileType type, std::string fileName);
};

// Which records an export takes: every record the report's query matches
// (no identifiers), or the records of these identifiers in this order.
struct ExportActionType {
    std::optional<std::vector<std::string>> recordIDs;

    static ExportActionType allRecords() { return {}; }
    static ExportActionType records(std::vector<std::string> ids) { return {std::move(ids)}; }
    bool isAllRecords() const { return !recordIDs.has_value(); }
};

}  // namespace RIRavaRodidirov::Reports
