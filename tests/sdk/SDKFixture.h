#pragma once
// Fixture for the SDK surface: the app-services sandbox, a scripted core
// server whose answers a test releases, and the phone idiom unless a test
// asks for the tablet.

#include "SettingsFixture.h"

#include "Placeholder/ModuleRegistry.h"

#include "RIRavaRodidirov/Services.h"

#include "UIKit/Forward.h"
#include "UIKit/UITraitCollection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {
class PlaceholderViewController;
}

// Answers nothing until told to: lists and component fetches wait in order.
class ScriptedCoreServer final : public RIRavaRodidirov::KQAPIService, public RIRavaRodidirov::KQCacheService {
public:
    ~ScriptedCoreServer() override;
    void fetchSectionList(const RIRavaRodidirov::Application& application,
                          const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                          RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList> completion,
                          bool shouldCacheResponse) override;
    void fetchComponents(const RIRavaRodidirov::Application& application,
                         const std::vector<std::string>& componentLinkNames,
                         const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                         RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>> completion) override;
    void fetchFontDetails(const std::string& fontName,
                          RIRavaRodidirov::CompletionHandler<std::optional<RIRavaRodidirov::FontURLDictionary>>
                              completion) override;
    std::optional<RIRavaRodidirov::SectionList> fetchSectionListFromCache(
        const RIRavaRodidirov::ApplicationProtocol& application,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;

    void answerSectionList(RIRavaRodidirov::Result<RIRavaRodidirov::SectionList> result);
    void answerComponents(RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::Component>> result);

    std::optional<RIRavaRodidirov::SectionList> cached;
    // What was asked, in order: "list owner/app cache=yes|no", "components owner/app name".
    std::vector<std::string> requests;
    std::vector<RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList>> pendingLists;
    std::vector<RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>>> pendingComponents;
};

class SDKFixture : public SettingsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static void setIdiom(UIKit::UIUserInterfaceIdiom idiom);
    // The placeholder a builder returned; fails the test for anything else.
    static plexora::PlaceholderViewController& placeholder(const std::shared_ptr<UIKit::UIViewController>& screen);

    // A component of the test application with a listed view property.
    static RIRavaRodidirov::Component make(const std::string& linkName, RIRavaRodidirov::ComponentType type,
                                           bool visible = true);
    static RIRavaRodidirov::Application application();

    std::shared_ptr<ScriptedCoreServer> server;

private:
    // The form module answers its recording placeholder here: these tests
    // read where a component was routed, the form screen has tests of its own.
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_formStandIn;
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_mapsStandIn;
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_calendarStandIn;
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_omlPageStandIn;
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_kanbanStandIn;
    std::optional<plexora::ModuleRegistry::ScopedBuilder> m_approvalListStandIn;
    std::vector<std::unique_ptr<plexora::ModuleRegistry::ScopedBuilder>> m_screenStandIns;
};
