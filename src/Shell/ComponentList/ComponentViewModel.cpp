/*
 * Turns a component, or a bare name and glyph, into the values a list row, tab or tab bar item
 * displays. The two component constructors set the plain fields first and then call applyIcon,
 * which reads the component's view property and settles icon name, icon type and font together.
 * The icon type decides what follows: a font icon is drawn as text, while an asset icon is drawn
 * from the image that the type table at the end names. The third constructor skips applyIcon and
 * sets a font icon directly.
 */
#include "Shell/ComponentList/ComponentViewModel.h"

#include "Constants/ComponentIconConstants.h"
#include "Extensions/String+Utilities.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/Component.h"

#include "UIKit/UIImage.h"

#include <algorithm>
#include <cctype>

namespace plexora {

namespace {

constexpr double highlightFontSize = 16;
constexpr const char* databaseGlyph = "\xEE\xB6\xBA";  // U+EDBA

// The test is for a search text being present, not for its length: an empty but present text still
// goes through boldAndUnderline.
UIKit::NSMutableAttributedString entryName(const std::string& name, const std::optional<std::string>& searchString) {
    if (!searchString) return UIKit::NSMutableAttributedString(UIKit::NSAttributedString(name));
    return boldAndUnderline(name, *searchString, highlightFontSize, false);
}

// Same rule as applicationTitle in the data source: the display name if there is one, else the
// link name.
std::string appNameOf(const RIRavaRodidirov::Component& component) {
    auto display = component.appDisplayname();
    return display ? *display : component.appLinkName();
}

std::string glyphFor(const std::string& iconName) {
    return iconGlyph(PlexoraIcon::nucleoIconDict(), iconName, databaseGlyph);
}

}  // namespace

// Leaves themeColor and themeTintColor unset; only the other two constructors take a colour.
ComponentViewModel::ComponentViewModel(const RIRavaRodidirov::Component& component,
                                       const std::optional<std::string>& searchString)
    : componentName(entryName(component.displayName(), searchString)),
      componentType(component.type()),
      appName(appNameOf(component)) {
    applyIcon(component);
}

// The icon is applied in the body because the choice of font reads viewType. That is the last
// member to be initialised, so calling it from the initialiser list would come too early.
ComponentViewModel::ComponentViewModel(const RIRavaRodidirov::Component& component,
                                       const std::optional<UIKit::UIColor>& color, ViewType type)
    : componentName(entryName(component.displayName(), std::nullopt)),
      componentType(component.type()),
      themeColor(color),
      themeTintColor(color),
      appName(appNameOf(component)),
      viewType(type) {
    applyIcon(component);
}

// Takes the glyph itself, not an icon name to look up, and pairs it with the icoMoon font. The
// component type is empty and appName stays an empty string.
ComponentViewModel::ComponentViewModel(const std::string& name, const std::string& iconValue,
                                       const std::optional<std::string>& searchString,
                                       const std::optional<UIKit::UIColor>& color)
    : componentName(entryName(name, searchString)),
      componentType(RIRavaRodidirov::ComponentType::empty),
      iconName(iconValue),
      iconType(IconType::font),
      font(ComponentIconConstants::icoMoonIcon()),
      themeColor(color),
      themeTintColor(color) {}

// Without a view property the defaults remain: no icon name, IconType::asset and no font, so the
// entry falls back to the image of its component type.
void ComponentViewModel::applyIcon(const RIRavaRodidirov::Component& component) {
    if (!component.viewProperty()) return;
    auto icon = iconPropertyForComponentViewProperty(*component.viewProperty());
    iconName = std::move(icon.iconName);
    iconType = icon.type;
    font = std::move(icon.font);
}

ComponentViewModel::IconProperty ComponentViewModel::iconPropertyForComponentViewProperty(
    const RIRavaRodidirov::ComponentViewProperty& property) const {
    const bool spotLight = viewType == ViewType::spotLight;
    // A text value is already the glyph, so it is used as it stands, without the lookup below.
    if (const auto* glyph = property.icon.textValue()) {
        return {*glyph, IconType::font,
                spotLight ? ComponentIconConstants::spotLightNucleoIcon() : ComponentIconConstants::nucleoIcon()};
    }
    if (const auto* icon = property.icon.iconValue()) {
        // Only this copy is lowered, for the font test; the glyph lookup below still gets the
        // original spelling. A name such as "Social-X" becomes "social-x", contains "social" and
        // so selects the solid font.
        std::string lowered = icon->text;
        // std::tolower is undefined for negative values other than EOF, so each byte is taken as
        // unsigned char first. Bytes of non-ASCII text would otherwise be negative where char is
        // signed.
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const bool social = lowered.find("social") != std::string::npos;
        std::optional<UIKit::UIFont> chosen;
        if (social) {
            chosen = spotLight ? ComponentIconConstants::spotLightSolidIcon() : ComponentIconConstants::solidIcon();
        } else {
            chosen = spotLight ? ComponentIconConstants::spotLightNucleoIcon() : ComponentIconConstants::nucleoIcon();
        }
        // The glyph always comes from the outline table, also for the solid font.
        return {glyphFor(icon->text), IconType::font, chosen};
    }
    // Neither text nor a named icon: the default IconProperty, which is an asset icon without name
    // or font.
    return {};
}

// Static, so it knows no viewType and returns the ordinary font, never the spotlight size.
std::pair<std::string, std::optional<UIKit::UIFont>> ComponentViewModel::defaultIcon() {
    return {glyphFor("ui-1-database"), ComponentIconConstants::nucleoIcon()};
}

// Several types share an image: gridReport and recordSummary both give "ic_listing_report". The
// result is a string literal, so it is never null and needs no freeing.
const char* iconTemplateImageName(RIRavaRodidirov::ComponentType type) {
    using T = RIRavaRodidirov::ComponentType;
    // Without a default label, a compiler that checks switches can warn when a new component type
    // is missing here. The return after the switch covers a value outside the listed ones.
    switch (type) {
        case T::form: return "ic_listing_form";
        case T::report:
        case T::recordSummary:
        case T::spreadsheetReport:
        case T::gridReport:
        case T::reportLauncher: return "ic_listing_report";
        case T::calendar: return "ic_listing_calendar";
        case T::page:
        case T::htmlPage: return "ic_listing_page";
        case T::pivotChart: return "ic_listing_pivotchart";
        case T::pivotTable: return "ic_listing_pivottable";
        case T::map: return "ic_map_component";
        case T::timeline: return "ic_timeline_component";
        case T::kanban: return "ic_kanban_component";
        case T::pendingApprovals: return "ic_pending";
        case T::completedApprovals: return "ic_completed";
        case T::empty: return "ic_listing_form";
    }
    return "ic_listing_form";
}

// Looks in the framework's own bundle, where these images are expected, and not in the host
// application's.
std::shared_ptr<UIKit::UIImage> iconTemplateImage(RIRavaRodidirov::ComponentType type) {
    return UIKit::UIImage::named(iconTemplateImageName(type), frameworkBundle());
}

}  // namespace plexora
