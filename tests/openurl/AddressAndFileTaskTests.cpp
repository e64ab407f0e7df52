// Addresses the platform does not classify, and file tasks: new-window
// tasks, the system's prefixes and downloads go to the system; a same-window
// web address opens the in-app web view while online; a file from the cache
// or downloaded shows in the file preview, kept under a plain name; a file
// that cannot be had shows the failure alert.

#include "openurl/TaskRunFixture.h"

#include "OpenUrl/WebViewController.h"
#include "Parent/ComponentController.h"
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "Foundation/FileManager.h"
#include "QuickLook/QLPreviewController.h"
#include "RIRavaRodidirov/ImageDownloadAPIService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"
#include "UIKit/UIApplication.h"

#include <gtest/gtest.h>

namespace urltasks_run_test {
namespace {

using plexora::OpenUrlManagerStatus;

// Each test hands the router one task at a time and then looks in two places, the addresses given
// to the system and the window over the root, so an address that went the wrong way shows in one
// of them.
class AddressTaskTest : public TaskRunTest {
protected:
    // The web page screen of the window presented over the root, if any.
    plexora::WebViewController* shownWebPage() {
        // The in-app page sits four levels deep: a navigation controller over the root, a
        // ComponentController as its first screen, a second navigation controller inside that, and
        // the page on top. Any other screen on the way, such as an alert, gives null. The pointer
        // returned does not keep the page alive, so it is used before the window is dismissed.
        auto window = std::dynamic_pointer_cast<UIKit::UINavigationController>(topPresented());
        if (!window || window->viewControllers().empty()) return nullptr;
        auto* container = dynamic_cast<plexora::ComponentController*>(window->viewControllers()[0].get());
        auto inner =
            container ? std::dynamic_pointer_cast<UIKit::UINavigationController>(container->viewController())
                      : nullptr;
        return inner ? dynamic_cast<plexora::WebViewController*>(inner->topViewController().get()) : nullptr;
    }
};

TEST_F(AddressTaskTest, SystemAddressesDownloadsAndOfflinePagesGoToTheSystemWebPagesOpenInApp) {
    struct Case {
        const char* url;
        RR::WindowType window;
        bool online;
        bool toSystem;
    };
    // The three news rows change one thing at a time: that address opens in the app only when
    // online and in the same window. The two query rows show that doc_filepath sends an address to
    // the system while upper-case FILEPATH does not.
    const std::vector<Case> cases = {
        {"https://example.com/files/plan.pdf", RR::WindowType::sameWindow(), true, true},
        {"https://example.com/get?doc_filepath=a", RR::WindowType::sameWindow(), true, true},
        {"https://example.com/get?FILEPATH=a", RR::WindowType::sameWindow(), true, false},
        {"https://example.com/news", RR::WindowType::sameWindow(), false, true},
        {"https://example.com/news", RR::WindowType::sameWindow(), true, false},
        {"https://example.com/latest news", RR::WindowType::sameWindow(), true, false},
        {"https://example.com/news", RR::WindowType::newWindow(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.online ? " online" : " offline"));
        // The application object is shared between rows, so an address opened by the row before
        // would be counted in this one.
        UIKit::UIApplication::shared().clearOpenedURLs();
        RR::setNetworkAvailable(c.online);
        EXPECT_EQ(runAndSettle({makeTask(c.url, c.window, RR::UnclassifiedUrlInfo{c.url, ""})}),
                  OpenUrlManagerStatus::success);
        const auto& opened = UIKit::UIApplication::shared().openedURLs();
        // Each row expects exactly one of the two outcomes. The offline news row, for instance,
        // needs one opened address and no web page.
        EXPECT_EQ(opened.size(), c.toSystem ? 1u : 0u);
        const bool inApp = shownWebPage() != nullptr;
        EXPECT_EQ(inApp, !c.toSystem);
        if (inApp) {
            // Only the address with a space changes on its way to the page, where the space
            // becomes %20. The others must arrive as given.
            const std::string expected = std::string(c.url) == "https://example.com/latest news"
                                             ? "https://example.com/latest%20news"
                                             : c.url;
            EXPECT_EQ(shownWebPage()->url(), expected);
        }
        // A row that goes to the system may leave nothing to dismiss. A page left up would be
        // found again by shownWebPage in the next row.
        if (root->presentedViewController()) root->dismiss(false);
        driver->advance(1);
    }
    // The setting is made by a free function and not on the fixture, so the test puts it back
    // itself. The last row already leaves it online, and this line keeps that true if the rows are
    // reordered.
    RR::setNetworkAvailable(true);
}

// Mail, telephone and messages leave the app only once the person agrees, in
// either window; a file, script, data or unknown address never reaches the
// system or the in-app web view, whichever window it asks for.
TEST_F(AddressTaskTest, SystemSchemesAskFirstAndLocalScriptOrUnknownAddressesNeverOpen) {
    struct Asked {
        const char* url;
        RR::WindowType window;
        const char* answer;
    };
    const std::vector<Asked> asked = {
        {"mailto:sales@example.com", RR::WindowType::newWindow(), "Open"},
        {"mailto:sales@example.com", RR::WindowType::sameWindow(), "Open"},
        {"tel:+15550100", RR::WindowType::newWindow(), "Cancel"},
        {"sms:+15550100", RR::WindowType::newWindow(), "Open"},
    };
    for (const auto& c : asked) {
        SCOPED_TRACE(std::string(c.url) + " " + c.answer);
        UIKit::UIApplication::shared().clearOpenedURLs();
        // The router is called directly because the test must look at the alert and answer it
        // before the call can end.
        auto promise = router->execute({makeTask(c.url, c.window, RR::UnclassifiedUrlInfo{c.url, ""})},
                                       nullptr, nullptr, std::nullopt);
        driver->advance(1);
        const auto alert = driver->alert();
        ASSERT_TRUE(alert) << "the person is asked first";
        EXPECT_EQ(alert->title, c.url);
        EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty()) << "nothing opens before the answer";
        ASSERT_TRUE(driver->tapAlertAction(c.answer));
        driver->advance(5);
        const bool opens = std::string(c.answer) == "Open";
        EXPECT_EQ(UIKit::UIApplication::shared().openedURLs().size(), opens ? 1u : 0u);
        // Cancel counts as success too. Only the number of opened addresses, one for Open and none
        // for Cancel, tells the two answers apart.
        ASSERT_TRUE(promise.result() && promise.result()->hasValue());
        EXPECT_EQ(promise.result()->value(), OpenUrlManagerStatus::success);
        EXPECT_FALSE(alertMessage()) << "no failure alert after either answer";
    }
    for (const char* hostile :
         {"file:///etc/shadow", "file://localhost/etc/passwd", "javascript:alert(1)",
          "data:text/html,<script>alert(1)</script>", "vbscript:msgbox(1)", "x-unknown-app://do"}) {
        // Both windows are tried because a new window sends an ordinary web address straight to
        // the system, and that path must refuse these addresses as well.
        for (const auto& window : {RR::WindowType::newWindow(), RR::WindowType::sameWindow()}) {
            SCOPED_TRACE(hostile);
            UIKit::UIApplication::shared().clearOpenedURLs();
            EXPECT_EQ(runAndSettle({makeTask(hostile, window, RR::UnclassifiedUrlInfo{hostile, ""})}),
                      OpenUrlManagerStatus::failed);
            EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
            EXPECT_FALSE(shownWebPage());
            EXPECT_TRUE(alertMessage()) << "the failure alert";
            // The failure alert itself is presented here. Left up, it could pass for the alert of
            // the next run.
            if (root->presentedViewController()) root->dismiss(false);
            driver->advance(1);
        }
    }
}

TEST_F(AddressTaskTest, AnAddressWithoutSchemeOrHostShowsTheFailureAlert) {
    // The payload is left empty, so the task's own string is the only address there is to judge.
    EXPECT_EQ(runAndSettle({makeTask("news/today", RR::WindowType::sameWindow(), RR::UnclassifiedUrlInfo{})}),
              OpenUrlManagerStatus::failed);
    EXPECT_TRUE(alertMessage());
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
}

// The address travels twice, after "#File:" in the task's string and alone in the FileUrlInfo. The
// plan.pdf beside it is the same for every address, even for missing.pdf.
RR::OpenUrlTask fileTask(const std::string& url) {
    return makeTask(
        "#File:" + url, RR::WindowType::newWindow(),
        RR::OpenUrlType::FileDownload{RR::FileUrlInfo{RR::ApplicationInfo{"crm", "acme"}, url, "plan.pdf"}});
}

// Gives an empty string when the screen is null or not a preview, or when the preview has no item
// or the item no address.
std::string previewedName(UIKit::UIViewController* shown) {
    auto* preview = dynamic_cast<QuickLook::QLPreviewController*>(shown);
    if (!preview) return {};
    auto item = preview->currentPreviewItem();
    auto url = item ? item->previewItemURL() : std::nullopt;
    return url ? url->lastPathComponent() : std::string();
}

using FileTaskTest = TaskRunTest;

TEST_F(FileTaskTest, ACachedFileShowsWithoutADownloadAndADownloadedOneIsKeptUnderAPlainName) {
    int downloads = 0;
    // Every address yields the same bytes, so the count alone tells a fetch from a cache hit.
    RR::ImageDownloadAPIService::setNetworkSource([&](const std::string&) -> std::optional<Foundation::Data> {
        ++downloads;
        return Foundation::Data::fromString("%PDF-1.4");
    });
    // The last part of this address decodes to ../../plan.pdf. Used as a file name just so, it
    // would lead out of the folder for downloads, which is what the checks on the path and the
    // name below rule out.
    const std::string address = "https://files.example.com/docs/%2E%2E%2F%2E%2E%2Fplan.pdf";
    EXPECT_EQ(runAndSettle({fileTask(address)}), OpenUrlManagerStatus::success);
    EXPECT_EQ(downloads, 1);
    const auto kept = RR::Cacher::shared().fileUrl(address);
    ASSERT_TRUE(kept);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // path begins with the Downloads folder.
    EXPECT_EQ(kept->rfind(caches().string() + "/Downloads/", 0), 0u) << *kept;
    EXPECT_TRUE(Foundation::FileManager::defaultManager().fileExists(*kept));
    // Kept under the address's last part, made a plain file name.
    const auto name = previewedName(topPresented().get());
    // The check is on the ending only, so characters may stand before plan.pdf as long as the name
    // has no slash and no leading dot.
    EXPECT_TRUE(name.ends_with("plan.pdf")) << name;
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_NE(name.front(), '.') << name;
    root->dismiss(false);
    driver->advance(1);

    // The second time the cache has it.
    EXPECT_EQ(runAndSettle({fileTask(address)}), OpenUrlManagerStatus::success);
    // The count stays at 1 after two runs, so the second preview came without a fetch, and it must
    // carry the same name as the first.
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(previewedName(topPresented().get()), name);
}

TEST_F(FileTaskTest, AFileThatCannotBeHadShowsTheFailureAlert) {
    for (const std::string address :
         {"https://files.example.com/missing.pdf", "ftp://files.example.com/a.pdf"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(runAndSettle({fileTask(address)}), OpenUrlManagerStatus::failed);
        // The dismissal below takes down this alert, so the test stops here when none came up.
        ASSERT_TRUE(alertMessage());
        EXPECT_FALSE(dynamic_cast<QuickLook::QLPreviewController*>(topPresented().get()));
        root->dismiss(false);
        driver->advance(1);
    }
}

}  // namespace
}  // namespace urltasks_run_test
