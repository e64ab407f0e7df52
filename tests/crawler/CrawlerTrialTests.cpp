// The control crawler over the sample host: every screen a shipped script
// looks at, in the looks of this run, each control touched from a fresh
// start of its screen. It prints what it touched and where each touch led,
// then the closing figures, and fails on a placeholder, a crash, a hang, a
// screen with no way back, a control that does nothing and says nothing, or
// an unreadable text.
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

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIViewController.h"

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

// Controls that rightly change nothing a person sees, and why.
const std::vector<Allowance>& rightfulDoNothings() {
    static const std::vector<Allowance> list = {
        {"", "segment", Outcome::nothing, "the segment already chosen"},
        {"", "tab", Outcome::nothing, "the tab already shown"},
        {"CommentViewController", "touch area (UIView)", Outcome::nothing,
         "a comment's body puts the keyboard away; with none up there is nothing to put away"},
        {"DetailViewController", "touch area (UIView)", Outcome::nothing,
         "a comment's body in the tablet record sheet, the same"},
        {"FormViewController", "touch area (UIView) \"Submit", Outcome::nothing,
         "the form's background puts the keyboard away"},
        {"", "touch area (UIView) \"Submit", Outcome::nothing, "a form's background puts the keyboard away"},
        {"DraggableViewController", "touch area (UIView)", Outcome::nothing,
         "a choice sheet's own surface: its tap closes the sheet only from beside it"},
        {"", "touch area (ChoiceSelectionNavigationBar)", Outcome::nothing,
         "a choice sheet's title bar: the handle it is dragged by"},
        {"", "touch area (UIGridTitle)", Outcome::nothing, "a grid block's column heading names its column"},
        {"CalendarViewController", "button \"Today\"", Outcome::nothing, "the calendar already shows today"},
        {"UIImagePickerController", "camera_rotate", Outcome::nothing, "the simulated device has one camera"},
        {"PickerViewController", "_picker\"", Outcome::nothing,
         "a picker's wheels turn; a tap on them picks nothing"},
        {"DateTimePickerViewController", "button \"", Outcome::nothing,
         "a date-time popover's switch to the page (date or time) already shown"},
        {"SectionListViewController", "button \"Home\"", Outcome::nothing,
         "the sliding pane's home: the sample host launches the shell with no application list under it"},
        {"FormViewController \"New Work Order\"", "button \"Home\" showing ic_home", Outcome::nothing,
         "the sliding pane's home on its first component's screen, the same"},
        {"", "chosen cell", Outcome::nothing, "the row already chosen, touched again, shows what it shows"},
        {"MapsReportViewController", "Record", Outcome::nothing,
         "the map's footer in its record mode: the count takes no tap, only its fetch mode does"},
        {"MapsReportViewController", "button \"(UIButton, no text)\"", Outcome::nothing,
         "the map's icon holder: the frame behind its search, location and map type buttons"},
        {"HostGaugesController", "touch area (GaugeView)", Outcome::nothing,
         "a gauge touched at its middle, inside its ring or under its half dial, is touched off its dial: "
         "that only hides the value pop-up, and none is up"},
        {"BottomBarViewController", "shown tab (CustomTabBarItemView)", Outcome::nothing,
         "the tab shown, touched again: a tab whose first screen does not refresh is left alone "
         "(a report tab's first screen refreshes, and goes back to it first)"},
        {"BottomBarViewController", "bar item \"Home\"", Outcome::nothing,
         "the bottom bar's home: the sample host launches the shell with no application list under it"},
        {"QuickViewController \"Open Tickets\"", "bar item \"Home\"", Outcome::nothing,
         "the bottom bar's home on its first tab's screen, the same"},
        // A form's fields, wherever a form shows (alone, in a page, in a component).
        {"", "in the view of FormViewController", Outcome::nothing,
         "a form's background puts the keyboard away; with none up there is nothing to put away"},
        {"", ", being edited", Outcome::nothing,
         "the field being edited, touched again: its keyboard or picker is up already"},
        {"", "in FormulaCell", Outcome::nothing, "a formula field's value is worked out by the form"},
        {"", "in LumoCell", Outcome::nothing, "an assistant field's value is worked out by the assistant"},
        {"", "in DropDownCell \"Suggested priority\"", Outcome::nothing,
         "the sample form's assistant field shown as a drop-down: the assistant picks its value"},
        {"", "touch area (UIView) \"focus_accessibility\" in DecisionBoxCell", Outcome::nothing,
         "a decision box turns by its switch; the area around the switch does nothing more"},
        // The AR viewer, on its own screen or in a page.
        {"", "touch area (SCNView)", Outcome::nothing,
         "a tap on a 3-D model acts on a tag under the finger; the sample models have none in the middle"},
        {"ARViewController", "button \"Pump A\"", Outcome::nothing,
         "the AR footer's title names the model shown and has no action"},
        {"", "ic_ar_reset", Outcome::nothing,
         "reset takes the 3-D camera back to its first position, where it stands untouched"},
        {"", "in MediaModernPlaceHolderCell", Outcome::nothing,
         "an empty media field: its camera, library, link and drawing buttons take the media, "
         "the area around them does nothing more"},
    };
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

bool matches(const Allowance& allowance, const TouchRecord& record) {
    return allowance.outcome == record.outcome && record.screen.find(allowance.screen) != std::string::npos &&
           record.control.find(allowance.control) != std::string::npos;
}

// Whether the record is one the list allows.
bool allowed(const TouchRecord& record, const std::vector<Allowance>& list) {
    return std::any_of(list.begin(), list.end(), [&](const Allowance& a) { return matches(a, record); });
}

long countRotation() {
    if (const char* given = std::getenv("PLX_CRAWL_ROTATION"); given && *given) return std::atol(given);
    // The number of commits: each commit takes the next turn.
    const std::string command = "git -C '" + fs::path(plx::build::resourcesDir()).parent_path().string() +
                                "' rev-list --count HEAD 2>/dev/null";
    long count = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%ld", &count) != 1) count = 0;
        pclose(pipe);
    }
    return count;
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

// Whether this run walks the screen whose controls read `signature`.
bool screenThisRun(const std::string& signature) {
    if (everythingThisRun() || lookChosen()) return true;
    // FNV-1a: the same share on every machine and build.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : signature) hash = (hash ^ c) * 1099511628211ull;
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

// What the crawl of one script answers: a line per screen and per touch.
//   SCREEN <line> <name>
//   TOUCH <line> <screen> <control> <outcome> <detail>
//   STOP <why>
void crawlScript(const fs::path& script, const Look& look, const fs::path& data,
                 const std::set<std::string>& seen, const std::function<void(const std::string&)>& write) {
    std::ifstream file(script);
    std::ostringstream text;
    text << file.rdbuf();
    auto steps = samplehost::parseScript(text.str());
    auto prelude = samplehost::parseScript(std::string("device ") + (look.tablet ? "tablet" : "phone") +
                                           "\nappearance " + (look.dark ? "dark" : "light") + "\n");
    if (!steps || !prelude) {
        write("STOP\t" + (!steps ? steps.error().text() : prelude.error().text()));
        return;
    }
    for (auto& step : *prelude) step.line = 0;
    steps->insert(steps->begin(), prelude->begin(), prelude->end());
    if (look.rightToLeft)
        UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);

    samplehost::HostOptions options;
    options.resources = plx::build::resourcesDir();
    options.data = data;
    options.scriptFolder = script.parent_path();
    samplehost::SampleHost host(options);
    std::ostringstream discarded;
    const auto settle = [&] {
        (void)host.run({samplehost::Step{.kind = samplehost::StepKind::wait, .seconds = 1}}, discarded);
        discarded.str({});
    };
    std::set<std::string> walked = seen;
    const auto stopped = appearancetrial::runLookingAtScreens(
        host, *steps, [&](UIKit::TestDriver& driver, const samplehost::Step& step) {
            const auto controls = findControls(driver);
            const std::string signature = screenSignature(driver, controls);
            if (!walked.insert(signature).second || !screenThisRun(signature)) return;
            const auto top = driver.topViewController();
            const std::string name = clean(
                top ? top->className() + (top->title().empty() ? "" : " \"" + top->title() + "\"") : "none");
            const std::string where = std::to_string(step.line) + "\t" + name + "\t";
            write("SCREEN\t" + std::to_string(step.line) + "\t" + name + "\t" + clean(signature));
            if (auto fault = firstUnreadable(driver, step.line); !fault.empty())
                write("TOUCH\t" + where + "(the screen as reached)\t" + outcomeName(Outcome::unreadable) +
                      "\t" + clean(fault));
            // A touch in a fork writes to the same data folder as the walk:
            // what it stored or deleted is put back before the walk goes on.
            const KeptFolder kept(data);
            // The window a second on without a touch: what "changed nothing" is read against.
            const auto base = inFork(
                [&](auto answer) {
                    settle();
                    answer(std::to_string(std::hash<std::string>{}(driver.dump())));
                },
                kTouchSeconds);
            kept.restore();
            if (base.failure || base.lines.empty()) {
                write("TOUCH\t" + where + "(the screen left alone)\t" +
                      outcomeName(base.failure.value_or(Outcome::crash)) + "\t" + clean(base.detail));
                return;
            }
            const std::size_t baseline = std::stoull(base.lines.front());
            for (const auto& control : controls) {
                const auto touched = inFork(
                    [&](auto answer) {
                        const auto result = touchAndRead(driver, control, settle, baseline,
                                                         [&] { return firstUnreadable(driver, step.line); });
                        answer(outcomeName(result.outcome) + "\t" + clean(result.detail));
                    },
                    kTouchSeconds);
                kept.restore();
                std::string outcome = touched.failure ? outcomeName(*touched.failure) + "\t" + touched.detail
                                      : touched.lines.empty() ? outcomeName(Outcome::crash) + "\tno answer"
                                                              : touched.lines.back();
                write("TOUCH\t" + where + clean(control.describe()) + "\t" + outcome);
            }
        });
    if (stopped) write("STOP\t" + clean(*stopped));
}

Outcome outcomeNamed(const std::string& name) {
    for (int i = 0; i <= int(Outcome::hang); ++i)
        if (outcomeName(Outcome(i)) == name) return Outcome(i);
    return Outcome::crash;
}

fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "plexora-crawl-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

TEST(ControlCrawl, EveryControlOfEveryScriptedScreenLeadsSomewhere) {
    std::vector<TouchRecord> records;
    std::map<std::string, Figures> figures;
    for (const auto& look : looksThisRun()) {
        std::set<std::string> seen;
        auto& figure = figures[look.name()];
        for (const auto& script : appearancetrial::sampleScripts()) {
            const std::string name = script.stem().string();
            if (!chosen(name)) continue;
            // A script that names its device is walked in that device's looks.
            if (const auto device = appearancetrial::deviceChosen(script);
                device && (*device == "tablet") != look.tablet)
                continue;
            // A phone script may stop on a tablet where its twin walks the road the tablet's way.
            const auto twin = look.tablet && !appearancetrial::deviceChosen(script)
                                  ? appearancetrial::tabletTwin(script)
                                  : std::nullopt;
            const fs::path data = freshFolder();
            ASSERT_FALSE(data.empty());
            const auto answer =
                inFork([&](auto write) { crawlScript(script, look, data, seen, write); }, kScriptSeconds);
            std::error_code removed;
            fs::remove_all(data, removed);
            for (const auto& line : answer.lines) {
                const auto fields = split(line);
                if (fields[0] == "SCREEN" && fields.size() >= 4) {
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
                    ++figure.touched;
                    ++figure.byOutcome[record.outcome];
                    records.push_back(std::move(record));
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
        if (!isFault(record.outcome) || allowed(record, rightfulDoNothings())) continue;
        const Allowance* listed = nullptr;
        for (const auto* list : {&knownFaults(), &reportedFaults()})
            for (const auto& entry : *list)
                if (!listed && matches(entry, record)) listed = &entry;
        if (listed) {
            knownSeen.insert(listed);
            continue;
        }
        faults.push_back("[" + record.look + "] " + record.script + ":" + std::to_string(record.line) + " " +
                         record.screen + ": " + record.control + " -> " + outcomeName(record.outcome) +
                         (record.detail.empty() ? "" : " (" + record.detail + ")"));
    }
    // Only a walk of every look and screen can say a listed fault is gone.
    const bool everyLook = everythingThisRun() && !std::getenv("PLX_CRAWL_SCRIPTS");
    for (const auto* list : {&knownFaults(), &reportedFaults()})
        for (const auto& entry : *list)
            if (everyLook && !knownSeen.count(&entry))
                std::cout << "listed fault no longer seen (take it off the list): " << entry.screen << " / "
                          << entry.control << " (" << entry.reason << ")\n";

    std::cout << "closing figures\n";
    for (const auto& [look, figure] : figures) {
        std::cout << "  " << look << ": " << figure.screens << " screens walked, " << figure.touched
                  << " controls touched";
        for (const auto& [outcome, count] : figure.byOutcome)
            std::cout << ", " << outcomeName(outcome) << " " << count;
        std::cout << "\n";
    }
    std::cout.flush();
    EXPECT_FALSE(records.empty());
    std::string listed;
    for (const auto& fault : faults) listed += "\n  " + fault;
    EXPECT_THAT(faults, ::testing::IsEmpty()) << faults.size() << " faults:" << listed;
}

}  // namespace
}  // namespace crawler
