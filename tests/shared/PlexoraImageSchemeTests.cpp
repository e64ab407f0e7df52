// The private image scheme of web views: platform images from the cache or
// the server, typed by their bytes; everything else refused; stopped and
// detached requests never answered.

#include "Html/View/PlexoraImageWebViewSchemeHandler.h"

#include "support/Browser.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/ImageDownloadAPIService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "WebKit/FakeWebEngine.h"
#include "WebKit/WKWebView.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plexora::testing {
namespace {

using RIRavaRodidirov::ImageDownloadAPIService;

// The PNG signature, with its length given as 8, followed by 17 characters of plain text: 25 bytes
// in all. That is enough to be recognised by its first bytes, though it is no real picture.
const std::string kPNG = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";

// Requests start at the fake page, pass through the handler and end in the two sources installed
// here, which look in `cache` and `server`. Both maps are keyed by the https address, not by the
// private scheme, and a missing key means no data.
class PlexoraImageSchemeTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        platform = std::make_shared<RIRavaRodidirov::RIRavaRodidirovDelegate>();
        RIRavaRodidirov::Plexora::configure(platform);
        engine = std::make_shared<WebKit::FakeWebEngine>();
        // The fake engine is put in place before the web view is created, and lastPage is read
        // afterwards, so that the page belongs to this view.
        scoped.emplace(engine);
        handler = std::make_shared<PlexoraImageWebViewSchemeHandler>();
        WebKit::WKWebViewConfiguration configuration;
        configuration.setURLSchemeHandler(handler, "plexora-image");
        view = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 100, 100}, std::move(configuration));
        // Two levels of parents allow a test to detach the container while the web view still has
        // a superview.
        container = UIKit::UIView::make();
        screen = UIKit::UIView::make();
        container->addSubview(view);
        screen->addSubview(container);
        page = engine->lastPage();
        ImageDownloadAPIService::setCacheSource(
            [this](const std::string& url) -> std::optional<Foundation::Data> {
                std::lock_guard lock(sourcesMutex);
                // The address is recorded before the lookup, so misses are listed as well as hits.
                cacheReads.push_back(url);
                if (auto it = cache.find(url); it != cache.end())
                    return Foundation::Data::fromString(it->second);
                return std::nullopt;
            });
        ImageDownloadAPIService::setNetworkSource(
            [this](const std::string& url) -> std::optional<Foundation::Data> {
                std::lock_guard lock(sourcesMutex);
                downloads.push_back(url);
                if (auto it = server.find(url); it != server.end())
                    return Foundation::Data::fromString(it->second);
                return std::nullopt;
            });
    }
    void TearDown() override {
        // Both sources capture the fixture. Running downloads are finished first, then the sources
        // are removed, and only after that do the members they use go away.
        settle();
        ImageDownloadAPIService::setCacheSource(nullptr);
        ImageDownloadAPIService::setNetworkSource(nullptr);
        view.reset();
        scoped.reset();
        RIRavaRodidirov::Plexora::configure(nullptr);
        RuntimeFixture::TearDown();
    }

    std::shared_ptr<RIRavaRodidirov::RIRavaRodidirovDelegate> platform;
    std::shared_ptr<WebKit::FakeWebEngine> engine;
    std::optional<testsupport::ScopedWebEngine> scoped;
    std::shared_ptr<PlexoraImageWebViewSchemeHandler> handler;
    std::shared_ptr<WebKit::WKWebView> view;
    std::shared_ptr<UIKit::UIView> container;
    std::shared_ptr<UIKit::UIView> screen;
    WebKit::FakeWebPage* page = nullptr;
    // The sources are called from the download workers, several at once.
    std::mutex sourcesMutex;
    std::map<std::string, std::string> cache;
    std::map<std::string, std::string> server;
    std::vector<std::string> cacheReads;
    std::vector<std::string> downloads;
};

TEST_F(PlexoraImageSchemeTest, PlatformImagesComeFromTheCacheFirstTypedByTheirBytes) {
    // The key keeps "?v=1", so the handler must swap only the scheme and carry the query over.
    cache["https://plexora.local/files/a.png?v=1"] = kPNG;
    server["https://plexora.local/files/b.png"] = kPNG;
    const auto cached = page->startSchemeTask("plexora-image://plexora.local/files/a.png?v=1");
    const auto downloaded = page->startSchemeTask("plexora-image://plexora.local/files/b.png");
    // Both requests have been accepted and numbered before either is answered. A refused one takes
    // no number, as the next test shows.
    EXPECT_EQ(2, handler->tag());
    settle();
    ASSERT_TRUE(cached->finished());
    EXPECT_EQ("image/png", cached->mimeType().value_or(""));
    EXPECT_EQ(kPNG.size(), cached->expectedLength());
    EXPECT_EQ(kPNG.size(), cached->bytes().size());
    // Only the second image is downloaded; the cached one must not touch the network at all.
    EXPECT_EQ(std::vector<std::string>{"https://plexora.local/files/b.png"}, downloads);
    EXPECT_TRUE(downloaded->finished());
    EXPECT_EQ(0u, handler->pendingCount());
}

TEST_F(PlexoraImageSchemeTest, OtherHostsAndAnswersThatAreNoImageAreRefused) {
    server["https://plexora.local/page.html"] = "<script>alert(1)</script>";
    server["https://plexora.local/drawing.svg"] = "<svg onload=\"alert(1)\"/>";
    const auto foreign = page->startSchemeTask("plexora-image://evil.test/a.png");
    // The refusal is there before settling, since a foreign host is turned down without any
    // loading.
    EXPECT_TRUE(foreign->error().has_value());
    EXPECT_EQ(0, handler->tag());
    // Three slashes leave the host empty, which is refused in the same way.
    EXPECT_TRUE(page->startSchemeTask("plexora-image:///no-host.png")->error().has_value());
    // These three have the right host and do get loaded. They fail on the answer: two contain
    // markup, one has no data.
    const auto html = page->startSchemeTask("plexora-image://plexora.local/page.html");
    const auto svg = page->startSchemeTask("plexora-image://plexora.local/drawing.svg");
    const auto missing = page->startSchemeTask("plexora-image://plexora.local/missing.png");
    settle();
    for (const auto& task : {html, svg, missing}) {
        EXPECT_TRUE(task->error().has_value()) << task->requestURL();
        EXPECT_TRUE(task->bytes().empty()) << task->requestURL();
    }
    // The three downloads are the page, the drawing and the missing file. The two requests refused
    // earlier never reached the network.
    EXPECT_TRUE(downloads.size() == 3u);
}

TEST_F(PlexoraImageSchemeTest, AStoppedRequestIsNeverAnsweredAndItsTwinStillIs) {
    server["https://plexora.local/same.png"] = kPNG;
    // Both requests have the same address, so the handler must tell them apart by the request
    // itself; otherwise stopping one would silence the other.
    const auto first = page->startSchemeTask("plexora-image://plexora.local/same.png");
    const auto second = page->startSchemeTask("plexora-image://plexora.local/same.png");
    page->stopSchemeTask(first);
    settle();
    EXPECT_FALSE(first->finished());
    // Without a type, not even the start of an answer was sent. The stopped request must not
    // linger as pending either.
    EXPECT_FALSE(first->mimeType().has_value());
    EXPECT_TRUE(second->finished());
    EXPECT_EQ(0u, handler->pendingCount());
}

TEST_F(PlexoraImageSchemeTest, AViewTakenOutOfItsContainerGetsNoMoreImages) {
    server["https://plexora.local/late.png"] = kPNG;
    const auto task = page->startSchemeTask("plexora-image://plexora.local/late.png");
    // The web view stays inside its container here; it is the container that leaves the screen.
    // The request then gets neither data nor an error, unlike a refused one.
    container->removeFromSuperview();
    settle();
    EXPECT_FALSE(task->finished());
    EXPECT_FALSE(task->error().has_value());
}

}  // namespace
}  // namespace plexora::testing
