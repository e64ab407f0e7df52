/*
 * Picks fonts from element models: texts and titles start from a regular font of the model's size
 * and pass through withBoldAndItalic(), while icons look up one of two icon fonts by name.
 */
#include "OML/OMLPageViews/UIFont+PageFonts.h"

#include "SectionList/Utils/FontManager.h"

#include "OMLKit/Page.h"
#include "UIKit/UIFontDescriptor.h"

namespace plexora {

UIKit::UIFont withBoldAndItalic(UIKit::UIFont font, bool bold, bool italic) {
    using Traits = UIKit::UIFontDescriptorSymbolicTraits;
    if (!bold && !italic) return font;
    Traits traits = Traits::none;
    if (bold) traits = traits | Traits::traitBold;
    if (italic) traits = traits | Traits::traitItalic;
    // Both traits are requested at once, so a font that has bold but no bold italic can fail here
    // and lose both.
    if (auto descriptor = font.fontDescriptor().withSymbolicTraits(traits)) {
        if (auto styled = UIKit::UIFont::fromDescriptor(*descriptor, font.pointSize())) return *styled;
    }
    // Size 0 keeps the descriptor's own size; if this fails too, the font comes back as given.
    return UIKit::UIFont::fromDescriptor(font.fontDescriptor(), 0).value_or(font);
}

UIKit::UIFont pageFont(const OMLKit::TextProperties& text) {
    return withBoldAndItalic(FontManager::shared().customFont(text.fontSize, UIKit::UIFontWeight::regular),
                             text.bold, text.italic);
}

std::optional<UIKit::UIFont> pageFont(const OMLKit::ImageProperties& image) {
    return UIKit::UIFont::named(image.solid ? "nucleo-solid" : "nucleo-outline", image.size);
}

UIKit::UIFont pageFont(const OMLKit::TitleProperties& title, bool shouldAllowCustomFont) {
    auto font = shouldAllowCustomFont
                    ? FontManager::shared().customFont(title.fontSize, UIKit::UIFontWeight::regular)
                    : UIKit::UIFont::systemFont(title.fontSize, UIKit::UIFontWeight::regular);
    return withBoldAndItalic(std::move(font), title.bold, title.italic);
}

}  // namespace plexora
