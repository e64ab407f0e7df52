#pragma once
// Fixture for the app services: a fresh sandbox (Documents, Caches, user
// defaults) per test, the framework bundle at the source tree's resources,
// the network on, and the core services and debug sink reset afterwards.

#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"

#include <filesystem>
#include <string>
#include <vector>

class SettingsFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& sandbox() const { return m_sandbox; }
    std::filesystem::path documents() const { return m_sandbox / "Documents"; }
    std::filesystem::path caches() const { return m_sandbox / "Library" / "Caches"; }
    static void writeFile(const std::filesystem::path& path, const std::string& contents);

    // Debug lines written since the test began.
    const std::vector<std::string>& debugLines() const { return *m_debugLines; }

    static RIRavaRodidirov::Component component(
        const std::string& owner, const std::string& app, const std::string& linkName,
        const std::string& displayName = "Report",
        RIRavaRodidirov::ComponentType type = RIRavaRodidirov::ComponentType{});

public:
    // A component listed (view property not hidden), hidden (view property
    // hidden) or without a view property.
    enum class Listing { listed, hidden, noProperty };
    static RIRavaRodidirov::Component listed(const std::string& name, Listing listing = Listing::listed,
                                             const RIRavaRodidirov::Application& application =
                                                 RIRavaRodidirov::Application::minimal("jane",
                                                                                       "field_service"));
    // "Section:component,component|Section:…" in order.
    static std::string describe(const RIRavaRodidirov::SectionList& list);

protected:
private:
    std::filesystem::path m_temporary;
    std::filesystem::path m_sandbox;
    std::shared_ptr<std::vector<std::string>> m_debugLines = std::make_shared<std::vector<std::string>>();
};
