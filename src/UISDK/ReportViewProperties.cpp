/*
 * Turns the host's list of wanted report parts into a complete set of embed parameters. The loop
 * runs over all known parts, not over the host's list, so a part left out is sent as "false"
 * instead of going missing. The caching flag travels apart from them, in the report settings of
 * the same object.
 */
#include "UISDK/ReportViewProperties.h"

#include "OMLKit/EmbedProperties.h"

#include <algorithm>

namespace plexora {

// A new part needs an entry and a higher count here as well as a case in embedParameter(); left
// out here, its parameter would never be written.
const std::array<ReportViewProperties::ViewItem, 11>& ReportViewProperties::allCases() {
    static const std::array<ViewItem, 11> cases{
        ViewItem::title,  ViewItem::header,       ViewItem::footer,           ViewItem::search,
        ViewItem::group,  ViewItem::sort,         ViewItem::filter,           ViewItem::customFilter,
        ViewItem::totalRecordCount, ViewItem::print, ViewItem::export_,
    };
    return cases;
}

const char* ReportViewProperties::embedParameter(ViewItem item) {
    switch (item) {
        case ViewItem::title: return "kq_MobileViewTitle";
        case ViewItem::header: return "kq_MobileViewHeaderMenu";
        case ViewItem::footer: return "kq_MobileViewFooterMenu";
        case ViewItem::search: return "kq_MobileViewSearch";
        case ViewItem::group: return "kq_MobileViewGroup";
        case ViewItem::sort: return "kq_MobileViewSort";
        case ViewItem::filter: return "kq_MobileViewAutoFilter";
        case ViewItem::customFilter: return "kq_MobileViewCustomFilter";
        case ViewItem::totalRecordCount: return "kq_MobileViewRecCount";
        case ViewItem::print: return "kq_MobileViewPrint";
        case ViewItem::export_: return "kq_MobileViewExport";
    }
    return "";
}

ReportViewProperties::ReportViewProperties(std::vector<ViewItem> items, bool shouldCacheResponse)
    : m_items(std::move(items)), m_shouldCacheResponse(shouldCacheResponse) {}

OMLKit::EmbedProperties ReportViewProperties::embedProperties() const {
    OMLKit::EmbedProperties::Attributes attributes;
    for (ViewItem item : allCases()) {
        // With the items {search, search}, "kq_MobileViewSearch" becomes "true" once and the other
        // ten parameters "false".
        const bool listed = std::find(m_items.begin(), m_items.end(), item) != m_items.end();
        attributes[embedParameter(item)] = listed ? "true" : "false";
    }
    OMLKit::EmbedProperties properties(std::move(attributes));
    properties.reportEmbedProperties().shouldCacheResponse = m_shouldCacheResponse;
    return properties;
}

}  // namespace plexora
