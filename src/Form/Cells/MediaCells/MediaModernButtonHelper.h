#pragma once
// The remove button of the modern media cells: one look and hit area for
// all of them, a template glyph toward the top right of a 44-point-wide
// button that answers touches over its whole area.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

struct MediaModernButtonHelper {
    MediaModernButtonHelper() = delete;
    static std::shared_ptr<UIKit::UIButton> button(std::shared_ptr<UIKit::UIImage> image,
                                                   std::function<void(UIKit::UIButton&)> action,
                                                   std::optional<UIKit::UIColor> tintColor);
    // The button with the remove glyph, named for a screen reader.
    static std::shared_ptr<UIKit::UIButton> removeButton(std::function<void(UIKit::UIButton&)> action,
                                                         std::optional<UIKit::UIColor> tintColor);
};

}  // namespace plexora
