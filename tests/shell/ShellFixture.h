#pragma once
// Fixture for the navigation shell: a fresh sandbox and user defaults, the
// framework bundle of the source tree, the network on, the phone idiom, and
// a core server whose section-list answers a test releases one by one.

#include "support/AppFixture.h"

#include "Placeholder/ModuleRegistry.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/Services.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {
class TestDriver;
}  // namespace UIKit

// Whether the screen shows the text anywhere a person can see it.
bool shows(UIKit::TestDriver& driver, const std::string& text);

class ShellServer final : public RIRavaRodidirov::KQAPIService,
                          public RIRavaRodidirov::KQCacheService,
                          public RIRavaRodidirov::OfflineServices {
public:
    ~ShellServer() override;
    void fetchSectionList(const RIRavaRodidirov::Application& application,
                          const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                          RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList> completion,
                          bool shouldCacheResponse) override;
    void fetchComponents(const RIRavaRodidirov::Application& application, const std::vector<std::string>& names,
                         const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                         RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>> completion) override;
    void fetchFontDetails(const std::string& fontName,
                          RIRavaRodidirov::CompletionHandler<std::optional<RIRavaRodidirov::FontURLDictionary>>
                              completion) override;
    std::optional<RIRavaRodidirov::SectionList> fetchSectionListFromCache(
        const RIRavaRodidirov::ApplicationProtocol& application,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;
    Promises::Promise<std::optional<RIRavaRodidirov::SectionList>> sectionListAvailableInOffline(
        const RIRavaRodidirov::Application& application) override;
    bool isOfflineEnabled(const RIRavaRodidirov::ComponentProtocol& component) override;

    // Answers the oldest waiting section-list fetch.
    void answer(RIRavaRodidirov::Result<RIRavaRodidirov::SectionList> result);

    std::vector<RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList>> pending;
    std::vector<RIRavaRodidirov::OptionalEnvironmentInfo> requestedEnvironments;
    std::optional<RIRavaRodidirov::SectionList> offlineList;
    // What the cache answers; nothing by default.
    std::optional<RIRavaRodidirov::SectionList> cachedList;
    int offlineRequests = 0;
};

class ShellFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static RIRavaRodidirov::Application application(RIRavaRodidirov::ApplicatioLayout layout,
                                                    std::optional<std::string> name = std::string("Sales Desk"));
    static RIRavaRodidirov::Component component(const RIRavaRodidirov::Application& app, const std::string& name,
                                                RIRavaRodidirov::ComponentType type);
    // "Section:Name/type,Name/type;Section:" — types by raw value; a section
    // without names is the settings group.
    static RIRavaRodidirov::SectionList list(RIRavaRodidirov::ApplicatioLayout layout, const std::string& shape,
                                             std::optional<std::string> name = std::string("Sales Desk"));
    // The shell inside a host navigation controller, as the section-list screen shows it.
    static std::shared_ptr<UIKit::UINavigationController> host(const std::shared_ptr<UIKit::UIViewController>& shell);

    std::shared_ptr<ShellServer> server;

private:
    // The form module answers its recording placeholder here: these tests
    // read where a component was routed, the form screen has tests of its own.
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_formStandIn;
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_mapsStandIn;
};
