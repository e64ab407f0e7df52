// The sample host's steps do what they name or stop saying why: a tap on a
// text lands where a finger on that text would, and a text nothing under it
// answers stops the run, and a text is reached where it shows; a scroll that
// moves nothing fails; a dump moves no clock the script did not wait, so a
// short toast lives as long as the script's waits say; the bar's items are
// listed in a dump like any control.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace hoststeps {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct HostRunResult {
    bool finished = false;
    std::string error;
    std::string out;
    std::vector<std::string> texts;  // what the screen shows at the end
};

HostRunResult play(const std::string& script) {
    const hosttests::KeptDeviceSettings kept;
    samplehost::HostOptions options;
    options.resources = plx::build::resourcesDir();
    samplehost::SampleHost host(options);
    auto steps = samplehost::parseScript(script);
    HostRunResult run;
    if (!steps) {
        run.error = steps.error().text();
        return run;
    }
    std::ostringstream out;
    auto played = host.run(*steps, out);
    run.finished = played.hasValue();
    if (!played) run.error = played.error().text();
    run.out = out.str();
    if (host.driver()) run.texts = host.driver()->visibleTexts();
    return run;
}

// The dumps of a run, in order.
std::vector<std::string> dumps(const std::string& out) {
    std::vector<std::string> parts;
    for (std::size_t at = out.find("--- line "); at != std::string::npos;) {
        const auto next = out.find("--- line ", at + 1);
        parts.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return parts;
}

bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The Dashboard's "12 open work orders" is a text with no action, in a panel
// with none: the run stops there, naming it, and the Dashboard stays; the
// page's other panels (Equipment's, in the middle of the page) are not
// tapped in its stead. A text in a panel with an action still opens it.
TEST(HostStepTruthTest, ATapOnATextNothingAnswersStopsTheRunAndTapsNothingElse) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        const std::string open = std::string("device ") + device +
                                 "\nlaunch field_service\nwait 2\ntap Menu\nwait 1\ntap Dashboard\nwait 3\n";
        const HostRunResult quiet = play(open + "tap \"12 open work orders\"\nwait 1\n");
        EXPECT_FALSE(quiet.finished);
        EXPECT_THAT(quiet.error, HasSubstr("line 8: \"12 open work orders\" has no action of its own"));
        EXPECT_TRUE(shows(quiet.texts, "12 open work orders")) << "still on the Dashboard";
        EXPECT_FALSE(
            shows(quiet.texts, "Point the camera at a marker on site, or turn the valve model below"));
    }
}

// Save as Draft's "Draft saved." lasts 2 s: dumps at 0, 0.5 and 1.5 s of the
// script's waits show it, and one at 3 s does not; a dump between them
// moves the clock on by nothing, or says by how much.
TEST(HostStepTruthTest, ADumpMovesNoClockTheScriptDidNotWait) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        const HostRunResult run =
            play(std::string("device ") + device +
                 "\nlaunch field_catalog\nwait 2\ntap \"Every Field\"\nwait 3\ntap \"Save as Draft\"\n"
                 "dump\nwait 0.5\ndump\nwait 1\ndump\nwait 1.5\ndump\n");
        ASSERT_TRUE(run.finished) << run.error;
        const auto parts = dumps(run.out);
        ASSERT_EQ(parts.size(), 4u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("dump " + std::to_string(i + 1));
            EXPECT_THAT(parts[i], Not(HasSubstr("the clock moved")));
            EXPECT_THAT(parts[i], HasSubstr("\"Draft saved.\""));
        }
        EXPECT_THAT(parts[3], Not(HasSubstr("\"Draft saved.\"")));
    }
}

// The report's "+" and the bar's other items show in a dump under their
// names, as a person's screen reader reaches them.
TEST(HostStepTruthTest, ADumpListsTheBarsItemsByName) {
    const HostRunResult run = play("launch help_desk\nwait 2\ndump\n");
    ASSERT_TRUE(run.finished) << run.error;
    const auto parts = dumps(run.out);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_THAT(parts[0], HasSubstr("Add Ticket")) << parts[0];
    EXPECT_THAT(parts[0], HasSubstr(" items=[")) << parts[0];
    EXPECT_THAT(parts[0], Not(HasSubstr("unnamed"))) << parts[0];
}

// The open sliding pane's backdrop, "Close", lies under the pane at its
// middle; a finger reaches it beside the pane, and the pane closes. A text
// whose middle another control covers is reached where it shows.
TEST(HostStepTruthTest, ATapReachesATextWhereItShowsBesideWhatCoversItsMiddle) {
    const HostRunResult run = play("launch field_service\nwait 1\ntap Menu\nwait 1\ntap Close\nwait 1\n");
    ASSERT_TRUE(run.finished) << run.error;
    EXPECT_FALSE(shows(run.texts, "Work Order Board")) << "the pane closed";
}

// A scroll that moves nothing fails, saying so; one that moves the list, or
// finds it where it was asked to be, is done.
TEST(HostStepTruthTest, AScrollThatMovesNothingFails) {
    const std::string form = "launch field_catalog\nwait 2\ntap \"Every Field\"\nwait 3\n";
    const struct {
        const char* steps;
        bool done;
    } cases[] = {
        {"launch field_service\nwait 2\nscroll 400\n", false},  // a short form: nothing to scroll
        {"scroll 400\nwait 1\n", true},
        {"scroll 400\nwait 1\nscroll 400\n", true},  // already there
        {"scroll 400\nwait 1\nscroll top\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        const std::string script = std::string(c.steps).rfind("launch", 0) == 0 ? c.steps : form + c.steps;
        const HostRunResult run = play(script);
        EXPECT_EQ(run.finished, c.done) << run.error;
        if (!c.done) {
            EXPECT_THAT(run.error, HasSubstr("nothing scrolled"));
        }
    }
}

}  // namespace
}  // namespace hoststeps
