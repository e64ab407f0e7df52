// Full-screen file previews as a person meets them: the viewer that fits
// the download permission and the file's kind, what each viewer offers
// (share or not, its title, paging), Done and the downward drag that
// dismisses an image, and which of a record's files a tap shows.

#include "Report/Actions/ReportActionRouter.h"
#include "Report/DetailView/FilePreview/FilePreviewController.h"
#include "Report/DetailView/FilePreview/FilePreviewRequest.h"
#include "Report/DetailView/FilePreview/PreviewRouter.h"
#include "Report/DetailView/FilePreview/QLFilePreviewController.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace filepreviewtest {

using namespace plexora;
using namespace UIKit;
namespace RR = RIRavaRodidirov;
using Foundation::URL;

URL file(const std::string& path) {
    return URL::fileURLWithPath(path);
}

// The match is on the whole string and is case-sensitive, so "Site" is not found when only "Site
// photo" is on screen. A negative check therefore needs the full text that would have appeared.
bool shows(TestDriver& driver, const std::string& text) {
    const auto texts = driver.visibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What a viewer is: its class, the class of the screen it wraps, how many
// items it holds and which it opens on.
struct Viewer {
    std::string className;
    std::string rootClass;
    long items = 0;
    long current = 0;
};

// Unwraps a navigation controller once, then reads what the inner screen's class offers. A screen
// that is neither kind of file preview, such as the video player, fails both casts and keeps 0
// items and 0 as its current index.
Viewer describe(const std::shared_ptr<UIViewController>& viewer) {
    Viewer found{viewer->className(), "", 0, 0};
    auto inner = viewer;
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(viewer)) {
        // The bottom of the stack is the wrapped screen. The stack must hold at least one
        // controller, since front() on an empty one is undefined.
        inner = navigation->viewControllers().front();
        // Stays empty for a viewer that is not a navigation controller, which is how the table
        // tells a bare viewer from a wrapped one.
        found.rootClass = inner->className();
    }
    if (auto quickLook = std::dynamic_pointer_cast<QLFilePreviewController>(inner)) {
        found.items = long(quickLook->previewItems().size());
        found.current = quickLook->currentPreviewItemIndex();
    } else if (auto container = std::dynamic_pointer_cast<FilePreviewController>(inner)) {
        // Only the count is read from this container, so its current index stays 0 whatever item
        // was asked for. The 0 in the rows that expect it says nothing about the opening page.
        found.items = long(container->previewItems().size());
    }
    return found;
}

TEST(PreviewRouterTest, ChoosesTheViewerByPermissionAndTheFirstFilesKind) {
    // One row holds the router's input and the viewer expected from it. URLs and names are
    // parallel lists, paired by position.
    struct Case {
        const char* name;
        bool permission;
        std::vector<std::string> urls;
        std::vector<std::string> names;
        std::optional<std::string> current;
        Viewer expected;
    };
    const std::string a = "file:///files/a.pdf", b = "file:///files/b.png", c = "file:///files/c.txt";
    // With permission the QuickLook viewer is expected whatever the kind: b among a, b, c gives
    // index 1, and three URLs with two names give two items. Without it the first file decides:
    // clip.MOV gets the player, site.jpeg the draggable preview, and a.pdf, site.heic or an empty
    // list the plain container.
    const std::vector<Case> cases = {
        {"downloadable files page from the current one",
         true,
         {a, b, c},
         {"A", "B", "C"},
         b,
         {"QLFilePreviewController", "", 3, 1}},
        {"an unknown current item opens the first",
         true,
         {a, b},
         {"A", "B"},
         std::string("file:///x.pdf"),
         {"QLFilePreviewController", "", 2, 0}},
        {"three URLs and two names make two items",
         true,
         {a, b, c},
         {"A", "B"},
         std::nullopt,
         {"QLFilePreviewController", "", 2, 0}},
        {"video in capitals plays",
         false,
         {"file:///files/clip.MOV"},
         {"Clip"},
         std::nullopt,
         {"AVPreviewController", "", 0, 0}},
        {"a filepath query names the video",
         false,
         {"file:///download?filepath=/docs/walkthrough.mp4"},
         {"W"},
         std::nullopt,
         {"AVPreviewController", "", 0, 0}},
        {"the query name is case-sensitive",
         false,
         {"file:///download?filePath=/docs/walkthrough.mp4"},
         {"W"},
         std::nullopt,
         {"ParentNavigationController", "FilePreviewController", 1, 0}},
        {"a filepath without value is passed over",
         false,
         {"file:///download?filepath&filepath=/docs/site.png"},
         {"Site"},
         std::nullopt,
         {"FilePreviewNavigationController", "FilePreviewController", 1, 0}},
        {"jpeg drags to dismiss",
         false,
         {"file:///files/site.jpeg"},
         {"Site"},
         std::nullopt,
         {"FilePreviewNavigationController", "FilePreviewController", 1, 0}},
        {"heic is not on the image list",
         false,
         {"file:///files/site.heic"},
         {"Site"},
         std::nullopt,
         {"ParentNavigationController", "FilePreviewController", 1, 0}},
        {"pdf opens in the plain container",
         false,
         {a},
         {"A"},
         std::nullopt,
         {"ParentNavigationController", "FilePreviewController", 1, 0}},
        {"no files with permission", true, {}, {}, std::nullopt, {"QLFilePreviewController", "", 0, 0}},
        // Files that may not be downloaded never reach the viewer that shares.
        {"no files without permission",
         false,
         {},
         {},
         std::nullopt,
         {"ParentNavigationController", "FilePreviewController", 0, 0}},
        {"several files without permission",
         false,
         {a, b, c},
         {"A", "B", "C"},
         c,
         {"ParentNavigationController", "FilePreviewController", 3, 0}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        std::vector<URL> urls;
        // The parse result is dereferenced unchecked, so every URL written in the table has to
        // parse.
        for (const auto& text : one.urls) urls.push_back(*URL::make(text));
        // An absent current item stays absent here instead of becoming an empty URL, so the router
        // can be given no preference at all.
        const auto current = one.current ? URL::make(*one.current) : std::nullopt;
        // The router is a temporary that is gone after this statement. The viewer is inspected
        // without it and without ever being presented.
        auto viewer =
            PreviewRouter(urls, one.names, one.permission, {}, current, false).getPreviewController();
        const auto found = describe(viewer);
        EXPECT_EQ(found.className, one.expected.className);
        EXPECT_EQ(found.rootClass, one.expected.rootClass);
        EXPECT_EQ(found.items, one.expected.items);
        EXPECT_EQ(found.current, one.expected.current);
    }
}

// Hosts an empty root screen in a driver and gives the same screen to a router. Tests ask the
// router for a preview, let time pass, and then judge by what the driver sees on screen.
class FilePreviewScreenTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The root has to exist before the next two lines, because the driver and the router both
        // take it.
        root = UIViewController::make();
        driver = std::make_unique<TestDriver>(root);
        router = std::make_unique<Router>(root);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the driver goes while the base fixture's environment still
        // stands, and the base is torn down last.
        driver.reset();
        // The cache is shared by the whole process, so files stored by one test would otherwise
        // still be there for the next.
        RR::Cacher::shared().clear();
        RuntimeFixture::TearDown();
    }

    // Supplies only the screen to present from; the preview calls the tests make are inherited
    // from the base class.
    struct Router final : ReportActionRouter {
        explicit Router(std::shared_ptr<UIViewController> screen) : screen(std::move(screen)) {}
        UIViewController* actionPresentingController() const override { return screen.get(); }
        // Shared ownership keeps the raw pointer handed out above valid for as long as the router
        // lives.
        std::shared_ptr<UIViewController> screen;
    };

    std::shared_ptr<UIViewController> root;
    std::unique_ptr<TestDriver> driver;
    std::unique_ptr<Router> router;
};

TEST_F(FilePreviewScreenTest, DownloadableFilesPageAndOfferSharing) {
    router->previewFilesInFilePaths({file("/files/a.pdf"), file("/files/b.png"), file("/files/c.txt")},
                                    {"Invoice", "Site photo", "Notes"}, file("/files/b.png"), false);
    driver->advance(1);
    EXPECT_TRUE(shows(*driver, "Site photo"));
    EXPECT_TRUE(shows(*driver, "2 of 3"));
    EXPECT_TRUE(shows(*driver, "Share"));
    auto viewer = std::dynamic_pointer_cast<QLFilePreviewController>(driver->presentedController());
    ASSERT_NE(viewer, nullptr);
    // Looks for the left swipe by direction among the viewer's own recognizers. If none matched,
    // nothing would move and the "3 of 3" check below would fail.
    for (const auto& recognizer : viewer->view()->gestureRecognizers()) {
        auto* swipe = dynamic_cast<UISwipeGestureRecognizer*>(recognizer.get());
        if (swipe && swipe->direction() == UISwipeGestureRecognizerDirection::left)
            swipe->simulateSwipe(UISwipeGestureRecognizerDirection::left, {100, 100});
    }
    driver->pump();
    EXPECT_TRUE(shows(*driver, "Notes"));
    EXPECT_TRUE(shows(*driver, "3 of 3"));
    ASSERT_TRUE(driver->tapButton("Share"));
    driver->advance(1);
    // The call that returned the viewer earlier now returns the share sheet, since that was
    // presented last.
    EXPECT_EQ(driver->presentedController()->className(), "UIActivityViewController");
}

TEST_F(FilePreviewScreenTest, AFileThatMayNotBeDownloadedShowsItsNameAndDoneButNoShare) {
    router->previewFileInFilePath(file("/files/contract.pdf"), "Contract", false, false);
    driver->advance(1);
    EXPECT_TRUE(shows(*driver, "Contract"));
    EXPECT_TRUE(shows(*driver, "Done"));
    EXPECT_FALSE(shows(*driver, "Share"));
    // Checks only that a picture could be written, not what it shows. The fixed name in the
    // temporary directory means later runs write to the same path.
    ASSERT_TRUE(
        driver->saveSnapshot((std::filesystem::temp_directory_path() / "plx-file-preview.png").string()));
    ASSERT_TRUE(driver->tapBarButton("Done"));
    driver->advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
}

TEST_F(FilePreviewScreenTest, VideoOpensInThePlayerWithoutPlaying) {
    router->previewFileInFilePath(file("/files/walkthrough.mov"), "Walkthrough", false, false);
    driver->advance(1);
    auto player = std::dynamic_pointer_cast<AVPreviewController>(driver->presentedController());
    ASSERT_NE(player, nullptr);
    // A rate of 0 is a player that is not running.
    EXPECT_EQ(player->player()->rate(), 0);
    // This is the file's own name from the URL, not the title passed in; the capital in
    // "Walkthrough" keeps that title from satisfying the check.
    EXPECT_TRUE(shows(*driver, "walkthrough.mov"));
    EXPECT_FALSE(shows(*driver, "Share"));
}

// A finger on the preview's own pan recogniser (the stack's edge swipe is
// another): down by each offset in turn, then lifted.
void dragPreview(TestDriver& driver, FilePreviewNavigationController& navigation,
                 const std::vector<CGFloat>& offsets) {
    auto& pan = *navigation.panGesture();
    const CGPoint start{195, 50};
    // A failed assertion leaves only this helper, not the calling test, which carries on with its
    // own checks.
    ASSERT_TRUE(pan.simulate(UIGestureRecognizerState::began, start));
    driver.pump();
    for (CGFloat offset : offsets) {
        // Each offset counts from the starting point, not from the previous step: {30, 10} moves
        // the finger to 80 and then back up to 60.
        pan.simulate(UIGestureRecognizerState::changed, {start.x, start.y + offset}, {0, offset});
        driver.pump();
    }
    // With no offsets the finger lifts where it landed; back() on an empty list would be
    // undefined.
    const CGFloat last = offsets.empty() ? 0 : offsets.back();
    pan.simulate(UIGestureRecognizerState::ended, {start.x, start.y + last}, {0, last});
    driver.pump();
}

TEST_F(FilePreviewScreenTest, DraggingAnImageDownDismissesItPastAFifthOfTheHeight) {
    struct Case {
        std::vector<CGFloat> drag;
        bool dismissed;
    };
    // The window is 100 points high: exactly a fifth counts as past it, and
    // the last position before the finger lifts decides.
    ASSERT_TRUE(driver->resizeWindow({390, 100}));
    // A fifth of 100 is 20, so 15 stays while 20 and 25 dismiss. Dragging up by 30 stays, and so
    // does 30 followed by 10, because the release happens at 10.
    const std::vector<Case> cases = {{{15}, false}, {{25}, true},      {{-30}, false},
                                     {{20}, true},  {{30, 10}, false}, {{}, false}};
    for (const auto& one : cases) {
        // The trace shows the last offset, with -1 standing for the row that has no movement.
        SCOPED_TRACE(one.drag.empty() ? -1 : one.drag.back());
        router->previewFileInFilePath(file("/files/site.jpg"), "Site", false, false);
        driver->advance(1);
        auto navigation =
            std::dynamic_pointer_cast<FilePreviewNavigationController>(driver->presentedController());
        ASSERT_NE(navigation, nullptr);
        dragPreview(*driver, *navigation, one.drag);
        driver->advance(1);
        EXPECT_EQ(driver->presentedController() == nullptr, one.dismissed);
        if (!one.dismissed) {
            // The preview is back as it was, and can be closed.
            EXPECT_TRUE(shows(*driver, "Site"));
            // A bar left partly faded by the abandoned drag would fail here.
            EXPECT_EQ(navigation->navigationBar().alpha(), 1);
            ASSERT_TRUE(driver->tapBarButton("Done"));
            driver->advance(1);
        }
        // Both outcomes must end with nothing presented, because the next row presents from the
        // same root.
        ASSERT_EQ(driver->presentedController(), nullptr);
    }
}

// A record with an image that may not be downloaded, a document that may,
// one that may not, and a file kept in the light appearance.
class RecordFilesTest : public FilePreviewScreenTest {
protected:
    void SetUp() override {
        FilePreviewScreenTest::SetUp();
        // Adds one column with its file and a cached copy. An empty permission differs from false:
        // Invoice has none set and is still expected to be downloadable.
        auto add = [this](const std::string& link, int type, std::optional<bool> allow,
                          const std::string& path) {
            RR::Reports::FileValue value;
            value.url = "https://files/" + path;
            value.fileName = path;
            auto entry = reporttest::value(link, value, type);
            entry.column.edit().displayName = link;
            // The display name differs from the file name, so an expected "Photo" cannot have come
            // from photo.png.
            entry.column.edit().allowDownload = allow;
            record.values.push_back(entry);
            // The copy is stored under the remote address but lives at a local path, which is what
            // the preview requests are made with.
            RR::Cacher::shared().store(value.url, Foundation::Data::fromString("x"), "/cache/" + path);
        };
        // The order of these calls matters: the gallery is expected to list Photo, Invoice,
        // Contract in this sequence.
        add("Photo", RR::imageColumnType, false, "photo.png");
        add("Invoice", 11, std::nullopt, "invoice.pdf");
        add("Contract", 11, false, "contract.pdf");
        add("Signature", lightPreviewColumnType, true, "sign.png");
        record.recordID = "42";
    }
    RR::Reports::Record record;
};

TEST_F(RecordFilesTest, ATapShowsTheFileAloneOrTheRecordsGalleryByTheColumnsPermission) {
    struct Case {
        const char* column;
        bool withRecord;
        std::optional<std::vector<std::string>> names;  // none: nothing shown
        // Not the same as having one name: Invoice's request holds only itself, since the other
        // files are left out, yet it is still a gallery and not single.
        bool single;
        bool permission;
        bool light;
    };
    const std::vector<Case> cases = {
        {"Contract", true, std::vector<std::string>{"Contract"}, true, false, false},
        {"Signature", true, std::vector<std::string>{"Signature"}, true, true, true},
        // Only an image column's gallery takes files that may not be
        // downloaded, and then none of them may be shared.
        {"Photo", true, std::vector<std::string>{"Photo", "Invoice", "Contract"}, false, false, false},
        {"Invoice", true, std::vector<std::string>{"Invoice"}, false, true, false},
        {"Invoice", false, std::nullopt, false, true, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.column);
        const auto* tapped = record.recordValue(one.column);
        ASSERT_NE(tapped, nullptr);
        // Both dereferences rely on SetUp having cached a file for every column in the table.
        const auto local =
            *localFileURL(*RR::Cacher::shared().fileUrl(tapped->value.get<RR::Reports::FileValue>()->url));
        const auto request = filePreviewRequest(local, tapped->column, one.withRecord ? &record : nullptr);
        // Stops the test on a mismatch, so once past the next line both the request and the
        // expected names are present.
        ASSERT_EQ(request.has_value(), one.names.has_value());
        if (!request) continue;
        EXPECT_EQ(request->names, *one.names);
        EXPECT_EQ(request->single, one.single);
        EXPECT_EQ(request->downloadPermission, one.permission);
        EXPECT_EQ(request->disableDarkMode, one.light);
    }
}

TEST_F(RecordFilesTest, AnImageGalleryWithAForbiddenFileOpensOnTheTappedFileWithoutSharing) {
    const auto* photo = record.recordValue("Photo");
    // The path is the one SetUp stored the photo under, and it has to match for the gallery to
    // open on that file.
    const auto request = filePreviewRequest(file("/cache/photo.png"), photo->column, &record);
    ASSERT_TRUE(request);
    router->previewFile(*request);
    driver->advance(1);
    EXPECT_TRUE(shows(*driver, "Photo"));
    EXPECT_TRUE(shows(*driver, "1 of 3"));
    // Invoice could be shared on its own, but inside this gallery the forbidden files take sharing
    // away from all three.
    EXPECT_FALSE(shows(*driver, "Share"));
}

}  // namespace filepreviewtest
