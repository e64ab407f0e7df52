#include "RIRavaRodidirov/Report/ReportDefinition.h"

#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace RIRavaRodidirov::Reports {

namespace {

using nlohmann::json;

// A fault in the document, with where it is.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw Fault(where + ": \"" + key + "\" is missing");
    return object.at(key);
}

std::string text(const json& object, const char* key, const std::string& where) {
    const auto& value = member(object, key, where);
    if (!value.is_string()) throw Fault(where + "." + key + ": a text is expected");
    return value.get<std::string>();
}

std::string textOr(const json& object, const char* key, const std::string& fallback) {
    if (!object.contains(key) || !object.at(key).is_string()) return fallback;
    return object.at(key).get<std::string>();
}

bool flag(const json& object, const char* key, bool fallback) {
    if (!object.contains(key) || !object.at(key).is_boolean()) return fallback;
    return object.at(key).get<bool>();
}

int integerOr(const json& object, const char* key, int fallback) {
    if (!object.contains(key) || !object.at(key).is_number_integer()) return fallback;
    return object.at(key).get<int>();
}

const json& arrayOrEmpty(const json& object, const char* key) {
    static const json empty = json::array();
    if (!object.contains(key) || !object.at(key).is_array()) return empty;
    return object.at(key);
}

// Names that become SQL parameters or path parts elsewhere stay plain.
std::string linkName(const json& object, const char* key, const std::string& where) {
    auto name = text(object, key, where);
    if (name.empty()) throw Fault(where + "." + key + ": empty link name");
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) throw Fault(where + "." + key + ": \"" + name + "\" is not a plain link name");
    }
    return name;
}

Column decodeColumn(const json& entry, const std::string& where) {
    const int code = integerOr(entry, "type", 0);
    auto type = columnTypeFromRaw(code);
    if (!type) throw Fault(where + ".type: " + std::to_string(code) + " is no column type");
    Column column(linkName(entry, "linkName", where), text(entry, "displayName", where), *type,
                  ColumnProperty{}, true, true, ColumnAccessType::standard);
    column.isHidden = flag(entry, "hidden", false);
    column.kind = integerOr(entry, "kind", 0);
    if (entry.contains("queryFlag") && entry.at("queryFlag").is_boolean())
        column.queryFlag = entry.at("queryFlag").get<bool>();
    return column;
}

const std::map<std::string, MenuItem::Kind>& menuKinds() {
    static const std::map<std::string, MenuItem::Kind> kinds{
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
    static const std::map<std::string, MenuPosition> positions{
        {"header", MenuPosition::header},         {"footer", MenuPosition::footer},
        {"overflow", MenuPosition::overflowMenu}, {"tap", MenuPosition::rowTap},
        {"longPress", MenuPosition::longPress},   {"leftSwipe", MenuPosition::leftSwipe},
        {"rightSwipe", MenuPosition::rightSwipe},
    };
    return positions;
}

std::vector<MenuItem> decodeMenu(const json& list, const std::string& where) {
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto at = where + "[" + std::to_string(i) + "]";
        const auto kindName = text(list[i], "kind", at);
        auto kind = menuKinds().find(kindName);
        if (kind == menuKinds().end()) throw Fault(at + ".kind: \"" + kindName + "\" is no menu item kind");
        MenuItem item;
        item.kind = kind->second;
        item.name = textOr(list[i], "name", "");
        if (list[i].contains("workflow")) item.workflowLinkName = linkName(list[i], "workflow", at);
        if (list[i].contains("payload")) item.payload = text(list[i], "payload", at);
        items.push_back(std::move(item));
    }
    return items;
}

// The layout's colours stay text, as the page markup gives them.
std::optional<std::string> colourText(const json& object, const char* key) {
    if (!object.contains(key) || !object.at(key).is_string()) return std::nullopt;
    return object.at(key).get<std::string>();
}

OMLKit::PanelColumnViewProperties decodeElement(const json& entry, const std::string& where) {
    OMLKit::PanelColumnViewProperties element;
    const auto kind = text(entry, "kind", where);
    if (kind == "text") {
        OMLKit::PageText leaf;
        leaf.value = textOr(entry, "text", "");
        leaf.fontSize = entry.contains("fontSize") && entry.at("fontSize").is_number()
                            ? entry.at("fontSize").get<double>()
                            : 14;
        const auto weight = textOr(entry, "weight", "regular");
        leaf.bold = weight == "medium" || weight == "semibold" || weight == "bold";
        leaf.color = colourText(entry, "color").value_or("");
        leaf.upperCase = flag(entry, "upperCase", false);
        element.kind = OMLKit::PanelColumnViewProperties::Kind::text;
        element.text = std::move(leaf);
    } else if (kind == "image") {
        OMLKit::ImageProperties leaf;
        leaf.value = textOr(entry, "text", "");
        leaf.color = colourText(entry, "color").value_or("");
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
    if (!column.contains("padding")) return insets;
    const auto& padding = column.at("padding");
    if (!padding.is_object()) throw Fault(where + ": an object is expected");
    const auto side = [&](const char* key, double& into) {
        if (!padding.contains(key)) return;
        const auto& value = padding.at(key);
        if (!value.is_number() || value.get<double>() < 0)
            throw Fault(where + "." + key + ": a number of points, not below 0, is expected");
        into = value.get<double>();
    };
    side("top", insets.top);
    side("left", insets.left);
    side("bottom", insets.bottom);
    side("right", insets.right);
    return insets;
}

OMLKit::PagePanel decodePanel(const json& layout, const std::string& where) {
    OMLKit::PagePanel panel;
    const auto& rows = arrayOrEmpty(layout, "rows");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        OMLKit::PanelRow row;
        const auto& columns = arrayOrEmpty(rows[r], "columns");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::vector<OMLKit::PanelColumnViewProperties> leaves;
            const auto& elements = arrayOrEmpty(columns[c], "elements");
            for (std::size_t e = 0; e < elements.size(); ++e) {
                leaves.push_back(decodeElement(elements[e], where + ".rows[" + std::to_string(r) +
                                                                "].columns[" + std::to_string(c) +
                                                                "].elements[" + std::to_string(e) + "]"));
            }
            auto column = OMLKit::PanelColumn::holding(std::move(leaves));
            column.bgColor = colourText(columns[c], "background").value_or("");
            column.insets = decodePadding(columns[c], where + ".rows[" + std::to_string(r) + "].columns[" +
                                                          std::to_string(c) + "].padding");
            row.columns.push_back(std::move(column));
        }
        panel.rows.push_back(std::move(row));
    }
    return panel;
}

DataBlock decodeDataBlock(const json& entry, const ReportDefinition& report) {
    DataBlock block;
    block.viewID = textOr(entry, "viewID", report.linkName);
    if (entry.contains("related")) {
        block.isRelatedBlock = true;
        block.relatedViewLinkName = linkName(entry, "related", "dataBlock");
    }
    block.isPanelBlock = flag(entry, "panelInSummary", false);
    block.recordStyle = integerOr(entry, "recordStyle", 1);
    block.listOnly = flag(entry, "listOnly", true);
    block.title = textOr(entry, "title", report.displayName);
    block.showHeader = textOr(entry, "showHeader", "false");
    block.layoutType = textOr(entry, "layoutType", "list") == "summary" ? DataBlock::LayoutType::summary
                                                                        : DataBlock::LayoutType::list;
    if (entry.contains("layout")) block.panel = decodePanel(entry.at("layout"), "dataBlock.layout");
    if (entry.contains("form")) block.formLinkName = linkName(entry, "form", "dataBlock");
    if (entry.contains("linkField")) block.linkFieldName = linkName(entry, "linkField", "dataBlock");
    if (entry.contains("fields") && entry.at("fields").is_array()) {
        std::vector<LayoutFieldType> fields;
        const auto& list = entry.at("fields");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto at = "dataBlock.fields[" + std::to_string(i) + "]";
            if (list[i].contains("customAction")) {
                fields.push_back(LayoutFieldType::customAction(textOr(list[i], "title", ""),
                                                               linkName(list[i], "customAction", at)));
            } else {
                fields.push_back(LayoutFieldType::column(linkName(list[i], "column", at)));
            }
        }
        block.layoutFields = std::move(fields);
    } else {
        // Without a field list the grid shows every column.
        std::vector<LayoutFieldType> fields;
        for (const auto& column : report.columns) fields.push_back(LayoutFieldType::column(column.linkName));
        block.layoutFields = std::move(fields);
    }
    if (entry.contains("menus") && entry.at("menus").is_object()) {
        for (const auto& [name, list] : entry.at("menus").items()) {
            auto position = menuPositions().find(name);
            if (position == menuPositions().end())
                throw Fault("dataBlock.menus: \"" + name + "\" is no menu position");
            if (!list.is_array()) throw Fault("dataBlock.menus." + name + ": a list is expected");
            block.menuActions[position->second] = decodeMenu(list, "dataBlock.menus." + name);
        }
    }
    return block;
}

double mapDegrees(const json& value, const std::string& where, double limit) {
    if (!value.is_number()) throw Fault(where + ": a number is expected");
    const double degrees = value.get<double>();
    if (!(degrees >= -limit && degrees <= limit)) throw Fault(where + ": out of range");
    return degrees;
}

ReportDefinition::CalendarSettings decodeCalendarSettings(const json& entry, const ReportDefinition& report) {
    if (!entry.is_object()) throw Fault("report.calendar: an object is expected");
    ReportDefinition::CalendarSettings calendar;
    calendar.startColumn = linkName(entry, "start", "report.calendar");
    calendar.titleColumn = linkName(entry, "title", "report.calendar");
    if (entry.contains("end")) calendar.endColumn = linkName(entry, "end", "report.calendar");
    if (entry.contains("groupBy")) calendar.groupColumn = linkName(entry, "groupBy", "report.calendar");
    for (const auto* column : {&calendar.startColumn, &calendar.titleColumn}) {
        if (!report.column(*column)) throw Fault("report.calendar: no column \"" + *column + "\"");
    }
    for (const auto* column : {&calendar.endColumn, &calendar.groupColumn}) {
        if (*column && !report.column(**column))
            throw Fault("report.calendar: no column \"" + **column + "\"");
    }
    calendar.firstWeekday = integerOr(entry, "firstWeekday", 0);
    if (calendar.firstWeekday < 0 || calendar.firstWeekday > 6)
        throw Fault("report.calendar.firstWeekday: 0 to 6 expected");
    calendar.initialView = integerOr(entry, "view", 0);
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
    if (!categories.is_array() || categories.empty())
        throw Fault("report.kanban.categories: a list of texts is expected");
    for (const auto& category : categories) {
        if (!category.is_string() || category.get<std::string>().empty())
            throw Fault("report.kanban.categories: a list of texts is expected");
        const auto text = category.get<std::string>();
        if (std::find(kanban.categories.begin(), kanban.categories.end(), text) != kanban.categories.end())
            throw Fault("report.kanban.categories: \"" + text + "\" is listed twice");
        kanban.categories.push_back(text);
    }
    if (entry.contains("recordsOf")) kanban.recordsOf = linkName(entry, "recordsOf", "report.kanban");
    return kanban;
}

ReportDefinition::MapSettings decodeMapSettings(const json& entry, const ReportDefinition& report) {
    if (!entry.is_object()) throw Fault("report.map: an object is expected");
    ReportDefinition::MapSettings map;
    map.latitudeColumn = linkName(entry, "latitude", "report.map");
    map.longitudeColumn = linkName(entry, "longitude", "report.map");
    for (const auto* column : {&map.latitudeColumn, &map.longitudeColumn}) {
        if (!report.column(*column)) throw Fault("report.map: no column \"" + *column + "\"");
    }
    const auto& distance = member(entry, "distance", "report.map");
    if (!distance.is_number() || !(distance.get<double>() > 0))
        throw Fault("report.map.distance: a positive number is expected");
    map.info.distance = distance.get<double>();
    const auto unit = textOr(entry, "unit", "km");
    if (unit != "km" && unit != "mi") throw Fault("report.map.unit: \"km\" or \"mi\" expected");
    map.info.unit =
        unit == "km" ? MapComponentInfo::DistanceUnit::kilometres : MapComponentInfo::DistanceUnit::miles;
    if (entry.contains("centre")) {
        const auto& centre = entry.at("centre");
        if (!centre.is_array() || centre.size() != 2) throw Fault("report.map.centre: [lat, lon] expected");
        map.info.hasFixedCentre = true;
        map.info.latitude = mapDegrees(centre[0], "report.map.centre[0]", 90);
        map.info.longitude = mapDegrees(centre[1], "report.map.centre[1]", 180);
    }
    if (entry.contains("icon")) {
        const auto& icon = entry.at("icon");
        if (!icon.is_object()) throw Fault("report.map.icon: an object is expected");
        MapFormattingDetails details;
        if (icon.contains("name")) details.iconName = text(icon, "name", "report.map.icon");
        if (icon.contains("background")) details.iconBGColor = text(icon, "background", "report.map.icon");
        if (icon.contains("color")) details.iconColor = text(icon, "color", "report.map.icon");
        map.icon = details;
    }
    return map;
}

ReportDefinition decodeDefinition(const json& doc) {
    if (!doc.is_object()) throw Fault("the report document is not an object");
    ReportDefinition report;
    report.linkName = linkName(doc, "linkName", "report");
    report.displayName = text(doc, "displayName", "report");
    report.formLinkName = linkName(doc, "form", "report");
    for (auto [key, title] :
         {std::pair{"addTitle", &report.addTitle}, std::pair{"editTitle", &report.editTitle}}) {
        if (doc.contains(key)) *title = text(doc, key, "report");
    }
    const auto& columns = member(doc, "columns", "report");
    if (!columns.is_array() || columns.empty()) throw Fault("report.columns: a non-empty list is expected");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto column = decodeColumn(columns[i], "report.columns[" + std::to_string(i) + "]");
        if (report.column(column.linkName)) throw Fault("report.columns: \"" + column.linkName + "\" twice");
        report.columns.push_back(std::move(column));
    }
    const auto& filters = arrayOrEmpty(doc, "filters");
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const auto at = "report.filters[" + std::to_string(i) + "]";
        Filter filter;
        filter.linkName = linkName(filters[i], "linkName", at);
        if (!report.column(filter.linkName)) throw Fault(at + ": no column \"" + filter.linkName + "\"");
        filter.displayName = text(filters[i], "displayName", at);
        for (const auto& value : arrayOrEmpty(filters[i], "values")) {
            if (value.is_string())
                filter.values.push_back({value.get<std::string>(), value.get<std::string>()});
        }
        report.filters.push_back(std::move(filter));
    }
    const auto& customFilters = arrayOrEmpty(doc, "customFilters");
    for (std::size_t i = 0; i < customFilters.size(); ++i) {
        const auto at = "report.customFilters[" + std::to_string(i) + "]";
        CustomFilter filter;
        filter.identifier = linkName(customFilters[i], "id", at);
        filter.name = text(customFilters[i], "name", at);
        const auto& conditions = arrayOrEmpty(customFilters[i], "conditions");
        for (std::size_t c = 0; c < conditions.size(); ++c) {
            const auto where = at + ".conditions[" + std::to_string(c) + "]";
            const auto column = linkName(conditions[c], "column", where);
            if (!report.column(column)) throw Fault(where + ": no column \"" + column + "\"");
            auto op = searchOperatorFromRaw(integerOr(conditions[c], "operator", 18));
            if (!op) throw Fault(where + ".operator: no search operator");
            std::vector<std::string> values;
            for (const auto& value : arrayOrEmpty(conditions[c], "values")) {
                if (value.is_string()) values.push_back(value.get<std::string>());
            }
            filter.conditions.push_back({column, *op, std::move(values)});
        }
        report.customFilters.push_back(std::move(filter));
    }
    const auto& actions = arrayOrEmpty(doc, "customActions");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const auto at = "report.customActions[" + std::to_string(i) + "]";
        CustomAction action;
        action.linkName = linkName(actions[i], "linkName", at);
        action.displayName = text(actions[i], "displayName", at);
        if (actions[i].contains("confirmation"))
            action.confirmationMessage = text(actions[i], "confirmation", at);
        report.customActions.push_back(std::move(action));
    }
    report.menuItems = decodeMenu(arrayOrEmpty(doc, "menu"), "report.menu");
    report.dataBlock =
        decodeDataBlock(doc.contains("dataBlock") ? doc.at("dataBlock") : json::object(), report);
    const auto& summaryBlocks = arrayOrEmpty(doc, "summaryBlocks");
    for (std::size_t i = 0; i < summaryBlocks.size(); ++i) {
        auto block = decodeDataBlock(summaryBlocks[i], report);
        if (!summaryBlocks[i].contains("viewID"))
            block.viewID = report.linkName + "_" + std::to_string(i + 1);
        if (block.isRelatedBlock && !block.linkFieldName)
            throw Fault("report.summaryBlocks[" + std::to_string(i) +
                        "]: a related block needs a \"linkField\"");
        report.summaryBlocks.push_back(std::move(block));
    }
    report.notificationEnabled = flag(doc, "notifications", false);
    report.commentsEnabled = flag(doc, "comments", false);
    report.readOnlyComments = flag(doc, "readOnlyComments", false);
    report.hasAggregateSummary = flag(doc, "aggregateSummary", false);
    report.customSummary = flag(doc, "customSummary", false);
    if (doc.contains("recordTemplate") && doc.at("recordTemplate").is_object()) {
        const auto& page = doc.at("recordTemplate");
        report.recordTemplate = RecordTemplate{textOr(page, "margin", ""), flag(page, "portrait", true),
                                               textOr(page, "pageSize", "")};
    }
    if (doc.contains("map")) report.map = decodeMapSettings(doc.at("map"), report);
    if (doc.contains("calendar")) report.calendar = decodeCalendarSettings(doc.at("calendar"), report);
    if (doc.contains("kanban")) report.kanban = decodeKanbanSettings(doc.at("kanban"), report);
    if (doc.contains("seed") && doc.at("seed").is_object()) {
        const auto& seed = doc.at("seed");
        report.seedCount = integerOr(seed, "count", 0);
        report.seed = unsigned(integerOr(seed, "seed", 0));
        if (report.seedCount < 0 || report.seedCount > 100000)
            throw Fault("report.seed.count: 0 to 100000 expected");
        if (seed.contains("values") && seed.at("values").is_object())
            report.sampleValues = seed.at("values").dump();
    }
    return report;
}

}  // namespace

const Column* ReportDefinition::column(const std::string& name) const {
    for (const auto& column : columns) {
        if (column.linkName == name) return &column;
    }
    return nullptr;
}

const Filter* ReportDefinition::filter(const std::string& name) const {
    for (const auto& filter : filters) {
        if (filter.linkName == name) return &filter;
    }
    return nullptr;
}

const CustomFilter* ReportDefinition::customFilter(const std::string& identifier) const {
    for (const auto& filter : customFilters) {
        if (filter.identifier == identifier) return &filter;
    }
    return nullptr;
}

Result<ReportDefinition> ReportDefinition::decode(const std::string& document) {
    // The decoding below and the seed values written back recurse per level.
    if (jsonreading::nesting(document) > jsonreading::kMaxDepth) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            "The report document nests deeper than " + std::to_string(jsonreading::kMaxDepth) + " levels."));
    }
    const json doc = json::parse(document, nullptr, false);
    if (doc.is_discarded()) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>(std::string("The report document is not JSON.")));
    }
    try {
        return decodeDefinition(doc);
    } catch (const Fault& fault) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            std::string("The report document is invalid: ") + fault.what()));
    } catch (const json::exception& error) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            std::string("The report document is invalid: ") + error.what()));
    }
}

}  // namespace RIRavaRodidirov::Reports
