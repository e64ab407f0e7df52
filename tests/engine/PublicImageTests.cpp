// Which typed image addresses are fetched, and to which the application's
// names go along.

#include "EngineTestSupport.h"

#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Interactor/PublicImageAddress.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace publicimage {

using enginetest::EngineFixture;
using RIRavaRodidirov::FieldAccessPath;

TEST(PublicImageAddress, OnlyWebAddressesAreFetchedAndTheAppsNamesGoOnlyToThePlatform) {
    const auto application = RIRavaRodidirov::Application::minimal("owner", "app");
    const std::string platform = "https://platform.example.com";
    struct Case {
        const char* typed;
        bool fetched;
        bool withNames;
    } cases[] = {
        {"https://cdn.example.org/pump.png", true, false},
        {"http://cdn.example.org/pump.png", true, false},
        {"HTTPS://cdn.example.org/pump.png", true, false},
        {"https://platform.example.com/files/pump.png", true, true},
        {"https://PLATFORM.example.com/files/pump.png", true, true},
        // Same host, but in the clear or on another port: no names.
        {"http://platform.example.com/files/pump.png", true, false},
        {"https://platform.example.com:8443/files/pump.png", true, false},
        {"https://platform.example.com.evil.org/pump.png", true, false},
        {"", false, false},
        {"   ", false, false},
        {"pump.png", false, false},
        {"ftp://cdn.example.org/pump.png", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"data:image/png;base64,AAAA", false, false},
        {"https:///pump.png", false, false},
        {"https://user:secret@cdn.example.org/pump.png", false, false},
        {"https://user@platform.example.com/pump.png", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto request = plexora::publicImageRequest(c.typed, application, platform);
        ASSERT_EQ(request.has_value(), c.fetched);
        if (!request) continue;
        EXPECT_EQ(request->appOwnerName, c.withNames ? "owner" : "");
        EXPECT_EQ(request->appLinkName, c.withNames ? "app" : "");
    }
    // Before the platform is configured no host is the platform's.
    const auto unconfigured =
        plexora::publicImageRequest("https://platform.example.com/a.png", application, "");
    ASSERT_TRUE(unconfigured);
    EXPECT_EQ(unconfigured->appOwnerName, "");
}

// A server that records what is asked of it and answers with bytes of the
// size the test sets.
class ImageServer : public RIRavaRodidirov::KQAPIService {
public:
    std::vector<std::string> requests;
    std::size_t answerSize = 4;
    void fetchSectionList(const RIRavaRodidirov::Application&,
                          const RIRavaRodidirov::OptionalEnvironmentInfo&,
                          RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList>, bool) override {}
    void fetchComponents(
        const RIRavaRodidirov::Application&, const std::vector<std::string>&,
        const RIRavaRodidirov::OptionalEnvironmentInfo&,
        RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>>) override {}
    void fetchFontDetails(
        const std::string&,
        RIRavaRodidirov::CompletionHandler<std::optional<RIRavaRodidirov::FontURLDictionary>>) override {}
    void downloadImage(const std::string& url, const std::string& owner, const std::string& app,
                       RIRavaRodidirov::CompletionHandler<std::vector<std::uint8_t>> done) override {
        requests.push_back(url + " [" + owner + "/" + app + "]");
        done(std::vector<std::uint8_t>(answerSize, 0x42));
    }
};

class PublicImageDownload : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RIRavaRodidirov::ServiceLocator::setAPIService(server);
    }
    void TearDown() override {
        RIRavaRodidirov::ServiceLocator::setAPIService(nullptr);
        EngineFixture::TearDown();
    }
    std::shared_ptr<ImageServer> server = std::make_shared<ImageServer>();
};

TEST_F(PublicImageDownload, OnlyAWebAddressIsAskedForAndAnOversizedImageIsRefused) {
    auto interactor = makeInteractor();
    const auto path = FieldAccessPath::field("photo");
    interactor->downLoadPublicData(path, "file:///etc/passwd");
    interactor->downLoadPublicData(path, "https://cdn.example.org/a.png");
    server->answerSize = plexora::maximumPublicImageBytes + 1;
    interactor->downLoadPublicData(path, "https://cdn.example.org/huge.png");
    settle();
    EXPECT_THAT(server->requests, ::testing::ElementsAre("https://cdn.example.org/a.png [/]",
                                                         "https://cdn.example.org/huge.png [/]"));
    EXPECT_THAT(presenter->calls, ::testing::ElementsAre("urlFailed photo file:///etc/passwd",
                                                         "urlImage photo https://cdn.example.org/a.png BBBB",
                                                         "urlFailed photo https://cdn.example.org/huge.png"));
}

}  // namespace publicimage
