// The application a task names, found with its cached section list, and the
// component a descriptor names, completed from that list.

#include "OpenUrlFixture.h"

#include "Dispatcher/ComponentInfoResolution.h"
#include "OpenUrl/OpenUrlManager.h"
#include "Parent/ComponentController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <map>

namespace openurltest {
namespace {

namespace RR = RIRavaRodidirov;
using plexora::OpenUrlManager;

// The device's caches: the application list and section lists by link name.
class CachedApplications final : public RR::KQCacheService {
public:
    // Looks up by link name alone and ignores the environment. A name without an entry gives
    // nullopt, which stands for a list that was never cached.
    std::optional<RR::SectionList> fetchSectionListFromCache(const RR::ApplicationProtocol& application,
                                                             const RR::OptionalEnvironmentInfo&) override {
        auto found = lists.find(application.applicationLinkName());
        if (found == lists.end()) return std::nullopt;
        return found->second;
    }
    // Gives the same answer whatever the argument. Until a test fills the field this is nullopt,
    // which is not the same as an empty list of applications.
    std::optional<std::vector<RR::Application>> fetchAppListFromCache(const std::optional<std::string>&) override {
        return applications;
    }
    std::optional<std::vector<RR::Application>> applications;
    std::map<std::string, RR::SectionList> lists;
};

// The display name is built from the link name, so themed("crm", "Lato") is called "crm app". A
// test can then tell an application found in the cache from one made up from the link name alone.
RR::Application themed(const std::string& linkName, const std::string& font) {
    auto application = RR::Application::minimal("jane", linkName, linkName + " app");
    auto theme = RR::ThemeInfo::default_();
    theme.fontDetails = RR::FontDetails(font, "3");
    application.themeInfo = theme;
    return application;
}

class OpenUrlApplicationTest : public OpenUrlFixture {
protected:
    void SetUp() override {
        OpenUrlFixture::SetUp();
        cache = std::make_shared<CachedApplications>();
        // Each test starts with an empty cache. Tests fill it after it is installed here, through
        // the pointer the fixture keeps to the same object.
        RR::ServiceLocator::setCacheService(cache);
    }
    std::shared_ptr<CachedApplications> cache;
};

TEST_F(OpenUrlApplicationTest, ATasksApplicationComesWithItsCachedSectionListAndFont) {
    const auto crm = themed("crm", "Lato");
    const auto hr = themed("hr", "Inter");
    // hr stands before crm, so taking the first application in the list would fail the crm row.
    cache->applications = std::vector<RR::Application>{hr, crm};
    // Only crm gets a section list. hr is known to the device but has none, which is the second
    // row's case.
    cache->lists.emplace("crm", RR::SectionList(crm, {}, std::nullopt, false));
    struct Case {
        const char* name;
        RR::ApplicationInfo info;
        std::string displayName;
        bool hasList;
    };
    // The last two rows find nothing in the cache and still get an application. It carries the
    // link name asked for and no display name, so "CRM" comes back as "CRM" and not as the cached
    // crm.
    const std::vector<Case> cases = {
        {"a cached application with its list", {"crm", "jane"}, "crm app", true},
        {"a cached application without a list", {"hr", "jane"}, "hr app", false},
        {"an application the device does not know stands by", {"sales", "jane"}, "", false},
        {"names are compared exactly", {"CRM", "jane"}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the Lato set by the first row would still be current in the later
        // rows, which expect the font to be left alone.
        plexora::FontManager::shared().setCurrentFont("none");
        auto pair = OpenUrlManager::rawApplicationWithSectionList(c.info, std::nullopt);
        driver->advance(5);
        ASSERT_TRUE(pair.isFulfilled());
        const auto [application, list] = pair.result()->value();
        EXPECT_EQ(application.applicationLinkName(), c.info.appLinkName);
        EXPECT_EQ(application.applicationDisplayName().value_or(""), c.displayName);
        EXPECT_EQ(list.has_value(), c.hasList);
        EXPECT_EQ(plexora::FontManager::shared().currentFont(), c.hasList ? "Lato" : "none")
            << "only a cached list's theme changes the font";
    }
}

TEST_F(OpenUrlApplicationTest, ADescriptorIsCompletedFromTheCachedSectionList) {
    const auto crm = themed("crm", "Lato");
    // Both sections hold a component called Leads, a report in the first and a kanban in the
    // second, so the type that comes back tells which section it was taken from.
    const RR::Section first("First", "first", RR::ComponentIcon{}, false, {component("Leads", RR::ComponentType::report)});
    const RR::Section second("Second", "second", RR::ComponentIcon{}, false,
                             {component("Leads", RR::ComponentType::kanban)});
    RR::ComponentInfo info;
    info.appOwner = "jane";
    info.applinkName = "crm";
    info.componentLinkName = "Leads";
    // The prediction is a type that neither section uses, so form can only come from the
    // descriptor itself.
    info.predictedComponentType = RR::PredictedComponentType::form;

    EXPECT_EQ(plexora::component(info, std::nullopt, std::nullopt).type(), RR::ComponentType::form)
        << "without a cached list the prediction stands";

    // The cache is filled between two equal calls, so the change from form to kanban is due to the
    // list alone.
    cache->lists.emplace("crm", RR::SectionList(crm, {first, second}, std::nullopt, false));
    EXPECT_EQ(plexora::component(info, std::nullopt, std::nullopt).type(), RR::ComponentType::kanban)
        << "the later section's component of that name wins";
    // Completing a descriptor also applies the font of the list's application, as fetching the
    // application does in the test above.
    EXPECT_EQ(plexora::FontManager::shared().currentFont(), "Lato");
}

TEST_F(OpenUrlApplicationTest, AComponentTaskOpensTheCachedComponentsScreenThemedForItsApplication) {
    plexora::ModuleRegistry::ScopedBuilder report(plexora::ScreenModule::report);
    // The report screen is replaced by a placeholder that keeps its own copy of the arguments,
    // which lets the test read them after the window is up.
    plexora::ModuleRegistry::registerModule(
        plexora::ScreenModule::report, plexora::ModuleRegistry::Builder<plexora::ReportModuleArguments>(
                                           [](const plexora::ReportModuleArguments& arguments) {
                                               return UIKit::UIViewController::make<plexora::PlaceholderViewController>(
                                                   "report", std::make_shared<const plexora::ReportModuleArguments>(arguments));
                                           }));
    // Must come before the task runs. With the fixture's builder still in place the window would
    // get a plain TaskScreen, and the casts below would fail.
    useRealBuilder(RR::OpenUrlType::Tag::component);
    auto crm = themed("crm", "Lato");
    auto leads = component("Leads", RR::ComponentType::report);
    leads.setViewProperty(RR::ComponentViewProperty{"Leads", false, RR::ComponentIcon{}});
    cache->applications = std::vector<RR::Application>{crm};
    cache->lists.emplace("crm", RR::SectionList(crm, {RR::Section("Sales", "sales", RR::ComponentIcon{}, false, {leads})},
                                                std::nullopt, false));

    // componentTask asks for application crm of jane, which is the application cached above.
    EXPECT_EQ(runAndSettle({componentTask("#Report:Leads", RR::WindowType::newWindow())}),
              plexora::OpenUrlManagerStatus::success);
    auto window = root->presentedViewController();
    ASSERT_TRUE(window);
    // The report lies inside two navigation controllers with a ComponentController between them.
    // Each level is asserted before the next is read, because a failed cast gives null.
    auto* outer = dynamic_cast<UIKit::UINavigationController*>(window.get());
    ASSERT_TRUE(outer);
    auto* container = dynamic_cast<plexora::ComponentController*>(outer->viewControllers().front().get());
    ASSERT_TRUE(container);
    auto* inner = dynamic_cast<UIKit::UINavigationController*>(container->viewController().get());
    ASSERT_TRUE(inner);
    auto* shown = dynamic_cast<plexora::PlaceholderViewController*>(inner->viewControllers().front().get());
    ASSERT_TRUE(shown) << inner->viewControllers().front()->className();
    EXPECT_EQ(shown->moduleName(), "report");
    ASSERT_TRUE(shown->argumentsAs<plexora::ReportModuleArguments>());
    // The arguments hold the router weakly, so it is locked and compared with the fixture's own.
    EXPECT_EQ(shown->argumentsAs<plexora::ReportModuleArguments>()->parentRouter.lock(), router)
        << "tasks of the report go to the router that opened it";
    ASSERT_TRUE(container->component());
    EXPECT_EQ(container->component()->linkName(), "Leads") << "the window names its component";
    // The theme is looked up on the window presented over the root, while the Close button below
    // is looked up on the report screen inside it.
    ASSERT_TRUE(plexora::holder(*window).theme());
    EXPECT_EQ(plexora::holder(*window).theme()->fontDetails.fontName, "Lato") << "themed for its application";
    EXPECT_EQ(plexora::holder(*shown).reservedLeftBarButtonItem()->title(), "Close");
}

}  // namespace
}  // namespace openurltest
