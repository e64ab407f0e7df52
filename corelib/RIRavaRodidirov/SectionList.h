#pragma once
// An application's sections and their components, as the shell shows them.

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

struct Section {
    Section(std::string displayName, std::string sectionLinkName, ComponentIcon icon, bool isHidden,
            std::vector<Component> components);

    std::string displayName;
    std::string sectionLinkName;
    ComponentIcon icon;
    bool isHidden;
    std::vector<Component> components;
};
// Display name, link name, icon, hidden flag, then the components in order.
bool operator==(const Section& lhs, const Section& rhs);

class SectionList {
public:
    SectionList(Application application, std::vector<Section> sections, OptionalEnvironmentInfo environmentInfo,
                bool isConnectionReferenced);

    const Application& application() const { return m_application; }
    const std::vector<Section>& sections() const { return *m_sections; }
    const OptionalEnvironmentInfo& environmentInfo() const { return m_environmentInfo; }
    bool isConnectionReferenced() const { return m_isConnectionReferenced; }

    // The application's settings, with the defaults of an application that
    // chose none.
    ApplicatioLayout layout() const { return m_application.layout; }
    Language language() const;
    Features features() const;
    ThemeInfo themeInfo() const;

    // No environment info, or "production".
    bool isProduction() const;

    // The first component of a section, hidden ones included, with this link
    // name; none when no section lists it.
    std::optional<Component> component(const std::string& componentLinkName) const;

    // The first visible component of the first section that is not hidden;
    // none when that section shows nothing (later sections are not searched).
    std::optional<Component> firstVisibleComponent() const;

private:
    Application m_application;
    // Never changed once made, and shared by the list's copies: every screen
    // of the shell keeps one, and an application may list tens of thousands
    // of components.
    std::shared_ptr<const std::vector<Section>> m_sections;
    OptionalEnvironmentInfo m_environmentInfo;
    bool m_isConnectionReferenced;
};

// Layout, language, features, sections in order, theme; the application and
// the environment do not count.
bool operator==(const SectionList& lhs, const SectionList& rhs);

}  // namespace RIRavaRodidirov
