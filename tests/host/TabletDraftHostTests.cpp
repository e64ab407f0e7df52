// A saved draft applied on a tablet, in the smallest form that showed the
// fault: a single line, a section and a multi-line field. The section's
// columns are tables inside a row; applying the draft reloads them while the
// form's table shows that row, and the rows those tables let go of took with
// them views the layout still held. Under the sanitizers the fault ends the
// process; here each run must also apply the draft and break no constraint.

#include "BuildPaths.h"
#include "SampleHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tabletdraft {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const char* const kForm = R"({
 "linkName": "d3", "displayName": "d3", "appLinkName": "field_catalog", "appOwnerName": "plexora_demo",
 "dateFormat": "dd-MMM-yyyy", "timeZone": "Asia/Kolkata", "is24HourFormat": false,
 "successMessage": "Thank you, the entry was saved.", "draftsEnabled": true,
 "buttons": [
  {"displayName": "Submit", "type": "submit", "linkName": "submit"},
  {"displayName": "Reset", "type": "reset", "linkName": "reset"},
  {"displayName": "Save as draft", "type": "saveDraft", "linkName": "save_draft"}],
 "fields": [
  {"type": "singleLine", "linkName": "job_title", "displayName": "Job title", "maxCharacters": 80, "column": 1},
  {"type": "section", "linkName": "contact_section", "displayName": "Contact"},
  {"type": "multiLine", "linkName": "job_notes", "displayName": "Notes", "column": 2}]
})";

const char* const kScript = R"(device tablet
open plexora_demo/field_catalog d3
wait 1
type "Bisect draft" into "Value: Job title"
tap Save as Draft
wait 3
tap show_drafts
wait 2
tap "Bisect draft"
wait 3
dump
)";

// The sample application with the form among the catalogue's components.
fs::path resourcesWithForm(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(plx::build::resourcesDir(), root / "resources", fs::copy_options::recursive);
    const fs::path app = root / "resources" / "sample-app" / "apps" / "plexora_demo" / "field_catalog";
    std::ofstream(app / "forms" / "d3.json") << kForm;
    nlohmann::json application = nlohmann::json::parse(std::ifstream(app / "application.json"));
    application["sections"][0]["components"].push_back(
        {{"linkName", "d3"},
         {"displayName", "d3"},
         {"type", 0},
         {"view", {{"text", "d3"}, {"hidden", false}, {"icon", {{"name", "files-list"}}}}}});
    std::ofstream(app / "application.json", std::ios::trunc) << application.dump(1);
    return root / "resources";
}

TEST(TabletDraftTest, ApplyingASavedDraftOnATabletFillsTheFormAgainAndAgain) {
    const fs::path root = fs::temp_directory_path() / ("plexora-tablet-draft-" + std::to_string(::getpid()));
    const fs::path resources = resourcesWithForm(root);
    // The fault came in two of three runs: each run from a store of its own.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        const fs::path data = root / ("data-" + std::to_string(run));
        fs::create_directories(data);
        std::istringstream in(kScript);
        std::ostringstream out, err;
        const int code =
            samplehost::runSampleHost({"--resources", resources.string(), "--data", data.string(),
                                       "--snapshots", (root / "pictures").string(), "-"},
                                      in, out, err);
        EXPECT_EQ(code, 0) << err.str();
        EXPECT_THAT(err.str(), Not(HasSubstr("Unable to simultaneously satisfy constraints")));
        // The draft's value is back in the form's field.
        EXPECT_THAT(out.str(), HasSubstr("Bisect draft"));
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace tabletdraft
