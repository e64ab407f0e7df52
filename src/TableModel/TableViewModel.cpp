/*
 * Bounds checks for table positions that stop the program with a message naming the position and
 * the available count.
 */
#include "TableModel/TableViewModel.h"

#include "Base/Fatal.h"

namespace plexora {

void checkTableSection(long section, std::size_t sectionCount) {
    // Valid positions run from 0 to the count minus one, so an empty model rejects even section 0.
    if (section < 0 || static_cast<std::size_t>(section) >= sectionCount) {
        Base::fatal("Table model has no section " + std::to_string(section) + " (it has " +
                    std::to_string(sectionCount) + ")");
    }
}

void checkTableRow(long section, long row, std::size_t rowCount) {
    if (row < 0 || static_cast<std::size_t>(row) >= rowCount) {
        Base::fatal("Table model has no row " + std::to_string(row) + " in section " + std::to_string(section) +
                    " (it has " + std::to_string(rowCount) + ")");
    }
}

}  // namespace plexora
