// The sample host's CRM, page and notification scripts over a sample
// application whose document is one of the inputs that once ended the
// process: each script runs to its end or to a step it cannot take, in this
// process, and the screen shows what a person would read.

#include "BuildPaths.h"
#include "SampleHost.h"

#include "support/Reproducers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace damageddocuments {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(SampleHostDamagedDocumentTest, ScriptsOverDamagedDocumentsEndNormallyAndShowAMessage) {
    const fs::path resources = plx::build::resourcesDir();
    const fs::path pages = fs::path("apps") / "plexora_demo" / "field_service" / "pages";
    const struct Case {
        const char* script;
        const char* reproducer;
        fs::path place;
        const char* shown;  // a line of the screen's dump
    } cases[] = {
        {"crm", "crm-displayText-a-number-terminate.json", "crm.json", R"(text="No data available.")"},
        {"crm", "crm-field-key-a-number-terminate.json", "crm.json", R"(text="No data available.")"},
        {"crm", "crm-fields-100000-deep-stack-overflow.json.gz", "crm.json",
         R"(text="An error occurred. Please try again.")"},
        {"notifications", "notifications-member-app-a-number-terminate.json", "notifications.json",
         R"(text="No notifications yet.")"},
        {"notifications", "notifications-member-category-a-text-terminate.json", "notifications.json",
         R"(text="No notifications yet.")"},
        {"notifications", "notifications-apps-displayName-a-number-terminate.json", "notifications.json",
         R"(text="No notifications yet.")"},
        {"page", "page-data-externalData-100000-deep-stack-overflow.json.gz", pages / "Dashboard.json",
         R"(text="Good morning, the crew is on its way")"},
        {"page", "page-markup-invalid-utf8-terminate-on-cache.xml", pages / "Dashboard.xml",
         R"(UINavigationBar (0, 0, 390, 44) title=Dashboard)"},
        // The same byte inside the dashboard's own markup: the page still opens.
        {"page", "", pages / "Dashboard.xml", R"(text="Good morning, the crew is on its way")"},
    };
    const fs::path root = fs::temp_directory_path() / ("plexora-host-damaged-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reproducer);
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(resources, root / "resources", fs::copy_options::recursive);
        const std::string name = c.reproducer;
        std::string bytes = name.ends_with(".gz") ? plxtest::gunzippedReproducer(name)
                            : name.empty()        ? ""
                                                  : plxtest::reproducer(name);
        if (name.empty()) {
            std::ifstream markup(root / "resources" / "sample-app" / c.place, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(markup), std::istreambuf_iterator<char>());
            ASSERT_NE(bytes.find("Visits this week"), std::string::npos);
            bytes.insert(bytes.find("Visits this week"), "\xCF");
        }
        std::ofstream(root / "resources" / "sample-app" / c.place, std::ios::binary | std::ios::trunc)
            << bytes;
        const auto script =
            resources.parent_path() / "examples" / "sample-host" / (std::string(c.script) + ".steps");
        std::istringstream in;
        std::ostringstream out, err;
        const int code =
            samplehost::runSampleHost({"--resources", (root / "resources").string(), "--snapshots",
                                       (root / "pictures").string(), script.string()},
                                      in, out, err);
        // A step the damaged sample cannot offer ends the script with its line; nothing else does.
        EXPECT_TRUE(code == 0 || (code == 1 && err.str().find(".steps: line ") != std::string::npos))
            << code << ": " << err.str();
        EXPECT_THAT(out.str(), HasSubstr(c.shown));
    }
    fs::remove_all(root);
}

}  // namespace damageddocuments
