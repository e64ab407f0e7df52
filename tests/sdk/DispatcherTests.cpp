/*
 * Checks which screen each component type opens, alone or inside a page, on phone and tablet, and
 * what is handed to that screen. Some modules are real controllers here and others are
 * placeholders that record a module name and its arguments. A helper turns both into one arguments
 * structure, so most tests can dispatch a component and compare plain fields. Delegates are held
 * weakly by the arguments, so the fixture or the test has to keep them alive until the comparison.
 */
#include "Html/HtmlPageViewController.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "SDKFixture.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Dispatcher/SectionListUtil.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/ComponentData.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::Component;
using RIRavaRodidirov::ComponentData;
using RIRavaRodidirov::ComponentOpenUrlInfo;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::FormAccessType;

namespace {

// The delegates have no behaviour; they differ only in the protocols they implement, which is what
// the dispatcher has to go by when it passes them on.
class FormOnlyDelegate final : public FormModuleDelegate {};
class ReportOnlyDelegate final : public ReportModuleDelegate {};
class BothDelegate final : public FormModuleDelegate, public ReportModuleDelegate {};
class UIDelegate final : public ComponentUIDelegate {};
// Has no controller behind it; the tests compare the router's identity only.
class Router final : public URLRouterProtocol {
public:
    UIKit::UIViewController* viewController() override { return nullptr; }
};
class Notifications final : public SectionListNotificationProtocol {
public:
    void enableNotification(bool, const std::string&) override {}
};

// Supplies the collaborators that are the same in each dispatch, so a test names just the
// component and whatever it varies.
class DispatcherTest : public SDKFixture {
protected:
    // Opens a component on its own. Preloaded data and a module delegate are optional, and the
    // notification protocol is passed along.
    std::shared_ptr<UIKit::UIViewController> dispatch(const Component& component,
                                                      const std::optional<ComponentData>& data = std::nullopt,
                                                      const Foundation::AnyObject& moduleDelegate = {}) {
        return SectionListUtil::componentController(component, data, moduleDelegate, ui, router,
                                                    notifications);
    }
    // Opens a component as part of a page. It takes embed parameters, and there is no place for
    // the notification protocol in this call.
    std::shared_ptr<UIKit::UIViewController> dispatchInPage(
        const Component& component, const std::optional<OMLKit::EmbedProperties>& embed,
        const std::optional<ComponentData>& data = std::nullopt,
        const Foundation::AnyObject& moduleDelegate = {}) {
        return SectionListUtil::pageComponentController(component, data, embed, moduleDelegate, ui, router);
    }
    // Gives the arguments a screen was made with. Placeholders hold them directly; for built
    // screens they are gathered again from the controller and its presenter, so a test need not
    // know which of the two it got. Fields a built screen does not expose keep their defaults.
    template <typename T>
    static std::shared_ptr<const T> arguments(const std::shared_ptr<UIKit::UIViewController>& screen) {
        // The built screens handled below belong to report arguments, so for form arguments this
        // block is left out and the screen must be a placeholder.
        if constexpr (std::is_same_v<T, ReportModuleArguments>) {
            // A built report listing: what its module was made with.
            if (auto* listing = dynamic_cast<plexora::QuickViewController*>(screen.get())) {
                auto* presenter = dynamic_cast<plexora::QuickViewPresenter*>(listing->presenter().get());
                if (!presenter) return nullptr;
                auto made = std::make_shared<ReportModuleArguments>();
                made->component = presenter->component();
                // Copied only when present, so that "no parameters" stays distinguishable from
                // empty ones.
                if (presenter->embedProperties()) made->embedProperties = *presenter->embedProperties();
                made->componentUIDelegate = listing->componentUIDelegate();
                made->delegate = presenter->moduleDelegate();
                made->notificationDelegate = presenter->notificationDelegate();
                // A report in the state stands for preloaded data only as long as the presenter
                // has not loaded one itself, so the arguments should be read right after the
                // dispatch.
                made->hasPreloadedReport = presenter->state().report.has_value();
                return made;
            }
            // A built record summary: the same.
            if (auto* detail = dynamic_cast<plexora::DetailViewController*>(screen.get())) {
                auto* presenter = dynamic_cast<plexora::DetailViewPresenter*>(detail->presenter().get());
                if (!presenter) return nullptr;
                // Component, parameters, record and view configuration are filled in; the
                // delegates stay at their defaults for this screen.
                auto made = std::make_shared<ReportModuleArguments>();
                made->component = presenter->component();
                if (presenter->embedProperties()) made->embedProperties = *presenter->embedProperties();
                made->recordID = presenter->recordID();
                made->viewConfiguration = detail->viewConfiguration();
                return made;
            }
            // A built HTML page takes its component alone.
            if (auto* htmlPage = dynamic_cast<plexora::HtmlPageViewController*>(screen.get())) {
                auto made = std::make_shared<ReportModuleArguments>();
                made->component = htmlPage->component();
                return made;
            }
        }
        // Reached by screens that are placeholders. If the stored arguments are of another kind
        // the failure is recorded and null is returned.
        auto typed = placeholder(screen).argumentsAs<T>();
        if (!typed) ADD_FAILURE() << "arguments of another kind";
        return typed;
    }

    // Members rather than temporaries: the arguments keep only weak references, and these would
    // have expired before a test could lock them.
    std::shared_ptr<UIDelegate> ui = std::make_shared<UIDelegate>();
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<Notifications> notifications = std::make_shared<Notifications>();
};

TEST_F(DispatcherTest, EveryComponentTypeOpensItsScreenOnPhoneAndTablet) {
    // The names are module names as a placeholder reports them. For types whose screen is really
    // built, the phone name only selects which branch of the loop checks it.
    struct Case {
        ComponentType type;
        const char* phone;
        const char* tablet;
    };
    const Case cases[] = {
        {ComponentType::form, "FormRouter.createFormModule", "FormRouter.createFormModule"},
        {ComponentType::report, "QuickViewRouter.createReportModule",
         "QuickViewRouter.createiPadReportModule"},
        {ComponentType::calendar, "CalendarRouter.createCalendarModule",
         "CalendarRouter.createCalendarModule"},
        {ComponentType::page, "OMLPageRouter.createModule", "OMLPageRouter.createModule"},
        {ComponentType::htmlPage, "HtmlPageRouter.createModule", "HtmlPageRouter.createModule"},
        {ComponentType::recordSummary, "DetailViewRouter.createRecordSummaryModule",
         "DetailViewRouter.createRecordSummaryModule"},
        {ComponentType::spreadsheetReport, "QuickViewRouter.createReportModule",
         "QuickViewRouter.createiPadReportModule"},
        {ComponentType::gridReport, "QuickViewRouter.createReportModule",
         "QuickViewRouter.createiPadReportModule"},
        {ComponentType::pivotChart, "PivotViewController", "PivotViewController"},
        {ComponentType::pivotTable, "PivotViewController", "PivotViewController"},
        {ComponentType::map, "MapsRouter.createMapsModule", "MapsRouter.createMapsModule"},
        {ComponentType::timeline, "CalendarRouter.createCalendarModule",
         "CalendarRouter.createCalendarModule"},
        {ComponentType::kanban, "KanbanRouter.createModule", "KanbanRouter.createModule"},
        {ComponentType::pendingApprovals, "ApprovalListRouter.createModule",
         "ApprovalListRouter.createModule"},
        {ComponentType::completedApprovals, "ApprovalListRouter.createModule",
         "ApprovalListRouter.createModule"},
        {ComponentType::reportLauncher, "ReportLaunchRouter.createModule", "ReportLaunchRouter.createModule"},
    };
    // The table has 16 rows, and the one type left out, empty, is checked at the end of the loop.
    // A newly added component type stops the build here until it gets a row.
    static_assert(std::size(cases) + 1 == RIRavaRodidirov::componentTypeCount);
    for (auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        // Set before dispatching, because the idiom decides which listing is built.
        setIdiom(idiom);
        const bool tablet = idiom == UIKit::UIUserInterfaceIdiom::pad;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(RIRavaRodidirov::raw(c.type)) + (tablet ? " tablet" : " phone"));
            const auto component = make("Item", c.type);
            // Each type is opened both ways, since the standalone and the page call are separate
            // entry points that must agree on the module.
            auto screen = dispatch(component);
            auto page = dispatchInPage(component, std::nullopt);
            // True for report, spreadsheetReport and gridReport, which share one listing. Its
            // controller class depends on the idiom, so the class is checked in place of a module
            // name.
            if (std::string(c.phone).starts_with("QuickViewRouter")) {
                // The report listing is built: its screen for the idiom, showing the component.
                for (const auto& built : {screen, page}) {
                    // Phone and tablet listings are different classes, but their presenters share
                    // a protocol; after this the check of the shown component is the same for
                    // both.
                    std::shared_ptr<plexora::QuickViewPresenterProtocol> shown;
                    if (tablet) {
                        auto* listing = dynamic_cast<plexora::IPadQuickViewController*>(built.get());
                        ASSERT_TRUE(listing);
                        shown = listing->presenter();
                    } else {
                        auto* listing = dynamic_cast<plexora::QuickViewController*>(built.get());
                        ASSERT_TRUE(listing);
                        shown = listing->presenter();
                    }
                    auto* presenter = dynamic_cast<plexora::QuickViewPresenter*>(shown.get());
                    ASSERT_TRUE(presenter);
                    EXPECT_EQ(presenter->component().linkName(), "Item");
                }
                // Built screens are not placeholders, so the module name checks below must be
                // skipped for them.
                continue;
            }
            if (std::string(c.phone).starts_with("HtmlPageRouter")) {
                // The HTML page is built: its screen.
                for (const auto& built : {screen, page})
                    EXPECT_TRUE(dynamic_cast<plexora::HtmlPageViewController*>(built.get()));
                continue;
            }
            if (std::string(c.phone).starts_with("DetailViewRouter")) {
                // The record summary is built: its detail screen.
                for (const auto& built : {screen, page}) {
                    auto* detail = dynamic_cast<plexora::DetailViewController*>(built.get());
                    ASSERT_TRUE(detail);
                    auto* presenter = dynamic_cast<plexora::DetailViewPresenter*>(detail->presenter().get());
                    ASSERT_TRUE(presenter);
                    EXPECT_EQ(presenter->component().linkName(), "Item");
                }
                continue;
            }
            // From here on the screen is a placeholder and is compared with the name for the
            // current idiom.
            EXPECT_EQ(placeholder(screen).moduleName(), tablet ? c.tablet : c.phone);
            EXPECT_EQ(placeholder(screen).arguments()->component->linkName(), "Item");
            EXPECT_EQ(placeholder(page).moduleName(), tablet ? c.tablet : c.phone);
        }
        for (auto screen : {dispatch(make("Blank", ComponentType::empty)),
                            dispatchInPage(make("Blank", ComponentType::empty), std::nullopt)}) {
            ASSERT_TRUE(screen);
            // An empty component still gives a screen, not null. The exact class name shows it is
            // a bare controller, and the cast below rules out a placeholder.
            EXPECT_EQ(screen->className(), "UIViewController");
            EXPECT_FALSE(dynamic_cast<PlaceholderViewController*>(screen.get()));
        }
    }
}

TEST_F(DispatcherTest, FormsAddOrEditByTheRecordInTheirOpenUrlInfo) {
    // The name and two titles are all different, so the display name shows which of them was
    // chosen.
    Component form(application(), "Lead", "Lead", ComponentType::form, false, {}, std::nullopt,
                   std::string("New Lead"), std::string("Edit Lead"));
    auto add = arguments<FormModuleArguments>(dispatch(form));
    // With no open-URL info there is no record, so the form is for adding and shows its "New Lead"
    // title instead of "Lead".
    EXPECT_EQ(add->component->displayName(), "New Lead");
    EXPECT_EQ(add->accessType, FormAccessType::newRecord);
    EXPECT_FALSE(add->recordLinkId.has_value());
    EXPECT_FALSE(add->viewLinkName.has_value());
    EXPECT_EQ(add->mode, FormUIMode::normal);
    EXPECT_FALSE(add->embedProperties.has_value());
    EXPECT_EQ(add->componentUIDelegate.lock(), ui);
    EXPECT_EQ(add->parentRouter.lock(), router);

    // The record in the open-URL info is what turns adding into editing. Record 42 and its view
    // All_Leads travel on, and the title changes to "Edit Lead".
    form.setOpenUrlInfo(ComponentOpenUrlInfo(std::nullopt, RIRavaRodidirov::RecordInfo{"42", "All_Leads"},
                                             std::nullopt, std::nullopt, false));
    auto edit = arguments<FormModuleArguments>(dispatch(form));
    EXPECT_EQ(edit->component->displayName(), "Edit Lead");
    EXPECT_EQ(edit->accessType, FormAccessType::editRecord);
    EXPECT_EQ(edit->recordLinkId, "42");
    EXPECT_EQ(edit->viewLinkName, "All_Leads");

    OMLKit::EmbedProperties embed("name=Ann", "name=Ann");
    // The same form, still carrying record 42, opened in a page with parameters: it is compact and
    // adds a record, because a page does not switch to editing here.
    auto inPage = arguments<FormModuleArguments>(dispatchInPage(form, embed));
    EXPECT_EQ(inPage->accessType, FormAccessType::newRecord);
    EXPECT_EQ(inPage->mode, FormUIMode::compact);
    ASSERT_TRUE(inPage->embedProperties.has_value());
    EXPECT_EQ(inPage->embedProperties->paramString(), "name=Ann");
    // The page's parameters replace the component's own open-URL info, record included.
    EXPECT_EQ(inPage->component->openUrlInfo()->queryString, "name=Ann");
    EXPECT_FALSE(inPage->recordLinkId.has_value());

    // Without page parameters nothing replaces the component's own info, so record 42 and its view
    // still arrive. The access type stays newRecord all the same, unlike in the standalone
    // dispatch.
    auto inPageWithRecord = arguments<FormModuleArguments>(dispatchInPage(form, std::nullopt));
    EXPECT_EQ(inPageWithRecord->accessType, FormAccessType::newRecord);
    EXPECT_EQ(inPageWithRecord->recordLinkId, "42");
    EXPECT_EQ(inPageWithRecord->viewLinkName, "All_Leads");
}

TEST_F(DispatcherTest, ModuleDelegatesReachOnlyTheModulesThatUnderstandThem) {
    // Kept in locals because the typed delegate of the arguments is weak; one made inside the call
    // would have expired before lock().
    auto formOnly = std::make_shared<FormOnlyDelegate>();
    auto reportOnly = std::make_shared<ReportOnlyDelegate>();
    auto both = std::make_shared<BothDelegate>();

    EXPECT_EQ(arguments<FormModuleArguments>(dispatch(make("F", ComponentType::form), std::nullopt, formOnly))
                  ->delegate.lock(),
              formOnly);
    // A delegate that does not speak the module's protocol is left out quietly: the screen still
    // opens, with no delegate.
    EXPECT_TRUE(
        arguments<ReportModuleArguments>(dispatch(make("R", ComponentType::report), std::nullopt, formOnly))
            ->delegate.expired());
    EXPECT_EQ(
        arguments<ReportModuleArguments>(dispatch(make("R", ComponentType::report), std::nullopt, reportOnly))
            ->delegate.lock(),
        reportOnly);
    EXPECT_TRUE(
        arguments<FormModuleArguments>(dispatch(make("F", ComponentType::form), std::nullopt, reportOnly))
            ->delegate.expired());
    EXPECT_EQ(
        arguments<ReportModuleArguments>(dispatch(make("C", ComponentType::calendar), std::nullopt, both))
            ->delegate.lock(),
        std::shared_ptr<ReportModuleDelegate>(both));

    const auto kanban = make("K", ComponentType::kanban);
    // Kanban also has an untyped delegate slot. Opened alone it takes only a report delegate, so
    // the form delegate leaves the slot empty.
    EXPECT_FALSE(arguments<ReportModuleArguments>(dispatch(kanban, std::nullopt, formOnly))->moduleDelegate);
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatch(kanban, std::nullopt, reportOnly))->moduleDelegate,
              Foundation::ObjectIdentity(reportOnly));
    // Opened in a page, kanban takes the delegate without looking at its type, so the same form
    // delegate now arrives.
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatchInPage(kanban, std::nullopt, std::nullopt, formOnly))
                  ->moduleDelegate,
              Foundation::ObjectIdentity(formOnly));
    // The launcher and the listings get the delegate as their configurator, whatever it is.
    EXPECT_EQ(arguments<ReportModuleArguments>(
                  dispatch(make("L", ComponentType::reportLauncher), std::nullopt, formOnly))
                  ->moduleDelegate,
              Foundation::ObjectIdentity(formOnly));
}

TEST_F(DispatcherTest, PreloadedDataReachesOnlyTheModuleOfItsKind) {
    using RIRavaRodidirov::CalendarReport;
    using RIRavaRodidirov::KanbanReport;
    using RIRavaRodidirov::ListReport;
    using RIRavaRodidirov::MapReport;
    // One set of data for each kind of report, plus a pivot that is just an address and a
    // component. The tests below pair them with matching and foreign component types.
    const ComponentData list(ComponentData::Report(ListReport{}));
    const ComponentData calendar(ComponentData::Report(CalendarReport{"Cal"}));
    const ComponentData map(ComponentData::Report(MapReport{"Map"}));
    const ComponentData kanban(ComponentData::Report(KanbanReport{"Board"}));
    const ComponentData pivot(
        ComponentData::Pivot{"https://example.invalid/pivot/1", make("P", ComponentType::pivotChart)});
    struct Case {
        ComponentType type;
        // A reference, so the data objects above have to outlive the table.
        const ComponentData& data;
        bool preloaded;
    };
    // The data's kind must fit the module, not the exact type: a grid report accepts list data and
    // a timeline accepts calendar data. Data of another kind is ignored, and the screen opens as
    // if none had been given.
    const Case cases[] = {
        {ComponentType::report, list, true},       {ComponentType::report, calendar, false},
        {ComponentType::gridReport, list, true},   {ComponentType::calendar, calendar, true},
        {ComponentType::timeline, calendar, true}, {ComponentType::calendar, list, false},
        {ComponentType::map, map, true},           {ComponentType::map, kanban, false},
        {ComponentType::kanban, kanban, true},     {ComponentType::kanban, pivot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RIRavaRodidirov::raw(c.type));
        EXPECT_EQ(arguments<ReportModuleArguments>(dispatch(make("X", c.type), c.data))->hasPreloadedReport,
                  c.preloaded);
    }
    // The pivot data was made with a chart component but is given to a pivot table, and its
    // address is still used, so chart and table share one kind of data.
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatch(make("P", ComponentType::pivotTable), pivot))
                  ->reportURLString,
              "https://example.invalid/pivot/1");
    // List data holds no pivot address, so the field stays absent instead of becoming empty text.
    EXPECT_FALSE(arguments<ReportModuleArguments>(dispatch(make("P", ComponentType::pivotChart), list))
                     ->reportURLString.has_value());
}

TEST_F(DispatcherTest, CalendarsOpenAtTheirDateElseNow) {
    // Moves the fixture's clock, so the expected time differs from the starting one. The equality
    // with now() needs a clock that stands still between the dispatch and the check.
    advance(1000);
    auto undated = make("Cal", ComponentType::calendar);
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatch(undated))->initialDate, Foundation::Date::now());
    // Works on a copy, so the component without any calendar info is left unchanged. Info that is
    // present but has no date has to count like no info.
    auto emptyInfo = undated;
    emptyInfo.setCalendarInfo(RIRavaRodidirov::CalendarComponentInfo{});
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatch(emptyInfo))->initialDate, Foundation::Date::now());
    // A timeline opens through the same calendar module, so its date has to be carried over in the
    // same way.
    auto dated = make("Timeline", ComponentType::timeline);
    dated.setCalendarInfo(RIRavaRodidirov::CalendarComponentInfo{Foundation::Date{1700000000}});
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatch(dated))->initialDate, Foundation::Date{1700000000});
}

TEST_F(DispatcherTest, PageVariantHandsEmbedParametersOnAndDropsTheNotificationProtocol) {
    OMLKit::EmbedProperties embed("status=Open", "status=Open");
    // getsEmbed tells whether the module receives the parameters as an argument of its own.
    // Modules that do not can still find them in their component's open-URL info.
    struct Case {
        ComponentType type;
        bool getsEmbed;
    };
    const Case cases[] = {
        {ComponentType::report, true},
        {ComponentType::calendar, true},
        {ComponentType::recordSummary, true},
        {ComponentType::pivotChart, true},
        {ComponentType::map, true},
        {ComponentType::kanban, true},
        {ComponentType::reportLauncher, true},
        {ComponentType::page, false},
        {ComponentType::htmlPage, false},
        {ComponentType::pendingApprovals, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RIRavaRodidirov::raw(c.type));
        // Dispatched through the page call, then again alone without parameters, so that a
        // difference can only come from the page.
        auto inPage = arguments<ReportModuleArguments>(dispatchInPage(make("X", c.type), embed));
        EXPECT_EQ(inPage->embedProperties.has_value(), c.getsEmbed);
        EXPECT_TRUE(inPage->notificationDelegate.expired());
        // This holds for each row, also where getsEmbed is false: the query is written into the
        // component itself before the module is chosen.
        EXPECT_EQ(inPage->component->openUrlInfo()->queryString, "status=Open");
        auto alone = arguments<ReportModuleArguments>(dispatch(make("X", c.type)));
        EXPECT_FALSE(alone->embedProperties.has_value());
    }
    // The counterpart to the page case above: a listing opened alone does get the notification
    // protocol.
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatch(make("R", ComponentType::report)))
                  ->notificationDelegate.lock(),
              notifications);
    // Only a page embedded in another page reports to the screen around it.
    EXPECT_TRUE(arguments<ReportModuleArguments>(dispatch(make("P", ComponentType::page)))
                    ->componentUIDelegate.expired());
    // The same page component, opened inside another page, now receives the UI delegate it was
    // denied when opened alone.
    EXPECT_EQ(arguments<ReportModuleArguments>(dispatchInPage(make("P", ComponentType::page), embed))
                  ->componentUIDelegate.lock(),
              ui);
    // Cast to the real controller, because the view configuration and presenter are to be read
    // from the screen itself.
    auto summary = std::dynamic_pointer_cast<plexora::DetailViewController>(
        dispatch(make("S", ComponentType::recordSummary)));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->viewConfiguration(), DetailViewConfiguration{});
    auto* summaryPresenter = dynamic_cast<plexora::DetailViewPresenter*>(summary->presenter().get());
    ASSERT_TRUE(summaryPresenter);
    // The component carries no record in its open-URL info, so the presenter must start without a
    // record ID.
    EXPECT_FALSE(summaryPresenter->recordID().has_value());
}

}  // namespace
