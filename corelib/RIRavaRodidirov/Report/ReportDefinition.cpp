/*
 * Turns the text of a report document into a ReportDefinition, or into an error that says which
 * member is wrong. decode() parses with a FilterValueCapture as the parser's callback, which takes
 * the filters' values out as they go by; decodeDefinition() then walks the remaining tree and
 * joins the two. Columns are decoded before whatever refers to them, because filters, data blocks,
 * map, calendar and kanban look names up or take defaults from the report built so far. The
 * helpers carry the path of the member they read and throw a Fault with it, which decode() turns
 * into a Result.
 */
#include "RIRavaRodidirov/Report/ReportDefinition.h"

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace RIRavaRodidirov::Reports {

namespace {

using jsonreading::Fault;
using nlohmann::json;
namespace jr = jsonreading;

// Only absence is a fault here; the caller checks what kind of value it got. The reference points
// into the document's tree and lasts as long as that does.
const json& member(const json& object, const char* key, const std::string& where) {
    const auto* value = jr::find(object, key);
    if (!value) throw Fault(where + ": \"" + key + "\" is missing");
    return *value;
}

// For members that must be there; optional ones are read with jr::text and its fallback.
std::string text(const json& object, const char* key, const std::string& where) {
    return jr::textValue(member(object, key, where), jr::memberPath(where, key));
}

int integerOr(const json& object, const char* key, const std::string& where, int fallback) {
    const auto value = jr::integer(object, key, where, fallback);
    // Checked before the cast, so 3000000000 is refused instead of turning into some other int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        jr::wrongMember(where, key, "a smaller whole number");
    return int(value);
}

// Names that become SQL parameters or path parts elsewhere stay plain.
std::string linkName(const json& object, const char* key, const std::string& where) {
    auto name = text(object, key, where);
    if (name.empty()) throw Fault(where + "." + key + ": empty link name");
    for (char c : name) {
        // Plain ASCII ranges rather than isalnum, so the locale plays no part and the bytes of a
        // non-ASCII letter are refused. "Order_2" passes; "Order-2" and "Order 2" do not.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) throw Fault(where + "." + key + ": \"" + name + "\" is not a plain link name");
    }
    return name;
}

Column decodeColumn(const json& entry, const std::string& where) {
    const int code = integerOr(entry, "type", where, 0);
    auto type = columnTypeFromRaw(code);
    // A missing type was read as 0 and goes through the same lookup as a given one.
    if (!type) throw Fault(where + ".type: " + std::to_string(code) + " is no column type");
    Column column(linkName(entry, "linkName", where), text(entry, "displayName", where), *type,
                  ColumnProperty{}, true, true, ColumnAccessType::standard);
    column.isHidden = jr::flag(entry, "hidden", where, false);
    column.kind = integerOr(entry, "kind", where, 0);
    // A null counts as absent: queryFlag then keeps the value it was constructed with, instead of
    // being set to false.
    if (const auto* queryFlag = jr::find(entry, "queryFlag"); queryFlag && !queryFlag->is_null())
        column.queryFlag = jr::flag(entry, "queryFlag", where, false);
    return column;
}

const std::map<std::string, MenuItem::Kind>& menuKinds() {
    // Held by a reference to a heap object that is never freed, so lookups still work while
    // statics are being destroyed.
    static const auto& kinds = *new const std::map<std::string, MenuItem::Kind>{
        {"customAction", MenuItem::Kind::customAction},
        {"add", MenuItem::Kind::add},
        {"edit", MenuItem::Kind::edit},
        {"delete", MenuItem::Kind::delete_},
        {"duplicate", MenuItem::Kind::duplicate},
        {"print", MenuItem::Kind::print},
        {"viewRecord", MenuItem::Kind::viewRecord},
        {"bulkEdit", MenuItem::Kind::bulkEdit},
        {"import", MenuItem::Kind::import},
        {"export", MenuItem::Kind::export_},
        // Stored definitions name the export by its older name.
        {"download", MenuItem::Kind::export_},
        {"pdf", MenuItem::Kind::pdf},
    };
    return kinds;
}

const std::map<std::string, MenuPosition>& menuPositions() {
    // The keys are the member names allowed under a data block's "menus".
    static const auto& positions = *new const std::map<std::string, MenuPosition>{
        {"header", MenuPosition::header},         {"footer", MenuPosition::footer},
        {"overflow", MenuPosition::overflowMenu}, {"tap", MenuPosition::rowTap},
        {"longPress", MenuPosition::longPress},   {"leftSwipe", MenuPosition::leftSwipe},
        {"rightSwipe", MenuPosition::rightSwipe},
    };
    return positions;
}

// Keeps the list's order. One unknown kind fails the whole document; the item is not skipped.
std::vector<MenuItem> decodeMenu(const json& list, const std::string& where) {
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto at = where + "[" + std::to_string(i) + "]";
        const auto kindName = text(list[i], "kind", at);
        auto kind = menuKinds().find(kindName);
        if (kind == menuKinds().end()) throw Fault(at + ".kind: \"" + kindName + "\" is no menu item kind");
        MenuItem item;
        item.kind = kind->second;
        item.name = jr::text(list[i], "name", at);
        // The workflow must be a plain link name, whereas the payload below may be any text.
        if (list[i].contains("workflow")) item.workflowLinkName = linkName(list[i], "workflow", at);
        if (list[i].contains("payload")) item.payload = text(list[i], "payload", at);
        items.push_back(std::move(item));
    }
    return items;
}

// Fills the leaf that matches the kind and leaves the other as constructed, so readers have to
// look at kind first.
OMLKit::PanelColumnViewProperties decodeElement(const json& entry, const std::string& where) {
    OMLKit::PanelColumnViewProperties element;
    const auto kind = text(entry, "kind", where);
    if (kind == "text") {
        OMLKit::PageText leaf;
        leaf.value = jr::text(entry, "text", where);
        leaf.fontSize = jr::number(entry, "fontSize", where, 14);
        const auto weight = jr::text(entry, "weight", where, "regular");
        // The three heavier weights all become bold. Any other word, "light" or a misspelt one,
        // gives regular text without a fault.
        leaf.bold = weight == "medium" || weight == "semibold" || weight == "bold";
        // The layout's colours stay text, as the page markup gives them.
        leaf.color = jr::text(entry, "color", where);
        leaf.upperCase = jr::flag(entry, "upperCase", where, false);
        element.kind = OMLKit::PanelColumnViewProperties::Kind::text;
        element.text = std::move(leaf);
    } else if (kind == "image") {
        OMLKit::ImageProperties leaf;
        // An image's value comes from the member named "text", as a text element's does.
        leaf.value = jr::text(entry, "text", where);
        leaf.color = jr::text(entry, "color", where);
        element.kind = OMLKit::PanelColumnViewProperties::Kind::image;
        element.image = std::move(leaf);
    } else {
        throw Fault(where + ".kind: \"" + kind + "\" is no element kind");
    }
    return element;
}

// A column's room around its elements, in points: {"top", "left", "bottom", "right"}, each optional.
OMLKit::EdgeInsets decodePadding(const json& column, const std::string& where) {
    OMLKit::EdgeInsets insets;
    const auto* found = jr::find(column, "padding");
    // No padding at all leaves the insets as constructed, and so does each side that is not given.
    if (!found) return insets;
    const auto& padding = jr::object(*found, where);
    const auto side = [&](const char* key, double& into) {
        const auto* value = jr::find(padding, key);
        if (!value) return;
        // The kind is tested before the number is read, so a text and a negative number such as -4
        // get the same message. 0 is allowed.
        if (!value->is_number() || jr::number(padding, key, where, 0) < 0)
            jr::wrongMember(where, key, "a number of points, not below 0,");
        into = jr::number(padding, key, where, 0);
    };
    side("top", insets.top);
    side("left", insets.left);
    side("bottom", insets.bottom);
    side("right", insets.right);
    return insets;
}

// Walks rows, columns and elements and extends the path at each level, so a fault names its exact
// place, such as "dataBlock.layout.rows[0].columns[1].elements[2].kind".
OMLKit::PagePanel decodePanel(const json& layout, const std::string& where) {
    OMLKit::PagePanel panel;
    const auto& rows = jr::array(layout, "rows", where);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        OMLKit::PanelRow row;
        const auto rowAt = where + ".rows[" + std::to_string(r) + "]";
        const auto& columns = jr::array(rows[r], "columns", rowAt);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::vector<OMLKit::PanelColumnViewProperties> leaves;
            const auto columnAt = rowAt + ".columns[" + std::to_string(c) + "]";
            const auto& elements = jr::array(columns[c], "elements", columnAt);
            for (std::size_t e = 0; e < elements.size(); ++e) {
                leaves.push_back(
                    decodeElement(elements[e], columnAt + ".elements[" + std::to_string(e) + "]"));
            }
            // The column is built from its elements alone; background and insets are set on it
            // afterwards, before it is moved into the row.
            auto column = OMLKit::PanelColumn::holding(std::move(leaves));
            column.bgColor = jr::text(columns[c], "background", columnAt);
            column.insets = decodePadding(columns[c], columnAt + ".padding");
            row.columns.push_back(std::move(column));
        }
        panel.rows.push_back(std::move(row));
    }
    return panel;
}

// The report passed in must already have its linkName, displayName and columns, since they are the
// defaults for viewID, title and the field list.
DataBlock decodeDataBlock(const json& entry, const ReportDefinition& report, const std::string& where) {
    jr::object(entry, where);
    DataBlock block;
    block.viewID = jr::text(entry, "viewID", where, report.linkName);
    // Naming a related view is what makes the block a related one; there is no separate flag for
    // it.
    if (entry.contains("related")) {
        block.isRelatedBlock = true;
        block.relatedViewLinkName = linkName(entry, "related", where);
    }
    block.isPanelBlock = jr::flag(entry, "panelInSummary", where, false);
    block.recordStyle = integerOr(entry, "recordStyle", where, 1);
    block.listOnly = jr::flag(entry, "listOnly", where, true);
    block.title = jr::text(entry, "title", where, report.displayName);
    // A text, not a flag: the default is the word "false".
    block.showHeader = jr::text(entry, "showHeader", where, "false");
    // Any word other than "summary" gives the list layout without a fault.
    block.layoutType = jr::text(entry, "layoutType", where, "list") == "summary"
                           ? DataBlock::LayoutType::summary
                           : DataBlock::LayoutType::list;
    if (const auto* layout = jr::find(entry, "layout"))
        block.panel = decodePanel(jr::object(*layout, where + ".layout"), where + ".layout");
    if (entry.contains("form")) block.formLinkName = linkName(entry, "form", where);
    if (entry.contains("linkField")) block.linkFieldName = linkName(entry, "linkField", where);
    // A null list is treated like a missing one and leads to all columns, while an empty list
    // stays empty and yields no fields.
    if (const auto* found = jr::find(entry, "fields"); found && !found->is_null()) {
        std::vector<LayoutFieldType> fields;
        const auto& list = jr::array(entry, "fields", where);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto at = where + ".fields[" + std::to_string(i) + "]";
            jr::object(list[i], at);
            // An entry with both members is read as a custom action; without "customAction" the
            // "column" is required.
            if (list[i].contains("customAction")) {
                fields.push_back(LayoutFieldType::customAction(jr::text(list[i], "title", at),
                                                               linkName(list[i], "customAction", at)));
            } else {
                fields.push_back(LayoutFieldType::column(linkName(list[i], "column", at)));
            }
        }
        block.layoutFields = std::move(fields);
    } else {
        // Without a field list the grid shows every column.
        std::vector<LayoutFieldType> fields;
        // In the report's column order, hidden columns included.
        for (const auto& column : report.columns) fields.push_back(LayoutFieldType::column(column.linkName));
        block.layoutFields = std::move(fields);
    }
    if (const auto* menus = jr::optionalObject(entry, "menus", where)) {
        for (const auto& [name, list] : menus->items()) {
            auto position = menuPositions().find(name);
            if (position == menuPositions().end())
                throw Fault(where + ".menus: \"" + name + "\" is no menu position");
            // The list is fetched again by name so that jr::array can check its kind and report
            // its path.
            block.menuActions[position->second] =
                decodeMenu(jr::array(*menus, name.c_str(), where + ".menus"), where + ".menus." + name);
        }
    }
    return block;
}

double mapDegrees(const json& value, const std::string& where, double limit) {
    const double degrees = jr::numberValue(value, where);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The limits themselves pass: with a limit of 90, 90 is taken and 90.5 is not.
    if (!(degrees >= -limit && degrees <= limit)) throw Fault(where + ": out of range");
    return degrees;
}

// Needs the report's columns decoded already, because each column named here must be one of them.
ReportDefinition::CalendarSettings decodeCalendarSettings(const json& entry, const ReportDefinition& report) {
    if (!entry.is_object()) throw Fault("report.calendar: an object is expected");
    ReportDefinition::CalendarSettings calendar;
    calendar.startColumn = linkName(entry, "start", "report.calendar");
    calendar.titleColumn = linkName(entry, "title", "report.calendar");
    if (entry.contains("end")) calendar.endColumn = linkName(entry, "end", "report.calendar");
    if (entry.contains("groupBy")) calendar.groupColumn = linkName(entry, "groupBy", "report.calendar");
    // Start and title are required, so they are looked up unconditionally; the optional end and
    // group columns below are looked up only when given.
    for (const auto* column : {&calendar.startColumn, &calendar.titleColumn}) {
        if (!report.column(*column)) throw Fault("report.calendar: no column \"" + *column + "\"");
    }
    for (const auto* column : {&calendar.endColumn, &calendar.groupColumn}) {
        if (*column && !report.column(**column))
            throw Fault("report.calendar: no column \"" + **column + "\"");
    }
    calendar.firstWeekday = integerOr(entry, "firstWeekday", "report.calendar", 0);
    // A missing weekday is 0 and passes; 7 is refused, not wrapped round to 0.
    if (calendar.firstWeekday < 0 || calendar.firstWeekday > 6)
        throw Fault("report.calendar.firstWeekday: 0 to 6 expected");
    calendar.initialView = integerOr(entry, "view", "report.calendar", 0);
    if (calendar.initialView < 0 || calendar.initialView > 2)
        throw Fault("report.calendar.view: 0 to 2 expected");
    return calendar;
}

ReportDefinition::KanbanSettings decodeKanbanSettings(const json& entry, const ReportDefinition& report) {
    if (!entry.is_object()) throw Fault("report.kanban: an object is expected");
    ReportDefinition::KanbanSettings kanban;
    kanban.groupColumn = linkName(entry, "groupBy", "report.kanban");
    if (!report.column(kanban.groupColumn))
        throw Fault("report.kanban: no column \"" + kanban.groupColumn + "\"");
    const auto& categories = member(entry, "categories", "report.kanban");
    // At least one category is required, so a missing, empty or wrongly typed "categories" ends in
    // a fault.
    if (!categories.is_array() || categories.empty())
        throw Fault("report.kanban.categories: a list of texts is expected");
    for (const auto& category : categories) {
        // The kind is tested first because textValue() faults on anything but a text with a
        // message of its own. This way a number and an empty text are reported alike.
        if (!category.is_string() || jr::textValue(category, "report.kanban.categories").empty())
            throw Fault("report.kanban.categories: a list of texts is expected");
        const auto text = jr::textValue(category, "report.kanban.categories");
        // Compared exactly, so "Open" and "open" are two categories. The document's order is kept.
        if (std::find(kanban.categories.begin(), kanban.categories.end(), text) != kanban.categories.end())
            throw Fault("report.kanban.categories: \"" + text + "\" is listed twice");
        kanban.categories.push_back(text);
    }
    // Also serves as the report's recordsOf when the document gives none at the top level.
    if (entry.contains("recordsOf")) kanban.recordsOf = linkName(entry, "recordsOf", "report.kanban");
    return kanban;
}

ReportDefinition::MapSettings decodeMapSettings(const json& entry, const ReportDefinition& report) {
    if (!entry.is_object()) throw Fault("report.map: an object is expected");
    ReportDefinition::MapSettings map;
    map.latitudeColumn = linkName(entry, "latitude", "report.map");
    map.longitudeColumn = linkName(entry, "longitude", "report.map");
    // Both coordinates must be columns of the report, which therefore has to have its columns by
    // now.
    for (const auto* column : {&map.latitudeColumn, &map.longitudeColumn}) {
        if (!report.column(*column)) throw Fault("report.map: no column \"" + *column + "\"");
    }
    const auto& distance = member(entry, "distance", "report.map");
    // Must be above 0: both 0 and -5 are refused. There is no default distance.
    if (!distance.is_number() || !(jr::numberValue(distance, "report.map.distance") > 0))
        throw Fault("report.map.distance: a positive number is expected");
    map.info.distance = jr::numberValue(distance, "report.map.distance");
    const auto unit = jr::text(entry, "unit", "report.map", "km");
    if (unit != "km" && unit != "mi") throw Fault("report.map.unit: \"km\" or \"mi\" expected");
    // Only "km" and "mi" get this far, so whatever is not "km" is miles.
    map.info.unit =
        unit == "km" ? MapComponentInfo::DistanceUnit::kilometres : MapComponentInfo::DistanceUnit::miles;
    if (const auto* found = jr::find(entry, "centre")) {
        const auto& centre = *found;
        if (!centre.is_array() || centre.size() != 2) throw Fault("report.map.centre: [lat, lon] expected");
        // Set before the coordinates are checked, which does no harm: a fault in them abandons the
        // whole settings object, so no half-filled centre gets out.
        map.info.hasFixedCentre = true;
        // Latitude comes first in the pair, within 90 degrees either way, then longitude within
        // 180.
        map.info.latitude = mapDegrees(centre[0], "report.map.centre[0]", 90);
        map.info.longitude = mapDegrees(centre[1], "report.map.centre[1]", 180);
    }
    if (const auto* found = jr::find(entry, "icon")) {
        const auto& icon = jr::object(*found, "report.map.icon");
        MapFormattingDetails details;
        // Each part of the icon is optional, and one left out keeps its default in the details.
        if (icon.contains("name")) details.iconName = text(icon, "name", "report.map.icon");
        if (icon.contains("background")) details.iconBGColor = text(icon, "background", "report.map.icon");
        if (icon.contains("color")) details.iconColor = text(icon, "color", "report.map.icon");
        map.icon = details;
    }
    return map;
}

// A filter may list millions of values: they are taken from the parser as it
// meets them (top-level "filters", each one's "values"), never held in the
// document's tree beside the values decoded from them. The tree keeps each
// list empty, so its shape is still checked where it stood.
class FilterValueCapture {
public:
    // What was taken from one filter's "values": the texts in blocks, and the first entry that
    // cannot be used, kept so that the fault can be raised later with its path.
    struct Listed {
        // In blocks, each freed once moved: no list twice its size is held
        // while it grows or is handed over. The blocks grow with the list up
        // to 64 MB, past the size the allocator keeps for reuse: a block
        // freed goes back to the system while the list is handed over.
        std::vector<std::vector<FilterValue>> blocks;
        // Counts every entry taken, text or not, which is why it can serve as an entry's place in
        // the list.
        std::size_t count = 0;
        // The first value that is no text, and its place in the list.
        std::optional<std::pair<std::size_t, json>> firstNotText;
    };

    // Called by the parser for each event with its nesting depth. In {"filters": [{"values":
    // ["a"]}]} the key "filters" and its list are at depth 1, the filter at 2, its keys and the
    // "values" list at 3, and "a" at 4. The result is false only for entries taken here, which
    // keeps them out of the tree.
    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
        // The key is remembered because the event that opens its value does not carry it.
        if (depth == 1 && event == Event::key) {
            m_topKey = parsed.get_ref<const std::string&>();  // a key is a text
            // A repeated member keeps its last value, as the tree does.
            if (m_topKey == "filters") m_listed.clear();
        } else if (depth == 1 && m_topKey == "filters" && event == Event::array_start) {
            m_inFilters = true;
            // Restarts for each "filters" list, so the numbers match the positions in the list the
            // tree ends up with.
            m_filters = 0;
        } else if (depth == 1 && event == Event::array_end) {
            // Without this, objects in a later top-level list, such as "columns", would be counted
            // as filters.
            m_inFilters = false;
        } else if (depth == 2 && m_inFilters &&
                   (event == Event::value || event == Event::object_start || event == Event::array_start)) {
            // Every entry uses up a number, even one that is no object, to stay in step with the
            // tree: in [5, {...}] the object is filter 1. Only an object opens a filter.
            const std::size_t index = m_filters++;
            m_filter = event == Event::object_start ? std::optional(index) : std::nullopt;
        } else if (depth == 2 && event == Event::object_end) {
            // Objects nested inside a filter close at a greater depth and leave it open.
            m_filter.reset();
        } else if (depth == 3 && m_filter && event == Event::key) {
            m_filterKey = parsed.get_ref<const std::string&>();
            // A repeated "values" drops what the earlier one gave, even if the new one turns out
            // not to be a list.
            if (m_filterKey == "values") m_listed.erase(*m_filter);
        } else if (depth == 3 && m_filter && m_filterKey == "values" && event == Event::array_start) {
            // Makes an entry for an empty list as well. The pointer stays good while other filters
            // are added, since a std::map does not move its elements.
            m_into = &m_listed[*m_filter];
        } else if (depth == 3 && event == Event::array_end) {
            // Ends the taking, so entries of the filter's other lists stay in the tree.
            m_into = nullptr;
        } else if (depth == 4 && m_into &&
                   (event == Event::value || event == Event::object_end || event == Event::array_end)) {
            // An object or list among the values is taken whole when it closes; its inner parts
            // lie deeper than 4 and pass through until then.
            take(parsed);
            return false;
        }
        return true;
    }

    // Hands a filter's values over once: the entry is removed, so asking again gives nothing, as
    // does a filter whose "values" was no list.
    std::optional<Listed> listedFor(std::size_t filter) {
        auto found = m_listed.find(filter);
        if (found == m_listed.end()) return std::nullopt;
        Listed listed = std::move(found->second);
        m_listed.erase(found);
        return listed;
    }

private:
    // Both sizes count values, not bytes: 4096 and 1048576.
    static constexpr std::size_t kFirstBlock = std::size_t{1} << 12;
    static constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

    // Runs only while m_into points at an open "values" list. For ["a", 5, "b"] it keeps two
    // texts, notes 5 at place 1 and ends with a count of 3.
    void take(json& value) {
        Listed& listed = *m_into;
        if (!value.is_string()) {
            // Only the first one matters, as decoding stops at it; later ones are merely counted.
            if (!listed.firstNotText) listed.firstNotText.emplace(listed.count, std::move(value));
        } else {
            // A new block is begun when the last one is full, so push_back never reallocates and
            // copies the values held.
            if (listed.blocks.empty() || listed.blocks.back().size() == listed.blocks.back().capacity()) {
                listed.blocks.emplace_back();
                // Each block is as large as all before it together, within the limits. With texts
                // only and exact reserves that is 4096, 4096, 8192, 16384 and so on, up to 1048576
                // each.
                listed.blocks.back().reserve(std::clamp(listed.count, kFirstBlock, kLargestBlock));
            }
            std::string& text = value.get_ref<std::string&>();
            // Braces evaluate from left to right: the text is copied for the first member and only
            // then moved into the second. The other order would copy an emptied string.
            listed.blocks.back().push_back({text, std::move(text)});
        }
        ++listed.count;
    }

    // Keyed by the filter's position in "filters", the number decodeDefinition() asks with.
    std::map<std::size_t, Listed> m_listed;
    std::string m_topKey;
    std::string m_filterKey;
    bool m_inFilters = false;
    // Entries of "filters" met so far, and so the number of the next one.
    std::size_t m_filters = 0;
    // The filter now open; none between filters and for an entry that is no object.
    std::optional<std::size_t> m_filter;
    // Points into m_listed while a "values" list is open and is null otherwise, so it must be
    // cleared before that entry is erased.
    Listed* m_into = nullptr;
};

// `captured` must come from the same parse as `doc`, since its values are matched to the filters
// by position. It is emptied on the way.
ReportDefinition decodeDefinition(const json& doc, FilterValueCapture& captured) {
    if (!doc.is_object()) throw Fault("the report document is not an object");
    ReportDefinition report;
    report.linkName = linkName(doc, "linkName", "report");
    report.displayName = text(doc, "displayName", "report");
    report.formLinkName = linkName(doc, "form", "report");
    for (auto [key, title] :
         {std::pair{"addTitle", &report.addTitle}, std::pair{"editTitle", &report.editTitle}}) {
        // A title that is not given keeps the report's default.
        if (doc.contains(key)) *title = text(doc, key, "report");
    }
    const auto& columns = member(doc, "columns", "report");
    if (!columns.is_array() || columns.empty()) throw Fault("report.columns: a non-empty list is expected");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto column = decodeColumn(columns[i], "report.columns[" + std::to_string(i) + "]");
        // Looked up among the columns added so far. Unique names mean that column() has one
        // possible answer for each.
        if (report.column(column.linkName)) throw Fault("report.columns: \"" + column.linkName + "\" twice");
        report.columns.push_back(std::move(column));
    }
    const auto& filters = jr::array(doc, "filters", "report");
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const auto at = "report.filters[" + std::to_string(i) + "]";
        Filter filter;
        filter.linkName = linkName(filters[i], "linkName", at);
        // A filter must belong to a column of the report, so the columns have to be complete by
        // now.
        if (!report.column(filter.linkName)) throw Fault(at + ": no column \"" + filter.linkName + "\"");
        filter.displayName = text(filters[i], "displayName", at);
        const auto& values = jr::array(filters[i], "values", at);
        // Values taken during parsing come first, followed by any still in the tree.
        if (auto listed = captured.listedFor(i)) {
            // textValue() is called for its fault alone: for ["a", 5] in the first filter it names
            // report.filters[0].values[1].
            if (listed->firstNotText)
                jr::textValue(listed->firstNotText->second,
                              at + ".values[" + std::to_string(listed->firstNotText->first) + "]");
            // The full size is reserved once, so appending the blocks does not regrow the vector.
            filter.values.reserve(listed->count + values.size());
            for (auto& block : listed->blocks) {
                std::move(block.begin(), block.end(), std::back_inserter(filter.values));
                // Swapping with an empty vector gives the block's memory back at once; clear()
                // would keep its capacity.
                std::vector<FilterValue>().swap(block);
            }
        } else {
            filter.values.reserve(values.size());
        }
        for (std::size_t v = 0; v < values.size(); ++v) {
            // A filter may list millions of values: the place is spelled out
            // only for the one that is no text.
            if (!values[v].is_string()) jr::textValue(values[v], at + ".values[" + std::to_string(v) + "]");
            const auto& value = values[v].get_ref<const std::string&>();
            // Both members get the same text, as the document gives one text per value.
            filter.values.push_back({value, value});
        }
        report.filters.push_back(std::move(filter));
    }
    const auto& customFilters = jr::array(doc, "customFilters", "report");
    for (std::size_t i = 0; i < customFilters.size(); ++i) {
        const auto at = "report.customFilters[" + std::to_string(i) + "]";
        CustomFilter filter;
        filter.identifier = linkName(customFilters[i], "id", at);
        filter.name = text(customFilters[i], "name", at);
        const auto& conditions = jr::array(customFilters[i], "conditions", at);
        for (std::size_t c = 0; c < conditions.size(); ++c) {
            const auto where = at + ".conditions[" + std::to_string(c) + "]";
            const auto column = linkName(conditions[c], "column", where);
            if (!report.column(column)) throw Fault(where + ": no column \"" + column + "\"");
            // A missing operator is read as 18 and looked up like a given one; a number that maps
            // to no operator is a fault.
            auto op = searchOperatorFromRaw(integerOr(conditions[c], "operator", where, 18));
            if (!op) throw Fault(where + ".operator: no search operator");
            std::vector<std::string> values;
            const auto& texts = jr::array(conditions[c], "values", where);
            for (std::size_t v = 0; v < texts.size(); ++v)
                values.push_back(jr::textValue(texts[v], where + ".values[" + std::to_string(v) + "]"));
            filter.conditions.push_back({column, *op, std::move(values)});
        }
        report.customFilters.push_back(std::move(filter));
    }
    const auto& actions = jr::array(doc, "customActions", "report");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const auto at = "report.customActions[" + std::to_string(i) + "]";
        CustomAction action;
        action.linkName = linkName(actions[i], "linkName", at);
        action.displayName = text(actions[i], "displayName", at);
        // Without a confirmation the message keeps its default.
        if (actions[i].contains("confirmation"))
            action.confirmationMessage = text(actions[i], "confirmation", at);
        report.customActions.push_back(std::move(action));
    }
    report.menuItems = decodeMenu(jr::array(doc, "menu", "report"), "report.menu");
    const auto* dataBlock = jr::find(doc, "dataBlock");
    // A missing block is decoded as an empty object and so gets every default: list layout, the
    // report's title and all of its columns.
    report.dataBlock = decodeDataBlock(dataBlock ? *dataBlock : json::object(), report, "dataBlock");
    const auto& summaryBlocks = jr::array(doc, "summaryBlocks", "report");
    for (std::size_t i = 0; i < summaryBlocks.size(); ++i) {
        auto block =
            decodeDataBlock(summaryBlocks[i], report, "report.summaryBlocks[" + std::to_string(i) + "]");
        // decodeDataBlock() would give each unnamed block the report's own linkName. Numbering
        // from 1 keeps them apart: in a report "Orders" the second block becomes "Orders_2".
        if (!summaryBlocks[i].contains("viewID"))
            block.viewID = report.linkName + "_" + std::to_string(i + 1);
        // A related block without the field that links it is refused here instead of being passed
        // on incomplete.
        if (block.isRelatedBlock && !block.linkFieldName)
            throw Fault("report.summaryBlocks[" + std::to_string(i) +
                        "]: a related block needs a \"linkField\"");
        report.summaryBlocks.push_back(std::move(block));
    }
    report.notificationEnabled = jr::flag(doc, "notifications", "report", false);
    report.commentsEnabled = jr::flag(doc, "comments", "report", false);
    report.readOnlyComments = jr::flag(doc, "readOnlyComments", "report", false);
    report.hasAggregateSummary = jr::flag(doc, "aggregateSummary", "report", false);
    report.customSummary = jr::flag(doc, "customSummary", "report", false);
    // Set only when the document has one; inside it, a missing "portrait" means portrait.
    if (const auto* page = jr::optionalObject(doc, "recordTemplate", "report")) {
        const std::string at = "report.recordTemplate";
        report.recordTemplate =
            RecordTemplate{jr::text(*page, "margin", at), jr::flag(*page, "portrait", at, true),
                           jr::text(*page, "pageSize", at)};
    }
    // These three look up column names in the report, so they come after the columns.
    if (const auto* map = jr::find(doc, "map")) report.map = decodeMapSettings(*map, report);
    if (const auto* calendar = jr::find(doc, "calendar"))
        report.calendar = decodeCalendarSettings(*calendar, report);
    if (const auto* kanban = jr::find(doc, "kanban")) report.kanban = decodeKanbanSettings(*kanban, report);
    // The report's own "recordsOf" wins; the kanban's is used only when the report has none.
    if (doc.contains("recordsOf")) {
        report.recordsOf = linkName(doc, "recordsOf", "report");
    } else if (report.kanban) {
        report.recordsOf = report.kanban->recordsOf;
    }
    if (const auto* seed = jr::optionalObject(doc, "seed", "report")) {
        report.seedCount = integerOr(*seed, "count", "report.seed", 0);
        // Not read with integerOr(), which stops at the largest int: a seed may go up to the
        // largest unsigned, 4294967295 where that has 32 bits.
        const auto number = jr::integer(*seed, "seed", "report.seed", 0);
        if (number < 0 || number > std::numeric_limits<unsigned>::max())
            jr::wrongMember(
                "report.seed", "seed",
                "a whole number from 0 to " + std::to_string(std::numeric_limits<unsigned>::max()));
        // Exact, as the range was checked just above.
        report.seed = unsigned(number);
        // Bounds how many records a document can ask for; both ends are allowed.
        if (report.seedCount < 0 || report.seedCount > 100000)
            throw Fault("report.seed.count: 0 to 100000 expected");
        if (const auto* values = jr::optionalObject(*seed, "values", "report.seed"))
            report.sampleValues = values->dump();
    }
    return report;
}

}  // namespace

// A linear search that gives null when nothing matches. The pointer goes into `columns` and is
// lost once that vector changes or the definition goes.
const Column* ReportDefinition::column(const std::string& name) const {
    for (const auto& column : columns) {
        if (column.linkName == name) return &column;
    }
    return nullptr;
}

// Finds a filter by its column's link name; the first match is returned.
const Filter* ReportDefinition::filter(const std::string& name) const {
    for (const auto& filter : filters) {
        if (filter.linkName == name) return &filter;
    }
    return nullptr;
}

// Matches the identifier, not the name shown.
const CustomFilter* ReportDefinition::customFilter(const std::string& identifier) const {
    for (const auto& filter : customFilters) {
        if (filter.identifier == identifier) return &filter;
    }
    return nullptr;
}

Result<ReportDefinition> ReportDefinition::decode(const std::string& document) {
    // The decoding below and the seed values written back recurse per level;
    // a NUL would end nlohmann's read early and leave what follows unread.
    if (auto refused = jsonreading::refusedBeforeParsing(document, "The report document"))
        return Base::makeUnexpected(std::move(*refused));
    FilterValueCapture captured;
    // json::parse takes the callback by value, so std::ref makes it fill `captured` and not a
    // copy. The last argument turns exceptions off: a syntax error gives a discarded value, tested
    // next.
    const json doc = json::parse(document, std::ref(captured), false);
    if (doc.is_discarded())
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>(std::string("The report document is not JSON.")));
    try {
        // The definition owns copies of what it needs, so nothing in it points into `doc` once
        // this returns.
        return decodeDefinition(doc, captured);
    } catch (const Fault& fault) {
        // The document's own fault (a seed past its count, say): the screen
        // tells it rather than asking to try again.
        return Base::makeUnexpected(Base::makeError<PlexoraError::CommonError>(
            PlexoraError::CommonError::Case::data, PlexoraError::CommonError::invalidInputDetail,
            std::string("The report document is invalid: ") + fault.what()));
    } catch (const json::exception& error) {
        // Errors nlohmann raises itself, such as reading a member of a value that is no object,
        // carry no path of ours and become a general error.
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            std::string("The report document is invalid: ") + error.what()));
    }
}

}  // namespace RIRavaRodidirov::Reports
