// One notification on a screen of its own, and the container its record
// opens in: the report choice as a banner over the reports, the record or
// approval embedded, an announcement's page, the update alert, the read mark
// every other screen hears of, and failures shown in place.

#include "notification/FakeNotificationServer.h"
#include "notification/NotificationFixture.h"

#include "Notification/DetailView/NotificationDetailViewController.h"
#include "Notification/LaunchRouting/NotificationLaunchRoutingViewController.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Application.h"

#include "Foundation/NotificationCenter.h"
#include "SafariServices/SFSafariViewController.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace notificationtargettest {

namespace RR = RIRavaRodidirov;
using namespace plexora;
using Category = RR::KQNotification::Category;

// Puts the real screen in front of a fake server that hands calls on to the local backend. A test
// can thus run on the sample's data, or script a single answer such as the redirection and leave
// the rest as it is. Read marks are heard the way other screens hear them, through the
// notification center.
class NotificationTargetTest : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        server = std::make_shared<FakeNotificationServer>();
        server->passOn = backend;
        RR::KQNotificationAPIService::setShared(server);
        // The observer captures this, while the center outlives the test, so the token has to be
        // kept and the observer removed in TearDown.
        readToken = Foundation::NotificationCenter::defaultCenter().addObserver(
            Foundation::Notification::Name("KQNewNotificationReadWhenActive"), nullptr,
            [this](const Foundation::Notification& note) {
                if (auto read = note.object.as<RR::KQNotification>())
                    heardRead.push_back(read->notificationID);
            });
    }
    // The observer goes first, so nothing posted while the screen is taken down reaches the list.
    // The base comes last, as the mirror of SetUp.
    void TearDown() override {
        Foundation::NotificationCenter::defaultCenter().removeObserver(readToken);
        driver.reset();
        screen.reset();
        NotificationFixture::TearDown();
    }
    // Replaces the driver and screen of an earlier call but leaves heardRead alone, so tests that
    // open several notifications clear that list themselves.
    void open(const RR::KQNotification& notification) {
        screen = std::dynamic_pointer_cast<NotificationLaunchRoutingViewController>(
            KQUIService::getNotificationController(notification));
        ASSERT_TRUE(screen);
        driver = std::make_unique<UIKit::TestDriver>(
            UIKit::UIViewController::make<ParentNavigationController>(screen));
        settle();
        // Time moves on between two settles, so that work which only starts once it has passed is
        // finished too before the caller looks at the screen.
        driver->advance(1);
        settle();
    }
    // Matches a whole visible text, not a part of one.
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The record container embedded in the screen, if any.
    std::shared_ptr<NotificationDetailViewController> embedded() {
        // Looks only at direct children that are navigation controllers, and only at their top
        // controller. Null therefore means that no container is there, or that something else has
        // been pushed over it.
        for (const auto& child : screen->children())
            if (auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(child))
                if (auto detail = std::dynamic_pointer_cast<NotificationDetailViewController>(
                        navigation->topViewController()))
                    return detail;
        return nullptr;
    }

    std::shared_ptr<FakeNotificationServer> server;
    std::shared_ptr<NotificationLaunchRoutingViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    Foundation::ObserverToken readToken;
    // Ids in the order heard, repeats kept, so a notification marked twice shows up as two
    // entries.
    std::vector<std::string> heardRead;
};

// Follows the whole path: info arrives, the notification is marked read, the reports are offered,
// one is tapped, and the record opens in that report.
TEST_F(NotificationTargetTest, ReportChoiceShowsTheBannerAndOpensThePickedReport) {
    const auto added = notificationWith("was added to All Work Orders");
    open(added);
    EXPECT_TRUE(shows("Notification"));
    EXPECT_TRUE(shows("New work order")) << "the banner row";
    EXPECT_TRUE(shows("OPEN WITH"));
    EXPECT_TRUE(shows("All Work Orders"));
    EXPECT_TRUE(shows("Work Order Board"));
    EXPECT_FALSE(embedded()) << "nothing opens before a report is picked";
    EXPECT_EQ(heardRead, std::vector<std::string>{added.notificationID}) << "read once the info came";
    // The mark has to reach the backend as well as the other screens, so the unread list is read
    // again from there.
    const auto unread = serverNotifications(true);
    EXPECT_TRUE(std::none_of(unread.begin(), unread.end(),
                             [&](const auto& one) { return one.notificationID == added.notificationID; }));

    // Deliberately not the report named in the notification's message, so the link name checked
    // below can only match if the tap decided it.
    ASSERT_TRUE(driver->tapRow("Work Order Board"));
    settle();
    driver->advance(1);
    auto detail = embedded();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->redictionInfo()->component->linkName(), "Work_Order_Board");
    ASSERT_TRUE(detail->embeddedModule());
    EXPECT_EQ(detail->embeddedModule()->className(), "DetailViewController");
    settle();
    driver->advance(1);
    EXPECT_FALSE(shows("No data available.")) << "the offered report lists the record's own form";
    EXPECT_TRUE(screen->navigationController()->isNavigationBarHidden());
    // Picking a report runs on from the info already received and must not post a second read
    // mark.
    EXPECT_EQ(heardRead.size(), 1u) << "not marked again";
}

// Each case is found by a piece of its message in the sample, and its redirection comes from the
// backend, as nothing is scripted on the fake.
TEST_F(NotificationTargetTest, EachOutcomeOpensItsTarget) {
    struct Case {
        const char* name;
        std::string message;
        // Class name of the presented controller. Compared as text so that "nothing presented" and
        // the wrong controller fail with a readable message.
        std::string presented;  // on top of the screen; empty: none
        bool embeds;
    };
    const Case cases[] = {
        {"a record", "at *Riverside Clinic*", "", true},
        {"a mention", "mentioned you", "", true},
        {"an announcement", "read only", "SFSafariViewController", false},
        {"an update", "shared with a team", "UIAlertController", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heardRead.clear();
        const auto notification = notificationWith(c.message);
        open(notification);
        auto top = driver->presentedController();
        EXPECT_EQ(top ? top->className() : std::string(), c.presented);
        EXPECT_EQ(bool(embedded()), c.embeds);
        // "Technician" appears only if the record was loaded into the container, which the
        // container's mere presence wouldn't show.
        EXPECT_EQ(shows("Technician"), c.embeds) << "the record's values show";
        EXPECT_EQ(heardRead, std::vector<std::string>{notification.notificationID});
        if (c.presented == "UIAlertController") {
            ASSERT_TRUE(driver->alert());
            EXPECT_EQ(driver->alert()->actions, (std::vector<std::string>{"Cancel", "Update"}));
        }
        if (c.presented == "SFSafariViewController") {
            auto page = std::dynamic_pointer_cast<SafariServices::SFSafariViewController>(top);
            EXPECT_TRUE(page->configuration().entersReaderIfAvailable);
            EXPECT_EQ(page->url().absoluteString(), "https://example.com/announcements/maintenance");
        }
        // Takes the old screen and whatever it presented down before the next case opens its own.
        driver.reset();
        settle();
    }
}

// The read mark depends on the info having arrived, not on whether it leads anywhere: an unusable
// address still marks the notification read, a failed fetch doesn't.
TEST_F(NotificationTargetTest, IncompleteInfoStaysEmptyButIsReadAndAFailedFetchIsNot) {
    const auto announcement = notificationWith("read only");
    // An announcement's address from the server is shown only as a web page.
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "data:text/html,<b>x</b>",
                                "tel:+15550100", "itms-services://?action=download"}) {
        SCOPED_TRACE(address);
        heardRead.clear();
        RR::KQNotificationRedirection broken;
        broken.category = Category::announcement;
        broken.urlString = address;
        // Scripts only the answer to the redirection request; the notification opened is still the
        // sample's own.
        server->redirection = broken;
        open(announcement);
        EXPECT_FALSE(driver->presentedController());
        EXPECT_TRUE(shows("Notification"));
        EXPECT_EQ(heardRead, std::vector<std::string>{announcement.notificationID});
        driver.reset();
        settle();
    }

    heardRead.clear();
    // Replaces the last broken info with a failure, so now no info arrives at all.
    server->redirection =
        RR::Result<RR::KQNotificationRedirection>(Base::makeUnexpected(notificationError("Not found.")));
    open(announcement);
    EXPECT_TRUE(heardRead.empty());
    EXPECT_FALSE(embedded());
}

TEST_F(NotificationTargetTest, AnApprovalOpensTheApprovalSummaryThroughTheRegistry) {
    // Made before the registration below, so that the replacement of this module's builder stays
    // within the test's scope.
    ModuleRegistry::ScopedBuilder keep(ScreenModule::approvalSummary);
    // Filled by the builder, which captures it by reference. It stays empty for as long as the
    // builder isn't called, and the second half relies on that.
    std::optional<ReportModuleArguments> asked;
    ModuleRegistry::registerModule(
        ScreenModule::approvalSummary,
        ModuleRegistry::Builder<ReportModuleArguments>([&](const ReportModuleArguments& a) {
            asked = a;
            return UIKit::UIViewController::make();
        }));
    // Built by hand and given straight to the container, so neither the server nor the launch
    // screen takes part.
    RR::KQNotificationRedirection approval;
    approval.category = Category::approval;
    approval.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                       "kq_pending", "Pending", RR::ComponentType::pendingApprovals, false,
                                       RR::ThemeColor::blue, std::nullopt, std::nullopt, std::nullopt);
    approval.recordID = "r7";
    approval.approvalID = "a3";
    approval.formLinkName = "Add_Work_Order";
    auto detail = UIKit::UIViewController::make<NotificationDetailViewController>(approval);
    UIKit::TestDriver host(UIKit::UIViewController::make<ParentNavigationController>(detail));
    host.advance(1);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->formLinkName, "Add_Work_Order");
    EXPECT_EQ(asked->recordID, "r7");
    EXPECT_EQ(asked->approvalID, "a3");
    ASSERT_TRUE(detail->embeddedModule());

    // Without its approval id nothing is built and the container stays empty.
    asked.reset();
    // Only the approval id is taken away; record, form and component stay, so the empty container
    // can have no other cause.
    approval.approvalID.reset();
    auto empty = UIKit::UIViewController::make<NotificationDetailViewController>(approval);
    UIKit::TestDriver other(UIKit::UIViewController::make<ParentNavigationController>(empty));
    other.advance(1);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(empty->embeddedModule());
}

TEST_F(NotificationTargetTest, ClosingTheScreenFreesItAndItsTarget) {
    // Weak pointers watch both controllers without keeping them alive; a strong one here would
    // defeat the test.
    std::weak_ptr<UIKit::UIViewController> weakScreen, weakDetail;
    {
        open(notificationWith("at *Riverside Clinic*"));
        weakScreen = screen;
        weakDetail = embedded();
        // Without this an embedded target that never existed would count as expired, and the last
        // check would pass for nothing.
        ASSERT_FALSE(weakDetail.expired());
        // The driver and the fixture's own pointer both hold on to the screen, so both have to go.
        driver.reset();
        screen.reset();
    }
    settle();
    // The fixture's own advance, since the driver is already gone. Delayed work may still hold a
    // controller, so it gets time to run out before the pointers are checked.
    advance(2);
    settle();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakDetail.expired());
}

}  // namespace notificationtargettest
