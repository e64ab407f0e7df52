/*
 * Follows a section list from its source, which is the given list, the cache, the server or the
 * offline store, through SectionListInteractor to its output. FakeServer plays all three services
 * and holds back each section list request until the test calls answer(), so a test can look at
 * the state before and after the reply. Recorder turns each report into text that names the list
 * and its source. The usual order is to set the network state and the fake's data, create the
 * interactor, then pump(), answer() and pump() again, because reports may come only after queued
 * work has run.
 */
#include "SettingsFixture.h"

#include "SectionList/SectionListInteractor.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"

#include "Promise/Promise.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::Section;
using RIRavaRodidirov::SectionList;

namespace {

// One object stands behind the three service interfaces, so a test prepares data and reads call
// counts in a single place.
class FakeServer final : public RIRavaRodidirov::KQAPIService,
                         public RIRavaRodidirov::KQCacheService,
                         public RIRavaRodidirov::OfflineServices {
public:
    // Only records the request and keeps the completion; nothing is answered until answer() is
    // called.
    void fetchSectionList(const RIRavaRodidirov::Application&,
                          const RIRavaRodidirov::OptionalEnvironmentInfo& info,
                          RIRavaRodidirov::CompletionHandler<SectionList> completion,
                          bool shouldCache) override {
        ++serverCalls;
        lastEnvironment = info;
        cachedAsked = shouldCache;
        pending.push_back(std::move(completion));
    }
    void fetchComponents(
        const RIRavaRodidirov::Application&, const std::vector<std::string>&,
        const RIRavaRodidirov::OptionalEnvironmentInfo&,
        RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>> c) override {
        c(std::vector<RIRavaRodidirov::Component>{});
    }
    // Replies before returning, with a success that holds no font and not with an error.
    void fetchFontDetails(
        const std::string&,
        RIRavaRodidirov::CompletionHandler<std::optional<RIRavaRodidirov::FontURLDictionary>> c) override {
        ++fontCalls;
        // The server knows no such font.
        static const RIRavaRodidirov::Result<std::optional<RIRavaRodidirov::FontURLDictionary>> unknown{
            std::nullopt};
        c(unknown);
    }
    // An empty optional is a cache miss, which sends the launcher on to the server.
    std::optional<SectionList> fetchSectionListFromCache(
        const RIRavaRodidirov::ApplicationProtocol&,
        const RIRavaRodidirov::OptionalEnvironmentInfo&) override {
        return cached;
    }
    // The promise is already fulfilled when returned, and a missing saved list is an empty value,
    // not a failure.
    Promises::Promise<std::optional<SectionList>> sectionListAvailableInOffline(
        const RIRavaRodidirov::Application&) override {
        return Promises::Promise<std::optional<SectionList>>::value(offline);
    }
    bool isOfflineEnabled(const RIRavaRodidirov::ComponentProtocol&) override { return true; }

    // Answers the oldest waiting request, so one must be waiting: front() on an empty vector is
    // undefined. The completion is taken out of the vector before it is called, so that a new
    // request made from inside it can be added without disturbing the one that is running.
    void answer(RIRavaRodidirov::Result<SectionList> result) {
        auto completion = std::move(pending.front());
        pending.erase(pending.begin());
        completion(std::move(result));
    }

    int serverCalls = 0;
    int fontCalls = 0;
    bool cachedAsked = false;
    RIRavaRodidirov::OptionalEnvironmentInfo lastEnvironment;
    std::vector<RIRavaRodidirov::CompletionHandler<SectionList>> pending;
    std::optional<SectionList> cached;
    std::optional<SectionList> offline;
};

class Recorder final : public SectionListInteractorOutputProtocol {
public:
    void sectionListingLoaded(const SectionList& list, bool isFromFile) override {
        // The suffix shows the isFromFile flag: "Main:Cached (file)" against "Main:Fresh
        // (server)".
        loads.push_back(describe(list) + (isFromFile ? " (file)" : " (server)"));
    }
    void sectionListLoadedForSearchString(const SectionList&) override {}
    // Despite its name, this overload receives the failure of a load, so its text goes into errors
    // and not into loads.
    void sectionListLoaded(const Base::Error& error) override {
        errors.push_back(error->localizedDescription());
    }

    std::vector<std::string> loads;
    std::vector<std::string> errors;

private:
    static std::string describe(const SectionList& list) { return SettingsFixture::describe(list); }
};

class SectionListLoadTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        server = std::make_shared<FakeServer>();
        // The services must be registered before an interactor exists, because creating one with
        // fetching on sends its request at once.
        RIRavaRodidirov::ServiceLocator::setAPIService(server);
        RIRavaRodidirov::ServiceLocator::setCacheService(server);
        RIRavaRodidirov::ServiceLocator::setOfflineServices(server);
        output = std::make_shared<Recorder>();
    }

    // The list takes the fixture's app as it is at the time of the call, so a test that changes
    // app has to do so before calling this.
    SectionList list(const std::string& componentName) const {
        return SectionList(app, {Section("Main", "main", {}, false, {listed(componentName)})}, std::nullopt,
                           false);
    }

    // The output is attached after creation, when a request may already be under way. No report is
    // missed, because the fake holds its answer until the test releases it.
    std::shared_ptr<SectionListInteractor> make(bool fetch, const SectionList& given) {
        auto made = SectionListInteractor::create(given, fetch, std::nullopt);
        made->setInteractorOutput(output);
        return made;
    }

    RIRavaRodidirov::Application app = RIRavaRodidirov::Application::minimal("jane", "field_service");
    std::shared_ptr<FakeServer> server;
    std::shared_ptr<Recorder> output;
};

// Three rounds: fetching asked for but offline, online but not asked for, and both together. Only
// the last one reaches the server, so the count stays 0 until then and ends at 1.
TEST_F(SectionListLoadTest, ReadyListFetchesFromTheServerOnlyWhenAskedAndOnline) {
    RIRavaRodidirov::setNetworkAvailable(false);
    auto offline = make(true, list("Given"));
    pump();
    EXPECT_EQ(server->serverCalls, 0);
    EXPECT_EQ(SettingsFixture::describe(offline->sectionList()), "Main:Given");
    EXPECT_TRUE(output->loads.empty());

    RIRavaRodidirov::setNetworkAvailable(true);
    make(false, list("Given"));
    pump();
    EXPECT_EQ(server->serverCalls, 0);

    const RIRavaRodidirov::EnvironmentInfo stage{RIRavaRodidirov::Environment::stage, "u1"};
    // Created directly because make() passes no environment, and this round checks that the
    // environment reaches the server.
    auto online = SectionListInteractor::create(list("Given"), true, stage);
    online->setInteractorOutput(output);
    pump();
    ASSERT_EQ(server->serverCalls, 1);
    EXPECT_TRUE(server->cachedAsked);
    EXPECT_EQ(server->lastEnvironment, stage);
    EXPECT_TRUE(output->loads.empty()) << "nothing is reported before the answer";
    server->answer(list("Fresh"));
    pump();
    EXPECT_EQ(output->loads, std::vector<std::string>{"Main:Fresh (server)"});
    EXPECT_EQ(SettingsFixture::describe(online->visibleSectionList()), "Main:Fresh");
    EXPECT_TRUE(online->isToFetchFromServer());
}

TEST_F(SectionListLoadTest, LauncherRoadTakesTheCacheFirstThenTheServer) {
    server->cached = list("Cached");
    auto fromCache = SectionListInteractor::create(app);
    fromCache->setInteractorOutput(output);
    fromCache->fetchSectionListForLauncher(std::nullopt);
    pump();
    EXPECT_EQ(output->loads, std::vector<std::string>{"Main:Cached (file)"});
    EXPECT_EQ(server->serverCalls, 0);
    EXPECT_TRUE(fromCache->isToFetchFromServer()) << "the shell built next still fetches a fresh copy";

    output->loads.clear();
    // With the cache emptied, the same call now misses and has to ask the server.
    server->cached.reset();
    auto fromServer = SectionListInteractor::create(app);
    fromServer->setInteractorOutput(output);
    fromServer->fetchSectionListForLauncher(std::nullopt);
    pump();
    // The server has been asked directly this time, so no further fetch is called for, and the
    // flag says so even before the answer comes.
    EXPECT_FALSE(fromServer->isToFetchFromServer());
    ASSERT_EQ(server->serverCalls, 1);
    server->answer(list("Fresh"));
    pump();
    EXPECT_EQ(output->loads, std::vector<std::string>{"Main:Fresh (server)"});
    EXPECT_FALSE(fromServer->isFromFile());
}

TEST_F(SectionListLoadTest, OfflineRoadShowsTheSavedListOrAnEmptyOne) {
    RIRavaRodidirov::setNetworkAvailable(false);
    // Even with the settings condition, offline shows no settings group.
    RIRavaRodidirov::Language language;
    language.type = RIRavaRodidirov::Language::LanguageType::userChoice;
    app.language = language;
    auto empty = SectionListInteractor::create(app);
    empty->setInteractorOutput(output);
    empty->fetchSectionListForLauncher(std::nullopt);
    pump();
    // An empty list describes as empty text, which leaves only the suffix. It reads "(server)"
    // because the source flag has not been set to file yet, not because a server replied: the
    // count checked further down is still 0.
    EXPECT_EQ(output->loads, std::vector<std::string>{" (server)"});
    EXPECT_TRUE(empty->visibleSectionList().sections().empty());

    output->loads.clear();
    server->offline = list("Saved");
    auto saved = SectionListInteractor::create(app);
    saved->setInteractorOutput(output);
    // Calls the offline road directly; the first half reached it through the launcher call while
    // the network was off.
    saved->fetchSectionListForOffline();
    pump();
    EXPECT_EQ(output->loads, std::vector<std::string>{"Main:Saved (file)"});
    EXPECT_EQ(server->serverCalls, 0);

    // No saved list any more: the empty list keeps the earlier source flag.
    server->offline.reset();
    saved->fetchSectionListForOffline();
    pump();
    // The saved list loaded before had set the flag to file, and an empty result does not change
    // it.
    EXPECT_EQ(output->loads.back(), " (file)");
}

TEST_F(SectionListLoadTest, ServerFailureKeepsTheListsAndReportsTheError) {
    auto interactor = make(true, list("Given"));
    interactor->updateSections();
    // updateSections() has just reported the given list. That report is cleared so that the check
    // below sees only what follows the failure.
    output->loads.clear();
    server->answer(Base::makeUnexpected(Base::makeError<Base::GenericError>("no route")));
    pump();
    EXPECT_EQ(output->errors, std::vector<std::string>{"no route"});
    EXPECT_TRUE(output->loads.empty());
    // Both lists are checked because a failure that cleared either of them would leave the user
    // with nothing to show.
    EXPECT_EQ(SettingsFixture::describe(interactor->sectionList()), "Main:Given");
    EXPECT_EQ(SettingsFixture::describe(interactor->visibleSectionList()), "Main:Given");
}

// The answer comes while no output is attached. The list is stored and the visible list rebuilt
// all the same, and the later update reports it once, still marked as coming from the server.
TEST_F(SectionListLoadTest, ListThatArrivesBeforeTheOutputIsShownOnTheNextUpdate) {
    auto interactor = SectionListInteractor::create(list("Given"), true, std::nullopt);
    server->answer(list("Fresh"));
    pump();
    EXPECT_EQ(SettingsFixture::describe(interactor->visibleSectionList()), "Main:Fresh");
    interactor->setInteractorOutput(output);
    interactor->updateSections();
    EXPECT_EQ(output->loads, std::vector<std::string>{"Main:Fresh (server)"});
}

TEST_F(SectionListLoadTest, ServerListSetsTheFontAndAppliesTheLanguageSettings) {
    // The theme and language go into a copy, so the fixture's app stays without them.
    auto fresh = app;
    fresh.themeInfo = RIRavaRodidirov::ThemeInfo::default_();
    fresh.themeInfo->fontDetails = RIRavaRodidirov::FontDetails("Lato", "3");
    RIRavaRodidirov::Language language;
    language.type = RIRavaRodidirov::Language::LanguageType::fixed;
    language.languages = {{"ar", true}};
    fresh.language = language;

    auto interactor = make(true, list("Given"));
    server->answer(
        SectionList(fresh, {Section("Main", "main", {}, false, {listed("Fresh")})}, std::nullopt, false));
    pump();
    // The font's name and version are kept even though the server has no files for it, and the
    // single font request shows that it was looked up once.
    EXPECT_EQ(FontManager::shared().currentFont(), "Lato");
    EXPECT_EQ(FontManager::shared().currentFontVersion(), "3");
    EXPECT_EQ(server->fontCalls, 1);
    EXPECT_EQ(output->loads, std::vector<std::string>{"Main:Fresh (server)"})
        << "a failed font fetch still shows";
    // This passes the fixture's app, which was never given the "ar" setting, so the code has to
    // come from the settings applied when the server's list arrived.
    EXPECT_EQ(ApplicationUtil::languageCode(app), "ar");
    // The font manager is shared by the whole process, so the font is reset here to keep it out of
    // later tests. The checks above do not leave the test when they fail, so this is reached even
    // then.
    FontManager::shared().setCurrentFont("");
    FontManager::shared().setCurrentFontVersion("");
}

TEST_F(SectionListLoadTest, ResultsAfterTheShellIsGoneAreStoredButNotReported) {
    auto interactor = make(true, list("Given"));
    // Drops the fixture's reference to the recorder while the request is still waiting. The answer
    // must then be handled without relying on an output, and the new list must still replace the
    // given one.
    output.reset();
    server->answer(list("Fresh"));
    pump();
    EXPECT_EQ(SettingsFixture::describe(interactor->sectionList()), "Main:Fresh");
}

}  // namespace
