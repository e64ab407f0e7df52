#pragma once
// Cells draw their own border: `maskBorder` strokes it, `maskLayer` clips
// the cell to a rounded shape when its place in a group asks for rounded
// corners. Redrawn for the current bounds at every configuration and every
// layout pass.

#include "Form/Cells/MaskType.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class BorderProtocol {
public:
    virtual ~BorderProtocol();
    // Each made on first use and kept, unless the adopter keeps its own.
    virtual const std::shared_ptr<UIKit::CAShapeLayer>& maskBorder();
    virtual const std::shared_ptr<UIKit::CAShapeLayer>& maskLayer();
    // For table cells: draws on the adopter itself.
    virtual void reloadBorders(MaskType maskType, FormViewMode viewMode);

private:
    std::shared_ptr<UIKit::CAShapeLayer> m_maskBorder;
    std::shared_ptr<UIKit::CAShapeLayer> m_maskLayer;
};

struct BorderHelper {
    BorderHelper() = delete;
    // One-point stroke in the separator colour, no fill.
    static std::shared_ptr<UIKit::CAShapeLayer> borderLayer();
    // The drawing itself, for any view with the two layers.
    static void reloadBorders(UIKit::UIView& cell, UIKit::CAShapeLayer& maskBorder,
                              const std::shared_ptr<UIKit::CAShapeLayer>& maskLayer, MaskType maskType,
                              FormViewMode viewMode);
};

}  // namespace plexora
