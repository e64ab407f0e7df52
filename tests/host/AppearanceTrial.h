#pragma once
// The appearance trial's reading of the sample host's screens: each text a
// person could see on a screen, where it is and how far it stands out from
// what lies behind it, read from the drawn window.

#include "HostScript.h"
#include "SampleHost.h"

#include "Base/Expected.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace appearancetrial {

struct ShownText {
    std::string text;
    std::string className;
    // The view's place in the window's tree, the same in any language.
    std::string path;
    UIKit::CGRect frame;  // window points
    double contrast = 1;  // as plexora::test::inkContrast reads it
    // The view that holds it, in window points (its own frame without one).
    UIKit::CGRect holder;
    const UIKit::UIView* view = nullptr;  // valid while the screen is shown
    // The popover it is shown in, in window points; empty outside one.
    UIKit::CGRect popover;
};

struct Screen {
    int line = 0;  // the script's step that looked at it
    UIKit::CGFloat width = 0;
    // The direction the screen is laid out in: a script may set a language of its own.
    bool rightToLeft = false;
    std::vector<ShownText> texts;
};

// The window as it is drawn now: its texts not hidden, not cut off and not
// under an opaque view drawn after them.
Screen readScreen(UIKit::TestDriver& driver, int line);

// "line 12: UILabel "Today" at (16, 100, 80, 20): contrast 1.02" for each text below `minimum`.
std::vector<std::string> unreadableTexts(const Screen& screen, double minimum);

// The texts of a left-to-right screen whose view, at the same place in the
// tree of the right-to-left screen, has neither its leading edge, its trailing
// edge nor its middle mirrored. A number that keeps its place in a holder
// that is mirrored (a count on an icon's corner, a value on a dial's scale)
// belongs to the drawing it marks, not to a line of reading. A popover that
// keeps its place (it points at a pin on a map, which does not mirror) is
// read within itself. Screens laid out in the same direction are not compared.
std::vector<std::string> unmirroredTexts(const Screen& leftToRight, const Screen& rightToLeft);

struct ScriptRun {
    std::vector<Screen> screens;
    // The step that could not be done, after which nothing more was seen.
    std::optional<std::string> stopped;
};

struct RunOptions {
    // Steps run before the script's own ("appearance dark", "device tablet").
    std::vector<std::string> prelude;
    // Lays every screen out right to left, its texts kept in their language.
    bool rightToLeft = false;
    // Where each screen's picture is written as "<script>-<line>.png", if anywhere.
    std::optional<std::filesystem::path> pictures;
    // Told of each screen read, while it is shown.
    std::function<void(UIKit::TestDriver&, const Screen&)> onScreen;
};

// Runs the prelude's steps, then the script's, and reads every screen at the
// script's snapshot and dump steps, up to a step that cannot be done.
ScriptRun runScript(const std::filesystem::path& script, const RunOptions& options);

// Runs the steps in the host, each snapshot or dump as a dump (the screen is
// read, not pictured to a file), and calls `atScreen` at each with the screen
// shown. Answers why the script stopped, if it did.
std::optional<std::string> runLookingAtScreens(
    samplehost::SampleHost& host, const std::vector<samplehost::Step>& steps,
    const std::function<void(UIKit::TestDriver&, const samplehost::Step&)>& atScreen);

// A script's name as a test name: its stem, other than letters and digits as "_".
std::string testNameOf(const std::filesystem::path& script);

// Lines for a failure message, each on a line of its own.
std::string joinedLines(const std::vector<std::string>& lines);

// The sample host's scripts, every *.steps file of its folder.
std::vector<std::filesystem::path> sampleScripts();

// The device a script names before it opens anything ("tablet" for a
// tablet twin): its screens are that device's whatever the run's look.
std::optional<std::string> deviceChosen(const std::filesystem::path& script);

// The script that walks a phone script's road the tablet's way,
// "<name>-tablet.steps" beside it, if there is one.
std::optional<std::filesystem::path> tabletTwin(const std::filesystem::path& script);

}  // namespace appearancetrial
