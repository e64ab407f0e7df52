#pragma once
// A loaded report as the report screens hold it: its kind, meta, base report
// with columns, filters and data blocks (their record layout, field list and
// menus), the records (flat and grouped) of the pages loaded so far, the
// query it was asked with and whether another page can be loaded; plus the
// identifiers the report and page services take. RIRavaRodidirov::ListReport
// names the same value.

#include "OMLKit/LayoutPanel.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RIRavaRodidirov::Reports {

struct CalendarConfiguration;

// Where an action was chosen: the report header and a record's footer, its
// overflow menu, a tap, a long press and the two swipes.
enum class MenuPosition : std::uint8_t {
    header = 0,
    footer = 1,
    overflowMenu = 2,
    rowTap = 3,
    longPress = 4,
    leftSwipe = 5,
    rightSwipe = 6,
};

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
        export_,
        pdf,
    };
    Kind kind = Kind::viewRecord;
    std::string name;
    std::optional<std::string> workflowLinkName;
    // The payload of the two payload kinds: the export's file type, the
    // print link's PDF text.
    std::optional<std::string> payload;
    bool operator==(const MenuItem&) const = default;
};

struct DataBlock {
    // The two ways a data block lays a record out; the first is the summary.
    enum class LayoutType : std::uint8_t { summary = 0, list = 1 };

    // The block's identity within its report's record layout.
    std::string viewID;
    // The block lists records of a related view (`relatedViewLinkName`, a
    // report of the same application) whose `linkFieldName` field names
    // the record shown.
    bool isRelatedBlock = false;
    std::optional<std::string> relatedViewLinkName;
    // A record summary lays the block out as its panel.
    bool isPanelBlock = false;

    std::map<MenuPosition, std::vector<MenuItem>> menuActions;
    // How one record shows in a listing row; none without a record layout.
    std::optional<OMLKit::LayoutPanel> panel;
    // The grid's columns, left to right; none when the block lists no fields.
    std::optional<std::vector<LayoutFieldType>> layoutFields;
    // 0 and 1 are plain rows (0 cards for calendar and map reports), any
    // other code card rows.
    int recordStyle = 1;
    // Shown as a list even on a tablet.
    bool listOnly = true;
    LayoutType layoutType = LayoutType::list;
    // The block's title and whether its tablet header shows ("true").
    std::string title;
    std::string showHeader = "false";
    // Offers adding a related record: an add item among the header menu's.
    bool showAddAction() const;

    // The form of the related records a block lists, in the application
    // `appLinkName`, and the field of that form that refers back to the
    // record shown; none when the block names no form.
    std::optional<std::string> formLinkName;
    std::string formDisplayName;
    std::string appLinkName;
    std::optional<std::string> linkFieldName;
    // The block's form as a component of the owner's application; none when
    // the block names no form.
    std::optional<Component> formComponent(const std::string& appOwner,
                                           const OptionalEnvironmentInfo& environmentInfo) const;
    // The related view as a report component of the owner's application.
    Component viewComponent(const std::string& appOwner,
                            const OptionalEnvironmentInfo& environmentInfo) const;
};

// The print template a report's records are printed from: its margin (a
// decimal text), orientation and page size ("a4", "letter", ...).
struct RecordTemplate {
    std::string margin;
    bool isPortrait = true;
    std::string pageSize;
    bool operator==(const RecordTemplate&) const = default;
};

struct BaseReport {
    std::vector<DataBlock> dataBlocks;
    std::optional<bool> isGrouped;
    std::vector<Column> columns;
    std::vector<Filter> filters;
    // The menu of the report as a whole.
    std::vector<MenuItem> menuItems;
    // The form whose records the report lists (its add, edit and bulk edit
    // form), its display name, and the titles the report gives its add and
    // edit forms, if any.
    std::string formLinkName;
    std::string formDisplayName;
    std::optional<std::string> addRecordTitle;
    std::optional<std::string> editRecordTitle;
    bool notificationEnabled = false;
    bool hasAggregateSummary = false;
    // A P4 report: its detail texts also link telephone numbers.
    bool isP4Report = false;
    // Whether the report prints from a record template, and the template.
    std::optional<bool> hasRecordTemplate;
    std::optional<RecordTemplate> recordTemplate;

    // The items this record allows: the record's withheld kinds go, and
    // offline neither custom actions nor downloads run.
    std::vector<MenuItem> filterAllowedAction(const std::vector<MenuItem>& items, const Record& record,
                                              bool accessedOffline) const;
    // The report-level items that apply (no record): offline, neither custom
    // actions nor downloads.
    std::vector<MenuItem> filterAllowedAction(const std::vector<MenuItem>& items, bool accessedOffline) const;
    const Column* column(const std::string& linkName) const;
    const DataBlock* firstDataBlock() const { return dataBlocks.empty() ? nullptr : &dataBlocks.front(); }
};

struct ReportMeta {
    std::string linkName;
    std::string displayName;
    bool hasCustomSummary = false;
    // Whether the server renders record summaries from a print template;
    // unset: as the custom summary flag says (printsFromTemplate).
    std::optional<bool> hasPrintTemplate;
    bool commentsEnabled = false;
    bool readOnlyComments = false;
    std::optional<std::vector<CustomFilter>> customFilters;
    std::vector<CustomAction> customActions;
    // How the report writes dates (a date-time field adds " HH:mm:ss").
    std::string dateFormat = "dd-MMM-yyyy";
    // The report's own texts (confirmations, messages) by key.
    std::map<std::string, std::string> texts;
    bool isCommentsEnabled() const { return commentsEnabled; }
    bool isReadOnlyComments() const { return readOnlyComments; }
    // The custom action of a link name, or none.
    const CustomAction* customAction(const std::string& linkName) const;
    bool printsFromTemplate() const { return hasPrintTemplate.value_or(hasCustomSummary); }
};

struct ChildReport {
    enum class Kind : std::uint8_t { list = 0, calendar = 1, kanban = 2, map = 3 };
    Kind kind = Kind::list;
    ReportMeta meta;
    std::optional<BaseReport> baseReport;
    std::shared_ptr<const Component> component;
    bool shouldLoadMore = false;
    RecordList records;
    std::vector<Group> groups;
    std::optional<ReportQueryItems> queryItems;
    std::optional<ReportHierarchy> hierarchy;
    std::optional<int> totalRecords;
    // A map report's settings as the server answered them.
    std::optional<MapComponentInfo> mapInfo;
    // A calendar report's configuration with the month's events.
    std::shared_ptr<const CalendarConfiguration> calendar;

    // The column of a link name in the base report, or none.
    const Column* column(const std::string& linkName) const;
    // A further page joined on: its records after ours, its first group into
    // our last when they are the same group; the page's load-more answer and
    // (when it has one) its total replace ours.
    void merge(const ChildReport& page);
    // An offline page joined on the same way; the load-more flag stays the
    // caller's to set.
    void append(const ChildReport& page);
};

// Whether the record may run the custom action.
bool canPerform(const Record& record, const CustomAction& action);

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

// What the server logs an access of records as.
enum class AuditActionType : std::uint8_t { print = 0, pdf = 1, export_ = 2 };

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

// What a calendar report fetch asks for: one month (0 January to 11
// December) of a year, with the report's own configuration.
struct CalendarReportAPIConfiguration {
    CalendarReportAPIConfiguration() = default;
    CalendarReportAPIConfiguration(int month, int year, ReportAPIConfiguration moreInfo)
        : month(month), year(year), moreInfo(std::move(moreInfo)) {}
    int month = 0;
    int year = 0;
    ReportAPIConfiguration moreInfo;
};

// What a map report fetch asks for: a centre, a distance and its unit as
// decimal texts ("1" miles, "2" kilometres), all empty when the server is
// to choose, and the report's own configuration.
struct MapReportAPIConfiguration {
    MapReportAPIConfiguration() = default;
    explicit MapReportAPIConfiguration(std::optional<ReportAPIConfiguration> moreInfo)
        : moreInfo(std::move(moreInfo)) {}
    MapReportAPIConfiguration(std::string latitude, std::string longitude, std::string distance,
                              std::string units, std::optional<ReportAPIConfiguration> moreInfo)
        : latitude(std::move(latitude)),
          longitude(std::move(longitude)),
          distance(std::move(distance)),
          units(std::move(units)),
          moreInfo(std::move(moreInfo)) {}

    std::string latitude;
    std::string longitude;
    std::string distance;
    std::string units;
    std::optional<ReportAPIConfiguration> moreInfo;
};

// A place found by a map search.
struct LocationInfo {
    std::string name;
    double latitude = 0;
    double longitude = 0;
};

// The figures of one summarised column over the records a query matches;
// a figure the server gave none for is absent.
struct AggregateSummaryInfo {
    std::string columnName;
    std::string columnLinkName;
    std::optional<std::string> average;
    std::optional<std::string> minimum;
    std::optional<std::string> maximum;
    std::optional<std::string> total;
};

struct Transition {
    std::string linkName;
    std::string displayName;
    std::optional<std::string> tooltip;
    // Already taken for this record: shown, never taken again.
    bool isCompleted = false;
};

// A record's place in its blueprint and the transitions it may take.
struct BlueprintInfo {
    // The blueprint's own name, shown above the stage.
    std::string blueprintName;
    std::string currentStage;
    std::vector<Transition> transitions;
};

// The report component's identifiers as the report and page services take them.
ReportInfo reportInfo(const ComponentProtocol& component);
PageInfo pageInfo(const ComponentProtocol& component);

}  // namespace RIRavaRodidirov::Reports

namespace RIRavaRodidirov {
// The list report: the one value every list-report reader and writer uses.
using ListReport = Reports::ChildReport;
}  // namespace RIRavaRodidirov
