// Every "+" the sample applications offer, as a person taps it in the sample
// host: the list of what offers one is read from the applications themselves
// (each section's report whose menu has an add item), so a report added later
// is walked too. The form it opens exists, shows its fields, and is titled by
// the report's add title or the form's display name, never its link name; on
// phone and tablet, read either way.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "Utilities/Translator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace addform {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

struct Offer {
    std::string application;
    std::string component;
    std::string item;                 // the add item's name in the report's menu
    std::string title;                // what the opened form's bar says
    std::vector<std::string> fields;  // the form's fields' display names
    std::string formLinkName;
};

// Each section component whose report's menu offers an add, with the form it names.
std::vector<Offer> offers() {
    std::vector<Offer> found;
    const fs::path apps = fs::path(plx::build::resourcesDir()) / "sample-app" / "apps";
    for (const auto& owner : fs::directory_iterator(apps)) {
        for (const auto& app : fs::directory_iterator(owner.path())) {
            const auto application = readJson(app.path() / "application.json");
            if (!application.is_object()) continue;
            for (const auto& section : application.value("sections", nlohmann::json::array())) {
                for (const auto& component : section.value("components", nlohmann::json::array())) {
                    const std::string link = component.value("linkName", "");
                    const auto report = readJson(app.path() / "reports" / (link + ".json"));
                    if (!report.is_object()) continue;
                    for (const auto& entry : report.value("menu", nlohmann::json::array())) {
                        if (entry.value("kind", "") != "add") continue;
                        Offer offer{
                            app.path().filename().string(), link, entry.value("name", ""), "", {}, ""};
                        offer.formLinkName = report.value("form", "");
                        const auto form = readJson(app.path() / "forms" / (offer.formLinkName + ".json"));
                        if (form.is_object()) {
                            offer.title = report.value("addTitle", form.value("displayName", ""));
                            for (const auto& field : form.value("fields", nlohmann::json::array())) {
                                if (field.value("type", "") != "section")
                                    offer.fields.push_back(field.value("displayName", ""));
                            }
                        }
                        found.push_back(offer);
                    }
                }
            }
        }
    }
    return found;
}

TEST(AddFormHostTest, EveryAddTheSampleApplicationsOfferOpensItsFormUnderItsName) {
    const hosttests::KeptDeviceSettings kept;
    const auto all = offers();
    ASSERT_GE(all.size(), 3u) << "the sample applications offer adds";
    for (const auto& offer : all) {
        SCOPED_TRACE(offer.application + " " + offer.component);
        ASSERT_FALSE(offer.fields.empty()) << "the report names a form with fields: " << offer.formLinkName;
    }
    struct Look {
        const char* device;
        const char* language;
    };
    for (const auto& look :
         {Look{"phone", "en"}, Look{"phone", "ar"}, Look{"tablet", "en"}, Look{"tablet", "ar"}}) {
        int opened = 0;
        std::string passed;  // shown no add
        for (const auto& offer : all) {
            SCOPED_TRACE(std::string(look.device) + ", " + look.language + ", " + offer.application + " " +
                         offer.component);
            samplehost::HostOptions options;
            options.resources = plx::build::resourcesDir();
            samplehost::SampleHost host(options);
            const std::string script = std::string("device ") + look.device + "\nlanguage " + look.language +
                                       "\n" + "open " + offer.application + " " + offer.component +
                                       "\nwait 2\n";
            auto steps = samplehost::parseScript(script);
            ASSERT_TRUE(steps.hasValue()) << steps.error().text();
            std::ostringstream out;
            ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
            auto& driver = *host.driver();
            // The report's own item, by its name, or the bar's plain "+"; a
            // screen that shows none (the map) offers no add to tap.
            const auto tap = [&](const std::string& name) {
                auto step = samplehost::parseScript("tap \"" + name + "\"\n");
                std::ostringstream ignored;
                if (!step.hasValue()) return false;
                auto ran = host.run(*step, ignored);
                return ran.hasValue();
            };
            if (!tap(offer.item) && !tap(plexora::KQLocalizedString("report.label.add"))) {
                passed += " " + offer.component;
                continue;
            }
            ++opened;
            driver.advance(2);
            const auto texts = driver.visibleTexts();
            EXPECT_THAT(texts, Contains(offer.fields.front())) << driver.dump();
            const auto top = driver.topViewController();
            ASSERT_TRUE(top);
            EXPECT_EQ(top->title(), offer.title);
            EXPECT_THAT(texts, Contains(offer.title)) << "the bar shows it";
            EXPECT_THAT(texts, Not(Contains(offer.formLinkName)));
            EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& text) {
                return text.find("No form named") != std::string::npos;
            })) << driver.dump();
            EXPECT_THAT(driver.dump(), Not(HasSubstr("UnavailableScreen")));
        }
        EXPECT_GE(opened, int(all.size()) - 1)
            << look.device << ": every list, board and calendar offers its add; none on" << passed;
    }
}

}  // namespace
}  // namespace addform
