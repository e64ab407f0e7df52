#include "OML/OMLPageViews/PageModel+ExternalData.h"

#include "OMLKit/Page.h"

namespace plexora {

namespace {

template <typename List>
std::vector<std::string> concatenatedFetchIds(const List& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) {
        auto more = externalDataFetchIds(item);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    return ids;
}

}  // namespace

std::vector<std::string> externalDataFetchIds(const OMLKit::Page& page) {
    return concatenatedFetchIds(page.rows);
}
std::vector<std::string> externalDataFetchIds(const OMLKit::PageRow& row) {
    return concatenatedFetchIds(row.columns);
}

std::vector<std::string> externalDataFetchIds(const OMLKit::PageColumn& column) {
    if (column.rows) return concatenatedFetchIds(*column.rows);
    if (column.component) {
        if (const auto* panel = column.component->as<OMLKit::PagePanel>())
            return externalDataFetchIds(*panel);
    }
    return {};
}

std::vector<std::string> externalDataFetchIds(const OMLKit::PagePanel& panel) {
    return concatenatedFetchIds(panel.rows);
}
std::vector<std::string> externalDataFetchIds(const OMLKit::PanelRow& row) {
    return concatenatedFetchIds(row.columns);
}

std::vector<std::string> externalDataFetchIds(const OMLKit::PanelColumn& column) {
    if (column.element) {
        if (auto id = externalDataFetchId(*column.element)) return {*id};
        return {};
    }
    if (column.rows) return concatenatedFetchIds(*column.rows);
    return {};
}

std::optional<std::string> externalDataFetchId(const OMLKit::PanelColumnViewProperties& element) {
    if (element.kind == OMLKit::PanelColumnViewProperties::Kind::text && element.text &&
        element.text->showsExternalData)
        return element.text->identifier;
    return std::nullopt;
}

}  // namespace plexora
