#include "BuildPaths.h"
#include "SettingsFixture.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Bundle.h"
#include "Foundation/FileManager.h"
#include "Foundation/Locale.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/UIApplication.h"

#include <unistd.h>
#include <atomic>
#include <fstream>

namespace fs = std::filesystem;

void SettingsFixture::SetUp() {
    RuntimeFixture::SetUp();
    static std::atomic<int> counter{0};
    m_temporary = fs::temp_directory_path() /
                  ("plexora-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_temporary);
    m_sandbox = m_temporary / "sandbox";
    fs::create_directories(m_sandbox / "Documents");
    fs::create_directories(m_sandbox / "Library" / "Caches");
    Foundation::FileManager::setSandboxRoot(m_sandbox.string());
    Foundation::UserDefaults::resetAll();
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    RIRavaRodidirov::setNetworkAvailable(true);
    RIRavaRodidirov::ServiceLocator::reset();
    auto lines = m_debugLines;
    RIRavaRodidirov::setDebugSink([lines](std::string_view line) { lines->emplace_back(line); });
}

void SettingsFixture::TearDown() {
    settle();
    RIRavaRodidirov::setDebugSink(nullptr);
    RIRavaRodidirov::ServiceLocator::reset();
    RIRavaRodidirov::setNetworkAvailable(true);
    Foundation::Locale::setCurrent(std::nullopt);
    UIKit::UIApplication::shared().resetForTesting();
    Foundation::UserDefaults::resetAll();
    Foundation::FileManager::setSandboxRoot("");
    std::error_code ec;
    fs::remove_all(m_temporary, ec);
    RuntimeFixture::TearDown();
}

void SettingsFixture::writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

RIRavaRodidirov::Component SettingsFixture::component(const std::string& owner, const std::string& app,
                                                      const std::string& linkName,
                                                      const std::string& displayName,
                                                      RIRavaRodidirov::ComponentType type) {
    return RIRavaRodidirov::Component(RIRavaRodidirov::Application::minimal(owner, app), linkName,
                                      displayName, type, false, RIRavaRodidirov::ThemeColor{}, std::nullopt,
                                      std::nullopt, std::nullopt);
}

RIRavaRodidirov::Component SettingsFixture::listed(const std::string& name, Listing listing,
                                                   const RIRavaRodidirov::Application& application) {
    RIRavaRodidirov::Component made(application, name + "_link", name, RIRavaRodidirov::ComponentType{},
                                    false, RIRavaRodidirov::ThemeColor{}, std::nullopt, std::nullopt,
                                    std::nullopt);
    if (listing != Listing::noProperty) {
        made.setViewProperty(RIRavaRodidirov::ComponentViewProperty{name, listing == Listing::hidden, {}});
    }
    return made;
}

std::string SettingsFixture::describe(const RIRavaRodidirov::SectionList& list) {
    std::string text;
    for (const auto& section : list.sections()) {
        if (!text.empty()) text += "|";
        text += section.displayName + ":";
        for (std::size_t i = 0; i < section.components.size(); ++i) {
            if (i) text += ",";
            text += section.components[i].componentName();
        }
    }
    return text;
}
