#pragma once
// The host's choice of the parts of a report screen to show, and whether the
// report's answers may be cached; handed to the listing as embed parameters.

#include <array>
#include <vector>

namespace OMLKit {
class EmbedProperties;
}

namespace plexora {

class ReportViewProperties {
public:
    enum class ViewItem {
        title,
        header,
        footer,
        search,
        group,
        sort,
        filter,
        customFilter,
        totalRecordCount,
        print,
        export_,
    };
    static const std::array<ViewItem, 11>& allCases();
    // The embed parameter that switches the part on or off.
    static const char* embedParameter(ViewItem item);

    // Order and repetitions of the items do not matter.
    ReportViewProperties(std::vector<ViewItem> items, bool shouldCacheResponse);

    // All eleven parameters, "true" for a listed part and "false" otherwise,
    // with the caching flag in the report settings.
    OMLKit::EmbedProperties embedProperties() const;

private:
    std::vector<ViewItem> m_items;
    bool m_shouldCacheResponse;
};

}  // namespace plexora
