#pragma once
// The two views a card's drag builds: the floating container of the card's
// picture (with its shadow) and the dotted drop-here frame of a column.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>

namespace plexora {

class KanbanViewFactory {
public:
    KanbanViewFactory() = delete;
    static std::shared_ptr<UIKit::UIView> panningView(UIKit::CGRect rect,
                                                      const std::optional<UIKit::UIColor>& cellBG);
    // A dashed frame filled white with "kanban.label.drophere" in its middle.
    static std::shared_ptr<UIKit::UIView> viewWithDottedBorder(UIKit::CGRect rect);
};

}  // namespace plexora
