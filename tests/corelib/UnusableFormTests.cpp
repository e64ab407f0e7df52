// Form documents that could never be submitted are refused when the form is
// loaded, with the reason, instead of opening and taking input.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace unusable_form {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

// Each test works on its own throwaway copy of the sample app, so it can overwrite form documents
// without touching the resources other tests read. A test writes a document with writeForm and
// then asks the real form service for it through load.
class UnusableFormTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing the folder first clears what an interrupted run with the same id may have left.
        m_folder = fs::temp_directory_path() / ("plx-unusable-form-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_folder / "sample",
                 fs::copy_options::recursive);
        ServiceLocator::setDefaultBackendFolders(m_folder / "sample", m_folder / "data");
    }
    void TearDown() override {
        // The locator is reset before the folders it was pointed at are deleted.
        ServiceLocator::reset();
        fs::remove_all(m_folder);
        RuntimeFixture::TearDown();
    }
    // Replaces the form's file if there is one. The stream is a temporary, so it is flushed and
    // closed at the end of the statement, and a load that follows finds the whole document.
    void writeForm(const std::string& linkName, const std::string& document) {
        std::ofstream(m_folder / "sample/apps/plexora_demo/field_service/forms" / (linkName + ".json"))
            << document;
    }
    // Turns the callback of fetch into a return value: pump runs the pending work, and the
    // callback fills `answer`. If no answer came, the expectation fails and an error is returned
    // in its place, so the empty optional is not read.
    Result<WorkFlowChangeSet> load(const std::string& linkName) {
        std::optional<Result<WorkFlowChangeSet>> answer;
        KQFormAPIService::shared().fetch(
            FormInfo(linkName, "Site Check", "field_service", "plexora_demo", std::nullopt, std::nullopt), {},
            [&](Result<WorkFlowChangeSet> result) { answer = std::move(result); });
        pump();
        EXPECT_TRUE(answer);
        return answer ? std::move(*answer)
                      : Result<WorkFlowChangeSet>(Base::makeUnexpected(
                            Base::makeError<Base::GenericError>(std::string("no answer"))));
    }

private:
    fs::path m_folder;
};

TEST_F(UnusableFormTest, AFormWithoutALinkNameOrFieldsIsRefusedAtLoadWithTheReason) {
    const std::string field = R"({"type": "singleLine", "linkName": "site", "displayName": "Site"})";
    struct Case {
        const char* name;
        std::string document;
        const char* reason;
    };
    // Each document has one defect. The first has a good field but no link name; the other two
    // have both names but no usable field, once because `fields` is an object and once because the
    // list is empty.
    const Case cases[] = {
        {"no link name",
         R"({"displayName": "Site Check", "appLinkName": "field_service", "appOwnerName": "plexora_demo", "fields": [)" +
             field + "]}",
         "names no form"},
        {"fields as an empty object",
         R"({"linkName": "site_check", "displayName": "Site Check", "fields": {}})", "cannot be opened"},
        {"no fields", R"({"linkName": "site_check", "displayName": "Site Check", "fields": []})",
         "has no fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeForm("site_check", c.document);
        auto loaded = load("site_check");
        // Stops the test here if the form loaded, since the lines below read the error.
        ASSERT_FALSE(loaded);
        EXPECT_THAT(loaded.error()->localizedDescription(), ::testing::HasSubstr(c.reason));
        EXPECT_THAT(loaded.error()->localizedDescription(), ::testing::HasSubstr("Site Check"));
    }
    // The same file now gets a link name and the same field as the first case, so the refusals
    // above came from the defects, and an earlier refusal does not stick to the form.
    writeForm("site_check",
              R"({"linkName": "site_check", "displayName": "Site Check", "fields": [)" + field + "]}");
    EXPECT_TRUE(load("site_check")) << "a usable form still opens";
}

}  // namespace unusable_form
