#pragma once
// Whether a screen's application reads left to right or right to left: kept
// in each screen's carrier, found for screens that were never told (through
// parents, children and the presenter) and applied to the screen's view and
// to the app-wide appearance of views.

#include "RIRavaRodidirov/Language.h"
#include "UIKit/Forward.h"

#include <optional>

namespace plexora {

// Stores the layout on the controller and, first, on its navigation
// controllers up the chain.
void setLanguageLayout(UIKit::UIViewController& controller, RIRavaRodidirov::Language::Layout layout);
// The controller's own value; else the first ancestor that knows one; else
// the first child (one level) whose carrier holds one; else the presenter of
// the top ancestor (or, for a tab bar presenter, its selected screen). What
// is found is stored on the controller, except through a tab bar.
std::optional<RIRavaRodidirov::Language::Layout> actualLanguageLayout(UIKit::UIViewController& controller);
// Right to left when actualLanguageLayout() says so, left to right otherwise.
void reloadLanguageLayout(UIKit::UIViewController& controller);

// The two steps of reloadLanguageLayout(), used alone by navigation theming.
// Right to left: forces right-to-left on the appearance proxy and on the
// controller's view (loading it) where they resolve to left-to-right.
void applyRightToLeftLayout(UIKit::UIViewController& controller);
// Left to right: only undoes a forced right-to-left while the application's
// own direction is left to right.
void applyLeftToRightLayout(UIKit::UIViewController& controller);

}  // namespace plexora
