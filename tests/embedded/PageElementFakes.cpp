/*
 * Supplies the data and screens that embedded elements need without a server: components of one
 * application answered from a cache, and placeholder screens for forms and reports that keep the
 * arguments they were opened with. The cache and the component maker both use the owner "jane" and
 * the application "crm", and lookups match only if these stay the same.
 */
#include "embedded/PageElementFakes.h"

#include "Placeholder/ModuleArguments.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/SectionList.h"

namespace plexora::embeddedtests {

namespace RR = RIRavaRodidirov;

CachedApplication::CachedApplication(std::vector<RR::Component> components_)
    : components(std::move(components_)) {}

std::optional<RR::SectionList> CachedApplication::fetchSectionListFromCache(
    const RR::ApplicationProtocol& application, const RR::OptionalEnvironmentInfo&) {
    // Only "crm" is in the cache. Another application gets no answer, which is not the same as an
    // empty list.
    if (application.applicationLinkName() != "crm") return std::nullopt;
    return RR::SectionList(RR::Application::minimal("jane", "crm"),
                           {RR::Section("Sales", "Sales", {}, false, components)}, std::nullopt, false);
}

RR::Component crmComponent(const std::string& linkName, RR::ComponentType type) {
    RR::Component made(RR::Application::minimal("jane", "crm"), linkName, linkName, type, false,
                       RR::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
    made.setViewProperty(RR::ComponentViewProperty{linkName, false, {}});
    return made;
}

// The scoped members are built before this body runs and destroyed after the destructor's, so both
// registrations happen inside their scopes.
RecordingScreens::RecordingScreens() {
    ModuleRegistry::registerModule(ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>());
    ModuleRegistry::registerModule(ScreenModule::report, ModuleRegistry::Builder<ReportModuleArguments>());
}

RecordingScreens::~RecordingScreens() = default;

}  // namespace plexora::embeddedtests
