/*
 * Builds UIKit's corner bit mask, where top-left is 1, top-right 2, bottom-left 4 and bottom-right
 * 8; top is therefore 1 + 2 = 3.
 */
#include "Form/Cells/MaskType.h"

namespace plexora {

UIKit::UIRectCorner roundedCorners(MaskType type) {
    switch (type) {
        case MaskType::top:
            return UIKit::UIRectCorner(3);
        case MaskType::bottom:
            // 4 + 8, the two bottom corners.
            return UIKit::UIRectCorner(12);
        case MaskType::topBottom:
            return UIKit::UIRectCorner(15);
        case MaskType::none:
        case MaskType::notNeeded:
            break;
    }
    return UIKit::UIRectCorner(0);
}

}  // namespace plexora
