// The documents the local backend reads from its sample folder, damaged:
// each ends in a clear message naming the document and the member, with the
// process alive; one bad entry of a list is left out, logged, and the others
// kept; a notification seed is done only once every entry is in. Every
// document the backend decodes has a fuzz harness with seeds.
#include "BuildPaths.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Approval.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"
#include "RIRavaRodidirov/NotificationServices.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/RunLoop.h"
#include "Foundation/TimeZone.h"

#include "support/Reproducers.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sqlite3.h>
#include <unistd.h>

namespace sampledocuments {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

const fs::path fieldService = fs::path("apps") / "plexora_demo" / "field_service";

// A copy of the sample application to damage, and what the backend logs.
class SampleDocumentTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("plx-documents-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", root / "sample",
                 fs::copy_options::recursive);
        setDebugSink([this](std::string_view line) { logged += std::string(line) + "\n"; });
        makeBackend();
    }
    void TearDown() override {
        backend.reset();
        setDebugSink(nullptr);
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }
    void makeBackend() { backend = std::make_shared<LocalBackend>(root / "sample", root / "data"); }
    void put(const fs::path& inside, const std::string& bytes) {
        std::ofstream(root / "sample" / inside, std::ios::binary | std::ios::trunc) << bytes;
    }

    template <class T, class Ask>
    static Result<T> ask(Ask call) {
        std::optional<Result<T>> got;
        call([&](Result<T> r) { got.emplace(std::move(r)); });
        // The store's roads answer on the main queue.
        Foundation::RunLoop::main().runUntil([&] { return got.has_value(); }, 20);
        if (!got) return Base::makeUnexpected(Base::makeError<Base::GenericError>("no answer"));
        return std::move(*got);
    }
    Result<KQNotificationList> notifications() {
        return ask<KQNotificationList>([&](auto done) {
            backend->fetchNewNotifications(std::nullopt, false, std::nullopt, std::move(done));
        });
    }
    // The messages listed, or the error.
    std::string listed() {
        auto list = notifications();
        return list ? messages(*list) : errorText(list);
    }
    static std::string messages(const KQNotificationList& list) {
        std::string out;
        for (const auto& one : list.notifications) out += (out.empty() ? "" : ",") + one.message;
        return out;
    }
    static std::string errorText(const auto& result) {
        return result.hasValue() ? std::string("(no error)") : result.error()->localizedDescription();
    }

    const Reports::PageInfo dashboard{"plexora_demo", "field_service", "Dashboard", std::nullopt,
                                      std::nullopt};
    fs::path root;
    std::shared_ptr<LocalBackend> backend;
    std::string logged;
};

// Each document in the backend's table has a harness and seeds, so a
// document added to the table later cannot go unfuzzed.
TEST(SampleDocumentTable, EveryDocumentTheBackendDecodesHasAFuzzHarnessWithSeeds) {
    const fs::path fuzz = fs::path(plx::build::sourceDir()) / "fuzz";
    for (const auto& kind : localbackend::sampleDocuments) {
        SCOPED_TRACE(kind.file);
        EXPECT_TRUE(fs::is_regular_file(fuzz / (std::string(kind.harness) + ".cpp"))) << kind.harness;
        std::error_code error;
        EXPECT_FALSE(fs::is_empty(fuzz / "corpus" / kind.harness, error) || error) << kind.harness;
    }
}

// The inputs that once ended the process, each in place of its document,
// through the call a screen makes.
TEST_F(SampleDocumentTest, DamagedDocumentsEndInAClearMessageNamingTheDocumentAndTheMember) {
    struct Case {
        const char* reproducer;
        fs::path place;
        std::function<std::string()> call;  // what the caller gets
        std::string answer;
        std::string log;  // what the log holds ("" when nothing)
    } cases[] = {
        {"notifications-member-app-a-number-terminate.json", "notifications.json", [&] { return listed(); },
         "", "notifications.json: notifications[0].app: a text is expected"},
        {"notifications-member-category-a-text-terminate.json", "notifications.json",
         [&] { return listed(); }, "",
         "notifications.json: notifications[0].category: a whole number is expected"},
        {"notifications-apps-displayName-a-number-terminate.json", "notifications.json",
         [&] {
             auto apps = ask<std::vector<KQNotificationApp>>(
                 [&](auto done) { backend->fetchNotifiedApplist(std::move(done)); });
             return apps ? std::to_string(apps->size()) + " apps" : errorText(apps);
         },
         "0 apps", "notifications.json: apps[0].displayName: a text is expected"},
        {"crm-displayText-a-number-terminate.json", "crm.json",
         [&] {
             auto records = backend->crmRecords(ModuleType::leads, "", 0, 10);
             return records ? std::to_string(records->size()) + " records" : errorText(records);
         },
         "0 records", "crm.json: Leads[0].displayText: a text is expected"},
        {"crm-field-key-a-number-terminate.json", "crm.json",
         [&] { return errorText(backend->crmRecord(ModuleType::leads, "l-200")); },
         "No CRM record has the id \"l-200\".", "crm.json: Leads[0].fields[0].key: a text is expected"},
        {"crm-fields-100000-deep-stack-overflow.json.gz", "crm.json",
         [&] { return errorText(backend->crmRecords(ModuleType::leads, "", 0, 10)); },
         "The CRM records cannot be read: crm.json nests deeper than 256 levels.", ""},
        {"page-data-externalData-100000-deep-stack-overflow.json.gz",
         fieldService / "pages" / "Dashboard.json",
         [&] {
             return errorText(ask<std::map<std::string, std::string>>(
                 [&](auto done) { backend->fetchExternalData({"visits"}, dashboard, std::move(done)); }));
         },
         "The data of the page \"Dashboard\" cannot be read: Dashboard.json nests deeper than 256 levels.",
         ""},
        {"page-data-function-kind-a-text-terminate.json", fieldService / "pages" / "Dashboard.json",
         [&] {
             return errorText(ask<ExecuteFuctionResult>(
                 [&](auto done) { backend->executeFunction("a", dashboard, std::move(done)); }));
         },
         "The page function \"a\" cannot be read: Dashboard.json: functions.a.kind: a whole number is "
         "expected",
         ""},
        {"page-data-function-kind-2.5e300-undefined.json", fieldService / "pages" / "Dashboard.json",
         [&] {
             return errorText(ask<ExecuteFuctionResult>(
                 [&](auto done) { backend->executeFunction("a", dashboard, std::move(done)); }));
         },
         "The page function \"a\" cannot be read: Dashboard.json: functions.a.kind: a whole number is "
         "expected",
         ""},
        // The page answers; only its offline copy is not kept.
        {"page-markup-invalid-utf8-terminate-on-cache.xml", fieldService / "pages" / "Dashboard.xml",
         [&] {
             auto page =
                 ask<PageMarkup>([&](auto done) { backend->fetchPage(dashboard, true, std::move(done)); });
             auto cached =
                 ask<PageMarkup>([&](auto done) { backend->fetchPageFromCache(dashboard, std::move(done)); });
             return (page ? std::to_string(page->markup.size()) + " bytes; " : errorText(page)) +
                    errorText(cached);
         },
         "14 bytes; The page \"Dashboard\" has no cached copy.",
         "The cached copy of the page \"Dashboard\" cannot be written: a text in it is not UTF-8."},
        // The report opens under its form's link name.
        {"application-component-linkName-a-number-terminate.json", fieldService / "application.json",
         [&] {
             auto report = backend->reportDefinition("plexora_demo", "field_service", "Site_Map");
             return report ? report->formDisplayName : errorText(report);
         },
         "Add_Site", "application.json: sections[0].components[10].linkName: a text is expected"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.reproducer);
        const std::string name = c.reproducer;
        put(c.place, name.ends_with(".gz") ? plxtest::gunzippedReproducer(name) : plxtest::reproducer(name));
        logged.clear();
        EXPECT_EQ(c.call(), c.answer);
        if (!c.log.empty()) {
            EXPECT_NE(logged.find(c.log), std::string::npos) << logged;
        }
        // Its stores open off the main thread: gone with it before their folder goes.
        backend.reset();
        fs::remove_all(root / "data");
        fs::remove_all(root / "sample");
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", root / "sample",
                 fs::copy_options::recursive);
        makeBackend();
    }
}

// A member of another type than its document gives it, in the application's
// document and a report's, fails the call a screen makes with a message naming
// the member, where it once passed unseen or ended the process.
TEST_F(SampleDocumentTest, AMemberOfTheWrongTypeFailsItsDocumentNamingTheMember) {
    const auto workOrders = fieldService / "reports" / "All_Work_Orders.json";
    const auto sections = [&] {
        return errorText(backend->loadSectionList("plexora_demo", "field_service", std::nullopt));
    };
    const auto report = [&] {
        return errorText(backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders"));
    };
    struct Case {
        fs::path place;
        std::function<void(nlohmann::json&)> spoil;
        std::function<std::string()> call;
        const char* named;
    } cases[] = {
        {fieldService / "application.json", [](auto& j) { j["sections"][0]["hidden"] = "no"; }, sections,
         "sections[0].hidden: true or false is expected"},
        {fieldService / "application.json",
         [](auto& j) { j["sections"][1]["components"][0]["view"]["text"] = 3; }, sections,
         "sections[1].components[0].view.text: a text is expected"},
        {fieldService / "application.json", [](auto& j) { j["theme"]["brandColor"] = 5; }, sections,
         "theme.brandColor: a text is expected"},
        {fieldService / "application.json", [](auto& j) { j["layout"] = 1e300; }, sections,
         "layout: a whole number is expected"},
        {fieldService / "application.json", [](auto& j) { j["sections"] = "all"; }, sections,
         "sections: a list is expected"},
        {workOrders, [](auto& j) { j["dataBlock"]["title"] = 5; }, report,
         "dataBlock.title: a text is expected"},
        {workOrders, [](auto& j) { j["notifications"] = "yes"; }, report,
         "report.notifications: true or false is expected"},
        {workOrders, [](auto& j) { j["columns"][0]["kind"] = 5000000000; }, report,
         "report.columns[0].kind: a smaller whole number is expected"},
        {workOrders, [](auto& j) { j["seed"]["count"] = "9"; }, report,
         "report.seed.count: a whole number is expected"},
        {workOrders,
         [](auto& j) {
             j["filters"] = {{{"linkName", "Status"}, {"displayName", "S"}, {"values", {7}}}};
         },
         report, "report.filters[0].values[0]: a text is expected"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::ifstream in(root / "sample" / c.place);
        auto document = nlohmann::json::parse(in);
        c.spoil(document);
        put(c.place, document.dump());
        makeBackend();
        const auto answer = c.call();
        EXPECT_NE(answer.find(c.named), std::string::npos) << answer;
        // Its stores open off the main thread: gone with it before their folder goes.
        backend.reset();
        fs::remove_all(root / "data");
        fs::remove_all(root / "sample");
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", root / "sample",
                 fs::copy_options::recursive);
        makeBackend();
    }
}

// A report's document changed under a backend that has read it is read as it now stands at once,
// however little changed and however soon (a rewrite of the same length within one tick of the
// file's clock); a document damaged, then mended, fails and then answers again.
TEST_F(SampleDocumentTest, AReportDocumentChangedUnderTheBackendIsReadAsItNowStands) {
    const auto place = fieldService / "reports" / "All_Work_Orders.json";
    std::ifstream in(root / "sample" / place);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto shown = [&] {
        const auto definition = backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders");
        return definition ? definition->displayName : errorText(definition);
    };
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = original;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    EXPECT_EQ(shown(), "All Work Orders");
    const std::pair<std::string, std::string> steps[] = {
        {replaced("\"All Work Orders\"", "\"All Work Orderz\""), "All Work Orderz"},
        {replaced("\"All Work Orders\"", "\"All Work Orders\" ,"), "The report document is not JSON."},
        {original, "All Work Orders"},
        {replaced("\"All Work Orders\"", "\"Every Work Order\""), "Every Work Order"},
    };
    for (const auto& [text, expected] : steps) {
        put(place, text);
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(shown(), expected) << "asked again";
    }
}

// A push notification's payload: members of another type are named, never
// taken for something else or passed over.
TEST(PushNotificationPayload, AMemberOfTheWrongTypeIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"notificationID": 7, "message": "Hi", "category": 2, "isRead": true})", ""},
        {R"({"notificationID": "n1", "message": "Hi", "category": "2"})",
         "The notification cannot be read: category: a whole number is expected"},
        {R"({"notificationID": "n1", "message": "Hi", "isRead": "yes"})",
         "The notification cannot be read: isRead: true or false is expected"},
        {R"({"notificationID": "n1", "message": {"text": "Hi"}})",
         "The notification cannot be read: message: a text is expected"},
        {R"({"notificationID": "n1", "message": "Hi", "category": 9})",
         "The notification's category is unknown."},
        {R"({"message": "Hi"})", "The notification has no identifier."},
        {R"([1])", "The notification is not a JSON object."},
    };
    for (const auto& [payload, expected] : cases) {
        SCOPED_TRACE(payload);
        const auto read = NotificationInfoNewParser::notification(payload);
        EXPECT_EQ(read ? std::string() : read.error()->localizedDescription(), expected);
    }
    const auto read = NotificationInfoNewParser::notification(cases[0].first);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->notificationID, "7");
    EXPECT_TRUE(read->isRead);
}

// One entry that cannot be read leaves the others in; once the document is
// mended the entry comes in too, and a notification deleted meanwhile stays
// deleted.
TEST_F(SampleDocumentTest, ADatabaseKeepsItsNotificationsAfterABadEntryAndGetsItOnceMended) {
    const std::string good = R"({"app":"plexora_demo/field_service","message":"first"})";
    const std::string third = R"({"app":"plexora_demo/field_service","message":"third","minutesAgo":2})";
    put("notifications.json", R"({"notifications":[)" + good + R"(,{"app":"plexora_demo/field_service",
        "message":"second","minutesAgo":"1"},)" +
                                  third + "]}");
    auto first = notifications();
    ASSERT_TRUE(first.hasValue()) << errorText(first);
    EXPECT_EQ(messages(*first), "first,third");
    EXPECT_NE(logged.find("notifications.json: notifications[1].minutesAgo: a number is expected"),
              std::string::npos)
        << logged;

    ASSERT_TRUE(
        ask<std::string>([&](auto done) { backend->notificationDelete({"N1003"}, std::move(done)); }));
    put("notifications.json", R"({"notifications":[)" + good + R"(,{"app":"plexora_demo/field_service",
        "message":"second","minutesAgo":1},)" +
                                  third + "]}");
    auto mended = notifications();
    ASSERT_TRUE(mended.hasValue()) << errorText(mended);
    EXPECT_EQ(messages(*mended), "first,second");

    // The seed is done: a document damaged afterwards changes nothing.
    put("notifications.json", "{ not json");
    makeBackend();
    auto later = notifications();
    ASSERT_TRUE(later.hasValue()) << errorText(later);
    EXPECT_EQ(messages(*later), "first,second");
}

// Many entries naming records of one report by position each name the
// record at that place among the report's records (the store read apart
// from the seed), and one past the last names none. A write refused partway
// leaves nothing of the seed, and the next call seeds every entry once.
TEST_F(SampleDocumentTest, NotificationsNameTheirRecordsByPlaceAndASeedRefusedPartwayLeavesNone) {
    const std::vector<long long> places = {0, 1, 0, 2, 1, 3, 0, 4};
    auto definition = backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders");
    ASSERT_TRUE(definition) << errorText(definition);
    auto records = backend->formRecords("plexora_demo", "field_service", definition->formLinkName);
    ASSERT_TRUE(records) << errorText(records);
    ASSERT_GT(records->size(), 4u);
    nlohmann::json entries = nlohmann::json::array();
    for (std::size_t i = 0; i < places.size(); ++i)
        entries.push_back({{"app", "plexora_demo/field_service"},
                           {"message", "m" + std::to_string(i)},
                           {"minutesAgo", double(i)},
                           {"report", "All_Work_Orders"},
                           {"record", places[i]}});
    entries.push_back({{"app", "plexora_demo/field_service"},
                       {"message", "past the last"},
                       {"minutesAgo", 20},
                       {"report", "All_Work_Orders"},
                       {"record", records->size()}});
    put("notifications.json", nlohmann::json{{"notifications", entries}}.dump());

    // The store made without a seed, then a write it refuses at the fifth entry.
    ASSERT_TRUE(ask<std::string>([&](auto done) { backend->fetchINSId(std::move(done)); }));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root / "data" / LocalBackend::databaseFileName).c_str(), &db), SQLITE_OK);
    auto exec = [&](const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    auto count = [&](const char* table) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT count(*) FROM ") + table;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        const long long counted =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return counted;
    };
    ASSERT_TRUE(
        exec("CREATE TRIGGER refuse BEFORE INSERT ON user_notifications WHEN NEW.notification_id = "
             "'N1005' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    auto refused = notifications();
    ASSERT_TRUE(refused.hasValue()) << errorText(refused);
    EXPECT_TRUE(refused->notifications.empty());
    EXPECT_NE(logged.find("the notifications are not seeded"), std::string::npos) << logged;
    for (const char* table :
         {"user_notifications", "user_notification_seeded_entries", "user_notification_seeds"})
        EXPECT_EQ(count(table), 0) << table;

    ASSERT_TRUE(exec("DROP TRIGGER refuse"));
    auto seeded = notifications();
    ASSERT_TRUE(seeded.hasValue()) << errorText(seeded);
    EXPECT_EQ(count("user_notifications"), (long long)entries.size());
    EXPECT_EQ(count("user_notification_seeds"), 1);
    sqlite3_close(db);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const auto id = "N" + std::to_string(1000 + i + 1);
        auto redirection = ask<KQNotificationRedirection>([&](auto done) {
            backend->fetchNewNotificationRedirectionInfo(id, KQNotification::Category::recordAssigned,
                                                         std::move(done));
        });
        ASSERT_TRUE(redirection) << errorText(redirection);
        if (i < places.size()) {
            ASSERT_TRUE(redirection->recordID);
            EXPECT_EQ(*redirection->recordID, (*records)[std::size_t(places[i])].first);
        } else {
            EXPECT_FALSE(redirection->recordID);
        }
    }
}

// Each seeded notification's date is the server's text of its own instant,
// as the formatter writes it for that instant alone: across midnight, in a
// fraction of a second, in the future and nearly a century back (before 1970).
TEST_F(SampleDocumentTest, NotificationDatesAreTheServersTextOfTheirInstants) {
    const double now = 1767225600.0 + 12 * 3600 + 0.25;
    clock().setNow(now);
    const double ages[] = {0,
                           0.5,
                           0.999 / 60,
                           720.0 + 0.25 / 60,
                           720.0 + 0.2 / 60,
                           719.99,
                           -5.5,
                           60.0 * 24 * 366 * 99.5,
                           60.0 * 24 * 365 * 57 + 0.37};
    nlohmann::json entries = nlohmann::json::array();
    for (std::size_t i = 0; i < std::size(ages); ++i)
        entries.push_back(
            {{"app", "plexora_demo/field_service"}, {"message", std::to_string(i)}, {"minutesAgo", ages[i]}});
    put("notifications.json", nlohmann::json{{"notifications", entries}}.dump());
    auto list = notifications();
    ASSERT_TRUE(list.hasValue()) << errorText(list);
    ASSERT_EQ(list->notifications.size(), std::size(ages));
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US"));
    formatter.setTimeZone(Foundation::TimeZone::gmt());
    formatter.setDateFormat("E MMM dd HH:mm:ss z yyyy");
    for (const auto& one : list->notifications) {
        SCOPED_TRACE(one.message);
        const double age = ages[std::stoul(one.message)];
        EXPECT_EQ(one.dateString, formatter.string(Foundation::Date{now - 60.0 * age}));
    }
}

// A document that cannot be read at all fails the call with its reason and
// seeds nothing, so the mended document seeds the database in full.
TEST_F(SampleDocumentTest, AnUnreadableNotificationDocumentFailsTheCallAndIsSeededOnceMended) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::pair<std::string, std::string> damaged[] = {
        {"{ not json", "The notifications cannot be read: notifications.json is not JSON."},
        {R"({"notifications":)" + deep + "}",
         "The notifications cannot be read: notifications.json nests deeper than 256 levels."},
        {R"({"notifications":{"app":"x"}})",
         "The notifications cannot be read: notifications.json: notifications: a list is expected"},
        {std::string(R"({"notifications":[]})") + std::string(1, '\0') + "GARBAGE",
         "The notifications cannot be read: notifications.json is not JSON: it holds a NUL byte."},
    };
    for (const auto& [text, expected] : damaged) {
        SCOPED_TRACE(expected);
        put("notifications.json", text);
        EXPECT_EQ(errorText(notifications()), expected);
    }
    fs::copy_file(fs::path(plx::build::resourcesDir()) / "sample-app" / "notifications.json",
                  root / "sample" / "notifications.json", fs::copy_options::overwrite_existing);
    auto mended = notifications();
    ASSERT_TRUE(mended.hasValue()) << errorText(mended);
    EXPECT_FALSE(mended->notifications.empty());
}

// Entries spelled every way JSON lets them be spelled are stored as they
// always were: a member named twice holds its last value, null is a member
// left out, whole numbers are told from others as before, and each target is
// the same text. A document the fast reader refuses but JSON allows (a
// byte-order mark, a number past 64 bits) reads the same. A wrong entry is
// left out, told by the member it always was.
TEST_F(SampleDocumentTest, NotificationEntriesReadAsTheyAlwaysWereHoweverTheyAreSpelled) {
    auto definition = backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders");
    ASSERT_TRUE(definition) << errorText(definition);
    auto records = backend->formRecords("plexora_demo", "field_service", definition->formLinkName);
    ASSERT_TRUE(records) << errorText(records);
    ASSERT_GT(records->size(), 1u);
    const std::string app = R"("app":"plexora_demo/field_service",)";
    // Each entry, and what its row holds (message | title | category, read,
    // redirectable | environment | user | target) or the fault it is left out for.
    const struct {
        std::string entry;
        std::string stored;
    } entries[] = {
        {app + R"("message":"first","message":"second","title":"T","title":null,"unknown":{"deep":[1,{}]})",
         "second | (none) | 3 0 1 | (none) | (none) | {}"},
        {app + R"("message":"m2","category":0,"read":true,"redirectable":false,"environment":"development",)"
               R"("userID":"u1","report":"All_Work_Orders","record":1,"comment":"c\u0001\"\\\/\u00e9\t",)"
               R"("approval":"ap","form":"F","url":"https://x.test/a?b=1","preferredReports":[)"
               R"({"displayName":"Open","linkName":"Open_Orders"},{"linkName":"x","displayName":null}])",
         R"(m2 | (none) | 0 1 0 | development | u1 | {"approval":"ap","comment":"c\u0001\"\\/é\t",)"
         R"("form":"F","preferredReports":[{"displayName":"Open","linkName":"Open_Orders"},)"
         R"({"displayName":"","linkName":"x"}],"record":")" +
             (*records)[1].first + R"(","report":"All_Work_Orders","url":"https://x.test/a?b=1"})"},
        {app + R"("message":"m3","record":null,"report":"All_Work_Orders","preferredReports":null,)"
               R"("minutesAgo":-0,"category":2,"category":4)",
         R"(m3 | (none) | 4 0 1 | (none) | (none) | {"preferredReports":[],"report":"All_Work_Orders"})"},
        {app + R"("message":"m4","category":18446744073709551615)",
         "notifications[3].category: a smaller whole number is expected"},
        {app + R"("message":"m5","category":5.0)", "notifications[4].category: a whole number is expected"},
        {app + R"("message":"m6","category":-1)", "notifications[5].category: a category number is expected"},
        {app + R"("message":"m7","minutesAgo":1e300)",
         "notifications[6].minutesAgo: a number of minutes within a century is expected"},
        {app + R"("message":"m8","preferredReports":[{"displayName":"A","linkName":7}])",
         "notifications[7].preferredReports[0].linkName: a text is expected"},
        {R"("just text")", "notifications[8]: an object is expected"},
        {app + R"("message":"m10","comment":6,"report":5)", "notifications[9].report: a text is expected"},
        {app + R"("message":"m11","record":2.0,"report":"All_Work_Orders")",
         "notifications[10].record: a whole number is expected"},
        {R"("message":"m12","app":null,"category":"2")",
         "notifications[11].category: a whole number is expected"},
        {app + R"("message":"m13 \ud83d\ude00\n","title":"","minutesAgo":5,"record":99999,)"
               R"("report":"All_Work_Orders","userID":null)",
         "m13 😀\n |  | 3 0 1 | (none) | (none) | {\"report\":\"All_Work_Orders\"}"},
        {app + R"("message":"m14","read":1)", "notifications[13].read: true or false is expected"},
        {app + R"("message":"m15","preferredReports":{"displayName":"A"})",
         "notifications[14].preferredReports: a list is expected"},
    };
    std::string list;
    // Members are given without their braces; a value with none, as it stands.
    for (const auto& one : entries) {
        const bool members = one.entry.find(':') != std::string::npos;
        list += (list.empty() ? "" : ",") + (members ? "{" + one.entry + "}" : one.entry);
    }
    const std::string apps =
        R"("apps":[{"identifier":"plexora_demo/field_service","displayName":"A","displayName":"Field",)"
        R"("secondaryName":null},7])";
    const std::string plain = "{" + apps + R"(,"notifications":[)" + list + "]}";
    std::string pastSixtyFourBits = plain;
    pastSixtyFourBits.replace(pastSixtyFourBits.find(R"("category":5.0)"), 14,
                              R"("category":123456789012345678901234)");
    const std::pair<const char*, std::string> documents[] = {
        {"as written", plain},
        {"with a byte-order mark", "\xEF\xBB\xBF" + plain},
        {"with a number past 64 bits", pastSixtyFourBits},
        {"named twice, the first list spoilt", R"({"notifications":7,)" + plain.substr(1)},
    };
    for (const auto& [spelling, document] : documents) {
        SCOPED_TRACE(spelling);
        // Its stores open off the main thread: gone with it before their folder goes.
        backend.reset();
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        makeBackend();
        put("notifications.json", document);
        logged.clear();
        auto listedFirst = notifications();
        ASSERT_TRUE(listedFirst.hasValue()) << errorText(listedFirst);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root / "data" / LocalBackend::databaseFileName).c_str(), &db), SQLITE_OK);
        for (std::size_t i = 0; i < std::size(entries); ++i) {
            SCOPED_TRACE(i);
            sqlite3_stmt* statement = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db,
                                         "SELECT message || ' | ' || coalesce(title, '(none)') || ' | ' || "
                                         "category || ' ' || is_read || ' ' || redirectable || ' | ' || "
                                         "coalesce(environment, '(none)') || ' | ' || coalesce(user_id, "
                                         "'(none)') || ' | ' || target FROM user_notifications WHERE "
                                         "notification_id = ?",
                                         -1, &statement, nullptr),
                      SQLITE_OK);
            const auto id = "N" + std::to_string(1000 + i + 1);
            sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            const bool found = sqlite3_step(statement) == SQLITE_ROW;
            const std::string row =
                found ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
            sqlite3_finalize(statement);
            if (entries[i].stored.find(" | ") != std::string::npos) {
                EXPECT_EQ(row, entries[i].stored);
            } else {
                EXPECT_FALSE(found) << row;
                EXPECT_NE(logged.find("notifications.json: " + entries[i].stored), std::string::npos)
                    << logged;
            }
        }
        sqlite3_close(db);
        // A list of reports given as null is an empty list, not none.
        auto redirection = ask<KQNotificationRedirection>([&](auto done) {
            backend->fetchNewNotificationRedirectionInfo("N1003", KQNotification::Category::recordAssigned,
                                                         std::move(done));
        });
        ASSERT_TRUE(redirection) << errorText(redirection);
        ASSERT_TRUE(redirection->preferredReports);
        EXPECT_TRUE(redirection->preferredReports->empty());
        auto notified = ask<std::vector<KQNotificationApp>>(
            [&](auto done) { backend->fetchNotifiedApplist(std::move(done)); });
        ASSERT_TRUE(notified) << errorText(notified);
        ASSERT_EQ(notified->size(), 1u);
        EXPECT_EQ(notified->front().displayName, "Field");
        EXPECT_EQ(notified->front().secondaryName, "");
        EXPECT_NE(logged.find("notifications.json: apps[1]: an object is expected"), std::string::npos)
            << logged;
    }
}

// A document that exists but cannot be opened is not an empty one: the
// call fails naming the file, nothing is seeded from it, and once it is
// mended the same data folder shows all of its content.
TEST_F(SampleDocumentTest, ADocumentThatCannotBeOpenedIsAnErrorAndItsContentComesOnceMended) {
    // What each document yields: its entries counted, or the error's text.
    const struct {
        const char* name;
        fs::path file;
        std::function<Result<std::size_t>(LocalBackend&)> read;
    } documents[] = {
        {"approvals", fieldService / "approvals.json",
         [](LocalBackend& local) -> Result<std::size_t> {
             auto answer = ask<Approval>([&](auto done) {
                 local.fetchRecentApprovalList({"plexora_demo", "field_service"}, std::move(done));
             });
             if (!answer) return Base::makeUnexpected(answer.error());
             return answer->approvalTasks.size();
         }},
        {"notifications", "notifications.json",
         [](LocalBackend& local) -> Result<std::size_t> {
             auto answer = ask<KQNotificationList>([&](auto done) {
                 local.fetchNewNotifications(std::nullopt, false, std::nullopt, std::move(done));
             });
             if (!answer) return Base::makeUnexpected(answer.error());
             return answer->notifications.size();
         }},
        {"comments", fieldService / "comments.json",
         [](LocalBackend& local) -> Result<std::size_t> {
             auto users = local.getUsers({"plexora_demo", "field_service", "All_Work_Orders"}, "").wait();
             if (!users) return Base::makeUnexpected(users.error());
             return users->size();
         }},
        {"places", "places.json",
         [](LocalBackend& local) -> Result<std::size_t> {
             auto answer = ask<std::vector<Reports::LocationInfo>>(
                 [&](auto done) { local.fetchLocations("Seattle", 50, std::move(done)); });
             if (!answer) return Base::makeUnexpected(answer.error());
             return answer->size();
         }},
        {"addresses", "addresses.json",
         [](LocalBackend& local) -> Result<std::size_t> {
             auto found = local.sampleAddresses("a", 50);
             if (!found) return Base::makeUnexpected(found.error());
             return found->size();
         }},
    };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } damages[] = {
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
        {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (const auto& document : documents) {
        const auto file = root / "sample" / document.file;
        const auto original = root / "original";
        fs::copy_file(file, original, fs::copy_options::overwrite_existing);
        auto plain = document.read(*backend);
        ASSERT_TRUE(plain.hasValue()) << document.name << ": " << errorText(plain);
        ASSERT_GT(*plain, 0u) << document.name;
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(document.name) + ", " + damage.name);
            // Its stores open off the main thread: gone with it before their folder goes.
            backend.reset();
            fs::remove_all(root / "data");
            fs::create_directories(root / "data");
            makeBackend();
            fs::remove_all(file);
            damage.damage(file);
            const auto refused = document.read(*backend);
            ASSERT_FALSE(refused.hasValue()) << "shown as " << *refused << " entries";
            EXPECT_NE(errorText(refused).find(document.file.filename().string()), std::string::npos)
                << errorText(refused);
            fs::remove_all(file);
            fs::copy_file(original, file);
            const auto mended = document.read(*backend);
            ASSERT_TRUE(mended.hasValue()) << errorText(mended);
            EXPECT_EQ(*mended, *plain) << "content lost once the document was mended";
        }
    }
}

// A document with bytes after it, or grown to a gibibyte by a hole, is
// refused through the call a screen makes, saying what is wrong: a NUL no
// longer ends the read early and leaves the rest unseen, and a file past its
// kind's limit is refused before a byte of it is read (a sparse file, so the
// disk is not filled).
TEST_F(SampleDocumentTest, ADocumentWithBytesAfterItOrGrownHugeIsRefusedSayingWhy) {
    const auto application = fieldService / "application.json";
    const auto workOrders = fieldService / "reports" / "All_Work_Orders.json";
    const auto markup = fieldService / "pages" / "Dashboard.xml";
    const std::function<std::string()> sectionList = [&] {
        return errorText(backend->loadSectionList("plexora_demo", "field_service", std::nullopt));
    };
    const std::function<std::string()> report = [&] {
        return errorText(backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders"));
    };
    const std::function<std::string()> page = [&] {
        return errorText(
            ask<PageMarkup>([&](auto done) { backend->fetchPage(dashboard, true, std::move(done)); }));
    };
    const std::string garbage("\0garbage{", 9);
    const struct {
        fs::path place;
        bool huge;  // else the garbage appended
        const std::function<std::string()>& call;
        const char* says;
    } cases[] = {
        {application, false, sectionList, "The application document is not valid: it holds a NUL byte"},
        {workOrders, false, report, "The report document is not JSON: it holds a NUL byte."},
        {markup, false, page, "The page \"Dashboard\" cannot be read: its markup holds a NUL byte."},
        {application, true, sectionList,
         "application.json cannot be read: it holds 1073741824 bytes, more than"},
        {workOrders, true, report, "All_Work_Orders.json cannot be read: it holds 1073741824 bytes"},
        {markup, true, page, "The page \"Dashboard\" cannot be read: Dashboard.xml cannot be read: it holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place.string() + (c.huge ? " huge" : " with garbage"));
        const auto file = root / "sample" / c.place;
        std::ifstream in(file, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        ASSERT_EQ(c.call(), "(no error)") << "the undamaged document opens";
        if (c.huge) {
            fs::resize_file(file, std::uintmax_t{1} << 30);
        } else {
            put(c.place, whole + garbage);
        }
        EXPECT_NE(c.call().find(c.says), std::string::npos) << c.call();
        put(c.place, whole);
    }
}

}  // namespace sampledocuments

namespace sampledocuments {

// A page past its byte limit and a report asking for more seed records than
// it may hold are the input's fault, answered as such (the kind of error a
// screen tells in its own words) and naming the limit; a missing page stays
// a plain failure.
TEST_F(SampleDocumentTest, APageOrReportPastItsLimitIsRefusedAsTheInputsFault) {
    const auto workOrders = fieldService / "reports" / "All_Work_Orders.json";
    std::ifstream in(root / "sample" / workOrders, std::ios::binary);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string count = "\"count\": 300,";
    ASSERT_NE(report.find(count), std::string::npos);
    report.replace(report.find(count), count.size(), "\"count\": 100001,");
    put(workOrders, report);
    fs::resize_file(root / "sample" / fieldService / "pages" / "Dashboard.xml", std::uintmax_t{16} << 20 | 1);

    const auto page =
        ask<PageMarkup>([&](auto done) { backend->fetchPage(dashboard, true, std::move(done)); });
    const auto definition = backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders");
    const struct {
        const char* name;
        Base::Error error;
        const char* says;
    } cases[] = {
        {"the page", page ? Base::Error() : page.error(), "it holds 16777217 bytes, more than the 16777216"},
        {"the report", definition ? Base::Error() : definition.error(),
         "report.seed.count: 0 to 100000 expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.error) << "refused";
        const auto* refusal = Base::errorAs<PlexoraError::CommonError>(c.error);
        ASSERT_NE(refusal, nullptr) << c.error->localizedDescription();
        EXPECT_EQ(refusal->errorCase(), PlexoraError::CommonError::Case::data);
        EXPECT_NE(refusal->message().value_or("").find(c.says), std::string::npos)
            << c.error->localizedDescription();
    }

    fs::remove(root / "sample" / fieldService / "pages" / "Dashboard.xml");
    const auto missing =
        ask<PageMarkup>([&](auto done) { backend->fetchPage(dashboard, true, std::move(done)); });
    ASSERT_FALSE(missing);
    EXPECT_EQ(Base::errorAs<PlexoraError::CommonError>(missing.error()), nullptr)
        << "a missing page is not refused";
}

}  // namespace sampledocuments
