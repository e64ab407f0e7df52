#pragma once
// The two columns of a CRM record's field row: the field's name on a tinted
// band at the leading side (40 % of the row), its value in a read-only text
// view beside it whose phone numbers and links are tappable. The form's
// record preview and the report's record summary lay their rows out alike;
// each row brings its own colours, separator and borders.

#include "RIRavaRodidirov/Forward.h"

#include "UIKit/Forward.h"
#include "UIKit/UIFont.h"

#include <memory>
#include <optional>

namespace plexora {

struct CRMRecordRowViews {
    std::shared_ptr<UIKit::UILabel> leftLabel;
    std::shared_ptr<UIKit::UIView> leftBackground;
    std::shared_ptr<UIKit::UITextView> rightTextView;

    // Makes the views inside the row's content view and constrains them.
    static CRMRecordRowViews make(UIKit::UIView& content, const std::optional<UIKit::UIColor>& labelColor,
                                  const std::optional<UIKit::UIColor>& bandColor);
    // The application font, regular, at the preferred text size + 13.
    static UIKit::UIFont font();
    // The field's name and value, in the font of the current text size.
    void reload(const RIRavaRodidirov::Choice& field) const;
};

}  // namespace plexora
