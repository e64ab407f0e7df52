#pragma once
// The control crawler: plays each sample script up to every screen it looks
// at, finds every control a person can touch there in the view tree, and
// touches each one from a fresh start of that screen, saying where it led.
//
// A fresh start is this test program again, spawned and exec'd (never a fork
// of a process whose threads run): it reaches the screen by the same steps,
// touches, reports and ends, so a crash or a hang is one outcome among others,
// each start begins from nothing another left behind, and a hang is the
// touch's own, never a lock a copy inherited taken. A start touches the next
// control too while its screen comes back as a fresh start finds it (what the
// touch left put back as a person would, then read alike), and a touch after
// others that crashed or hung is made again from a start of its own.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace UIKit {
class TestDriver;
}

namespace crawler {

// Where a touch led.
enum class Outcome {
    opened,       // another screen, pushed or presented, with a way back
    alert,        // an alert or an action sheet
    changed,      // the same screen, drawn otherwise
    openedURL,    // the system was asked to open a link
    refused,      // the finger could not reach it (covered, off screen)
    nothing,      // nothing changed and nothing was said
    placeholder,  // a developer's placeholder screen
    stuck,        // a new screen with no back, close, cancel or done, and no dismissal beside it
    unreadable,   // a text on the screen reached is drawn in nearly the colour behind it
    unfinished,   // the script stopped before its end, so the screens after it go unwalked
    unnamed,      // a control with no text or accessibility label (an identifier is none): a screen reader
                  // names it nothing
    brokenConstraint,  // the layout broke a required constraint on the way
    loaderLeft,        // a loading view stays in the window after its screen's content showed
    popoverOff,        // a popover whose arrow does not point at the control that opened it
    linkNameTitle,     // a screen titled by a sample form's, report's or component's link name
    crash,             // the process died or a sanitizer reported
    hang,              // the touch did not come back
};

std::string outcomeName(Outcome outcome);
bool isFault(Outcome outcome);

// The device, look and reading direction a walk is made in.
struct Look {
    bool tablet = false;
    bool dark = false;
    bool rightToLeft = false;

    std::string name() const;  // "phone, light, left to right"
    // The looks by index 0…7: bit 0 the tablet, bit 1 dark, bit 2 right to left.
    static Look fromIndex(int index);
};

// The looks one run walks: `perRun` of the eight, chosen by `rotation` so
// that consecutive rotations cover all eight.
std::vector<Look> looksForRotation(long rotation, int perRun);

// One control found on a screen.
struct Control {
    // "button", "bar item", "cell", "segment", "slider", "tab", "touch area", "alert action", and the
    // gestures "swipe" and "pull to refresh"
    std::string kind;
    std::string label;  // what a person reads on it, or its accessibility name
    // Touches it; a failure says why the finger could not.
    std::function<bool(UIKit::TestDriver&, std::string&)> touch;
    // A bar item at the bar's leading end, where a way back sits.
    bool leading = false;
    // The list row a control inside one sits in, by its class and first
    // text (the field a form's focus area belongs to, where the control's
    // own texts do not tell), or "the view of Screen" for a screen's own
    // view; and ", being edited" when the field the keyboard or picker is up
    // for lies inside the control.
    std::string row;
    // The picture an icon button without text shows, by its name.
    std::string picture;
    // What the screen said at once, read right after the touch, for a gesture whose screen may look as
    // before once settled (a list reloaded with the same rows): empty when it said nothing.
    std::function<std::string()> answered;
    // The view a finger lands on (a bar item's placed view), for where a popover it opens points.
    std::weak_ptr<UIKit::UIView> view;

    // kind "label", then " showing picture" for an icon, " in Row \"Title\"" inside a row
    std::string describe() const;
    // Whether a screen reader has something to call it by.
    bool named() const;
};

// Every control a person can touch on the window now: visible, enabled and
// not covered at its centre.
std::vector<Control> findControls(UIKit::TestDriver& driver);

// What a screen is, for walking each one once however many scripts reach it:
// the classes of the screens shown, the title and the controls' labels.
std::string screenSignature(UIKit::TestDriver& driver, const std::vector<Control>& controls);

// The title of the screen on top and its bar, when it is a link name of the
// sample applications under `apps` (a form, report or component whose
// display name reads otherwise), never a display name of one.
std::optional<std::string> linkNameTitle(UIKit::TestDriver& driver, const std::filesystem::path& apps);

// The placeholder screens anywhere in the window's screens, by module name.
std::vector<std::string> placeholdersShown(UIKit::TestDriver& driver);

struct Finding {
    Outcome outcome;
    std::string detail;
};

struct TouchResult {
    Outcome outcome = Outcome::nothing;
    std::string detail;  // where it led, the alert's title, why it was refused
    // What else went wrong on the way, whatever the touch led to: required
    // constraints broken, loaders left standing, popovers pointing elsewhere.
    std::vector<Finding> findings;
};

// The loading views in the window whose screen shows its content beside
// them, each as "Screen: why".
std::vector<std::string> loadersLeft(UIKit::TestDriver& driver);

// The popover on top, if its arrow does not point at `control` (where the
// control stands now, or stood when touched): what it points at instead.
// With no control, whether it points at its own source on the window.
std::optional<std::string> popoverOffItsControl(UIKit::TestDriver& driver, const UIKit::UIView* control,
                                                const std::optional<UIKit::CGRect>& touchedAt);

// The hash of the window's dump, read apart from the process's own scratch folder.
std::size_t dumpKey(UIKit::TestDriver& driver);

// Touches the control and reads where it led. `settle` moves the clock so
// transitions and loads end; `baseline` is the window's dumpKey
// after the same settle without a touch; `unreadable` names a text the screen
// reached cannot be read by, if any. A required constraint broken during the
// touch and its settle is a finding unless the test suite lets that break
// pass everywhere (`intendedBreak`).
TouchResult touchAndRead(UIKit::TestDriver& driver, const Control& control,
                         const std::function<void()>& settle, std::size_t baseline,
                         const std::function<std::string()>& unreadable);

// A fresh start: this program again, spawned and exec'd, running the one test
// `worker` names ("Suite.Name"), which reads the work (`givenWork`), reaches
// its screen again by the same steps, says `standing()`, does the work there
// and says its answer, a line at a time (`say`), then ends (`workDone`).
struct FreshStart {
    std::string worker;
    std::vector<std::string> work;
};
struct Answer {
    std::vector<std::string> lines;
    std::optional<Outcome> failure;  // crash or hang
    std::string detail;
};
// Runs the starts, `jobs` at a time: each answers with the lines it said, or
// with a crash (it died, or a sanitizer reported) or a hang (no end within
// `seconds` of standing on its screen, or no screen reached within a replay's
// deadline).
std::vector<Answer> runFresh(const std::vector<FreshStart>& starts, double seconds, int jobs);
Answer runFresh(const FreshStart& start, double seconds);

// In a worker: the work it was given; none in a process no one started so.
std::optional<std::vector<std::string>> givenWork();
void say(const std::string& line);
void standing();
[[noreturn]] void workDone();

// The words of a fresh start's work that tell what it does on its screen,
// after the words that bring it there:
//   base [touches FROM TO]   the window a second on, untouched: its dump's hash; then, if it
//                           stands as reached, touches FROM TO with that hash
//   touch K BASELINE [close] the screen's Kth control touched and read: FINDING
//                           lines, then "<outcome>\t<detail>"; with close, an
//                           alert it raised closed by each of its actions
//   … alert A1 A2 …         after the touch, the alert's actions tapped in turn,
//                           the last judged (closeAlerts' lines)
//   touches FROM TO BASELINE the controls FROM up to TO touched in turn, each as touch
//                           does, its lines after "AT\t<K>"; the next in the same process only
//                           while the screen stands as reached (below), else the start ends there
inline const std::string kActBase = "base";
inline const std::string kActTouch = "touch";
inline const std::string kActTouches = "touches";
inline const std::string kApart = "apart";
inline const std::string kActClose = "close";
inline const std::string kAlertRoad = "alert";
// Does the work `again` names on the screen reached; false when it names none.
bool actOnScreen(UIKit::TestDriver& driver, const std::vector<Control>& controls,
                 const std::function<void()>& settle, const std::function<std::string()>& unreadable,
                 const FreshStart& again, double seconds);

// Reads a screen's base and touches each of its `count` controls: answers what a fresh start of
// "base" and one of "touch K BASELINE" for each control would. A start touches several in turn
// while its screen stands as reached: a screen that looks a second on as it did (its dump is the
// baseline) and that each touch left as it was found (the same screens, focus and controls, its
// dump the same, no alert, a row it chose let go): what a fresh start would touch next. Each
// share's first start reads the base and goes on so into its controls. A control after one that
// moved the screen is touched from a fresh start of its own, and so is one that crashed or hung
// after others in its start. `startHere` makes a fresh start of the screen doing the words given;
// `jobs` starts run at once, each over its share of the controls. With the base failed, no control
// is touched.
struct ScreenTouched {
    Answer base;
    std::vector<Answer> touched;
};
ScreenTouched touchScreen(const std::function<FreshStart(const std::vector<std::string>&)>& startHere,
                          std::size_t count, double seconds, int jobs);

// How many alerts deep closeAlerts follows a chain of alerts (an alert whose
// action raises another, and so on).
constexpr int kAlertChain = 4;

// Taps each action of the alert up, each from a fresh start of `again` (the
// work that stands on the alert): an action closes it when the alert is gone
// or another stands in its place, and that other one is closed in turn by
// each of its actions, its road the actions tapped on the way, " > " between
// them. A line a tap:
//   CLOSE <road> <closed|held|disabled|crash|hang> <detail>
// Given how the screen settles, the first action is tapped in this process, which stands where its
// fresh start would, unless the work says "apart" (after its act): that is how a start that failed
// is made again, each tap from a fresh start of its own.
// A later action is tapped here too when `standAgain` stands the alert up again as it came, given the
// road to it from the touch that raised the first.
using AlertAgain = std::function<bool(const std::vector<std::string>& road)>;
void closeAlerts(UIKit::TestDriver& driver, const FreshStart& again,
                 const std::function<void(const std::string&)>& answer, double seconds,
                 const std::string& road = {}, const std::function<void()>& settle = {},
                 const AlertAgain& standAgain = {});

// A control that rightly changes nothing, or a fault known and being mended
// elsewhere, by screen and control, each named whole as the run writes it.
struct Allowance {
    std::string screen;
    std::string control;
    Outcome outcome;
    std::string reason;
    // Where the run meets it, "script:line", for a screen whose name alone tells one of its kind
    // from another (every choice sheet is a DraggableViewController): in any look, there only.
    std::string at = {};
};

struct TouchRecord {
    std::string look;
    std::string script;
    int line = 0;
    std::string screen;
    std::string control;
    Outcome outcome = Outcome::nothing;
    std::string detail;
};

// Closing figures: screens walked, controls touched, per outcome.
struct Figures {
    std::size_t screens = 0;
    std::size_t touched = 0;
    std::size_t alertsClosed = 0;  // an alert's action taps that closed it
    std::size_t gestures = 0;      // swipes and pulls made, apart from the controls touched
    std::map<Outcome, std::size_t> byOutcome;
};

}  // namespace crawler
