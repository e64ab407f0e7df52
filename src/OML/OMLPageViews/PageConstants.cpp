#include "OML/OMLPageViews/PageConstants.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIDevice+Idiom.h"

namespace plexora {

// The idiom is read on every call: tests and the sample host switch devices.
UIKit::CGFloat PageConstants::defaultMinimumARViewerHeight() {
    return isPadIdiom() ? 700 : 400;
}
UIKit::CGFloat PageConstants::defaultARViewHeightMultiplicationFactor() {
    return isPadIdiom() ? 0.5 : 0.7;
}

const UIKit::UIColor& PageConstants::defaultBGColor() {
    static const UIKit::UIColor color = *hexString("#f2f4f5", 1);
    return color;
}

const UIKit::UIColor& PageConstants::pagePlainLayoutBorderColor() {
    static const UIKit::UIColor color = *hexString("#DFDFDF", 1);
    return color;
}

}  // namespace plexora
