/*
 * Turns a tree of XML nodes into the typed page model and refuses markup it cannot read, naming
 * the place. The public operations run inside guarded, wrap a node in a Reader that knows its
 * dotted path, and pass it to the read functions, which descend from page to row, column and
 * component, and within a panel from panel row to panel column and element. Columns may hold rows
 * again at both levels, so the descent is recursive. A problem at any depth is thrown as
 * MarkupFault and leaves guarded as an error value. The functions at the end work on finished
 * models.
 */
#include "OMLKit/NSXMLParser.h"

#include <charconv>
#include <functional>
#include <map>

namespace OMLKit {

namespace {

// Thrown inside the parser only; the public operations answer it as an error.
struct MarkupFault {
    // Dotted place of the node in the tree, such as page.row[0].column[1].panel. It is empty when
    // the node handed in has the wrong name itself.
    std::string path;
    std::string message;
};

// Being noreturn lets functions with a result end in a fault and need no return after it, as flag
// and choice do through Reader::bad.
[[noreturn]] void fault(const std::string& path, std::string message) {
    throw MarkupFault{path, std::move(message)};
}

// Reads the whole text as a decimal number and allows spaces around it. Anything left over after
// the number means none: " 12.5 " gives 12.5, while "12a" and "" give none. from_chars does not
// depend on the locale, so the decimal sign is a point whatever the user's region.
std::optional<double> number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A length: "12", "12px" or "12pt".
std::optional<double> length(std::string_view text) {
    // The unit is dropped without any conversion, so "12px" and "12pt" both give 12. A space
    // before the unit is trimmed by number afterwards, so "12 px" gives 12 as well.
    if (text.ends_with("px") || text.ends_with("pt")) text.remove_suffix(2);
    return number(text);
}

// Reads a node's attributes, naming the node's place in every fault.
class Reader {
public:
    // Keeps a reference to the node, which must therefore outlive the Reader; the path is its own.
    // Read functions are handed temporary Readers over children that live in the parent's tree,
    // and return before such a temporary ends.
    Reader(const XMLNode& node, std::string path) : m_node(node), m_path(std::move(path)) {}

    const XMLNode& node() const { return m_node; }
    const std::string& path() const { return m_path; }
    // The caller counts from 0 and advances the index itself: the second row of a page gets
    // page.row[1].
    std::string childPath(const std::string& name, std::size_t index) const {
        return m_path + "." + name + "[" + std::to_string(index) + "]";
    }

    // Tells an absent attribute (none) from an empty one (an empty text). The typed readers for
    // flags, lengths, numbers, sizes, paddings and choices treat both as not given, so this is the
    // one to use where an empty text must survive.
    std::optional<std::string> text(std::string_view key) const { return m_node.optionalAttribute(key); }
    // The fallback stands in for an absent attribute; one that is given but empty stays empty.
    std::string textOr(std::string_view key, std::string fallback) const {
        return text(key).value_or(std::move(fallback));
    }
    // A non-empty text or none.
    std::optional<std::string> nonEmpty(std::string_view key) const {
        auto value = text(key);
        if (value && value->empty()) return std::nullopt;
        return value;
    }
    // Accepts exactly "true" and "false". Other spellings, such as "True" or "1", are a fault and
    // not silently the fallback.
    bool flag(std::string_view key, bool fallback = false) const {
        const auto* value = m_node.attribute(key);
        if (!value || value->empty()) return fallback;
        if (*value == "true") return true;
        if (*value == "false") return false;
        bad(key, "is no flag (true or false)");
    }
    // None means absent or empty. Text that is there but is no length is a fault, so a typing
    // error is not mistaken for a missing value.
    std::optional<double> optionalLength(std::string_view key) const {
        const auto* value = m_node.attribute(key);
        if (!value || value->empty()) return std::nullopt;
        if (auto parsed = length(*value)) return parsed;
        bad(key, "is no length");
    }
    double lengthOr(std::string_view key, double fallback) const {
        return optionalLength(key).value_or(fallback);
    }
    // The parse must succeed and reach the end of the text: "3" gives 3, while "3.5", "3px", " 3"
    // and a number beyond the range of int are faults. Unlike number, it trims no spaces.
    int integerOr(std::string_view key, int fallback) const {
        const auto* value = m_node.attribute(key);
        if (!value || value->empty()) return fallback;
        int parsed = 0;
        const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), parsed);
        if (error != std::errc() || end != value->data() + value->size()) bad(key, "is no whole number");
        return parsed;
    }
    // The words are tried first, then percentages, then lengths. "50%" gives percentage(50), not
    // 0.5, and "120px" gives points(120).
    SizeValue size(std::string_view key, SizeValue fallback) const {
        const auto* value = m_node.attribute(key);
        if (!value || value->empty()) return fallback;
        if (*value == "fill") return SizeValue::fill();
        if (*value == "auto") return SizeValue::automatic();
        // A percentage whose number does not parse, such as "x%", skips the length branch and
        // falls through to the fault at the end.
        if (value->ends_with('%')) {
            if (auto p = number(std::string_view(*value).substr(0, value->size() - 1)))
                return SizeValue::percentage(*p);
        } else if (auto points = length(*value)) {
            return SizeValue::points(*points);
        }
        bad(key, "is no size (a percentage, points, auto or fill)");
    }
    // Splits the text at spaces and reads the parts as lengths. "8" sets all four sides to 8; "1 2
    // 3 4" sets top 1, left 2, bottom 3 and right 4, which is not the order CSS uses. Two or three
    // lengths are a fault, and so is a text of spaces alone, which yields no parts.
    EdgeInsets insets(std::string_view key) const {
        const auto* value = m_node.attribute(key);
        if (!value || value->empty()) return {};
        std::vector<double> parts;
        std::string_view rest = *value;
        while (!rest.empty()) {
            const auto space = rest.find(' ');
            const auto part = rest.substr(0, space);
            // Doubled spaces produce empty parts. Skipping them keeps the count right, so "1  2 3
            // 4" still has four.
            if (!part.empty()) {
                auto parsed = length(part);
                if (!parsed) bad(key, "is no padding");
                parts.push_back(*parsed);
            }
            // The break is what ends the loop after the last part: npos + 1 wraps to 0, so
            // remove_prefix would take nothing away and the same part would be read for ever.
            if (space == std::string_view::npos) break;
            rest.remove_prefix(space + 1);
        }
        if (parts.size() == 1) return {parts[0], parts[0], parts[0], parts[0]};
        if (parts.size() == 4) return {parts[0], parts[1], parts[2], parts[3]};
        bad(key, "needs one length or four (top left bottom right)");
    }
    // Looks the text up exactly, with upper and lower case told apart. An absent or empty
    // attribute gives the fallback, while an unlisted text is a fault that quotes it.
    template <typename E>
    E choice(std::string_view key, const std::map<std::string, E, std::less<>>& names, E fallback) const {
        const auto* value = m_node.attribute(key);
        if (!value || value->empty()) return fallback;
        if (auto found = names.find(*value); found != names.end()) return found->second;
        bad(key, "\"" + *value + "\" is not one of its values");
    }
    template <typename E>
    std::optional<E> optionalChoice(std::string_view key,
                                    const std::map<std::string, E, std::less<>>& names) const {
        if (!m_node.attribute(key) || m_node.attribute(key)->empty()) return std::nullopt;
        // The first entry's value merely fills the fallback that choice asks for. It is never
        // returned, because absent and empty attributes have left above, but it does require a map
        // with at least one entry.
        return choice(key, names, names.begin()->second);
    }

    // Adds the node's path, so callers name the attribute and the complaint alone.
    [[noreturn]] void bad(std::string_view key, const std::string& what) const {
        fault(m_path, "attribute " + std::string(key) + " " + what);
    }

private:
    const XMLNode& m_node;
    std::string m_path;
};

const std::map<std::string, PanelColumn::HorizontalAlignment, std::less<>> columnHorizontal{
    {"left", PanelColumn::HorizontalAlignment::left},
    {"center", PanelColumn::HorizontalAlignment::center},
    {"right", PanelColumn::HorizontalAlignment::right}};
// "middle" and "center" are two words for one value, as in the tables for background images and
// search bars.
const std::map<std::string, PanelColumn::VerticalAlignment, std::less<>> columnVertical{
    {"top", PanelColumn::VerticalAlignment::top},
    {"middle", PanelColumn::VerticalAlignment::center},
    {"center", PanelColumn::VerticalAlignment::center},
    {"bottom", PanelColumn::VerticalAlignment::bottom}};

// Reads the action child of a text element, button, image, panel column or search bar. Without
// that child the result holds no action; with it the action is set even if it states no type, and
// its type is then none.
ActionProperties readActionOf(const Reader& owner) {
    ActionProperties properties;
    const auto* node = owner.node().child("action");
    if (!node) return properties;
    const Reader reader(*node, owner.path() + ".action");
    static const std::map<std::string, PageActionProperties::ActionType, std::less<>> types{
        {"none", PageActionProperties::ActionType::none},
        {"url", PageActionProperties::ActionType::url},
        {"form", PageActionProperties::ActionType::form},
        {"report", PageActionProperties::ActionType::report},
        {"page", PageActionProperties::ActionType::page},
        {"function", PageActionProperties::ActionType::function}};
    PageActionProperties action;
    action.type = reader.choice("type", types, PageActionProperties::ActionType::none);
    action.window = reader.nonEmpty("window");
    action.url = reader.nonEmpty("url");
    action.appLinkName = reader.nonEmpty("appLinkName");
    action.componentLinkName = reader.nonEmpty("componentLinkName");
    action.queryString = reader.nonEmpty("queryString");
    action.retainQuery = reader.flag("retainQuery");
    // Keeps the raw attributes beside the fields, including those already read above, so that ones
    // without a field here are not lost.
    for (const auto& [key, value] : node->attributes) action.attributes[key] = value;
    // An absent message becomes an empty text, while a title or button text that is absent or
    // empty stays none and can be told from a given one.
    if (const auto* confirmation = node->child("confirmation")) {
        const Reader confirm(*confirmation, reader.path() + ".confirmation");
        action.confirmation =
            PageActionConfirmationInfo{confirm.nonEmpty("title"), confirm.textOr("message", ""),
                                       confirm.nonEmpty("okText"), confirm.nonEmpty("cancelText")};
    }
    properties.action = std::move(action);
    return properties;
}

// Reads the view settings that text elements, buttons and images share. The caller assigns the
// result to the matching base of its model.
BaseViewProperties readBase(const Reader& reader) {
    BaseViewProperties base;
    base.insets = reader.insets("padding");
    base.bgColor = reader.nonEmpty("bgColor");
    base.cornerRadius = reader.optionalLength("cornerRadius");
    return base;
}

// Words and digits name the same codes: "right" and "2" both give 2. Without the attribute the
// answer is 4, the same as for "natural".
int alignmentOf(const Reader& reader) {
    static const std::map<std::string, int, std::less<>> names{
        {"left", 0}, {"center", 1}, {"right", 2}, {"justify", 3}, {"natural", 4},
        {"0", 0},    {"1", 1},      {"2", 2},     {"3", 3},       {"4", 4}};
    return reader.choice("align", names, 4);
}

// Serves text elements, buttons, and the prefix and suffix of a text, so a changed default here
// shows in all of them.
TextProperties readText(const Reader& reader) {
    TextProperties text;
    text.identifier = reader.textOr("id", "");
    // The value attribute wins over the text between the tags, even when it is empty; the body is
    // used when the attribute is absent.
    text.value = reader.text("value").value_or(reader.node().text);
    text.color = reader.textOr("color", "");
    text.fontSize = reader.lengthOr("size", 14);
    text.bold = reader.flag("bold");
    text.italic = reader.flag("italic");
    text.underline = reader.flag("underline");
    text.upperCase = reader.flag("uppercase");
    text.alignment = alignmentOf(reader);
    text.maxLines = reader.integerOr("maxLines", 0);
    // integerOr lets negative numbers through, so the range is checked here. 0 is allowed and is
    // also the default.
    if (text.maxLines < 0) reader.bad("maxLines", "is below 0");
    text.showsExternalData = reader.flag("externalData");
    text.isError = reader.flag("error");
    text.errorMessage = reader.textOr("errorMsg", "");
    return text;
}

// Size mode, alignments and repeat mode stay none when they are not given, so "not said" remains
// distinct from a chosen value. An unlisted word is a fault for those four, but not for the source
// type.
PanelBackgroundImageProperties readBackgroundImage(const Reader& reader) {
    using P = PanelBackgroundImageProperties;
    P image;
    static const std::map<std::string, P::SourceType, std::less<>> sources{
        {"url", P::SourceType::url},
        {"file", P::SourceType::fileName},
        {"fileName", P::SourceType::fileName}};
    static const std::map<std::string, P::SizeMode, std::less<>> sizes{
        {"fill", P::SizeMode::fill}, {"fit", P::SizeMode::fit}, {"auto", P::SizeMode::automatic}};
    static const std::map<std::string, P::HorizontalAlignment, std::less<>> horizontal{
        {"left", P::HorizontalAlignment::left},
        {"center", P::HorizontalAlignment::center},
        {"right", P::HorizontalAlignment::right}};
    static const std::map<std::string, P::VerticalAlignment, std::less<>> vertical{
        {"top", P::VerticalAlignment::top},
        {"middle", P::VerticalAlignment::center},
        {"center", P::VerticalAlignment::center},
        {"bottom", P::VerticalAlignment::bottom}};
    static const std::map<std::string, P::RepeatMode, std::less<>> repeats{
        {"repeat", P::RepeatMode::repeat},
        {"repeat-x", P::RepeatMode::repeatHorizontally},
        {"repeat-y", P::RepeatMode::repeatVertically},
        {"no-repeat", P::RepeatMode::noRepeat}};
    // An unknown source type is kept: such a picture is never fetched.
    const auto source = reader.textOr("sourceType", "url");
    // An absent source type has already become "url" at this point, so other stands for a text
    // that was given and is not in the table.
    image.sourceType = sources.contains(source) ? sources.find(source)->second : P::SourceType::other;
    image.source = reader.nonEmpty("source");
    image.sizeMode = reader.optionalChoice("size", sizes);
    image.horizontalAlignment = reader.optionalChoice("hAlign", horizontal);
    image.verticalAlignment = reader.optionalChoice("vAlign", vertical);
    image.repeatMode = reader.optionalChoice("repeat", repeats);
    image.overlayColor = reader.nonEmpty("overlay");
    return image;
}

// Fills the model one base at a time. Casting to a reference assigns that base alone and leaves
// the other bases and the element's own fields untouched; a cast to a plain value would assign to
// a temporary and lose the settings.
PageText readTextElement(const Reader& reader) {
    PageText text;
    static_cast<TextProperties&>(text) = readText(reader);
    static_cast<ActionProperties&>(text) = readActionOf(reader);
    static_cast<BaseViewProperties&>(text) = readBase(reader);
    text.renderAsHtml = reader.flag("renderAsHtml");
    // Prefix and suffix go through readText alone, so an action or a padding given on them is not
    // read.
    if (const auto* prefix = reader.node().child("prefix"))
        text.prefix = readText(Reader(*prefix, reader.path() + ".prefix"));
    if (const auto* suffix = reader.node().child("suffix"))
        text.suffix = readText(Reader(*suffix, reader.path() + ".suffix"));
    return text;
}

// Built from the same three bases as a text element, with rounded as its one setting of its own.
ButtonProperties readButton(const Reader& reader) {
    ButtonProperties button;
    static_cast<TextProperties&>(button) = readText(reader);
    static_cast<ActionProperties&>(button) = readActionOf(reader);
    static_cast<BaseViewProperties&>(button) = readBase(reader);
    button.rounded = reader.flag("rounded");
    return button;
}

// An image does not go through readText, so its id, value and color are read here directly. As
// there, a value attribute goes before the node's text. Width and height are automatic unless
// given, separately from size, which falls back to 24.
ImageProperties readImage(const Reader& reader) {
    static const std::map<std::string, ImageType, std::less<>> types{
        {"icon", ImageType::icon}, {"url", ImageType::url}, {"file", ImageType::file}};
    ImageProperties image;
    static_cast<ActionProperties&>(image) = readActionOf(reader);
    static_cast<BaseViewProperties&>(image) = readBase(reader);
    image.identifier = reader.textOr("id", "");
    image.imageType = reader.choice("imageType", types, ImageType::url);
    image.value = reader.text("value").value_or(reader.node().text);
    image.color = reader.textOr("color", "");
    image.solid = reader.flag("solid");
    image.size = reader.lengthOr("size", 24);
    image.width = reader.size("width", SizeValue::automatic());
    image.height = reader.size("height", SizeValue::automatic());
    return image;
}

// Sets the kind together with the one model that matches it and leaves the other models unset; a
// blank element has a kind alone. NSXMLParser::parse relies on this when it looks for the model
// that is present. A missing type reads as an empty text and is a fault, since no kind can be
// chosen for it.
PanelColumnViewProperties readElement(const Reader& reader) {
    PanelColumnViewProperties element;
    const auto type = reader.textOr("type", "");
    if (type == "Text") {
        element.kind = PanelColumnViewProperties::Kind::text;
        element.text = readTextElement(reader);
    } else if (type == "Button") {
        element.kind = PanelColumnViewProperties::Kind::button;
        element.button = readButton(reader);
    } else if (type == "Image") {
        element.kind = PanelColumnViewProperties::Kind::image;
        element.image = readImage(reader);
    } else if (type == "Blank") {
        element.kind = PanelColumnViewProperties::Kind::blank;
    } else {
        reader.bad("type", "\"" + type + "\" is no element type (Text, Button, Image or Blank)");
    }
    return element;
}

// Declared ahead because panel rows and panel columns read each other: a column may hold rows
// again, to any depth.
PanelRow readPanelRow(const Reader& reader);

// Reads the column's own attributes and then walks its children in document order. Nested rows and
// a single element may both be present; the code does not make them exclude each other.
PanelColumn readPanelColumn(const Reader& reader) {
    PanelColumn column;
    static_cast<ActionProperties&>(column) = readActionOf(reader);
    column.identifier = reader.textOr("id", "");
    column.width = reader.size("width", SizeValue::fill());
    column.bgColor = reader.textOr("bgColor", "");
    column.borderColor = reader.nonEmpty("borderColor");
    column.borderWidth = reader.optionalLength("borderWidth");
    column.bgImageURL = reader.nonEmpty("bgImageURL");
    column.insets = reader.insets("padding");
    column.horizontalAlignment =
        reader.choice("hAlign", columnHorizontal, PanelColumn::HorizontalAlignment::left);
    column.verticalAlignment = reader.choice("vAlign", columnVertical, PanelColumn::VerticalAlignment::top);
    std::size_t rows = 0, elements = 0;
    for (const auto& child : reader.node().children) {
        if (child.name == "panelRow") {
            // The list is created at the first row, so a column without panel rows has none and
            // not an empty list. The two compare as different.
            if (!column.rows) column.rows.emplace();
            column.rows->push_back(readPanelRow(Reader(child, reader.childPath("panelRow", rows++))));
        } else if (child.name == "element") {
            // The counter is 0 at the first element, which passes, and 1 at the second, which is
            // refused instead of replacing the first.
            if (elements++) fault(reader.path(), "a panel column holds one element");
            column.element = readElement(Reader(child, reader.path() + ".element"));
        } else if (child.name == "bgImage") {
            column.backgroundImage = readBackgroundImage(Reader(child, reader.path() + ".bgImage"));
        } else if (child.name != "action") {
            // An action child is let through because readActionOf has dealt with it at the top.
            // Other names end here, so a misspelt element is reported and not dropped.
            fault(reader.path(), "<" + child.name + "> does not belong in a panel column");
        }
    }
    return column;
}

// A panel row takes columns and nothing else. The index runs over them, so a fault in the third
// one is placed at panelColumn[2].
PanelRow readPanelRow(const Reader& reader) {
    PanelRow row;
    row.width = reader.size("width", SizeValue::fill());
    row.height = reader.size("height", SizeValue::automatic());
    std::size_t index = 0;
    for (const auto& child : reader.node().children) {
        if (child.name != "panelColumn")
            fault(reader.path(), "<" + child.name + "> does not belong in a panel row");
        row.columns.push_back(readPanelColumn(Reader(child, reader.childPath("panelColumn", index++))));
    }
    return row;
}

// Keeps the attributes and the node itself beside the typed fields, so details that have no field
// can still be reached from the model.
PageComponentMarkup markupOf(const Reader& reader) {
    PageComponentMarkup markup;
    for (const auto& [key, value] : reader.node().attributes) markup.attributes[key] = value;
    markup.node = reader.node();
    return markup;
}

// Starts a component model with what the kinds have in common; T needs markupId, componentId and
// markup. Without the attributes markupId is none while componentId is an empty text, and the
// identifier functions at the end choose between the two on that basis.
template <typename T>
T withIds(const Reader& reader) {
    T model{};
    model.markupId = reader.text("id");
    model.componentId = reader.textOr("componentId", "");
    model.markup = markupOf(reader);
    return model;
}

// Sets the two ids itself and not through withIds, so no markup is attached here. It serves panel
// components, the template of a list and NSXMLParser::panel alike.
PagePanel readPanel(const Reader& reader) {
    PagePanel panel;
    panel.markupId = reader.text("id");
    panel.componentId = reader.textOr("componentId", "");
    panel.bgColor = reader.text("bgColor");
    std::size_t index = 0;
    for (const auto& child : reader.node().children) {
        // The title belongs to the component around the panel and is read in readComponent. It has
        // to be skipped here, or a panel with a title would be refused.
        if (child.name == "title") continue;
        if (child.name != "panelRow") fault(reader.path(), "<" + child.name + "> does not belong in a panel");
        panel.rows.push_back(readPanelRow(Reader(child, reader.childPath("panelRow", index++))));
    }
    return panel;
}

// Turns value children into one record. The key attribute is required, the type attribute decides
// how the text between the tags is stored, and without a type it is stored as a string. A key that
// occurs twice keeps the later value.
PageListRecord readRecord(const Reader& reader) {
    PageListRecord record;
    std::size_t index = 0;
    for (const auto& child : reader.node().children) {
        const Reader value(child, reader.childPath("value", index++));
        if (child.name != "value") fault(reader.path(), "<" + child.name + "> does not belong in a record");
        const auto key = value.text("key");
        if (!key) fault(value.path(), "a value needs a key");
        const auto type = value.textOr("type", "string");
        if (type == "string") {
            record[*key] = child.text;
        } else if (type == "number") {
            // Uses number and not length, so a unit is refused: "12" is stored as 12, while "12px"
            // and an empty text are faults.
            auto parsed = number(child.text);
            if (!parsed) fault(value.path(), "\"" + child.text + "\" is no number");
            record[*key] = *parsed;
        } else if (type == "bool") {
            // Stricter than Reader::flag: an empty text is a fault here, because a value that is
            // listed has to have a content.
            if (child.text != "true" && child.text != "false")
                fault(value.path(), "\"" + child.text + "\" is no flag");
            record[*key] = child.text == "true";
        } else {
            value.bad("type", "\"" + type + "\" is no value type (string, number or bool)");
        }
    }
    return record;
}

PageList readList(const Reader& reader) {
    auto list = withIds<PageList>(reader);
    list.numberOfColumns = reader.integerOr("columns", 1);
    // integerOr accepts 0 and negative numbers, so this check is what guarantees a finished list
    // at least one column.
    if (list.numberOfColumns < 1) reader.bad("columns", "is below 1");
    if (const auto* panel = reader.node().child("panel"))
        list.templatePanel = readPanel(Reader(*panel, reader.path() + ".panel"));
    if (const auto* records = reader.node().child("records")) {
        // Created as soon as the records child exists, even without children, so "no records
        // given" (none) stays distinct from "given but empty".
        list.records.emplace();
        std::size_t index = 0;
        for (const auto& record : records->children)
            list.records->push_back(readRecord(
                Reader(record, reader.path() + ".records.record[" + std::to_string(index++) + "]")));
    }
    return list;
}

// The four bar types are written as digits, "1" to "4", with the first as default; "5" is a fault.
// Styles, background image and action come from child nodes and stay none without them.
PageSearchBar readSearchBar(const Reader& reader) {
    using S = PageSearchBar;
    static const std::map<std::string, S::HorizontalAlignment, std::less<>> horizontal{
        {"left", S::HorizontalAlignment::left},
        {"center", S::HorizontalAlignment::center},
        {"right", S::HorizontalAlignment::right}};
    static const std::map<std::string, S::VerticalAlignment, std::less<>> vertical{
        {"top", S::VerticalAlignment::top},
        {"middle", S::VerticalAlignment::center},
        {"center", S::VerticalAlignment::center},
        {"bottom", S::VerticalAlignment::bottom}};
    static const std::map<std::string, S::SearchBarType, std::less<>> types{{"1", S::SearchBarType::first},
                                                                            {"2", S::SearchBarType::second},
                                                                            {"3", S::SearchBarType::third},
                                                                            {"4", S::SearchBarType::fourth}};
    auto search = withIds<S>(reader);
    search.padding = reader.insets("padding");
    search.horizontalAlignment = reader.choice("hAlign", horizontal, S::HorizontalAlignment::left);
    search.verticalAlignment = reader.choice("vAlign", vertical, S::VerticalAlignment::top);
    search.searchBarType = reader.choice("type", types, S::SearchBarType::first);
    search.rounded = reader.flag("rounded");
    search.placeholder = reader.nonEmpty("placeholder");
    // An empty initial text is kept as given, whereas an empty placeholder just above turns into
    // none.
    search.initialText = reader.text("text");
    search.searchTextFontSize = reader.optionalLength("textSize");
    search.searchButtonTitleFontSize = reader.optionalLength("buttonTextSize");
    search.bgColor = reader.nonEmpty("bgColor");
    search.action = readActionOf(reader).action;
    if (const auto* image = reader.node().child("bgImage"))
        search.backgroundImage = readBackgroundImage(Reader(*image, reader.path() + ".bgImage"));
    // The style is set as soon as its child exists: without attributes its flags are false and its
    // colors none. The values are matched to the fields by position, so reordering the struct's
    // flags would swap them without any compile error. The text style below works the same way.
    if (const auto* node = reader.node().child("buttonStyle")) {
        const Reader style(*node, reader.path() + ".buttonStyle");
        search.buttonStyle = S::ButtonStyle{style.flag("bold"), style.flag("italic"), style.flag("underline"),
                                            style.nonEmpty("color"), style.nonEmpty("bgColor")};
    }
    if (const auto* node = reader.node().child("textStyle")) {
        const Reader style(*node, reader.path() + ".textStyle");
        search.textStyle = S::TextStyle{style.flag("bold"), style.flag("italic"), style.nonEmpty("color"),
                                        style.nonEmpty("fillColor")};
    }
    return search;
}

TitleProperties readTitle(const Reader& reader) {
    TitleProperties title;
    title.text = reader.text("text");
    // Body text serves as the title when the text attribute is absent. If neither is there, the
    // text stays none while color and size are still read.
    if (!title.text && !reader.node().text.empty()) title.text = reader.node().text;
    title.color = reader.nonEmpty("color");
    title.bgColor = reader.nonEmpty("bgColor");
    title.fontSize = reader.lengthOr("size", 16);
    title.bold = reader.flag("bold");
    title.italic = reader.flag("italic");
    return title;
}

// Takes a plain length or nothing. A word such as "auto" is a fault here, so the arViewer branch
// checks for that word before it calls this.
std::optional<double> heightOf(const Reader& reader) {
    return reader.optionalLength("height");
}

// The component of a node, by its name; none when the name is no component.
std::optional<PageColumnComponentProperties> readComponent(const Reader& reader) {
    const auto& name = reader.node().name;
    // The kind and the type held in model have to agree, so a new branch must set both.
    PageColumnComponentProperties component;
    // Read before the name is matched, because a component of any kind may have a title. A fault
    // in the title is therefore reported ahead of one in the component's own attributes.
    if (const auto* title = reader.node().child("title"))
        component.title = readTitle(Reader(*title, reader.path() + ".title"));
    if (name == "panel") {
        component.kind = PageComponentKind::panel;
        component.model = readPanel(reader);
    } else if (name == "form" || name == "report") {
        // A generic lambda, because forms and reports are separate types that share these field
        // names. It takes the model by value and returns it filled.
        auto fill = [&](auto model) {
            model.appLinkName = reader.nonEmpty("appLinkName");
            model.componentLinkName = reader.nonEmpty("componentLinkName");
            model.queryString = reader.nonEmpty("queryString");
            model.height = heightOf(reader);
            // "current", which is also assumed when the attribute is absent, leaves the model's
            // own default untouched. The last branch refuses unknown names, so they cannot pass
            // for that default.
            const auto environment = reader.textOr("environment", "current");
            if (environment == "development") {
                model.environment = PageComponentEnvironment::development;
            } else if (environment == "production") {
                model.environment = PageComponentEnvironment::production;
            } else if (environment == "stage") {
                model.environment = PageComponentEnvironment::stage;
            } else if (environment != "current") {
                reader.bad(
                    "environment",
                    "\"" + environment + "\" is no environment (development, production, stage or current)");
            }
            return model;
        };
        if (name == "form") {
            component.kind = PageComponentKind::form;
            component.model = fill(withIds<PageForm>(reader));
        } else {
            component.kind = PageComponentKind::report;
            component.model = fill(withIds<PageReport>(reader));
        }
    } else if (name == "chart") {
        auto chart = withIds<PageChart>(reader);
        // Data may stand in the attribute or between the tags. The attribute goes first, even when
        // it is empty, and with neither the data is none. Gauges follow the same rule.
        chart.data = reader.text("data");
        if (!chart.data && !reader.node().text.empty()) chart.data = reader.node().text;
        chart.height = heightOf(reader);
        component.kind = PageComponentKind::chart;
        component.model = std::move(chart);
    } else if (name == "list") {
        component.kind = PageComponentKind::list;
        component.model = readList(reader);
    } else if (name == "snippet") {
        auto snippet = withIds<PageDSP>(reader);
        // A snippet without body text has no html at all, not an empty one.
        if (!reader.node().text.empty()) snippet.html = reader.node().text;
        snippet.bgColor = reader.nonEmpty("bgColor");
        component.kind = PageComponentKind::snippet;
        component.model = std::move(snippet);
    } else if (name == "embed") {
        auto embed = withIds<PageEmbed>(reader);
        embed.url = reader.nonEmpty("url");
        embed.componentUrl = reader.nonEmpty("componentUrl");
        embed.height = heightOf(reader);
        component.kind = PageComponentKind::embed;
        component.model = std::move(embed);
    } else if (name == "gauge") {
        auto gauge = withIds<PageGauge>(reader);
        gauge.data = reader.text("data");
        if (!gauge.data && !reader.node().text.empty()) gauge.data = reader.node().text;
        gauge.showsDetailView = reader.flag("showDetail");
        component.kind = PageComponentKind::gauge;
        component.model = std::move(gauge);
    } else if (name == "searchBar") {
        component.kind = PageComponentKind::searchBar;
        component.model = readSearchBar(reader);
    } else if (name == "arViewer") {
        auto viewer = withIds<PageARViewer>(reader);
        viewer.arSetIds = reader.nonEmpty("arSetIds");
        // Compares optional with optional, so an absent height is simply unequal and goes on to
        // heightOf, which answers none for it.
        if (reader.text("height") == std::optional<std::string>("auto")) {
            viewer.automaticHeight = true;
        } else {
            viewer.height = heightOf(reader);
        }
        if (const auto* direct = reader.node().child("directInput")) {
            const Reader input(*direct, reader.path() + ".directInput");
            DirectInputModel model;
            model.name = input.text("name");
            model.identifier = input.text("modelId");
            model.thumbnailFilePath = input.text("thumbnail");
            model.modelPath = input.text("modelPath");
            model.modelFileURL = input.text("modelFileUrl");
            // Splits a list at its commas. In "a,b" the first pass finds the comma at 1 and takes
            // a; the second starts at 2, finds no comma and takes b. Empty parts are kept, so "a,"
            // gives a and an empty path. An absent or empty attribute creates no list.
            if (const auto markers = input.nonEmpty("markers")) {
                model.markerFilePaths.emplace();
                std::size_t start = 0;
                for (;;) {
                    const auto comma = markers->find(',', start);
                    // On the last part comma is npos, and npos - start is still more than what
                    // remains, so substr stops at the end of the text.
                    model.markerFilePaths->push_back(markers->substr(start, comma - start));
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
            }
            if (const auto* camera = direct->child("camera")) {
                const Reader position(*camera, input.path() + ".camera");
                // An absent coordinate is 0, but one that is given must be a number. A given empty
                // text does not count as absent here and is a fault.
                auto coordinate = [&](std::string_view key) {
                    const auto text = position.text(key);
                    const auto parsed = text ? number(*text) : std::nullopt;
                    if (text && !parsed) position.bad(key, "is no number");
                    return parsed.value_or(0);
                };
                // Braces fix the order of the three calls from left to right, so a bad x is
                // reported before a bad y.
                model.cameraPosition =
                    DirectInputModel::Position{coordinate("x"), coordinate("y"), coordinate("z")};
            }
            viewer.directInput = std::move(model);
        }
        component.kind = PageComponentKind::arViewer;
        component.model = std::move(viewer);
    } else if (name == "widget") {
        auto widget = withIds<PageWidget>(reader);
        widget.url = reader.nonEmpty("url");
        widget.height = heightOf(reader);
        component.kind = PageComponentKind::widget;
        component.model = std::move(widget);
    } else {
        // An unknown name is answered with none and not with a fault, so the callers can word it
        // themselves: readColumn points at the column, parse says that the node is no part of a
        // page.
        return std::nullopt;
    }
    return component;
}

// Declared ahead because rows and columns of a page nest in each other.
PageRow readRow(const Reader& reader);

// A column may hold nested rows, one component, or both in any order. A child that is not a row is
// taken for a component, which is how unknown names are found. The row list stays none until the
// first row appears.
PageColumn readColumn(const Reader& reader) {
    PageColumn column;
    column.width = reader.size("width", SizeValue::fill());
    column.bgColor = reader.text("bgColor");
    column.isSingleComponent = reader.flag("singleComponent");
    std::size_t rows = 0;
    for (const auto& child : reader.node().children) {
        if (child.name == "row") {
            if (!column.rows) column.rows.emplace();
            column.rows->push_back(readRow(Reader(child, reader.childPath("row", rows++))));
            continue;
        }
        // Checked before the second component is read, so the message is about the column and not
        // about some detail inside that component.
        if (column.component) fault(reader.path(), "a column holds one component");
        column.component = readComponent(Reader(child, reader.path() + "." + child.name));
        if (!column.component) fault(reader.path(), "<" + child.name + "> is no component");
    }
    return column;
}

// Accepts columns alone, in document order. The height is automatic unless given.
PageRow readRow(const Reader& reader) {
    PageRow row;
    row.identifier = reader.textOr("id", "");
    row.height = reader.size("height", SizeValue::automatic());
    std::size_t index = 0;
    for (const auto& child : reader.node().children) {
        if (child.name != "column") fault(reader.path(), "<" + child.name + "> does not belong in a row");
        row.columns.push_back(readColumn(Reader(child, reader.childPath("column", index++))));
    }
    return row;
}

Page readPage(const Reader& reader) {
    Page page;
    page.isOneComponentPage = reader.flag("oneComponent");
    page.isOneByOneLayout = reader.flag("oneByOne");
    page.isCardLayout = reader.flag("cardLayout");
    page.backgroundColor = reader.text("bgColor");
    page.htmlAssetsLoadingURL = reader.nonEmpty("htmlAssetsURL");
    // Fills the page's settings and answers with a path and a message when it fails, so a value
    // here means failure. Throwing it as a fault sends it the same way as the others. As it runs
    // before the rows, its errors are reported first.
    if (auto settings = readPageScreenSettings(reader.node(), page)) fault(settings->path, settings->message);
    std::size_t index = 0;
    for (const auto& child : reader.node().children) {
        // The page's relationships and load tasks are read above.
        if (isPageSettingsElement(child.name)) continue;
        if (child.name != "row") fault(reader.path(), "<" + child.name + "> does not belong in a page");
        page.rows.push_back(readRow(Reader(child, reader.childPath("row", index++))));
    }
    return page;
}

// The border between throwing and returning: a MarkupFault from any depth becomes a MarkupError
// with the same path and message. Other exceptions, such as running out of memory, pass through. A
// public operation that calls a read function has to go through here, or its faults would reach
// the caller as exceptions.
template <typename T, typename Read>
MarkupResult<T> guarded(Read read) {
    try {
        return read();
    } catch (const MarkupFault& error) {
        return Base::makeUnexpected(Base::makeError<MarkupError>(error.path, error.message));
    }
}

}  // namespace

// Works in two stages. If the text cannot be turned into a node, that error is returned unchanged;
// a node that is no valid page gets its error from page.
MarkupResult<Page> NSXMLParser::parsePage(std::string_view markup) {
    auto node = XMLNode::node(markup);
    if (!node) return Base::makeUnexpected(node.error());
    return page(*node);
}

// The name is checked here because readPage does not look at it. The path of this fault is empty,
// as there is no page yet to have places in.
MarkupResult<Page> NSXMLParser::page(const XMLNode& node) {
    return guarded<Page>([&] {
        if (node.name != "page") fault("", "the root element is <" + node.name + ">, not <page>");
        return readPage(Reader(node, "page"));
    });
}

// Paths begin at "panel" here, while the same panel read as part of a page gets the longer path
// that begins at "page".
MarkupResult<PagePanel> NSXMLParser::panel(const XMLNode& node) {
    return guarded<PagePanel>([&] {
        if (node.name != "panel") fault("", "<" + node.name + "> is no panel");
        return readPanel(Reader(node, "panel"));
    });
}

// Reads a single node of a page on its own and picks the read function by the node's name. Names
// of the structure are tried first, and what remains is taken for a component. Fault paths begin
// with the node's own name, since its surroundings are not known.
MarkupResult<PageNode> NSXMLParser::parse(const XMLNode& node) {
    return guarded<PageNode>([&]() -> PageNode {
        const Reader reader(node, node.name);
        if (node.name == "page") return readPage(reader);
        if (node.name == "row") return readRow(reader);
        if (node.name == "column") return readColumn(reader);
        if (node.name == "panelRow") return readPanelRow(reader);
        if (node.name == "panelColumn") return readPanelColumn(reader);
        if (node.name == "element") {
            auto element = readElement(reader);
            // readElement sets at most one of the three models, so the order of these checks does
            // not matter. A blank element sets none and ends in the fault below.
            if (element.text) return *element.text;
            if (element.button) return *element.button;
            if (element.image) return *element.image;
            fault(reader.path(), "a blank element has no model of its own");
        }
        auto component = readComponent(reader);
        if (!component) fault("", "<" + node.name + "> is no part of a page");
        // Moves the model out of the component. The lambda takes auto& so that it can move, and
        // its stated return type gives the different model types one common result. The title read
        // by readComponent does not travel along.
        return std::visit([](auto& model) -> PageNode { return std::move(model); }, component->model);
    });
}

// The same as parse for callers that need no reason: the path and message of an error are dropped.
std::optional<PageNode> NSXMLParser::parseNode(const XMLNode& node) {
    auto parsed = parse(node);
    if (!parsed) return std::nullopt;
    return std::move(parsed).value();
}

// --- Model helpers ------------------------------------------------------------------

bool PanelColumn::operator==(const PanelColumn&) const = default;

// Wraps elements in a column that keeps the rule of one element per column. A single element goes
// straight into the column. Three elements give three rows, each with one column that holds one
// element, in the given order. No elements give a column with an empty row list.
PanelColumn PanelColumn::holding(std::vector<PanelColumnViewProperties> elements) {
    PanelColumn column;
    if (elements.size() == 1) {
        column.element = std::move(elements.front());
        return column;
    }
    column.rows.emplace();
    for (auto& element : elements) {
        PanelColumn leaf;
        leaf.element = std::move(element);
        PanelRow row;
        row.columns.push_back(std::move(leaf));
        column.rows->push_back(std::move(row));
    }
    return column;
}
bool PageColumn::operator==(const PageColumn&) const = default;

// Prefers the id from the markup and falls back to componentId when that id is absent or empty, so
// the result can be empty if both are. It refers into the panel and must not be used after the
// panel is gone or changed.
const std::string& PagePanel::identifier() const {
    return markupId && !markupId->empty() ? *markupId : componentId;
}

// The same rule as for a panel: an empty id in the markup does not hide componentId.
const std::string& PageSearchBar::identifier() const {
    return markupId && !markupId->empty() ? *markupId : componentId;
}

// The rule is written out separately for panels, search bars and lists, so a change to it has to
// be made in all three.
const std::string& PageList::identifier() const {
    return markupId && !markupId->empty() ? *markupId : componentId;
}

// Gathers copies of the columns of the top-level rows, row by row: rows with 2 and 3 columns give
// 5 columns. Columns of nested rows are not listed separately; they stay inside the column that
// holds them. Changing the result leaves the page as it is.
std::vector<PageColumn> Page::extractPageColumns() const {
    std::vector<PageColumn> columns;
    for (const auto& row : rows) columns.insert(columns.end(), row.columns.begin(), row.columns.end());
    return columns;
}

}  // namespace OMLKit
