/*
 * Builds a panel from the inside out for tests that need a layout of their own. Leaves are
 * gathered into a vector, columnOf wraps them, and panelOf places the columns in its single row.
 * Arguments are taken by value and moved inward, so callers can pass temporaries or move their own
 * vectors in.
 */
#pragma once
// Custom record layouts for tests: text and image leaves holding field
// placeholders, columns of leaves, and a one-row panel of columns.

#include "OMLKit/PagePanel.h"

#include <optional>
#include <string>
#include <vector>

namespace layoutpanels {

inline OMLKit::PanelColumnViewProperties textLeaf(std::string value, double fontSize = 14) {
    OMLKit::PanelColumnViewProperties leaf;
    leaf.kind = OMLKit::PanelColumnViewProperties::Kind::text;
    // The text part has to be created before value and fontSize can be written through it; kind
    // names the same part.
    leaf.text.emplace();
    leaf.text->value = std::move(value);
    leaf.text->fontSize = fontSize;
    return leaf;
}

inline OMLKit::PanelColumnViewProperties imageLeaf(std::string value,
                                                   OMLKit::ImageType type = OMLKit::ImageType::url) {
    OMLKit::PanelColumnViewProperties leaf;
    leaf.kind = OMLKit::PanelColumnViewProperties::Kind::image;
    leaf.image.emplace();
    leaf.image->value = std::move(value);
    leaf.image->imageType = type;
    return leaf;
}

inline OMLKit::PanelColumn columnOf(std::vector<OMLKit::PanelColumnViewProperties> leaves,
                                    std::optional<std::string> bgImageURL = std::nullopt) {
    auto column = OMLKit::PanelColumn::holding(std::move(leaves));
    column.bgImageURL = std::move(bgImageURL);
    return column;
}

inline OMLKit::PagePanel panelOf(std::vector<OMLKit::PanelColumn> columns) {
    OMLKit::PanelRow row;
    row.columns = std::move(columns);
    OMLKit::PagePanel panel;
    panel.rows.push_back(std::move(row));
    return panel;
}

}  // namespace layoutpanels
