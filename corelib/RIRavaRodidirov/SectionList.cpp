#include "RIRavaRodidirov/SectionList.h"

#include "RIRavaRodidirov/Internal/Text.h"

namespace RIRavaRodidirov {

using internal::canonicallyEqual;

Section::Section(std::string displayName_, std::string sectionLinkName_, ComponentIcon icon_, bool isHidden_,
                 std::vector<Component> components_)
    : displayName(std::move(displayName_)),
      sectionLinkName(std::move(sectionLinkName_)),
      icon(std::move(icon_)),
      isHidden(isHidden_),
      components(std::move(components_)) {}

bool operator==(const Section& lhs, const Section& rhs) {
    return canonicallyEqual(lhs.displayName, rhs.displayName) &&
           canonicallyEqual(lhs.sectionLinkName, rhs.sectionLinkName) && lhs.icon == rhs.icon &&
           lhs.isHidden == rhs.isHidden && lhs.components == rhs.components;
}

SectionList::SectionList(Application application, std::vector<Section> sections,
                         OptionalEnvironmentInfo environmentInfo, bool isConnectionReferenced)
    : m_application(std::move(application)),
      m_sections(std::make_shared<const std::vector<Section>>(std::move(sections))),
      m_environmentInfo(std::move(environmentInfo)),
      m_isConnectionReferenced(isConnectionReferenced) {}

Language SectionList::language() const { return m_application.language.value_or(Language{}); }
Features SectionList::features() const { return m_application.features.value_or(Features{}); }
ThemeInfo SectionList::themeInfo() const { return m_application.themeInfo.value_or(ThemeInfo::default_()); }

bool SectionList::isProduction() const { return RIRavaRodidirov::isProduction(m_environmentInfo); }

std::optional<Component> SectionList::component(const std::string& componentLinkName) const {
    for (const auto& section : *m_sections) {
        for (const auto& component : section.components) {
            if (component.linkName() == componentLinkName) return component;
        }
    }
    return std::nullopt;
}

bool operator==(const SectionList& lhs, const SectionList& rhs) {
    return lhs.layout() == rhs.layout() && lhs.language() == rhs.language() && lhs.features() == rhs.features() &&
           lhs.sections() == rhs.sections() && lhs.themeInfo() == rhs.themeInfo();
}

std::optional<Component> SectionList::firstVisibleComponent() const {
    for (const auto& section : *m_sections) {
        if (section.isHidden) continue;
        for (const auto& candidate : section.components) {
            if (candidate.isVisible()) return candidate;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace RIRavaRodidirov
