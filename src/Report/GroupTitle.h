#pragma once
// Titles of a record group (a grouped report's section header) made from the
// values of its grouping columns in its first record, and the header-menu
// actions a report column offers.

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "UIKit/NSAttributedString.h"

#include <optional>
#include <string>
#include <vector>

namespace OMLKit {
class EmbedProperties;
}

namespace plexora {

// List section headers: parts joined by " → ", then " (count) " when shown.
UIKit::NSAttributedString attributedTitle(const RIRavaRodidirov::Reports::Group& group, const UIKit::UIFont& font,
                                          const std::optional<UIKit::UIColor>& color);
// Grid headers and the record detail subtitle: the parts joined by the icon
// glyph with the spacing on both sides.
UIKit::NSAttributedString iPadAttributedTitle(const RIRavaRodidirov::Reports::Group& group, const UIKit::UIFont& font,
                                              const std::optional<UIKit::UIColor>& color, const std::string& space);
std::string plainTitle(const RIRavaRodidirov::Reports::Group& group);

// What the report screen's footer offers; the listing's footer settings.
struct FooterConfiguration {
    bool allowSearch = false;
    bool allowAutoFilter = false;
    bool allowGroup = false;
    bool allowSort = false;
    bool allowShowHideColumns = false;
    bool showTotalRecords = false;

    // Every footer operation, and the record count.
    static FooterConfiguration all() {
        return {.allowSearch = true,
                .allowAutoFilter = true,
                .allowGroup = true,
                .allowSort = true,
                .allowShowHideColumns = true,
                .showTotalRecords = true};
    }
    // Every operation, less those an embedding page's parameters switch off
    // (search, auto filter, group, sort, the record count); none switch off
    // showing and hiding columns.
    static FooterConfiguration narrowedBy(const OMLKit::EmbedProperties* embed);
};

enum class ColumnAction : std::uint8_t { search = 0, sortAsc, sortDes, groupAsc, groupDes, hide };

std::vector<ColumnAction> filteredActions(const RIRavaRodidirov::Column& column,
                                          const FooterConfiguration& configuration);

}  // namespace plexora
