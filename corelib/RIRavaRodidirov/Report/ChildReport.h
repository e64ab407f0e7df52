#pragma once
// A loaded report as the report screens hold it: its kind, meta, base report
// with data blocks and their menus, and whether another page can be loaded;
// plus the identifiers the report and page services take.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RIRavaRodidirov::Reports {

// Where a record's menu is shown.
enum class MenuPosition : std::uint8_t { overflowMenu = 0, rowTap = 1, longPress = 2, leftSwipe = 3, rightSwipe = 4 };

struct MenuItem {
    // Plain kinds first in the core's order, then the two payload kinds.
    enum class Kind : std::uint8_t {
        customAction = 0,
        add,
        edit,
        delete_,
        duplicate,
        print,
        viewRecord,
        bulkEdit,
        import,
        download,
        openUrlExport,
    };
    Kind kind = Kind::viewRecord;
    std::string name;
    std::optional<std::string> workflowLinkName;
    // The payload of the download and export kinds.
    std::optional<std::string> payload;
    bool operator==(const MenuItem&) const = default;
};

struct DataBlock {
    std::map<MenuPosition, std::vector<MenuItem>> menuActions;
};

struct BaseReport {
    std::vector<DataBlock> dataBlocks;
    std::optional<bool> isGrouped;
    // The items this record allows: the record's withheld kinds go, and
    // offline neither custom actions nor downloads run.
    std::vector<MenuItem> filterAllowedAction(const std::vector<MenuItem>& items, const Record& record,
                                              bool accessedOffline) const;
};

struct ReportMeta {
    std::string linkName;
    std::string displayName;
    bool hasCustomSummary = false;
    bool commentsEnabled = false;
    bool isCommentsEnabled() const { return commentsEnabled; }
};

struct ChildReport {
    enum class Kind : std::uint8_t { list = 0, calendar = 1, kanban = 2, map = 3 };
    Kind kind = Kind::list;
    ReportMeta meta;
    std::optional<BaseReport> baseReport;
    std::shared_ptr<const Component> component;
    bool shouldLoadMore = false;
    std::vector<Record> records;
    std::vector<Group> groups;
};

// The parent of a related report: the record and report it hangs from.
struct ReportHierarchy {
    std::string parentRecordID;
    std::string parentReportLinkName;
};

struct ReportInfo {
    std::optional<ComponentOpenUrlInfo> openUrlInfo;
    std::optional<std::string> appOwner;
    std::optional<std::string> appLinkName;
    std::string linkName;
    ComponentType type{};
    std::optional<std::string> appDisplayname;
    std::optional<std::string> displayName;
    bool notificationEnabled = false;
    OptionalEnvironmentInfo environmentInfo;
};

struct PageInfo {
    std::optional<std::string> appOwner;
    std::optional<std::string> appLinkName;
    std::string linkName;
    std::optional<ComponentOpenUrlInfo> openUrlInfo;
    OptionalEnvironmentInfo environmentInfo;
};

// What a custom action or a blueprint transition answers: tasks in order.
struct CustomActionResponse {
    struct OpenUrl {
        std::string url;
        std::string window;
        std::optional<std::string> iframeName;
    };
    struct Message {
        std::string text;
    };
    struct Other {};
    using Task = std::variant<OpenUrl, Message, Other>;
    std::vector<Task> tasks;
};

enum class AuditActionType : std::uint8_t { view = 0, print = 1, export_ = 2 };

struct ARTag {
    std::string identifier;
    std::string text;
    bool operator==(const ARTag&) const = default;
};

struct ARModelDetails {
    std::string description;
    bool operator==(const ARModelDetails&) const = default;
};

struct ARDetails {
    std::vector<ARTag> tags;
    std::optional<ARModelDetails> modelDetails;
};

// What a calendar report fetch asks for: the dates shown.
struct CalendarReportAPIConfiguration {
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;
    ReportAPIConfiguration report;
};

// What a map report fetch asks for: the area shown.
struct MapReportAPIConfiguration {
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> radius;
    ReportAPIConfiguration report;
};

// How a report is exported.
enum class ExportActionType : std::uint8_t { pdf = 0, csv = 1, xls = 2, print = 3 };

struct ExportConfiguration {
    std::string fileType;
    std::vector<std::string> columns;
    std::optional<std::string> password;
};

// A place found by a map search.
struct LocationInfo {
    std::string name;
    double latitude = 0;
    double longitude = 0;
};

struct AggregateSummaryInfo {
    std::string columnLinkName;
    std::string function;
    std::string value;
};

struct Transition {
    std::string linkName;
    std::string displayName;
};

// A record's place in its blueprint and the transitions it may take.
struct BlueprintInfo {
    std::string currentStage;
    std::vector<Transition> transitions;
};

// The report component's identifiers as the report and page services take them.
ReportInfo reportInfo(const ComponentProtocol& component);
PageInfo pageInfo(const ComponentProtocol& component);

}  // namespace RIRavaRodidirov::Reports
