#pragma once
// Fixture for the shared foundations: the framework bundle at the source
// tree's resources, a fresh sandbox (caches, user defaults) per test, and
// platform settings restored afterwards.

#include "BuildPaths.h"
#include "support/RuntimeFixture.h"

#include "UIKit/PlatformSettings.h"

#include <filesystem>
#include <optional>
#include <string>

class AssetsFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of this test's own, removed afterwards.
    const std::filesystem::path& temporaryFolder() const { return m_temporary; }
    // Writes a text file, making its folders.
    static void writeFile(const std::filesystem::path& path, const std::string& contents);

    static std::string bundleRoot() { return plx::build::resourcesDir() + "/bundle"; }

private:
    std::optional<UIKit::ScopedPlatformSettings> m_settings;
    std::filesystem::path m_temporary;
};
