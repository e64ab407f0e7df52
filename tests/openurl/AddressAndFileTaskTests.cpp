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

class AddressTaskTest : public TaskRunTest {
protected:
    // The web page screen of the window presented over the root, if any.
    plexora::WebViewController* shownWebPage() {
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
    const std::vector<Case> cases = {
        {"mailto:sales@example.com", RR::WindowType::newWindow(), true, true},
        {"mailto:sales@example.com", RR::WindowType::sameWindow(), true, true},
        {"https://example.com/files/plan.pdf", RR::WindowType::sameWindow(), true, true},
        {"https://example.com/get?doc_filepath=a", RR::WindowType::sameWindow(), true, true},
        {"https://example.com/get?FILEPATH=a", RR::WindowType::sameWindow(), true, false},
        {"https://example.com/news", RR::WindowType::sameWindow(), false, true},
        {"https://example.com/news", RR::WindowType::sameWindow(), true, false},
        {"https://example.com/latest news", RR::WindowType::sameWindow(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + (c.online ? " online" : " offline"));
        UIKit::UIApplication::shared().clearOpenedURLs();
        RR::setNetworkAvailable(c.online);
        EXPECT_EQ(runAndSettle({makeTask(c.url, c.window, RR::UnclassifiedUrlInfo{c.url, ""})}),
                  OpenUrlManagerStatus::success);
        const auto& opened = UIKit::UIApplication::shared().openedURLs();
        EXPECT_EQ(opened.size(), c.toSystem ? 1u : 0u);
        const bool inApp = shownWebPage() != nullptr;
        EXPECT_EQ(inApp, !c.toSystem);
        if (inApp) {
            const std::string expected = std::string(c.url) == "https://example.com/latest news"
                                             ? "https://example.com/latest%20news"
                                             : c.url;
            EXPECT_EQ(shownWebPage()->url(), expected);
        }
        if (root->presentedViewController()) root->dismiss(false);
        driver->advance(1);
    }
    RR::setNetworkAvailable(true);
}

TEST_F(AddressTaskTest, AnAddressWithoutSchemeOrHostShowsTheFailureAlert) {
    EXPECT_EQ(runAndSettle({makeTask("news/today", RR::WindowType::sameWindow(), RR::UnclassifiedUrlInfo{})}),
              OpenUrlManagerStatus::failed);
    EXPECT_TRUE(alertMessage());
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
}

RR::OpenUrlTask fileTask(const std::string& url) {
    return makeTask(
        "#File:" + url, RR::WindowType::newWindow(),
        RR::OpenUrlType::FileDownload{RR::FileUrlInfo{RR::ApplicationInfo{"crm", "acme"}, url, "plan.pdf"}});
}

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
    RR::ImageDownloadAPIService::setNetworkSource([&](const std::string&) -> std::optional<Foundation::Data> {
        ++downloads;
        return Foundation::Data::fromString("%PDF-1.4");
    });
    const std::string address = "https://files.example.com/docs/%2E%2E%2F%2E%2E%2Fplan.pdf";
    EXPECT_EQ(runAndSettle({fileTask(address)}), OpenUrlManagerStatus::success);
    EXPECT_EQ(downloads, 1);
    const auto kept = RR::Cacher::shared().fileUrl(address);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rfind(caches().string() + "/Downloads/", 0), 0u) << *kept;
    EXPECT_TRUE(Foundation::FileManager::defaultManager().fileExists(*kept));
    // Kept under the address's last part, made a plain file name.
    const auto name = previewedName(topPresented().get());
    EXPECT_TRUE(name.ends_with("plan.pdf")) << name;
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_NE(name.front(), '.') << name;
    root->dismiss(false);
    driver->advance(1);

    // The second time the cache has it.
    EXPECT_EQ(runAndSettle({fileTask(address)}), OpenUrlManagerStatus::success);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(previewedName(topPresented().get()), name);
}

TEST_F(FileTaskTest, AFileThatCannotBeHadShowsTheFailureAlert) {
    for (const std::string address :
         {"https://files.example.com/missing.pdf", "ftp://files.example.com/a.pdf"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(runAndSettle({fileTask(address)}), OpenUrlManagerStatus::failed);
        ASSERT_TRUE(alertMessage());
        EXPECT_FALSE(dynamic_cast<QuickLook::QLPreviewController*>(topPresented().get()));
        root->dismiss(false);
        driver->advance(1);
    }
}

}  // namespace
}  // namespace urltasks_run_test
