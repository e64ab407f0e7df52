#include "Form/RichTextEditor/RichTextTableInfo.h"

#include <algorithm>

namespace plexora {

using Mode = RichTextTableInfo::ViewMode;

std::vector<Mode> RichTextTableInfo::cellModes(std::int64_t rowNumber) const {
    const std::int64_t columns = value.numberOfColumns;
    const std::int64_t limit = restriction.maximumAllowedColumns;
    const bool headerRow = rowNumber == 1;
    const auto plain = [&](std::int64_t position) {
        return headerRow ? Mode::expanded(std::to_string(position + 1)) : Mode::empty();
    };
    std::vector<Mode> row;
    if (columns < limit) {
        for (std::int64_t p = 0; p < columns; ++p)
            row.push_back(p == 0 ? Mode::expanded(std::to_string(rowNumber)) : plain(p));
        return row;
    }
    for (std::int64_t p = 0; p < limit; ++p) {
        if (p == 0) {
            row.push_back(Mode::expanded(std::to_string(rowNumber)));
        } else if (p == limit - 1) {
            row.push_back(headerRow ? Mode::expanded(std::to_string(columns)) : Mode::empty());
        } else if (p == limit - 2) {
            row.push_back(headerRow ? Mode::collapsed() : Mode::collapsedEmpty());
        } else {
            row.push_back(plain(p));
        }
    }
    return row;
}

std::vector<Mode> RichTextTableInfo::collapsedColumnModes() const {
    const std::int64_t count = std::min(value.numberOfColumns, restriction.maximumAllowedColumns);
    std::vector<Mode> row;
    for (std::int64_t p = 0; p < count; ++p)
        row.push_back(p == 0 ? Mode::collapsed() : Mode::collapsedEmpty());
    return row;
}

std::vector<std::vector<Mode>> RichTextTableInfo::modes() const {
    const std::int64_t rows = value.numberOfRows;
    const std::int64_t limit = restriction.maximumAllowedRows;
    std::vector<std::vector<Mode>> grid;
    if (rows < limit) {
        for (std::int64_t n = 1; n <= rows; ++n) grid.push_back(cellModes(n));
        return grid;
    }
    for (std::int64_t p = 0; p < limit; ++p) {
        if (p == limit - 1) {
            grid.push_back(cellModes(rows));
        } else if (p == limit - 2) {
            grid.push_back(collapsedColumnModes());
        } else {
            grid.push_back(cellModes(p + 1));
        }
    }
    return grid;
}

}  // namespace plexora
