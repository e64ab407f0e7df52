// Report and form elements of a markup page: what they embed (application,
// embed parameters, height, bar), and how the page's relationship
// notifications reach them: loader switches without a reload, new markup of
// their own kind reloads them, anything else changes nothing.

#include "embedded/EmbeddedFixture.h"
#include "embedded/PageElementFakes.h"

#include "Html/PageComponentNavigationBar.h"
#include "Html/View/FrameNavigation.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/PageEmbedView.h"
#include "OML/OMLPageViews/PageFormView.h"
#include "OML/OMLPageViews/PageReportView.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"

#include "Foundation/NotificationCenter.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>

namespace plexora::embeddedtests {
namespace {

namespace RR = RIRavaRodidirov;

// Gives each test a page of the application "crm" and a cache that knows two reports and one form.
// Elements are placed in the page's parent screen, and the tests read what was mounted from the
// placeholder's arguments.
class PageEmbeddedElementTest : public EmbeddedFixture {
protected:
    void SetUp() override {
        EmbeddedFixture::SetUp();
        // The cache must be in place before an element is made, since the element finds its
        // component there. Markup in these tests that should mount a screen has to name one of
        // these three.
        RR::ServiceLocator::setCacheService(std::make_shared<CachedApplication>(
            std::vector<RR::Component>{crmComponent("All_Deals", RR::ComponentType::report),
                                       crmComponent("Add_Deal", RR::ComponentType::form),
                                       crmComponent("Open_Deals", RR::ComponentType::report)}));
        // The page's own component is where elements get their owner, "jane", and their
        // application when they name none.
        page->component = crmComponent("Dashboard", RR::ComponentType::page);
        screens.emplace();
    }
    void TearDown() override {
        // Screens and page are let go before the base fixture removes the fake engine, so the
        // views the page owns don't outlive it.
        screens.reset();
        page.reset();
        EmbeddedFixture::TearDown();
    }
    // Makes a report element that can be found by its markup id, "deals" unless a test gives
    // another. Passing no markup id leaves only the component id "c7" to name it.
    static OMLKit::PageReport report(std::string linkName, std::optional<std::string> markupId = "deals") {
        OMLKit::PageReport model;
        model.markupId = std::move(markupId);
        model.componentId = "c7";
        model.componentLinkName = std::move(linkName);
        return model;
    }
    // Adds the element to the page's screen with its top and sides pinned and its height left to
    // itself. It returns after settling, when the embedded screen can be examined. The page's view
    // owns the element too, so it stays alive even if the caller drops the result.
    template <typename View>
    std::shared_ptr<View> place(std::shared_ptr<View> view) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto& root = page->parent->view();
        root->addSubview(view);
        UIKit::NSLayoutConstraint::activate({
            view->topAnchor().constraintEqualTo(root->topAnchor()),
            view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
            view->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        });
        settle();
        return view;
    }
    // Gives the arguments the report screen was opened with, or null if no screen is mounted or it
    // is of another kind, so a test must check the result before using it.
    static std::shared_ptr<const ReportModuleArguments> reportArguments(const PageComponentView& view) {
        auto* placeholder = dynamic_cast<PlaceholderViewController*>(view.componentController().get());
        return placeholder ? placeholder->argumentsAs<ReportModuleArguments>() : nullptr;
    }
    // Sends an action the way a page does, under a name made from the identifier: "deals" becomes
    // "relationship_deals". The action travels as a shared copy, so the caller's temporary may end
    // right after.
    static void post(const std::string& id, const PageNotificationActionType& action) {
        Foundation::NotificationCenter::defaultCenter().post(
            Foundation::Notification::Name(relationshipNotificationName(id)),
            Foundation::AnyObject(std::make_shared<PageNotificationActionType>(action)));
    }

    std::shared_ptr<ElementPage> page = std::make_shared<ElementPage>();
    std::optional<RecordingScreens> screens;
};

TEST_F(PageEmbeddedElementTest, ElementsTakeTheirApplicationFromThePageUnlessTheyNameOne) {
    struct Case {
        std::optional<std::string> appLinkName;
        std::string expected;
    };
    const auto parent = crmComponent("Dashboard", RR::ComponentType::page);
    // An empty application name counts as none, so both of the first two cases fall back to the
    // page's "crm".
    for (const auto& c : std::vector<Case>{{std::nullopt, "crm"}, {"", "crm"}, {"hr", "hr"}}) {
        auto model = report("All_Deals");
        model.appLinkName = c.appLinkName;
        const auto info = embeddedComponentFields(model).componentInfo(&parent);
        EXPECT_EQ(info.applinkName, c.expected);
        EXPECT_EQ(info.appOwner, "jane") << "the owner is always the page's";
        EXPECT_EQ(info.componentLinkName, "All_Deals");
        EXPECT_EQ(info.kind, RR::ComponentInfo::Kind::pageComponent);
        EXPECT_EQ(info.predictedComponentType, RR::PredictedComponentType::report);
        EXPECT_FALSE(info.queryString) << "the query travels as embed parameters only";
    }
    OMLKit::PageForm form;
    form.componentId = "c1";
    form.componentLinkName = "Add_Deal";
    EXPECT_EQ(embeddedComponentFields(form).componentInfo(&parent).predictedComponentType,
              RR::PredictedComponentType::form);
    // Without a page there is no owner to take.
    EXPECT_EQ(embeddedComponentFields(report("All_Deals")).componentInfo(nullptr).appOwner, "");
}

TEST_F(PageEmbeddedElementTest, AReportElementMountsItsReportWithItsParametersHeightAndBar) {
    auto model = report("All_Deals");
    // The parameters reach the report decoded: the plus sign becomes a space, and %C3%B6, the two
    // UTF-8 bytes of one letter, becomes ö. The & between the pairs stays as it is.
    model.queryString = "stage=Won+Deal&owner=K%C3%B6ln";
    model.height = 320;
    auto view = place(UIKit::UIView::make<PageReportView>(model, page, false));
    auto arguments = reportArguments(*view);
    ASSERT_TRUE(arguments) << "the report screen is mounted";
    ASSERT_TRUE(arguments->component);
    EXPECT_EQ(arguments->component->linkName(), "All_Deals");
    ASSERT_TRUE(arguments->embedProperties);
    EXPECT_EQ(arguments->embedProperties->paramString(), "stage=Won Deal&owner=Köln");
    // The view has several base classes, and the delegate's part may lie at another address than
    // the view itself. The cast makes both sides the same kind of pointer.
    EXPECT_EQ(arguments->componentUIDelegate.lock().get(), static_cast<ComponentUIDelegate*>(view.get()));
    EXPECT_EQ(view->componentController()->parent(), page->parent) << "a child screen of the page";
    // A report counts as loaded once it is mounted. A form doesn't, as the next test shows.
    EXPECT_EQ(page->loadedElements, 1);
    EXPECT_TRUE(view->shouldRetainQueryParam()) << "a report keeps its query on refresh";
    EXPECT_TRUE(view->retainQueryOnRefresh());

    // The report fills the compact bar and keeps its markup height.
    view->updateTitleItem(PageComponentTitleItem{"All deals", std::nullopt});
    UIKit::TestDriver driver(page->parent);
    driver.pump();
    const auto& content = view->componentController()->view();
    EXPECT_EQ(content->frame().height(), 320);
    // The bar has height only because it was given a title, and the report starts where the bar
    // ends instead of lying under it.
    EXPECT_EQ(content->frame().minY(), view->navigationBar()->frame().maxY());
    EXPECT_GT(view->navigationBar()->frame().height(), 0);
    // The report asks for 900 points, but the markup gave 320 and that wins.
    view->updateReportHeight(900);
    driver.pump();
    EXPECT_EQ(content->frame().height(), 320);
    auto picture = driver.snapshot();
    ASSERT_TRUE(picture);
}

TEST_F(PageEmbeddedElementTest, AFormElementFollowsItsFormAndTellsThePageOfASubmission) {
    OMLKit::PageForm model;
    model.markupId = "new-deal";
    model.componentId = "c2";
    model.componentLinkName = "Add_Deal";
    auto view = place(UIKit::UIView::make<PageFormView>(model, page));
    ASSERT_TRUE(view->componentController());
    EXPECT_EQ(page->loadedElements, 0) << "the form says itself when it has loaded";
    view->formLoaded(nullptr);
    EXPECT_EQ(page->loadedElements, 1);
    EXPECT_FALSE(view->shouldRetainQueryParam());
    // This form has no height in its markup, so it takes the height its screen reports, unlike the
    // report above.
    view->updateForm(812);
    EXPECT_EQ(view->heightConstraint()->constant(), 812);
    view->formSubmissionCompleted(false);
    // The page is told the form's link name, which is how it knows what was submitted.
    EXPECT_EQ(page->submitted, (std::vector<std::string>{"Add_Deal"}));
}

TEST_F(PageEmbeddedElementTest, RelationshipNotificationsReachOnlyRelatedElements) {
    // The page knows two identifiers, one a markup id and one a component id, to cover both ways
    // an element can be named.
    page->related = {"deals", "c9"};
    auto related = place(UIKit::UIView::make<PageReportView>(report("All_Deals"), page, false));
    auto byComponentId = place(UIKit::UIView::make<PageReportView>(
        [] {
            auto m = report("Open_Deals", std::nullopt);
            m.componentId = "c9";
            return m;
        }(),
        page, false));
    // Neither its markup id "other" nor its component id "c7" is known to the page, so it must not
    // observe anything.
    auto unrelated = place(UIKit::UIView::make<PageReportView>(report("Open_Deals", "other"), page, false));
    EXPECT_EQ(related->addedRelationshipObserverName(), "relationship_deals");
    EXPECT_EQ(byComponentId->addedRelationshipObserverName(), "relationship_c9")
        << "without a markup id the component id names the element";
    EXPECT_FALSE(unrelated->addedRelationshipObserverName());

    auto emptyId = report("Open_Deals", "");
    emptyId.componentId = "";
    // The page is made to say yes even to an empty identifier. The element must then decline by
    // its own check, not because the page knows no such relationship.
    page->related.insert("");
    EXPECT_FALSE(
        place(UIKit::UIView::make<PageReportView>(emptyId, page, false))->addedRelationshipObserverName())
        << "an element without an identifier never observes";
}

TEST_F(PageEmbeddedElementTest, LoaderSwitchesShowTheSameScreenAndNewMarkupReloads) {
    page->related = {"deals"};
    auto view = place(UIKit::UIView::make<PageReportView>(report("All_Deals"), page, false));
    // Keeps the first screen alive for the whole test. Comparing pointers later is then reliable,
    // and its parent can still be read after it has been replaced.
    const auto first = view->componentController();
    ASSERT_TRUE(first);

    post("deals", PageNotificationActionType::showLoader());
    EXPECT_TRUE(first->view()->isHidden());
    post("deals", PageNotificationActionType::hideLoader());
    EXPECT_FALSE(first->view()->isHidden());
    EXPECT_EQ(view->componentController(), first) << "no reload for the loader";

    // Markup of another kind is ignored.
    post("deals", PageNotificationActionType::update(*OMLKit::XMLNode::node(
                      R"(<form id="deals" componentId="c7" componentLinkName="Add_Deal"/>)")));
    // A wrong reload might happen later and not during the post, so the check waits until pending
    // work is done.
    settle();
    EXPECT_EQ(view->componentController(), first);

    // The report's own new markup reloads it, under a new identifier too.
    page->related.insert("won");
    // Sent under the old name, since the element still listens to "deals" at this point. It
    // carries a new id and another report, so screen, arguments and observed name must all change
    // together.
    post("deals", PageNotificationActionType::update(*OMLKit::XMLNode::node(
                      R"(<report id="won" componentId="c7" componentLinkName="Open_Deals"/>)")));
    settle();
    ASSERT_TRUE(view->componentController());
    EXPECT_NE(view->componentController(), first);
    EXPECT_EQ(reportArguments(*view)->component->linkName(), "Open_Deals");
    EXPECT_EQ(view->addedRelationshipObserverName(), "relationship_won");
    EXPECT_EQ(first->parent(), nullptr) << "the old screen left the page";
}

TEST_F(PageEmbeddedElementTest, AnEmbedShowsAComponentOrAWebPage) {
    OMLKit::PageEmbed embed;
    embed.componentId = "e1";
    // One placeholder has a match in the page's query below and the other has none, which shows
    // the two outcomes in one address.
    embed.componentUrl = "#Report:All_Deals?stage=${stage}&owner=${who}";
    // A page opened with a query fills the component's placeholders.
    auto withQuery = crmComponent("Dashboard", RR::ComponentType::page);
    withQuery.setOpenUrlInfo(
        RR::ComponentOpenUrlInfo("stage=Won&region", std::nullopt, std::nullopt, std::nullopt, false));
    auto application = RR::Application::minimal("jane", "crm");
    auto info = embeddedComponentInfo(embed, &withQuery, &application);
    ASSERT_TRUE(info) << "a component address of the platform names a component";
    EXPECT_EQ(info->componentLinkName, "All_Deals");
    // ${stage} takes "Won" from the page's query. ${who} isn't in that query and stays as written
    // instead of becoming empty, and "region", which has no value, does no harm.
    EXPECT_EQ(info->queryString, "stage=Won&owner=${who}");
    // Without a query of the page the component keeps its own.
    const auto plain = crmComponent("Dashboard", RR::ComponentType::page);
    EXPECT_EQ(embeddedComponentInfo(embed, &plain, &application)->queryString, "stage=${stage}&owner=${who}");
    // Without an application, or with a web address, there is no component.
    EXPECT_FALSE(embeddedComponentInfo(embed, &plain, nullptr));
    OMLKit::PageEmbed web;
    web.componentId = "e2";
    web.markupId = "";
    // The two addresses differ so that the page shown tells which one was used: the component
    // address comes first.
    web.url = "https://example.com/first";
    web.componentUrl = "https://example.com/second";
    EXPECT_FALSE(embeddedComponentInfo(web, &plain, &application));

    // A web page shows its component address, in a kept frame of a page of
    // our own, and is 200 points high by default.
    auto view = place(PageParentView::make<PageEmbedView>(web, page));
    // The engine is given HTML that frames the address and is never sent to the address itself, so
    // its list of loaded addresses stays empty.
    EXPECT_TRUE(engine->lastPage()->loadedURLs().empty());
    EXPECT_EQ(engine->lastPage()->html(), plexora::keptFramePage("https://example.com/second"));
    EXPECT_EQ(view->identifier(), "e2") << "an empty markup id falls back to the component id";
    UIKit::TestDriver driver(page->parent);
    driver.pump();
    // The height belongs to the web view inside the element. Without a height in the markup it is
    // 200; the second embed's 350 replaces that.
    EXPECT_EQ(view->webView()->frame().height(), 200);
    web.height = 350;
    auto tall = place(PageParentView::make<PageEmbedView>(web, page));
    driver.pump();
    EXPECT_EQ(tall->webView()->frame().height(), 350);

    // Only web pages load: a script, data or file address from the markup shows nothing.
    for (const char* hostile : {"file:///etc/hostname", "javascript:alert(1)", "data:text/html,<b>x</b>",
                                "vbscript:msgbox(1)", "file://localhost/etc/passwd", "tel:+15550100"}) {
        OMLKit::PageEmbed bad;
        bad.componentId = "e3";
        bad.url = hostile;
        // Both fields get the same address, so the element has no web address to fall back on and
        // the result depends only on how this one is treated.
        bad.componentUrl = std::string(hostile);
        place(PageParentView::make<PageEmbedView>(bad, page));
        EXPECT_TRUE(engine->lastPage()->loadedURLs().empty()) << hostile;
        // The embeds placed before the loop left a page with HTML. An empty one here therefore
        // also shows that the engine's last page belongs to this embed.
        EXPECT_FALSE(engine->lastPage()->html()) << hostile;
    }
    OMLKit::PageEmbed mixed;
    mixed.componentId = "e4";
    mixed.url = "https://example.com/kept";
    // An address that can't be shown doesn't empty the element: it falls back to the other field,
    // the reverse of the order used when both are web addresses.
    mixed.componentUrl = "javascript:alert(1)";
    place(PageParentView::make<PageEmbedView>(mixed, page));
    EXPECT_EQ(engine->lastPage()->html(), plexora::keptFramePage("https://example.com/kept"));
}

TEST_F(PageEmbeddedElementTest, ARemovedElementFreesItsScreen) {
    // Weak pointers show whether the view and its screen are freed without keeping them alive. The
    // strong one ends with the inner block.
    std::weak_ptr<PageReportView> weakView;
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    {
        // Makes the element observe its relationship, so the test also covers the observer: a
        // registration that owned the view would keep it alive after removal.
        page->related = {"deals"};
        auto view = place(UIKit::UIView::make<PageReportView>(report("All_Deals"), page, false));
        weakView = view;
        weakScreen = view->componentController();
        view->removeFromSuperview();
    }
    // Releases that were put off run here; before this, pending work might still hold the view or
    // its screen.
    settle();
    EXPECT_TRUE(weakView.expired());
    EXPECT_TRUE(weakScreen.expired());
    // Taking the view away must also take its screen out of the parent's children, or the parent
    // would go on owning it.
    EXPECT_TRUE(page->parent->children().empty());
}

}  // namespace
}  // namespace plexora::embeddedtests
