// The control crawler over the sample host: every screen a shipped script
// looks at, in the looks of this run, each control touched from a fresh
// start of its screen. It prints what it touched and where each touch led,
// then the closing figures, and fails on a placeholder (the sample host's own
// page for a component included), a crash, a hang, a screen with no way back,
// a control that does nothing and says nothing, an unreadable text, a control
// a screen reader names nothing, a required constraint broken, a loader left
// over content, or a popover off the control that opened it.
//
// Each run walks one of the eight looks (phone or tablet, light or dark, left
// to right or right to left) and, in it, one of two shares of the screens
// (chosen by each screen's controls, so a screen keeps its share), taking the
// next turn at the next commit, so sixteen commits in a row walk everything:
// that is what the sanitizer build on a small machine affords. A script that
// names its device (a tablet twin) is walked in that device's looks only. A
// script that stops before its end fails the run, saying where and why,
// unless it is a phone script stopping on a tablet where its twin walks.
// PLX_CRAWL_ROTATION picks the turn; PLX_CRAWL_LOOKS=all walks every look and
// every screen at once; PLX_CRAWL_SCRIPTS names the scripts to walk, the rest
// left out.

#include "Crawler.h"

#include "AppearanceTrial.h"
#include "BuildPaths.h"
#include "HostScript.h"
#include "SampleHost.h"

#include "Foundation/RunLoop.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIViewController.h"
#include "WebKit/WKWebView.h"
#include "support/TrialSeed.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

namespace crawler {
namespace {

namespace fs = std::filesystem;

// Below this a text is drawn in nearly the colour behind it (the appearance trial's line).
constexpr double kMinimumContrast = 1.5;
// A touch that does not come back within this (real time, a loaded machine) hangs.
constexpr double kTouchSeconds = 120;
constexpr double kScriptSeconds = 1800;

// Controls that rightly change nothing a person sees, and why: each by its
// screen and its control as the run names them, whole. A control that does
// nothing and is not named here fails, even beside a named one like it.
const std::vector<Allowance>& rightfulDoNothings() {
    static const std::vector<Allowance> list = [] {
        std::vector<Allowance> named;
        const auto rightly = [&](const char* reason,
                                 std::initializer_list<std::pair<const char*, const char*>> controls) {
            for (const auto& [screen, control] : controls)
                named.push_back({screen, control, Outcome::nothing, reason});
        };
        rightly("the task already chosen, touched again, shows what it shows",
                {
                    {"ApprovalListViewController \"Completed Tasks\"",
                     "chosen cell \"Work Order sam.okafor@fieldservice.example 4:...\""},
                    {"ApprovalListViewController \"Pending Tasks\"",
                     "chosen cell \"Work Order lena.weiss@fieldservice.example 2:...\""},
                    {"ApprovalListViewController \"Pending Tasks\"",
                     "chosen cell \"Work Order sam.okafor@fieldservice.example 4:...\""},
                });
        rightly("the calendar view already shown: its segment changes only to another view",
                {
                    {"CalendarViewController \"Visit Calendar\"", "segment \"Day\""},
                    {"CalendarViewController \"Visit Calendar\"", "segment \"Month\""},
                    {"CalendarViewController \"Deliveries\"", "segment \"Month\""},
                    {"CalendarViewController \"Visit Calendar\"", "segment \"Week\""},
                });
        rightly("the calendar already shows today",
                {
                    {"CalendarViewController \"Visit Calendar\"", "button \"Today\""},
                    {"CalendarViewController \"Deliveries\"", "button \"Today\""},
                });
        rightly("the day already chosen, touched again",
                {
                    {"CalendarViewController \"Visit Calendar\"", "chosen cell \"1\""},
                    {"CalendarViewController \"Visit Calendar\"", "chosen cell \"6\""},
                    {"CalendarViewController \"Visit Calendar\"", "chosen cell \"9\""},
                    {"CalendarViewController \"Deliveries\"", "chosen cell \"5\""},
                });
        rightly("the simulated device has one camera",
                {
                    {"UIImagePickerController", "button \"Switch camera\" showing ic_rotate_image"},
                });
        rightly(
            "a form's background puts the keyboard away; with none up there is nothing to put away",
            {
                {"FormViewController \"Add Work Order\"",
                 "touch area (UIView) \"Submit Reset Technician Problem Hours Quote P...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Add Work Order\"",
                 "touch area (UIView) \"Submit Reset Update Draft Technician Problem ...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Edit Work Order\"",
                 "touch area (UIView) \"Submit Hours Quote\" in the view of FormViewController, being "
                 "edited"},
                {"FormViewController \"Edit Work Order\"",
                 "touch area (UIView) \"Submit Technician Chen Wei Problem Backflow p...\" in the view of "
                 "FormViewController, being edited"},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Helpers Select one or more ERP account Select...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Summary Suggested priority Select CRM contact...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Total 1250.00 Summary Suggested priority Sele...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Work order Select Checks Power off PPE worn C...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Visit type Install Repair Survey Audit Skills...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Order\"",
                 "touch area (UIView) \"Submit Quantity 4 Unit price 12.50 Order tota...\" in the view of "
                 "FormViewController"},
                {"FormViewController \"Photo Capture\"",
                 "touch area (UIView) \"Submit Shelf photo Meter reading\" in the view of "
                 "FormViewController"},
            });
        rightly("a decision box turns by its switch; the area around the switch does nothing more",
                {
                    {"FormViewController \"Add Work Order\"",
                     "touch area (UIView) \"Urgent\" in DecisionBoxCell \"Urgent\""},
                    {"FormViewController \"Edit Work Order\"",
                     "touch area (UIView) \"Urgent\" in DecisionBoxCell \"Urgent\""},
                    {"FormViewController \"New Work Order\"",
                     "touch area (UIView) \"Urgent\" in DecisionBoxCell \"Urgent\""},
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"Customer agrees\" in DecisionBoxCell \"Customer agrees\""},
                    {"HtmlPageViewController \"Service Guide\"",
                     "touch area (UIView) \"Urgent\" in DecisionBoxCell"},
                });
        rightly("a formula field's value is worked out by the form",
                {
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"1250.00\" in FormulaCell \"Total\""},
                    {"FormViewController \"Order\"",
                     "touch area (UIView) \"50.00\" in FormulaCell \"Order total\""},
                });
        rightly(
            "a choice sheet's title bar: the handle it is dragged by",
            {
                {"DraggableViewController",
                 "touch area (ChoiceSelectionNavigationBar) \"Add Work Order Search\""},
                {"DraggableViewController",
                 "touch area (ChoiceSelectionNavigationBar) \"Add Work Order kitchen\", being edited"},
                {"DraggableViewController", "touch area (ChoiceSelectionNavigationBar) \"Equipment Search\""},
                {"DraggableViewController", "touch area (ChoiceSelectionNavigationBar) \"Equipment kochi\""},
                {"DraggableViewController", "touch area (ChoiceSelectionNavigationBar) \"Priority\""},
                {"DraggableViewController", "touch area (ChoiceSelectionNavigationBar) \"Skills\""},
            });
        rightly("a comment's body puts the keyboard away; with none up there is nothing to put away",
                {
                    {"CommentViewController \"Comments\"",
                     "touch area (UIView) \"dana.reyes@example.com Lena Fischer can you b...\" in "
                     "CommentViewCell \"dana.reyes@example.com\""},
                    {"CommentViewController \"Comments\"",
                     "touch area (UIView) \"dana.reyes@example.com Thanks Kenji Mori, I w...\" in "
                     "CommentViewCell \"dana.reyes@example.com\""},
                    {"CommentViewController \"Comments\"",
                     "touch area (UIView) \"dana.reyes@example.com Thanks Omar Haddad 01 ...\" in "
                     "CommentViewCell \"dana.reyes@example.com\""},
                    {"CommentViewController \"Comments\"",
                     "touch area (UIView) \"kenji.mori@example.com Parts ordered.  Delive...\" in "
                     "CommentViewCell \"kenji.mori@example.com\""},
                    {"CommentViewController \"Comments\"",
                     "touch area (UIView) \"lena.fischer@example.com Will do, on site by ...\" in "
                     "CommentViewCell \"lena.fischer@example.com\""},
                    {"CommentViewController \"Comments\"",
                     "touch area (UIView) \"omar.haddad@example.com The boiler pressure w...\" in "
                     "CommentViewCell \"omar.haddad@example.com\""},
                    {"DetailViewController \"Work order notes\"",
                     "touch area (UIView) \"dana.reyes@example.com Lena Fischer can you b...\" in "
                     "CommentViewCell \"dana.reyes@example.com\""},
                    {"DetailViewController \"Work order notes\"",
                     "touch area (UIView) \"dana.reyes@example.com Thanks Kenji Mori, I w...\" in "
                     "CommentViewCell \"dana.reyes@example.com\""},
                    {"DetailViewController \"Work order notes\"",
                     "touch area (UIView) \"dana.reyes@example.com Thanks Omar Haddad 01 ...\" in "
                     "CommentViewCell \"dana.reyes@example.com\""},
                    {"DetailViewController \"Work order notes\"",
                     "touch area (UIView) \"kenji.mori@example.com Parts ordered.  Delive...\" in "
                     "CommentViewCell \"kenji.mori@example.com\""},
                    {"DetailViewController \"Work order notes\"",
                     "touch area (UIView) \"lena.fischer@example.com Will do, on site by ...\" in "
                     "CommentViewCell \"lena.fischer@example.com\""},
                    {"DetailViewController \"Work order notes\"",
                     "touch area (UIView) \"omar.haddad@example.com The boiler pressure w...\" in "
                     "CommentViewCell \"omar.haddad@example.com\""},
                });
        rightly("an assistant field's value is worked out by the assistant",
                {
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"Summary\" in LumoCell \"Summary\""},
                });
        rightly("the sample form's assistant field shown as a drop-down: the assistant picks its value",
                {
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"Select\" in DropDownCell \"Suggested priority\""},
                });
        rightly(
            "a gauge touched at its middle, inside its ring or under its half dial, is touched off its dial: "
            "that only hides the value pop-up, and none is up",
            {
                {"HostGaugesController \"Gauges\"", "touch area (GaugeView) \"0 100 64 80\""},
                {"HostGaugesController \"Gauges\"", "touch area (GaugeView) \"0 100 72\""},
                {"HostGaugesController \"Gauges\"", "touch area (GaugeView) \"0 5000 3120 4000\""},
                {"HostGaugesController \"Gauges\"", "touch area (GaugeView) \"35\""},
                {"HostGaugesController \"Gauges\"", "touch area (GaugeView) \"58 70\""},
            });
        rightly(
            "a tap on a 3-D model acts on a tag under the finger; the sample models have none in the middle "
            "",
            {
                {"ARViewController", "touch area (SCNView) \"Pump A\""},
                {"OMLPageViewController \"Equipment\"", "touch area (SCNView) \"Gate valve\""},
            });
        rightly("the AR footer's title names the model shown and has no action",
                {
                    {"ARViewController", "button \"Pump A\""},
                });
        rightly("reset takes the 3-D camera back to its first position, where it stands untouched",
                {
                    {"ARViewController", "button \"Reset\" showing ic_ar_reset"},
                });
        rightly("the 3-D view already shown: choosing the current segment does nothing",
                {
                    {"ARViewController", "segment \"3D\""},
                    {"OMLPageViewController \"Equipment\"", "segment \"3D\""},
                });
        rightly("the field being edited, touched again: its keyboard is up already",
                {
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"7.5\" in DecimalCell \"Hours\", being edited"},
                });
        rightly("the map's icon holder: the frame behind its search, location and map type buttons",
                {
                    {"MapsReportViewController \"Site Map\"", "button \"Map tools\""},
                });
        rightly("the map's footer in its record mode: the count takes no tap, only its fetch mode does",
                {
                    {"MapsReportViewController \"Site Map\"", "button \"1 Record found\""},
                    {"MapsReportViewController \"Site Map\"", "button \"4 Records found\""},
                    {"MapsReportViewController \"Site Map\"", "button \"5 Records found\""},
                    {"MapsReportViewController \"Site Map\"", "button \"No records found.\""},
                    {"MapsReportViewController \"Site Map\"",
                     "button \"No records found. · Location unknown: move t...\""},
                });
        rightly("the field being edited, touched again: its picker is up already",
                {
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"16-Dec-2026\" in DateCell \"Visit date\", being edited"},
                });
        rightly("the field being edited, touched again: its picker is up already",
                {
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"Arrival\" in DateTimeCell \"Arrival\", being edited"},
                });
        rightly("the field being edited, touched again: its picker is up already",
                {
                    {"FormViewController \"Every Field\"",
                     "touch area (UIView) \"Slot\" in TimeCell \"Slot\", being edited"},
                });
        rightly(
            "the sliding pane's home on its first component's screen: the sample host launches the shell "
            "with no application list under it",
            {
                {"FormViewController \"New Work Order\"", "button \"Home\" showing ic_home"},
                {"FormViewController \"New Work Order\"",
                 "button \"\u0627\u0644\u0631\u0626\u064a\u0633\u064a\u0629\" showing ic_home"},
            });
        rightly(
            "the application entry's home as the window's root: the sample host launches the entry with "
            "no application list under it",
            {
                {"SectionListViewController \"Field Service\"", "bar item \"Home\""},
            });
        rightly("started offline, Reload asks again and is told again that there is no network",
                {
                    {"SectionListViewController \"Field Service\"", "button \"Reload\" showing ic_reload"},
                });
        rightly(
            "the bottom bar's home on its first tab's screen: the sample host launches the shell with no "
            "application list under it",
            {
                {"IPadQuickViewController \"Open Tickets\"", "bar item \"Home\""},
                {"QuickViewController \"Open Tickets\"", "bar item \"Home\""},
            });
        rightly("a choice sheet's own surface: its tap closes the sheet only from beside it",
                {
                    {"DraggableViewController",
                     "touch area (UIView) \"Drafts Close Draft deleted. No drafts found. ...\" in the view "
                     "of DraggableViewController"},
                    {"DraggableViewController",
                     "touch area (UIView) \"Drafts Close Drafts keep a form you have not ...\" in the view "
                     "of DraggableViewController"},
                });
        rightly(
            "an empty media field: its camera, library, link and drawing buttons take the media, the area "
            "around them does nothing more",
            {
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Link\" in MediaModernPlaceHolderCell \"Logo\""},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Invoice\" in MediaModernPlaceHolderCell \"Invoice\""},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Site photo\" in MediaModernPlaceHolderCell \"Site photo\""},
                {"FormViewController \"Every Field\"",
                 "touch area (UIView) \"Walkthrough\" in MediaModernPlaceHolderCell \"Walkthrough\""},
                {"FormViewController \"Photo Capture\"",
                 "touch area (UIView) \"Meter reading\" in MediaModernPlaceHolderCell \"Meter "
                 "reading\""},
                {"FormViewController \"Photo Capture\"",
                 "touch area (UIView) \"Shelf photo\" in MediaModernPlaceHolderCell \"Shelf photo\""},
            });
        rightly("a date picker's wheels turn; a tap on them picks nothing",
                {
                    {"DatePickerViewController", "button \"Date\""},
                });
        rightly("a date-time popover's switch to the page already shown, here the time",
                {
                    {"DateTimePickerViewController", "button \"09:30 AM\""},
                });
        return named;
    }();
    return list;
}

// Faults on roads being mended elsewhere now; the run says when one is no
// longer seen.
const std::vector<Allowance>& knownFaults() {
    static const std::vector<Allowance> list = {};
    return list;
}

// Faults the crawler found on others' screens, reported to be mended there;
// each stays listed until its screen is mended, and the run says when one is
// no longer seen.
const std::vector<Allowance>& reportedFaults() {
    static const std::vector<Allowance> list = {};
    return list;
}

// An entry names its screen and its control as the run writes them, whole:
// a part of a name would let pass every control that shares it.
bool matches(const Allowance& allowance, const TouchRecord& record) {
    return allowance.outcome == record.outcome && record.screen == allowance.screen &&
           record.control == allowance.control &&
           (allowance.at.empty() || allowance.at == record.script + ":" + std::to_string(record.line));
}

// The entry of the list that names the record, if any.
const Allowance* entryFor(const TouchRecord& record, const std::vector<Allowance>& list) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Allowance& a) { return matches(a, record); });
    return found == list.end() ? nullptr : &*found;
}

long countRotation() {
    if (const char* given = std::getenv("PLX_CRAWL_ROTATION"); given && *given) return std::atol(given);
    return plx_test::commitTurn();
}

long rotation() {
    static const long turn = countRotation();
    return turn;
}

constexpr int kScreenShares = 2;

bool everythingThisRun() {
    const char* all = std::getenv("PLX_CRAWL_LOOKS");
    return all && std::string(all) == "all";
}

// PLX_CRAWL_LOOKS=5 walks every screen in the fifth look alone (a local look at one fault).
std::optional<Look> lookChosen() {
    const char* one = std::getenv("PLX_CRAWL_LOOKS");
    if (!one || *one < '1' || *one > '8' || one[1]) return std::nullopt;
    return Look::fromIndex(*one - '1');
}

std::vector<Look> looksThisRun() {
    if (everythingThisRun()) return looksForRotation(0, 8);
    if (const auto look = lookChosen()) return {*look};
    return looksForRotation(rotation(), 1);
}

// PLX_CRAWL_PART="K/N": this run touches the Kth of N parts of the screens it walks (CTest runs the
// parts beside each other); the whole when unset.
std::pair<std::uint64_t, std::uint64_t> part() {
    const char* given = std::getenv("PLX_CRAWL_PART");
    unsigned long index = 0, count = 0;
    if (!given || std::sscanf(given, "%lu/%lu", &index, &count) != 2 || count == 0 || index == 0 ||
        index > count)
        return {0, 1};
    return {index - 1, count};
}

// Whether this run walks the screen whose controls read `signature`.
bool screenThisRun(const std::string& signature) {
    // FNV-1a, the same share on every machine and build, then mixed: FNV's low bits alone are the
    // parity of the characters' low bits, which split the screens unevenly (one share of a look
    // took half as long again as the other, one part of it twice as long as the other).
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : signature) hash = (hash ^ c) * 1099511628211ull;
    hash = plx_test::mixed64(hash);
    const auto [index, count] = part();
    if (hash / kScreenShares % count != index) return false;
    if (everythingThisRun() || lookChosen()) return true;
    const long turn = rotation() / 8;
    return long(hash % kScreenShares) == ((turn % kScreenShares) + kScreenShares) % kScreenShares;
}

// PLX_CRAWL_SCRIPTS="report,footer" walks only those scripts (a local look at one road).
bool chosen(const std::string& script) {
    const char* only = std::getenv("PLX_CRAWL_SCRIPTS");
    if (!only || !*only) return true;
    const std::string list = "," + std::string(only) + ",";
    return list.find("," + script + ",") != std::string::npos;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

std::string clean(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n') c = ' ';
    return text;
}

std::string firstUnreadable(UIKit::TestDriver& driver, int line) {
    const auto faults =
        appearancetrial::unreadableTexts(appearancetrial::readScreen(driver, line), kMinimumContrast);
    return faults.empty() ? std::string() : faults.front();
}

// A walk the crawler plays: a shipped script, or one it writes itself.
struct CrawlScript {
    std::string name;
    std::string text;
    fs::path folder;               // where its files are read from
    std::optional<fs::path> file;  // a shipped script's file: its device and its tablet twin
};

// The test that does a fresh start's work (below), and how many fresh starts a walk runs at once
// (PLX_CRAWL_JOBS, two unless told).
constexpr const char* kWorker = "ControlCrawl.FreshStartsDoTheWorkTheyAreGiven";

int jobs() {
    const char* given = std::getenv("PLX_CRAWL_JOBS");
    return given && std::atoi(given) > 0 ? std::atoi(given) : 2;
}

int lookIndex(const Look& look) {
    return (look.tablet ? 1 : 0) | (look.dark ? 2 : 0) | (look.rightToLeft ? 4 : 0);
}

std::string signatureKey(const std::string& signature) {
    return std::to_string(std::hash<std::string>{}(clean(signature)));
}

// Plays the script in the look over an empty data folder, calling `atScreen` at each screen
// it looks at; says why it stopped before its end, if it did. Every start of a script plays it
// alike: the walk, and each fresh start that reaches one of its screens again.
std::optional<std::string> playScript(
    const CrawlScript& script, const Look& look, const fs::path& data,
    const std::function<void(UIKit::TestDriver&, const samplehost::Step&,
                             const std::function<void()>& settle)>& atScreen) {
    auto steps = samplehost::parseScript(script.text);
    auto prelude = samplehost::parseScript(std::string("device ") + (look.tablet ? "tablet" : "phone") +
                                           "\nappearance " + (look.dark ? "dark" : "light") + "\n");
    if (!steps || !prelude) return !steps ? steps.error().text() : prelude.error().text();
    for (auto& step : *prelude) step.line = 0;
    steps->insert(steps->begin(), prelude->begin(), prelude->end());
    if (look.rightToLeft)
        UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);

    samplehost::HostOptions options;
    options.resources = plx::build::resourcesDir();
    options.data = data;
    options.scriptFolder = script.folder;
    samplehost::SampleHost host(options);
    std::ostringstream discarded;
    const std::function<void()> settle = [&] {
        (void)host.run({samplehost::Step{.kind = samplehost::StepKind::wait, .seconds = 1}}, discarded);
        discarded.str({});
    };
    return appearancetrial::runLookingAtScreens(host, *steps,
                                                [&](UIKit::TestDriver& driver, const samplehost::Step& step) {
                                                    // A dump moves no clock; a screen with web pages is
                                                    // looked at once the pages' height checks, which run on
                                                    // timers, have laid it out, and their answers from the
                                                    // browser are in: every start alike, however loaded.
                                                    if (WebKit::WKWebView::liveViewCount() > 0) {
                                                        driver.advance(0.5);
                                                        Foundation::RunLoop::main().runUntil(
                                                            [] { return WebKit::WKWebView::workInFlight() == 0; },
                                                            30);
                                                        driver.pump();
                                                    }
                                                    atScreen(driver, step, settle);
                                                });
}

// What the walk of one script answers: a line per screen and per touch.
//   SCREEN <line> <name>
//   TOUCH <line> <screen> <control> <outcome> <detail>
//   UNNAMED <line> <screen> <control>   (after its TOUCH: a screen reader names it nothing)
//   ALERT <line> <screen> <control> <road> <closed|held|disabled|crash|hang> <detail>
//   STOP <why>
// It looks at each screen as reached itself, and touches each control from a fresh start of
// the screen: the script played again up to it.
void walkScript(const CrawlScript& script, const Look& look, const fs::path& data,
                const std::set<std::string>& seen) {
    std::set<std::string> walked = seen;
    std::set<std::string> alertsTried;
    const auto stopped = playScript(
        script, look, data,
        [&](UIKit::TestDriver& driver, const samplehost::Step& step, const std::function<void()>&) {
            const auto controls = findControls(driver);
            const std::string signature = screenSignature(driver, controls);
            if (!walked.insert(signature).second) return;
            // Said of every new screen, in this run's share or not.
            say("REACHED");
            if (!screenThisRun(signature)) return;
            const auto top = driver.topViewController();
            const std::string name = clean(
                top ? top->className() + (top->title().empty() ? "" : " \"" + top->title() + "\"") : "none");
            const std::string where = std::to_string(step.line) + "\t" + name + "\t";
            say("SCREEN\t" + std::to_string(step.line) + "\t" + name + "\t" + clean(signature));
            const auto asReached = [&](Outcome outcome, const std::string& detail) {
                say("TOUCH\t" + where + "(the screen as reached)\t" + outcomeName(outcome) + "\t" +
                    clean(detail));
            };
            if (auto fault = firstUnreadable(driver, step.line); !fault.empty())
                asReached(Outcome::unreadable, fault);
            // What a script opened stands as the library's screen, its loaders gone and its popover on its
            // source.
            for (const auto& page : placeholdersShown(driver)) asReached(Outcome::placeholder, page);
            for (const auto& loader : loadersLeft(driver)) asReached(Outcome::loaderLeft, loader);
            if (auto title =
                    linkNameTitle(driver, fs::path(plx::build::resourcesDir()) / "sample-app" / "apps"))
                asReached(Outcome::linkNameTitle, *title);
            if (auto off = popoverOffItsControl(driver, nullptr, std::nullopt))
                asReached(Outcome::popoverOff, *off);
            const std::vector<std::string> here = {"screen", script.name, std::to_string(lookIndex(look)),
                                                   std::to_string(step.line), signatureKey(signature)};
            const auto startHere = [&](std::vector<std::string> act) {
                FreshStart start{kWorker, here};
                start.work.insert(start.work.end(), act.begin(), act.end());
                return start;
            };
            // The window a second on without a touch, what "changed nothing" is read against, then each
            // control touched.
            auto [base, touched] = touchScreen(startHere, controls.size(), kTouchSeconds, jobs());
            if (base.failure || base.lines.empty()) {
                say("TOUCH\t" + where + "(the screen left alone)\t" +
                    outcomeName(base.failure.value_or(Outcome::crash)) + "\t" +
                    clean(base.failure ? base.detail : "no answer"));
                return;
            }
            const std::string baseline = base.lines.back();
            // An alert raised is closed by each of its actions, each once a screen: from a fresh start
            // of the first control that raised it.
            const std::string alertLine = outcomeName(Outcome::alert) + "\t";
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const auto& lines = touched[i].lines;
                if (touched[i].failure || lines.empty() || lines.back().rfind(alertLine, 0) != 0) continue;
                if (!alertsTried.insert(name + "\t" + lines.back().substr(alertLine.size())).second) continue;
                auto closed =
                    runFresh(startHere({kActTouch, std::to_string(i), baseline, kActClose}), kTouchSeconds);
                // It taps the alert's first action itself: when it fails, each tap is made apart.
                if (closed.failure)
                    closed = runFresh(startHere({kActTouch, std::to_string(i), baseline, kActClose, kApart}),
                                      kTouchSeconds);
                if (closed.failure) {
                    touched[i].lines.insert(
                        touched[i].lines.end() - 1,
                        "CLOSE\t(the alert)\t" + outcomeName(*closed.failure) + "\t" + clean(closed.detail));
                    continue;
                }
                for (const auto& line : closed.lines)
                    if (line.rfind("CLOSE\t", 0) == 0)
                        touched[i].lines.insert(touched[i].lines.end() - 1, line);
            }
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const auto& control = controls[i];
                const auto& answer = touched[i];
                std::string outcome = answer.failure
                                          ? outcomeName(*answer.failure) + "\t" + clean(answer.detail)
                                      : answer.lines.empty() ? outcomeName(Outcome::crash) + "\tno answer"
                                                             : answer.lines.back();
                say("TOUCH\t" + where + clean(control.describe()) + "\t" + outcome);
                if (!control.named()) say("UNNAMED\t" + where + clean(control.describe()));
                for (std::size_t k = 0; k + 1 < answer.lines.size(); ++k) {
                    if (answer.lines[k].rfind("CLOSE\t", 0) == 0)
                        say("ALERT\t" + where + clean(control.describe()) + answer.lines[k].substr(5));
                    if (answer.lines[k].rfind("FINDING\t", 0) == 0)
                        say("FINDING\t" + where + clean(control.describe()) + answer.lines[k].substr(7));
                }
            }
        });
    if (stopped) say("STOP\t" + clean(*stopped));
}

// A fresh start of one screen of a script: the script played again up to the step that looks
// at it, and the work done there.
void touchOnFreshStart(const CrawlScript& script, const Look& look, const fs::path& data,
                       const std::vector<std::string>& work) {
    const int line = std::atoi(work[3].c_str());
    bool reached = false;
    (void)playScript(
        script, look, data,
        [&](UIKit::TestDriver& driver, const samplehost::Step& step, const std::function<void()>& settle) {
            if (reached || step.line != line) return;
            reached = true;
            const auto controls = findControls(driver);
            if (signatureKey(screenSignature(driver, controls)) != work[4]) {
                say("crash\tthe screen came back otherwise on a fresh start: " +
                    clean(screenSignature(driver, controls)));
            } else {
                standing();
                if (!actOnScreen(
                        driver, controls, settle, [&] { return firstUnreadable(driver, step.line); },
                        FreshStart{kWorker, work}, kTouchSeconds))
                    say("crash\tno work named");
            }
            std::error_code removed;
            fs::remove_all(data, removed);
            workDone();
        });
    if (!reached) say("crash\tthe script did not reach its line " + work[3] + " again");
}

Outcome outcomeNamed(const std::string& name) {
    for (int i = 0; i <= int(Outcome::hang); ++i)
        if (outcomeName(Outcome(i)) == name) return Outcome(i);
    return Outcome::crash;
}

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample host's own browser, one walk per application: its sections, and
// the components of each section, each looked at, so every row a person taps
// there is touched and read for where it leads.
std::vector<CrawlScript> browserWalks() {
    std::vector<CrawlScript> walks;
    const fs::path apps = fs::path(plx::build::resourcesDir()) / "sample-app" / "apps";
    std::vector<fs::path> found;
    std::error_code failed;
    for (const auto& owner : fs::directory_iterator(apps, failed))
        for (const auto& app : fs::directory_iterator(owner.path(), failed))
            if (fs::exists(app.path() / "application.json")) found.push_back(app.path());
    std::sort(found.begin(), found.end());
    for (const auto& app : found) {
        const auto document = nlohmann::json::parse(textOf(app / "application.json"), nullptr, false);
        if (!document.is_object() || !document.contains("sections")) continue;
        const std::string opened = app.parent_path().filename().string() + "/" + app.filename().string();
        std::string steps = "open " + opened + "\ndump\n";
        for (const auto& section : document["sections"]) {
            if (section.value("hidden", false) || !section.contains("linkName")) continue;
            // A section's row answers to its link name, in either reading direction.
            steps += "tap " + section["linkName"].get<std::string>() + "\ndump\nback\n";
        }
        walks.push_back({"browser-" + app.filename().string(), steps, app, std::nullopt});
    }
    return walks;
}

std::vector<CrawlScript> crawlScripts() {
    std::vector<CrawlScript> scripts;
    for (const auto& file : appearancetrial::sampleScripts())
        scripts.push_back({file.stem().string(), textOf(file), file.parent_path(), file});
    for (auto& walk : browserWalks()) scripts.push_back(std::move(walk));
    return scripts;
}

// A fresh start's data folder: one name in every start, inside its own scratch folder, so what a
// screen shows of its paths reads alike from one start to the next.
fs::path freshFolder() {
    const fs::path folder = fs::temp_directory_path() / "crawl-data";
    std::error_code failed;
    fs::remove_all(folder, failed);
    return fs::create_directories(folder, failed) ? folder : fs::path();
}

// A fresh start's work, given by the walk that started it:
//   walk SCRIPT LOOK SEEN_FILE          the walk of one script in one look
//   screen SCRIPT LOOK LINE SIGNATURE … a screen of a walk reached again, and the work there
// each over a data folder of its own, empty, as the first walk's was.
[[noreturn]] void doWork(const std::vector<std::string>& work) {
    const auto scripts = crawlScripts();
    const auto script = std::find_if(scripts.begin(), scripts.end(), [&](const CrawlScript& one) {
        return work.size() >= 4 && one.name == work[1];
    });
    const fs::path data = freshFolder();
    if (script == scripts.end() || data.empty()) {
        say("crash\tno such walk: " + clean(work.empty() ? std::string() : work[0]));
        workDone();
    }
    const Look look = Look::fromIndex(std::atoi(work[2].c_str()));
    if (work[0] == "walk") {
        standing();
        std::set<std::string> seen;
        std::ifstream in(work[3]);
        for (std::string signature; std::getline(in, signature);) seen.insert(signature);
        walkScript(*script, look, data, seen);
    } else if (work[0] == "screen" && work.size() >= 6) {
        touchOnFreshStart(*script, look, data, work);
    } else {
        say("crash\tno such work: " + clean(work[0]));
    }
    std::error_code removed;
    fs::remove_all(data, removed);
    workDone();
}

// Runs only as a fresh start the crawl made.
TEST(ControlCrawl, FreshStartsDoTheWorkTheyAreGiven) {
    const auto work = givenWork();
    if (!work) GTEST_SKIP() << "the crawl's fresh starts run it";
    doWork(*work);
}

TEST(ControlCrawl, EveryControlOfEveryScriptedScreenLeadsSomewhere) {
    std::vector<TouchRecord> records;
    std::map<std::string, Figures> figures;
    int reached = 0;
    for (const auto& look : looksThisRun()) {
        std::set<std::string> seen;
        auto& figure = figures[look.name()];
        for (const auto& script : crawlScripts()) {
            const std::string& name = script.name;
            if (!chosen(name)) continue;
            const auto device = script.file ? appearancetrial::deviceChosen(*script.file) : std::nullopt;
            // A script that names its device is walked in that device's looks.
            if (device && (*device == "tablet") != look.tablet) continue;
            // A phone script may stop on a tablet where its twin walks the road the tablet's way.
            const auto twin = look.tablet && script.file && !device
                                  ? appearancetrial::tabletTwin(*script.file)
                                  : std::nullopt;
            // The walk is a fresh start too, told the screens the look's earlier walks took.
            const fs::path seenFile = fs::temp_directory_path() / "crawl-seen";
            {
                std::ofstream out(seenFile, std::ios::trunc);
                for (const auto& signature : seen) out << signature << "\n";
            }
            const auto answer = runFresh(
                FreshStart{kWorker, {"walk", name, std::to_string(lookIndex(look)), seenFile.string()}},
                kScriptSeconds);
            for (const auto& line : answer.lines) {
                const auto fields = split(line);
                if (fields[0] == "REACHED") {
                    ++reached;
                } else if (fields[0] == "SCREEN" && fields.size() >= 4) {
                    seen.insert(fields[3]);
                    ++figure.screens;
                    std::cout << "[" << look.name() << "] " << name << ":" << fields[1] << " " << fields[2]
                              << "\n";
                } else if (fields[0] == "TOUCH" && fields.size() >= 6) {
                    TouchRecord record{look.name(), name,      std::atoi(fields[1].c_str()),
                                       fields[2],   fields[3], outcomeNamed(fields[4]),
                                       fields[5]};
                    std::cout << "  touch " << record.control << " -> " << fields[4]
                              << (record.detail.empty() ? "" : " " + record.detail) << "\n";
                    // A gesture's control reads by its kind first.
                    const bool gesture = record.control.rfind("swipe \"", 0) == 0 ||
                                         record.control.rfind("pull to refresh \"", 0) == 0;
                    // What the screen shows as reached is read, not touched.
                    if (record.control != "(the screen as reached)")
                        ++(gesture ? figure.gestures : figure.touched);
                    ++figure.byOutcome[record.outcome];
                    records.push_back(std::move(record));
                } else if (fields[0] == "FINDING" && fields.size() >= 6) {
                    // Beside the touch's own outcome: a break, a loader or a popover it left.
                    std::cout << "    it left " << fields[4] << ": " << fields[5] << "\n";
                    const Outcome found = outcomeNamed(fields[4]);
                    records.push_back({look.name(), name, std::atoi(fields[1].c_str()), fields[2], fields[3],
                                       found, fields[5]});
                    ++figure.byOutcome[found];
                } else if (fields[0] == "UNNAMED" && fields.size() >= 4) {
                    std::cout << "    it has no accessible name\n";
                    records.push_back({look.name(), name, std::atoi(fields[1].c_str()), fields[2], fields[3],
                                       Outcome::unnamed, ""});
                    ++figure.byOutcome[Outcome::unnamed];
                } else if (fields[0] == "ALERT" && fields.size() >= 7) {
                    std::cout << "    its alert's \"" << fields[4] << "\" -> " << fields[5]
                              << (fields[6].empty() ? "" : " " + fields[6]) << "\n";
                    if (fields[5] == "closed" || fields[5] == "disabled") {
                        figure.alertsClosed += fields[5] == "closed";
                        continue;
                    }
                    // An alert a person cannot close holds them on it.
                    const Outcome held = fields[5] == "held" ? Outcome::stuck : outcomeNamed(fields[5]);
                    records.push_back({look.name(), name, std::atoi(fields[1].c_str()), fields[2],
                                       fields[3] + ", its alert's action \"" + fields[4] + "\"", held,
                                       fields[6]});
                    ++figure.byOutcome[held];
                } else if (fields[0] == "STOP" && fields.size() >= 2) {
                    std::cout << "[" << look.name() << "] " << name << " cannot run to its end in this look"
                              << (twin ? " (its tablet twin " + twin->stem().string() + " walks that road)"
                                       : "")
                              << ": " << fields[1] << "\n";
                    if (!twin) {
                        records.push_back({look.name(), name, 0, "(the script's run)", "(the script's end)",
                                           Outcome::unfinished, fields[1]});
                        ++figure.byOutcome[Outcome::unfinished];
                    }
                }
            }
            if (answer.failure) {
                records.push_back({look.name(), name, 0, "(the script's run)", "(the script)",
                                   *answer.failure, answer.detail});
                ++figure.byOutcome[*answer.failure];
            }
        }
    }

    std::vector<std::string> faults;
    std::set<const Allowance*> knownSeen;
    for (const auto& record : records) {
        if (!isFault(record.outcome)) continue;
        const Allowance* listed = nullptr;
        for (const auto* list : {&rightfulDoNothings(), &knownFaults(), &reportedFaults()})
            if (!listed) listed = entryFor(record, *list);
        if (listed) {
            knownSeen.insert(listed);
            continue;
        }
        faults.push_back("[" + record.look + "] " + record.script + ":" + std::to_string(record.line) + " " +
                         record.screen + ": " + record.control + " -> " + outcomeName(record.outcome) +
                         (record.detail.empty() ? "" : " (" + record.detail + ")"));
    }
    // Only a walk of every look and screen can say a listed fault is gone.
    const bool everyLook = everythingThisRun() && !std::getenv("PLX_CRAWL_SCRIPTS") && part().second == 1;
    for (const auto* list : {&rightfulDoNothings(), &knownFaults(), &reportedFaults()})
        for (const auto& entry : *list)
            if (everyLook && !knownSeen.count(&entry))
                std::cout << "listed entry no longer seen (take it off the list): " << entry.screen << " / "
                          << entry.control << " (" << entry.reason << ")\n";

    std::cout << "closing figures\n";
    for (const auto& [look, figure] : figures) {
        std::cout << "  " << look << ": " << figure.screens << " screens walked, " << figure.touched
                  << " controls touched, " << figure.gestures << " gestures made, " << figure.alertsClosed
                  << " alerts closed";
        for (const auto& [outcome, count] : figure.byOutcome)
            std::cout << ", " << outcomeName(outcome) << " " << count;
        std::cout << "\n";
    }
    std::cout.flush();
    // A run of a few scripts may find none of their screens in its share; a walk that reaches no
    // screen at all is broken.
    EXPECT_GT(reached, 0) << "no script reached a screen";
    if (std::any_of(figures.begin(), figures.end(), [](const auto& f) { return f.second.screens > 0; })) {
        EXPECT_FALSE(records.empty());
    }
    std::string listed;
    for (const auto& fault : faults) listed += "\n  " + fault;
    EXPECT_THAT(faults, ::testing::IsEmpty()) << faults.size() << " faults:" << listed;
}

}  // namespace
}  // namespace crawler
