// The notification list driven as a person would, over the sample's
// notification server: today's and earlier groups, paging with the loading
// footer, swipe actions, mark-all with its confirmation, the application
// filter, opening each kind of notification, failures shown without losing
// the list, and the module freed once it is closed.

#include "Utilities/Translator.h"
#include "notification/FakeNotificationServer.h"
#include "notification/NotificationFixture.h"
#include "support/FaultyCore.h"
#include "support/OtherProgramsLock.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Notification/DetailView/NotificationDetailViewController.h"
#include "Notification/Filter/NotificationFilter.h"
#include "Notification/List/NotificationPresenter.h"
#include "Notification/List/NotificationViewController.h"
#include "Notification/ReportSelection/NotificationReportSelection.h"
#include "Notification/Shared/NotificationTableViewCell.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/ViewElements/LoadingFooterView.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/StringUtils.h"
#include "SafariServices/SFSafariViewController.h"
#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace notificationlistscreentest {

namespace RR = RIRavaRodidirov;
using namespace plexora;
using Foundation::IndexPath;

// Puts a recording server between the list and the fixture's backend. The screen asks the shared
// service, while serverNotifications() asks the backend directly, so a test can compare what is
// shown with what is stored. The screen is not opened in SetUp: a test calls open() itself, after
// preparing the badge, the faults or the stored notifications it needs.
class NotificationListScreenTest : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        server = std::make_shared<FakeNotificationServer>();
        // Calls pass through to the fixture's backend unless a test sets an answer of its own, so
        // a swipe on screen changes the same store that isReadOnServer() reads.
        server->passOn = backend;
        RR::KQNotificationAPIService::setShared(server);
    }
    void TearDown() override {
        // The reverse of the order in which open() makes them, and before the base lets go of the
        // backend they use.
        driver.reset();
        navigation.reset();
        screen.reset();
        NotificationFixture::TearDown();
    }
    // Returns nothing because ASSERT_TRUE needs a void function; when it fails it leaves open()
    // only, and the test that called it goes on. Loops that call it again reset the driver first.
    void open() {
        screen = std::dynamic_pointer_cast<NotificationViewController>(
            KQUIService::getNotificaticationsViewController());
        ASSERT_TRUE(screen);
        navigation = UIKit::UIViewController::make<ParentNavigationController>(screen);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        settle();
        driver->advance(1);
    }
    // Settles a second time because moving the clock can set off new work, which has to be done
    // before a test looks at the screen.
    void wait() {
        settle();
        driver->advance(1);
        settle();
    }
    // Compares whole texts, not parts: "Today" is not found in a longer label that merely contains
    // it. Only what is visible now counts, so a row scrolled away is not shown.
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    UIKit::UITableView& table() { return *screen->tableView(); }
    // These are the data source's own groups, so rows are found here even when scrolled out of
    // sight. row() returns a reference into them; keep a copy of the id, not the reference, across
    // anything that may change the list.
    NotificationGroup& groups() { return screen->dataSource()->groupedNotifications(); }
    // The row's notification as the list holds it.
    const RR::KQNotification& row(long section, long index) {
        return groups().notificationForIndexPath(IndexPath::forRow(index, section));
    }
    // Searches section by section and returns the first match among the rows loaded so far; a row
    // on a page not yet fetched is not found. Tests that dereference the result at once rely on
    // the row being on the first page.
    std::optional<IndexPath> rowSaying(const std::string& messagePart) {
        for (long section = 0; section < groups().numberOfSections(); ++section)
            for (long index = 0; index < groups().numberOfRows(section); ++index)
                if (row(section, index).message.find(messagePart) != std::string::npos)
                    return IndexPath::forRow(index, section);
        return std::nullopt;
    }
    // Swipes the row open and taps its action, as a finger would.
    void swipeAction(const IndexPath& at, const std::string& title) {
        // The table has a cell only for a row on screen, so the row is scrolled into view and laid
        // out before its cell is asked for.
        table().scrollToRow(at, UIKit::UITableViewScrollPosition::middle, false);
        driver->pump();
        auto cell = std::dynamic_pointer_cast<NotificationTableViewCell>(table().cellForRow(at));
        ASSERT_TRUE(cell);
        auto& pan = *cell->panGestureRecognizer();
        // The finger goes left from x 200 to x 50, the -150 of the last two steps, and stays at y
        // 30 so that the move is purely sideways. The gesture has to begin, change and end in that
        // order.
        pan.simulate(UIKit::UIGestureRecognizerState::began, {200, 30}, {-1, 0});
        pan.simulate(UIKit::UIGestureRecognizerState::changed, {50, 30}, {-150, 0});
        pan.simulate(UIKit::UIGestureRecognizerState::ended, {50, 30}, {-150, 0});
        driver->advance(1);
        // The buttons are searched by title, so their order does not matter. Returning after the
        // tap keeps the failure below for a title that no button has. The clock is not moved after
        // the tap, so a caller can still see the state before the swipe closes.
        for (const auto& button : cell->rightButtons())
            if (button->title(UIKit::UIControlState::normal) == title) {
                ASSERT_TRUE(driver->tap(*button));
                return;
            }
        FAIL() << "no action " << title;
    }
    // The screen of that class inside a presented sheet.
    template <class T>
    static std::shared_ptr<T> inSheet(const std::shared_ptr<UIKit::UIViewController>& from) {
        // Looks at the controller itself, then depth first through its children. A null start is
        // allowed, so the presented controller can be passed in without checking that there is
        // one.
        if (!from) return nullptr;
        if (auto found = std::dynamic_pointer_cast<T>(from)) return found;
        for (const auto& child : from->children())
            if (auto found = inSheet<T>(child)) return found;
        return nullptr;
    }
    // Reads every page of the backend's list, not the screen. An id that is not there is recorded
    // as a failure, so the false returned for it cannot pass for an unread notification.
    bool isReadOnServer(const std::string& id) {
        for (const auto& one : serverNotifications())
            if (one.notificationID == id) return one.isRead;
        ADD_FAILURE() << id << " is not on the server";
        return false;
    }

    // Kept by the test as well as by the shared service, so that answers can be set and calls read
    // while the screen is using it.
    std::shared_ptr<FakeNotificationServer> server;
    // The test holds the screen itself, besides the navigation controller around it. To close the
    // list for good, driver, navigation and screen all have to be reset.
    std::shared_ptr<NotificationViewController> screen;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(NotificationListScreenTest, ShowsTodayAndEarlierAndPagesOnceWhenTheFooterShows) {
    // Set before the list opens, so that the zero checked below shows that opening cleared it.
    UIKit::UIApplication::shared().setApplicationIconBadgeNumber(5);
    open();
    EXPECT_TRUE(shows("Notifications"));
    EXPECT_EQ(table().numberOfSections(), 2);
    EXPECT_TRUE(shows("Today"));
    EXPECT_TRUE(shows("Work order assigned"));
    EXPECT_EQ(UIKit::UIApplication::shared().applicationIconBadgeNumber(), 0);
    auto calls = server->callsMade();
    EXPECT_NE(std::count(calls.begin(), calls.end(), "reset count"), 0);
    EXPECT_TRUE(dynamic_cast<LoadingFooterView*>(table().tableFooterView().get())) << "another page may come";
    // Today's and earlier rows are counted together: a page is cut by the number of notifications,
    // not by group.
    const auto firstPage = table().numberOfRows(0) + table().numberOfRows(1);
    EXPECT_EQ(firstPage, RR::LocalBackend::notificationsPageSize);

    // Forgets the calls made while opening, so that the counts below cover the paging alone.
    server->clearCalls();
    ASSERT_TRUE(driver->scrollToBottom(table()));
    // The second scroll shows the footer again with no wait in between; it must not ask for the
    // same page twice.
    ASSERT_TRUE(driver->scrollToBottom(table()));
    wait();
    calls = server->callsMade();
    // rfind with position 0 matches only at the start of the text, so this counts the calls that
    // begin with "page after", whatever id follows.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("page after", 0) == 0; }),
              1);
    // More rows and no footer after a single further request: the sample fills more than one page
    // and no more than two.
    EXPECT_GT(table().numberOfRows(0) + table().numberOfRows(1), firstPage);
    EXPECT_FALSE(dynamic_cast<LoadingFooterView*>(table().tableFooterView().get())) << "the last page came";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "reset count"), 0) << "a next page keeps the count";
}

// The pixels inside a text's frame that stand out from what lies behind it
// (the frame's corner), as an eye would tell them apart.
static int inkedPixels(UIKit::TestDriver& driver, const std::string& text) {
    // A missing text or snapshot counts as no ink, so a caller that expects more than some number
    // of pixels fails instead of passing unseen.
    auto* view = driver.findView(text);
    if (!view) return 0;
    const auto frame = driver.visibleRect(*view);
    auto shot = driver.snapshot();
    if (!shot) return 0;
    // The frame is in points and the bitmap in pixels. At scale 2, a frame that starts at x 16 is
    // read from pixel 32.
    const double scale = shot->scale();
    const auto& bitmap = shot->bitmap();
    auto lightness = [&](int x, int y) {
        double r = 0, g = 0, b = 0, a = 0;
        bitmap.pixel(x, y).getRed(&r, &g, &b, &a);
        // The weights add up to 1, so black gives 0 and white gives 1, with green counting most as
        // it does to the eye.
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const int left = int(frame.minX() * scale), top = int(frame.minY() * scale);
    // The corner pixel stands for the background, which holds as long as no letter reaches into
    // the corner of the frame.
    const double behind = lightness(left, top);
    int inked = 0;
    // Only a clear difference counts. On white, a mid grey of 0.5 differs by 0.5 and is inked; a
    // faint edge of 0.7 differs by 0.3 and is not. Taking the absolute value makes it work for
    // light text on dark as well.
    for (int y = top; y < int(frame.maxY() * scale); ++y)
        for (int x = left; x < int(frame.maxX() * scale); ++x)
            if (std::abs(lightness(x, y) - behind) > 0.4) ++inked;
    return inked;
}

TEST_F(NotificationListScreenTest, SectionTitlesReadInLightAndDarkAppearance) {
    for (auto style : {UIKit::UIUserInterfaceStyle::light, UIKit::UIUserInterfaceStyle::dark}) {
        SCOPED_TRACE(style == UIKit::UIUserInterfaceStyle::light ? "light" : "dark");
        open();
        // The appearance is changed after the screen is up, so titles already on screen have to
        // follow it too.
        driver->setTraits({.interfaceStyle = style});
        wait();
        const char* titles[] = {"Today", "Earlier"};
        for (long section = 0; section < 2; ++section) {
            // Bringing the first row of a section to the middle leaves room above it for the
            // section's title.
            table().scrollToRow(IndexPath::forRow(0, section), UIKit::UITableViewScrollPosition::middle,
                                false);
            driver->pump();
            // A title drawn in nearly its background's lightness gives 0 inked pixels although its
            // text is present, which shows() alone would not notice.
            EXPECT_GT(inkedPixels(*driver, titles[section]), 20) << titles[section];
        }
        driver.reset();
    }
}

// Measured with the fonts it is drawn in, a row's environment starts where
// its date's text ends, whatever the date's length.
TEST_F(NotificationListScreenTest, TheEnvironmentFollowsTheDateWithoutOverlappingIt) {
    // Has to come before open(), so that the cells are laid out with the same measurements the
    // checks below use. The earlier measurer is back once this goes out of scope.
    UIKit::ScopedTextMeasurer realFonts(std::make_shared<UIKit::FreeTypeTextMeasurer>());
    open();
    for (const char* environment : {"Development", "Stage"}) {
        SCOPED_TRACE(environment);
        std::optional<IndexPath> at;
        // Both loops also stop on a found row, so the first row of that environment is the one
        // used.
        for (long section = 0; section < groups().numberOfSections() && !at; ++section)
            for (long index = 0; index < groups().numberOfRows(section) && !at; ++index) {
                const auto& one = row(section, index);
                // Not every notification has an environment, so it is checked before it is read.
                // The raw value is in lower case while the label is capitalised: "stage" is
                // matched by "Stage".
                if (one.environment && RR::rawValue(*one.environment) == Foundation::Strings::lowercased(environment))
                    at = IndexPath::forRow(index, section);
            }
        ASSERT_TRUE(at);
        table().scrollToRow(*at, UIKit::UITableViewScrollPosition::middle, false);
        driver->pump();
        auto cell = std::dynamic_pointer_cast<NotificationTableViewCell>(table().cellForRow(*at));
        ASSERT_TRUE(cell);
        auto& date = *cell->dateTimeLabel();
        auto& shown = *cell->environmentLabel();
        EXPECT_EQ(shown.text(), std::string(" \u2022 ") + environment);
        // Half a point is allowed for rounding. If the text measures 100.3, the label must be at
        // least 99.8 wide, and the environment may start no nearer than 99.8 from the date's left
        // edge.
        const auto dateWidth = UIKit::TextMeasurer::current().width(date.text(), date.font());
        EXPECT_GE(date.frame().width() + 0.5, dateWidth) << date.text();
        EXPECT_GE(shown.frame().minX(), date.frame().minX() + dateWidth - 0.5) << date.text();
        EXPECT_EQ(shown.frame().minY(), date.frame().minY());
    }
}

TEST_F(NotificationListScreenTest, SwipeActionsMarkAndRemoveRowsHereAndOnTheServer) {
    open();
    const auto at = *rowSaying("Riverside Clinic");
    // Copied now, because the row is gone from the list by the time the server is asked about it
    // at the end.
    const auto id = row(at.section, at.row).notificationID;
    ASSERT_FALSE(row(at.section, at.row).isRead);
    swipeAction(at, "Mark as read");
    EXPECT_TRUE(isReadOnServer(id));
    // Must be checked before the clock moves. The server has the change as soon as the action is
    // tapped, while the row on screen waits for the swipe to close within the next 0.3.
    EXPECT_FALSE(row(at.section, at.row).isRead) << "the row changes as the swipe closes";
    driver->advance(0.3);
    EXPECT_TRUE(row(at.section, at.row).isRead);
    swipeAction(at, "Mark as unread");
    driver->advance(0.3);
    EXPECT_FALSE(row(at.section, at.row).isRead);
    EXPECT_FALSE(isReadOnServer(id));

    // A failed mark still shows on screen.
    server->marks = RR::Result<std::string>(Base::makeUnexpected(notificationError("down")));
    swipeAction(at, "Mark as read");
    driver->advance(0.3);
    EXPECT_TRUE(row(at.section, at.row).isRead);
    // Takes the failing answer away, so that the remove below meets the real backend again.
    server->marks.reset();

    // Counted just before the remove, so that exactly one row must leave this section.
    const auto rowsBefore = table().numberOfRows(at.section);
    swipeAction(at, "Remove");
    wait();
    EXPECT_EQ(table().numberOfRows(at.section), rowsBefore - 1);
    EXPECT_FALSE(rowSaying("Riverside Clinic"));
    const auto all = serverNotifications();
    EXPECT_TRUE(
        std::none_of(all.begin(), all.end(), [&](const auto& one) { return one.notificationID == id; }));
}

TEST_F(NotificationListScreenTest, MarkAllAsksFirstAndItsFailureKeepsTheList) {
    open();
    {
        auto r = driver->tapBarButton("Mark all as read");
        ASSERT_TRUE(r) << r.message();
    }
    wait();
    auto sheet = driver->alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message, "Mark every notification as read?");
    EXPECT_EQ(sheet->actions, (std::vector<std::string>{"Cancel", "Mark all as read"}));
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    wait();
    EXPECT_FALSE(driver->alert());
    // Asks for unread notifications only. Some must be left, or cancelling would have marked them
    // all the same.
    EXPECT_FALSE(serverNotifications(true).empty());

    // The failure carries its own message, so that the check below can tell it from a general
    // error text.
    server->markAll = RR::Result<std::string>(Base::makeUnexpected(notificationError("The server is busy.")));
    const auto rows = table().numberOfRows(0);
    {
        auto r = driver->tapBarButton("Mark all as read");
        ASSERT_TRUE(r) << r.message();
    }
    wait();
    ASSERT_TRUE(driver->tapAlertAction("Mark all as read"));
    wait();
    EXPECT_TRUE(shows("The server is busy.")) << "the notification error's own text";
    EXPECT_EQ(table().numberOfRows(0), rows);

    server->markAll.reset();
    // The error has to be dismissed before the bar button behind it can be tapped again.
    ASSERT_TRUE(driver->tapButton("Dismiss"));
    wait();
    {
        auto r = driver->tapBarButton("Mark all as read");
        ASSERT_TRUE(r) << r.message();
    }
    wait();
    ASSERT_TRUE(driver->tapAlertAction("Mark all as read"));
    wait();
    EXPECT_TRUE(serverNotifications(true).empty());
    // The unread list being empty shows only what the server holds; this shows that the screen
    // took up the change as well.
    EXPECT_TRUE(row(0, 0).isRead) << "the list reloaded";
}

TEST_F(NotificationListScreenTest, TheFilterNarrowsToUnreadOrOneApplication) {
    open();
    ASSERT_TRUE(driver->tapBarButton("Filter by"));
    wait();
    EXPECT_TRUE(shows("Unread"));
    EXPECT_TRUE(shows("Applications"));
    EXPECT_TRUE(shows("Help Desk"));
    ASSERT_TRUE(driver->tapRow("Help Desk"));
    wait();
    EXPECT_FALSE(std::dynamic_pointer_cast<DraggableViewController>(driver->presentedController()))
        << "the filter closes";
    // The three may fall in either group, so both sections are added up.
    EXPECT_EQ(table().numberOfRows(0) + table().numberOfRows(1), 3);
    EXPECT_FALSE(shows("Mark all as read")) << "not while an application is chosen";
    // A push while an application is chosen is not added.
    RR::KQNotification pushed;
    // Only an id and a message are given, enough for rowSaying() to find it if it were added.
    pushed.notificationID = "P1";
    pushed.message = "Pushed";
    // post() calls its observers before it returns, so the list can be checked on the next line
    // without waiting.
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name("KQNewNotificationReceivedWhenActive"),
        Foundation::AnyObject::of(pushed));
    EXPECT_FALSE(rowSaying("Pushed"));

    // The filter shows the choice; the unread row clears the application.
    ASSERT_TRUE(driver->tapBarButton("Filtered"));
    // The bar button is found by its title, which has changed from "Filter by" to "Filtered" now
    // that a choice is in force.
    wait();
    ASSERT_TRUE(driver->tapRow("Unread"));
    wait();
    const auto shown = table().numberOfRows(0) + table().numberOfRows(1);
    // The list opens with ten rows at most: 14 unread notifications would show 10, and 6 would
    // show 6. The casts give both sides the same type.
    EXPECT_EQ(std::size_t(shown), std::min<std::size_t>(serverNotifications(true).size(), 10));
    EXPECT_TRUE(shows("Mark all as read")) << "an unread-only list may still mark all";
    // The same notification as before, posted again. It was dropped while an application was
    // chosen, so finding it now shows that the choice has been cleared.
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name("KQNewNotificationReceivedWhenActive"),
        Foundation::AnyObject::of(pushed));
    EXPECT_TRUE(rowSaying("Pushed")) << "the unread filter is not consulted";
}

TEST_F(NotificationListScreenTest, TappingARecordOpensItsSummaryAndMarksTheRowRead) {
    open();
    const auto at = *rowSaying("Riverside Clinic");
    ASSERT_TRUE(driver->tapCell(table(), at.section, at.row));
    wait();
    auto detail = std::dynamic_pointer_cast<NotificationDetailViewController>(driver->presentedController());
    ASSERT_TRUE(detail);
    auto module = detail->embeddedModule();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->className(), "DetailViewController");
    auto summary = std::dynamic_pointer_cast<DetailViewController>(module);
    // The record loads after the sheet has come up, so more time is given before its page is
    // looked for.
    driver->advance(2);
    settle();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->currentPage()) << "the record's page";
    // The record came before the container finished appearing: its values
    // still show, sized to the screen below the bar.
    for (const char* text : {"Technician", "Backflow preventer due for test", "Riverside Clinic"})
        EXPECT_TRUE(shows(text)) << text;
    EXPECT_TRUE(row(at.section, at.row).isRead);
    EXPECT_TRUE(isReadOnServer(row(at.section, at.row).notificationID));
    // The presenter remembers the tapped row so that it can mark it once the target opens. It has
    // to forget it afterwards, or a later opening could mark a row that was not tapped.
    EXPECT_FALSE(std::dynamic_pointer_cast<NotificationPresenter>(screen->presenter())->selectedIndexPath());
}

TEST_F(NotificationListScreenTest, EachKindOfNotificationOpensItsTarget) {
    struct Case {
        const char* name;
        std::string message;
        std::string presented;  // the class on top afterwards; empty: nothing
        // Whether the row is read right after the tap. It is false for several reports, since only
        // the chooser is up and no record has been opened yet.
        bool read;
    };
    const Case cases[] = {
        {"a mention", "mentioned you", "NotificationDetailViewController", true},
        {"an announcement", "read only", "SFSafariViewController", true},
        {"an update", "shared with a team", "UIAlertController", true},
        {"several reports", "was added to All Work Orders", "DraggableViewController", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is new for each case but the backend is the same, so rows read in earlier
        // cases stay read. Each case therefore looks for a message of its own.
        open();
        const auto at = rowSaying(c.message);
        ASSERT_TRUE(at);
        ASSERT_TRUE(driver->tapCell(table(), at->section, at->row));
        wait();
        auto top = driver->presentedController();
        ASSERT_TRUE(top);
        EXPECT_EQ(top->className(), c.presented);
        EXPECT_EQ(row(at->section, at->row).isRead, c.read);
        // Only the update case ends in an alert; for the others there is none and the check is
        // skipped.
        if (auto alert = driver->alert()) {
            EXPECT_EQ(alert->actions, (std::vector<std::string>{"Cancel", "Update"}));
        }
        driver.reset();
        settle();
    }
}

TEST_F(NotificationListScreenTest, TheReportChooserOpensTheRecordInThePickedReport) {
    open();
    const auto at = *rowSaying("was added to All Work Orders");
    ASSERT_TRUE(driver->tapCell(table(), at.section, at.row));
    wait();
    EXPECT_TRUE(shows("Open with"));
    EXPECT_TRUE(shows("All Work Orders"));
    EXPECT_TRUE(shows("Work Order Board"));
    // The chooser sits inside the sheet, not on top of it, so it is searched for among the
    // children of the presented controller.
    auto chooser = inSheet<NotificationReportSelectionPopUpViewController>(driver->presentedController());
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(chooser->navigationItem().leftBarButtonItem()->tap());
    wait();
    EXPECT_FALSE(driver->presentedController()) << "cancel opens nothing";
    EXPECT_FALSE(row(at.section, at.row).isRead);

    // The same row again, after the cancel: the chooser must come up a second time, and the first
    // visit must have left nothing behind that blocks it.
    ASSERT_TRUE(driver->tapCell(table(), at.section, at.row));
    wait();
    ASSERT_TRUE(driver->tapRow("Work Order Board"));
    wait();
    auto detail = std::dynamic_pointer_cast<NotificationDetailViewController>(driver->presentedController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->redictionInfo() && detail->redictionInfo()->component);
    EXPECT_EQ(detail->redictionInfo()->component->linkName(), "Work_Order_Board");
    EXPECT_TRUE(row(at.section, at.row).isRead) << "read with the row of the first tap";
}

TEST_F(NotificationListScreenTest, FailuresShowWithoutOpeningAnything) {
    open();
    // A notification that opens nothing is not fetched.
    server->clearCalls();
    // This notification has no target, so the tap must end on the device. Checking the recorded
    // calls shows that the server was not even asked where it leads.
    const auto closed = *rowSaying("ticket you followed");
    ASSERT_TRUE(driver->tapCell(table(), closed.section, closed.row));
    wait();
    const auto calls = server->callsMade();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.rfind("redirection", 0) == 0; }));

    server->redirection =
        RR::Result<RR::KQNotificationRedirection>(Base::makeUnexpected(notificationError("It moved away.")));
    const auto at = *rowSaying("Riverside Clinic");
    ASSERT_TRUE(driver->tapCell(table(), at.section, at.row));
    wait();
    EXPECT_TRUE(shows("It moved away."));
    // A row is marked only when its target opens, so after a failed opening it must still be
    // unread.
    EXPECT_FALSE(row(at.section, at.row).isRead);
    EXPECT_FALSE(std::dynamic_pointer_cast<NotificationDetailViewController>(driver->presentedController()));

    // Offline, a reload shows the network error in place of the rows.
    ASSERT_TRUE(driver->tapButton("Dismiss"));
    // The setting is not part of the screen, so it has to be put back at the end. Only EXPECT
    // checks stand in between, so that line is reached even when one of them fails.
    RR::setNetworkAvailable(false);
    table().refreshControl()->simulatePull();
    wait();
    EXPECT_EQ(table().numberOfSections(), 0);
    RR::setNetworkAvailable(true);
}

// The list's first page under each fault: a message, never a loader past
// the time-out; a pull asks again once the server answers.
TEST_F(NotificationListScreenTest, AListThatFailsStallsOrAnswersLateEndsInAMessageAndAPullLoadsIt) {
    faults::FaultyCore core;
    for (const auto fault :
         {faults::Fault::fail, faults::Fault::stall, faults::Fault::late, faults::Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Set before open(), because the list asks for its first page while it is opening.
        core.set("fetchNewNotifications", fault);
        open();
        // Goes past the request's time-out, so that a stalled or late answer has been given up by
        // the time the screen is read.
        driver->advance(61);
        settle();
        const auto texts = driver->visibleTexts();
        EXPECT_FALSE(shows("Loading is taking longer than expected.")) << ::testing::PrintToString(texts);
        EXPECT_FALSE(texts.empty());
        // These two give no answer in time and must be told as a time-out or a lost connection. A
        // failed or garbled answer comes at once with another text, so for those it is enough that
        // something is shown.
        if (fault == faults::Fault::stall || fault == faults::Fault::late) {
            EXPECT_TRUE(shows("The request timed out. Please try again.") || shows("No network connection."))
                << ::testing::PrintToString(texts);
        }
        // The held answer is let out first and the fault is lifted after it, so that the pull
        // below meets a server that answers normally.
        core.releaseLate();
        core.set("fetchNewNotifications", faults::Fault::none);
        // Not every fault is told with a button to dismiss, but where there is one it covers the
        // list and has to go before the pull.
        if (shows("Dismiss")) {
            ASSERT_TRUE(driver->tapButton("Dismiss"));
        }
        table().refreshControl()->simulatePull();
        wait();
        EXPECT_TRUE(rowSaying("Riverside Clinic")) << "a pull loads the list";
        // All three are dropped, so that the next fault meets a new screen and not one that has
        // already loaded its rows.
        driver.reset();
        navigation.reset();
        screen.reset();
    }
}

// A store another program holds: the list says it is in use, the main thread
// never waiting for it; let go, a pull loads it.
TEST_F(NotificationListScreenTest, AStoreAnotherProgramHoldsIsSaidAsInUseAndAPullLoadsTheListOnceLetGo) {
    open();
    // Shows that the store can be read while nobody holds it, so that the message later on can
    // only come from the lock.
    ASSERT_TRUE(rowSaying("Riverside Clinic"));
    // Every connection to the store closed, so that the other program can take the whole file.
    driver.reset();
    navigation.reset();
    screen.reset();
    // The fake and the service locator hold the backend too, so both have to let go before the
    // fixture's own pointer is the last one.
    server->passOn.reset();
    RR::ServiceLocator::reset();
    // Watches the backend without keeping it alive. If it has not expired, something still owns it
    // and the file may still be open, so the test stops here.
    std::weak_ptr<RR::LocalBackend> gone = backend;
    backend.reset();
    ASSERT_TRUE(gone.expired());
    std::optional<plx::test::OtherProgramsLock> lock;
    lock.emplace(sandbox() / "data" / RR::LocalBackend::databaseFileName, 120);
    ASSERT_TRUE(lock->holds()) << "no other program holds the store";
    // The counter runs on and is never set back here, so it is compared with its value from before
    // the list opened, not with zero.
    const auto waitsBefore = RR::mainThreadStoreWaits();
    // A new backend over the held file. It is handed to the locator and the fake again, because
    // both lost theirs above.
    backend = RR::ServiceLocator::defaultBackend();
    RR::ServiceLocator::setBackend(backend);
    server->passOn = backend;
    open();
    wait();
    const auto texts = driver->visibleTexts();
    // Looks for the message inside any visible text, since it may be shown as part of a longer
    // one.
    EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr(RR::sqliteBusyMessage)));
    EXPECT_FALSE(shows("An error occurred. Please try again.")) << ::testing::PrintToString(texts);
    // A store that cannot be read must not look like one with nothing in it.
    EXPECT_FALSE(shows("No notifications yet."));
    EXPECT_EQ(RR::mainThreadStoreWaits(), waitsBefore) << "the main thread waited for the lock";
    // Lets the store go before the pull, which is then expected to load the list with the same
    // backend and the same screen.
    lock.reset();
    if (shows("Dismiss")) {
        ASSERT_TRUE(driver->tapButton("Dismiss"));
    }
    table().refreshControl()->simulatePull();
    wait();
    EXPECT_TRUE(rowSaying("Riverside Clinic")) << "a pull loads the list";
}

TEST_F(NotificationListScreenTest, AnEmptyListSaysSo) {
    backend->notificationMarkAllRead([](RR::Result<std::string>) {});
    // serverNotifications() returns its own copy of the whole list, so removing notifications on
    // the server does not disturb the loop. The backend is called directly, before the screen is
    // open, so the list finds nothing from the start.
    for (const auto& one : serverNotifications())
        backend->notificationDelete({one.notificationID}, [](auto) {});
    open();
    EXPECT_TRUE(shows("No notifications yet."));
    EXPECT_FALSE(shows("Mark all as read"));
}

TEST_F(NotificationListScreenTest, ANotificationReadElsewhereShowsRead) {
    open();
    const auto at = *rowSaying("Riverside Clinic");
    // What is posted is the row's own notification, still unread, so the read mark checked next
    // has to be set by the list itself. Observers run inside post(), hence no wait.
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name("KQNewNotificationReadWhenActive"),
        Foundation::AnyObject::of(row(at.section, at.row)));
    EXPECT_TRUE(row(at.section, at.row).isRead);
}

TEST_F(NotificationListScreenTest, ClosingTheListFreesTheWholeModule) {
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    std::weak_ptr<NotificationPresenterProtocol> weakPresenter;
    {
        open();
        const auto at = *rowSaying("Riverside Clinic");
        // A record is opened first, so that the detail screen and whatever it has loading must let
        // go of the list as well.
        ASSERT_TRUE(driver->tapCell(table(), at.section, at.row));
        wait();
        weakScreen = screen;
        weakPresenter = screen->presenter();
        driver.reset();
        navigation.reset();
        screen.reset();
    }
    // Work still on its way may hold the screen for a moment, so it is given time to finish before
    // the weak pointers are checked. The clock is moved by the fixture's own advance(), as the
    // driver is gone.
    settle();
    advance(2);
    settle();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
}

// The list's writes each under each fault: a row marked unread or removed
// from its swipe, every row marked read from the bar. What went wrong is
// told, no loader is left, the list still answers, and it shows what the
// server holds once the answers are in. The faults that leave the server
// as it was go first: a late answer is one the server made (an empty one is
// the fault service's own, the server never asked).
TEST_F(NotificationListScreenTest, AMarkOrRemoveThatGoesWrongIsToldAndTheListShowsWhatTheServerHolds) {
    // The order matters: the value is the index into both arrays below, so remove is 1 and finds
    // "remove" and its delete call. A new road needs an entry at the same place in each.
    enum class Road { markUnread, remove, markAll };
    using faults::Trial;
    const char* roadNames[] = {"mark as unread", "remove", "mark all as read"};
    const char* calls[] = {"KQNotificationAPIService::notificationMarkAsUnRead",
                           "KQNotificationAPIService::notificationDelete",
                           "KQNotificationAPIService::notificationMarkAllRead"};
    // Unlike isReadOnServer(), a missing id is no failure here, because after a late remove it is
    // the expected result.
    const auto onServer = [this](const std::string& id) -> std::optional<RR::KQNotification> {
        for (const auto& one : serverNotifications())
            if (one.notificationID == id) return one;
        return std::nullopt;
    };
    // Finds the row by id and not by message or position, since rows move up when one is removed.
    const auto rowOf = [this](const std::string& id) -> std::optional<IndexPath> {
        for (long section = 0; section < groups().numberOfSections(); ++section)
            for (long index = 0; index < groups().numberOfRows(section); ++index)
                if (row(section, index).notificationID == id) return IndexPath::forRow(index, section);
        return std::nullopt;
    };
    for (const auto road : {Road::markUnread, Road::remove, Road::markAll}) {
        for (const auto trial : {Trial::fail, Trial::stall, Trial::garbage, Trial::empty, Trial::late}) {
            SCOPED_TRACE(std::string(roadNames[int(road)]) + " under " + faults::trialName(trial));
            const std::string call = calls[int(road)];
            const auto all = serverNotifications();
            ASSERT_FALSE(all.empty());
            // The newest notification the server still has, so it is on the list's first page. It
            // is looked up in every round, because the late remove takes one away for the rounds
            // that follow.
            const auto id = all.front().notificationID;
            if (road == Road::markUnread) {
                // Read already, so that it can be marked unread.
                backend->notificationMarkAsRead({id}, [](RR::Result<std::string>) {});
                // Lets the mark reach the store before the faults are planned, so that the list
                // opens with the row already read.
                settle();
            }
            faults::FaultyCore core;
            // The function given is the answer for the empty trial: a success that carries an
            // empty text.
            faults::plan(core, call, trial, [&] { core.answerWith<std::string>(call, std::string()); });
            open();
            const auto at = rowOf(id);
            ASSERT_TRUE(at);
            const auto rowsBefore = table().numberOfRows(at->section);
            if (road == Road::markAll) {
                auto r = driver->tapBarButton("Mark all as read");
                ASSERT_TRUE(r) << r.message();
                wait();
                ASSERT_TRUE(driver->tapAlertAction("Mark all as read"));
            } else {
                swipeAction(*at, road == Road::remove ? "Remove" : "Mark as unread");
            }
            driver->advance(61);
            settle();
            // Exactly one call: the write reached the service, and was not sent a second time
            // after it failed or timed out.
            EXPECT_EQ(core.calls(call), 1);
            const auto texts = driver->visibleTexts();
            EXPECT_FALSE(shows("Loading is taking longer than expected.")) << ::testing::PrintToString(texts);
            // An empty answer counts as success, so there is nothing to tell. Marking a single row
            // unread is left out as well: no message is asked for on that road.
            if (trial != Trial::empty && road != Road::markUnread) {
                EXPECT_TRUE(shows("Dismiss"))
                    << "the failure is not told: " << ::testing::PrintToString(texts);
            }
            if (road == Road::remove && trial == Trial::late) {
                // The remove was made: it is not told as failed.
                EXPECT_TRUE(shows(KQLocalizedString("commonerror.timedout.edit")))
                    << ::testing::PrintToString(texts);
                EXPECT_FALSE(shows(KQLocalizedString("commonerror.requesttimedout")));
            }
            if (shows("Dismiss")) {
                ASSERT_TRUE(driver->tapButton("Dismiss"));
                wait();
            }
            // Lets the late answer in after the time-out has been told and dismissed, so the list
            // has to cope with an answer to a request it had given up on.
            core.releaseLate();
            wait();
            if (road == Road::remove && trial == Trial::late) {
                EXPECT_FALSE(rowOf(id)) << "the late answer is not taken: the removed row is back";
            }
            // The server holds the write only when it was made, however late the answer.
            const bool made = trial == Trial::late;
            // Checked against the server before the pull, so that the list's own state after the
            // fault is seen and not that of a new load.
            switch (road) {
                case Road::markUnread:
                    ASSERT_TRUE(onServer(id));
                    // Made late, the mark leaves the notification unread, so isRead is false; in
                    // the other trials it is still read from the preparation above.
                    EXPECT_EQ(onServer(id)->isRead, !made);
                    break;
                case Road::remove:
                    // Gone from the server exactly when the remove was made: for late both sides
                    // are true, for the other four both are false.
                    EXPECT_EQ(!onServer(id), made);
                    // An empty answer is the service's word that it was done.
                    if (!made && trial != Trial::empty) {
                        // The row must be back in its section with the old number of rows, since
                        // the server never removed it.
                        EXPECT_TRUE(rowOf(id)) << "a row the server still holds is gone";
                        EXPECT_EQ(table().numberOfRows(at->section), rowsBefore);
                    }
                    break;
                case Road::markAll:
                    // Unread ones are left on the server after each of the first four trials,
                    // which is why the late trial, the one that clears them, has to come last.
                    EXPECT_EQ(serverNotifications(true).empty(), made);
                    break;
            }
            // The list still answers: a pull reads it again.
            table().refreshControl()->simulatePull();
            wait();
            // Holds in both directions. After an empty answer to a remove, the screen may have
            // dropped a row that the server still has, and the pull must bring it back; after a
            // late one, it must stay away.
            EXPECT_EQ(bool(rowOf(id)), bool(onServer(id)));
            driver.reset();
            navigation.reset();
            screen.reset();
            // A fatal failure inside open() or swipeAction() ends only that helper. This stops the
            // remaining rounds, which would otherwise go on from a broken state.
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace notificationlistscreentest
