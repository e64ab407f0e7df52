/*
 * Calls the public entries of KQUIService and Plexora::configure as a host app would and inspects
 * the screens that come back. An entry turns a ComponentDetail, an application, a section list or
 * a notification into a screen. Some screens are placeholders that record a module name and its
 * arguments, so the tests read the request from there; built screens are cast to their class and
 * asked directly. ComponentDetail falls back on the names held in AppConstants, which all tests
 * share, so the fixture clears them after each test.
 */
#include "Html/HtmlPageViewController.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "SDKFixture.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/FormSDKDelegate.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/ReportViewProperties.h"
#include "UISDK/SectionListView/SectionListViewController.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/AppConstants.h"
#include "RIRavaRodidirov/KQNotification.h"
#include "RIRavaRodidirov/SectionList.h"

#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <functional>

using namespace plexora;
using RIRavaRodidirov::ComponentType;

namespace {

class EntryTest : public SDKFixture {
protected:
    // Both names are process-wide. One left behind would become the fallback owner or application
    // of ComponentDetail::make in a later test, and the refusal tested below would no longer
    // happen.
    void TearDown() override {
        RIRavaRodidirov::AppConstants::setWorkSpaceName(std::nullopt);
        RIRavaRodidirov::AppConstants::setAppLinkName(std::nullopt);
        SDKFixture::TearDown();
    }

    // Owner and application are both given, so make does not need the AppConstants fallback and
    // its result is dereferenced without a check.
    static ComponentDetail detail(std::optional<std::string> query = std::nullopt,
                                  std::optional<std::string> displayName = std::nullopt) {
        return *ComponentDetail::make("jane", "crm", "Leads", std::move(displayName), std::move(query));
    }

    // The component a placeholder module was asked for.
    static RIRavaRodidirov::Component componentOf(const std::shared_ptr<UIKit::UIViewController>& screen) {
        // A built HTML page carries no placeholder arguments, so it has to be recognised before
        // placeholder() is asked about the screen.
        if (auto* htmlPage = dynamic_cast<plexora::HtmlPageViewController*>(screen.get()))
            return htmlPage->component();
        auto arguments = placeholder(screen).arguments();
        if (!arguments || !arguments->component) {
            ADD_FAILURE() << "no component";
            return make("none", ComponentType::empty);
        }
        return *arguments->component;
    }
};

// Overrides the URL callback alone; other answers, such as the one about the notification bell,
// come from the base class.
class HostDelegate final : public KQUIServiceDelegate {
public:
    void handleOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
};

// Does nothing when called. The form test needs it for its identity and its reference count.
class HostFormDelegate final : public FormSDKDelegate {
public:
    void formSubmissionResponse(const RIRavaRodidirov::SubmitResponse&) override {}
    void formSubmissionFailed(const Base::Error&) override {}
};

TEST_F(EntryTest, QueryStringsTurnPlusIntoSpaceAndKeepTheEncodedForm) {
    struct Case {
        const char* query;
        const char* encoded;
        std::optional<std::string> decoded;
    };
    // In the first row the plus becomes %20, giving "a=1%202", while %26 stays escaped; decoding
    // that gives "a=1 2&b=x&y". The plus is replaced before decoding: the other way round, "p=%2B"
    // would end as a space instead of "+". A malformed escape, as in "x=%zz" or "x=100%", leaves
    // the encoded form usable and the decoded one without a value.
    const Case cases[] = {
        {"a=1+2&b=x%26y", "a=1%202&b=x%26y", "a=1 2&b=x&y"},
        {"a=b+c", "a=b%20c", "a=b c"},
        {"p=%2B", "p=%2B", "p=+"},
        {"s=a+b%20c", "s=a%20b%20c", "s=a b c"},
        {"name=J%C3%BCrgen", "name=J%C3%BCrgen", "name=J\xC3\xBCrgen"},
        {"x=%zz", "x=%zz", std::nullopt},
        {"x=100%", "x=100%", std::nullopt},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto info =
            componentOf(KQUIService::getViewControllerForCalendar(detail(c.query))).openUrlInfo();
        // Stops the test here, since the lines below dereference info.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->encodedQueryString, c.encoded);
        EXPECT_EQ(info->queryString, c.decoded);
        EXPECT_FALSE(info->recordInfo.has_value());
        EXPECT_FALSE(info->isToRetainQuery);
    }
    // Without a query there is no openUrlInfo at all, rather than one with empty strings.
    EXPECT_FALSE(componentOf(KQUIService::getViewControllerForCalendar(detail())).openUrlInfo().has_value());
}

TEST_F(EntryTest, OwnerAndApplicationComeFromOneSource) {
    RIRavaRodidirov::AppConstants::setWorkSpaceName("signed_in_owner");
    RIRavaRodidirov::AppConstants::setAppLinkName("signed_in_app");
    struct Case {
        std::optional<std::string> owner;
        std::optional<std::string> app;
        const char* expectedOwner;
        const char* expectedApp;
    };
    // The two names are taken as a pair. With owner "jane" and no application, the result is
    // signed_in_owner and signed_in_app, never "jane" with signed_in_app, which could name an
    // application that owner does not have.
    const Case cases[] = {
        {"jane", "crm", "jane", "crm"},
        {"jane", std::nullopt, "signed_in_owner", "signed_in_app"},
        {std::nullopt, "crm", "signed_in_owner", "signed_in_app"},
        {std::nullopt, std::nullopt, "signed_in_owner", "signed_in_app"},
    };
    for (const auto& c : cases) {
        auto made = ComponentDetail::make(c.owner, c.app, "Leads", std::nullopt, std::nullopt);
        ASSERT_TRUE(made.hasValue());
        EXPECT_EQ(made->appOwner(), c.expectedOwner);
        EXPECT_EQ(made->appName(), c.expectedApp);
    }

    // The workspace name is still set, so the fallback pair is now half complete. That is refused
    // with an error, while a pair given in full still succeeds.
    RIRavaRodidirov::AppConstants::setAppLinkName(std::nullopt);
    auto refused = ComponentDetail::make("jane", std::nullopt, "Leads", std::nullopt, std::nullopt);
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error()->localizedDescription(), "App owner and app linkname cannot be nil");
    EXPECT_TRUE(ComponentDetail::make("jane", "crm", "Leads", std::nullopt, std::nullopt).hasValue());
}

TEST_F(EntryTest, ComponentEntriesAskTheDispatcherForTheirType) {
    using Entry = std::function<KQUIService::ScreenPtr(const ComponentDetail&)>;
    struct Case {
        Entry entry;
        ComponentType type;
        const char* module;
    };
    // Pivot chart and pivot table share one module name, so only the component type tells these
    // two rows apart.
    const Case cases[] = {
        {KQUIService::getViewControllerForCalendar, ComponentType::calendar,
         "CalendarRouter.createCalendarModule"},
        {KQUIService::getViewControllerForPage, ComponentType::page, "OMLPageRouter.createModule"},
        {KQUIService::getViewControllerForHTMLPage, ComponentType::htmlPage, "HtmlPageRouter.createModule"},
        {KQUIService::getViewControllerForPivotChart, ComponentType::pivotChart, "PivotViewController"},
        {KQUIService::getViewControllerForPivotTable, ComponentType::pivotTable, "PivotViewController"},
        {KQUIService::getViewControllerForMap, ComponentType::map, "MapsRouter.createMapsModule"},
        {KQUIService::getViewControllerForKanban, ComponentType::kanban, "KanbanRouter.createModule"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        auto screen = c.entry(detail(std::nullopt, "Leads board"));
        // The HTML page is built; the others are still placeholders.
        const bool built = dynamic_cast<plexora::HtmlPageViewController*>(screen.get());
        // A built screen has no module name to compare; for the HTML row the name in the table
        // serves only as the trace label.
        if (!built) {
            EXPECT_EQ(placeholder(screen).moduleName(), c.module);
        }
        const auto component = componentOf(screen);
        EXPECT_EQ(component.type(), c.type);
        EXPECT_EQ(component.displayName(), "Leads board");
        EXPECT_EQ(component.workSpaceName(), "jane");
        EXPECT_EQ(component.appLinkName(), "crm");
        // The detail carries neither colour nor layout, so these two values are the defaults of
        // the application made for the component.
        EXPECT_EQ(component.application().foregroundColor, "#ffffff");
        EXPECT_EQ(component.application().layout, RIRavaRodidirov::ApplicatioLayout::oneColumn);
        // The report arguments exist on placeholders only, so the built page is done at this
        // point.
        if (built) continue;
        auto arguments = placeholder(screen).argumentsAs<ReportModuleArguments>();
        ASSERT_TRUE(arguments);
        EXPECT_FALSE(arguments->hasPreloadedReport);
        EXPECT_FALSE(arguments->reportURLString.has_value());
    }
    // No display name was given here, so the component's own name takes its place.
    EXPECT_EQ(componentOf(KQUIService::getViewControllerForMap(detail())).displayName(), "Leads");
    EXPECT_TRUE(KQUIService::hasRegisteredIconFonts());
}

TEST_F(EntryTest, ApprovalEntriesUseOnlyTheApplicationsNames) {
    // The display name "CRM" and the bottom bar layout are set so that host differs from a minimal
    // application. The comparison at the end of the loop can then show that neither reaches the
    // component.
    auto host = RIRavaRodidirov::Application::minimal("jane", "crm", std::string("CRM"));
    host.layout = RIRavaRodidirov::ApplicatioLayout::bottomBar;
    struct Case {
        KQUIService::ScreenPtr screen;
        const char* linkName;
        const char* displayName;
        ComponentType type;
    };
    // The entries run while this table is filled, so all screens exist before the first check.
    const Case cases[] = {
        {KQUIService::getViewControllerForApprovalPendings(host), "kq_pending", "Pending Tasks",
         ComponentType::pendingApprovals},
        {KQUIService::getViewControllerForApprovalCompleted(host), "kq_completed", "Completed Tasks",
         ComponentType::completedApprovals},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeholder(c.screen).moduleName(), "ApprovalListRouter.createModule");
        const auto component = componentOf(c.screen);
        EXPECT_EQ(component.linkName(), c.linkName);
        EXPECT_EQ(component.displayName(), c.displayName);
        EXPECT_EQ(component.type(), c.type);
        EXPECT_EQ(component.application(), RIRavaRodidirov::Application::minimal("jane", "crm"));
    }
}

// One query takes two routes. The embed parameters get "a=b+c" untouched in both their forms,
// while the component's openUrlInfo gets the converted "a=b%20c" and its decoded "a=b c".
TEST_F(EntryTest, FormEntryHandsTheRawQueryToTheEmbedParameters) {
    auto hostDelegate = std::make_shared<HostFormDelegate>();
    auto screen = KQUIService::getViewControllerForForm(detail("a=b+c"), hostDelegate);
    EXPECT_EQ(placeholder(screen).moduleName(), "FormRouter.createFormModule");
    auto arguments = placeholder(screen).argumentsAs<FormModuleArguments>();
    ASSERT_TRUE(arguments);
    ASSERT_TRUE(arguments->embedProperties.has_value());
    EXPECT_EQ(arguments->embedProperties->paramString(), "a=b+c");
    EXPECT_EQ(arguments->embedProperties->nonDecodedParamString(), "a=b+c");
    EXPECT_EQ(arguments->component->type(), ComponentType::form);
    EXPECT_EQ(arguments->component->openUrlInfo()->queryString, "a=b c");
    EXPECT_EQ(arguments->component->openUrlInfo()->encodedQueryString, "a=b%20c");
    EXPECT_EQ(arguments->accessType, RIRavaRodidirov::FormAccessType::newRecord);
    EXPECT_EQ(arguments->mode, FormUIMode::normal);
    EXPECT_FALSE(arguments->forceDismissalOnSubmit);
    // The pointer from lock() is released at the end of this statement, so it does not add to the
    // count checked next.
    EXPECT_EQ(arguments->sdkDelegate.lock(), hostDelegate);
    // Kept weakly: the host owns its delegate.
    EXPECT_EQ(hostDelegate.use_count(), 1);

    // Without a query there are no embed properties either, and a null delegate is accepted: the
    // weak pointer simply has nothing to lock.
    auto plain = placeholder(KQUIService::getViewControllerForForm(detail(), nullptr))
                     .argumentsAs<FormModuleArguments>();
    EXPECT_FALSE(plain->embedProperties.has_value());
    EXPECT_FALSE(plain->component->openUrlInfo().has_value());
    EXPECT_TRUE(plain->sdkDelegate.expired());
}

TEST_F(EntryTest, ReportEntryBuildsTheListingAndSendsPropertiesOnlyWhenGiven) {
    // Gives null when the screen is of neither class or its presenter is of another one. The
    // pointer does not own the presenter, so callers keep the screen in a local variable while
    // they use it.
    auto presenterOf = [](const KQUIService::ScreenPtr& screen) -> plexora::QuickViewPresenter* {
        // A tablet gets the tablet screen, the others the phone's.
        if (auto* tablet = dynamic_cast<plexora::IPadQuickViewController*>(screen.get()))
            return dynamic_cast<plexora::QuickViewPresenter*>(tablet->presenter().get());
        auto* listing = dynamic_cast<plexora::QuickViewController*>(screen.get());
        return listing ? dynamic_cast<plexora::QuickViewPresenter*>(listing->presenter().get()) : nullptr;
    };
    for (auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad,
                       UIKit::UIUserInterfaceIdiom::mac}) {
        // Has to come before the entry is called, because the entry picks the screen class for the
        // current idiom.
        setIdiom(idiom);
        auto screen = KQUIService::getViewControllerForReport(detail("x=1"), std::nullopt);
        auto* presenter = presenterOf(screen);
        ASSERT_TRUE(presenter);
        EXPECT_FALSE(presenter->embedProperties());
        EXPECT_EQ(presenter->component().type(), ComponentType::report);
        EXPECT_EQ(presenter->component().openUrlInfo()->queryString, "x=1");
    }
    // The loop leaves the idiom at mac, so it is set again for the remaining checks.
    setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    auto withProperties = KQUIService::getViewControllerForReport(
        detail(), ReportViewProperties({ReportViewProperties::ViewItem::search}, true));
    auto* presenter = presenterOf(withProperties);
    ASSERT_TRUE(presenter && presenter->embedProperties());
    // One listed view item still yields eleven attributes, so the set holds more than the items
    // named by the host.
    EXPECT_EQ(presenter->embedProperties()->attributes().size(), 11u);
    // The second constructor argument arrives here. value_or makes a missing value fail just as
    // false would.
    EXPECT_TRUE(presenter->shouldCacheResponse().value_or(false));
    // Only the listed part shows.
    EXPECT_TRUE(presenter->displayFlags().allowSearch);
    EXPECT_FALSE(presenter->displayFlags().showTitle);
}

TEST_F(EntryTest, NotificationEntries) {
    EXPECT_EQ(KQUIService::getNotificaticationsViewController()->className(), "NotificationViewController");
    RIRavaRodidirov::KQNotification notification;
    notification.notificationID = "n1";
    notification.message = "Lead assigned";
    auto screen = KQUIService::getNotificationController(notification);
    EXPECT_EQ(screen->className(), "NotificationLaunchRoutingViewController");
}

TEST_F(EntryTest, ConfigureKeepsTheLastDelegateAndConfiguresTheCore) {
    auto first = std::make_shared<HostDelegate>();
    auto second = std::make_shared<HostDelegate>();
    plexora::Plexora::configure(first);
    EXPECT_EQ(KQUIService::delegate(), first);
    // Configuring again replaces the first delegate and must let go of it; otherwise its count
    // below would be 2 instead of 1.
    plexora::Plexora::configure(second);
    EXPECT_EQ(KQUIService::delegate(), second);
    EXPECT_EQ(RIRavaRodidirov::Plexora::delegate(), second);
    EXPECT_FALSE(second->shouldShowNotificationBellIconInSlidingPaneView());
    // The slot holds the delegate strongly; the core only weakly.
    EXPECT_EQ(first.use_count(), 1);
    // One reference is the local variable and the other is the slot.
    EXPECT_EQ(second.use_count(), 2);
}

TEST_F(EntryTest, ApplicationAndSectionListEntriesWrapTheirScreens) {
    auto host = RIRavaRodidirov::Application::minimal("jane", "crm");
    // The argument type picks the overload: an application gives a section list screen under a
    // visible navigation bar, a SectionList gives the screen of its layout with the bar hidden.
    auto applicationNavigation = KQUIService::getViewController(host);
    EXPECT_FALSE(applicationNavigation->isNavigationBarHidden());
    ASSERT_EQ(applicationNavigation->viewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SectionListViewController>(
        applicationNavigation->viewControllers().front()));

    auto app = application();
    app.layout = RIRavaRodidirov::ApplicatioLayout::bottomBar;
    RIRavaRodidirov::SectionList list(app, {}, std::nullopt, false);
    auto listNavigation = KQUIService::getViewController(list);
    EXPECT_TRUE(listNavigation->isNavigationBarHidden());
    ASSERT_EQ(listNavigation->viewControllers().size(), 1u);
    EXPECT_EQ(listNavigation->viewControllers().front()->className(), "BottomBarViewController");
    // The entry's interactor leaves its server fetch to the shell, which asks once
    // and keeps the answer.
    EXPECT_EQ(server->requests, std::vector<std::string>{"list jane/crm cache=yes"});
}

}  // namespace
