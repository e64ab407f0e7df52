/*
 * Hosts a file value view in a test window and checks its prompts, its download requests and the
 * callbacks its owner gets. A test binds a value, pumps the driver, then finishes a download by
 * calling the callback that the installed service has kept in its `media` list, so the moment and
 * the order of the answers are in the test's hands. The shared cache stands for files already on
 * the device and is keyed by the value's URL. The duration reader and the device idiom are static
 * state, which is why the fixture puts both back after each test.
 */
#include "Report/ValueViews/AsyncFileView.h"
#include "UIKit/UIActivityIndicatorView.h"

#include "Extensions/UIView+Layout.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "ValueViewHost.h"
#include "formscreen/MediaClips.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/URL.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace reporttest;
using plexora::AsyncFileView;
using FileType = Reports::FileValue::FileType;

// Keeps callbacks in the order they arrive, so a test can compare the whole sequence and notice an
// extra or missing event, not just the last one.
class FileViewOwner final : public plexora::AsyncFileViewDelegate {
public:
    void asyncFileViewDidStartLoad(AsyncFileView&) override { events.push_back("start"); }
    void asyncFileViewDidFinishLoad(AsyncFileView&) override { events.push_back("finish"); }
    void asyncFileViewDidFailLoad(AsyncFileView&, const Base::Error&) override { events.push_back("fail"); }
    // Bytes are kept as text because the tests answer downloads with short strings, which makes it
    // plain whose bytes were opened.
    void asyncFileViewShowPreview(AsyncFileView&, const Foundation::Data& data) override {
        previews.push_back(data.toString());
    }
    std::vector<std::string> events;
    std::vector<std::string> previews;
};

// Expected prompts are looked up by key, so the checks do not depend on the wording of a
// translation.
std::string t(const char* key) {
    return plexora::KQLocalizedString(key);
}

// Gives each test one hosted view with a recording owner. No file value is bound yet, so a test
// can still change settings such as confirmation before the first load.
class AsyncFileViewTest : public ValueViewFixture {
protected:
    void SetUp() override {
        // The base has to run first: the driver and the hosting used below come from it.
        ValueViewFixture::SetUp();
        view = UIKit::UIView::make<AsyncFileView>();
        view->setDelegate(owner);
        // Hosting comes before the constraints, since the superview dereferenced next exists only
        // once the view is in a window.
        host(view);
        auto& screen = *view->superview();
        // Only the top and the two sides are pinned, 10 points in from each side. No height is
        // given here, so it has to come from the view's own content.
        UIKit::NSLayoutConstraint::activate({
            view->topAnchor().constraintEqualTo(screen.topAnchor(), 120),
            view->leadingAnchor().constraintEqualTo(screen.leadingAnchor(), 10),
            view->trailingAnchor().constraintEqualTo(screen.trailingAnchor(), -10),
        });
        driver->pump();
    }
    void TearDown() override {
        // The reader is a static member that a test may swap for a lambda; left in place, it would
        // answer for later tests in the same process.
        AsyncFileView::mediaDuration = readDuration;
        // One test ends with the tablet idiom set, and the tests after it expect to start on a
        // phone.
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        ValueViewFixture::TearDown();
    }
    // The URL and the file name carry the same numeric prefix, so a test can tell the raw name
    // from the displayed one. The URL is also the key under which tests store cached media.
    Reports::FileValue file(FileType type = FileType::document, std::optional<std::string> label = std::nullopt) {
        Reports::FileValue made;
        made.url = "https://files/1650000000_report_2023.pdf";
        made.fileName = "1650000000_report_2023.pdf";
        made.fileType = type;
        made.labelText = std::move(label);
        return made;
    }
    // The whole label text: the prompt, then a line break and the name or the length where there
    // is one.
    std::string shown() { return view->stateDescriptionLabel().text(); }

    std::shared_ptr<FileViewOwner> owner = std::make_shared<FileViewOwner>();
    std::shared_ptr<AsyncFileView> view;
    // Read while the fixture is being constructed, before a test body can replace the reader, so
    // it holds the value to restore.
    const decltype(AsyncFileView::mediaDuration) readDuration = AsyncFileView::mediaDuration;
};

TEST_F(AsyncFileViewTest, PromptWaitsForATapThenOpensWithTheDisplayName) {
    view->setFileValue(file(FileType::document, std::string("Q3 figures")));
    driver->pump();
    // Before the download the second line is the value's label text. After it, the line is the
    // file name without its prefix: "1650000000_report_2023.pdf" becomes "report_2023.pdf".
    EXPECT_EQ(shown(), t("ui.label.download") + "\nQ3 figures");
    EXPECT_TRUE(installed.service->media.empty());
    ASSERT_TRUE(driver->tap(*view));
    ASSERT_EQ(installed.service->mediaURLs.size(), 1u);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"start"}));
    // The result of this tap is not asserted; what counts is that the service still holds a single
    // request.
    driver->tap(*view);
    EXPECT_EQ(installed.service->media.size(), 1u) << "one download at a time";
    // Calling the kept callback ends the download. The pump after it lets the view take in the
    // result before the label is read.
    installed.service->media.front()(RIRavaRodidirov::Result<Foundation::Data>(Foundation::Data::fromString("%PDF")));
    driver->pump();
    EXPECT_EQ(shown(), t("ui.label.open") + "\nreport_2023.pdf");
    EXPECT_EQ(owner->events.back(), "finish");
    // With the bytes at hand the same gesture now opens them, so the owner gets exactly what the
    // service answered.
    ASSERT_TRUE(driver->tap(*view));
    EXPECT_EQ(owner->previews, (std::vector<std::string>{"%PDF"}));
}

TEST_F(AsyncFileViewTest, CachedMediaShowsPlayWithItsDuration) {
    // Stored before the value is bound, under the URL that file() uses; otherwise binding would
    // find nothing in the cache.
    RIRavaRodidirov::Cacher::shared().store("https://files/1650000000_report_2023.pdf", Foundation::Data::fromString("a"),
                                            std::string("/local/song.m4a"));
    // Stands in for reading a real media file. It gives a length for the stored local path alone,
    // so the length in the label also proves that this path was asked about and not the download
    // URL.
    AsyncFileView::mediaDuration = [](const std::string& url) -> std::optional<double> {
        return url == "/local/song.m4a" ? std::optional<double>(74.2) : std::nullopt;
    };
    view->setFileValue(file(FileType::audio));
    driver->pump();
    // Part seconds round up: 74.2 becomes 75, shown as 01:15.
    EXPECT_EQ(shown(), t("ui.label.play") + "\n01:15");
    // A lone "finish" with no "start" before it shows that the cached file was used without
    // beginning a download.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"finish"}));
}

// The owners give the view the icon of the file's type; each draws in the
// icon area, and the video frame's play mark draws on the frame.
TEST_F(AsyncFileViewTest, FileTypeIconsDrawInTheIconArea) {
    const UIKit::CGRect iconArea{{0, 0}, {70, 70}};
    // The zero count is the baseline: pixels counted in this area later come from an icon and not
    // from the view's own background or border.
    EXPECT_EQ(markedPixels(*view, iconArea), 0) << "no icon, nothing drawn";
    for (const char* name : {"ic_filetype_audio", "ic_filetype_audio_new", "ic_filetype_video",
                             "ic_filetype_pdf", "ic_filetype_doc", "ic_filetype_xls", "ic_filetype_ppt",
                             "ic_filetype_zip", "ic_filetype_unknown"}) {
        SCOPED_TRACE(name);
        auto icon = UIKit::UIImage::named(name, plexora::frameworkBundle());
        // A missing picture ends the test here, so the pixel count below is about drawing and not
        // about finding the resource.
        ASSERT_TRUE(icon);
        view->setIcon(icon);
        driver->pump();
        EXPECT_GT(markedPixels(*view, iconArea), 40);
    }
    auto play = UIKit::UIImage::named("ic_play", plexora::frameworkBundle());
    ASSERT_TRUE(play);
    EXPECT_FALSE(play->bitmap().empty()) << "the play mark over a video frame";
}

// Once a file is on the device its length and a video's frame come from
// the file itself: audio and phone videos show the length under "Play", a
// tablet shows the video's frame with the length on it.
TEST_F(AsyncFileViewTest, LocalMediaShowsItsLengthAndATabletAVideoFrame) {
    // The process number in the name keeps test processes running at the same time out of each
    // other's clips.
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("plexora-file-view-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto song = (folder / "song.m4a").string();
    const auto walk = (folder / "walk.mp4").string();
    ASSERT_FALSE(mediaclips::writeClip(song, {.seconds = 2.5, .width = 0, .container = "ipod"}));
    ASSERT_FALSE(mediaclips::writeClip(walk, {.seconds = 2.5}));
    // Both clips go under the one URL that file() uses, so storing the second changes what that
    // URL leads to. The path is stored as a file URL, unlike the plain path in the cached media
    // test.
    const auto onDevice = [](const std::string& path) {
        RIRavaRodidirov::Cacher::shared().store("https://files/1650000000_report_2023.pdf",
                                                Foundation::Data::fromString("bytes"),
                                                Foundation::URL::fileURLWithPath(path).absoluteString());
    };
    onDevice(song);
    view->setFileValue(file(FileType::audio));
    driver->pump();
    // The real reader is at work here: the clip's 2.5 seconds round up to 3.
    EXPECT_EQ(shown(), t("ui.label.play") + "\n00:03");

    onDevice(walk);
    // Same URL as before but another type and another stored file, so the view has to look again
    // when a value is bound anew.
    view->setFileValue(file(FileType::video));
    driver->pump();
    EXPECT_EQ(shown(), t("ui.label.play") + "\n00:03") << "a phone shows no frame";
    EXPECT_TRUE(view->videoThumbnailView().isHidden());

    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    // A new view is made after the idiom changes, so it is built and bound as a tablet's from the
    // start.
    auto tablet = UIKit::UIView::make<AsyncFileView>();
    host(tablet);
    tablet->setFileValue(file(FileType::video));
    driver->pump();
    EXPECT_FALSE(tablet->videoThumbnailView().isHidden());
    ASSERT_TRUE(tablet->videoThumbnailView().image());
    // The clip was written without a size, so these numbers rest on the defaults of writeClip.
    EXPECT_EQ(tablet->videoThumbnailView().image()->size(), (UIKit::CGSize{64, 48}));
    EXPECT_FALSE(tablet->videoTimeStamp().isHidden());
    EXPECT_EQ(tablet->videoTimeStamp().text(), "00:03");
    std::filesystem::remove_all(folder);
}

TEST_F(AsyncFileViewTest, FailureShowsTheErrorAndATapDoesNotRetry) {
    // Must come before the value is bound, because with confirmation off it is the binding itself
    // that starts the download.
    view->setDownloadOnConfirmation(false);
    view->setFileValue(file());
    driver->pump();
    ASSERT_EQ(installed.service->media.size(), 1u) << "downloads at once without confirmation";
    installed.service->media.front()(RIRavaRodidirov::Result<Foundation::Data>{Base::makeUnexpected(testError())});
    driver->pump();
    EXPECT_TRUE(view->brokenFile());
    // The error text stands alone, with no file name on a second line.
    EXPECT_EQ(shown(), t("commonerror.erroroccured"));
    EXPECT_EQ(owner->events.back(), "fail");
    driver->tap(*view);
    // Still the one request from the binding: a tap on a broken file asks for nothing.
    EXPECT_EQ(installed.service->media.size(), 1u);
}

TEST_F(AsyncFileViewTest, AReusedViewDropsTheEarlierValuesDownload) {
    view->setDownloadOnConfirmation(false);
    view->setFileValue(file());
    driver->pump();
    auto other = file();
    other.url = "https://files/2_invoice.pdf";
    other.fileName = "2_invoice.pdf";
    // The first request is still unanswered here, so the service holds two callbacks: the front
    // one for the old value, the back one for the new.
    view->setFileValue(other);
    driver->pump();
    ASSERT_EQ(installed.service->mediaURLs.size(), 2u)
        << "the new value downloads at once, not after the old one";
    // The old answer arrives while the new download runs. It must neither end the loading state
    // nor leave its bytes to be opened.
    installed.service->media.front()(
        RIRavaRodidirov::Result<Foundation::Data>(Foundation::Data::fromString("old")));
    driver->pump();
    EXPECT_TRUE(view->downloading());
    EXPECT_TRUE(view->activityIndicatorView().isAnimating());
    installed.service->media.back()(
        RIRavaRodidirov::Result<Foundation::Data>(Foundation::Data::fromString("new")));
    driver->pump();
    EXPECT_EQ(shown(), t("ui.label.open") + "\ninvoice.pdf");
    ASSERT_TRUE(driver->tap(*view));
    // "new" alone proves that the old bytes were not kept, even though they arrived first.
    EXPECT_EQ(owner->previews, (std::vector<std::string>{"new"}));
}

TEST_F(AsyncFileViewTest, OwnerBytesOpenEvenForVideoAndEditingBlocksTaps) {
    // No file value is bound, so the prompt has no name under it, and the .mov path does not turn
    // "Open" into "Play".
    view->setData(Foundation::Data::fromString("local"), "/local/clip.mov");
    driver->pump();
    EXPECT_EQ(shown(), t("ui.label.open"));
    view->setEditing(true);
    driver->tap(*view);
    EXPECT_TRUE(owner->previews.empty());
    view->setEditing(false);
    // The same bytes open once editing ends, so editing holds taps back without dropping the data.
    driver->tap(*view);
    EXPECT_EQ(owner->previews, (std::vector<std::string>{"local"}));
}

// A long file name is cut in its middle inside the tile, never past the
// tile's edge, and spoken whole with its prompt; a short one shows whole. On
// a phone and a tablet, in both reading directions.
TEST_F(AsyncFileViewTest, ALongNameStaysInsideTheTileAndIsSpokenWhole) {
    const std::string longName = "site-survey-north-yard-boiler-room-before-the-repair-2026-12-16.pdf";
    struct Case {
        std::string name;
        bool cut;
    };
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad})
        for (const auto direction : {UIKit::UIUserInterfaceLayoutDirection::leftToRight,
                                     UIKit::UIUserInterfaceLayoutDirection::rightToLeft}) {
            const bool rtl = direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
            SCOPED_TRACE(std::string(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet" : "phone") +
                         (rtl ? ", right to left" : ", left to right"));
            // Made before the two settings are changed, and anew in each round, so that its scope
            // covers both changes.
            UIKit::ScopedPlatformSettings settings;
            UIKit::PlatformSettings::setIdiom(idiom);
            UIKit::PlatformSettings::setLayoutDirection(direction);
            for (const auto& c : {Case{"report_2023.pdf", false}, Case{longName, true}}) {
                SCOPED_TRACE(c.name);
                auto tile = UIKit::UIView::make<AsyncFileView>();
                host(tile);
                auto& screen = *tile->superview();
                UIKit::NSLayoutConstraint::activate({
                    tile->topAnchor().constraintEqualTo(screen.topAnchor(), 120),
                    tile->leadingAnchor().constraintEqualTo(screen.leadingAnchor(), 10),
                    tile->trailingAnchor().constraintEqualTo(screen.trailingAnchor(), -10),
                });
                auto value = file();
                // Only the part up to the first underscore is dropped, so the displayed name is
                // exactly c.name, even for "report_2023.pdf" with its own underscore.
                value.fileName = "1650000000_" + c.name;
                value.url = "https://files/" + value.fileName;
                tile->setFileValue(value);
                // Handing over the bytes gives the "Open" prompt without a download, while the
                // name still comes from the value bound just before.
                tile->setData(Foundation::Data::fromString("%PDF"), "/tmp/x.pdf");
                driver->pump();
                auto& label = tile->stateDescriptionLabel();
                // The spoken text joins prompt and name with a comma where the label has a line
                // break, and keeps the full name even when the drawn one is cut.
                EXPECT_EQ(label.accessibilityLabel(), t("ui.label.open") + ", " + c.name);
                EXPECT_EQ(label.isTruncated(), c.cut);
                // One line for the prompt and one for the name: a long name must not wrap onto a
                // third.
                EXPECT_LE(label.visibleLineCount(), 2u);
                // The label's bounds are in its own coordinates; only after conversion can they be
                // compared with the tile's edges.
                const auto shown = label.convert(label.bounds(), tile.get());
                EXPECT_GE(shown.minX(), 0);
                EXPECT_LE(shown.maxX(), tile->bounds().width());
                EXPECT_GE(shown.minY(), 0);
                EXPECT_LE(shown.maxY(), tile->bounds().height());
            }
        }
}

// These are static functions, so no fixture or window is needed.
TEST(AsyncFileViewText, DisplayNamesAndDurations) {
    EXPECT_EQ(AsyncFileView::displayFileName("1650000000_report_2023.pdf"), "report_2023.pdf");
    EXPECT_EQ(AsyncFileView::displayFileName("report.pdf"), "report.pdf");
    // An empty prefix counts as one, so the leading underscore goes too.
    EXPECT_EQ(AsyncFileView::displayFileName("_x"), "x");
    // Rounding up comes before the split into units: 59.2 becomes 60 and carries over to 01:00.
    // From 3600 on an hour is added without a leading zero, so 3725 is 1 hour, 2 minutes and 5
    // seconds.
    const std::vector<std::pair<double, std::string>> durations{
        {59.2, "01:00"}, {74.2, "01:15"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}};
    for (const auto& [seconds, text] : durations) EXPECT_EQ(AsyncFileView::durationText(seconds), text) << seconds;
    // A length that is not a number gives no text at all, not a zero time.
    EXPECT_EQ(AsyncFileView::durationText(std::nan("")), std::nullopt);
}

}  // namespace
