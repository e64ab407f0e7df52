/*
 * Checks the state a host sets for the whole process: its delegate, the sinks for debug and log
 * text, the network flag and the workspace name. That state outlives a test, so the tests end by
 * putting it back: no delegate, null sinks, the network on and no workspace. They make no backend
 * and need no fixture.
 */
#include "RIRavaRodidirov/AppConstants.h"
#include "RIRavaRodidirov/Plexora.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RIRavaRodidirov;

namespace {

class HostDelegate final : public RIRavaRodidirovDelegate {
public:
    explicit HostDelegate(std::string url) : m_url(std::move(url)) {}
    std::string platformBaseURL() const override { return m_url; }

private:
    std::string m_url;
};

}  // namespace

TEST(PlexoraTest, ConfigureKeepsTheDelegateWeaklyAndTheLastOneWins) {
    auto first = std::make_shared<HostDelegate>("https://one.example");
    auto second = std::make_shared<HostDelegate>("https://two.example");
    Plexora::configure(first);
    Plexora::configure(second);
    EXPECT_EQ(Plexora::delegate(), second);
    EXPECT_EQ(SDKManager::shared().platformBaseURL(), "https://two.example");
    // This was the last owner of the second delegate, so a null answer shows that configure() did
    // not keep it alive.
    second.reset();
    EXPECT_EQ(Plexora::delegate(), nullptr) << "the host owns its delegate";
    Plexora::configure(nullptr);
    EXPECT_FALSE(Plexora::isConfigured());
}

TEST(PlexoraTest, DebugLinesAndLogTextsReachTheirSinks) {
    std::vector<std::string> debug, logged;
    setDebugSink([&](std::string_view line) { debug.emplace_back(line); });
    printOnDebug("Deinit occured for FormViewController");
    Logger::shared().setSink([&](std::string_view text) { logged.emplace_back(text); });
    Logger::shared().log("\nERROR OCCURRED :\n");
    Logger::shared().setSink(nullptr);
    // With no log sink the text goes to debug output, whose sink is still set, so it lands in
    // debug and not in logged.
    Logger::shared().log("to debug output");
    // The sinks write to this test's local vectors and so must be cleared before those end.
    setDebugSink(nullptr);
    printOnDebug("not captured");
    EXPECT_EQ(debug, (std::vector<std::string>{"Deinit occured for FormViewController", "to debug output"}));
    EXPECT_EQ(logged, (std::vector<std::string>{"\nERROR OCCURRED :\n"}));
}

TEST(PlexoraTest, NetworkFlagAndConstantsAreProcessWide) {
    setNetworkAvailable(false);
    EXPECT_FALSE(isNetworkAvailable());
    setNetworkAvailable(true);
    EXPECT_TRUE(isNetworkAvailable());
    AppConstants::setWorkSpaceName("plexora_demo");
    EXPECT_EQ(AppConstants::workSpaceName(), "plexora_demo");
    EXPECT_EQ(AppConstants::appLinkName(), std::nullopt);
    AppConstants::setWorkSpaceName(std::nullopt);
}
