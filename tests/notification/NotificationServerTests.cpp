// The core's notification server as the local backend serves it, the push
// registration service the host calls, push payloads, and the one decision
// of where a notification leads.

#include "notification/FakeNotificationServer.h"
#include "notification/NotificationFixture.h"

#include "Constants/UserDefaultKeys.h"
#include "Notification/APNS/KQNotificationService.h"
#include "Notification/Shared/NotificationRedirectionHandler.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Foundation/RunLoop.h"
#include "Foundation/UserDefaults.h"
#include "Promise/Promise.h"
#include "UIKit/UIApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace notificationservertest {

namespace RR = RIRavaRodidirov;
using namespace plexora;
using Category = RR::KQNotification::Category;
using Kind = NotificationRedirectionHandler::Redirection::Kind;

// Adds nothing of its own to the shared fixture. The separate name gives these tests their own
// suite, and TEST_F builds a fresh fixture object for each of them, so marks or deletions are made
// through that test's own members.
class NotificationServerTest : public NotificationFixture {};

// Walks the list by cursor: no id asks for the newest page, and the last id of one page asks for
// the page after it. The sample must therefore hold more than one full page but end within the
// second, or the isLastPage checks fail.
TEST_F(NotificationServerTest, PagesComeNewestFirstTenAtATimeAndMeetWithoutGapsOrRepeats) {
    const auto first = page(std::nullopt);
    ASSERT_EQ(first.notifications.size(), std::size_t(RR::LocalBackend::notificationsPageSize));
    EXPECT_FALSE(first.isLastPage);
    // The id handed over is the last one already seen, so the server has to start after it. If it
    // started at it, that id would head the second page as well and its insert below would return
    // false.
    const auto second = page(first.notifications.back().notificationID);
    EXPECT_TRUE(second.isLastPage);
    ASSERT_FALSE(second.notifications.empty());
    std::set<std::string> ids;
    // Pointers keep the loop from copying both pages into the initializer list. insert().second is
    // false for an id that is already in the set, which is how a repeat within a page or across
    // the two is caught.
    for (const auto* list : {&first, &second})
        for (const auto& one : list->notifications) EXPECT_TRUE(ids.insert(one.notificationID).second);
    // The sample's newest first, as seeded.
    EXPECT_NE(first.notifications.front().message.find("Asha Rao"), std::string::npos);
    // A second read is the same: the seeding happened once.
    EXPECT_EQ(page(std::nullopt), first);
}

// One continuous story against one backend. The two lists read first are the baselines, and each
// later count builds on the step before it, so steps can't be reordered or dropped without
// adjusting the numbers that follow.
TEST_F(NotificationServerTest, FiltersReadMarksAndDeletionStayOnTheServer) {
    const auto all = serverNotifications();
    const auto unread = serverNotifications(true);
    EXPECT_LT(unread.size(), all.size());
    EXPECT_TRUE(std::all_of(unread.begin(), unread.end(), [](const auto& one) { return !one.isRead; }));
    // An app is given by all three texts, and the filter is combined here with the full list, read
    // ones included, since the unread switch is false.
    const RR::KQNotificationApp helpDesk{"Help Desk", "plexora_demo", "plexora_demo/help_desk"};
    const auto ofApp = page(std::nullopt, false, helpDesk).notifications;
    // The sample's three of the help desk.
    EXPECT_EQ(ofApp.size(), 3u);

    // Has to come from the unread list: marking an already read one would leave the unread count
    // where it was, and the "minus one" below would fail. front() also needs the sample to hold at
    // least one unread notification.
    const auto target = unread.front().notificationID;
    auto answered = [](RR::Result<std::string> result) { EXPECT_TRUE(result.hasValue()); };
    backend->notificationMarkAsRead({target}, answered);
    EXPECT_EQ(serverNotifications(true).size(), unread.size() - 1);
    // Puts the target back to unread, so the unread count returns to its baseline before the
    // deletion is counted against the full list.
    backend->notificationMarkAsUnRead({target}, answered);
    EXPECT_EQ(serverNotifications(true).size(), unread.size());
    backend->notificationDelete({target}, answered);
    EXPECT_EQ(serverNotifications().size(), all.size() - 1);
    // A notification that is gone says so instead of succeeding.
    backend->notificationMarkAsRead({target},
                                    [](RR::Result<std::string> result) { EXPECT_FALSE(result.hasValue()); });
    // Runs last because it wipes the difference between read and unread that the earlier counts
    // depend on.
    backend->notificationMarkAllRead(answered);
    EXPECT_TRUE(serverNotifications(true).empty());
}

// The network switch is a free function and not a member of the fixture, so the test turns it back
// on itself once the refused call has been made.
TEST_F(NotificationServerTest, ServerCallsFailWhileOffline) {
    RR::setNetworkAvailable(false);
    backend->fetchNewNotifications(
        std::nullopt, false, std::nullopt,
        [](RR::Result<RR::KQNotificationList> result) { EXPECT_FALSE(result.hasValue()); });
    RR::setNetworkAvailable(true);
}

// Asks where a real notification of the sample leads, then asks the same for an id the server
// doesn't know, and expects a typed error rather than empty info.
TEST_F(NotificationServerTest, RedirectionNamesTheRecordsReportAndRecord) {
    const auto assigned = notificationWith("at *Riverside Clinic*");
    // Answered on the main queue, once the store roads have read it.
    auto redirection = [&](const std::string& id, Category category) {
        // Shared with the callback rather than captured by reference. Should the answer arrive
        // after the wait has given up, the callback still writes into memory it co-owns and not
        // into a stack frame that is gone.
        auto answer = std::make_shared<std::optional<RR::Result<RR::KQNotificationRedirection>>>();
        backend->fetchNewNotificationRedirectionInfo(
            id, category,
            [answer](RR::Result<RR::KQNotificationRedirection> result) { *answer = std::move(result); });
        // Turns the main loop while waiting, since the answer is delivered on that same thread's
        // queue; a plain blocking wait would keep it from ever arriving. The 60 bounds the wait,
        // so a lost answer fails the test instead of hanging it.
        Foundation::RunLoop::main().runUntil([&] { return answer->has_value(); }, 60);
        EXPECT_TRUE(answer->has_value()) << "never answered";
        // ASSERT can't be used in a lambda that returns a value, so a missing answer is turned
        // into an error result. The caller's own checks then stop the test before anything is read
        // from it.
        return answer->value_or(RR::Result<RR::KQNotificationRedirection>(
            Base::makeUnexpected(Base::makeError<Base::GenericError>("never answered"))));
    };
    const auto found = redirection(assigned.notificationID, assigned.category);
    // Fatal, because the lines below dereference the result; the same holds for the component and
    // the record id.
    ASSERT_TRUE(found.hasValue());
    const auto& info = *found;
    ASSERT_TRUE(info.component);
    EXPECT_EQ(info.component->linkName(), "All_Work_Orders");
    EXPECT_EQ(info.component->appLinkName(), "field_service");
    ASSERT_TRUE(info.recordID);
    EXPECT_FALSE(info.recordID->empty());
    const auto none = redirection("N-none", Category::recordAdded);
    ASSERT_FALSE(none.hasValue());
    // Checks the kind of error and not just that there is one: a timeout would also come back
    // without a value, but as the GenericError made in the helper above.
    EXPECT_TRUE(Base::errorAs<RR::PlexoraError::NotificationError>(none.error()));
}

// --- Push registration ------------------------------------------------------------

class PushRegistrationTest : public NotificationFixture {
protected:
    // The base goes first, so nothing it sets up can displace the fake afterwards. From here on,
    // what KQNotificationService asks of the shared API service is recorded and answered by the
    // fake.
    void SetUp() override {
        NotificationFixture::SetUp();
        server = std::make_shared<FakeNotificationServer>();
        RR::KQNotificationAPIService::setShared(server);
    }
    // Keeps "nothing stored" apart from "empty text stored": the first gives nullopt, the second
    // an empty string. The tests need both, as a failed registration leaves nothing while a
    // successful unregistration leaves "".
    static std::optional<std::string> stored(UserDefaultKeys key) {
        return Foundation::UserDefaults::standard().string(rawValue(key));
    }
    // The same object that was installed as the shared service, kept here so a test can script its
    // answers beforehand and read the recorded calls afterwards.
    std::shared_ptr<FakeNotificationServer> server;
    // Chosen for the edge cases of hex text: a zero byte, a byte below 0x20 and bytes with letter
    // digits.
    const std::vector<std::uint8_t> token{0x00, 0x1f, 0xa0, 0xff};
};

TEST_F(PushRegistrationTest, TheTokenIsSentAsLowerCaseHexUnderTheFetchedInstallationId) {
    // Two digits per byte, zeros included: 00, 1f, a0, ff. Without padding the first byte would
    // shrink to a single "0" and the text would be "01fa0ff", one digit short.
    EXPECT_EQ(KQNotificationService::deviceTokenText(token), "001fa0ff");
    EXPECT_EQ(KQNotificationService::deviceTokenText(std::vector<std::uint8_t>(32, 0xAB)).size(), 64u);
    // An empty stored id counts as none.
    setValue(UserDefaultKeys::apnsINSId, std::string());
    // With no usable id stored, this one call has to fetch the id, register under it, and then
    // store both the id and the token text.
    KQNotificationService::registerAPNS(token);
    ASSERT_EQ(server->registrations.size(), 1u);
    // The id request has to be the first call made, because the registration carries its result.
    // "INS-1" is what the fake answers when no other id is scripted.
    EXPECT_EQ(server->callsMade().front(), "ins id");
    EXPECT_EQ(server->registrations[0].installID, "INS-1");
    EXPECT_EQ(server->registrations[0].deviceToken, "001fa0ff");
    EXPECT_EQ(stored(UserDefaultKeys::apnsINSId), "INS-1");
    EXPECT_EQ(stored(UserDefaultKeys::deviceToken), "001fa0ff");
}

// Runs each case as two calls with the same token. The second call is skipped only if the host
// flag is set and the first call stored its token; either one alone is not enough.
TEST_F(PushRegistrationTest, RegistrationOutcomes) {
    struct Case {
        const char* name;
        // nullopt leaves the fake to its default answer, here and for the registration answer
        // below; a value replaces it for both calls of the case.
        std::optional<RR::Result<std::string>> insID;
        std::optional<RR::Result<std::string>> answer;
        // Value of apnsRegisteredForNewTypes. The first case shows that registering doesn't set
        // it: the flag is still off at the second call, which therefore registers again.
        bool hostFlag;
        int registrations;  // after two calls with the same token
        // nullopt means the key must be absent, not merely empty.
        std::optional<std::string> storedToken;
    };
    // Compare the second and third cases: both have the flag set, but "pending" is an answer that
    // doesn't count as registered, so no token is stored and the second call tries again, giving 2
    // instead of 1.
    const Case cases[] = {
        {"registered twice: the host flag is not set", std::nullopt, std::nullopt, false, 2, "001fa0ff"},
        {"the host flag skips the repeat", std::nullopt, std::nullopt, true, 1, "001fa0ff"},
        {"another answer stores nothing, so each call tries", std::nullopt,
         RR::Result<std::string>("pending"), true, 2, std::nullopt},
        {"a failed registration stores nothing", std::nullopt,
         RR::Result<std::string>(Base::makeUnexpected(notificationError("down"))), false, 2, std::nullopt},
        {"no installation id: nothing is registered",
         RR::Result<std::string>(Base::makeUnexpected(notificationError("down"))), std::nullopt, false, 0,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one set of defaults and one fake, so each starts by clearing what the
        // last one left. A leftover "INS-1" would let the final case register without fetching an
        // id, giving 2 registrations where 0 are expected; a leftover token would break the cases
        // that expect none.
        Foundation::UserDefaults::standard().removeObject(rawValue(UserDefaultKeys::deviceToken));
        Foundation::UserDefaults::standard().removeObject(rawValue(UserDefaultKeys::apnsINSId));
        setValue(UserDefaultKeys::apnsRegisteredForNewTypes, c.hostFlag);
        server->registrations.clear();
        // Assigning nullopt matters as much as assigning a value: it takes back the scripted
        // failure of an earlier case.
        server->insID = c.insID;
        server->registration = c.answer;
        KQNotificationService::registerAPNS(token);
        KQNotificationService::registerAPNS(token);
        EXPECT_EQ(int(server->registrations.size()), c.registrations);
        EXPECT_EQ(stored(UserDefaultKeys::deviceToken), c.storedToken);
    }
}

// Three rounds on one fake: a success, a refused unregistration, and a failed fetch of the
// installation id. The counter is never reset, so 1, 2, 3 also proves that no round calls back
// twice.
TEST_F(PushRegistrationTest, UnregistrationClearsBothTextsOnSuccessAndAlwaysCallsBack) {
    // Starts above zero so that the reset to 0 further down can be seen.
    UIKit::UIApplication::shared().setApplicationIconBadgeNumber(4);
    setValue(UserDefaultKeys::apnsINSId, std::string("INS-7"));
    int called = 0;
    // Without a stored token the empty text is sent.
    KQNotificationService::unRegisterAPNS([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(UIKit::UIApplication::shared().applicationIconBadgeNumber(), 0);
    ASSERT_EQ(server->unregistrations.size(), 1u);
    EXPECT_EQ(server->unregistrations[0].deviceToken, "");
    EXPECT_EQ(server->unregistrations[0].installID, "INS-7");
    // The id is overwritten with empty text rather than removed. Registration treats an empty id
    // as none, so the next one fetches a new id.
    EXPECT_EQ(stored(UserDefaultKeys::apnsINSId), "");

    // The first round emptied the stored id, so both texts are set afresh with values that can be
    // told apart from the earlier ones.
    setValue(UserDefaultKeys::apnsINSId, std::string("INS-8"));
    setValue(UserDefaultKeys::deviceToken, std::string("abcd"));
    server->unregistration = RR::Result<std::string>(Base::makeUnexpected(notificationError("down")));
    KQNotificationService::unRegisterAPNS([&] { ++called; });
    EXPECT_EQ(called, 2);
    // Index 1, since the list still holds the first round's entry; a call that is answered with a
    // failure is recorded too.
    EXPECT_EQ(server->unregistrations[1].deviceToken, "abcd");
    EXPECT_EQ(stored(UserDefaultKeys::apnsINSId), "INS-8") << "a failure leaves both texts";
    EXPECT_EQ(stored(UserDefaultKeys::deviceToken), "abcd");

    // Removing the id forces a fetch, and that fetch is scripted to fail. The call thus ends
    // before it has an id to unregister with, and the callback still has to run.
    Foundation::UserDefaults::standard().removeObject(rawValue(UserDefaultKeys::apnsINSId));
    server->insID = RR::Result<std::string>(Base::makeUnexpected(notificationError("down")));
    KQNotificationService::unRegisterAPNS([&] { ++called; });
    EXPECT_EQ(called, 3) << "no installation id still calls back";
}

// Two questions are asked of each payload: does it come from the server, and can a notification be
// made from it. The first looks only at whether addInfo holds text, the second at what that text
// says.
TEST_F(PushRegistrationTest, PayloadsOfTheServerBecomeNotifications) {
    using Payload = KQNotificationService::Payload;
    struct Case {
        const char* name;
        Payload payload;
        // Separate from the id on purpose: "not json" counts as coming from the server and still
        // yields no notification.
        bool fromServer;
        std::optional<std::string> id;
    };
    // Ids may be numbers or texts, and 42 comes out as "42". A category outside the known ones,
    // such as 9, rejects the whole notification instead of falling back to some default.
    const Case cases[] = {
        {"an object", Payload{{"addInfo", R"({"notificationID": 42, "message": "Hi", "category": 5})"}}, true,
         "42"},
        {"text that is not JSON", Payload{{"addInfo", "not json"}}, true, std::nullopt},
        {"a JSON array", Payload{{"addInfo", "[1, 2]"}}, true, std::nullopt},
        {"a number under addInfo", Payload{{"addInfo", 7}}, false, std::nullopt},
        {"no addInfo", Payload{{"aps", "x"}}, false, std::nullopt},
        {"empty", Payload{}, false, std::nullopt},
        {"an unknown category",
         Payload{{"addInfo", R"({"notificationID": "a", "message": "m", "category": 9})"}}, true,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KQNotificationService::isPlexoraServerNotification(c.payload), c.fromServer);
        const auto made = KQNotificationService::kqNotification(c.payload);
        // Maps "no notification" to nullopt so that one comparison covers both outcomes without
        // dereferencing an empty result.
        EXPECT_EQ(made ? std::optional(made->notificationID) : std::nullopt, c.id);
    }
    // Covers the optional fields that the table leaves out. The date is expected back exactly as
    // it was sent, as text.
    const auto made = KQNotificationService::kqNotification(
        Payload{{"addInfo", R"({"notificationID": "n1", "message": "*Bold* news", "title": "T", "category": 0,
                        "isRead": true, "environment": "development", "userID": "u9", "date": "Tue Mar 05 14:22:10 IST 2024"})"}});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->category, Category::commentMention);
    EXPECT_TRUE(made->isRead);
    EXPECT_EQ(made->title, "T");
    EXPECT_EQ(made->environment, RR::Environment::development);
    EXPECT_EQ(made->userID, "u9");
    EXPECT_EQ(made->dateString, "Tue Mar 05 14:22:10 IST 2024");
}

// wait() blocks until the promise settles and hands back its result, so success and failure of the
// server's answer can both be read directly. The fake answers true unless countReset is scripted.
TEST_F(PushRegistrationTest, TheCountResetIsThePromiseOfTheServersAnswer) {
    EXPECT_EQ(KQNotificationService::resetNotificationCountToZero().wait().value(), true);
    server->countReset = RR::Result<bool>(Base::makeUnexpected(notificationError("down")));
    EXPECT_FALSE(KQNotificationService::resetNotificationCountToZero().wait().hasValue());
}

// --- Where a notification leads ---------------------------------------------------

RR::Component workOrders() {
    // The environment is set explicitly so that a later test can see it carried over to a chosen
    // report.
    return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                         "All Work Orders", RR::ComponentType::report, true, RR::ThemeColor::green,
                         RR::EnvironmentInfo{RR::Environment::development, std::nullopt}, std::nullopt,
                         std::nullopt);
}

// Drives the decision with info built from flags and compares only the kind of the outcome; the
// next test looks at the component that comes with it.
TEST(NotificationRedirectionTest, EachCategoryLeadsToItsTargetOrToAnError) {
    struct Case {
        const char* name;
        // The number as the server sends it, turned into the enum in the loop. That conversion is
        // dereferenced unchecked, so a case may only use numbers notificationCategory knows.
        int category;
        // chosen needs reports as well, because the choice is taken from the front of that list.
        bool component, record, comment, reports, chosen;
        // Unset and empty are different cases: one is a missing URL, the other an address the
        // parser refuses. Both end in an error.
        std::optional<std::string> url;
        Kind kind;
    };
    // The cases pin down the order of the decision. Reports without a choice win over the
    // category, so category 7 gives openWith and not unknownUpdateApp. Once a report is chosen the
    // category decides again: 3 opens the record, 5 the announcement. Then each target needs its
    // parts: a mention its comment, a record its id, an announcement an http or https address.
    const Case cases[] = {
        {"a mention opens the record at the comment",
         0,
         true,
         true,
         true,
         false,
         false,
         {},
         Kind::recordMentions},
        {"a mention without a comment is an error", 0, true, true, false, false, false, {}, Kind::error},
        {"an approval", 1, true, true, false, false, false, {}, Kind::recordApproval},
        {"a record", 2, true, true, false, false, false, {}, Kind::recordSummary},
        {"a record of category 6", 6, true, true, true, false, false, {}, Kind::recordSummary},
        {"a record without its id", 4, true, false, false, false, false, {}, Kind::error},
        {"an announcement", 5, false, false, false, false, false, "https://example.com/a",
         Kind::announcement},
        {"an announcement without a URL", 5, false, false, false, false, false, {}, Kind::error},
        {"an announcement the parser refuses", 5, false, false, false, false, false, "", Kind::error},
        {"an announcement of a local file", 5, false, false, false, false, false, "file:///etc/passwd",
         Kind::error},
        {"an announcement of a script", 5, false, false, false, false, false, "javascript:alert(1)",
         Kind::error},
        {"an announcement over plain http", 5, false, false, false, false, false, "http://example.com/a",
         Kind::announcement},
        {"an update, whatever is missing", 7, false, false, false, false, false, {}, Kind::unknownUpdateApp},
        {"reports to choose from come first, whatever the category",
         7,
         false,
         false,
         false,
         true,
         false,
         {},
         Kind::openWith},
        {"a chosen report opens the record", 3, true, true, false, true, true, {}, Kind::recordSummary},
        {"a chosen report without a component is an error",
         3,
         false,
         true,
         false,
         true,
         true,
         {},
         Kind::error},
        {"a chosen report still opens an announcement", 5, false, false, false, true, true,
         "https://example.com/a", Kind::announcement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RR::KQNotificationRedirection info;
        info.category = *RR::notificationCategory(c.category);
        if (c.component) info.component = workOrders();
        if (c.record) info.recordID = "r1";
        if (c.comment) info.commentID = "c1";
        if (c.reports) info.preferredReports = {{{"Notes", "Work_Order_Notes"}}};
        info.urlString = c.url;
        std::optional<RR::KQNotificationRedirection::PreferredReport> chosen;
        // Has to follow the line that fills preferredReports, which is still unset in the cases
        // without reports.
        if (c.chosen) chosen = info.preferredReports->front();
        EXPECT_EQ(NotificationRedirectionHandler::handleRedirection(info, chosen).kind, c.kind);
    }
}

// First picks a report that differs from the info's own component, so a rewrite can be told from a
// pass-through, then repeats the call with a list that is present but empty.
TEST(NotificationRedirectionTest, AChosenReportRewritesTheComponentAndAnEmptyListIsNoList) {
    RR::KQNotificationRedirection info;
    info.category = Category::recordAssigned;
    info.component = workOrders();
    info.recordID = "r1";
    info.preferredReports = {
        {{"Work Order Notes", "Work_Order_Notes"}, {"All Work Orders", "All_Work_Orders"}}};
    const auto chosen =
        NotificationRedirectionHandler::handleRedirection(info, info.preferredReports->front());
    // Fatal, since the component is dereferenced next and an error outcome need not carry one.
    ASSERT_EQ(chosen.kind, Kind::recordSummary);
    const auto& component = *chosen.redirection->component;
    // Link name and display name come from the chosen report, while app, type and environment stay
    // those of the original component.
    EXPECT_EQ(component.linkName(), "Work_Order_Notes");
    EXPECT_EQ(component.displayName(), "Work Order Notes");
    EXPECT_EQ(component.appLinkName(), "field_service");
    EXPECT_EQ(component.type(), RR::ComponentType::report);
    EXPECT_EQ(component.environmentInfo(), workOrders().environmentInfo());
    EXPECT_FALSE(component.notificationEnabled());
    EXPECT_EQ(info.component->linkName(), "All_Work_Orders") << "the input is not changed";
    // An empty list offers nothing to pick, so it must not lead to openWith; the info's own
    // component is used, as if no list had been sent.
    info.preferredReports = std::vector<RR::KQNotificationRedirection::PreferredReport>{};
    EXPECT_EQ(NotificationRedirectionHandler::handleRedirection(info, std::nullopt).kind,
              Kind::recordSummary);
}

}  // namespace notificationservertest
