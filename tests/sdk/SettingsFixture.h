#pragma once
// Fixture for the app services: the shared app environment (support/AppFixture)
// with helpers that make components and describe section lists.

#include "support/AppFixture.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"

#include <filesystem>
#include <string>
#include <vector>

class SettingsFixture : public AppFixture {
protected:
    static void writeFile(const std::filesystem::path& path, const std::string& contents);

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
};
