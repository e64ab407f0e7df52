#pragma once
// Fonts of markup page elements: texts and titles in the application's
// font (or the system font) with bold and italic traits, icons in the
// "nucleo-solid" or "nucleo-outline" icon font.

#include "UIKit/UIFont.h"

#include <optional>

namespace OMLKit {
struct ImageProperties;
struct TextProperties;
struct TitleProperties;
}  // namespace OMLKit

namespace plexora {

UIKit::UIFont pageFont(const OMLKit::TextProperties& text);
// None when the icon font is not registered.
std::optional<UIKit::UIFont> pageFont(const OMLKit::ImageProperties& image);
UIKit::UIFont pageFont(const OMLKit::TitleProperties& title, bool shouldAllowCustomFont);
// The font with bold and italic traits as asked; the untraited descriptor at
// its own size when the traits cannot be applied. Taken by value: a font
// without either trait is handed back without a copy.
UIKit::UIFont withBoldAndItalic(UIKit::UIFont font, bool bold, bool italic);

}  // namespace plexora
