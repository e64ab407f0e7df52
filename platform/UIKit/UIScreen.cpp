/*
 * Answers screen geometry and traits from the current platform settings at each call, so a
 * settings change shows without refreshing the screen object.
 */
#include "UIKit/UIScreen.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UICurrentTraits.h"

namespace UIKit {

UIScreen& UIScreen::main() {
    static UIScreen screen;
    return screen;
}

CGRect UIScreen::bounds() const { return CGRect({0, 0}, PlatformSettings::current().mainScreenSize); }

// Points times scale gives pixels: 390 by 844 at scale 3 gives 1170 by 2532.
CGRect UIScreen::nativeBounds() const {
    const CGSize s = PlatformSettings::current().mainScreenSize;
    const double k = scale();
    return CGRect(0, 0, s.width * k, s.height * k);
}

double UIScreen::scale() const { return PlatformSettings::current().displayScale; }

UITraitCollection UIScreen::traitCollection() const {
    return screenTraits();
}

}  // namespace UIKit
