/*
 * Builds columns and maps integer codes to column types and search operators; searchOperatorAt and
 * place undo each other over places 0 to 57, so the offsets 18 and 54 must change in both
 * together.
 */
#include "RIRavaRodidirov/Report/Column.h"

namespace RIRavaRodidirov {

Column::Column(std::string linkName_, std::string displayName_, ColumnType type_, ColumnProperty property_,
               std::optional<bool> inQuickView_, std::optional<bool> inDetailView_,
               ColumnAccessType accessType_)
    : linkName(std::move(linkName_)),
      displayName(std::move(displayName_)),
      type(type_),
      property(property_),
      inQuickView(inQuickView_),
      inDetailView(inDetailView_),
      accessType(accessType_) {}

std::optional<ColumnType> columnTypeAt(int code) {
    return columnTypeFromRaw(code);
}

bool isNumberField(ColumnType type) {
    const int code = rawValue(type);
    return code >= 5 && code <= 8;
}

bool isMediaField(ColumnType type) {
    const int code = rawValue(type);
    return code == imageColumnType || code == 11 || code == 12 || code == 25 || code == 26;
}

bool isWebField(ColumnType type) {
    const int code = rawValue(type);
    return code == 14 || code == 15;
}

std::optional<SearchOperator> searchOperatorAt(int place) {
    if (place >= 0 && place < 54) return searchOperatorFromRaw(18 + place);
    if (place >= 54 && place < 58) return searchOperatorFromRaw(54 - place);
    return std::nullopt;
}

int place(SearchOperator op) {
    int raw = rawValue(op);
    // Raw values from 0 down to -3 fall below 18, and subtracting them from 54 makes the place
    // count up: raw -3 gives 57, which searchOperatorAt turns back into 54 - 57 = -3.
    return raw >= 18 ? raw - 18 : 54 - raw;
}

}  // namespace RIRavaRodidirov
