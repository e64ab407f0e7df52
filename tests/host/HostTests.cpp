// The sample host: its script parser and whole runs of scripts.

#include "BuildPaths.h"
#include "HostScript.h"
#include "SampleHost.h"

#include "Database/DBManager.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/FileManager.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"

#include "UIKit/CGContext.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

using namespace samplehost;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

TEST(HostScriptTest, ReadsEveryKindOfStepSkippingCommentsAndBlankLines) {
    const auto steps = parseScript(
        "# the demo\r\n"
        "open plexora_demo/field_service All_Work_Orders\n"
        "\n"
        "  tap Work Orders  \n"
        "tap \"Save \\\"draft\\\"\"\n"
        "type Pump 4 into Title\n"
        "type \"Pump into 4\" into \"Job title\"\n"
        "scroll bottom\n"
        "scroll 120.5\n"
        "wait 1.5\n"
        "dump\n"
        "back\n"
        "return");
    ASSERT_TRUE(steps.hasValue()) << steps.error().text();
    ASSERT_EQ(steps->size(), 11u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, StepKind::open);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_THAT(s[0].arguments, ElementsAre("plexora_demo/field_service", "All_Work_Orders"));
    EXPECT_THAT(s[1].arguments, ElementsAre("Work Orders"));
    EXPECT_EQ(s[1].line, 4);
    EXPECT_THAT(s[2].arguments, ElementsAre("Save \"draft\""));
    EXPECT_THAT(s[3].arguments, ElementsAre("Pump 4", "Title"));
    EXPECT_THAT(s[4].arguments, ElementsAre("Pump into 4", "Job title"));
    EXPECT_THAT(s[5].arguments, ElementsAre("bottom"));
    EXPECT_THAT(s[6].arguments, ElementsAre("120.5"));
    EXPECT_EQ(s[7].kind, StepKind::wait);
    EXPECT_DOUBLE_EQ(s[7].seconds, 1.5);
    EXPECT_EQ(s[8].kind, StepKind::dump);
    EXPECT_EQ(s[9].kind, StepKind::back);
    EXPECT_EQ(s[9].line, 12);
    EXPECT_EQ(s[10].kind, StepKind::pressReturn);
    const auto position = parseScript("position 47.6062 -122.3321\nposition none");
    ASSERT_TRUE(position.hasValue()) << position.error().text();
    EXPECT_EQ((*position)[0].kind, StepKind::position);
    EXPECT_THAT((*position)[0].arguments, ElementsAre("47.6062", "-122.3321"));
    EXPECT_THAT((*position)[1].arguments, ElementsAre("none"));
    const auto device = parseScript("device tablet\ndevice phone");
    ASSERT_TRUE(device.hasValue()) << device.error().text();
    EXPECT_EQ((*device)[0].kind, StepKind::device);
    EXPECT_THAT((*device)[0].arguments, ElementsAre("tablet"));
    EXPECT_THAT((*device)[1].arguments, ElementsAre("phone"));
    const auto appearance = parseScript("appearance dark\nappearance light");
    ASSERT_TRUE(appearance.hasValue()) << appearance.error().text();
    EXPECT_EQ((*appearance)[0].kind, StepKind::appearance);
    EXPECT_THAT((*appearance)[0].arguments, ElementsAre("dark"));
    EXPECT_THAT((*appearance)[1].arguments, ElementsAre("light"));
    const auto gestures = parseScript(
        "hold \"Gasket, 6, Used\" by 0 -66\n"
        "hold Door access reader offline · by the door by 365 0\n"
        "hold card\n"
        "press .\n"
        "press \"08:00 AM\"\n"
        "pick 2027-03-14 09:30\n"
        "pick \"04 45 30 PM\"");
    ASSERT_TRUE(gestures.hasValue()) << gestures.error().text();
    const auto& g = *gestures;
    ASSERT_EQ(g.size(), 7u);
    EXPECT_EQ(g[0].kind, StepKind::hold);
    EXPECT_THAT(g[0].arguments, ElementsAre("Gasket, 6, Used", "0", "-66"));
    // The last " by " starts the distance: a text may hold the word itself.
    EXPECT_THAT(g[1].arguments, ElementsAre("Door access reader offline · by the door", "365", "0"));
    EXPECT_THAT(g[2].arguments, ElementsAre("card", "0", "0"));
    EXPECT_EQ(g[3].kind, StepKind::press);
    EXPECT_THAT(g[3].arguments, ElementsAre("."));
    EXPECT_THAT(g[4].arguments, ElementsAre("08:00 AM"));
    EXPECT_EQ(g[5].kind, StepKind::pick);
    EXPECT_THAT(g[5].arguments, ElementsAre("2027-03-14 09:30"));
    EXPECT_THAT(g[6].arguments, ElementsAre("04 45 30 PM"));
}

TEST(HostScriptTest, ReadsTheGestureSteps) {
    const auto steps = parseScript(
        "scroll to \"Value: CRM contact\"\n"
        "scroll to Due date\n"
        "scroll top\n"
        "swipe back\n"
        "swipe left\n"
        "swipe down\n"
        "swipe row 12 trailing\n"
        "pull to refresh\n"
        "pinch 0.5\n"
        "tap outside");
    ASSERT_TRUE(steps.hasValue()) << steps.error().text();
    const auto& g = *steps;
    ASSERT_EQ(g.size(), 10u);
    EXPECT_EQ(g[0].kind, StepKind::scrollTo);
    EXPECT_THAT(g[0].arguments, ElementsAre("Value: CRM contact"));
    EXPECT_THAT(g[1].arguments, ElementsAre("Due date"));
    EXPECT_EQ(g[2].kind, StepKind::scroll) << "an offset or an end is not a text to look for";
    EXPECT_EQ(g[3].kind, StepKind::swipe);
    EXPECT_THAT(g[3].arguments, ElementsAre("back"));
    EXPECT_THAT(g[4].arguments, ElementsAre("left"));
    EXPECT_THAT(g[5].arguments, ElementsAre("down"));
    EXPECT_THAT(g[6].arguments, ElementsAre("row", "12", "trailing"));
    EXPECT_EQ(g[7].kind, StepKind::pull);
    EXPECT_EQ(g[8].kind, StepKind::pinch);
    EXPECT_THAT(g[8].arguments, ElementsAre("0.5"));
    EXPECT_EQ(g[9].kind, StepKind::tap);
    EXPECT_THAT(g[9].arguments, ElementsAre("outside"));
}

TEST(HostScriptTest, BadStepsNameTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"open", "line 1: open takes an application link name"},
        {"open a b c", "line 1: open takes an application link name"},
        {"launch", "line 1: launch takes an application link name"},
        {"launch a b", "line 1: launch takes an application link name"},
        {"splash", "line 1: splash takes an application link name"},
        {"dump\n# fine\njump 3", "line 3: unknown step \"jump\""},
        {"tap", "line 1: tap needs the text to tap"},
        {"tap \"Save", "line 1: tap has an unclosed quote"},
        {"type hello Name", "line 1: type needs TEXT into FIELD"},
        {"type \"hello into Name", "line 1: type has an unclosed quote"},
        {"type hello into ", "line 1: type needs TEXT into FIELD"},
        {"\n\nwait soon", "line 3: wait takes a number of seconds"},
        {"wait -1", "line 1: wait takes a number of seconds"},
        {"wait 1e999", "line 1: wait takes a number of seconds"},
        {"scroll sideways", "line 1: scroll takes top, bottom, an offset in points, or to TEXT"},
        {"dump now", "line 1: dump takes no arguments"},
        {"dump records", "line 1: dump takes no arguments, or records and a form's link name"},
        {"dump records A B", "line 1: dump takes no arguments, or records and a form's link name"},
        {"back 2", "line 1: back takes no arguments"},
        {"return now", "line 1: return takes no arguments"},
        {"snapshot", "line 1: snapshot needs a file to write"},
        {"gauges \"open", "line 1: gauges has an unclosed quote"},
        {"position 47.6", "line 1: position takes the device's latitude and longitude, or none"},
        {"position north west", "line 1: position takes the device's latitude and longitude, or none"},
        {"device", "line 1: device takes phone or tablet"},
        {"device watch", "line 1: device takes phone or tablet"},
        {"appearance dim", "line 1: appearance takes dark or light"},
        {"language", "line 1: language takes a language code such as ar"},
        {"language Arabic", "line 1: language takes a language code such as ar"},
        {"hold", "line 1: hold needs the text, id or label of what to press"},
        {"hold card by 10", "line 1: hold takes a view's text, id or label and, after by, a distance"},
        {"hold card by left down", "line 1: hold takes a view's text, id or label and, after by, a distance"},
        {"hold \"card by 0 10", "line 1: hold has an unclosed quote"},
        {"press", "line 1: press needs the keyboard item's text"},
        {"press \"Done", "line 1: press has an unclosed quote"},
        {"pick", "line 1: pick needs the value to turn the picker to"},
        {"scroll to", "line 1: scroll to needs the text to bring into view"},
        {"scroll to \"Due", "line 1: scroll to has an unclosed quote"},
        {"swipe", "line 1: swipe takes back, left, right, up, down, or row N leading or trailing"},
        {"swipe sideways", "line 1: swipe takes back"},
        {"swipe row 2 left", "line 1: swipe takes back"},
        {"swipe row two trailing", "line 1: swipe takes back"},
        {"swipe row 2", "line 1: swipe takes back"},
        {"swipe back now", "line 1: swipe takes back"},
        {"pull", "line 1: pull takes to refresh"},
        {"pull down", "line 1: pull takes to refresh"},
        {"pinch", "line 1: pinch takes how far the fingers spread"},
        {"pinch 0", "line 1: pinch takes how far the fingers spread"},
        {"pinch wide", "line 1: pinch takes how far the fingers spread"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto steps = parseScript(c.script);
        ASSERT_FALSE(steps.hasValue());
        EXPECT_THAT(steps.error().text(), HasSubstr(c.error));
    }
}

struct HostRun {
    int code = 0;
    std::string out;
    std::string err;
};

HostRun runHost(std::vector<std::string> arguments, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    HostRun run;
    run.code = runSampleHost(arguments, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

const std::filesystem::path kResources = plx::build::resourcesDir();

TEST(SampleHostTest, DemoScriptShowsTheApplicationWithItsTitleAndTheme) {
    const auto demo = kResources.parent_path() / "examples" / "sample-host" / "demo.steps";
    const auto pictures = std::filesystem::path(::testing::TempDir()) /
                          ("plexora-host-snapshots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), demo.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // A picture of each screen, and where it went.
    for (const char* name :
         {"sections.png", "work-orders.png", "all-work-orders.png", "shell.png", "gauges.png"}) {
        EXPECT_TRUE(std::filesystem::file_size(pictures / name) > 1000) << name;
        EXPECT_THAT(run.out, HasSubstr("snapshot: " + (pictures / name).lexically_normal().string())) << name;
    }
    std::filesystem::remove_all(pictures);
    // The sections screen under the application's name, in its brand colour.
    EXPECT_THAT(run.out, HasSubstr("--- line 3: Field Service ---"));
    EXPECT_THAT(
        run.out,
        HasSubstr("UINavigationBar (0, 0, 390, 44) title=Field Service bar=#1FB35B titleColor=#FFFFFF"));
    EXPECT_THAT(run.out, HasSubstr("text=\"Work Orders\""));
    // The section's components, one component, then back.
    EXPECT_THAT(run.out, HasSubstr("text=\"All Work Orders\""));
    EXPECT_THAT(run.out, HasSubstr("--- line 11: All Work Orders ---"));
    EXPECT_THAT(run.out, HasSubstr("text=\"Report\""));
    EXPECT_THAT(run.out, HasSubstr("--- line 15: Work Orders ---"));
    // Hidden sections and components are not listed.
    EXPECT_THAT(run.out, Not(HasSubstr("Administration")));
    EXPECT_THAT(run.out, Not(HasSubstr("Archived Work Orders")));
}

// On the solid green bar of the application's screens the back button reads
// in the bar's white text colour, not in the default blue.
TEST(SampleHostTest, TheBackButtonOnASolidBarIsWrittenInTheBarsTextColour) {
    SampleHost host(HostOptions{kResources, std::nullopt, std::nullopt, std::nullopt});
    const auto steps = parseScript("open field_service\ntap Work Orders\nwait 1\n");
    ASSERT_TRUE(steps.hasValue());
    std::ostringstream out;
    ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
    const auto shot = host.driver()->snapshot();
    ASSERT_TRUE(shot);
    // The bar's leading quarter holds the back button alone.
    const double s = shot->scale();
    int white = 0, blue = 0;
    for (int y = 0; y < int(44 * s); ++y)
        for (int x = int(8 * s); x < int(95 * s); ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            shot->bitmap().pixel(x, y).getRed(&r, &g, &b, &a);
            white += r > 0.9 && g > 0.9 && b > 0.9;
            blue += b > 0.8 && r < 0.3;
        }
    EXPECT_GT(white, 20) << "the back button in white";
    EXPECT_EQ(blue, 0) << "no blue on the green bar";
}

// The host opens its sections and components itself, not through an entry
// point: it registers the library's icon fonts as an entry point would, so a
// map's pins draw their glyph rather than a missing-glyph box.
TEST(SampleHostTest, TheHostsOwnScreensHaveTheIconFontsOfAnEntryPoint) {
    (void)UIKit::FontRegistry::unregisterFont("nucleo-solid");  // whatever an earlier test registered
    ASSERT_FALSE(UIKit::UIFont::named("nucleo-solid", 15));
    SampleHost host(HostOptions{kResources, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_TRUE(UIKit::UIFont::named("nucleo-solid", 15)) << "the map pins' glyph font";
    EXPECT_TRUE(UIKit::UIFont::named("icomoon", 15));
}

TEST(SampleHostTest, ReportScriptListsAPageOfWorkOrdersThenTheNextAtTheEndThenASubmittedOne) {
    const auto report = kResources.parent_path() / "examples" / "sample-host" / "report.steps";
    const HostRun run = runHost({"--resources", kResources.string(), report.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto first = run.out.find("--- line 6: All Work Orders ---");
    const auto second = run.out.find("--- line 9: All Work Orders ---");
    ASSERT_NE(first, std::string::npos) << run.out;
    ASSERT_NE(second, std::string::npos) << run.out;
    const auto submitted = run.out.find("--- line 19: All Work Orders ---");
    ASSERT_NE(submitted, std::string::npos) << run.out;
    const std::string before = run.out.substr(first, second - first);
    const std::string after = run.out.substr(second, submitted - second);
    EXPECT_THAT(before, HasSubstr("rows=50"));
    EXPECT_THAT(before, HasSubstr("Total: 300"));
    EXPECT_THAT(after, HasSubstr("rows=100"));
    EXPECT_THAT(run.out.substr(submitted), HasSubstr("Total: 301")) << "the work order just submitted";
    const auto last = run.out.find("--- line 35: All Work Orders ---");
    ASSERT_NE(last, std::string::npos) << run.out;
    EXPECT_THAT(run.out.substr(last), HasSubstr("rows=301"));
    EXPECT_THAT(run.out.substr(last), HasSubstr("text=\"Gate motor hums\"")) << "listed at the end";
}

// The report search from the listing's footer: a technician's name typed
// into the condition of the Technician column lists that technician's work
// orders alone, with their total.
TEST(SampleHostTest, SearchScriptListsOnlyTheWorkOrdersOfTheSearchedTechnician) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "search.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto columns = run.out.find("--- line 9: Search ---");
    const auto condition = run.out.find("--- line 15: Search ---");
    const auto filtered = run.out.find("--- line 18: All Work Orders ---");
    ASSERT_NE(columns, std::string::npos) << run.out;
    ASSERT_NE(condition, std::string::npos) << run.out;
    ASSERT_NE(filtered, std::string::npos) << run.out;
    EXPECT_THAT(run.out.substr(columns, condition - columns), HasSubstr("text=\"Technician\""));
    EXPECT_THAT(run.out.substr(condition, filtered - condition), HasSubstr("Chen Wei"))
        << "the condition listed";
    const std::string after = run.out.substr(filtered);
    EXPECT_THAT(after, HasSubstr("rows=25"));
    EXPECT_THAT(after, HasSubstr("Total: 25"));
    EXPECT_THAT(after, HasSubstr("text=\"Chen Wei\""));
    EXPECT_THAT(after, Not(HasSubstr("text=\"Amira Haddad\"")));
}

TEST(SampleHostTest, TabletSearchScriptEditsTheConditionInPlaceAndShowsItAsAChip) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "search-tablet.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto opened = run.out.find("--- line 12: Search ---");
    const auto typed = run.out.find("--- line 16: Search ---");
    const auto filtered = run.out.find("--- line 19: All Work Orders ---");
    ASSERT_NE(opened, std::string::npos) << run.out;
    ASSERT_NE(typed, std::string::npos) << run.out;
    ASSERT_NE(filtered, std::string::npos) << run.out;
    EXPECT_THAT(run.out.substr(opened, typed - opened), HasSubstr("id=ipad_search_table"));
    EXPECT_THAT(run.out.substr(typed, filtered - typed), HasSubstr("id=search_value text=\"Chen Wei\""))
        << "the value typed in the column's own block";
    const std::string after = run.out.substr(filtered);
    EXPECT_THAT(after, HasSubstr("id=query_header"));
    EXPECT_THAT(after, HasSubstr("Technician"));
    EXPECT_THAT(after, HasSubstr("\"Chen Wei\"\""));
    EXPECT_THAT(after, Not(HasSubstr("text=\"Amira Haddad\"")));
    EXPECT_EQ(UIKit::PlatformSettings::current().idiom, UIKit::UIUserInterfaceIdiom::phone)
        << "the tablet ends with the run";
}

// The tablet roads of the listing: a record opens in a side sheet whose
// data blocks are as tall as their rows (the last, wrapped one too), the
// next record replaces it; a bulk edit chooses its fields in a popover and
// opens the form with the chosen fields only.
TEST(SampleHostTest, TabletReportScriptsShowTheSideSheetWholeAndBulkEditTheChosenFields) {
    const auto dir = kResources.parent_path() / "examples" / "sample-host";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-tablet-report-" + std::to_string(::getpid()));
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup{pictures};
    const HostRun report = runHost({"--resources", kResources.string(), "--snapshots", pictures.string(),
                                    (dir / "report-tablet.steps").string()});
    ASSERT_EQ(report.code, 0) << report.err;
    const auto grid = report.out.find("--- line 10: All Work Orders ---");
    const auto sheet = report.out.find("--- line 14: All Work Orders ---");
    const auto next = report.out.find("--- line 18: All Work Orders ---");
    ASSERT_NE(grid, std::string::npos) << report.out;
    ASSERT_NE(sheet, std::string::npos) << report.out;
    ASSERT_NE(next, std::string::npos) << report.out;
    EXPECT_THAT(report.out.substr(grid, sheet - grid), HasSubstr("text=\"50 of 300\""));
    const std::string first = report.out.substr(sheet, next - sheet);
    const std::string second = report.out.substr(next);
    EXPECT_THAT(first, HasSubstr("id=Value: Technician text=\"Dana Okafor\""));
    EXPECT_THAT(second, HasSubstr("id=Value: Technician text=\"Chen Wei\""));
    EXPECT_THAT(second, Not(HasSubstr("text=\"Dana Okafor\" readonly"))) << "the sheet's record was replaced";
    // Every block's table is as tall as its content: no row cut at its foot.
    const std::regex table(
        R"(UITableView \([-0-9.]+, [-0-9.]+, 440, ([0-9.]+)\) contentOffset=\([-0-9., ]+\) )"
        R"(contentSize=\(440, ([0-9.]+)\))");
    for (const auto* shown : {&first, &second}) {
        int blocks = 0;
        for (std::sregex_iterator it(shown->begin(), shown->end(), table), end; it != end; ++it, ++blocks)
            EXPECT_EQ((*it)[1].str(), (*it)[2].str()) << it->str();
        EXPECT_GE(blocks, 2);
        EXPECT_THAT(*shown, HasSubstr("id=Value: Site page text=\"https://sites.example.com/"));
    }

    const HostRun bulk = runHost({"--resources", kResources.string(), "--snapshots", pictures.string(),
                                  (dir / "bulkedit-tablet.steps").string()});
    ASSERT_EQ(bulk.code, 0) << bulk.err;
    const auto fields = bulk.out.find("--- line 17: Select fields ---");
    const auto form = bulk.out.find("--- line 24: ");
    ASSERT_NE(fields, std::string::npos) << bulk.out;
    ASSERT_NE(form, std::string::npos) << bulk.out;
    EXPECT_THAT(bulk.out.substr(fields, form - fields), HasSubstr("text=\"Technician\""));
    const std::string edited = bulk.out.substr(form);
    EXPECT_THAT(edited, HasSubstr("id=Value: Hours"));
    EXPECT_THAT(edited, HasSubstr("id=Value: Quote"));
    EXPECT_THAT(edited, Not(HasSubstr("id=Value: Technician"))) << "only the chosen fields";
}

// The phone roads walked the tablet's way by their "-tablet" scripts: what
// the person reaches at the script's looks. The grid scrolled to its end
// pages (an up or down scroll on the tablet grid, whose columns scroll
// sideways, moves its rows).
TEST(SampleHostTest, TabletScriptsWalkThePhoneRoadsTheTabletsWay) {
    const auto dir = kResources.parent_path() / "examples" / "sample-host";
    const auto data =
        std::filesystem::path(::testing::TempDir()) / ("plexora-tablet-roads-" + std::to_string(::getpid()));
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup{data};
    struct Look {
        int line;
        std::vector<std::string> shown;
    };
    struct Case {
        const char* script;
        std::vector<Look> looks;
    };
    const Case cases[] = {
        {"footer-tablet",
         {{20, {"text=\"Luis Ortega\"", "text=\"50 of 300\""}}, {29, {"text=\"50 of 82\""}}}},
        {"records-tablet",
         {{23, {"alert=[\"Delete “Dana Okafor”?\""}},
          {27, {"text=\"50 of 299\""}},
          {34, {"text=\"50 of 300\""}},
          {40, {"title=Edit Work Order", "id=Value: Technician label=\"Technician\" text=\"Chen Wei\""}}}},
        {"roads-tablet",
         {{13, {"Technician=\"Zoe Park\""}},
          {20, {"text=\"100 of 301\""}},
          {29, {"text=\"1 of 1\""}},
          {41, {"text=\"2 of 2\""}}}},
        {"cells-tablet",
         {{15, {"id=Value: Customer agrees label=\"Customer agrees\" on"}},
          {17,
           {"id=first_name label=\"First name\" text=\"Ravi\"", "text=\"9845012345\"",
            "id=website_urlLinkName text=\"Manuals\""}}}},
        {"media-tablet", {{28, {"id=Value: Site photo image=drawn"}}}},
        {"scribble-tablet", {{14, {"id=Value: Site photo image=drawn"}}}},
        {"form-ar-tablet", {{13, {"SCNView", "title=\"Pump A\""}}}},
        {"map-tablet", {{15, {"title=Site Map", "text=\"Harbour Office\"", "text=\"Riverside Clinic\""}}}},
        {"comments-tablet", {{21, {"text=\"Thanks Omar Haddad\""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto folder = data / c.script;
        std::filesystem::create_directories(folder);
        const HostRun run =
            runHost({"--resources", kResources.string(), "--data", folder.string(), "--snapshots",
                     folder.string(), (dir / (std::string(c.script) + ".steps")).string()});
        ASSERT_EQ(run.code, 0) << run.err;
        for (const auto& look : c.looks) {
            SCOPED_TRACE(look.line);
            const auto from = run.out.find("--- line " + std::to_string(look.line) + ":");
            ASSERT_NE(from, std::string::npos) << run.out;
            const auto to = run.out.find("--- line ", from + 1);
            const std::string shown = run.out.substr(from, to == std::string::npos ? to : to - from);
            for (const auto& text : look.shown) EXPECT_THAT(shown, HasSubstr(text));
        }
    }
}

// The report footer: sorted by technician from the sort screen, then
// filtered by one status value from the filter screen, both answered by the
// local backend in SQL.
TEST(SampleHostTest, FooterScriptSortsThenFiltersAllWorkOrders) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "footer.steps";
    const auto pictures =
        std::filesystem::temp_directory_path() / ("plx-footer-pictures-" + std::to_string(::getpid()));
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    std::filesystem::remove_all(pictures);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto sorted = run.out.find("--- line 15: All Work Orders ---");
    const auto filtered = run.out.find("--- line 24: All Work Orders ---");
    ASSERT_TRUE(sorted != std::string::npos && filtered != std::string::npos) << run.out;
    const std::string first = run.out.substr(sorted, filtered - sorted);
    EXPECT_THAT(first, HasSubstr("Total: 300"));
    EXPECT_LT(first.find("text=\"Luis Ortega\""), first.find("text=\"Kavya Rao\""))
        << "the last name by order first";
    const std::string second = run.out.substr(filtered);
    EXPECT_THAT(second, Not(HasSubstr("Total: 300")));
    EXPECT_THAT(second, HasSubstr("Closed\""));
    EXPECT_THAT(second, Not(HasSubstr(" Open\""))) << "only closed work orders";
    EXPECT_THAT(second, Not(HasSubstr("In Progress\"")));
}

// The every-field form's drop-down picked in its sheet, then a second choice
// ticked in the multi-select's sheet: the form shows both as they change.
TEST(SampleHostTest, ChoiceScriptPicksFromTheDropDownAndMultiSelectSheets) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "choice.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto sheet = run.out.find("--- line 7:");
    const auto picked = run.out.find("--- line 10: Every Field ---");
    const auto ticked = run.out.find("--- line 16:");
    ASSERT_TRUE(sheet != std::string::npos && picked != std::string::npos && ticked != std::string::npos)
        << run.out;
    EXPECT_THAT(run.out.substr(sheet, picked - sheet), HasSubstr("text=\"Priority\""));
    EXPECT_THAT(run.out.substr(picked, ticked - picked), HasSubstr("id=Value: Priority text=\"Low\""));
    EXPECT_THAT(run.out.substr(ticked), HasSubstr("value=Electrical, Plumbing"));
}

// The every-field form as a person fills it: a first name, a phone number
// behind its calling code, a link name, the decision box ticked.
TEST(SampleHostTest, CellsScriptFillsNamePhoneLinkAndDecisionBox) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "cells.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto ticked = run.out.find("--- line 11: Every Field ---");
    const auto dump = run.out.find("--- line 13: Every Field ---");
    ASSERT_NE(ticked, std::string::npos) << run.out;
    ASSERT_NE(dump, std::string::npos) << run.out;
    EXPECT_THAT(run.out.substr(ticked, dump - ticked),
                HasSubstr("id=Value: Customer agrees label=\"Customer agrees\" on"));
    const std::string shown = run.out.substr(dump);
    EXPECT_THAT(shown, HasSubstr("id=first_name label=\"First name\" text=\"Ravi\""));
    EXPECT_THAT(shown, HasSubstr("noInteraction text=\"+91\""));
    EXPECT_THAT(shown, HasSubstr("label=\"Phone\" text=\"9845012345\""));
    EXPECT_THAT(shown, HasSubstr("id=website_urlLinkName text=\"Manuals\""));
    EXPECT_THAT(shown, Not(HasSubstr("error=")));
}

// The every-field form's image field filled from the photo library: the
// field's sheet, the library's photo, a rectangle and an arrow placed in
// the annotation editor, the picture shown in the field.
TEST(SampleHostTest, MediaScriptPicksALibraryPhotoIntoTheImageField) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "media.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto dump = run.out.find("--- line 28: Every Field ---");
    ASSERT_NE(dump, std::string::npos) << run.out;
    const std::string shown = run.out.substr(dump);
    EXPECT_THAT(shown, HasSubstr("MediaImageCell"));
    EXPECT_THAT(shown, HasSubstr("picture=320x240")) << "the marked photo as shown, at the screen's 2x";
    EXPECT_THAT(shown, HasSubstr("id=Value: Site photo image=drawn"));
    EXPECT_THAT(shown, Not(HasSubstr("Tap to add photo")));
}

// The photo-capture form's two camera roads: a library photo cut to the
// shelf photo's 9:16 frame, and the meter reading taken after the camera's
// countdown and used from its preview.
TEST(SampleHostTest, CaptureScriptCropsALibraryPhotoAndTakesOneAfterTheCountdown) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "capture.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto dump = run.out.find("--- line 27: Photo Capture ---");
    ASSERT_NE(dump, std::string::npos) << run.out;
    const std::string shown = run.out.substr(dump);
    EXPECT_THAT(shown, HasSubstr("picture=68x120")) << "the 9:16 cut";
    EXPECT_THAT(shown, HasSubstr("id=Value: Shelf photo image=drawn"));
    EXPECT_THAT(shown, HasSubstr("picture=160x120")) << "the camera's photo as taken";
    EXPECT_THAT(shown, HasSubstr("id=Value: Meter reading image=drawn"));
}

// The every-field form's image field drawn in the scribbler: the field
// shows the drawing, the pad's whole page, in place of its prompt.
TEST(SampleHostTest, ScribbleScriptDrawsIntoTheImageField) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "scribble.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto dump = run.out.find("--- line 13: Every Field ---");
    ASSERT_NE(dump, std::string::npos) << run.out;
    const std::string shown = run.out.substr(dump);
    EXPECT_THAT(shown, HasSubstr("reuseIdentifier=imageimage picture=780x1688"))
        << "the whole screen's canvas at 2x";
    EXPECT_THAT(shown, HasSubstr("id=Value: Site photo image=drawn"));
    EXPECT_THAT(shown, Not(HasSubstr("Tap to add photo")));
}

// The every-field form's signature drawn on the pad: the field shows it, and
// the form, whose one missing required value it was, submits and stores it.
TEST(SampleHostTest, SignScriptDrawsTheSignatureAndTheFormSubmits) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "sign.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto signedForm = run.out.find("--- line 8: Every Field ---");
    const auto submitted = run.out.find("--- line 12: Every Field ---");
    const auto records = run.out.find("--- line 13: records of every_field");
    ASSERT_TRUE(signedForm != std::string::npos && submitted != std::string::npos &&
                records != std::string::npos)
        << run.out;
    const std::string shown = run.out.substr(signedForm, submitted - signedForm);
    EXPECT_THAT(shown, HasSubstr("id=Value: Signature * image=drawn"));
    EXPECT_THAT(shown, Not(HasSubstr("Tap to sign")));
    EXPECT_THAT(run.out.substr(submitted, records - submitted), Not(HasSubstr("Please enter a value")));
    EXPECT_THAT(run.out.substr(records), HasSubstr("customer_signature=\"/uploads/"));
}

// The sub-form road of the every-field form: a row added in the rows
// listing, typed into and kept by the form through a signed submit, whose
// record is stored; then a row of the fresh form deleted in delete mode.
TEST(SampleHostTest, RowsScriptAddsTypesKeepsAndDeletesASubFormRow) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "rows.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto added = run.out.find("--- line 13: Parts used ---");
    const auto submitted = run.out.find("--- line 22: Every Field ---");
    const auto records = run.out.find("--- line 23: records of every_field");
    const auto deleted = run.out.find("--- line 31: Parts used ---");
    const auto back = run.out.find("--- line 35: Every Field ---");
    ASSERT_TRUE(added != std::string::npos && submitted != std::string::npos &&
                records != std::string::npos && deleted != std::string::npos && back != std::string::npos)
        << run.out;
    const std::string listing = run.out.substr(added, submitted - added);
    EXPECT_THAT(listing, HasSubstr("text=\"Valve, 2, New, true\""));
    EXPECT_THAT(listing, HasSubstr("text=\"Clamp\""));
    EXPECT_THAT(run.out.substr(submitted, records - submitted), Not(HasSubstr("Please enter a value")));
    const std::string stored = run.out.substr(records, deleted - records);
    EXPECT_THAT(stored, HasSubstr("every_field (plexora_demo/field_catalog): 1 ---"));
    EXPECT_THAT(stored, HasSubstr("customer_signature=\"/uploads/"));
    // The rows are stored with the record, in the listing's order, the new one last.
    EXPECT_THAT(stored, HasSubstr("parts.1.part_name=\"Valve\" parts.1.qty=\"2\""));
    EXPECT_THAT(stored, HasSubstr("parts.2.part_name=\"Gasket\""));
    EXPECT_THAT(stored, HasSubstr("parts.3.part_name=\"Clamp\""));
    EXPECT_THAT(stored, Not(HasSubstr("parts.4.")));
    const std::string afterDelete = run.out.substr(deleted, back - deleted);
    EXPECT_THAT(afterDelete, Not(HasSubstr("Gasket")));
    EXPECT_THAT(afterDelete, HasSubstr("text=\"Valve, 2, New, true\""));
    EXPECT_THAT(run.out.substr(back), HasSubstr("id=Value: Parts used text=\"1 record added\""));
}

HostRun runScript(const std::string& name) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / (name + ".steps");
    return runHost({"--resources", kResources.string(), script.string()});
}

// The part of a run's output from one marker to the next (or the end).
std::string between(const std::string& out, const std::string& from, const std::string& to = {}) {
    const auto start = out.find(from);
    if (start == std::string::npos) return {};
    const auto end = to.empty() ? std::string::npos : out.find(to, start);
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(SampleHostTest, KeyboardScriptShowsTheBarOverTheKeysAndTypesItsDot) {
    const HostRun run = runScript("keyboard");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string editing = between(run.out, "--- line 10:", "--- line 19:");
    // The decimal field's bar and the keys take the screen's bottom, after the app's window.
    const auto keyboard = editing.find("KeyboardWindow (0, 503, 390, 341)");
    ASSERT_NE(keyboard, std::string::npos) << editing;
    const std::string shown = editing.substr(keyboard);
    EXPECT_THAT(shown, HasSubstr("KeyboardAccessoryButton (0, 0, 38, 38) id=."));
    EXPECT_THAT(shown, HasSubstr("KeyboardKeys (0, 50, 390, 291)"));
    EXPECT_THAT(editing.substr(0, keyboard), HasSubstr("id=Value: Hours label=\"Hours\" text=\"7.5\""));
    EXPECT_THAT(between(run.out, "--- line 19:"), HasSubstr("hours=\"7.5\""));
}

TEST(SampleHostTest, PickersScriptTurnsEachPickerAndStoresWhatTheyRead) {
    const HostRun run = runScript("pickers");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string slot = between(run.out, "--- line 26:", "--- line 35:");
    EXPECT_THAT(slot, HasSubstr("TimePicker (0, 50, 390, 216) id=time_picker selected=\"04,45,30,PM\""));
    const std::string stored = between(run.out, "--- line 35:");
    // Sunday is not among the visit's days: the wheels turn back to the Friday before.
    EXPECT_THAT(stored, HasSubstr("visit_date=\"12-Mar-2027\""));
    EXPECT_THAT(stored, HasSubstr("arrival=\"16-Mar-2027 09:30 AM\""));
    EXPECT_THAT(stored, HasSubstr("slot=\"04:45:30 PM\""));
}

TEST(SampleHostTest, RowsReorderScriptLiftsTheSecondRowAboveTheFirst) {
    const HostRun run = runScript("rows-reorder");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string listing = between(run.out, "--- line 11:", "--- line 21:");
    // Where the row showing the text stands: its cell's top.
    const auto rowTop = [&listing](const std::string& text) {
        const auto shown = listing.find("text=\"" + text + "\"");
        const auto cell = listing.rfind("SubFormReportCell (0, ", shown);
        if (shown == std::string::npos || cell == std::string::npos) return -1.0;
        return std::stod(listing.substr(cell + std::string("SubFormReportCell (0, ").size()));
    };
    const double gasket = rowTop("Gasket, 6, Used");
    const double valve = rowTop("Valve, 2, New, true");
    ASSERT_TRUE(gasket >= 0 && valve >= 0) << listing;
    EXPECT_LT(gasket, valve) << listing;
    const std::string stored = between(run.out, "--- line 21:");
    EXPECT_THAT(stored, HasSubstr("parts.1.part_name=\"Gasket\""));
    EXPECT_THAT(stored, HasSubstr("parts.2.part_name=\"Valve\""));
}

TEST(SampleHostTest, KanbanDragScriptMovesTheNamedCardAndTheServerKeepsIt) {
    const HostRun run = runScript("kanban-drag");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string card =
        "label=\"Door access reader offline, Chen Wei · Harbour Office, High · due 26-Mar-2026\"";
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"--- line 11:", "--- line 17:"}, {"--- line 17:", ""}}) {
        SCOPED_TRACE(from);
        const std::string board = between(run.out, from, to);
        // Columns in order: the card is in the second, after the first's count.
        const auto openCount = board.find("text=\"145\"");
        const auto moved = board.find(card);
        const auto inProgressCount = board.find("text=\"73\"");
        ASSERT_TRUE(openCount != std::string::npos && moved != std::string::npos &&
                    inProgressCount != std::string::npos)
            << board;
        EXPECT_LT(openCount, moved);
        EXPECT_LT(moved, inProgressCount);
    }
}

TEST(SampleHostTest, SlidingPaneScriptOpensTheMenuAndPicksEntries) {
    const HostRun run = runScript("sliding-pane");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(between(run.out, "--- line 8:", "--- line 12:"), HasSubstr("text=\"All Work Orders\""));
    EXPECT_THAT(between(run.out, "--- line 12:", "--- line 18:"),
                HasSubstr("id=Navbar Title text=\"Work Order Board\""));
    EXPECT_THAT(between(run.out, "--- line 18:"), HasSubstr("id=Navbar Title text=\"All Work Orders\""));
}

TEST(SampleHostTest, WebTapScriptFollowsTheLinkInsideThePage) {
    const HostRun run = runScript("web-tap");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string opened = between(run.out, "--- line 9:");
    EXPECT_THAT(opened, HasSubstr("text=\"Luis Ortega\""));
    EXPECT_THAT(opened, Not(HasSubstr("text=\"Service Guide")));
}

// A lookup of work orders: the first page of the looked-up form's records,
// the next once the end of the list is reached, a search that the server
// answers, and one record picked and shown in the field.
TEST(SampleHostTest, LookupScriptPagesSearchesAndPicksAWorkOrder) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "lookup.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto opened = run.out.find("--- line 8:");
    const auto paged = run.out.find("--- line 11:");
    const auto searched = run.out.find("--- line 15:");
    const auto picked = run.out.find("--- line 19:");
    ASSERT_TRUE(opened != std::string::npos && paged != std::string::npos && searched != std::string::npos &&
                picked != std::string::npos)
        << run.out;
    EXPECT_THAT(run.out.substr(opened, paged - opened), HasSubstr("rows=51 "));  // a page and the loading row
    EXPECT_THAT(run.out.substr(paged, searched - paged), HasSubstr("rows=101 "));
    const std::string results = run.out.substr(searched, picked - searched);
    EXPECT_THAT(results, HasSubstr("text=\"Leak under the kitchen sink\""));
    EXPECT_THAT(results, Not(HasSubstr("Boiler pressure drops overnight")));
    EXPECT_THAT(run.out.substr(picked),
                HasSubstr("id=Value: Work order text=\"Leak under the kitchen sink\""));
}

// A CRM contact: the field's record opened from its value and deselected,
// the sample CRM service's first page, a search it answers by a contact's
// city, one contact's preview in the pager, and that contact picked.
TEST(SampleHostTest, CRMScriptSearchesPreviewsAndPicksAContact) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "crm.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-crm-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char* name : {"crm-picker.png", "crm-preview.png"})
        EXPECT_TRUE(std::filesystem::file_size(pictures / name) > 1000) << name;
    std::filesystem::remove_all(pictures);
    std::vector<std::size_t> at;
    for (const char* line : {"--- line 8:", "--- line 14:", "--- line 19:", "--- line 22:", "--- line 27:"})
        at.push_back(run.out.find(line));
    for (auto where : at) ASSERT_NE(where, std::string::npos) << run.out;
    auto between = [&](std::size_t i) {
        return run.out.substr(at[i], i + 1 < at.size() ? at[i + 1] - at[i] : std::string::npos);
    };
    EXPECT_THAT(between(0), HasSubstr("text=\"Mailing City\""));
    EXPECT_THAT(between(0), HasSubstr("text=\"Pune\""));
    EXPECT_THAT(between(1), HasSubstr("rows=21 "));  // a page of 20 and the loading row
    const std::string found = between(2);
    for (const char* name : {"Dev Malhotra", "Jonas Berg", "Priya Menon", "Victor Moreau"})
        EXPECT_THAT(found, HasSubstr(std::string("text=\"") + name + "\"")) << name;
    EXPECT_THAT(found, Not(HasSubstr("text=\"Asha Verma\"")));
    EXPECT_THAT(between(3), HasSubstr("text=\"2 of 4\""));
    EXPECT_THAT(between(3), HasSubstr("text=\"Kochi\""));
    EXPECT_THAT(between(4), HasSubstr("id=Value: CRM contact text=\"Jonas Berg\""));
}

// The whole road of a bulk edit: the action under More, two rows picked,
// two fields chosen, one typed and one picked; the submit changes both
// records and nothing else.
TEST(SampleHostTest, BulkEditChangesThePickedRowsAfterTheRefresh) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "bulkedit.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto listing = run.out.find("--- line 28: All Work Orders ---");
    ASSERT_NE(listing, std::string::npos) << run.out;
    // Each row reads its technician first and "priority · status" third.
    std::vector<std::vector<std::string>> rows;
    for (auto row = run.out.find("ListReportTableViewCell (", listing); row != std::string::npos;
         row = run.out.find("ListReportTableViewCell (", row + 1)) {
        std::vector<std::string> texts;
        for (auto text = run.out.find("text=\"", row); text != std::string::npos && texts.size() < 3;
             text = run.out.find("text=\"", text + 1)) {
            const auto start = text + 6;
            texts.push_back(run.out.substr(start, run.out.find('"', start) - start));
        }
        rows.push_back(std::move(texts));
    }
    ASSERT_GE(rows.size(), 3u) << run.out.substr(listing);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Rosa Diaz", "Backflow preventer due for test", "High · Open"}));
    EXPECT_EQ(rows[1][0], "Rosa Diaz");
    EXPECT_EQ(rows[1][2], "High · Open");
    EXPECT_NE(rows[2][0], "Rosa Diaz") << "an unpicked row keeps its values";
    EXPECT_THAT(run.out.substr(listing), HasSubstr("Total: 300")) << "no record added or lost";
}

// A record's detail: its position, its links handed to the system (the
// number once the person agrees to its question), then edit opens the form
// under the form's display name.
TEST(SampleHostTest, RecordDetailOpensItsLinksAndEditsInTheNamedForm) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "records.steps";
    // The script takes a picture: into a folder of the test's own, not the working directory.
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-records-" + std::to_string(::getpid()));
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    std::filesystem::remove_all(pictures);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("text=\"2 of 300\""));
    // The number asks before it leaves, and the person agrees.
    EXPECT_THAT(run.out, HasSubstr("opened: tel:+12065550163\n"));
    EXPECT_THAT(run.out, HasSubstr("opened: https://sites.example.com/riverside-clinic\n"));
    EXPECT_THAT(run.out, HasSubstr("title=Edit Work Order")) << "the edit face of the record";
    EXPECT_THAT(run.out, Not(HasSubstr("Add_Work_Order")));
}

// The telephone link's question, answered either way: the number leaves only
// on Open, once, and not before the answer (the host prints what the system
// opens after whichever step opened it).
TEST(SampleHostTest, ATelephoneLinkOpensTheNumberOnlyWhenThePersonAgrees) {
    for (const std::string answer : {"Cancel", "Open"}) {
        SCOPED_TRACE(answer);
        const HostRun run =
            runHost({"--resources", kResources.string(), "-"},
                    "open field_service\ntap Work Orders\ntap All Work Orders\ntap row 2\nwait 1\n"
                    "tap link +1 206 555 0163\nwait 1\ndump\ntap " +
                        answer + "\nwait 1\n");
        ASSERT_EQ(run.code, 0) << run.err;
        const auto asked = run.out.find("--- line 8:");
        ASSERT_NE(asked, std::string::npos) << run.out;
        EXPECT_THAT(run.out.substr(0, asked), Not(HasSubstr("opened: ")))
            << "nothing leaves before the answer";
        const auto after = run.out.substr(asked);
        if (answer == "Open") {
            const auto dialled = after.find("opened: tel:+12065550163\n");
            EXPECT_NE(dialled, std::string::npos) << after;
            EXPECT_EQ(after.find("opened: "), dialled);
            EXPECT_EQ(after.rfind("opened: "), dialled) << "the number opens once";
        } else {
            EXPECT_THAT(after, Not(HasSubstr("opened: ")));
        }
    }
}

// The listing and a record's detail on a device set to Arabic: the library's
// own texts are Arabic, and the detail's actions run from the right.
TEST(SampleHostTest, ARightToLeftDeviceShowsTheListingAndTheDetailMirroredInItsLanguage) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "report-rtl.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-rtl-" + std::to_string(::getpid()));
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    EXPECT_TRUE(std::filesystem::exists(pictures / "report-rtl-listing.png"));
    EXPECT_TRUE(std::filesystem::exists(pictures / "report-rtl-detail.png"));
    std::filesystem::remove_all(pictures);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto detail = run.out.find("--- line 13:");
    ASSERT_NE(detail, std::string::npos);
    const std::string listing = run.out.substr(0, detail);
    EXPECT_THAT(listing, HasSubstr("الإجمالي: ٣٠٠"));
    const std::string shown = run.out.substr(detail);
    EXPECT_THAT(shown, HasSubstr("text=\"٢ من ٣٠٠\""));
    // Edit, Duplicate and Delete, in Arabic, from the right edge of a 390-point screen.
    EXPECT_THAT(shown, HasSubstr("UIButton (260, 792, 130, 52) title=\"تعديل\""));
    EXPECT_THAT(shown, HasSubstr("UIButton (130, 792, 130, 52) title=\"تكرار\""));
    EXPECT_THAT(shown, HasSubstr("UIButton (0, 792, 130, 52) title=\"حذف\""));
    EXPECT_THAT(shown, Not(HasSubstr("\"Duplicate\""))) << "no English left among the library's texts";
}

// A record's summary page: its values in title-beside-value rows, the
// "Actions" block's button, and three of the four notes of its related
// block (read from the "Work order notes" report); "Show more" adds the fourth.
TEST(SampleHostTest, ARecordSummaryListsItsValuesActionAndRelatedNotes) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "summary.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-summary-" + std::to_string(::getpid()));
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    std::filesystem::remove_all(pictures);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto first = run.out.find("--- line 11: All Work Orders ---");
    const auto second = run.out.find("--- line 16: All Work Orders ---");
    ASSERT_NE(first, std::string::npos) << run.out;
    ASSERT_NE(second, std::string::npos) << run.out;
    const auto opened = run.out.substr(first, second - first);
    const auto shownMore = run.out.substr(second);
    auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_THAT(opened, HasSubstr("id=Value: Technician text=\"Luis Ortega\""));
    EXPECT_THAT(opened, HasSubstr("text=\"1 of 300\""));
    EXPECT_THAT(opened, HasSubstr("title=\"Close order\""));
    EXPECT_THAT(opened, HasSubstr("text=\"Site notes\""));
    EXPECT_THAT(opened, HasSubstr("rows=18 ")) << "eleven values, the button, three notes of two rows";
    EXPECT_THAT(shownMore, HasSubstr("rows=20 "));
    EXPECT_THAT(shownMore, HasSubstr("id=Value: Note text=\"Dog on site\""));
    EXPECT_EQ(count(shownMore, "id=Value: Noted by text="), 4u);
}

// The record's own "Close order" button says what ran; Done, tapped as soon
// as the alert shows, closes it and leaves the record on screen, phone and
// tablet.
TEST(SampleHostTest, TheCustomActionsResultAlertClosesOnDoneFromTheRecordsActions) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        const std::string script = std::string("device ") + device +
                                   "\nopen field_service\ntap Work Orders\ntap All Work Orders\nwait 1\n"
                                   "tap row 1\nwait 2\ntap \"Close order\"\nwait 1\ndump\ntap Done\nwait 1\n"
                                   "dump\n";
        const HostRun run = runHost({"--resources", kResources.string()}, script);
        ASSERT_EQ(run.code, 0) << run.err;
        const auto shown = run.out.find("--- line 10:");
        const auto closed = run.out.find("--- line 13:");
        ASSERT_NE(shown, std::string::npos);
        ASSERT_NE(closed, std::string::npos);
        EXPECT_THAT(run.out.substr(shown, closed - shown),
                    HasSubstr("alert=[\"Close order: 1 record.\", \"Done\"]"));
        EXPECT_THAT(run.out.substr(closed), Not(HasSubstr("alert=")));
        EXPECT_THAT(run.out.substr(closed), HasSubstr("title=\"Close order\"")) << "back on the record";
    }
}

// Inside a bottom-bar shell `back` leaves the record as its drawn back
// button does, and on the tab's first screen it says there is no way back
// rather than tapping the shell's home item. A second tap on the shown tab
// goes back to the tab's first screen from a record opened in it.
TEST(SampleHostTest, BackAndASecondTabTapInsideTheBottomBarShellLeaveTheRecord) {
    const HostRun backs =
        runHost({"--resources", kResources.string()},
                "launch help_desk\nwait 1\ntap row 1\nwait 1\ndump\nback\nwait 1\ndump\nback\n");
    EXPECT_EQ(backs.code, 1);
    EXPECT_THAT(backs.err,
                HasSubstr("line 9: the navigation bar shows no back button (its leading item \"Home\" "
                          "is not a way back)"));
    const auto record = backs.out.find("--- line 5: Open Tickets ---");
    const auto listing = backs.out.find("--- line 8: Open Tickets ---");
    ASSERT_NE(record, std::string::npos) << backs.out.substr(0, 300);
    ASSERT_NE(listing, std::string::npos);
    EXPECT_THAT(backs.out.substr(record, listing - record), HasSubstr("id=Value: Subject"));
    EXPECT_THAT(backs.out.substr(listing), Not(HasSubstr("id=Value: Subject"))) << "back on the listing";

    const HostRun again =
        runHost({"--resources", kResources.string()},
                "launch help_desk\nwait 1\ntap row 1\nwait 1\ntap \"Open Tickets\"\nwait 2\ndump\n");
    ASSERT_EQ(again.code, 0) << again.err;
    const auto shown = again.out.find("--- line 7: Open Tickets ---");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_THAT(again.out.substr(shown), Not(HasSubstr("id=Value: Subject")))
        << "the tab's first screen again";
    EXPECT_THAT(again.out.substr(shown), HasSubstr("rows=")) << "its listing";
}

// The text between one dump and the next (or the end).
std::string dumpAt(const std::string& out, int line) {
    const auto at = out.find("--- line " + std::to_string(line) + ":");
    if (at == std::string::npos) return {};
    const auto next = out.find("--- line ", at + 1);
    return out.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// A person's gestures on a listing and a record, through the screens' own
// recognisers: the pull that reloads the first page, a row's swipe actions,
// the record's pages turned by a swipe, and the way back from the leading edge.
TEST(SampleHostTest, GesturesScriptRefreshesSwipesARowTurnsRecordsAndGoesBack) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "gestures.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(dumpAt(run.out, 14), HasSubstr("rows=100 ")) << "two pages before the pull";
    EXPECT_THAT(dumpAt(run.out, 17), HasSubstr("rows=50 ")) << "the pull reloaded the first page alone";
    const std::string actions = dumpAt(run.out, 20);
    EXPECT_THAT(actions, HasSubstr("title=\"Delete\""));
    EXPECT_THAT(actions, HasSubstr("title=\"Edit\""));
    EXPECT_THAT(dumpAt(run.out, 23), HasSubstr("alert=[\"Delete “Dana Okafor”?\", \"Delete\", \"Cancel\"]"));
    EXPECT_THAT(dumpAt(run.out, 26), HasSubstr("title=\"Total: 299\""));
    EXPECT_THAT(dumpAt(run.out, 31), HasSubstr("id=Detail Page Number text=\"2 of 299\""));
    EXPECT_THAT(dumpAt(run.out, 34), HasSubstr("id=Detail Page Number text=\"1 of 299\""));
    const std::string back = dumpAt(run.out, 37);
    ASSERT_FALSE(back.empty());
    EXPECT_THAT(back, Not(HasSubstr("Detail Page Number"))) << "back on the listing";
    EXPECT_THAT(back, HasSubstr("rows=50 "));
}

// Read right to left, the record's next page lies to the left, the way back
// starts at the right edge, and a row's trailing actions come in from its left.
TEST(SampleHostTest, RightToLeftTheGesturesMirror) {
    const HostRun run = runHost({"--resources", kResources.string()},
                                "language ar\nopen field_service\ntap Work Orders\ntap All Work Orders\n"
                                "wait 1\nswipe row 3 trailing\ndump\ntap row 2\nwait 2\nswipe right\nwait 1\n"
                                "dump\nswipe left\nwait 1\ndump\nswipe back\nwait 1\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    // The row's delete action, in Arabic, stands at the left of the row, which slid rightwards.
    EXPECT_THAT(dumpAt(run.out, 7),
                ::testing::ContainsRegex("UIButton \\([0-9.]+, 0, 90, [0-9.]+\\) title=\"حذف\""));
    EXPECT_THAT(dumpAt(run.out, 7), ::testing::ContainsRegex("ReportLayoutView \\(180, "));
    EXPECT_THAT(dumpAt(run.out, 12), HasSubstr("text=\"٣ من ٣٠٠\""));
    EXPECT_THAT(dumpAt(run.out, 15), HasSubstr("text=\"٢ من ٣٠٠\""));
    EXPECT_THAT(dumpAt(run.out, 18), Not(HasSubstr("Detail Page Number")));
}

// A drop-down's sheet closes without a choice when dragged down or tapped
// beside, and on a tablet its popover closes on a tap beside it; the field
// keeps its value.
TEST(SampleHostTest, SheetGesturesCloseTheDropDownWithoutAChoice) {
    for (const char* name : {"sheet-gestures.steps", "sheet-gestures-tablet.steps"}) {
        SCOPED_TRACE(name);
        const auto script = kResources.parent_path() / "examples" / "sample-host" / name;
        const HostRun run = runHost({"--resources", kResources.string(), script.string()});
        ASSERT_EQ(run.code, 0) << run.err;
        const bool tablet = std::string(name).find("tablet") != std::string::npos;
        const std::string open = dumpAt(run.out, 8);
        EXPECT_THAT(open, HasSubstr("id=choice_pan_view"));
        for (int line : tablet ? std::vector<int>{11} : std::vector<int>{11, 16}) {
            const std::string closed = dumpAt(run.out, line);
            ASSERT_FALSE(closed.empty()) << line;
            EXPECT_THAT(closed, Not(HasSubstr("choice_pan_view"))) << line;
            EXPECT_THAT(closed, HasSubstr("id=Value: Priority text=\"High\"")) << line;
        }
    }
}

// Two fingers zoom the map: spread they halve the span, drawn together they
// widen it; on a tablet a pin's popover goes with a tap beside it.
TEST(SampleHostTest, MapPinchScriptsZoomTheMapAndATapBesideClosesThePinsPopover) {
    const std::regex span("span=([0-9.]+),([0-9.]+)");
    const auto spanAt = [&](const std::string& out, int line) {
        std::smatch found;
        const std::string shown = dumpAt(out, line);
        if (!std::regex_search(shown, found, span)) return std::pair{0.0, 0.0};
        return std::pair{std::stod(found[1]), std::stod(found[2])};
    };
    for (const char* name : {"map-pinch.steps", "map-pinch-tablet.steps"}) {
        SCOPED_TRACE(name);
        const bool tablet = std::string(name).find("tablet") != std::string::npos;
        const auto script = kResources.parent_path() / "examples" / "sample-host" / name;
        const HostRun run = runHost({"--resources", kResources.string(), script.string()});
        ASSERT_EQ(run.code, 0) << run.err;
        // The script's own first look at the map, before any pinch.
        const HostRun before = runHost({"--resources", kResources.string()},
                                       std::string(tablet ? "device tablet\n" : "") +
                                           "position 47.6062 -122.3321\nopen field_service\ntap Schedule\n"
                                           "tap Site Map\nwait 1\ndump\n");
        ASSERT_EQ(before.code, 0) << before.err;
        const auto start = spanAt(before.out, tablet ? 7 : 6);
        const auto in = spanAt(run.out, tablet ? 12 : 11);
        const auto out = spanAt(run.out, tablet ? 15 : 14);
        ASSERT_GT(start.first, 0);
        EXPECT_NEAR(in.first, start.first / 2, 1e-4);
        EXPECT_NEAR(in.second, start.second / 2, 1e-4);
        EXPECT_NEAR(out.first, in.first * 4, 1e-4);
        if (tablet) {
            EXPECT_THAT(dumpAt(run.out, 18), HasSubstr("UITransitionView")) << "the pin's popover";
            EXPECT_THAT(dumpAt(run.out, 21), Not(HasSubstr("UITransitionView")));
        } else {
            EXPECT_THAT(dumpAt(run.out, 18), Not(HasSubstr("title=\"Show results\"")))
                << "fetched around the moved map";
        }
    }
}

// The export settings screen lays out without breaking a required
// constraint, so an export road ends with the host's success, phone and
// tablet.
TEST(SampleHostTest, TheExportSettingsScreenBreaksNoConstraint) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        const HostRun run =
            runHost({"--resources", kResources.string()},
                    std::string("device ") + device +
                        "\nopen field_service\ntap Work Orders\ntap All Work Orders\nwait 1\n"
                        "tap More\nwait 1\ntap Export\nwait 1\ntap \"All records\"\nwait 2\ndump\n");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_THAT(run.err, Not(HasSubstr("Unable to simultaneously satisfy constraints")));
        EXPECT_THAT(run.out, HasSubstr("segments=\"List view|Detail view\""));
    }
}

// A work order note's comments: the seeded thread with its mention, then a
// new comment whose mention was picked from the list.
TEST(SampleHostTest, ANotesCommentsShowTheirThreadAndTakeANewCommentWithAMention) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "comments.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-comments-" + std::to_string(::getpid()));
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    std::filesystem::remove_all(pictures);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto opened = run.out.find("--- line 11: Comments ---");
    const auto posted = run.out.find("--- line 18: Comments ---");
    ASSERT_NE(opened, std::string::npos) << run.out;
    ASSERT_NE(posted, std::string::npos) << run.out;
    const auto thread = run.out.substr(opened, posted - opened);
    EXPECT_THAT(thread, HasSubstr("The boiler pressure was low again this morning."));
    EXPECT_THAT(thread, HasSubstr("Lena Fischer can you bring a spare valve?"));
    EXPECT_THAT(thread, HasSubstr("omar.haddad@example.com"));
    // The host application's bundle gives a comment's reply button its picture.
    EXPECT_THAT(thread, HasSubstr("id=Reply to comment label=\"Reply\" image=ic_Reply"));
    EXPECT_THAT(run.out.substr(posted), HasSubstr("Thanks Omar Haddad"));
}

TEST(SampleHostTest, LaunchOpensEachSampleApplicationInTheShellItsLayoutNames) {
    struct Case {
        const char* application;
        const char* shell;
        const char* firstComponent;
    };
    const Case cases[] = {
        // A one-column shell shows its list; the other layouts show a component at once.
        {"sales_desk", "OneColumnController", "none"},
        {"inventory", "OneColumnController", "none"},
        {"field_service", "SlidingPaneViewController", "New Work Order (FormViewController)"},
        {"help_desk", "BottomBarViewController", "Open Tickets (QuickViewController)"},
        {"site_survey", "OneComponentHolderController", "New Survey (FormViewController)"},
        {"field_catalog", "OneColumnController", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application);
        const HostRun run = runHost({"--resources", kResources.string(), "-"},
                                    std::string("launch ") + c.application + "\ndump\n");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr(std::string("shell: ") + c.shell + "\n"));
        EXPECT_THAT(run.out, HasSubstr(std::string("first component: ") + c.firstComponent + "\n"));
    }
    const HostRun missing = runHost({"--resources", kResources.string(), "-"}, "launch no_such_app\n");
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err, HasSubstr("line 1: no application \"no_such_app\""));
}

// An `open` while a page is presented over the form: the new root is what
// shows and takes the next tap, not the page left over it.
TEST(SampleHostTest, AnOpenStepClosesThePagePresentedOverTheOldRoot) {
    const HostRun run =
        runHost({"--resources", kResources.string(), "-"},
                "open plexora_demo/field_catalog every_field\nscroll bottom\ntap Tap to sign\n"
                "wait 1\ndump\nopen plexora_demo/field_service\ntap Work Orders\nwait 1\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    const auto pad = run.out.find("--- line 5:");
    const auto opened = run.out.find("--- line 9:");
    ASSERT_TRUE(pad != std::string::npos && opened != std::string::npos) << run.out;
    EXPECT_THAT(run.out.substr(pad, opened - pad), HasSubstr("SignatureView")) << "the pad is presented";
    EXPECT_THAT(run.out.substr(opened), Not(HasSubstr("SignatureView")));
    EXPECT_THAT(run.out.substr(opened), HasSubstr("text=\"All Work Orders\""))
        << "the tap reached the sections";
}

TEST(SampleHostTest, FormComponentsOpenScrollToTheirButtonsAndGoBack) {
    struct Case {
        const char* application;
        const char* form;
        const char* title;
        std::vector<const char*> firstRows;
        std::vector<const char*> lastRows;
        std::vector<const char*> buttons;
        const char* underneath;
    };
    const Case cases[] = {
        {"plexora_demo/field_catalog",
         "every_field",
         "Every Field",
         {"text=\"Customer name *\"", "text=\"Asha\"", "text=\"Verma\"", "CompositeCell (0,"},
         {"text=\"Parts used\"", "text=\"2 records added\"", "SubFormCell (0,"},
         {"Submit", "Reset", "Save as Draft"},
         "Field Catalog"},
        {"plexora_demo/field_service",
         "Add_Work_Order",
         "Add Work Order",
         {"text=\"Technician\"", "text=\"Problem\"", "text=\"Priority\"", "text=\"Urgent\"",
          "id=Value: Urgent label=\"Urgent\" off"},
         {"text=\"Urgent\""},
         {"Submit", "Reset"},
         "Field Service"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const HostRun run = runHost({"--resources", kResources.string(), "-"},
                                    std::string("open ") + c.application + " " + c.form +
                                        "\ndump\nscroll bottom\ndump\nback\ndump\n");
        ASSERT_EQ(run.code, 0) << run.err;
        const auto opened = run.out.find(std::string("--- line 2: ") + c.title + " ---\n");
        const auto bottom = run.out.find(std::string("--- line 4: ") + c.title + " ---\n");
        const auto back = run.out.find(std::string("--- line 6: ") + c.underneath + " ---\n");
        ASSERT_NE(opened, std::string::npos);
        ASSERT_NE(bottom, std::string::npos);
        ASSERT_NE(back, std::string::npos);
        const std::string first = run.out.substr(opened, bottom - opened);
        const std::string last = run.out.substr(bottom, back - bottom);
        const std::string after = run.out.substr(back);
        for (const char* row : c.firstRows) EXPECT_THAT(first, HasSubstr(row));
        for (const char* row : c.lastRows) EXPECT_THAT(last, HasSubstr(row));
        // The buttons sit in the table's footer, reached by scrolling to the end.
        EXPECT_THAT(last, HasSubstr("FormFooterView"));
        for (const char* button : c.buttons) EXPECT_THAT(last, HasSubstr(std::string("id=") + button + " "));
        // Back leaves the form: nothing of it is on screen underneath.
        EXPECT_THAT(after, Not(HasSubstr("FormFooterView")));
        EXPECT_THAT(after, Not(HasSubstr("PlaceholderFieldCell")));
    }
}

TEST(SampleHostTest, ASubmittedWorkOrderIsStoredAndOutlivesTheHost) {
    const auto data =
        std::filesystem::temp_directory_path() / ("plexora-host-test-submit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::vector<std::string> arguments = {"--resources", kResources.string(), "--data", data.string(),
                                                "-"};
    const HostRun first =
        runHost(arguments,
                "dump records Add_Work_Order\n"
                "open plexora_demo/field_service Add_Work_Order\nscroll bottom\ntap Submit\nwait 3\n"
                "dump\ndump records Add_Work_Order\n");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_THAT(first.out,
                HasSubstr("--- line 1: records of Add_Work_Order (plexora_demo/field_service): 0 ---"));
    EXPECT_THAT(first.out,
                HasSubstr("--- line 7: records of Add_Work_Order (plexora_demo/field_service): 1 ---"));
    EXPECT_THAT(first.out, HasSubstr("Urgent=\"false\""));

    const HostRun again = runHost(arguments, "dump records Add_Work_Order\n");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("records of Add_Work_Order (plexora_demo/field_service): 1 ---"));

    const HostRun unknown = runHost(arguments, "dump records No_Such_Form\n");
    EXPECT_NE(unknown.code, 0);
    EXPECT_THAT(unknown.err, HasSubstr("no form \"No_Such_Form\""));
    std::filesystem::remove_all(data);
}

TEST(SampleHostTest, TheLibrarysOwnDatabaseIsKeptInTheRunsDataFolder) {
    // The search history goes to the library's own database: a run given a
    // data folder keeps it there, not in a folder every run of the user shares.
    const auto data =
        std::filesystem::temp_directory_path() / ("plexora-host-test-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "search.steps";
    const HostRun run =
        runHost({"--resources", kResources.string(), "--data", data.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(data / "sandbox" / "Documents" / plexora::DBManager::fileName))
        << "the library's database is not in the run's data folder";
    EXPECT_EQ(Foundation::FileManager::sandboxRoot().rfind(data.string(), 0), std::string::npos)
        << "the run's folder is still the library's after the run";
    std::filesystem::remove_all(data);
}

TEST(SampleHostTest, TheFreshFormASubmitLeavesShowsItsFirstRows) {
    // Submitted from its end: the fresh form is shorter than the one left,
    // and shows from its top instead of the empty space past its end.
    const HostRun run = runHost({"--resources", kResources.string(), "-"},
                                "open plexora_demo/field_catalog every_field\nscroll bottom\nsign Signature\n"
                                "wait 1\nscroll bottom\ntap Submit\nwait 3\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto fresh = run.out.find("--- line 8: Every Field ---\n");
    ASSERT_NE(fresh, std::string::npos) << run.out;
    const std::string shown = run.out.substr(fresh);
    EXPECT_THAT(shown, HasSubstr("text=\"Customer name *\""));
    EXPECT_THAT(shown, HasSubstr("CompositeCell (0,"));
    EXPECT_THAT(shown, Not(HasSubstr("visibleRows=0")));
}

// The rich text value shows once the form is opened and scrolled to it, with
// no tap: its page replaces the blank one its view started with.
TEST(SampleHostTest, TheRichTextValueShowsWithoutATap) {
    const HostRun run = runHost({"--resources", kResources.string(), "-"},
                                "open plexora_demo/field_catalog every_field\nscroll 500\nwait 1\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("noInteraction id=Value: Report"));
    EXPECT_THAT(run.out, HasSubstr("text=\"Initial survey\""));
}

TEST(SampleHostTest, TypingIntoTheWorkOrderFormKeepsEachValueInItsFieldsFormat) {
    const HostRun run = runHost({"--resources", kResources.string(), "-"},
                                "open field_service Add_Work_Order\nscroll top\n"
                                "type \"1234,5\" into Hours\n"
                                "type \"12-3a.45\" into Quote\n"
                                "type \"Pump 4 leaks\" into Technician\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("label=\"Technician\" text=\"Pump 4 leaks\""));
    // The decimal field writes its decimal comma and point grouping once the edit ends.
    EXPECT_THAT(run.out, HasSubstr("label=\"Hours\" text=\"1.234,5\""));
    // The currency key leaves the letter out; the stray minus makes no number, so the text stays
    // in its box as keyed and the field says how a number is written there, storing nothing else.
    EXPECT_THAT(run.out, HasSubstr("label=\"Quote\" text=\"12-3.45\""));
    EXPECT_THAT(
        run.out,
        HasSubstr("\u201C12-3.45\u201D was not taken: a number in this field is written like 1,234,567.89."));
}

TEST(SampleHostTest, RunsAreRepeatable) {
    const std::string script = "open field_service\ntap Schedule\nwait 0.1\ndump\nwait 1\ndump\n";
    const HostRun first = runHost({"--resources", kResources.string(), "-"}, script);
    const HostRun second = runHost({"--resources", kResources.string()}, script);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_THAT(first.out, HasSubstr("text=\"Visit Calendar\""));
}

TEST(SampleHostTest, StepsThatCannotBeDoneStopTheRunWithTheirLine) {
    struct Case {
        std::vector<std::string> extra;
        const char* script;
        int code;
        const char* error;
    };
    const Case cases[] = {
        {{}, "dump\n", 1, "line 1: no screen is open yet"},
        {{}, "open no_such_app\n", 1, "line 1: no application \"no_such_app\""},
        {{}, "open field_service No_Such_Component\n", 1, "has no component \"No_Such_Component\""},
        {{}, "open field_service\n# look\ntap Nowhere\n", 1, "line 3: no visible text \"Nowhere\""},
        {{}, "gauges /nonexistent/gauges.json\n", 1, "line 1: cannot read /nonexistent/gauges.json"},
        {{}, "open field_service\nsnapshot /dev/null/shot.png\n", 1, "line 2: cannot write"},
        {{}, "open field_service\nback\n", 1, "line 2: the navigation bar shows no back button"},
        {{}, "open field_service\ntype x into Name\n", 1, "line 2: no text field \"Name\""},
        {{}, "open field_service\nswipe back\n", 1, "line 2: no screen-edge pan began at the left edge"},
        {{},
         "device tablet\nlaunch help_desk\nwait 1\ntap row 1\nwait 1\nswipe back\n",
         1,
         "line 6: the swipe from the leading edge went back nowhere"},
        {{},
         "open field_service\ntap Work Orders\ntap All Work Orders\nwait 1\ntap outside\n",
         1,
         "line 5: nothing is presented to tap beside"},
        {{},
         "open field_service\ntap Work Orders\ntap All Work Orders\nwait 1\npinch 2\n",
         1,
         "line 5: nothing in the middle of the screen takes a pinch"},
        {{}, "open field_service\npull to refresh\n", 1, "line 2: the list on screen has no pull to refresh"},
        {{},
         "open field_service\nscroll to Nowhere\n",
         1,
         "line 2: no \"Nowhere\" in the list, from its top to its end"},
        {{},
         "open field_service\ntap Work Orders\ntap All Work Orders\nwait 1\nswipe row 400 trailing\n",
         1,
         "line 5: the list has no row 400"},
        {{}, "jump\n", 2, "line 1: unknown step"},
        {{"--frobnicate"}, "", 2, "unknown option --frobnicate"},
        {{"missing.steps"}, "", 2, "cannot read missing.steps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::string> arguments{"--resources", kResources.string()};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const HostRun run = runHost(arguments, c.script);
        EXPECT_EQ(run.code, c.code);
        EXPECT_THAT(run.err, HasSubstr(c.error));
    }
}

TEST(SampleHostTest, KeepsItsDataWhereToldAndCleansUpATemporaryFolder) {
    const auto data =
        std::filesystem::temp_directory_path() / ("plexora-host-test-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--data", data.string()}, "open field_service\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(data));
    std::filesystem::remove_all(data);

    std::filesystem::path temporary;
    {
        SampleHost host(HostOptions{kResources, std::nullopt, std::nullopt, std::nullopt});
        temporary = host.dataFolder();
        EXPECT_TRUE(std::filesystem::is_directory(temporary));
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// The sample backend, except that a section list travels through many blocks
// on a background queue (as a database read would) before it is answered.
class SlowSectionListService final : public RIRavaRodidirov::KQAPIService {
public:
    void fetchSectionList(const RIRavaRodidirov::Application& application,
                          const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                          RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList> completionHandler,
                          bool shouldCacheResponse) override {
        travel(m_queue, kHops,
               [application, environmentInfo, completionHandler = std::move(completionHandler),
                shouldCacheResponse]() mutable {
                   RIRavaRodidirov::ServiceLocator::defaultBackend()->fetchSectionList(
                       application, environmentInfo, std::move(completionHandler), shouldCacheResponse);
               });
    }
    void fetchComponents(const RIRavaRodidirov::Application& application,
                         const std::vector<std::string>& componentLinkNames,
                         const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                         RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>>
                             completionHandler) override {
        RIRavaRodidirov::ServiceLocator::defaultBackend()->fetchComponents(
            application, componentLinkNames, environmentInfo, std::move(completionHandler));
    }
    void fetchFontDetails(
        const std::string& fontName,
        RIRavaRodidirov::CompletionHandler<std::optional<RIRavaRodidirov::FontURLDictionary>>
            completionHandler) override {
        RIRavaRodidirov::ServiceLocator::defaultBackend()->fetchFontDetails(fontName,
                                                                            std::move(completionHandler));
    }

private:
    static constexpr int kHops = 2000;

    static void travel(const std::shared_ptr<Dispatch::DispatchQueue>& queue, int hops,
                       Dispatch::DispatchQueue::Work done) {
        queue->async([queue, hops, done = std::move(done)]() mutable {
            if (hops == 0) {
                done();
            } else {
                travel(queue, hops - 1, std::move(done));
            }
        });
    }

    std::shared_ptr<Dispatch::DispatchQueue> m_queue = Dispatch::DispatchQueue::create("database");
};

TEST(SampleHostTest, AShellWhoseSectionListIsStillOnABackgroundQueueIsWaitedFor) {
    RIRavaRodidirov::ServiceLocator::setAPIService(std::make_shared<SlowSectionListService>());
    const HostRun run = runHost({"--resources", kResources.string(), "-"}, "launch field_service\ndump\n");
    RIRavaRodidirov::ServiceLocator::reset();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("shell: SlidingPaneViewController\n"));
}

}  // namespace

// An HTML page through the real browser: the page's snippets, its iframe and
// its embedded form stacked in order, with the purified text a person reads
// and nothing of the page's event handler left.
TEST(SampleHostTest, HtmlScriptShowsTheServiceGuideAsSnippetsIframeAndForm) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "html.steps";
    const HostRun run = runHost({"--resources", kResources.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto dump = run.out.find("--- line 6: Service Guide ---");
    ASSERT_NE(dump, std::string::npos) << run.out;
    const std::string shown = run.out.substr(dump);
    const auto heading = shown.find("text=\"Service Guide / How a visit goes");
    // The first snippet is as tall as its document, so nothing scrolls inside it.
    EXPECT_THAT(shown, HasSubstr("WKWebView (0, 0, 390, 176)"));
    EXPECT_THAT(shown,
                HasSubstr("UIScrollView (0, 0, 390, 176) contentOffset=(0, 0) contentSize=(390, 176)"));
    const auto iframe = shown.find("IframeView (0, 184, 390, 102)");
    const auto form = shown.find("UITextView (10, 12, 221.5, 22) id=Value: Technician");
    const auto last = shown.find("text=\"Ask the customer to sign before you leave. All work orders\"");
    ASSERT_NE(heading, std::string::npos) << shown;
    ASSERT_NE(iframe, std::string::npos) << shown;
    ASSERT_NE(form, std::string::npos) << shown;
    ASSERT_NE(last, std::string::npos) << shown;
    EXPECT_LT(heading, iframe);
    EXPECT_LT(iframe, form);
    EXPECT_LT(form, last);
    // The embedded form stands under its compact bar, which shows the form's title.
    EXPECT_THAT(shown, HasSubstr("PageComponentNavigationBar (0, 0, 390, 41)"));
    EXPECT_THAT(shown, HasSubstr("text=\"Add Work Order\""));
    EXPECT_THAT(shown,
                HasSubstr("UIScrollView (0, 0, 390, 844) contentOffset=(0, -44) contentSize=(390, 837)"));
    EXPECT_THAT(shown, Not(HasSubstr("onerror")));
    // The iframe shows the sample's safety sheet, served by the local backend.
    EXPECT_THAT(shown, HasSubstr("text=\"Wear gloves and eye protection on site\""));
}

// The dashboard, a markup page: drawn from the sample's markup as rows of
// titled columns under the print and PDF items; its PDF opens in the preview.
TEST(SampleHostTest, PageScriptDrawsTheDashboardAndPreviewsItsPdf) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "page.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-page-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto page = run.out.find("--- line 8: Dashboard ---");
    const auto preview = run.out.find("--- line 12:");
    ASSERT_NE(page, std::string::npos) << run.out;
    ASSERT_NE(preview, std::string::npos) << run.out;
    const std::string drawn = run.out.substr(page, preview - page);
    EXPECT_THAT(drawn, HasSubstr("PageView (10, 10, 370,")) << "a card page sits 10 points inside";
    EXPECT_THAT(drawn, HasSubstr("text=\"Today\""));
    const auto equipment = run.out.find("--- line 20:");
    ASSERT_NE(equipment, std::string::npos) << run.out;
    EXPECT_THAT(run.out.substr(preview, equipment - preview), HasSubstr("Dashboard.pdf"));
    // The equipment page's AR viewers show the models the local backend served.
    const auto cached = run.out.find("--- line 28: Dashboard ---");
    ASSERT_NE(cached, std::string::npos) << run.out;
    const std::string viewers = run.out.substr(equipment, cached - equipment);
    EXPECT_THAT(viewers, HasSubstr("ARHolderView"));
    EXPECT_THAT(viewers, HasSubstr("ARSCNView (0, 0, 370, 400)"))
        << "the set viewer's camera, on without a tap";
    EXPECT_THAT(viewers, HasSubstr("SCNView (0, 0, 370, 346)")) << "the valve model's 3-D view";
    EXPECT_THAT(viewers, Not(HasSubstr("The AR viewer could not be loaded.")));
    EXPECT_THAT(viewers, Not(HasSubstr("An error occurred. Please try again.")));
    EXPECT_TRUE(std::filesystem::exists(pictures / "page-dashboard.png"));
    EXPECT_TRUE(std::filesystem::exists(pictures / "page-equipment.png"));
    // Opened again, the dashboard comes from its cached copy; the refreshing
    // strip has folded away once the server's copy came (the run's code of 0
    // says it broke no required constraint doing so).
    const std::string again = run.out.substr(cached);
    EXPECT_THAT(again, HasSubstr("text=\"Today\""));
    EXPECT_THAT(again, Not(HasSubstr("SyncView")));
    std::filesystem::remove_all(pictures);
}

// The every-field form's AR field opens its pump from the local backend, as
// the markup page's viewers open theirs.
TEST(SampleHostTest, FormArScriptShowsTheLibrarysModel) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "form-ar.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-form-ar-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto viewer = run.out.find("--- line 10:");
    ASSERT_NE(viewer, std::string::npos) << run.out;
    const std::string shown = run.out.substr(viewer);
    EXPECT_THAT(shown, HasSubstr("SCNView (0, 0, 390, 790)"));
    EXPECT_THAT(shown, HasSubstr("title=\"Pump A\""));
    EXPECT_THAT(run.out, Not(HasSubstr("No AR service")));
    EXPECT_THAT(run.out, Not(HasSubstr("An error occurred. Please try again.")));
    EXPECT_TRUE(std::filesystem::exists(pictures / "form-ar.png"));
    std::filesystem::remove_all(pictures);
}

// The site map: the device's position starts the fetch, three pins for four
// sites (two share the harbour), a pin's sheet lists its two records, a moved
// map offers "Show results" and a tap on it fetches the area shown; a place
// searched by name moves the map there.
TEST(SampleHostTest, MapScriptShowsPinsOpensAPinsRecordsAndFetchesTheMovedArea) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "map.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-map-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    auto section = [&](const std::string& from, const std::string& to) {
        const auto start = run.out.find(from);
        EXPECT_NE(start, std::string::npos) << run.out;
        const auto end = to.empty() ? std::string::npos : run.out.find(to, start);
        return start == std::string::npos ? std::string() : run.out.substr(start, end - start);
    };
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const auto pins = section("--- line 10: Site Map ---", "--- line 14");
    EXPECT_EQ(count(pins, "MKMarkerAnnotationView"), 3u);
    EXPECT_THAT(pins, HasSubstr("at=47.60970,-122.34220 marker=#0076FF"));
    EXPECT_THAT(pins, HasSubstr("title=\"4 Records found\" mode=show"));
    const auto sheet = section("--- line 14: Site Map ---", "--- line 19");
    EXPECT_THAT(sheet, HasSubstr("at=47.60970,-122.34220 selected"));
    EXPECT_THAT(sheet, HasSubstr("text=\"Harbour Office\""));
    EXPECT_THAT(sheet, HasSubstr("text=\"Riverside Clinic\""));
    EXPECT_THAT(sheet, Not(HasSubstr("text=\"North Depot\"")));
    const auto moved = section("--- line 19: Site Map ---", "--- line 22");
    EXPECT_THAT(moved, HasSubstr("title=\"Show results\" mode=fetch"));
    EXPECT_THAT(moved, Not(HasSubstr("text=\"Harbour Office\"")));
    EXPECT_THAT(section("--- line 22: Site Map ---", "--- line 28"), HasSubstr("Records found\" mode=show"));
    // A place found by name: the map goes there and fetches the one site around it.
    EXPECT_THAT(section("--- line 28: Site Map ---", "--- line 32"),
                HasSubstr("text=\"Tacoma, Washington, United States\""));
    const auto there = section("--- line 32: Site Map ---", "");
    EXPECT_THAT(there, Not(HasSubstr("MapSearchView")));
    EXPECT_THAT(there, HasSubstr("title=\"1 Record found\" mode=show"));
    EXPECT_THAT(there, HasSubstr("at=47.25290,-122.44430"));
    for (const char* name : {"map-pins.png", "map-sheet.png", "map-results.png", "map-search.png"})
        EXPECT_TRUE(std::filesystem::exists(pictures / name)) << name;
    std::filesystem::remove_all(pictures);
}

// The work order board: on a phone the first two of its four columns show
// with their counts and cards; on a tablet all four, the empty "On Hold"
// column saying so. Then, on a phone, one priority from the footer's filter
// leaves fewer records; a card's overflow menu offers the record actions,
// and a delete from it leaves the column and the total one record fewer.
TEST(SampleHostTest, KanbanScriptShowsTheWorkOrderBoardOnPhoneAndTablet) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "kanban.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-kanban-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // The dumps, in the script's order.
    std::vector<std::size_t> starts;
    for (const char* line :
         {"--- line 11:", "--- line 18:", "--- line 31:", "--- line 35:", "--- line 40:"}) {
        starts.push_back(run.out.find(line));
        ASSERT_NE(starts.back(), std::string::npos) << line << "\n" << run.out;
    }
    starts.push_back(run.out.size());
    std::vector<std::string> dumps;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        dumps.push_back(run.out.substr(starts[i], starts[i + 1] - starts[i]));
    const auto& phone = dumps[0];
    const auto& tablet = dumps[1];
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    // The figure after the first "Total: " of a dump.
    auto total = [](const std::string& text) {
        const auto at = text.find("title=\"Total: ");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 14));
    };
    EXPECT_EQ(count(phone, "KanbanReportListView ("), 2u);
    EXPECT_EQ(count(tablet, "KanbanReportListView ("), 4u);
    for (const auto* shown : {&phone, &tablet}) {
        EXPECT_THAT(*shown, HasSubstr("text=\"Open\""));
        EXPECT_THAT(*shown, HasSubstr("text=\"In Progress\""));
        EXPECT_THAT(*shown, HasSubstr("title=\"Total: 300\""));
    }
    EXPECT_THAT(phone, Not(HasSubstr("text=\"On Hold\"")));
    EXPECT_THAT(tablet, HasSubstr("text=\"On Hold\""));
    EXPECT_THAT(tablet, HasSubstr("No data available."));
    EXPECT_THAT(tablet, HasSubstr("KanbanReportListView (0, 0, 340, "));

    const auto& filtered = dumps[2];
    const int high = total(filtered);
    EXPECT_GT(high, 0);
    EXPECT_LT(high, 300) << "the filter leaves fewer records";
    EXPECT_THAT(filtered, Not(HasSubstr("Low · due"))) << "only the chosen priority's cards";
    EXPECT_THAT(dumps[3], HasSubstr("alert=[\"Edit\", \"Duplicate\", \"Delete\", \"Cancel\"]"));
    EXPECT_EQ(total(dumps[4]), high - 1) << "the deleted record is gone from the board";
    EXPECT_THAT(dumps[4], Not(HasSubstr("alert=")));
    for (const char* name :
         {"kanban-phone.png", "kanban-tablet.png", "kanban-filtered.png", "kanban-card-deleted.png"})
        EXPECT_TRUE(std::filesystem::exists(pictures / name)) << name;
    std::filesystem::remove_all(pictures);
}

// The visit calendar: January 2026 opens with its month, a tapped day lists
// its visits under the month with the day's date, and a day without visits
// says so.
TEST(SampleHostTest, CalendarScriptShowsTheMonthAndTheVisitsOfATappedDay) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "calendar.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-calendar-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    auto section = [&](const std::string& from, const std::string& to) {
        const auto start = run.out.find(from);
        EXPECT_NE(start, std::string::npos) << run.out;
        const auto end = to.empty() ? std::string::npos : run.out.find(to, start);
        return start == std::string::npos ? std::string() : run.out.substr(start, end - start);
    };
    const auto month = section("--- line 8: ", "--- line 12");
    EXPECT_THAT(month, HasSubstr("January, 2026"));
    EXPECT_THAT(month, HasSubstr("MonthViewCell"));
    const auto day = section("--- line 12: ", "--- line 16");
    EXPECT_THAT(day, HasSubstr("text=\"Lift maintenance\""));
    EXPECT_THAT(day, HasSubstr("text=\"Lift maintenance follow-up\""));
    EXPECT_THAT(day, HasSubstr("09-Jan-2026"));
    const auto empty = section("--- line 16: ", "");
    EXPECT_THAT(empty, HasSubstr("text=\"No records\""));
    for (const char* name : {"calendar-month.png", "calendar-day.png"})
        EXPECT_TRUE(std::filesystem::exists(pictures / name)) << name;
    std::filesystem::remove_all(pictures);
}

// The visit calendar's view switch: the week of 1 January 2026 as seven day
// rows with the year-end visit's chips on the 1st and 2nd, then the 1st as
// a timeline the visit fills.
TEST(SampleHostTest, CalendarWeekAndDayScriptShowsTheRowsAndTheTimeline) {
    const auto script = kResources.parent_path() / "examples" / "sample-host" / "calendar-dayweek.steps";
    const auto pictures =
        std::filesystem::path(::testing::TempDir()) / ("plexora-host-dayweek-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures);
    const HostRun run =
        runHost({"--resources", kResources.string(), "--snapshots", pictures.string(), script.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto day = run.out.find("--- line 14: ");
    ASSERT_NE(day, std::string::npos) << run.out;
    const auto week = run.out.substr(0, day);
    EXPECT_THAT(week, HasSubstr("28 December - 03 January, 2026"));
    EXPECT_THAT(week, HasSubstr("WeekViewTableCell"));
    EXPECT_THAT(week, HasSubstr("text=\"Year-end boiler service\""));
    const auto timeline = run.out.substr(day);
    EXPECT_THAT(timeline, HasSubstr("Thu 01, January, 2026"));
    EXPECT_THAT(timeline, HasSubstr("DayView ("));
    // The visit runs through the whole day: one block from midnight to midnight.
    EXPECT_THAT(timeline, HasSubstr("DayViewCell (0, 60, 334, 1439)"));
    for (const char* name : {"calendar-week.png", "calendar-timeline.png"})
        EXPECT_TRUE(std::filesystem::exists(pictures / name)) << name;
    std::filesystem::remove_all(pictures);
}

// A photo of the library or a form file that is there but cannot be read (a
// link to itself stands in for "no permission", the tests running as root):
// the host does not end; the photo is offered for the library's own reading
// to refuse when picked, and the form's records are the library's answer.
TEST(SampleHostTest, UnreadablePhotosAndFormFilesAreTheLibrarysToRefuse) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("plexora-host-unreadable-" + std::to_string(::getpid()));
    struct Cleanup {
        fs::path folder;
        ~Cleanup() { fs::remove_all(folder); }
    } cleanup{root};
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(kResources, root / "resources", fs::copy_options::recursive);
    const fs::path app = root / "resources" / "sample-app";
    fs::create_symlink("loop.jpg", app / "photos" / "loop.jpg");
    fs::create_directories(app / "apps" / "plexora_demo" / "field_catalog" / "forms");
    fs::create_symlink("locked.json",
                       app / "apps" / "plexora_demo" / "field_catalog" / "forms" / "locked.json");

    const HostRun photos = runHost({"--resources", (root / "resources").string(), "-"},
                                   "open plexora_demo/field_catalog every_field\n"
                                   "scroll 1700\n"
                                   "tap \"Value: Site photo\"\nwait 1\n"
                                   "tap \"Choose Photo\"\nwait 1\n"
                                   "dump\n");
    EXPECT_EQ(photos.code, 0) << photos.err;
    EXPECT_THAT(photos.out, HasSubstr("loop.jpg")) << "the unreadable photo is offered";
    EXPECT_THAT(photos.out, HasSubstr("site-survey.jpg"));

    const HostRun records = runHost({"--resources", (root / "resources").string(), "-"},
                                    "open field_catalog\ndump records locked\n");
    EXPECT_EQ(records.code, 0) << records.err;
    EXPECT_THAT(records.out, HasSubstr("records of locked (plexora_demo/field_catalog)"))
        << "the library's answer, not the host's \"no form\"";
}
