#include "SDKFixture.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"

#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"

ScriptedCoreServer::~ScriptedCoreServer() = default;

// Does not call the completion; it waits in pendingLists until answerSectionList. The environment
// is not recorded, so tests cannot tell requests apart by it.
void ScriptedCoreServer::fetchSectionList(const RIRavaRodidirov::Application& app,
                                          const RIRavaRodidirov::OptionalEnvironmentInfo&,
                                          RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList> completion,
                                          bool shouldCacheResponse) {
    requests.push_back("list " + app.appOwnerName + "/" + app.appLinkName +
                       (shouldCacheResponse ? " cache=yes" : " cache=no"));
    pendingLists.push_back(std::move(completion));
}

void ScriptedCoreServer::fetchComponents(
    const RIRavaRodidirov::Application& app, const std::vector<std::string>& names,
    const RIRavaRodidirov::OptionalEnvironmentInfo&,
    RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>> completion) {
    std::string joined;
    // Joins with commas and no spaces: names A and B are logged as "components jane/crm A,B".
    for (const auto& name : names) joined += (joined.empty() ? "" : ",") + name;
    requests.push_back("components " + app.appOwnerName + "/" + app.appLinkName + " " + joined);
    pendingComponents.push_back(std::move(completion));
}

// Unlike the other fetches this one answers before it returns, with no font, and leaves nothing in
// requests. Tests need not release it or count it.
void ScriptedCoreServer::fetchFontDetails(
    const std::string&, RIRavaRodidirov::CompletionHandler<std::optional<RIRavaRodidirov::FontURLDictionary>> completion) {
    // One prepared answer: a temporary here is flagged maybe-uninitialised by the sanitizer build.
    static const RIRavaRodidirov::Result<std::optional<RIRavaRodidirov::FontURLDictionary>> noFont{
        std::optional<RIRavaRodidirov::FontURLDictionary>{}};
    completion(noFont);
}

// Gives back whatever the test put in cached, for any application or environment. It is not
// logged, so an empty requests list means no fetch, not that the cache was left unread.
std::optional<RIRavaRodidirov::SectionList> ScriptedCoreServer::fetchSectionListFromCache(
    const RIRavaRodidirov::ApplicationProtocol&, const RIRavaRodidirov::OptionalEnvironmentInfo&) {
    return cached;
}

void ScriptedCoreServer::answerSectionList(RIRavaRodidirov::Result<RIRavaRodidirov::SectionList> result) {
    // With nothing pending, this records a fatal failure and leaves only this function; the
    // calling test runs on.
    ASSERT_FALSE(pendingLists.empty());
    // Taken out of the queue before it is called, because a completion may start another fetch
    // that appends to the same vector.
    auto completion = std::move(pendingLists.front());
    pendingLists.erase(pendingLists.begin());
    completion(std::move(result));
}

// Same oldest-first rule as for lists, with a queue of its own, so list and component answers can
// be released in any order between them.
void ScriptedCoreServer::answerComponents(RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::Component>> result) {
    ASSERT_FALSE(pendingComponents.empty());
    auto completion = std::move(pendingComponents.front());
    pendingComponents.erase(pendingComponents.begin());
    completion(std::move(result));
}

// For each module the ScopedBuilder is made first and the placeholder builder registered after it.
// Keep that order, as the scope is what TearDown ends.
void SDKFixture::SetUp() {
    SettingsFixture::SetUp();
    setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    m_formStandIn.emplace(plexora::ScreenModule::form);
    plexora::ModuleRegistry::registerModule(plexora::ScreenModule::form,
                                            plexora::ModuleRegistry::Builder<plexora::FormModuleArguments>());
    // The map report stands in as its recording placeholder.
    m_mapsStandIn.emplace(plexora::ScreenModule::maps);
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::maps, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    // So does the calendar report.
    m_calendarStandIn.emplace(plexora::ScreenModule::calendar);
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::calendar, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    // And the markup page, whose own tests open it through the registry.
    m_omlPageStandIn.emplace(plexora::ScreenModule::omlPage);
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::omlPage, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    // And the kanban board.
    m_kanbanStandIn.emplace(plexora::ScreenModule::kanban);
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::kanban, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    // And the approval list.
    m_approvalListStandIn.emplace(plexora::ScreenModule::approvalList);
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::approvalList, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    // And the pivot screen and the report launcher.
    for (auto module : {plexora::ScreenModule::pivot, plexora::ScreenModule::reportLaunch}) {
        m_screenStandIns.emplace_back(std::make_unique<plexora::ModuleRegistry::ScopedBuilder>(module));
        plexora::ModuleRegistry::registerModule(module,
                                                plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>());
    }
    // A new server for each test, so requests, pending calls and the cached list start empty.
    server = std::make_shared<ScriptedCoreServer>();
    RIRavaRodidirov::ServiceLocator::setAPIService(server);
    RIRavaRodidirov::ServiceLocator::setCacheService(server);
}

void SDKFixture::TearDown() {
    // Unanswered calls are dropped here, not left for the next test.
    server->pendingLists.clear();
    server->pendingComponents.clear();
    // Undoes a switch to the tablet idiom, which is set globally and would otherwise reach the
    // next test.
    setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    m_formStandIn.reset();
    m_mapsStandIn.reset();
    m_calendarStandIn.reset();
    m_omlPageStandIn.reset();
    m_kanbanStandIn.reset();
    m_approvalListStandIn.reset();
    m_screenStandIns.clear();
    // The base fixture goes last, mirroring SetUp, where it comes first.
    SettingsFixture::TearDown();
}

void SDKFixture::setIdiom(UIKit::UIUserInterfaceIdiom idiom) { UIKit::PlatformSettings::setIdiom(idiom); }

plexora::PlaceholderViewController& SDKFixture::placeholder(const std::shared_ptr<UIKit::UIViewController>& screen) {
    // A null screen gives a null result here too, so both null and a wrong type end in the failure
    // branch.
    auto* shown = dynamic_cast<plexora::PlaceholderViewController*>(screen.get());
    if (!shown) {
        ADD_FAILURE() << "not a placeholder: " << (screen ? screen->className() : std::string("null"));
        // The function returns a reference, so a failed call still needs an object to refer to.
        // Being static, it outlives the call and is shared by later failing ones.
        static auto none = UIKit::UIViewController::make<plexora::PlaceholderViewController>("none", nullptr);
        return *none;
    }
    return *shown;
}

RIRavaRodidirov::Application SDKFixture::application() { return RIRavaRodidirov::Application::minimal("jane", "crm"); }

// The link name also serves as the display name, which is why tests expect the two to be equal for
// these components.
RIRavaRodidirov::Component SDKFixture::make(const std::string& linkName, RIRavaRodidirov::ComponentType type,
                                            bool visible) {
    RIRavaRodidirov::Component made(application(), linkName, linkName, type, false, RIRavaRodidirov::ThemeColor{},
                                    std::nullopt, std::nullopt, std::nullopt);
    // The property stores hidden, the opposite of the argument: visible = false is stored as true.
    made.setViewProperty(RIRavaRodidirov::ComponentViewProperty{linkName, !visible, {}});
    return made;
}
