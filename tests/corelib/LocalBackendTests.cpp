#include "BuildPaths.h"
#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/SectionListCoding.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/RunLoop.h"
#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

namespace {

// The shared sample is only read: the stores the tests open lie in temporary folders, so one test
// cannot alter what another one reads here.
const fs::path sampleFolder = fs::path(plx::build::resourcesDir()) / "sample-app";
const Application sampleApp = Application::minimal("plexora_demo", "field_service");

// Owns a folder for the life of the object: made empty in the constructor and deleted with its
// contents in the destructor, which also runs when an ASSERT leaves the test early.
class TempFolder {
public:
    TempFolder() {
        // Gives null when no test is running, so a TempFolder may be built only inside a test or
        // as a member of its fixture, not at namespace scope.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Numbered: a test's own folder must not be its fixture's, which a backend may be writing.
        static int made = 0;
        // Suite, test, process and counter together keep parallel runs and several folders of one
        // test apart. In a process that runs just FontFilesStayInsideTheirFolders, the fixture's
        // data folder ends in -1 and the test's own samples folder in -2.
        m_path = fs::temp_directory_path() / ("plx-corelib-" + std::string(test->test_suite_name()) + "-" +
                                              test->name() + "-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(++made));
        // A crashed earlier process with the same id could have left a folder of this name behind.
        // Clearing it first means a test starts without old stores or documents.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Fetches through the guarded service and pumps until the answer arrives.
template <class T>
struct Answer {
    // Counted apart from the result, because a second answer would just overwrite the optional and
    // go unnoticed.
    int calls = 0;
    std::optional<Result<T>> result;
};

class BackendTest : public RuntimeFixture {
protected:
    // The base fixture is set up first, then the network is switched on and the backend
    // registered, so a test begins online with the services reaching this backend.
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        // The fixture keeps its own pointer beside the locator's, since tests also call members
        // directly on the backend, such as makeAvailableOffline and isOfflineEnabled.
        backend = std::make_shared<LocalBackend>(sampleFolder, data.path());
        ServiceLocator::setBackend(backend);
    }
    // Undoes SetUp in reverse. The network is switched on again because several tests end with it
    // off, and that state would otherwise carry over into the next test.
    void TearDown() override {
        ServiceLocator::reset();
        setNetworkAvailable(true);
        RuntimeFixture::TearDown();
    }

    // Returns before the answer is there: calls is 0 and result is empty until the caller pumps.
    // The handler holds a share of the Answer, so a handler that runs late still writes to live
    // memory, even after the test has let go of its own pointer.
    std::shared_ptr<Answer<SectionList>> fetchSectionList(const Application& app, bool cache = false,
                                                          OptionalEnvironmentInfo env = std::nullopt) {
        auto answer = std::make_shared<Answer<SectionList>>();
        KQAPIService::shared().fetchSectionList(
            app, env,
            [answer](Result<SectionList> r) {
                ++answer->calls;
                answer->result.emplace(std::move(r));
            },
            cache);
        return answer;
    }

    // Declared before backend, so it is built first and destroyed last: the folder still exists
    // when the fixture lets go of its backend.
    TempFolder data;
    std::shared_ptr<LocalBackend> backend;
};

}  // namespace

TEST_F(BackendTest, ServesTheSampleApplicationWithEveryComponentKind) {
    // The request goes through the shared service and not straight to backend, so this test also
    // covers the hop over the main queue.
    auto answer = fetchSectionList(sampleApp);
    EXPECT_EQ(answer->calls, 0) << "answers arrive on the main queue, not inline";
    pump();
    ASSERT_EQ(answer->calls, 1);
    ASSERT_TRUE(answer->result->hasValue()) << answer->result->error()->localizedDescription();
    const SectionList& list = answer->result->value();

    EXPECT_EQ(list.application().appName, "Field Service");
    EXPECT_EQ(list.layout(), ApplicatioLayout::slidingPane);
    EXPECT_TRUE(list.themeInfo().isSolidTheme());
    EXPECT_EQ(list.themeInfo().fontDetails, FontDetails("DejaVu Sans", "2.37"));
    EXPECT_EQ(list.language().type, Language::LanguageType::userChoice);
    ASSERT_EQ(list.language().languages.size(), 2u);
    EXPECT_TRUE(list.language().languages[1].isRightToLeft);
    EXPECT_TRUE(list.features().isOfflineEnabled);
    EXPECT_EQ(list.environmentInfo(), std::nullopt);

    // A set keeps each type once, so its size is the number of different types in the sample. A
    // new ComponentType therefore needs a component in the sample application, or the count below
    // falls short.
    std::set<ComponentType> types;
    for (const auto& section : list.sections()) {
        for (const auto& component : section.components) {
            types.insert(component.type());
            EXPECT_EQ(component.workSpaceName(), "plexora_demo");
        }
    }
    EXPECT_EQ(types.size(), static_cast<std::size_t>(componentTypeCount)) << "the dispatcher's every type is served";

    // Sections are picked by position here and below, so reordering or inserting sections in the
    // sample document breaks these checks even when the decoding is right.
    const auto& approvals = list.sections()[3];
    EXPECT_EQ(approvals.sectionLinkName, "Approval Tasks");
    EXPECT_EQ(approvals.components[0].linkName(), "kq_pending");
    EXPECT_TRUE(list.sections()[4].isHidden);
    EXPECT_FALSE(list.component("Archived_Work_Orders")->isVisible());
    EXPECT_FALSE(list.component("Internal_Audit")->viewProperty().has_value());
    const auto form = *list.component("Add_Work_Order");
    EXPECT_EQ(form.addRecordTitle(), "New Work Order");
    EXPECT_EQ(list.component("Visit_Calendar")->calendarInfo()->initialDate, Foundation::Date{1767225600});
    // Offline use is decided per component: the application has the feature on, yet the form
    // qualifies and the report All_Work_Orders does not.
    EXPECT_TRUE(backend->isOfflineEnabled(form));
    EXPECT_FALSE(backend->isOfflineEnabled(*list.component("All_Work_Orders")));
}

TEST_F(BackendTest, FailuresArriveAsErrorsOnTheMainQueue) {
    struct Case {
        const char* name;
        Application app;
        OptionalEnvironmentInfo env;
        bool online;
        // Each row brings its own test of the error, because errorAs needs the expected type at
        // compile time and the rows expect different types.
        std::function<bool(const Base::Error&)> expected;
    };
    const std::vector<Case> cases = {
        {"unknown application", Application::minimal("plexora_demo", "nothing_here"), std::nullopt, true,
         [](const Base::Error& e) { return Base::errorAs<SectionListError>(e) != nullptr; }},
        {"path outside the sample folder", Application::minimal("..", "field_service"), std::nullopt, true,
         [](const Base::Error& e) { return Base::errorAs<SectionListError>(e) != nullptr; }},
        {"environment not published", sampleApp, EnvironmentInfo{Environment::stage, std::nullopt}, true,
         [](const Base::Error& e) { return Base::errorAs<PlexoraError::EnvironmentError>(e) != nullptr; }},
        {"offline", sampleApp, std::nullopt, false,
         [](const Base::Error& e) {
             // errorAs gives null for an error of another type, so the pointer is tested before
             // its case and detail are read. Both are compared, as CommonError also covers other
             // failures such as time-outs.
             auto* common = Base::errorAs<PlexoraError::CommonError>(e);
             return common && common->errorCase() == PlexoraError::CommonError::Case::connection &&
                    common->detail() == PlexoraError::CommonError::notConnectedDetail;
         }},
    };
    for (const auto& c : cases) {
        // Set for every row, so a row does not depend on the state the row before it left.
        setNetworkAvailable(c.online);
        auto answer = fetchSectionList(c.app, false, c.env);
        pump();
        // Exactly one call is demanded before the result is read: with none, the optional would be
        // empty and reading it undefined.
        ASSERT_EQ(answer->calls, 1) << c.name;
        ASSERT_FALSE(answer->result->hasValue()) << c.name;
        EXPECT_TRUE(c.expected(answer->result->error())) << c.name;
    }
}

TEST_F(BackendTest, EnvironmentIsCarriedIntoTheList) {
    // The sample answers for development, while the failure test above shows stage refused. The
    // user id travels with the environment, and the list must return both unchanged.
    const EnvironmentInfo development{Environment::development, "user-7"};
    auto answer = fetchSectionList(sampleApp, false, development);
    pump();
    ASSERT_TRUE(answer->result->hasValue());
    EXPECT_EQ(answer->result->value().environmentInfo(), development);
    EXPECT_FALSE(answer->result->value().isProduction());
}

TEST_F(BackendTest, CachedOnlyWhenAskedAndPerEnvironment) {
    auto& cache = KQCacheService::shared();
    fetchSectionList(sampleApp, false);
    pump();
    // This has to come before the caching fetch below: it shows that a plain fetch stores nothing,
    // which could no longer be told once an entry exists.
    EXPECT_EQ(cache.fetchSectionListFromCache(sampleApp, std::nullopt), std::nullopt);

    auto answer = fetchSectionList(sampleApp, true);
    pump();
    auto cached = cache.fetchSectionListFromCache(sampleApp, std::nullopt);
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(*cached, answer->result->value());
    // Comparing the encoded forms as well catches a part that is written out but that the equality
    // operator might pass over.
    EXPECT_EQ(encodeSectionList(*cached), encodeSectionList(answer->result->value())) << "nothing lost in the cache";
    // The environment is part of the cache key: the entry stored without one must not answer for
    // development, or a user could be shown the list of another stage.
    EXPECT_EQ(cache.fetchSectionListFromCache(sampleApp, EnvironmentInfo{Environment::development, std::nullopt}),
              std::nullopt);

    // The cache is on disk: a new backend over the same folder still finds it, offline too.
    setNetworkAvailable(false);
    // Opened while the fixture's backend still holds the same folder, so the store has to allow
    // two users at once. The new object has fetched nothing itself, so what it finds can only come
    // from disk.
    LocalBackend reopened(sampleFolder, data.path());
    EXPECT_TRUE(reopened.fetchSectionListFromCache(sampleApp, std::nullopt).has_value());
}

TEST_F(BackendTest, OfflineListIsWhatWasMadeAvailable) {
    auto& offline = OfflineServices::shared();
    // Nothing saved is a fulfilled promise holding no list. It is kept apart from a store that
    // cannot be read, which rejects the promise, as the next test shows.
    auto none = offline.sectionListAvailableInOffline(sampleApp);
    pump();
    ASSERT_TRUE(none.isFulfilled());
    EXPECT_EQ(none.result()->value(), std::nullopt);

    // Called directly on the backend and answered by its return value, so the save is complete
    // before the network is switched off.
    ASSERT_TRUE(backend->makeAvailableOffline(sampleApp).hasValue());
    setNetworkAvailable(false);
    auto saved = offline.sectionListAvailableInOffline(sampleApp);
    pump();
    ASSERT_TRUE(saved.isFulfilled());
    ASSERT_TRUE(saved.result()->value().has_value());
    // All five sections are kept, the hidden fifth one included: making a list available offline
    // does not filter it.
    EXPECT_EQ(saved.result()->value()->sections().size(), 5u);
}

// A store file that is not a database: its tables cannot be made, and every
// use says so instead of answering "nothing saved".
TEST_F(BackendTest, AStoreThatCannotBeUsedReportsItsFailure) {
    TempFolder broken;
    // The temporary stream closes at the end of this statement, so the 4096 bytes are on disk
    // before the backend below opens the file. Written later, they would meet a store that is
    // already open.
    std::ofstream(broken.path() / LocalBackend::databaseFileName) << std::string(4096, 'x');
    auto local = std::make_shared<LocalBackend>(sampleFolder, broken.path());
    // Replaces the fixture's backend, so that the shared services used below reach the one with
    // the broken store.
    ServiceLocator::setBackend(local);

    auto saved = local->makeAvailableOffline(sampleApp);
    ASSERT_FALSE(saved.hasValue());
    EXPECT_NE(saved.error()->localizedDescription().find("The local store: file is not a database"),
              std::string::npos)
        << saved.error()->localizedDescription();

    auto offline = OfflineServices::shared().sectionListAvailableInOffline(sampleApp);
    pump();
    EXPECT_TRUE(offline.isRejected());

    // Caching is asked for and cannot work here. The cache is only an extra, so its failure must
    // not turn a list that was read correctly into an error.
    auto fetched = fetchSectionList(sampleApp, true);
    pump();
    ASSERT_TRUE(fetched->result && fetched->result->hasValue()) << "the list answers without its cache";
    EXPECT_FALSE(local->fetchSectionListFromCache(sampleApp, std::nullopt));
}

TEST_F(BackendTest, ComponentsByLinkNameInTheOrderAsked) {
    std::optional<Result<std::vector<Component>>> result;
    // The unknown middle name is left out without an error, and the others keep the order of the
    // request: three names asked, two components back, the map first. Callers cannot match answers
    // to names by index.
    KQAPIService::shared().fetchComponents(sampleApp, {"Site_Map", "missing", "kq_completed"}, std::nullopt,
                                           [&](Result<std::vector<Component>> r) { result.emplace(std::move(r)); });
    pump();
    ASSERT_TRUE(result && result->hasValue());
    ASSERT_EQ(result->value().size(), 2u);
    EXPECT_EQ(result->value()[0].type(), ComponentType::map);
    EXPECT_EQ(result->value()[1].type(), ComponentType::completedApprovals);
}

TEST_F(BackendTest, FontDetailsForKnownAndUnknownFonts) {
    // Two layers of meaning: the Result tells whether the question could be answered, the inner
    // optional whether the font is known. An unknown font is thus a success without a value, not
    // an error.
    std::optional<Result<std::optional<FontURLDictionary>>> known, unknown;
    KQAPIService::shared().fetchFontDetails("DejaVu Sans", [&](auto r) { known.emplace(std::move(r)); });
    KQAPIService::shared().fetchFontDetails("No Such Font", [&](auto r) { unknown.emplace(std::move(r)); });
    pump();
    ASSERT_TRUE(known && known->hasValue() && known->value().has_value());
    const auto& urls = *known->value();
    EXPECT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls.at("regular"), "file:///usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(unknown && unknown->hasValue());
    EXPECT_FALSE(unknown->value().has_value());
}

TEST_F(BackendTest, FontFilesStayInsideTheirFolders) {
    TempFolder samples;
    // Nine weights are listed and three survive. A plain prefix check would let "black" through,
    // since it begins with the system font folder, but its three steps up lead from there to the
    // root and on to /etc. Relative, absolute and file-scheme spellings of a path outside are
    // tried separately because each may take another route through the code.
    std::ofstream(samples.path() / "fonts.json") << R"({"Font": {
        "regular": "fonts/Regular.ttf",
        "bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "light": "../../etc/passwd",
        "semibold": "/etc/passwd",
        "black": "/usr/share/fonts/../../../etc/passwd",
        "thin": "file:///etc/passwd",
        "heavy": "https://fonts.example/heavy.ttf",
        "medium": "fonts/passwd.ttf",
        "italic": "outside/passwd.ttf"}})";
    // Links inside the folder that lead out of it, to a file and to a folder.
    fs::create_directories(samples.path() / "fonts");
    // By their text both paths lie inside the sample folder; only following the links shows that
    // they leave it. The check therefore has to compare resolved paths, for a link in the last
    // part as well as for one in the middle.
    fs::create_symlink("/etc/passwd", samples.path() / "fonts" / "passwd.ttf");
    fs::create_directory_symlink("/etc", samples.path() / "outside");
    LocalBackend local(samples.path(), "");
    std::optional<Result<std::optional<FontURLDictionary>>> answer;
    local.fetchFontDetails("Font", [&](auto r) { answer.emplace(std::move(r)); });
    // No pump is needed: called directly, the backend runs the handler before fetchFontDetails
    // returns. The hop to the main queue belongs to the shared service.
    ASSERT_TRUE(answer && answer->hasValue() && answer->value());
    // Regular.ttf is never created, yet its address is expected: a path is judged by where it
    // lies, not by whether the file exists. The folder is canonicalised because the temporary
    // directory may itself be reached through a link.
    const FontURLDictionary expected{
        {"regular", "file://" + (fs::weakly_canonical(samples.path()) / "fonts" / "Regular.ttf").string()},
        {"bold", "file:///usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"heavy", "https://fonts.example/heavy.ttf"},
    };
    // Comparing the whole dictionary also proves that the six other weights are absent, which
    // single lookups would not.
    EXPECT_EQ(*answer->value(), expected);
}

TEST_F(BackendTest, SampleAddressesAreLookedUpByTheirParts) {
    // The shared form service is cleared and the default folders set before the first lookup, so
    // that the lookups are answered from the sample addresses. The fixture's own backend is
    // registered separately for the other services.
    KQFormAPIService::setShared(nullptr);
    ServiceLocator::setDefaultBackendFolders(sampleFolder, "");
    // Turns the callback into a return value. It uses EXPECT because an ASSERT returns without a
    // value and so does not compile in a function that returns one. When no answer came, value_or
    // supplies an error, so the callers can still read a result.
    auto lookup = [&](AddressElements elements) {
        std::optional<Result<AddressMapInfo>> answer;
        KQFormAPIService::shared().fetchAddress(
            elements, "0123456789abcdef0123456789abcdef",
            [&](Result<AddressMapInfo> r) { answer.emplace(std::move(r)); });
        pump();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(Result<AddressMapInfo>(Base::makeUnexpected(Base::Error())));
    };
    AddressElements pune;
    // Extra spaces and different letter case must not matter: the padded lower-case street and the
    // upper-case city still find the entry, which is returned with parts that were not asked for,
    // such as the country.
    pune.addressLine1 = " 22 mill road ";
    pune.city = "PUNE";
    auto found = lookup(pune);
    ASSERT_TRUE(found.hasValue());
    EXPECT_DOUBLE_EQ(found->latitude, 18.5204);
    EXPECT_DOUBLE_EQ(found->longitude, 73.8567);
    EXPECT_EQ(found->addressElements.country, "India");

    // Street and city still match, so only the added country can cause the refusal. The empty
    // request after it matches no entry rather than every entry.
    pune.country = "Norway";
    EXPECT_FALSE(lookup(pune).hasValue()) << "every given part must match";
    EXPECT_FALSE(lookup(AddressElements{}).hasValue());
    setNetworkAvailable(false);
    // Oslo is among the sample addresses, so this lookup fails for want of a network and not for
    // want of a match; the error type confirms it.
    AddressElements oslo;
    oslo.city = "Oslo";
    auto offline = lookup(oslo);
    ASSERT_FALSE(offline.hasValue());
    EXPECT_NE(Base::errorAs<PlexoraError::CommonError>(offline.error()), nullptr);
}

TEST_F(BackendTest, DocumentsThatAreNotValidAreReportedNotGuessed) {
    TempFolder samples;
    const auto folder = samples.path() / "apps" / "o" / "a";
    fs::create_directories(folder);
    const std::pair<const char*, const char*> documents[] = {
        {"not JSON", "{ this is not json"},
        {"type out of range", R"({"appOwnerName":"o","appLinkName":"a","sections":[{"linkName":"s","components":[{"linkName":"c","type":17}]}]})"},
        {"names another application", R"({"appOwnerName":"o","appLinkName":"b"})"},
    };
    // One backend serves all three documents, each overwriting the last under the same name. The
    // loop therefore relies on loadSectionList reading the file anew on each call.
    LocalBackend local(samples.path(), "");
    for (const auto& [name, text] : documents) {
        std::ofstream(folder / "application.json") << text;
        auto result = local.loadSectionList("o", "a", std::nullopt);
        ASSERT_FALSE(result.hasValue()) << name;
        // A document that exists but cannot be used gives a ResponseError, whereas an application
        // that is not there gives a SectionListError, as the failure test above expects.
        EXPECT_NE(Base::errorAs<PlexoraError::ResponseError>(result.error()), nullptr) << name;
    }
}

// Sample documents of the wrong shape end in an error that names the file
// and the place, never in an exception through the caller or a stack
// overflow: members of the wrong type, and nesting 100,000 deep.
TEST_F(BackendTest, DocumentsOfTheWrongShapeOrDepthAreRefusedWithTheirPlace) {
    TempFolder samples;
    const auto folder = samples.path() / "apps" / "o" / "a";
    fs::create_directories(folder);
    LocalBackend local(samples.path(), samples.path() / "data");
    // The brackets balance, so the text is well-formed JSON of 200,000 characters and depth is the
    // only thing wrong with it. Placed as a member value, it makes the limit of 256 levels the
    // reason for refusal.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');

    // Each message is compared in full, path included. The path grows by one step per level with
    // indexes from 0, so a fault in the first reply of the first comment reads
    // threads[0].comments[0].replies[0].created.
    const std::pair<std::string, std::string> comments[] = {
        {R"({"users": [{"ouid": "u1", "name": 5}]})",
         "comments.json is not usable: users[0].name: a text is expected"},
        {R"({"currentUser": ["u1"]})", "comments.json is not usable: currentUser: a text is expected"},
        {R"({"threads": [{"report": "R", "comments": [{"text": "a", "replies": [{"created": "today"}]}]}]})",
         "comments.json is not usable: threads[0].comments[0].replies[0].created: a number is expected"},
        {R"({"threads": {"report": "R"}})", "comments.json is not usable: threads: a list is expected"},
    };
    for (const auto& [text, expected] : comments) {
        SCOPED_TRACE(text);
        std::ofstream(folder / "comments.json", std::ios::trunc) << text;
        auto got = local.getComments({"o", "a", "R"}, "r1", std::nullopt, std::nullopt).wait();
        ASSERT_FALSE(got.hasValue());
        EXPECT_EQ(got.error()->localizedDescription(), expected);
        // Posting has to read the sample as well and fail on the same fault; otherwise a comment
        // would be stored that no later read could show.
        auto posted = local.addComment({"o", "a", "R"}, "r1", "hello", std::nullopt).wait();
        ASSERT_FALSE(posted.hasValue()) << "nothing is stored under a sample that does not read";
    }

    // The expected kinds differ from those in comments.json: a time is a text here, so the number
    // 3 under "at" is refused, while "created" in a comment must be a number.
    const std::pair<std::string, std::string> approvals[] = {
        {R"({"users": [{"email": 7}]})", "approvals.json is not usable: users[0].email: a text is expected"},
        {R"({"tasks": [{"id": "AP-1", "status": "open"}]})",
         "approvals.json is not usable: tasks[0].status: a whole number is expected"},
        {R"({"tasks": [{"id": "AP-1", "values": [{"column": "c", "value": 12}]}]})",
         "approvals.json is not usable: tasks[0].values[0].value: a text is expected"},
        {R"({"tasks": [{"id": "AP-1", "history": [{"by": "x", "status": 2, "at": 3}]}]})",
         "approvals.json is not usable: tasks[0].history[0].at: a text is expected"},
        {R"({"tasks": [{"id": "AP-1", "furtherLevel": "yes"}]})",
         "approvals.json is not usable: tasks[0].furtherLevel: true or false is expected"},
    };
    for (const auto& [text, expected] : approvals) {
        SCOPED_TRACE(text);
        std::ofstream(folder / "approvals.json", std::ios::trunc) << text;
        std::optional<Result<Approval>> answer;
        local.fetchRecentApprovalList({"o", "a"}, [&](Result<Approval> r) { answer.emplace(std::move(r)); });
        // This answer comes through the main run loop, unlike the promises above that wait()
        // settles. The loop stops once the handler has run or the limit is reached, and the ASSERT
        // after it tells the two apart.
        Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 20);
        ASSERT_TRUE(answer.has_value());
        ASSERT_FALSE(answer->hasValue());
        EXPECT_EQ(answer->error()->localizedDescription(), expected);
    }

    // Nested 100,000 deep: refused before anything walks or writes it again.
    std::ofstream(folder / "application.json", std::ios::trunc)
        << R"({"appOwnerName":"o","appLinkName":"a","sections":)" + deep + "}";
    auto application = local.loadSectionList("o", "a", std::nullopt);
    ASSERT_FALSE(application.hasValue());
    EXPECT_NE(Base::errorAs<PlexoraError::ResponseError>(application.error()), nullptr);
    EXPECT_NE(application.error()->localizedDescription().find("nests deeper than 256 levels"),
              std::string::npos);
    // Decoded from text and not from a file, so the message speaks of the report document. For
    // comments.json below, the file name appears twice: once as the prefix for unusable samples
    // and once as the subject of the depth error.
    auto report = Reports::ReportDefinition::decode(R"({"linkName":"R","seed":{"count":1,"values":{"a":)" +
                                                    deep + "}}}");
    ASSERT_FALSE(report.hasValue());
    EXPECT_EQ(report.error()->localizedDescription(), "The report document nests deeper than 256 levels.");
    std::ofstream(folder / "comments.json", std::ios::trunc) << R"({"users":)" + deep + "}";
    auto got = local.getComments({"o", "a", "R"}, "r1", std::nullopt, std::nullopt).wait();
    ASSERT_FALSE(got.hasValue());
    EXPECT_EQ(got.error()->localizedDescription(),
              "comments.json is not usable: comments.json nests deeper than 256 levels.");
}

// A parsed document handed over is freed component by component as it is
// read; what it reads as, and where a fault is said to be, stay the same.
TEST(SectionListCodingTest, ADocumentFreedAsItIsReadReadsAsOneKept) {
    // Builds one component as JSON. The extra members must start with their own comma, because
    // they are pasted in directly after "type": component("3") gives link name c3 and display name
    // C3.
    const auto component = [](const std::string& n, const std::string& more = "") {
        return R"({"linkName": "c)" + n + R"(", "displayName": "C)" + n + R"(", "type": 0)" + more + "}";
    };
    const auto document = [](const std::string& sections) {
        return R"({"appOwnerName": "o", "appLinkName": "a", "isConnectionReferenced": true, "sections": [)" +
               sections + "]}";
    };
    const std::string listed =
        R"(, "view": {"text": "Listed", "hidden": false, "icon": {"name": "ui-1-edit"}})";
    const std::string first = R"({"linkName": "s1", "hidden": false, "components": [)" +
                              component("1", listed) + "," + component("2", R"(, "queryString": "a=1%202")") +
                              "]}";
    struct Case {
        const char* name;
        std::string text;
        std::string faultAt;  // empty when the document reads
    };
    // The faulty cases put good components before the fault on purpose. In the third, c1 to c4
    // have been read and, when the document is handed over, freed by the time the bad one is met.
    // It must still be reported as sections[1].components[2], so positions have to be counted
    // while reading and not taken from what is left of the document.
    const Case cases[] = {
        {"sections with and without components",
         document(
             first + R"(, {"linkName": "s2", "components": []}, {"linkName": "s3"},)" +
             R"({"linkName": "s4", "components": null}, {"linkName": "s5", "hidden": true, "components": [)" +
             component("3", R"(, "view": {"text": "Hidden", "hidden": true}, "calendarDate": 86400)") + "]}"),
         ""},
        {"no sections", document(""), ""},
        {"a fault after components already read",
         document(first + R"(, {"linkName": "s2", "components": [)" + component("3") + "," + component("4") +
                  R"(, {"linkName": 5}]})"),
         "sections[1].components[2]"},
        {"a fault in a section after its components",
         document(first + R"(, {"linkName": "s2", "components": [)" + component("3") +
                  R"(], "hidden": "no"})"),
         "sections[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed twice because the two decodes treat their document differently: one only reads
        // it, the other is given it by move and may take it apart.
        auto kept = parseDocument(c.text);
        auto handed = parseDocument(c.text);
        ASSERT_TRUE(kept.hasValue());
        ASSERT_TRUE(handed.hasValue());
        const auto fromKept = decodeSectionListDocument(*kept);
        const auto fromHanded = decodeSectionListDocument(std::move(*handed));
        // The third route, from text to list in one call, must agree with the two-step routes both
        // in success and in the wording of a fault.
        const auto fromText = decodeSectionList(c.text);
        // An empty faultAt doubles as the expected outcome: the document must decode exactly when
        // no place of a fault is given.
        ASSERT_EQ(fromKept.hasValue(), c.faultAt.empty());
        ASSERT_EQ(fromHanded.hasValue(), c.faultAt.empty());
        ASSERT_EQ(fromText.hasValue(), c.faultAt.empty());
        if (c.faultAt.empty()) {
            EXPECT_EQ(encodeSectionList(*fromHanded), encodeSectionList(*fromKept));
            EXPECT_EQ(encodeSectionList(*fromText), encodeSectionList(*fromKept));
            EXPECT_TRUE(fromHanded->isConnectionReferenced());
            continue;
        }
        const auto said = fromKept.error()->localizedDescription();
        // The added dot requires the message to go on to a member of the faulty element, so naming
        // the element alone is not enough.
        EXPECT_NE(said.find(c.faultAt + "."), std::string::npos) << said;
        EXPECT_EQ(fromHanded.error()->localizedDescription(), said);
        EXPECT_EQ(fromText.error()->localizedDescription(), said);
    }
    // Every component of the kept document is still there to read again.
    auto kept = parseDocument(cases[0].text);
    ASSERT_TRUE(kept.hasValue());
    // The document is passed as an lvalue both times. Had the first decode freed components, the
    // second would return fewer, and the two encodings would differ.
    const auto once = decodeSectionListDocument(*kept);
    const auto again = decodeSectionListDocument(*kept);
    ASSERT_TRUE(once.hasValue() && again.hasValue());
    EXPECT_EQ(once->sections().front().components.size(), 2u);
    EXPECT_EQ(encodeSectionList(*again), encodeSectionList(*once));
}

TEST_F(BackendTest, FormDefinitionsAreReadBesideTheApplication) {
    TempFolder samples;
    fs::create_directories(samples.path() / "apps" / "o" / "a" / "forms");
    // The file is named after the component's link name, and its text comes back unparsed: the
    // comparison below is character for character.
    std::ofstream(samples.path() / "apps" / "o" / "a" / "forms" / "Add.json") << R"({"fields":[]})";
    LocalBackend local(samples.path(), "");
    const Component add(Application::minimal("o", "a"), "Add", "Add", ComponentType::form, false, ThemeColor::blue,
                        std::nullopt, std::nullopt, std::nullopt);
    const Component escape(Application::minimal("o", "a"), "../../../a/application", "x", ComponentType::form, false,
                           ThemeColor::blue, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(local.formDefinition(add), R"({"fields":[]})");
    EXPECT_EQ(local.formDefinition(escape), std::nullopt);
}

namespace {

// A service the test answers by hand: later, twice, from another thread, or never.
class ManualAPIService final : public KQAPIService {
public:
    // Stores the handler without calling it. As long as the test leaves it in pending, the request
    // stays open, which lets the time-out run.
    void fetchSectionList(const Application&, const OptionalEnvironmentInfo&, CompletionHandler<SectionList> handler,
                          bool) override {
        pending.push_back(std::move(handler));
    }
    // The handler is a by-value parameter, so it is destroyed on return without having been
    // called. The caller of the shared service must still get an answer, and
    // DroppedHandlerAndFailuresStillAnswerOnce relies on that.
    void fetchComponents(const Application&, const std::vector<std::string>&, const OptionalEnvironmentInfo&,
                         CompletionHandler<std::vector<Component>>) override {}  // drops the handler
    // Answers with a failure before returning, the opposite extreme to a handler that is kept: the
    // result exists before the caller has gone on.
    void fetchFontDetails(const std::string&, CompletionHandler<std::optional<FontURLDictionary>> handler) override {
        handler(Base::makeUnexpected(Base::makeError<PlexoraError::ResponseError>(
            PlexoraError::ResponseError::Case::fileDownloadFailed)));
    }
    std::vector<CompletionHandler<SectionList>> pending;
};

// Puts the manual service behind KQAPIService::shared(), so the tests see what the guard around it
// adds. The time-out is set to 30 and time is moved by advance(), so the figures in the tests are
// measured against that 30.
class InjectedServiceTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ServiceLocator::setAPIService(service);
        ServiceLocator::setRequestTimeout(30);
    }
    void TearDown() override {
        ServiceLocator::reset();
        RuntimeFixture::TearDown();
    }
    std::shared_ptr<ManualAPIService> service = std::make_shared<ManualAPIService>();
};

// The null check comes first, because errorAs gives null for an error that is not a CommonError.
bool isTimeout(const Base::Error& error) {
    auto* common = Base::errorAs<PlexoraError::CommonError>(error);
    return common && common->detail() == PlexoraError::CommonError::timedOutDetail;
}

}  // namespace

TEST_F(InjectedServiceTest, DelayedAnswerArrivesOnceAndALateSecondIsIgnored) {
    int calls = 0;
    KQAPIService::shared().fetchSectionList(sampleApp, std::nullopt, [&](Result<SectionList> r) {
        ++calls;
        EXPECT_TRUE(r.hasValue());
    }, false);
    // At 10 of the 30 units the request is still open and nothing may have been delivered.
    advance(10);
    EXPECT_EQ(calls, 0);
    auto handler = std::move(service->pending.front());
    handler(SectionList(sampleApp, {}, std::nullopt, false));
    handler(Base::makeUnexpected(Base::makeError<Base::GenericError>("second answer")));
    EXPECT_EQ(calls, 0) << "delivered through the main queue";
    pump();
    // Brings the total to 70, well past the limit of 30, so a time-out that had not been cancelled
    // by the answer would have shown up as a second call.
    advance(60);
    EXPECT_EQ(calls, 1) << "neither the second answer nor the time-out arrive later";
}

TEST_F(InjectedServiceTest, NoAnswerTimesOutAndTheLateAnswerIsDropped) {
    std::vector<Result<SectionList>> answers;
    KQAPIService::shared().fetchSectionList(sampleApp, std::nullopt,
                                            [&](Result<SectionList> r) { answers.push_back(std::move(r)); }, false);
    // Stops just short of the limit of 30; the next step of 0.2 brings it to 30.1. The pair pins
    // the time-out to the configured value and not merely to some later moment.
    advance(29.9);
    EXPECT_TRUE(answers.empty());
    advance(0.2);
    pump();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(isTimeout(answers[0].error()));
    // The service still holds its handler after the time-out, so calling it must remain possible
    // and have no effect.
    service->pending.front()(SectionList(sampleApp, {}, std::nullopt, false));
    pump();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(InjectedServiceTest, DroppedHandlerAndFailuresStillAnswerOnce) {
    std::vector<Result<std::vector<Component>>> components;
    std::vector<Result<std::optional<FontURLDictionary>>> fonts;
    KQAPIService::shared().fetchComponents(sampleApp, {"x"}, std::nullopt,
                                           [&](auto r) { components.push_back(std::move(r)); });
    KQAPIService::shared().fetchFontDetails("Any", [&](auto r) { fonts.push_back(std::move(r)); });
    pump();
    ASSERT_EQ(components.size(), 1u);
    // Destroying the handler counts as an answer in itself: the caller gets the abandoned error
    // after one pump and does not have to wait for the time-out.
    auto* abandoned = Base::errorAs<PlexoraError::CommonError>(components[0].error());
    ASSERT_NE(abandoned, nullptr);
    EXPECT_EQ(abandoned->detail(), PlexoraError::CommonError::abandonedDetail);
    ASSERT_EQ(fonts.size(), 1u);
    auto* response = Base::errorAs<PlexoraError::ResponseError>(fonts[0].error());
    ASSERT_NE(response, nullptr);
    // The service's own error passes through the guard unchanged: index 3 is the
    // fileDownloadFailed case it was built with.
    EXPECT_EQ(response->caseIndex(), 3);
    // Goes past the time-out of 30 for both requests, to show that neither an abandoned nor a
    // failed one is answered again.
    advance(60);
    EXPECT_EQ(components.size(), 1u);
    EXPECT_EQ(fonts.size(), 1u);
}

TEST_F(InjectedServiceTest, AnswerFromAnotherThreadIsDeliveredOnMain) {
    std::thread::id deliveredOn;
    KQAPIService::shared().fetchSectionList(sampleApp, std::nullopt,
                                            [&](Result<SectionList>) { deliveredOn = std::this_thread::get_id(); }, false);
    // The handler is moved into the thread, which then calls it there and destroys it when it
    // ends.
    std::thread worker([handler = std::move(service->pending.front())]() mutable {
        handler(SectionList(sampleApp, {}, std::nullopt, false));
    });
    // Joining before pumping guarantees that the worker has handed in its answer. Without it, pump
    // could find nothing to deliver and deliveredOn would keep the id of no thread.
    worker.join();
    pump();
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

// --- Lookups --------------------------------------------------------------------------------

namespace {

// Returns a fresh, valid lookup on each call, so a test can change one setting without affecting
// the others.
LookupSettings workOrderLookup() {
    LookupSettings lookup;
    lookup.isLookupField = true;
    lookup.referenceApplicationName = "field_service";
    lookup.referenceFormName = "Add_Work_Order";
    lookup.displayField = "Problem";
    return lookup;
}

}  // namespace

TEST_F(BackendTest, ALookupPagesTheRecordsOfTheLookedUpFormFromItsStart) {
    auto first = backend->lookupChoices("plexora_demo", workOrderLookup(), "", 0, 50);
    ASSERT_TRUE(first) << first.error()->localizedDescription();
    ASSERT_EQ(first->size(), 50u);
    auto second = backend->lookupChoices("plexora_demo", workOrderLookup(), "", 50, 50);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), 50u);
    // Keys and not texts are collected, because many records share the same problem text. 50 and
    // 50 records giving 100 different keys means that the pages neither overlap nor repeat.
    std::set<std::string> keys;
    for (const auto* page : {&*first, &*second})
        for (const auto& choice : *page) keys.insert(choice.key);
    EXPECT_EQ(keys.size(), 100u) << "the second page starts where the first ended";
    // The form has 300 records: starting at 290, only 10 are left, so a page at the end is short
    // and not an error.
    auto last = backend->lookupChoices("plexora_demo", workOrderLookup(), "", 290, 50);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->size(), 10u);

    // A search keeps the records whose text contains it, whatever its case.
    auto sinks = backend->lookupChoices("plexora_demo", workOrderLookup(), "KITCHEN sink", 0, 300);
    ASSERT_TRUE(sinks);
    ASSERT_FALSE(sinks->empty());
    for (const auto& choice : *sinks) EXPECT_EQ(choice.value, "Leak under the kitchen sink");

    // Texts from outside are values, never statements.
    auto quoted =
        backend->lookupChoices("plexora_demo", workOrderLookup(), "'); DROP TABLE records; --", 0, 50);
    // Success with no rows is what a literal search for this text gives. Had the quote ended a
    // string in the statement, the query would have failed, and the full count of 300 at the end
    // would be lost if the table had been dropped.
    ASSERT_TRUE(quoted);
    EXPECT_TRUE(quoted->empty());
    auto oddColumn = workOrderLookup();
    oddColumn.displayField = "Problem\" FROM records; --";
    auto odd = backend->lookupChoices("plexora_demo", oddColumn, "", 0, 5);
    ASSERT_TRUE(odd);
    for (const auto& choice : *odd) EXPECT_EQ(choice.value, "") << "no such column: no text";
    EXPECT_EQ(backend->lookupChoices("plexora_demo", workOrderLookup(), "", 0, 300)->size(), 300u);
}

TEST_F(BackendTest, ALookupThatNamesNothingUsableIsRefusedWithAClearError) {
    struct Case {
        const char* name;
        // Each row damages one setting of a lookup that otherwise works, so the refusal can only
        // come from that setting.
        std::function<void(LookupSettings&)> spoil;
    } cases[] = {
        {"unknown application", [](LookupSettings& l) { l.referenceApplicationName = "nowhere"; }},
        {"application outside the sample folder",
         [](LookupSettings& l) { l.referenceApplicationName = ".."; }},
        {"no display field", [](LookupSettings& l) { l.displayField.clear(); }},
        {"no form", [](LookupSettings& l) { l.referenceFormName.clear(); }},
    };
    for (const auto& c : cases) {
        auto lookup = workOrderLookup();
        c.spoil(lookup);
        auto answer = backend->lookupChoices("plexora_demo", lookup, "", 0, 50);
        EXPECT_FALSE(answer) << c.name;
    }
    EXPECT_FALSE(backend->lookupChoices("plexora_demo", workOrderLookup(), "", -1, 50)) << "a negative start";
}

// HTML pages come from the application's pages folder by plain link name only.
TEST_F(BackendTest, ServesHtmlPagesByPlainLinkName) {
    auto fetch = [&](const std::string& owner, const std::string& linkName) {
        std::optional<Result<std::string>> answer;
        // The fields are given in order: owner, application and page link name.
        RIRavaRodidirov::Reports::PageInfo page{owner, std::string("field_service"), linkName, std::nullopt,
                                                std::nullopt};
        backend->fetchHTML(page, [&](Result<std::string> r) { answer.emplace(std::move(r)); });
        return answer;
    };
    const auto guide = fetch("plexora_demo", "Service_Guide");
    ASSERT_TRUE(guide && guide->hasValue());
    EXPECT_NE((*guide)->find("<h1>Service Guide</h1>"), std::string::npos);
    // The last row names a page that exists, so it can only fail because of its owner. Both names
    // become parts of a path and both have to be checked.
    for (const auto& [owner, linkName] : std::vector<std::pair<std::string, std::string>>{
             {"plexora_demo", "No_Such_Page"}, {"plexora_demo", "../application"}, {"..", "Service_Guide"}}) {
        const auto failed = fetch(owner, linkName);
        ASSERT_TRUE(failed.has_value()) << linkName;
        EXPECT_FALSE(failed->hasValue()) << owner << "/" << linkName;
    }
}

TEST_F(BackendTest, SampleAddressesAnswerAPointAndASearch) {
    KQFormAPIService::setShared(nullptr);
    ServiceLocator::setDefaultBackendFolders(sampleFolder, "");
    const std::string key = "0123456789abcdef0123456789abcdef";
    // As in the address lookup above, a missing answer fails the EXPECT and is replaced by an
    // error, so the caller can go on reading.
    auto at = [&](double latitude, double longitude) {
        std::optional<Result<AddressMapInfo>> answer;
        KQFormAPIService::shared().fetchAddressForLatitude(
            latitude, longitude, key, [&](Result<AddressMapInfo> r) { answer.emplace(std::move(r)); });
        pump();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(Result<AddressMapInfo>(Base::makeUnexpected(Base::Error())));
    };
    auto search = [&](const std::string& text, const std::string& limit) {
        std::optional<Result<std::vector<AddressMapInfo>>> answer;
        KQFormAPIService::shared().fetchAddresses(
            text, limit, "in", [&](Result<std::vector<AddressMapInfo>> r) { answer.emplace(std::move(r)); });
        pump();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(Result<std::vector<AddressMapInfo>>(Base::makeUnexpected(Base::Error())));
    };
    auto names = [](const std::vector<AddressMapInfo>& found) {
        std::vector<std::string> shown;
        for (const auto& address : found) shown.push_back(address.displayName);
        return shown;
    };

    // The point is off the stored 18.5204, 73.8567 by 0.0006 and 0.0007 degrees and still finds
    // the entry. The query at 0, 0 shows that closeness has a limit: the nearest entry is not
    // returned at any distance.
    const auto near = at(18.5210, 73.8560);
    ASSERT_TRUE(near.hasValue());
    EXPECT_EQ(near->displayName, "22 Mill Road, Pune, Maharashtra, India");
    EXPECT_EQ(near->addressElements.state, "Maharashtra");
    EXPECT_FALSE(at(0, 0).hasValue()) << "no sample address lies there";

    // The search text is trimmed and compared without regard to case. "street" matches two
    // entries, and a limit of 1 keeps the first of them, so the order matters. No match and blank
    // text are both successes with an empty list; blank text must not count as contained in every
    // address.
    struct Case {
        std::string text, limit;
        std::vector<std::string> shown;
    } cases[] = {
        {"  street ",
         "15",
         {"1 Harbour Street, Oslo, Norway", "400 Market Street, Denver, Colorado, United States"}},
        {"STREET", "1", {"1 Harbour Street, Oslo, Norway"}},
        {"pune", "15", {"22 Mill Road, Pune, Maharashtra, India"}},
        {"atlantis", "15", {}},
        {" ", "15", {}},
    };
    for (const auto& c : cases) {
        const auto found = search(c.text, c.limit);
        ASSERT_TRUE(found.hasValue()) << c.text;
        EXPECT_EQ(names(*found), c.shown) << "\"" << c.text << "\" limit " << c.limit;
    }
    // The limit is passed as text, so it has to be parsed; a word is refused instead of being read
    // as zero or as no limit.
    EXPECT_FALSE(search("street", "fifteen").hasValue()) << "a limit that is not a count";

    // Both requests below ask for things the sample can answer, so the missing network is the only
    // reason left for them to fail.
    setNetworkAvailable(false);
    EXPECT_FALSE(at(18.5204, 73.8567).hasValue());
    EXPECT_FALSE(search("street", "15").hasValue());
    setNetworkAvailable(true);
}
