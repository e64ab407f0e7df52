#pragma once
// What the shells' screens take from the section list they show: its theme,
// its application and that application's language table, and the reload of
// the navigation controller they sit in.

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

namespace plexora {

void takeSectionListLook(UIKit::UIViewController& screen, const RIRavaRodidirov::SectionList& sectionList);
// The navigation controller's language layout and theme, when the screen is in one.
void reloadNavigationLook(UIKit::UIViewController& screen);

}  // namespace plexora
