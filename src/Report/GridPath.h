#pragma once
// One cell of a grid report: section, row and column, with a text
// identifier. Value views keep it for their owner and never read it.

#include <string>

namespace plexora {

class GridPath {
public:
    GridPath(long section, long row, long column, std::string identifier)
        : section(section), row(row), column(column), identifier(std::move(identifier)) {}
    long section;
    long row;
    long column;
    std::string identifier;
};

}  // namespace plexora
