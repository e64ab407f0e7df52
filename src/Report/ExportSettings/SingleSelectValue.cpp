/*
 * Turns a picked value into styled text, with the caption in the full label colour and the date or
 * page number at 0.6 opacity. All pieces share one 16-point font.
 */
#include "Report/ExportSettings/SingleSelectValue.h"

#include "Constants/ColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

namespace plexora {

std::optional<UIKit::NSAttributedString> attributtedString(const SingleSelectValue& value) {
    using Kind = SingleSelectValue::Kind;
    if (value.kind == Kind::default_) return std::nullopt;
    const auto font = FontManager::shared().customFont(16, UIKit::UIFontWeight::regular);
    // Black stands in when the label colour can't be had.
    const auto colour = ColorConstants::label().value_or(UIKit::UIColor::black());
    const UIKit::Attributes primary{{std::string(UIKit::NSAttributedStringKey::font), font},
                                    {std::string(UIKit::NSAttributedStringKey::foregroundColor), colour}};
    const UIKit::Attributes secondary{
        {std::string(UIKit::NSAttributedStringKey::font), font},
        {std::string(UIKit::NSAttributedStringKey::foregroundColor), colour.withAlphaComponent(0.6)}};
    if (value.kind == Kind::title) return UIKit::NSAttributedString(value.text, primary);
    const std::string caption = value.kind == Kind::date
                                    ? KQLocalizedString("export.date") + " \u2022 "
                                    : KQLocalizedString("export.pagenumber") + " # \u2022 ";
    UIKit::NSMutableAttributedString text(UIKit::NSAttributedString(caption, primary));
    text.append(UIKit::NSAttributedString(value.text, secondary));
    return UIKit::NSAttributedString(text);
}

}  // namespace plexora
