#pragma once
// What the export and print settings sheet edits and hands back: the file's
// name and type, how a PDF lays records out (list or summary), the columns,
// a PDF's page settings and a password typed twice; and the core export
// configuration the value makes. Nothing of it is stored.

#include "Report/ExportSettings/SingleSelectValue.h"

#include "RIRavaRodidirov/Report/Column.h"
#include "RIRavaRodidirov/Report/ExportConfiguration.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

using ExportFileType = RIRavaRodidirov::Reports::ExportFileType;
using PDFConfiguration = RIRavaRodidirov::Reports::ExportConfiguration::PDFConfiguration;

// "pdf", "csv", "tsv", "xls", "xml", "json".
std::string key(ExportFileType type);

enum class ExportViewType { listView, summaryView };

// The three column sets a choice is made from, with their raw values 0 to 2.
enum class ColumnSelectionType : int { allField = 0, quickView = 1, detailView = 2 };
const std::vector<ColumnSelectionType>& allColumnSelectionTypes();
std::optional<ColumnSelectionType> columnSelectionType(int rawValue);
// "export.allfields", "export.quickfields", "export.detailview".
std::string nameKey(ColumnSelectionType type);

struct ColumnSelectionValue {
    ColumnSelectionType selectedType = ColumnSelectionType::allField;
    std::vector<RIRavaRodidirov::Column> selectedColumn;
    bool isDefaultValue = false;
    std::string displayString;

    // The link names of the chosen columns, in order.
    std::vector<std::string> selectedColumnForApi() const;
    bool operator==(const ColumnSelectionValue&) const = default;
};

enum class PageOrientation { portrait, landscape };
// "portrait", "landscape".
std::string rawValue(PageOrientation orientation);

// Which line of the page a position row edits.
enum class Position { header, footer };

struct PositionValues {
    PDFConfiguration::Position position = PDFConfiguration::Position::left;
    std::optional<SingleSelectValue> positionValue;
    bool operator==(const PositionValues&) const = default;
};

struct PageMargins {
    float top = 0.1F;
    float right = 0.1F;
    float bottom = 0.1F;
    float left = 0.1F;
    bool operator==(const PageMargins&) const = default;
};

// A PDF's page set-up; a value made with no arguments is the default one:
// A4, portrait, actual column width, margins 0.1, no header or footer.
struct PageSettingValue {
    PDFConfiguration::PaperSize pageSize = PDFConfiguration::PaperSize::A4;
    PageOrientation pageOrientation = PageOrientation::portrait;
    PDFConfiguration::Scaling columnWidth;
    PageMargins margin;
    std::vector<PositionValues> header;
    std::vector<PositionValues> footer;
    bool operator==(const PageSettingValue&) const = default;
};

// A password and its confirmation; both absent means no password. Held in
// memory only while the sheet is open, never logged or stored.
struct Passwords {
    std::optional<std::string> password;
    std::optional<std::string> confirmPassword;
    bool operator==(const Passwords&) const = default;
};

struct ExportViewModel {
    std::string fileName;
    ExportFileType fileType = ExportFileType::pdf;
    ExportViewType viewType = ExportViewType::listView;
    std::optional<ColumnSelectionValue> selecteColumns;
    // Absent: the default page settings.
    std::optional<PageSettingValue> pageSettings;
    Passwords passwordSetting;

    // The core configuration: the chosen columns' link names (a list even
    // when empty), a PDF's layout, and the password when both typings are
    // there. It cannot fail.
    RIRavaRodidirov::Reports::ExportConfiguration exportConfig() const;
};

}  // namespace plexora
