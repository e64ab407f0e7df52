/*
 * Drives the phone's side of the watch link: messages enter through the fake WCSession, pass the
 * session delegate, and come back as replies or as messages recorded in sentMessages. A fake
 * report service, installed as the shared one, answers the fetches, while the list of saved
 * reports is a real property list in the test's documents folder. The session and the service are
 * shared by the process, so the fixture sets both up before each test and resets them afterwards.
 * A recurring rule is that the file comes first: the watch hears of an addition or removal only
 * once the list is written.
 */
#include "SettingsFixture.h"

#include "WatchApp/ReportWatchManager.h"
#include "WatchApp/WatchCommunicationUtil.h"
#include "WatchApp/WatchReplyHandler.h"
#include "WatchApp/WatchSessionDelegater.h"

#include "RIRavaRodidirov/ReportService.h"

#include "Foundation/PropertyListSerialization.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

using namespace plexora;
using Foundation::PropertyListValue;
using RIRavaRodidirov::ColumnType;
using RIRavaRodidirov::ReportViewType;

namespace {

// Answers inside the fetch call itself, on the caller's thread, so no reply waits on a network.
// The tests fill in the report, total and failure beforehand and read the requests afterwards.
class FakeReports final : public RIRavaRodidirov::KQReportService {
public:
    void fetchListReport(const RIRavaRodidirov::Reports::ReportInfo& component,
                         const RIRavaRodidirov::ListReportAPIConfiguration& configuration,
                         RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::ListReport> completion,
                         bool shouldCache) override {
        // A fetch of orders from record 50 with a limit of 50 is logged as "orders@50+50", with "
        // cached" appended if caching was asked for. Comparing against the plain form therefore
        // also checks that no caching was requested.
        requests.push_back(component.linkName + "@" + std::to_string(configuration.fetchMode.startIndex) +
                           "+" + std::to_string(configuration.fetchMode.limit) +
                           (shouldCache ? " cached" : ""));
        // A set failure wins over the report, even one that still holds records.
        if (failure) {
            completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(*failure)));
        } else {
            completion(report);
        }
    }
    void fetchTotalRecordsCount(const RIRavaRodidirov::Reports::ReportInfo&,
                                const RIRavaRodidirov::ReportAPIConfiguration&,
                                RIRavaRodidirov::CompletionHandler<int> completion) override {
        // The count succeeds even when failure is set, so an error seen by the watch comes from
        // the list fetch.
        completion(total);
    }

    RIRavaRodidirov::ListReport report;
    int total = 0;
    std::optional<std::string> failure;
    std::vector<std::string> requests;
};

namespace Reports = RIRavaRodidirov::Reports;

// The optional is dereferenced unchecked, so raw must be a number that has a column type.
ColumnType type(int raw) {
    return *RIRavaRodidirov::columnTypeFromRaw(raw);
}

RIRavaRodidirov::Column column(const std::string& linkName, const std::string& displayName, int rawType,
                               bool hidden = false) {
    RIRavaRodidirov::Column made(linkName, displayName, type(rawType), {}, true, true,
                                 RIRavaRodidirov::ColumnAccessType::standard);
    made.isHidden = hidden;
    return made;
}

// The column made here is visible, has raw type 0 and uses its link name as display name. Hidden
// flags, other types and real titles therefore have to come from the report's own columns, which
// is what the title test relies on.
Reports::RecordValue value(const std::string& linkName, const std::string& text) {
    return {column(linkName, linkName, 0), Reports::Value{Reports::TextValue{text}}};
}

// Two choices: ", " between them in a listing, a line break in a detail.
Reports::RecordValue choices(const std::string& linkName, const std::string& first,
                             const std::string& second) {
    return {column(linkName, linkName, 0),
            Reports::Value{Reports::Choices{{{first, first}, {second, second}}, {}}}};
}

Reports::BaseReport baseWith(std::vector<RIRavaRodidirov::Column> columns) {
    Reports::BaseReport base;
    base.columns = std::move(columns);
    return base;
}

class WatchTest : public SettingsFixture {
protected:
    // The session is reset before the delegate is set and the session activated, so sentMessages
    // counts from zero in each test. The fake service is already shared by the time a message can
    // arrive.
    void SetUp() override {
        SettingsFixture::SetUp();
        reports = std::make_shared<FakeReports>();
        RIRavaRodidirov::KQReportService::setShared(reports);
        auto& session = WatchConnectivity::WCSession::default_();
        session.reset();
        session.setDelegate(delegate);
        session.activate();
    }
    void TearDown() override {
        WatchConnectivity::WCSession::default_().reset();
        // The shared service outlives the test, so it is cleared here rather than left pointing at
        // this test's fake.
        RIRavaRodidirov::KQReportService::setShared(nullptr);
        SettingsFixture::TearDown();
    }

    // Sends as the watch; the replies that came back.
    std::vector<WatchDictionary> ask(const WatchDictionary& message) {
        // The vector is shared with the reply callback, so a callback still held after ask returns
        // has a valid place to write. Collecting a list lets a test tell no reply from one reply
        // and from several.
        auto replies = std::make_shared<std::vector<WatchDictionary>>();
        WatchConnectivity::WCSession::default_().receiveMessage(
            message, [replies](const WatchDictionary& reply) { replies->push_back(reply); });
        pump();
        return *replies;
    }
    static WatchDictionary request(const char* kind, WatchDictionary extra = {}) {
        extra.set(WatchMessage::key, PropertyListValue(kind));
        return extra;
    }
    // The kind sits in the same flat dictionary as the report's own entries, so removing a single
    // key from the result is enough to make the report incomplete.
    static WatchDictionary reportMessage(const char* kind, const RIRavaRodidirov::Component& report) {
        auto message = WatchCommunicationUtil::dictionary(report);
        message.set(WatchMessage::key, PropertyListValue(kind));
        return message;
    }
    static WatchDictionary noData() { return WatchDictionary{{"nodata", PropertyListValue("")}}; }
    std::string plistPath() const { return (documents() / "AppleWatchReports.plist").string(); }

    std::shared_ptr<FakeReports> reports;
    std::shared_ptr<WatchSessionDelegater> delegate = std::make_shared<WatchSessionDelegater>();
    const RIRavaRodidirov::Component orders = component("jane", "field_service", "orders", "Orders");
    const RIRavaRodidirov::Component visits = component("jane", "field_service", "visits", "Visits");
};

TEST_F(WatchTest, ReportListIsTheWholePropertyListOrNoData) {
    // Nothing has been saved yet, so there is no list to send, and the request is still answered
    // once.
    EXPECT_EQ(ask(request("syncReports")), std::vector<WatchDictionary>{noData()});

    ASSERT_TRUE(ReportWatchManager().saveToWatch(orders));
    ASSERT_TRUE(ReportWatchManager().saveToWatch(visits));
    auto replies = ask(request("syncReports"));
    ASSERT_EQ(replies.size(), 1u);
    const auto* list = replies[0].find("reports");
    ASSERT_TRUE(list && list->asDictionary());
    // Both reports have the same owner and application link name, so they share one application
    // entry. Its components keep the order of saving, which puts visits at index 1.
    const auto& apps = *list->asDictionary()->find("applications")->asArray();
    ASSERT_EQ(apps.size(), 1u);
    const auto& app = *apps[0].asDictionary();
    EXPECT_EQ(*app.find("appOwner")->asString(), "jane");
    EXPECT_EQ(*app.find("linkName")->asString(), "field_service");
    EXPECT_EQ(app.find("components")->asArray()->size(), 2u);
    EXPECT_EQ(*(*app.find("components")->asArray())[1].asDictionary(),
              WatchCommunicationUtil::dictionary(visits));

    // A file that exists but cannot be parsed gives the same reply as no file at all.
    writeFile(plistPath(), "bplist00 broken");
    EXPECT_EQ(ask(request("syncReports")), std::vector<WatchDictionary>{noData()});

    // Saving over a list that cannot be read keeps the damaged file aside.
    ASSERT_TRUE(ReportWatchManager().saveToWatch(orders));
    std::ifstream aside(plistPath() + ".corrupt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "bplist00 broken");
    // The save started a new, readable list, so the next request gets reports again.
    EXPECT_NE(ask(request("syncReports")).at(0).find("reports"), nullptr);
}

TEST_F(WatchTest, RequestsThatGetNoReply) {
    // In turn: no kind at all, a kind that is a number instead of text, an unknown kind, and two
    // kinds that end without a reply. A removal reports its result through a separate message to
    // the watch, and here orders was never saved.
    const WatchDictionary cases[] = {
        WatchDictionary{},
        WatchDictionary{{"watchMessage", PropertyListValue(5)}},
        request("somethingElse"),
        request("authentication"),
        reportMessage("removeReport", orders),
    };
    for (const auto& message : cases) EXPECT_TRUE(ask(message).empty());
    EXPECT_TRUE(WatchReplyHandler::hasDefault());
}

TEST_F(WatchTest, FetchNeedsAWholeReportAndAnIntegerStart) {
    // Each of the three messages breaks one requirement: the display name is missing, the start
    // index is text, or the index is absent. Unlike a removal, a fetch is still answered, with the
    // no-data dictionary.
    auto noDisplayName = reportMessage("fetchReport", orders);
    noDisplayName.remove("displayName");
    noDisplayName.set("fromIndex", PropertyListValue(0));
    auto textIndex = reportMessage("fetchReport", orders);
    textIndex.set("fromIndex", PropertyListValue("0"));
    auto noIndex = reportMessage("fetchReport", orders);
    for (const auto& message : {noDisplayName, textIndex, noIndex}) {
        EXPECT_EQ(ask(message), std::vector<WatchDictionary>{noData()});
    }
    // The message is checked before the service is asked, so a bad one costs no fetch.
    EXPECT_TRUE(reports->requests.empty()) << "no server request";
}

TEST_F(WatchTest, FetchRepliesWithAPageOfRecordsOrNoDataOrTheError) {
    reports->report.baseReport = baseWith({column("name", "Name", 0)});
    Reports::Record ann;
    ann.recordID = "1";
    ann.values = {value("name", "Ann")};
    Reports::Record bob;
    bob.recordID = "2";
    bob.values = {value("name", "Bob")};
    reports->report.records = {ann, bob};
    reports->total = 120;
    auto message = reportMessage("fetchReport", orders);
    // The index becomes the start of the page and the handler adds the limit, which gives
    // "orders@50+50" below.
    message.set("fromIndex", PropertyListValue(50));

    auto replies = ask(message);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(reports->requests, std::vector<std::string>{"orders@50+50"});
    EXPECT_EQ(*replies[0].find("totalRecords")->asInteger(), 120);
    const auto& records = *replies[0].find("records")->asArray();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(*records[1].asDictionary()->find("primaryTitle")->asString(), "Bob");

    // The total stays at 120, so this shows that the empty page alone decides the reply.
    reports->report.records.clear();
    EXPECT_EQ(ask(message), std::vector<WatchDictionary>{noData()}) << "whatever the total";

    // The error's text reaches the watch under its own key, in place of records and total.
    reports->failure = "server down";
    const WatchDictionary error{{"error", PropertyListValue("server down")}};
    EXPECT_EQ(ask(message), std::vector<WatchDictionary>{error});
}

TEST_F(WatchTest, RecordTitlesAndSummaryFollowTheDisplayableColumns) {
    RIRavaRodidirov::ListReport report;
    // The columns cover what the titles must skip: a hidden one, and raw types 11, 27 and 31.
    // Types 11 and 27 appear in the summary as files, while 31 appears there as text. The order of
    // these columns also sets the order of the summary.
    report.baseReport = baseWith({
        column("a", "A", 0),
        column("secret", "Secret", 0, true),
        column("img", "Image", 11),
        column("b", "B", 1),
        column("c", "C", 2),
        column("d", "D", 3),
        column("e", "E", 4),
        column("doc", "Doc", 27),
        column("sig", "Signature", 31),
    });
    struct Case {
        const char* name;
        std::vector<Reports::RecordValue> values;
        std::string primary, secondary;
        std::vector<std::string> summary;
    };
    // In the first case A is the primary title, and C and D are joined into the secondary one. The
    // empty B adds no separator to the titles but keeps its summary line, and E appears in the
    // summary only. The second case passes the signature before the document, yet the summary
    // lists Doc first, as the report's columns do.
    const Case cases[] = {
        {"A, empty, C, D, then E left out",
         {value("a", "A"), value("secret", "S"), value("img", "I"), value("b", ""), value("c", "C"),
          value("d", "D"), value("e", "E")},
         "A",
         "C, D",
         {"A=A", "Image=file", "B=", "C=C", "D=D", "E=E"}},
        {"no displayable value",
         {value("img", "I"), value("sig", "S"), value("doc", "X")},
         "",
         "",
         {"Image=file", "Doc=file", "Signature=S"}},
        {"detail text in the summary", {choices("a", "x", "y")}, "x, y", "", {"A=x\ny"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reports::Record record;
        record.recordID = "1";
        record.values = c.values;
        const auto dict = WatchReplyHandler::recordDictionary(record, report);
        EXPECT_EQ(*dict.find("primaryTitle")->asString(), c.primary);
        EXPECT_EQ(*dict.find("secondaryTitle")->asString(), c.secondary);
        std::vector<std::string> summary;
        for (const auto& entry : *dict.find("summaryDictionary")->asArray()) {
            const auto& d = *entry.asDictionary();
            const auto* file = d.find("fileValue");
            // An entry holds its title and either a file value or a text value, never both.
            EXPECT_EQ(d.size(), 2u);
            // Each entry is flattened to "title=value" so that content and order are compared at
            // once. The "?" can match no expected line, so a file value with unexpected content
            // fails the comparison visibly.
            summary.push_back(
                *d.find("title")->asString() + "=" +
                (file ? (file->asString()->empty() ? "file" : "?") : *d.find("textValue")->asString()));
        }
        EXPECT_EQ(summary, c.summary);
    }
}

TEST_F(WatchTest, RemoveRequestDropsTheReportAndTellsTheWatch) {
    ReportWatchManager().saveToWatch(orders);
    ReportWatchManager().saveToWatch(visits);
    ask(reportMessage("removeReport", orders));
    auto sent = WatchConnectivity::WCSession::default_().sentMessages();
    ASSERT_EQ(sent.size(), 3u) << "two additions, then the removal";
    // The expected message is built from the same dictionary the save used, so the watch can match
    // the removed report by the entries it was given.
    auto expected = ApplicationMessage::removedReport(WatchCommunicationUtil::dictionary(orders)).message();
    EXPECT_EQ(sent[2], expected);
    EXPECT_EQ(*sent[2].find("applicationMessage")->asString(), "removedReport");
    auto list = Foundation::PropertyListSerialization::read(plistPath());
    ASSERT_TRUE(list.hasValue());

    // Neither request changes anything: the first lacks the owner, so no report can be built from
    // it, and the second names a report that is already gone. The count stays at three and visits
    // stays listed, which keeps the file in place.
    auto incomplete = reportMessage("removeReport", visits);
    incomplete.remove("appOwner");
    ask(incomplete);
    ask(reportMessage("removeReport", orders));
    EXPECT_EQ(WatchConnectivity::WCSession::default_().sentMessages().size(), 3u) << "nothing left to remove";
    EXPECT_TRUE(std::filesystem::exists(plistPath()));

    // Taking out the last report empties its application, and with no application left the file
    // itself is deleted instead of an empty list being written.
    ask(reportMessage("removeReport", visits));
    EXPECT_FALSE(std::filesystem::exists(plistPath())) << "no application left";
}

using plx::test::FileSizeLimit;

TEST_F(WatchTest, ARemovalThatCannotBeWrittenIsReportedAndTheWatchIsNotTold) {
    ASSERT_TRUE(ReportWatchManager().saveToWatch(orders));
    ASSERT_TRUE(ReportWatchManager().saveToWatch(visits));
    {
        // The list is far larger than 16 bytes, so the write fails. The limit ends with this
        // block, which the reading and the second attempt below depend on.
        FileSizeLimit limit(16);
        EXPECT_FALSE(ReportWatchManager().removeFromWatch(orders));
    }
    ASSERT_EQ(WatchConnectivity::WCSession::default_().sentMessages().size(), 2u) << "the two additions only";
    auto list = Foundation::PropertyListSerialization::read(plistPath());
    ASSERT_TRUE(list.hasValue());
    const auto& app = *(*list->asDictionary()->find("applications")->asArray())[0].asDictionary();
    EXPECT_EQ(app.find("components")->asArray()->size(), 2u) << "still listed, as the watch believes";

    // The same removal succeeds once writing works again, and only now does the third message go
    // out. The failed attempt left nothing behind that blocks a retry.
    EXPECT_TRUE(ReportWatchManager().removeFromWatch(orders));
    ASSERT_EQ(WatchConnectivity::WCSession::default_().sentMessages().size(), 3u);
}

TEST_F(WatchTest, SavingAReportTwiceListsItOnceAndTellsTheWatchOnce) {
    ASSERT_TRUE(ReportWatchManager().saveToWatch(orders));
    // Kept to show that the second save leaves the file alone. That save still returns true,
    // because the report is on the list as asked.
    const auto firstWrite = std::filesystem::last_write_time(plistPath());
    ASSERT_TRUE(ReportWatchManager().saveToWatch(orders));
    EXPECT_EQ(std::filesystem::last_write_time(plistPath()), firstWrite) << "not written again";
    const auto sent = WatchConnectivity::WCSession::default_().sentMessages();
    ASSERT_EQ(sent.size(), 1u);
    auto expected = WatchCommunicationUtil::dictionary(orders);
    expected.set("applicationMessage", PropertyListValue("addedReport"));
    EXPECT_EQ(sent[0], expected) << "the report's entry and the event, nothing else";
    auto list = Foundation::PropertyListSerialization::read(plistPath());
    ASSERT_TRUE(list.hasValue());
    const auto& app = *(*list->asDictionary()->find("applications")->asArray())[0].asDictionary();
    EXPECT_EQ(app.find("components")->asArray()->size(), 1u);
}

TEST_F(WatchTest, AnAdditionThatCannotBeWrittenIsReportedAndTheWatchIsNotTold) {
    ASSERT_TRUE(ReportWatchManager().saveToWatch(orders));
    {
        // The first report was saved without a limit, so there is a good list that the failing
        // write could have damaged.
        FileSizeLimit limit(16);
        EXPECT_FALSE(ReportWatchManager().saveToWatch(visits));
    }
    ASSERT_EQ(WatchConnectivity::WCSession::default_().sentMessages().size(), 1u)
        << "the first addition only";
    // The file must still parse and hold the one report: a failed write may not truncate or
    // replace the list it was meant to update.
    auto list = Foundation::PropertyListSerialization::read(plistPath());
    ASSERT_TRUE(list.hasValue()) << "the list the watch knows is kept";
    const auto& app = *(*list->asDictionary()->find("applications")->asArray())[0].asDictionary();
    EXPECT_EQ(app.find("components")->asArray()->size(), 1u);

    // The earlier failure must not make the report count as already listed. This save writes it
    // and sends the second message, at index 1.
    ASSERT_TRUE(ReportWatchManager().saveToWatch(visits));
    const auto sent = WatchConnectivity::WCSession::default_().sentMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(*sent[1].find("applicationMessage")->asString(), "addedReport");
    EXPECT_EQ(*sent[1].find("linkName")->asString(), "visits");
}

TEST_F(WatchTest, AdditionsAndRemovalsFromTwoQueuesLoseNoReport) {
    // The main queue and the watch session's queue change the list at once.
    std::vector<RIRavaRodidirov::Component> mine, theirs;
    // All forty reports belong to one application, so both threads rewrite the same entry. If one
    // save read the list before another's write and stored its copy afterwards, a name would be
    // missing at the end.
    for (int i = 0; i < 20; ++i) {
        mine.push_back(component("jane", "field_service", "main_" + std::to_string(i), "Main"));
        theirs.push_back(component("jane", "field_service", "watch_" + std::to_string(i), "Watch"));
    }
    // The removal follows this thread's own saves, so watch_0 is certainly listed when it is taken
    // out, however the two threads interleave.
    std::thread other([&] {
        for (const auto& report : theirs) EXPECT_TRUE(ReportWatchManager().saveToWatch(report));
        EXPECT_TRUE(ReportWatchManager().removeFromWatch(theirs.front()));
    });
    for (const auto& report : mine) EXPECT_TRUE(ReportWatchManager().saveToWatch(report));
    // The join comes before the file is read, so both threads' changes are complete.
    other.join();

    auto list = Foundation::PropertyListSerialization::read(plistPath());
    ASSERT_TRUE(list.hasValue());
    const auto& app = *(*list->asDictionary()->find("applications")->asArray())[0].asDictionary();
    std::set<std::string> listed;
    for (const auto& entry : *app.find("components")->asArray())
        listed.insert(*entry.asDictionary()->find("linkName")->asString());
    // Twenty from each thread make 40, less the one removed: 39 distinct names. The messages count
    // differently, with 40 additions and one removal making 41.
    EXPECT_EQ(listed.size(), 39u);
    EXPECT_FALSE(listed.count("watch_0"));
    EXPECT_TRUE(listed.count("main_0") && listed.count("main_19") && listed.count("watch_19"));
    const auto sent = WatchConnectivity::WCSession::default_().sentMessages();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const WatchDictionary& m) {
                                return *m.find("applicationMessage")->asString() == "addedReport";
                            }),
              40);
    EXPECT_EQ(sent.size(), 41u) << "one removal";
}

TEST_F(WatchTest, MessagesToTheWatch) {
    auto dict = WatchCommunicationUtil::dictionary(orders);
    // A value already under the event's key must be overwritten, not kept. The five entries are
    // the report's four and the event.
    dict.set("applicationMessage", PropertyListValue("stale"));
    const auto added = ApplicationMessage::addedReport(dict).message();
    EXPECT_EQ(added.size(), 5u);
    EXPECT_EQ(*added.find("applicationMessage")->asString(), "addedReport");
    EXPECT_EQ(*added.find("appOwner")->asString(), "jane");
    EXPECT_EQ(*added.find("appLinkName")->asString(), "field_service");
    EXPECT_EQ(*added.find("linkName")->asString(), "orders");
    EXPECT_EQ(*added.find("displayName")->asString(), "Orders");
    EXPECT_EQ(ApplicationMessage::userSignedOut().message(),
              (WatchDictionary{{"applicationMessage", PropertyListValue("userSignedOut")}}));

    // The dictionary carries just the owner, the application's link name, the report's link name
    // and its display name. The type, the notification flag and the colour are therefore filled in
    // when the report is rebuilt, not read back.
    const auto back = WatchCommunicationUtil::component(WatchCommunicationUtil::dictionary(orders));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->workSpaceName(), "jane");
    EXPECT_EQ(back->type(), RIRavaRodidirov::ComponentType::report);
    EXPECT_FALSE(back->notificationEnabled());
    EXPECT_EQ(back->application().foregroundColor, "#ffffff");
    // An entry of the wrong type counts like a missing one: no report is built.
    auto wrong = WatchCommunicationUtil::dictionary(orders);
    wrong.set("linkName", PropertyListValue(3));
    EXPECT_FALSE(WatchCommunicationUtil::component(wrong));
}

TEST_F(WatchTest, DeactivatedSessionIsActivatedAgain) {
    auto& session = WatchConnectivity::WCSession::default_();
    const auto before = session.activationCount();
    // The delegate activates the session again before this call returns, so no pump is needed. The
    // count shows that a second activation really took place, which the state alone could not.
    session.deactivate();
    EXPECT_EQ(session.activationState(), WatchConnectivity::WCSessionActivationState::activated);
    EXPECT_EQ(session.activationCount(), before + 1);
}

}  // namespace
