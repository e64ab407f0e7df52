/*
 * Checks how a component named in an opened URL is turned into a component of a section list. The
 * first tests call the lookup directly on a fixed list. The others go through the promise version,
 * which tries the cached list first, then asks the scripted server for the list, and at last asks
 * for the component by name. The server holds each request until the test answers it, so the order
 * is to start the call, settle, check the requests, answer, and settle again. The last test covers
 * the variant that reads the cache and sends no requests.
 */
#include "SDKFixture.h"

#include "Dispatcher/OpenUrlManagerProtocol.h"
#include "Dispatcher/SectionListUtil.h"
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "Promise/Promise.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::Component;
using RIRavaRodidirov::ComponentInfo;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::PredictedComponentType;
using RIRavaRodidirov::Section;
using RIRavaRodidirov::SectionList;

namespace {

// Records the loader calls the resolution makes on the open-URL screen.
class LoadingScreen final : public UIKit::UIViewController, public ActionLoading<LoadingScreen> {
public:
    // Each overload leaves its own string, so a test sees which one was called and whether the
    // hide was animated, not just that a loader came and went.
    void showActionLoader() override { events.push_back("show"); }
    void showActionLoader(const std::optional<std::string>&) override { events.push_back("show with message"); }
    void hideActionLoader(bool animated) override { events.push_back(animated ? "hide animated" : "hide"); }
    void hideActionLoader(bool, ActionLoadingProtocol::Completion) override { events.push_back("hide with completion"); }
    std::vector<std::string> events;
};

// Adds to the fixture a builder for URL details, a fixed section list and a helper that unwraps
// the promise.
class RawComponentTest : public SDKFixture {
protected:
    // Uses the same owner and application link name as SDKFixture::application(), which is why the
    // expected requests below read "jane/crm".
    static ComponentInfo info(const std::string& linkName, PredictedComponentType predicted,
                              std::optional<std::string> query = std::nullopt) {
        ComponentInfo made;
        made.appOwner = "jane";
        made.applinkName = "crm";
        made.componentLinkName = linkName;
        made.predictedComponentType = predicted;
        made.queryString = std::move(query);
        return made;
    }

    // Hidden section first, then Leads (a hidden form, a report), Approval
    // Tasks (two completed lists) and Pages.
    static SectionList list() {
        // Built afresh on each call, so comparing an answer with list() compares contents, not
        // identity. The order matters: a hidden section and a hidden form stand before All_Leads,
        // so "first visible component" has something to skip. Two components share the link name
        // kq_completed and differ only in display name, which shows which of them a lookup chose.
        return SectionList(
            application(),
            {Section("Archive", "Archive", {}, true, {make("Old_Report", ComponentType::report)}),
             Section("Leads", "Leads", {}, false,
                     {make("Add_Lead", ComponentType::form, false), make("All_Leads", ComponentType::report)}),
             Section("Approvals", "Approval Tasks", {}, false,
                     {make("kq_completed", ComponentType::completedApprovals),
                      make("kq_pending", ComponentType::pendingApprovals),
                      Component(application(), "kq_completed", "Completed (latest)", ComponentType::completedApprovals,
                                false, {}, std::nullopt, std::nullopt, std::nullopt)}),
             Section("Hidden items", "Quiet", {}, false, {make("Quiet_Form", ComponentType::form, false)})},
            std::nullopt, false);
    }

    // Settles, then unwraps the promise. An empty return has two meanings: the promise was pending
    // or rejected, which also records a failure, or it was fulfilled with no component. A test
    // that expects the second should check isFulfilled() first.
    RawComponentResult resolved(const Promises::Promise<RawComponentResult>& promise) {
        settle();
        auto result = promise.result();
        if (!result || !result->hasValue()) {
            // ADD_FAILURE rather than an ASSERT macro, because those return without a value and
            // this function has one to return.
            ADD_FAILURE() << "not fulfilled";
            return std::nullopt;
        }
        return result->value();
    }
};

TEST_F(RawComponentTest, LookupRulesByPredictedType) {
    // An empty expectedLinkName says the lookup must find nothing; expectedDisplayName is then
    // empty too.
    struct Case {
        const char* name;
        PredictedComponentType predicted;
        std::optional<std::string> expectedLinkName;
        std::optional<std::string> expectedDisplayName;
    };
    // Names match whether or not the component is visible: Old_Report sits in a hidden section and
    // Add_Lead is itself hidden, yet both are found. Approvals match without regard to case and
    // without the prefix, so "Pending" and "KQ_PENDING" both give kq_pending. With two
    // kq_completed entries the later one wins. "Leads" as a section skips the hidden Add_Lead and
    // gives All_Leads; "Nowhere" as a section skips Old_Report as well, because its section is
    // hidden.
    const Case cases[] = {
        {"All_Leads", PredictedComponentType::unknown, "All_Leads", "All_Leads"},
        {"Old_Report", PredictedComponentType::report, "Old_Report", "Old_Report"},
        {"Add_Lead", PredictedComponentType::form, "Add_Lead", "Add_Lead"},
        {"Pending", PredictedComponentType::approval, "kq_pending", "kq_pending"},
        {"KQ_PENDING", PredictedComponentType::approval, "kq_pending", "kq_pending"},
        {"completed", PredictedComponentType::approval, "kq_completed", "Completed (latest)"},
        {"rejected", PredictedComponentType::approval, std::nullopt, std::nullopt},
        {"Leads", PredictedComponentType::section, "All_Leads", "All_Leads"},
        // A section that shows nothing, or none of that name: the application's first visible component.
        {"Quiet", PredictedComponentType::section, "All_Leads", "All_Leads"},
        {"Nowhere", PredictedComponentType::section, "All_Leads", "All_Leads"},
        {"Nowhere", PredictedComponentType::page, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument marks the list as the cached one. With true nothing is made up for a
        // missing name, so an empty result here is a real miss.
        auto found = SectionListUtil::getRawComponent(list(), info(c.name, c.predicted), true);
        // Must come before the dereferences below: once both sides agree, a found component
        // guarantees that the expected names are present.
        ASSERT_EQ(found.has_value(), c.expectedLinkName.has_value());
        if (!found) continue;
        EXPECT_EQ(found->linkName(), *c.expectedLinkName);
        EXPECT_EQ(found->displayName(), *c.expectedDisplayName);
    }
}

// A found report takes the URL details along, with the plus sign in the query turned into a space:
// "a=b+c" becomes "a=b c". An approval is found by the same call but carries none.
TEST_F(RawComponentTest, FoundComponentsCarryTheOpenUrlInfoExceptApprovals) {
    auto report = SectionListUtil::getRawComponent(list(), info("All_Leads", PredictedComponentType::report, "a=b+c"), true);
    ASSERT_TRUE(report && report->openUrlInfo());
    EXPECT_EQ(report->openUrlInfo()->queryString, "a=b c");
    auto approval =
        SectionListUtil::getRawComponent(list(), info("pending", PredictedComponentType::approval, "a=b"), true);
    ASSERT_TRUE(approval);
    EXPECT_FALSE(approval->openUrlInfo().has_value());
}

// When a name is not in the list, the last argument decides. With true the answer is empty for
// each predicted type, which leaves room to ask the server; with false a form, report or page is
// built from the URL details alone.
TEST_F(RawComponentTest, MissingComponentsAreMadeUpOnlyOutsideTheCacheAndOnlyForFormsReportsAndPages) {
    struct Case {
        PredictedComponentType predicted;
        std::optional<ComponentType> madeUp;
    };
    const Case cases[] = {
        {PredictedComponentType::form, ComponentType::form},
        {PredictedComponentType::report, ComponentType::report},
        {PredictedComponentType::page, ComponentType::page},
        {PredictedComponentType::approval, std::nullopt},
        {PredictedComponentType::unknown, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RIRavaRodidirov::raw(c.predicted));
        // New_Thing is not in list(), so a result here could only be a made-up component.
        EXPECT_FALSE(SectionListUtil::getRawComponent(list(), info("New_Thing", c.predicted), true));
        auto made = SectionListUtil::getRawComponent(list(), info("New_Thing", c.predicted, "q=1"), false);
        ASSERT_EQ(made.has_value(), c.madeUp.has_value());
        if (!made) continue;
        EXPECT_EQ(made->type(), *c.madeUp);
        // The made-up component has nothing but the URL to draw on: its link name doubles as the
        // display name, and the URL's owner becomes the workspace.
        EXPECT_EQ(made->displayName(), "New_Thing");
        EXPECT_EQ(made->workSpaceName(), "jane");
        EXPECT_EQ(made->openUrlInfo()->queryString, "q=1");
    }
}

TEST_F(RawComponentTest, CachedListAnswersAtOnceWithoutTheServer) {
    server->cached = list();
    // No manager is passed, so this path must work with no screen to show a loader on.
    auto promise = SectionListUtil::rawComponent(info("All_Leads", PredictedComponentType::report), nullptr, std::nullopt);
    // Checked before any settle(): with a cached list that has the component, the promise is
    // already fulfilled when the call returns.
    ASSERT_TRUE(promise.isFulfilled());
    auto answer = resolved(promise);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first.linkName(), "All_Leads");
    EXPECT_EQ(answer->second, list());
    EXPECT_TRUE(server->requests.empty());
}

// The cached list lacks New_Report, so the lookup goes on to the server while the loader shows on
// the manager's screen.
TEST_F(RawComponentTest, ComponentMissingFromTheCacheIsFetchedByNameUnderTheLoader) {
    server->cached = list();
    auto screen = UIKit::UIViewController::make<LoadingScreen>();
    auto manager = std::make_shared<OpenUrlManagerProtocol>();
    manager->setViewController(screen);
    auto promise =
        SectionListUtil::rawComponent(info("New_Report", PredictedComponentType::report, "x=1"), manager, std::nullopt);
    settle();
    EXPECT_TRUE(promise.isPending());
    // Just the component is asked for. The cached list is used as it is, so no "list" request
    // comes before this one.
    EXPECT_EQ(server->requests, std::vector<std::string>{"components jane/crm New_Report"});
    EXPECT_EQ(screen->events, std::vector<std::string>{"show"});

    // The answer holds a second component, so the result has to be picked by link name.
    server->answerComponents(std::vector<Component>{make("New_Report", ComponentType::report),
                                                    make("Other", ComponentType::form)});
    auto answer = resolved(promise);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first.linkName(), "New_Report");
    EXPECT_EQ(answer->first.openUrlInfo()->queryString, "x=1");
    // The list handed back is the cached one, without the newly fetched component added to it.
    EXPECT_EQ(answer->second, list());
    EXPECT_EQ(screen->events, (std::vector<std::string>{"show", "hide animated"}));
}

// An empty answer and a failed one end differently: the first fulfils the promise with no
// component, the second rejects it with the server's own error.
TEST_F(RawComponentTest, ServerOutcomesForAComponentFoundNowhere) {
    server->cached = list();
    auto screen = UIKit::UIViewController::make<LoadingScreen>();
    auto manager = std::make_shared<OpenUrlManagerProtocol>();
    manager->setViewController(screen);

    auto empty = SectionListUtil::rawComponent(info("Gone", PredictedComponentType::report), manager, std::nullopt);
    settle();
    server->answerComponents(std::vector<Component>{});
    settle();
    // Asserted first because resolved() also returns empty for a promise that was not fulfilled.
    ASSERT_TRUE(empty.isFulfilled());
    EXPECT_FALSE(resolved(empty).has_value());

    // The same component is asked for again, so the earlier empty answer must not have been
    // remembered; otherwise there would be no pending call to answer below.
    auto failed = SectionListUtil::rawComponent(info("Gone", PredictedComponentType::report), manager, std::nullopt);
    settle();
    server->answerComponents(Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
    settle();
    ASSERT_TRUE(failed.isRejected());
    EXPECT_EQ(failed.result()->error()->localizedDescription(), "offline");
    // The loader is hidden whatever the server answered.
    EXPECT_EQ(screen->events, (std::vector<std::string>{"show", "hide animated", "show", "hide animated"}));
}

// The scripted server does not store what it answers, so each of the three calls here starts with
// its own list request. The "cache=yes" in the request is what shows that the list is meant to be
// kept.
TEST_F(RawComponentTest, WithoutACachedListTheListIsFetchedAndCached) {
    auto promise = SectionListUtil::rawComponent(info("Leads", PredictedComponentType::section), nullptr, std::nullopt);
    settle();
    EXPECT_EQ(server->requests, std::vector<std::string>{"list jane/crm cache=yes"});
    server->answerSectionList(list());
    auto answer = resolved(promise);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first.linkName(), "All_Leads");

    // Fresh is not in the list, so two round trips follow: first the list, then the component by
    // name.
    auto missing = SectionListUtil::rawComponent(info("Fresh", PredictedComponentType::form), nullptr, std::nullopt);
    settle();
    server->answerSectionList(list());
    // The component request is made only after the list answer has been worked through, so settle
    // before looking for it.
    settle();
    EXPECT_EQ(server->requests.back(), "components jane/crm Fresh");
    server->answerComponents(std::vector<Component>{make("Fresh", ComponentType::form)});
    EXPECT_EQ(resolved(missing)->first.linkName(), "Fresh");

    // A failed list fetch rejects the promise; there is no attempt to fetch the component without
    // a list.
    auto failed = SectionListUtil::rawComponent(info("Leads", PredictedComponentType::section), nullptr, std::nullopt);
    settle();
    server->answerSectionList(Base::makeUnexpected(Base::makeError<Base::GenericError>("no route")));
    settle();
    ASSERT_TRUE(failed.isRejected());
}

TEST_F(RawComponentTest, CacheOnlyVariant) {
    // No list is cached yet, so the outer optional is empty. With a list but no such component, as
    // for "Gone" below, the outer value is present and only its component is empty.
    EXPECT_FALSE(SectionListUtil::fullComponentInfo(info("All_Leads", PredictedComponentType::report), std::nullopt));
    server->cached = list();
    auto found = SectionListUtil::fullComponentInfo(info("All_Leads", PredictedComponentType::report), std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first->linkName(), "All_Leads");
    // Asked for as a form, a type that can be made up elsewhere, to show that the cache-only
    // variant does not do so.
    auto missing = SectionListUtil::fullComponentInfo(info("Gone", PredictedComponentType::form), std::nullopt);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->first.has_value());
    EXPECT_EQ(missing->second, list());
    EXPECT_TRUE(server->requests.empty());
}

}  // namespace
