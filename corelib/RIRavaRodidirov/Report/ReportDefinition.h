#pragma once
// A list report as the local backend serves it: which form's records it
// lists, its columns, filters, custom filters and actions, its data block
// (record layout, field list, menus) and, for a sample report, how many
// generated records it starts with. Read from the report's JSON document
// (reports/<linkName>.json beside the application's form definitions).

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Services.h"

#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov::Reports {

struct ReportDefinition {
    std::string linkName;
    std::string displayName;
    // The form whose records the report lists; its display name is the
    // application's (the backend fills it in), and the report may title its
    // add and edit forms itself ("addTitle", "editTitle").
    std::string formLinkName;
    std::string formDisplayName;
    // The pattern the form writes its dates in (its "dateFormat"; the
    // backend fills it in): the store reads date columns' texts with it.
    std::string formDateFormat = "dd-MMM-yyyy";
    std::optional<std::string> addTitle;
    std::optional<std::string> editTitle;
    std::vector<Column> columns;
    std::vector<Filter> filters;
    std::vector<CustomFilter> customFilters;
    std::vector<CustomAction> customActions;
    std::vector<MenuItem> menuItems;
    DataBlock dataBlock;
    // The further blocks of a record's summary ("summaryBlocks"), after the
    // report's own block.
    std::vector<DataBlock> summaryBlocks;
    bool notificationEnabled = false;
    bool commentsEnabled = false;
    bool readOnlyComments = false;
    bool hasAggregateSummary = false;
    // Records show as the server's rendering of a print template.
    bool customSummary = false;
    // The record template's page set-up ("recordTemplate": margin,
    // portrait, pageSize), when the report prints from one.
    std::optional<RecordTemplate> recordTemplate;
    // Sample reports start with this many generated records, the same ones
    // on every device for the same seed.
    int seedCount = 0;
    unsigned seed = 0;
    // The sample texts to draw each column's generated values from: a JSON
    // object of column link name to a list of texts.
    std::string sampleValues;
    // A map report: the columns holding each record's latitude and longitude
    // in degrees, the map's settings ("map": {"latitude", "longitude",
    // "distance", "unit": "km" or "mi", "centre": [lat, lon]}) and its pins'
    // icon ("icon": {"name", "background", "color"}).
    struct MapSettings {
        std::string latitudeColumn;
        std::string longitudeColumn;
        MapComponentInfo info;
        std::optional<MapFormattingDetails> icon;
    };
    std::optional<MapSettings> map;
    // A calendar report ("calendar": {"start", "end", "title", "groupBy",
    // "firstWeekday" 0 Sunday to 6, "view" 0 month, 1 week, 2 day}): the
    // columns holding each record's start (and end), its title, and the
    // column whose values group the records, if any.
    struct CalendarSettings {
        std::string startColumn;
        std::optional<std::string> endColumn;
        std::string titleColumn;
        std::optional<std::string> groupColumn;
        int firstWeekday = 0;
        int initialView = 0;
    };
    std::optional<CalendarSettings> calendar;
    // A kanban report ("kanban": {"groupBy", "categories": [...], "recordsOf"}):
    // the single-select column whose values are the board's columns, those
    // values in board order ("-Select-" stands for records without one), and
    // the report whose sample records the board shows, when another seeds them.
    struct KanbanSettings {
        std::string groupColumn;
        std::vector<std::string> categories;
        std::optional<std::string> recordsOf;
    };
    std::optional<KanbanSettings> kanban;
    // The report that seeds the records this one lists ("recordsOf", or the
    // board's own), when another report over the same form seeds them: it
    // is seeded first, so a spreadsheet or summary over a form opened
    // before the form's list shows the same records.
    std::optional<std::string> recordsOf;

    const Column* column(const std::string& linkName) const;
    const Filter* filter(const std::string& linkName) const;
    const CustomFilter* customFilter(const std::string& identifier) const;

    // Fails with the document's first fault (what and where).
    static Result<ReportDefinition> decode(const std::string& json);
};

}  // namespace RIRavaRodidirov::Reports
