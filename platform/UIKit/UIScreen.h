/*
 * Declares the single screen object, reached through main() because its constructor is private.
 * Brightness is the one value it stores.
 */
#pragma once
// The main screen as the settings describe it.

#include "UIKit/Geometry.h"
#include "UIKit/UITraitCollection.h"

namespace UIKit {

class UIScreen {
public:
    static UIScreen& main();
    CGRect bounds() const;
    CGRect nativeBounds() const;
    double scale() const;
    double nativeScale() const { return scale(); }
    UITraitCollection traitCollection() const;
    double brightness() const { return m_brightness; }
    // Stored as given, with no clamping.
    void setBrightness(double value) { m_brightness = value; }

private:
    UIScreen() = default;
    double m_brightness = 0.5;
};

}  // namespace UIKit
