/*
 * Helpers that turn short arguments into files, components and text, so that a test can state its
 * input and expected result as literals. The component makers fill the constructor arguments a
 * test does not name with fixed neutral values, and describe flattens a section list into one
 * string that a single comparison can check in order.
 */
#include "SettingsFixture.h"

#include <fstream>

namespace fs = std::filesystem;

void SettingsFixture::writeFile(const fs::path& path, const std::string& contents) {
    // An output stream does not create missing directories, so the parents are made first. An
    // existing file is replaced, and binary mode keeps line endings as given.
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
    // With noProperty the setter is not called, which leaves the component as its constructor made
    // it. The other two values differ in the flag alone: hidden passes true, listed passes false.
    if (listing != Listing::noProperty) {
        made.setViewProperty(RIRavaRodidirov::ComponentViewProperty{name, listing == Listing::hidden, {}});
    }
    return made;
}

std::string SettingsFixture::describe(const RIRavaRodidirov::SectionList& list) {
    std::string text;
    for (const auto& section : list.sections()) {
        // Text is non-empty after the first section even if that section has no name and no
        // components, because its colon is already there. Sections A with x and y, then an empty
        // B, give "A:x,y|B:".
        if (!text.empty()) text += "|";
        text += section.displayName + ":";
        for (std::size_t i = 0; i < section.components.size(); ++i) {
            if (i) text += ",";
            text += section.components[i].componentName();
        }
    }
    return text;
}
