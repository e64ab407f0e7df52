#pragma once
// The export screens' colours, each the framework's named colour when it
// exists, else a fixed fallback; and the look the export rows share.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct ExportColorConstants {
    // "margin_border_color", else #E5E5E5.
    static const UIKit::UIColor& marginBorderClr();
    // "export_sperator_color", else black at alpha 0.1.
    static const UIKit::UIColor& separatorClor();
    // "clr_form_selection_button_text", else #666666.
    static const UIKit::UIColor& passwordEyeIconClr();
};

// Right in a right-to-left application layout, left otherwise.
UIKit::NSTextAlignment exportTextAlignment();
// A label in the application font, clear, aligned as above.
std::shared_ptr<UIKit::UILabel> exportLabel(UIKit::CGFloat size, const UIKit::UIFontWeight& weight,
                                            const std::string& text = {});
// A hairline of the separator colour, thickness 0.5 across a stack: it
// neither grows nor gives way.
std::shared_ptr<UIKit::UIView> exportSeparatorLine();
// A stack of an export row's parts: one under another, each as wide as the
// stack, any height left over going into equal gaps between them.
void arrangeExportColumn(UIKit::UIStackView& column, UIKit::CGFloat spacing);
// A choice's row: its round mark, 24 points and grey until chosen, then its
// title taking the rest of the row, top-aligned and 15 apart.
void layOutChoiceRow(UIKit::UIStackView& row, const std::shared_ptr<UIKit::UIImageView>& mark,
                     const std::shared_ptr<UIKit::UILabel>& title);
// ColorConstants.black at an alpha (none when the asset and fallback are missing).
std::optional<UIKit::UIColor> exportFadedBlack(double alpha);

}  // namespace plexora
