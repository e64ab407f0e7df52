#pragma once
// The layout trial's reading of a shown screen: what a person would see as
// laid out wrong, read from the view tree and the drawn window. Texts whose
// drawn glyphs lie over each other, a text cut by a view above it or by the
// screen's edge where no truncation mark was asked for, a view drawn outside
// its superview over another's text, a control too small for its content,
// a text or a web view that pictures nothing.

#include "AppearanceTrial.h"

#include "UIKit/Forward.h"

#include <cstddef>
#include <string>
#include <vector>

namespace layouttrial {

struct Reading {
    std::size_t texts = 0;  // texts checked on the screen
    // "line 12: overlap: UILabel "Notes" at (16, 100, 80, 20) and UILabel ..."
    std::vector<std::string> faults;
};

// The screen as `screen` read it (its texts not covered) and as the driver shows it now.
Reading readLayout(UIKit::TestDriver& driver, const appearancetrial::Screen& screen);

// The look a script is run in.
struct Look {
    bool tablet = false;
    bool dark = false;
    bool rightToLeft = false;
    std::string name() const;
};

// The eight looks, and the one the script at `index` takes in `rotation`:
// over eight rotations each script is seen in every look.
std::vector<Look> allLooks();
Look lookFor(std::size_t index, std::size_t rotation);

}  // namespace layouttrial
