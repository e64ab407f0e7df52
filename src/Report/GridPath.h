#pragma once
// One cell of a grid report: section, row and column, with a text
// identifier ("0 : 12 : 3") that owners use as a key for per-cell state such
// as a running download.

#include "Foundation/IndexPath.h"

#include <string>

namespace plexora {

class GridPath {
public:
    GridPath(long section, long row, long column)
        : section(section),
          row(row),
          column(column),
          identifier(std::to_string(section) + " : " + std::to_string(row) + " : " + std::to_string(column)) {
    }
    GridPath(const Foundation::IndexPath& indexPath, long column)
        : GridPath(indexPath.section, indexPath.row, column) {}
    GridPath(long section, long row, long column, std::string identifier)
        : section(section), row(row), column(column), identifier(std::move(identifier)) {}

    Foundation::IndexPath indexPath() const { return Foundation::IndexPath::forRow(row, section); }

    long section;
    long row;
    long column;
    std::string identifier;
};

}  // namespace plexora
