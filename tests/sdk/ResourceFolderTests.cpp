// Where the library finds its run-time resources, and what it says of a
// folder it cannot start on.

#include "Utilities/ResourceFolder.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace resource_folder_tests {

namespace fs = std::filesystem;

// A copy of the parts the library checks, made in the test's scratch folder.
fs::path wholeFolder(const fs::path& at) {
    // The files hold a single character, since the check accepts them by presence and not by
    // content. Parent folders come first because an ofstream does not create them.
    for (const char* part : {"bundle/Info.plist", "bundle/Web/PageSanitizer.js", "bundle/Web/purify.min.js",
                             "bundle/kqlive-solid.ttf"}) {
        fs::create_directories((at / part).parent_path());
        std::ofstream(at / part) << "x";
    }
    fs::create_directories(at / "bundle/en.lproj");
    fs::create_directories(at / "bundle/Assets");
    return at;
}

TEST(ResourceFolder, SaysWhatIsWrongNamingTheFolder) {
    const fs::path scratch = fs::temp_directory_path() / "resource-folder-tests";
    // Clears what an interrupted run may have left under this fixed name.
    fs::remove_all(scratch);
    const fs::path whole = wholeFolder(scratch / "whole");
    const fs::path damaged = wholeFolder(scratch / "damaged");
    // Takes away one file from an otherwise whole copy, so the message has exactly one thing to
    // name.
    fs::remove(damaged / "bundle/Web/purify.min.js");
    fs::create_directories(scratch);
    std::ofstream(scratch / "plain-file") << "x";

    struct Case {
        std::string folder;
        std::optional<std::string> problem;
    };
    // An empty problem means the folder can be used. The other cases go from no name, to a missing
    // path, to a path that is a file, to a folder with a part missing.
    const Case cases[] = {
        {whole.string(), std::nullopt},
        {plx::build::resourcesDir(), std::nullopt},
        {"", "The library's resources folder is not set: name it with plexora::Plexora::setResourcesFolder."},
        {(scratch / "absent").string(),
         "The library's resources folder " + (scratch / "absent").string() + " does not exist."},
        {(scratch / "plain-file").string(),
         "The library's resources folder " + (scratch / "plain-file").string() + " is not a folder."},
        {damaged.string(), "The library's resources folder " + damaged.string() +
                               " is damaged: it has no bundle/Web/purify.min.js."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(plexora::resourcesFolderProblem(c.folder), c.problem);
    }
    // Reached even when a case fails, because EXPECT does not leave the test.
    fs::remove_all(scratch);
}

TEST(ResourceFolder, TheHostsSettingComesBeforeTheProgramsOwn) {
    // The tree's programs carry the source tree's folder.
    EXPECT_EQ(plexora::resourcesFolder(), plx::build::resourcesDir());
    // This path need not exist: the setter and getter only pass the name along, and checking it is
    // left to resourcesFolderProblem.
    plexora::setResourcesFolder("/srv/elsewhere");
    EXPECT_EQ(plexora::resourcesFolder(), "/srv/elsewhere");
    // An empty name drops the host's setting and brings back the program's own folder. It also
    // keeps the setting from leaking into later tests in the same process.
    plexora::setResourcesFolder("");
    EXPECT_EQ(plexora::resourcesFolder(), plx::build::resourcesDir());
}

}  // namespace resource_folder_tests
