#pragma once
// The shared vocabulary of small list screens: a data source holds sections,
// a section holds cell models, and each cell model names the reuse
// identifier of the cell class that shows it. cellModel(at:) looks a row's
// model up by index path and hands back a copy.
//
// A section type declares `using Cell = …;` and a `cellModels` vector; a
// cell model stores its `identifier`.

#include "Foundation/IndexPath.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plexora {

// Stops the program on a position the model does not have: the screens only
// pass positions counted from the same model.
void checkTableSection(long section, std::size_t sectionCount);
void checkTableRow(long section, long row, std::size_t rowCount);

template <typename Section>
class TableViewModel {
public:
    using Cell = typename Section::Cell;

    virtual ~TableViewModel() = default;
    virtual const std::vector<Section>& sectionModels() const = 0;

    Cell cellModel(const Foundation::IndexPath& indexPath) const {
        const auto& sections = sectionModels();
        checkTableSection(indexPath.section, sections.size());
        const auto& rows = sections[static_cast<std::size_t>(indexPath.section)].cellModels;
        checkTableRow(indexPath.section, indexPath.row, rows.size());
        return rows[static_cast<std::size_t>(indexPath.row)];
    }
};

}  // namespace plexora
