/*
 * Gives the shell tests a server they control and short text shapes for building section lists.
 * SetUp puts placeholder builders in the module registry and installs one ShellServer as API,
 * cache and offline service. Section-list fetches then wait in a queue until a test calls answer,
 * while the server's other calls reply at once. TearDown settles outstanding work first, and only
 * then empties the queue and puts the modules back.
 */
#include "ShellFixture.h"

#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Report/QuickView/ReportModules.h"
#include "UISDK/StateRestoration/StateRestoration.h"

#include "RIRavaRodidirov/ServiceLocator.h"

#include "Promise/Promise.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"

#include <algorithm>
#include <sstream>

using namespace RIRavaRodidirov;

// Compares whole strings, so "Leads" is not found in a visible text such as "Leads today".
bool shows(UIKit::TestDriver& driver, const std::string& text) {
    const auto texts = driver.visibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

ShellServer::~ShellServer() = default;

void ShellServer::fetchSectionList(const Application&, const OptionalEnvironmentInfo& environmentInfo,
                                   CompletionHandler<SectionList> completion, bool) {
    // The environment stays recorded after answer has removed its completion, so
    // requestedEnvironments is the full request history while pending holds only the open ones.
    requestedEnvironments.push_back(environmentInfo);
    pending.push_back(std::move(completion));
}

void ShellServer::fetchComponents(const Application&, const std::vector<std::string>&,
                                  const OptionalEnvironmentInfo&,
                                  CompletionHandler<std::vector<Component>> completion) {
    // Completes before returning, with a success that holds no components, so nothing is left
    // waiting.
    completion(Result<std::vector<Component>>(std::vector<Component>{}));
}

void ShellServer::fetchFontDetails(const std::string&,
                                   CompletionHandler<std::optional<FontURLDictionary>> completion) {
    // A success without a font, which a caller can tell from a failed fetch.
    static const Result<std::optional<FontURLDictionary>> noFont{std::optional<FontURLDictionary>{}};
    completion(noFont);
}

std::optional<SectionList> ShellServer::fetchSectionListFromCache(const ApplicationProtocol&,
                                                                  const OptionalEnvironmentInfo&) {
    return cachedList;
}

Promises::Promise<std::optional<SectionList>> ShellServer::sectionListAvailableInOffline(const Application&) {
    // Counted so that a test can prove the offline path was taken. The promise already carries the
    // value offlineList has now, so a test must set that first.
    ++offlineRequests;
    return Promises::Promise<std::optional<SectionList>>::value(offlineList);
}

bool ShellServer::isOfflineEnabled(const ComponentProtocol&) {
    return false;
}

void ShellServer::answer(Result<SectionList> result) {
    // On an empty queue this records a failure and leaves answer only; the calling test carries
    // on.
    ASSERT_FALSE(pending.empty());
    // Taken out of the queue before it runs, because the completion may start a new fetch, which
    // appends to the same vector.
    auto completion = std::move(pending.front());
    pending.erase(pending.begin());
    completion(std::move(result));
}

void ShellFixture::SetUp() {
    AppFixture::SetUp();
    // The scoped builder is created before the registration and released in TearDown, so the
    // placeholder is registered within its lifetime.
    m_formStandIn.emplace(plexora::ScreenModule::form);
    plexora::ModuleRegistry::registerModule(plexora::ScreenModule::form,
                                            plexora::ModuleRegistry::Builder<plexora::FormModuleArguments>());
    // The shells are tested with recording placeholders for their report components.
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::report, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::iPadReport,
        plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    // The map report stands in as its recording placeholder.
    m_mapsStandIn.emplace(plexora::ScreenModule::maps);
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::maps, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    server = std::make_shared<ShellServer>();
    ServiceLocator::setAPIService(server);
    ServiceLocator::setCacheService(server);
    ServiceLocator::setOfflineServices(server);
    // StateRestoration is shared by the whole process, so a record from an earlier test would
    // otherwise show up in this one.
    plexora::StateRestoration::shared().flush();
    plexora::StateRestoration::shared().setAllowToTrackLastState(true);
}

void ShellFixture::TearDown() {
    settle();
    // Drops unanswered completions together with whatever they hold.
    server->pending.clear();
    // The two report modules have no scoped builder, unlike form and maps, so they are registered
    // again here.
    plexora::registerReportModules();
    m_formStandIn.reset();
    m_mapsStandIn.reset();
    AppFixture::TearDown();
}

Application ShellFixture::application(ApplicatioLayout layout, std::optional<std::string> name) {
    auto app = Application::minimal("jane", "sales_desk", std::move(name));
    app.layout = layout;
    return app;
}

Component ShellFixture::component(const Application& app, const std::string& name, ComponentType type) {
    std::string link = name;
    // "Route Map" becomes "route_map", the link name tests compare with. The cast matters because
    // tolower is undefined for negative char values.
    for (auto& c : link) c = (c == ' ') ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    Component made(app, link, name, type, false, ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
    made.setViewProperty(ComponentViewProperty{name, false, {}});
    return made;
}

SectionList ShellFixture::list(ApplicatioLayout layout, const std::string& shape,
                               std::optional<std::string> name) {
    auto app = application(layout, std::move(name));
    std::vector<Section> sections;
    std::stringstream all(shape);
    std::string part;
    // "Sales:Leads/1;Field:" gives two sections, the second without components. A trailing ';'
    // adds no section, and an empty shape gives none.
    while (std::getline(all, part, ';')) {
        // Without a colon the whole part becomes the title and the section stays empty.
        const auto colon = part.find(':');
        const std::string title = part.substr(0, colon);
        std::vector<Component> components;
        std::stringstream names(colon == std::string::npos ? std::string() : part.substr(colon + 1));
        std::string entry;
        while (std::getline(names, entry, ',')) {
            const auto slash = entry.find('/');
            // "Leads" means the same as "Leads/1". Text that is not a number after the slash makes
            // stoi throw.
            const int raw = slash == std::string::npos ? 1 : std::stoi(entry.substr(slash + 1));
            components.push_back(component(app, entry.substr(0, slash), ComponentType(raw)));
        }
        sections.emplace_back(title, title, ComponentIcon::none(), false, std::move(components));
    }
    return SectionList(app, std::move(sections), std::nullopt, false);
}

std::shared_ptr<UIKit::UINavigationController> ShellFixture::host(
    const std::shared_ptr<UIKit::UIViewController>& shell) {
    auto navigation = UIKit::UIViewController::make<plexora::ParentNavigationController>(shell);
    navigation->setNavigationBarHidden(true, false);
    return navigation;
}
