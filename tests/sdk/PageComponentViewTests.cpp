// A form embedded in a page element: a component naming a record opens that
// record's edit form, any other form a new record; either way the element is
// the form's module delegate and its handle on the page, the page hears
// "loaded" once, and the element's height follows the form unless the page
// fixes it.

#include "SDKFixture.h"

#include "Html/PageComponentBarButtonView.h"
#include "Html/PageComponentLoadingController.h"
#include "Html/PageComponentNavigationBar.h"
#include "Html/PageComponentView.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/Views/ContentLabelViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "Report/ReportEnums.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/SectionList.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace {

using namespace plexora;
namespace RR = RIRavaRodidirov;

// Stands in for the page and records what the element tells it. Counters and lists are kept
// instead of flags, so a test can show that something was reported exactly once.
class Host final : public PageComponentDelegate {
public:
    // Reads the field at each call, so a test can reset the controller to play a page that has
    // nothing to mount into.
    std::shared_ptr<UIKit::UIViewController> parentController() override { return controller; }
    void didFinishLoad(PageComponentView&) override { ++finished; }
    void didSubmitComponent(const RR::ComponentInfo& info) override {
        submitted.push_back(info.componentLinkName);
    }
    void reportUpdated(const ReportServiceOperations&,
                       const std::optional<RR::Component>& component) override {
        // An update without a component is recorded as an empty string, so the call itself still
        // leaves a trace.
        updatedReports.push_back(component ? component->linkName() : "");
    }
    void executeIframe(const std::vector<RR::OpenUrlTask>& tasks) override { iframeTasks += tasks.size(); }
    bool isOnlyOneComponentPresent() override { return false; }

    std::shared_ptr<UIKit::UIViewController> controller = UIKit::UIViewController::make();
    // Counts across every element that shares this host; tests that place several in a loop set it
    // back to zero between them.
    int finished = 0;
    std::vector<std::string> submitted;
    std::vector<std::string> updatedReports;
    std::size_t iframeTasks = 0;
};

class PageComponentViewTest : public SDKFixture {
protected:
    // The base runs first because the server used here is the fixture's. With this list cached,
    // "Add_Lead" can be resolved without a request; tests that want to catch an element while it
    // is loading clear the cache first.
    void SetUp() override {
        SDKFixture::SetUp();
        server->cached = RR::SectionList(
            application(),
            {RR::Section("Leads", "Leads", {}, false, {make("Add_Lead", RR::ComponentType::form)})},
            std::nullopt, false);
    }
    // The record alone decides between an edit form and a new one; the link name and types are the
    // same in both cases.
    static RR::ComponentInfo leadForm(std::optional<RR::RecordInfo> record,
                                      std::optional<std::string> query) {
        RR::ComponentInfo info;
        info.appOwner = application().appOwnerName;
        info.applinkName = application().appLinkName;
        info.componentLinkName = "Add_Lead";
        info.type = RR::ComponentType::form;
        info.predictedComponentType = RR::PredictedComponentType::form;
        info.queryString = std::move(query);
        info.recordEditInfo = std::move(record);
        return info;
    }
    // Makes the element, puts it in the host's view and settles, so callers see the finished
    // state. Tests that look at the state between those steps spell them out instead. Without a
    // height no rule is passed at all, which is not the same as a fixed height of zero.
    std::shared_ptr<PageComponentView> embed(const RR::ComponentInfo& info, std::optional<double> height) {
        std::optional<OMLKit::ComponentHeightProperty> rule;
        if (height) rule = OMLKit::ComponentHeightProperty::fixed(*height);
        auto view = UIKit::UIView::make<PageComponentView>(
            info, std::nullopt, host, std::weak_ptr<URLRouterProtocol>(), rule, false, 0);
        host->controller->view()->addSubview(view);
        settle();
        return view;
    }
    // ASSERT macros return void and cannot be used in a function that returns a value, so a
    // missing screen is recorded as a failure and null is returned. Callers therefore assert on
    // the result before reading it.
    std::shared_ptr<const FormModuleArguments> formArguments(const PageComponentView& view) {
        EXPECT_TRUE(view.componentController()) << "no form mounted";
        if (!view.componentController()) return nullptr;
        return placeholder(view.componentController()).argumentsAs<FormModuleArguments>();
    }

    std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(PageComponentViewTest, ARecordOpensItsEditFormWithTheElementAsDelegate) {
    auto view =
        embed(leadForm(RR::RecordInfo{"42", "All_Leads"}, "name=Ann+Lee&city=K%C3%B6ln"), std::nullopt);
    auto arguments = formArguments(*view);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->accessType, RR::FormAccessType::editRecord);
    EXPECT_EQ(arguments->recordLinkId, "42");
    EXPECT_EQ(arguments->viewLinkName, "All_Leads");
    EXPECT_FALSE(arguments->bulkRecordLinkIds.has_value());
    EXPECT_FALSE(arguments->forceDismissalOnSubmit);
    EXPECT_EQ(arguments->mode, FormUIMode::compact);
    // The element is both form delegate and UI delegate through different base classes, whose
    // addresses within the object may differ, so each comparison casts to the matching base. The
    // arguments hold both weakly, so they do not keep the element alive.
    EXPECT_EQ(arguments->delegate.lock().get(), static_cast<FormModuleDelegate*>(view.get()));
    EXPECT_EQ(arguments->componentUIDelegate.lock().get(), static_cast<ComponentUIDelegate*>(view.get()));
    EXPECT_FALSE(arguments->sdkDelegate.lock());
    EXPECT_FALSE(arguments->parentRouter.lock());
    // "+" is a space once decoded and "%20" in the kept text.
    ASSERT_TRUE(arguments->embedProperties.has_value());
    EXPECT_EQ(arguments->embedProperties->paramString(), "name=Ann Lee&city=Köln");
    // "%C3%B6" is the two-byte UTF-8 form of "ö": decoded in the first text, left escaped in this
    // one.
    EXPECT_EQ(arguments->embedProperties->nonDecodedParamString(), "name=Ann%20Lee&city=K%C3%B6ln");
    // The record's query does not go on to the form.
    ASSERT_TRUE(arguments->component && arguments->component->openUrlInfo());
    EXPECT_FALSE(arguments->component->openUrlInfo()->queryString.has_value());
    // An edit form is reported loaded as it is mounted, and only once.
    EXPECT_EQ(host->finished, 1);
    view->formLoaded(nullptr);
    EXPECT_EQ(host->finished, 1);
    EXPECT_FALSE(view->dimissOnSubmit());
}

TEST_F(PageComponentViewTest, ANewRecordFormReportsLoadedWhenTheFormSaysSo) {
    auto view = embed(leadForm(std::nullopt, std::nullopt), std::nullopt);
    auto arguments = formArguments(*view);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->accessType, RR::FormAccessType::newRecord);
    EXPECT_FALSE(arguments->recordLinkId.has_value());
    EXPECT_EQ(arguments->mode, FormUIMode::compact);
    EXPECT_EQ(arguments->delegate.lock().get(), static_cast<FormModuleDelegate*>(view.get()));
    EXPECT_EQ(arguments->componentUIDelegate.lock().get(), static_cast<ComponentUIDelegate*>(view.get()));
    // Unlike an edit form, a new record form that is mounted is not yet loaded: the count stays at
    // 0 until formLoaded arrives, and the second call must not raise it to 2.
    EXPECT_EQ(host->finished, 0) << "the form has not loaded yet";
    view->formLoaded(nullptr);
    view->formLoaded(nullptr);
    EXPECT_EQ(host->finished, 1);
}

TEST_F(PageComponentViewTest, TheFormsHeightCountsOnlyWithoutAFixedOne) {
    auto following = embed(leadForm(RR::RecordInfo{"42", "All_Leads"}, std::nullopt), std::nullopt);
    auto fixed = embed(leadForm(RR::RecordInfo{"42", "All_Leads"}, std::nullopt), 300.0);
    // Both elements are told 812. The one without a rule takes it as its height, while the one
    // fixed at 300 ignores it.
    following->updateForm(812);
    fixed->updateForm(812);
    auto heightOf = [](const PageComponentView& view) {
        const auto& constraint = view.heightConstraint();
        // An inactive constraint still has a constant but no effect on layout, so it is reported
        // as -1, which cannot be mistaken for either expected height.
        return constraint && constraint->isActive() ? constraint->constant() : -1.0;
    };
    EXPECT_EQ(heightOf(*following), 812);
    EXPECT_EQ(heightOf(*fixed), 300);
}

// Nothing to mount into: the page still hears that the element has loaded.
TEST_F(PageComponentViewTest, WithoutAHostControllerNothingIsMountedAndThePageStillHearsLoaded) {
    // Cleared before the element is made, so no step of its loading finds a parent. The host then
    // has no view to offer, which is why a bare view serves as the superview.
    host->controller.reset();
    auto view =
        UIKit::UIView::make<PageComponentView>(leadForm(std::nullopt, std::nullopt), std::nullopt, host,
                                               std::weak_ptr<URLRouterProtocol>(), std::nullopt, false, 0);
    auto superview = UIKit::UIView::make();
    superview->addSubview(view);
    settle();
    EXPECT_FALSE(view->componentController());
    EXPECT_EQ(host->finished, 1);
}

// --- Kinds, heights and the bar ---------------------------------------------------------

class EmbeddedComponentTest : public PageComponentViewTest {
protected:
    // Sets only the predicted type, unlike leadForm, which also states the actual one; what gets
    // opened thus follows from the prediction, the kind and any record.
    static RR::ComponentInfo named(const std::string& linkName, RR::PredictedComponentType predicted,
                                   RR::ComponentInfo::Kind kind = RR::ComponentInfo::Kind::pageComponent) {
        RR::ComponentInfo info;
        info.appOwner = application().appOwnerName;
        info.applinkName = application().appLinkName;
        info.componentLinkName = linkName;
        info.predictedComponentType = predicted;
        info.kind = kind;
        return info;
    }
    // Like embed, but takes the height rule as it is and lets the caller say whether the component
    // is the only one on the page.
    std::shared_ptr<PageComponentView> place(const RR::ComponentInfo& info,
                                             std::optional<OMLKit::ComponentHeightProperty> height,
                                             bool single) {
        auto view = UIKit::UIView::make<PageComponentView>(
            info, std::nullopt, host, std::weak_ptr<URLRouterProtocol>(), height, single, 0);
        host->controller->view()->addSubview(view);
        settle();
        return view;
    }
    static std::optional<OMLKit::ComponentHeightProperty> fixed(double points) {
        return OMLKit::ComponentHeightProperty::fixed(points);
    }
};

TEST_F(EmbeddedComponentTest, ApprovalsOpenThePendingListOnlyForItsNames) {
    struct Case {
        std::string linkName;
        RR::ComponentType opened;
    };
    // Containing the word is not enough: "Pending_Leads" opens the completed list, as does "done".
    const std::vector<Case> cases = {{"pending", RR::ComponentType::pendingApprovals},
                                     {"KQ_Pending", RR::ComponentType::pendingApprovals},
                                     {"Pending_Leads", RR::ComponentType::completedApprovals},
                                     {"done", RR::ComponentType::completedApprovals}};
    for (const auto& c : cases) {
        auto view = place(named(c.linkName, RR::PredictedComponentType::approval), std::nullopt, false);
        // The application's list does not know the name: the server is asked and knows none either.
        server->answerComponents(std::vector<RR::Component>{});
        // place() has already settled once, so the request is waiting when the answer is given;
        // this second pass runs what the answer sets off, up to mounting the screen.
        settle();
        ASSERT_TRUE(view->componentController()) << c.linkName;
        auto arguments = placeholder(view->componentController()).argumentsAs<ModuleArguments>();
        ASSERT_TRUE(arguments && arguments->component);
        EXPECT_EQ(arguments->component->type(), c.opened) << c.linkName;
        EXPECT_EQ(host->finished, 1);
        // All cases share one host, so the count is cleared and the element taken out before the
        // next name is tried.
        host->finished = 0;
        view->removeFromSuperview();
    }
}

TEST_F(EmbeddedComponentTest, HeightsFollowTheMarkupsRule) {
    // With no rule, a single component has a height constraint that is present but switched off. A
    // report height of 120 must not switch it on, since that would shrink the screen to less than
    // the page.
    auto single = place(leadForm(std::nullopt, std::nullopt), std::nullopt, true);
    ASSERT_TRUE(single->componentController());
    ASSERT_TRUE(single->heightConstraint());
    EXPECT_FALSE(single->heightConstraint()->isActive()) << "a single component fills the page";
    single->updateReportHeight(120);
    EXPECT_FALSE(single->heightConstraint()->isActive());
    single->updateOML(640);
    EXPECT_EQ(single->heightConstraint()->constant(), 640);

    // A single component with a fixed height: a 250-point screen, and the
    // loader keeps 400 points while it loads.
    server->cached.reset();
    // Built by hand because place() would settle at once, and the loader's height has to be read
    // before that. The cleared cache keeps the load waiting for the server.
    auto fixedSingle =
        UIKit::UIView::make<PageComponentView>(leadForm(std::nullopt, std::nullopt), std::nullopt, host,
                                               std::weak_ptr<URLRouterProtocol>(), fixed(250), true, 0);
    host->controller->view()->addSubview(fixedSingle);
    ASSERT_TRUE(fixedSingle->loadingContainerHeightConstraint());
    EXPECT_EQ(fixedSingle->loadingContainerHeightConstraint()->constant(), 400);
    settle();
    // The answer brings in "Add_Lead", so the screen can be mounted: the 400 points held for the
    // loader give way to the fixed 250.
    server->answerSectionList(RR::SectionList(
        application(),
        {RR::Section("Leads", "Leads", {}, false, {make("Add_Lead", RR::ComponentType::form)})}, std::nullopt,
        false));
    settle();
    ASSERT_TRUE(fixedSingle->heightConstraint());
    EXPECT_TRUE(fixedSingle->heightConstraint()->isActive());
    EXPECT_EQ(fixedSingle->heightConstraint()->constant(), 250);
    EXPECT_FALSE(fixedSingle->loadingContainerHeightConstraint())
        << "the loader leaves once the screen is mounted";

    // A report in a page keeps its height whatever it reports.
    fixedSingle->updateReportHeight(90);
    EXPECT_EQ(fixedSingle->heightConstraint()->constant(), 250);
}

TEST_F(EmbeddedComponentTest, NothingToShowCollapsesAndReportsLoadedOnce) {
    // With no link name and an unknown type there is nothing to ask the server for. The element
    // closes up to height 0 and still reports loaded, so a page waiting for its elements is not
    // held up.
    auto view = place(named("", RR::PredictedComponentType::unknown), std::nullopt, false);
    EXPECT_FALSE(view->componentController());
    ASSERT_TRUE(view->loadingContainerHeightConstraint());
    EXPECT_EQ(view->loadingContainerHeightConstraint()->constant(), 0);
    EXPECT_EQ(host->finished, 1);
    EXPECT_TRUE(server->requests.empty()) << "nothing is looked up";
}

TEST_F(EmbeddedComponentTest, RecordSummariesNeedTheirRecord) {
    using Kind = RR::ComponentInfo::Kind;
    // The summary stands in as its recording placeholder.
    ModuleRegistry::ScopedBuilder summaryStandIn(ScreenModule::recordSummary);
    ModuleRegistry::registerModule(ScreenModule::recordSummary,
                                   ModuleRegistry::Builder<ReportModuleArguments>());
    for (const auto kind : {Kind::recordSummary, Kind::recordPrint, Kind::recordEdit}) {
        // The element shown in the previous round reports to the same host, so the count starts
        // again for each kind.
        host->finished = 0;
        auto missing =
            place(named("All_Leads", RR::PredictedComponentType::report, kind), std::nullopt, false);
        // Without a record nothing is mounted, yet loaded is reported once, as when there is
        // nothing to show.
        EXPECT_FALSE(missing->componentController());
        auto* message = firstChildOf<ContentLabelViewController>(*missing->loadingController());
        ASSERT_NE(message, nullptr) << "the loader shows the not-available text";
        EXPECT_EQ(host->finished, 1);

        auto info = named("All_Leads", RR::PredictedComponentType::report, kind);
        // The record brings its own view name. The summary opened below is "Lead_Summary", taken
        // from here, and not the "All_Leads" of the component itself.
        info.recordEditInfo = RR::RecordInfo{"42", "Lead_Summary"};
        auto shown = place(info, std::nullopt, false);
        ASSERT_TRUE(shown->componentController());
        const auto& screen = placeholder(shown->componentController());
        // The kind settles which arguments the screen gets: an edit round carries the record into
        // a form, the other two into a summary report.
        if (kind == Kind::recordEdit) {
            auto arguments = screen.argumentsAs<FormModuleArguments>();
            ASSERT_TRUE(arguments);
            EXPECT_EQ(arguments->recordLinkId, "42");
            EXPECT_EQ(arguments->accessType, RR::FormAccessType::editRecord);
        } else {
            auto arguments = screen.argumentsAs<ReportModuleArguments>();
            ASSERT_TRUE(arguments && arguments->component);
            EXPECT_EQ(arguments->component->type(), RR::ComponentType::recordSummary);
            EXPECT_EQ(arguments->component->linkName(), "Lead_Summary");
            EXPECT_EQ(arguments->recordID, "42");
            ASSERT_TRUE(arguments->viewConfiguration);
            EXPECT_TRUE(arguments->viewConfiguration->showPageNumber);
            EXPECT_FALSE(arguments->viewConfiguration->showCloseButton);
            // Summary and print open the same screen with the same settings; among the values
            // checked here, only the action tells them apart.
            EXPECT_EQ(arguments->action, kind == Kind::recordPrint ? RR::PrintOrPDFInfo::UrlAction::print
                                                                   : RR::PrintOrPDFInfo::UrlAction::none);
        }
    }
}

// Follows calls from the embedded screen in two directions: buttons and title end in the element's
// own bar, while tasks, submissions and report updates are passed on to the host.
TEST_F(EmbeddedComponentTest, TheEmbeddedScreenFillsTheBarAndReachesTheHost) {
    auto view = embed(leadForm(std::nullopt, std::nullopt), std::nullopt);
    ASSERT_TRUE(view->componentController());
    EXPECT_TRUE(view->navigationBar()->isHidden());
    PageComponentBarButtonItem drafts(nullptr, {});
    drafts.tag = 3;
    drafts.badge = 2;
    // The bar is hidden while it has nothing to show and appears once it has been given content.
    // The braces copy the item, so getButton below has to match it by something other than its
    // address.
    view->updateRightBarButtons({drafts});
    view->updateTitleItem(PageComponentTitleItem{"New lead", std::nullopt});
    EXPECT_FALSE(view->navigationBar()->isHidden());
    ASSERT_TRUE(view->getButton(drafts));
    view->titleViewSeperator(false);
    EXPECT_TRUE(view->navigationBar()->separator()->isHidden());

    // Frames mean something only after a layout pass at a real size. At zero size both edges could
    // be 0, and the comparison below would prove nothing.
    host->controller->view()->setFrame({0, 0, 390, 800});
    host->controller->view()->layoutIfNeeded();
    const auto& content = view->componentController()->view();
    EXPECT_EQ(content->frame().minY(), view->navigationBar()->frame().maxY())
        << "the screen stands under the bar";

    const RR::OpenUrlTask task{"https://example.com", RR::WindowType::sameWindow(),
                               RR::OpenUrlType(RR::UnclassifiedUrlInfo{"https://example.com", ""})};
    // The false result speaks only for the return value: the list of two tasks still reaches the
    // host, hence the count of 2.
    EXPECT_FALSE(view->executeOpenURLTaskInParent({task, task}));
    EXPECT_EQ(host->iframeTasks, 2u) << "the tasks still reach the host";
    view->formSubmissionCompleted(false);
    // The host hears the link name of the element's own component.
    EXPECT_EQ(host->submitted, (std::vector<std::string>{"Add_Lead"}));
    // Here the host gets the component that was updated, "All_Leads", and not the "Add_Lead" that
    // the element shows.
    view->reportUpdated(ReportServiceOperations{}, make("All_Leads", RR::ComponentType::report));
    EXPECT_EQ(host->updatedReports, (std::vector<std::string>{"All_Leads"}));
}

TEST_F(EmbeddedComponentTest, AnAnswerForAnEarlierLoadIsDropped) {
    // With the cache cleared the first load has to ask the server, which leaves a request open
    // when reload is called.
    server->cached.reset();
    auto view =
        UIKit::UIView::make<PageComponentView>(leadForm(std::nullopt, std::nullopt), std::nullopt, host,
                                               std::weak_ptr<URLRouterProtocol>(), std::nullopt, false, 0);
    host->controller->view()->addSubview(view);
    settle();
    // Makes sure that the first load is really still waiting; without an open request there would
    // be no late answer to test.
    ASSERT_EQ(server->pendingLists.size(), 1u);
    auto other = leadForm(std::nullopt, std::nullopt);
    // The reload asks for another form, so the element's current component is no longer the one
    // the first request was made for.
    other.componentLinkName = "Add_Order";
    view->reload(other, std::nullopt, host);
    settle();
    // The first load's list arrives late: it must not mount the lead form.
    server->answerSectionList(RR::SectionList(
        application(),
        {RR::Section("Leads", "Leads", {}, false, {make("Add_Lead", RR::ComponentType::form)})}, std::nullopt,
        false));
    settle();
    EXPECT_FALSE(view->componentController());
}

TEST_F(EmbeddedComponentTest, ARemovedElementFreesItsScreenAndItself) {
    // Declared outside the block, so they can be checked after the last local owner is gone; being
    // weak, they keep nothing alive themselves.
    std::weak_ptr<PageComponentView> weakView;
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    std::weak_ptr<UIKit::UIViewController> weakLoader;
    {
        auto view = embed(leadForm(std::nullopt, std::nullopt), std::nullopt);
        weakView = view;
        weakScreen = view->componentController();
        weakLoader = view->loadingController();
        // Proves that a screen existed; otherwise the expired check at the end would pass for an
        // element that never mounted one.
        ASSERT_FALSE(weakScreen.expired());
        // Taking the element out ends the superview's hold on it, and must also detach the screen
        // from the host controller, which would otherwise keep it as a child.
        view->removeFromSuperview();
        EXPECT_TRUE(host->controller->children().empty()) << "no child screen stays under the page";
    }
    // Queued work may still hold references, so it is run off before the weak pointers are
    // checked. A cycle between element, screen and loader would show here as a pointer that has
    // not expired.
    settle();
    EXPECT_TRUE(weakView.expired());
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakLoader.expired());
}

}  // namespace
