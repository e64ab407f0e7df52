#pragma once
// A map pin's glyph: the record's icon from the solid icon font in its
// colour, as a label the map screen renders into the pin's glyph image.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

// The icon font a glyph comes from.
enum class IconType : unsigned char { app = 0, solid = 1, outline = 2 };

struct IconViewModel {
    std::string name;
    // Not used by the label.
    std::string bgColor;
    // "#RRGGBB".
    std::string color;
    UIKit::CGRect rect;
    std::string fontName;
    UIKit::CGFloat fontSize = 0;
    // Not used by the label.
    IconType fontType = IconType::solid;
};

class IconView final : public UIKit::UIView {
public:
    explicit IconView(IconViewModel model);
    ~IconView() override;

    const IconViewModel& model() const { return m_model; }

    // The glyph of the model's name (U+EE3A when the solid table has none) in
    // the model's font and colour, centred in the model's rectangle. A colour
    // that is not hexadecimal gives black.
    static std::shared_ptr<UIKit::UILabel> label(const IconViewModel& model);

private:
    IconViewModel m_model;
};

}  // namespace plexora
