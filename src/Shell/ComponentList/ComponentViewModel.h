#pragma once
// What one entry of a component list, a tab or a tab bar item shows: the
// name (search matches bold and underlined), the kind, and either a glyph in
// an icon font or the kind's template image.

#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Forward.h"

#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct ComponentViewModel {
    enum class IconType { font, asset };
    enum class ViewType { defaultView, spotLight };

    struct IconProperty {
        std::optional<std::string> iconName;
        IconType type = IconType::asset;
        std::optional<UIKit::UIFont> font;
    };

    // A component list row; the name highlighted when a search text is given.
    ComponentViewModel(const RIRavaRodidirov::Component& component, const std::optional<std::string>& searchString);
    // A tab: never highlighted.
    ComponentViewModel(const RIRavaRodidirov::Component& component, const std::optional<UIKit::UIColor>& themeColor,
                       ViewType viewType);
    // An entry that stands for no component (Settings, More).
    ComponentViewModel(const std::string& name, const std::string& iconValue,
                       const std::optional<std::string>& searchString, const std::optional<UIKit::UIColor>& themeColor);

    IconProperty iconPropertyForComponentViewProperty(const RIRavaRodidirov::ComponentViewProperty& property) const;
    // The database glyph in the outline font.
    static std::pair<std::string, std::optional<UIKit::UIFont>> defaultIcon();

    UIKit::NSMutableAttributedString componentName;
    RIRavaRodidirov::ComponentType componentType = RIRavaRodidirov::ComponentType::empty;
    std::optional<std::string> iconName;
    IconType iconType = IconType::asset;
    std::optional<UIKit::UIFont> font;
    std::optional<UIKit::UIColor> themeColor;
    std::optional<UIKit::UIColor> themeTintColor;
    std::string appName;
    std::optional<RIRavaRodidirov::Environment> environment;
    ViewType viewType = ViewType::defaultView;

private:
    void applyIcon(const RIRavaRodidirov::Component& component);
};

// The glyph of the Settings entry in the "icomoon" font.
inline constexpr const char* settingsIconValue = "\xEE\xA4\x82";  // U+E902

// The framework image named for the component type; null when the asset is missing.
std::shared_ptr<UIKit::UIImage> iconTemplateImage(RIRavaRodidirov::ComponentType type);
// The image name of the type table.
const char* iconTemplateImageName(RIRavaRodidirov::ComponentType type);

}  // namespace plexora
