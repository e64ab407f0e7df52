#pragma once
// The button that hands a fixed query to the assistant app: rounded, padded,
// the localised "lumo.search.button" title. Its colours are the screen's.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

struct LUMOViewFactory {
    static std::shared_ptr<UIKit::UIButton> searchButton();
};

}  // namespace plexora
