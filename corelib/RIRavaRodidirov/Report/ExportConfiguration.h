#pragma once
// How a report's records are exported: the file type (a PDF with its page
// layout), the file's name, the columns and an optional password, and which
// records (all that the report's query matches, or chosen ones).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RIRavaRodidirov::Reports {

// The export file types in the core's order.
enum class ExportFileType : std::uint8_t { pdf = 0, csv, tsv, xls, xml, json };

// Every type, in that order.
const std::vector<ExportFileType>& allExportFileTypes();
// "PDF", "CSV", "TSV", "XLS", "XML", "JSON".
std::string displayName(ExportFileType type);
// The type a menu item's payload or a link names ("csv", "XLS", "xlsx"), by
// its shown name or its extension, case-blind.
std::optional<ExportFileType> exportFileType(std::string_view text);

struct ExportConfiguration {
    // How a PDF lays out its pages; the other types ignore it.
    struct PDFConfiguration {
        enum class DisplayType : std::uint8_t { list = 0, summary };
        enum class PaperSize : std::uint8_t {
            A0 = 0,
            A1,
            A2,
            A3,
            A4,
            A5,
            B4,
            B5,
            letter,
            legal,
            tabloid,
            custom
        };
        enum class Orientation : std::uint8_t { portrait = 0, landscape };
        // Where a header or footer text sits on its line.
        enum class Position : std::uint8_t { left = 0, center, right };
        struct Scaling {
            enum class Kind : std::uint8_t { actualWidth = 0, contentBased, percentage };
            Kind kind = Kind::actualWidth;
            // Only read for the percentage kind.
            int percentage = 100;

            static Scaling actualWidth() { return {}; }
            static Scaling contentBased() { return {Kind::contentBased, 100}; }
            static Scaling scaled(int percentage) { return {Kind::percentage, percentage}; }
            bool operator==(const Scaling& other) const {
                return kind == other.kind && (kind != Kind::percentage || percentage == other.percentage);
            }
        };
        struct PageContent {
            enum class Kind : std::uint8_t { title = 0, date, pageNumber };
            Kind kind = Kind::title;
            std::string text;
            Position position = Position::left;
            bool operator==(const PageContent&) const = default;
        };
        // Inches (the export reads them so); the settings pass them on unchanged.
        struct Margin {
            float top = 0.1F, right = 0.1F, bottom = 0.1F, left = 0.1F;
            bool operator==(const Margin&) const = default;
        };

        DisplayType displayType = DisplayType::list;
        PaperSize paperSize = PaperSize::A4;
        Orientation orientation = Orientation::portrait;
        Scaling scaling;
        std::vector<PageContent> headerContent;
        std::vector<PageContent> footerContent;
        Margin margin;

        bool operator==(const PDFConfiguration&) const = default;
    };

    struct ExportType {
        ExportFileType fileType = ExportFileType::pdf;
        // A PDF's page layout; none for the other types (and a PDF without
        // one takes the default layout).
        std::optional<PDFConfiguration> pdf;
        // The file extension. The spreadsheet type is a workbook of the
        // current format, so it is "xlsx".
        std::string value() const;
        // Formats that protect themselves with a password; any other is
        // sent in a password-protected archive when a password is set.
        bool nativePreview() const;
        bool operator==(const ExportType&) const = default;
    };

    // The columns an export takes: link names in the order wanted; an empty
    // list takes the report's columns.
    struct FilterType {
        std::vector<std::string> columns;
    };
    // A password typed twice; none when either text is missing.
    struct Password {
        std::optional<std::string> password;
        std::optional<std::string> confirmPassword;
        static Password none() { return {}; }
    };

    std::string fileName;
    ExportType exportType;
    // Column link names in the order wanted; empty: the report's columns.
    std::vector<std::string> columns;
    std::optional<std::string> password;
    // The second typing of the password; an export whose two typings differ
    // fails instead of protecting the file with either.
    std::optional<std::string> confirmPassword;

    // The default configuration of a type: every column, no password.
    static ExportConfiguration config(ExportFileType type, std::string fileName);
    static ExportConfiguration make(std::string fileName, ExportType exportType, FilterType filterType,
                                    Password password);
};

// The paper sizes in the core's order, and each one's template key ("A0" to
// "B5", "letter", "legal", "tabloid", "Custom").
const std::vector<ExportConfiguration::PDFConfiguration::PaperSize>& allPaperSizes();
std::string rawValue(ExportConfiguration::PDFConfiguration::PaperSize size);
// "portrait", "landscape"; "left", "center", "right".
std::string rawValue(ExportConfiguration::PDFConfiguration::Orientation orientation);
std::string rawValue(ExportConfiguration::PDFConfiguration::Position position);

// Which records an export takes: every record the report's query matches
// (no identifiers), or the records of these identifiers in this order.
struct ExportActionType {
    std::optional<std::vector<std::string>> recordIDs;

    static ExportActionType allRecords() { return {}; }
    static ExportActionType records(std::vector<std::string> ids) { return {std::move(ids)}; }
    bool isAllRecords() const { return !recordIDs.has_value(); }
};

}  // namespace RIRavaRodidirov::Reports
