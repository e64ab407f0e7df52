#pragma once
// A report column as the search screens take it, and the search operators
// told by their place in the operator list.

#include <optional>
#include <string>
#include <vector>

#include "RIRavaRodidirov/SearchableColumn.h"

namespace RIRavaRodidirov {

struct Column {
    Column(std::string linkName, std::string displayName, ColumnType type, ColumnProperty property,
           std::optional<bool> inQuickView, std::optional<bool> inDetailView, ColumnAccessType accessType);

    std::string linkName;
    std::string displayName;
    ColumnType type;
    ColumnProperty property;
    std::optional<bool> inQuickView;
    std::optional<bool> inDetailView;
    ColumnAccessType accessType;
    // The parts of a composite column (a name, an address) that can be
    // searched one by one.
    std::vector<SearchableColumn> subColumns;
    // The hint under the column's title (a lookup display field's first text).
    std::string hintText;
    // Report listing reads: hidden from the export column list; encrypted
    // personal data shown behind a reveal link; for the address property
    // (kind 1) whether values carry map coordinates; for the text-format
    // property (kind 5) its format, "html" or "plaintext".
    bool isHidden = false;
    std::optional<bool> isEncrypted;
    bool addressHasLocation = false;
    std::optional<std::string> textFormat;
    // The column's kind code (1: the link a related report is reached by),
    // its optional query flag (present on columns that cannot be grouped or
    // sorted) and whether a file value may be downloaded.
    int kind = 0;
    std::optional<bool> queryFlag;
    std::optional<bool> allowDownload;

    void setHidden(bool hidden) { isHidden = hidden; }

    bool operator==(const Column&) const = default;
};

// What a column type holds, as the report screens ask it: numbers (number,
// decimal, percentage, currency: 5 to 8), media (image 10, file 11, audio 12,
// video 25, signature 26), web content (rich text 14, notes 15); the image type.
bool isNumberField(ColumnType type);
bool isMediaField(ColumnType type);
bool isWebField(ColumnType type);
inline constexpr int imageColumnType = 10;
// Columns whose stored text the local backend answers as a link or a file:
// e-mail, telephone, web address, file upload and CRM record links.
inline constexpr int emailColumnType = 4;
inline constexpr int fileColumnType = 11;
inline constexpr int phoneColumnType = 13;
inline constexpr int urlColumnType = 17;
inline constexpr int crmColumnType = 21;

// The column type with a code from 0 to 31; none for other codes.
std::optional<ColumnType> columnTypeAt(int code);
// The operator at a place (0 to 57) of the operator list: places 0 to 53
// have raw values 18 to 71, places 54 to 57 the raw values 0, -1, -2, -3.
// None for other places.
std::optional<SearchOperator> searchOperatorAt(int place);
// The place of an operator in that list.
int place(SearchOperator op);

}  // namespace RIRavaRodidirov
