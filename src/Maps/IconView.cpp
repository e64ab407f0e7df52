/*
 * Turns an icon model into a label showing one glyph. The work is in the static label function,
 * which needs no IconView; an instance just takes its frame from the model and keeps the model.
 */
#include "Maps/IconView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

// The base class is initialised before the member, so the rect is read before the model is moved
// from.
IconView::IconView(IconViewModel model) : UIView(model.rect), m_model(std::move(model)) {}

IconView::~IconView() = default;

std::shared_ptr<UILabel> IconView::label(const IconViewModel& model) {
    auto label = UIView::make<UILabel>();
    label->setFrame(model.rect);
    // An unregistered font leaves the label's own (the platform does the same).
    if (auto font = UIFont::named(model.fontName, model.fontSize)) label->setFont(*font);
    std::optional<std::string> glyph;
    const auto& table = PlexoraIcon::solidIconDict();
    // A name the table lacks leaves the glyph empty, which selects the fallback below.
    if (auto it = table.find(model.name); it != table.end()) glyph = exactUnicodeString(it->second);
    label->setText(glyph.value_or("\xEE\xB8\xBA"));  // U+EE3A
    label->setTextColor(hexString(model.color, 1).value_or(UIColor::black()));
    label->setTextAlignment(NSTextAlignment::center);
    return label;
}

}  // namespace plexora
