#pragma once
// What every picker screen in the sheet's frame offers the frame.

#include "UIKit/Geometry.h"

namespace plexora {

// A picker screen its frame sizes itself from: the height of the search bar,
// rows and buttons it shows.
class ChoiceSelectionContent {
public:
    virtual ~ChoiceSelectionContent();
    virtual UIKit::CGFloat contentHeight() const = 0;
};

}  // namespace plexora
