// Links in a record detail value: what a tap, a long press and a preview of
// each link form do, and what is left to the platform.

#include "OpenUrl/KQApplication/KQApplication.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellURLHandler.h"
#include "Report/ReportUtilities.h"

#include "ReportTestSupport.h"
#include "support/AppFixture.h"

#include "Foundation/URL.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace detaillinktest {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using Interaction = UIKit::UITextItemInteraction;

// Records what the summary page is asked to do.
class RecordingCellDelegate final : public DetailViewCellDelegate {
public:
    // Hands out one fixed controller, so a test can check by identity that a link was opened from
    // this page.
    std::shared_ptr<UIKit::UIViewController> presentingController() override { return presenter; }
    // Each callback is logged as a short word followed by what it was given, so that a whole
    // interaction can be compared as a list of strings. Arguments left out of the text, such as
    // the record here, are not checked by these tests.
    void previewFileInFilePath(const std::string& path, const RR::Column&,
                               const std::optional<RR::Reports::Record>&) override {
        calls.push_back("preview " + path);
    }
    void decryptValue(UIKit::UITableViewCell*, const RR::Column& column) override {
        calls.push_back("decrypt " + column.linkName);
    }
    void showSummaryForCrmWithURL(const Foundation::URL& url) override {
        calls.push_back("crm " + url.absoluteString());
    }
    void openLinkedRecord(const std::string& recordID, const RR::Column& column) override {
        calls.push_back("linked " + recordID + " " + column.linkName);
    }
    // Turns a sheet into one line: the message in square brackets if there is one, then the action
    // titles in order. A long press on an address gives "sheet [1 Quay Street] Open in Maps Open
    // in Google Maps Copy Cancel". The order of the actions is therefore tested as well.
    void showAlert(const std::optional<std::string>&, const std::optional<std::string>& message,
                   std::vector<std::shared_ptr<UIKit::UIAlertAction>> actions, UIKit::UIAlertControllerStyle,
                   UIKit::CGRect, UIKit::UIView&) override {
        std::string sheet = "sheet";
        if (message) sheet += " [" + *message + "]";
        for (const auto& action : actions) sheet += " " + action->title().value_or("");
        calls.push_back(sheet);
    }
    std::vector<std::string> calls;
    std::shared_ptr<UIKit::UIViewController> presenter =
        UIKit::UIViewController::make<UIKit::UIViewController>();
};

// A host that adopted the application object: the links it is handed.
class RecordingApplication final : public KQApplication {
public:
    // Only records the link and opens nothing, so a link that still reaches the platform must have
    // gone past the host.
    void handleUniversalUrl(const Foundation::URL& url,
                            const std::shared_ptr<UIKit::UIViewController>& viewController) override {
        handled.push_back({url.absoluteString(), viewController});
    }
    std::vector<std::pair<std::string, std::shared_ptr<UIKit::UIViewController>>> handled;
};

class DetailLinkTest : public AppFixture {
protected:
    RR::Reports::AddressValue address(const std::string& text) {
        RR::Reports::AddressValue value;
        value.displayText = text;
        return value;
    }
    // The column is "Site", the same one that the record built in act has, so a row without its
    // own value can find the address through the link.
    std::string mapsLink(const std::string& text) {
        return ReportUtilities::addressCellLink(address(text), "Site");
    }
    // What the handler of this value does with the link; "platform" when
    // it leaves the link to the platform.
    std::vector<std::string> act(const std::optional<RR::Reports::RecordValue>& value,
                                 const std::string& text, const std::string& url, Interaction interaction,
                                 Foundation::NSRange range = {0, 0}) {
        // The log is cleared first, so the returned list belongs to this one link. An empty list
        // means that the handler took the link itself without calling the page.
        delegate->calls.clear();
        std::optional<RR::Reports::Record> record;
        // The record holds the address whatever value is under test. That is what lets the row
        // without a value succeed.
        record = reporttest::record("7", {reporttest::value("Site", address("1 Quay Street"))});
        DetailViewCellURLHandler handler(value, record, delegate);
        // The view is set before the link is handled, so that a sheet has something to be shown
        // from.
        handler.setValueView(anchor);
        // A true result means that the platform should go on with its own behaviour, and false
        // that the link has been dealt with.
        if (handler.text(text, url, range, interaction)) delegate->calls.push_back("platform");
        return delegate->calls;
    }

    std::shared_ptr<RecordingCellDelegate> delegate = std::make_shared<RecordingCellDelegate>();
    std::shared_ptr<UIKit::UIView> anchor = std::make_shared<UIKit::UIView>();
};

// One table covers the link forms against the interactions. Addresses react to tap and press but
// leave the preview, decrypt links react to the tap alone, and linked records act even on a
// preview.
TEST_F(DetailLinkTest, EachLinkFormDoesWhatItsInteractionAsks) {
    const auto site = reporttest::value("Site", address("1 Quay Street"));
    const auto lookup = reporttest::text("Owner", "Dana");
    const auto secret = reporttest::text("Salary", "****");
    // The column type makes this a CRM value. Its link is an ordinary https address, like the one
    // of the web row, so the different outcome of the two presses comes from the value and not
    // from the address.
    const auto crm = reporttest::text("Account", "Acme", RR::crmColumnType);
    const auto web = reporttest::text("Page", "docs");
    const std::string linked = ReportUtilities::linkedRecordLink("42", "Owner");
    const std::string crmURL = "https://crm.example.com/?module=Accounts&id=9";
    // A tap offers only the ways to open the address. A long press also repeats the address as the
    // message and adds Copy. The trailing underscores are there because short and long are
    // keywords.
    const std::string short_ = "sheet Open in Maps Open in Google Maps Cancel";
    const std::string long_ = "sheet [1 Quay Street] Open in Maps Open in Google Maps Copy Cancel";
    struct Case {
        const char* name;
        std::optional<RR::Reports::RecordValue> value;
        std::string url;
        Interaction interaction;
        std::vector<std::string> expected;
    };
    // An empty expectation, as for the linked record without an ID, says that the link is
    // swallowed: no record is opened, and the platform is not left to try an address it cannot
    // know.
    const std::vector<Case> cases = {
        {"address tap", site, mapsLink("1 Quay Street"), Interaction::invokeDefaultAction, {short_}},
        {"address press", site, mapsLink("1 Quay Street"), Interaction::presentActions, {long_}},
        {"address preview", site, mapsLink("1 Quay Street"), Interaction::preview, {"platform"}},
        // Linked records and CRM links act whatever the interaction.
        {"linked tap", lookup, linked, Interaction::invokeDefaultAction, {"linked 42 Owner"}},
        {"linked preview", lookup, linked, Interaction::preview, {"linked 42 Owner"}},
        {"linked without id",
         lookup,
         "linked-record://?linkName=Owner",
         Interaction::invokeDefaultAction,
         {}},
        {"crm press", crm, crmURL, Interaction::presentActions, {"crm " + crmURL}},
        {"decrypt tap",
         secret,
         ReportUtilities::decryptLink("Salary"),
         Interaction::invokeDefaultAction,
         {"decrypt Salary"}},
        {"decrypt press",
         secret,
         ReportUtilities::decryptLink("Salary"),
         Interaction::presentActions,
         {"platform"}},
        {"web press", web, "https://docs.example.com", Interaction::presentActions, {"platform"}},
        // A row without a value of its own finds it by the link's column.
        {"panel address", std::nullopt, mapsLink("1 Quay Street"), Interaction::presentActions, {long_}},
    };
    auto& application = UIKit::UIApplication::shared();
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        application.clearOpenedURLs();
        EXPECT_EQ(act(one.value, "", one.url, one.interaction), one.expected);
        // Holds for every row: these links lead to a sheet, to the page or back to the platform,
        // and the handler opens none of them by itself.
        EXPECT_TRUE(application.openedURLs().empty());
    }
}

// With no host's application object, a tapped link takes the road a
// universal link takes: a web address opens, mail and telephone open only
// once the person agrees, and a file, script or unknown address never leaves.
TEST_F(DetailLinkTest, WithoutAHostTappedLinksAskAsTheUniversalRoadDoes) {
    auto& application = UIKit::UIApplication::shared();
    auto root = UIKit::UIViewController::make<UIKit::UIViewController>();
    // The driver gives the test a screen on which a question can appear and be answered.
    UIKit::TestDriver driver(root);
    const auto page = reporttest::text("Page", "docs");
    // The two flags are separate because not asking has two meanings: a web address opens at once,
    // while a file or script address is dropped without a question.
    struct Case {
        const char* url;
        bool asks;
        bool opens;
    };
    const Case cases[] = {
        {"https://x.example.com/?linkName=Nope", false, true},
        {"mailto:desk@example.com", true, true},
        {"tel:+15550100", true, true},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"intent://evil#Intent;end", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        application.clearOpenedURLs();
        // A panel's link naming no column of the record takes the same road.
        const auto value = c.asks ? std::optional(page) : std::nullopt;
        // Empty means that neither the page nor the platform was given the link. Even an address
        // that will not be opened counts as handled, or the platform would follow it after all.
        EXPECT_TRUE(act(value, "", c.url, Interaction::invokeDefaultAction).empty());
        // Time has to pass before the alert is looked for, since it is presented after the handler
        // has returned.
        driver.advance(1);
        const auto alert = driver.alert();
        ASSERT_EQ(alert.has_value(), c.asks);
        if (c.asks) {
            // The title is the full address, so the person sees exactly what they agree to.
            EXPECT_EQ(alert->title, c.url);
            EXPECT_TRUE(application.openedURLs().empty()) << "nothing leaves before the person agrees";
            ASSERT_TRUE(driver.tapAlertAction("Open"));
            // The link leaves only after the alert's action has run, so time passes again before
            // the count.
            driver.advance(1);
        }
        ASSERT_EQ(application.openedURLs().size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(application.openedURLs()[0].url.absoluteString(), c.url);
        }
    }
}

TEST_F(DetailLinkTest, WhereTheHostAdoptedTheApplicationObjectLinksOpenThroughIt) {
    auto adopted = std::make_shared<RecordingApplication>();
    // Set for the whole process, which changes the road that tapped links take until it is taken
    // back below.
    KQApplication::setShared(adopted);
    auto& application = UIKit::UIApplication::shared();
    application.clearOpenedURLs();
    const auto web = reporttest::text("Page", "docs");
    EXPECT_TRUE(
        act(web, "", "https://apps.example.com/k/orders/7", Interaction::invokeDefaultAction).empty());
    // Mail goes to the host in the same way as a web address; what to do with it is then the
    // host's decision.
    EXPECT_TRUE(act(web, "", "mailto:desk@example.com", Interaction::invokeDefaultAction).empty());
    // A long press is still the platform's menu, and a CRM link still opens its summary.
    EXPECT_EQ(act(web, "", "https://apps.example.com/k", Interaction::presentActions),
              std::vector<std::string>{"platform"});
    const auto crm = reporttest::text("Account", "Acme", RR::crmColumnType);
    EXPECT_EQ(act(crm, "", "https://crm.example.com/?id=9", Interaction::invokeDefaultAction),
              std::vector<std::string>{"crm https://crm.example.com/?id=9"});
    // Taken back before the ASSERT that follows. A failed ASSERT leaves the test, and the host
    // would otherwise stay in place for the tests after it.
    KQApplication::setShared(nullptr);
    // Four links were handled but only two arrive here: the long press and the CRM link did not
    // pass through the host.
    ASSERT_EQ(adopted->handled.size(), 2u);
    EXPECT_EQ(adopted->handled[0].first, "https://apps.example.com/k/orders/7");
    EXPECT_EQ(adopted->handled[1].first, "mailto:desk@example.com");
    EXPECT_EQ(adopted->handled[0].second, delegate->presenter)
        << "the page's presenter shows what the link opens";
    EXPECT_TRUE(application.openedURLs().empty());
}

// The cell shows all addresses in one text, so the tapped range has to tell them apart. The last
// check uses the same link with another range and shows nothing, which proves that the range has a
// say and the link alone is not enough.
TEST_F(DetailLinkTest, OfSeveralAddressesTheTappedOneIsOffered) {
    RR::Reports::NestedValues both;
    both.items = {RR::Reports::Value{address("1 Quay Street")}, RR::Reports::Value{address("9 Dock Road")}};
    const auto sites = reporttest::value("Site", both);
    // "1 Quay Street" is 13 characters long and the separator 2, so the second address starts at
    // 15 and runs for 11. The range {15, 11} used below therefore covers exactly "9 Dock Road",
    // while {0, 4} covers only "1 Qu".
    const std::string text = "1 Quay Street, 9 Dock Road";
    const auto link = mapsLink("9 Dock Road");
    EXPECT_EQ(act(sites, text, link, Interaction::presentActions, {15, 11}),
              std::vector<std::string>{"sheet [9 Dock Road] Open in Maps Open in Google Maps Copy Cancel"});
    // A range that names neither leaves the list, which is no address: nothing shows.
    EXPECT_TRUE(act(sites, text, link, Interaction::invokeDefaultAction, {0, 4}).empty());
}

TEST_F(DetailLinkTest, WithThePageGoneOnlyMapsLinksAreConsumed) {
    const auto site = reporttest::value("Site", address("1 Quay Street"));
    // The empty last argument takes the place of the delegate, as when the page has closed while
    // its text view still reports a tap.
    DetailViewCellURLHandler handler(site, reporttest::record("7", {site}), {});
    handler.setValueView(anchor);
    // The maps link is consumed although no sheet can be shown, so the platform does not try to
    // open it on its own.
    EXPECT_FALSE(handler.text("", mapsLink("1 Quay Street"), {0, 0}, Interaction::invokeDefaultAction));
    // With a page present this tap would be handled here. Without one there is nothing to open it
    // from, so it is passed to the platform.
    EXPECT_TRUE(handler.text("", "https://docs.example.com", {0, 0}, Interaction::invokeDefaultAction));
    EXPECT_TRUE(handler.text("", ReportUtilities::linkedRecordLink("42", "Site"), {0, 0},
                             Interaction::invokeDefaultAction));
}

}  // namespace detaillinktest
