/*
 * Holds the geofence test, the address text and the name tables of the CRM modules and rich text
 * options. Each table serves both directions, from value to name and back. The module table pairs
 * each name with its value, while the two rich text tables rely on position alone, so their order
 * must follow the enumerations.
 */
#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace RIRavaRodidirov {

// Uses the haversine formula. Two points on one meridian, one degree of latitude apart, are about
// 111,195 metres from each other.
bool GeoFence::contains(const DeviceLocation& location) const {
    // Great-circle distance on a sphere of the Earth's mean radius.
    constexpr double earthRadius = 6371000.0;
    // Converts degrees to radians, which the trigonometric functions expect.
    constexpr double degree = 3.14159265358979323846 / 180.0;
    const double dLatitude = (location.latitude - centre.latitude) * degree;
    // The difference needs no wrapping at the 180th meridian: from 179.9 to -179.9 it is -359.8
    // degrees, and the squared sine of half of that equals the one for 0.2 degrees.
    const double dLongitude = (location.longitude - centre.longitude) * degree;
    const double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
                     std::cos(centre.latitude * degree) * std::cos(location.latitude * degree) *
                         std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
    const double distance = 2 * earthRadius * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    // The edge counts as inside, so a radius of 0 still accepts the centre itself.
    return distance <= radiusInMetres;
}

std::string AddressElements::stringValue() const {
    std::string out;
    // The country comes before the postal code here, although the struct declares them the other
    // way round.
    for (const std::string* part : {&addressLine1, &addressLine2, &city, &state, &country, &postalCode}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ", ";
        out += *part;
    }
    return out;
}

namespace {

constexpr std::pair<std::string_view, ModuleType> kModules[] = {
    {"Leads", ModuleType::leads},       {"Contacts", ModuleType::contacts},
    {"Accounts", ModuleType::accounts}, {"Potentials", ModuleType::potentials},
    {"Cases", ModuleType::cases},       {"Vendors", ModuleType::vendors},
    {"Products", ModuleType::products}, {"Users", ModuleType::users}};

}  // namespace

std::string_view rawValue(ModuleType type) {
    for (const auto& [name, module] : kModules)
        if (module == type) return name;
    // A value that the table does not list gives an empty name.
    return {};
}

std::optional<ModuleType> moduleTypeFromRawValue(std::string_view raw) {
    for (const auto& [name, type] : kModules) {
        if (name == raw) return type;
    }
    return std::nullopt;
}

namespace {
// The position in this table is the enumerator's value: "link" stands at 15, as RichTextTool::link
// does. Inserting or moving a tool in only one of the two places would shift the names after it.
constexpr std::string_view kRichTextTools[richTextToolCount] = {"bold",
                                                                "italic",
                                                                "underline",
                                                                "strikethrough",
                                                                "fontfamily",
                                                                "fontsize",
                                                                "outdent",
                                                                "indent",
                                                                "fontcolor",
                                                                "bgcolor",
                                                                "removeformat",
                                                                "justifyleft",
                                                                "justifyright",
                                                                "justifyfull",
                                                                "justifycenter",
                                                                "link",
                                                                "table",
                                                                "inserthorizontalrule",
                                                                "insertunorderedlist",
                                                                "insertorderedlist",
                                                                "subscript",
                                                                "superscript",
                                                                "code",
                                                                "insertHTML",
                                                                "quote"};
}  // namespace

std::string_view rawValue(RichTextTool tool) {
    const auto index = static_cast<std::size_t>(tool);
    // The bound check keeps a number cast from outside the enumeration from reading past the
    // table; it gives an empty name.
    return index < std::size(kRichTextTools) ? kRichTextTools[index] : std::string_view();
}

std::optional<RichTextTool> richTextToolFromRawValue(std::string_view raw) {
    for (std::size_t i = 0; i < std::size(kRichTextTools); ++i)
        if (kRichTextTools[i] == raw) return static_cast<RichTextTool>(i);
    return std::nullopt;
}

namespace {
// Positions count from 0 here, so "medium" is 3, whereas the editor page counts it as 4.
constexpr std::string_view kRichTextFontSizes[richTextFontSizeCount] = {
    "xxSmall", "xSmall", "small", "medium", "large", "xLarge", "xxLarge"};
}  // namespace

std::string_view rawValue(RichTextFontSize size) {
    const auto index = static_cast<std::size_t>(size);
    return index < std::size(kRichTextFontSizes) ? kRichTextFontSizes[index] : std::string_view();
}

// Case matters: "xxSmall" is found at position 0, but "xxsmall" gives none.
std::optional<RichTextFontSize> richTextFontSizeFromRawValue(std::string_view raw) {
    for (std::size_t i = 0; i < std::size(kRichTextFontSizes); ++i)
        if (kRichTextFontSizes[i] == raw) return static_cast<RichTextFontSize>(i);
    return std::nullopt;
}

}  // namespace RIRavaRodidirov
