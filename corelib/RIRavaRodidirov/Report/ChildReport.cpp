#include "RIRavaRodidirov/Report/ChildReport.h"

#include <algorithm>

namespace RIRavaRodidirov::Reports {

bool DataBlock::showAddAction() const {
    if (!linkFieldName) return false;
    auto header = menuActions.find(MenuPosition::header);
    if (header == menuActions.end()) return false;
    return std::any_of(header->second.begin(), header->second.end(),
                       [](const MenuItem& item) { return item.kind == MenuItem::Kind::add; });
}

std::optional<Component> DataBlock::formComponent(const std::string& appOwner,
                                                  const OptionalEnvironmentInfo& environmentInfo) const {
    if (!formLinkName || formLinkName->empty() || appLinkName.empty()) return std::nullopt;
    return Component(Application::minimal(appOwner, appLinkName), *formLinkName,
                     formDisplayName.empty() ? *formLinkName : formDisplayName, ComponentType::form, false,
                     {}, environmentInfo, std::nullopt, std::nullopt);
}

Component DataBlock::viewComponent(const std::string& appOwner,
                                   const OptionalEnvironmentInfo& environmentInfo) const {
    const auto linkName = relatedViewLinkName.value_or(std::string());
    return Component(Application::minimal(appOwner, appLinkName), linkName, linkName, ComponentType::report,
                     false, {}, environmentInfo, std::nullopt, std::nullopt);
}

std::vector<MenuItem> BaseReport::filterAllowedAction(const std::vector<MenuItem>& items,
                                                      const Record& record, bool accessedOffline) const {
    std::vector<MenuItem> allowed;
    for (const auto& item : items) {
        const int kind = static_cast<int>(item.kind);
        if (std::find(record.deniedActionKinds.begin(), record.deniedActionKinds.end(), kind) !=
            record.deniedActionKinds.end())
            continue;
        if (accessedOffline &&
            (item.kind == MenuItem::Kind::customAction || item.kind == MenuItem::Kind::export_))
            continue;
        allowed.push_back(item);
    }
    return allowed;
}

std::vector<MenuItem> BaseReport::filterAllowedAction(const std::vector<MenuItem>& items,
                                                      bool accessedOffline) const {
    std::vector<MenuItem> allowed;
    for (const auto& item : items) {
        if (accessedOffline &&
            (item.kind == MenuItem::Kind::customAction || item.kind == MenuItem::Kind::export_))
            continue;
        allowed.push_back(item);
    }
    return allowed;
}

const Column* BaseReport::column(const std::string& linkName) const {
    for (const auto& column : columns) {
        if (column.linkName == linkName) return &column;
    }
    return nullptr;
}

const CustomAction* ReportMeta::customAction(const std::string& linkName) const {
    for (const auto& action : customActions) {
        if (action.linkName == linkName) return &action;
    }
    return nullptr;
}

const Column* ChildReport::column(const std::string& linkName) const {
    return baseReport ? baseReport->column(linkName) : nullptr;
}

namespace {

// The values a group is grouped by, read from its first record.
std::vector<std::string> groupKey(const Group& group) {
    std::vector<std::string> key;
    if (group.records.empty()) return key;
    const auto& first = group.records.front();
    for (const auto& linkName : group.groupingColumns) {
        const auto* value = first.recordValue(linkName);
        key.push_back(value ? value->value.string(value->column, ReportViewType::listing, std::nullopt) : "");
    }
    return key;
}

// Whether two groups are one: by the backend's keys where both have them,
// else by the values their first records show.
bool sameGroup(const Group& lhs, const Group& rhs) {
    if (lhs.groupingColumns != rhs.groupingColumns) return false;
    if (lhs.key && rhs.key) return *lhs.key == *rhs.key;
    return groupKey(lhs) == groupKey(rhs);
}

void joinGroups(std::vector<Group>& groups, const std::vector<Group>& page) {
    auto next = page.begin();
    if (!groups.empty() && next != page.end() && sameGroup(groups.back(), *next)) {
        groups.back().records.append(next->records);
        // The later page counted the group more recently.
        if (next->recordCount) groups.back().recordCount = next->recordCount;
        ++next;
    }
    groups.insert(groups.end(), next, page.end());
}

}  // namespace

void ChildReport::merge(const ChildReport& page) {
    append(page);
    shouldLoadMore = page.shouldLoadMore;
    if (page.totalRecords) totalRecords = page.totalRecords;
}

void ChildReport::append(const ChildReport& page) {
    records.append(page.records);
    joinGroups(groups, page.groups);
}

bool canPerform(const Record& record, const CustomAction& action) {
    const auto& denied = record.deniedCustomActions;
    return std::find(denied.begin(), denied.end(), action.linkName) == denied.end();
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
