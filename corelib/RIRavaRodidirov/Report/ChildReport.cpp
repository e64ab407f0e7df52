#include "RIRavaRodidirov/Report/ChildReport.h"

#include <algorithm>

namespace RIRavaRodidirov::Reports {

std::vector<MenuItem> BaseReport::filterAllowedAction(const std::vector<MenuItem>& items, const Record& record,
                                                      bool accessedOffline) const {
    std::vector<MenuItem> allowed;
    for (const auto& item : items) {
        const int kind = static_cast<int>(item.kind);
        if (std::find(record.deniedActionKinds.begin(), record.deniedActionKinds.end(), kind) !=
            record.deniedActionKinds.end())
            continue;
        if (accessedOffline && (item.kind == MenuItem::Kind::customAction || item.kind == MenuItem::Kind::download))
            continue;
        allowed.push_back(item);
    }
    return allowed;
}

ReportInfo reportInfo(const ComponentProtocol& component) {
    ReportInfo info;
    info.openUrlInfo = component.openUrlInfo();
    auto owner = component.workSpaceName();
    if (!owner.empty()) info.appOwner = owner;
    auto app = component.appLinkName();
    if (!app.empty()) info.appLinkName = app;
    info.linkName = component.linkName();
    info.type = component.type();
    info.appDisplayname = component.appDisplayname();
    auto display = component.displayName();
    if (!display.empty()) info.displayName = display;
    info.notificationEnabled = component.notificationEnabled();
    info.environmentInfo = component.environmentInfo();
    return info;
}

PageInfo pageInfo(const ComponentProtocol& component) {
    PageInfo info;
    auto owner = component.workSpaceName();
    if (!owner.empty()) info.appOwner = owner;
    auto app = component.appLinkName();
    if (!app.empty()) info.appLinkName = app;
    info.linkName = component.linkName();
    info.openUrlInfo = component.openUrlInfo();
    info.environmentInfo = component.environmentInfo();
    return info;
}

}  // namespace RIRavaRodidirov::Reports
