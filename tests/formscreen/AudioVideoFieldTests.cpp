// Audio and video fields as a person uses them: lengths as the cells show
// them, the sheets by state, a recording made on the recorder and a movie
// picked from the library reaching the field they were opened for, the size
// limit at 52,428,800 bytes, record-again losing nothing until the new take
// exists, and both roads on the every-field form.

#include "FormScreenFixture.h"
#include "MediaClips.h"

#include "Form/Cells/MediaCells/AudioCells.h"
#include "Form/Cells/MediaCells/VideoCells.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "Form/MediaCapture/AudioRecorderController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/FileManager.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIProgressView.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace audiovideofields {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using plexora::KQLocalizedString;
using plexora::MediaDataState;
using plexora::MediaMetaData;
using plexora::RecordLimit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string t(const char* key) {
    return KQLocalizedString(key);
}

TEST(RecordedLength, LongWordsForOneUnitShortWordsForBothAndTwoDigitsOnTheVideoCard) {
    struct Case {
        std::optional<RecordLimit> length;
        std::optional<std::string> audio;
        std::string video;
    } cases[] = {
        {RecordLimit{0, 45}, "45 seconds", "00:45"},
        {RecordLimit{2, 0}, "2 minutes", "02:00"},
        {RecordLimit{1, 0}, "1 minute", "01:00"},
        {RecordLimit{0, 1}, "1 second", "00:01"},
        {RecordLimit{2, 5}, "2 mins 5 secs", "02:05"},
        {RecordLimit{1, 1}, "1 min 1 sec", "01:01"},
        {RecordLimit{0, 0}, "", "00:00"},
        {RecordLimit{125, 0}, "125 minutes", "125:00"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plexora::recordedLengthText(c.length), c.audio);
        EXPECT_EQ(plexora::videoLengthText(c.length), c.video);
    }
    // What the video manager reports for a picked movie's length.
    EXPECT_EQ(RecordLimit::fromDuration(125.9), (RecordLimit{2, 5}));
    EXPECT_EQ(RecordLimit::fromDuration(59.99), (RecordLimit{0, 59}));
}

class RecordingMediaDelegate : public plexora::FormAudioManagerDelegate,
                               public plexora::FormVideoManagerDelegate {
public:
    plexora::FormViewMode viewMode() const override { return mode; }
    void upload(const MediaMetaData& file, double duration, const plexora::AudioViewModel& field) override {
        uploads.push_back({file, duration, field.linkName()});
    }
    void deleteAudio(const plexora::AudioViewModel& field) override { deleted.push_back(field.linkName()); }
    void upload(const MediaMetaData& file, double duration, const plexora::VideoViewModel& field) override {
        uploads.push_back({file, duration, field.linkName()});
    }
    void deleteVideo(const plexora::VideoViewModel& field) override { deleted.push_back(field.linkName()); }

    struct Upload {
        MediaMetaData file;
        double seconds;
        std::string field;
    };
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::vector<Upload> uploads;
    std::vector<std::string> deleted;
};

class AudioVideoFieldTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        folder =
            std::filesystem::path(::testing::TempDir()) / ("plexora-avfields-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        audio.viewController = root;
        audio.delegate = recorder;
        video.viewController = root;
        video.delegate = recorder;
    }
    void TearDown() override {
        FormScreenFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::string clip(const std::string& name, const mediaclips::Clip& clip) {
        const auto path = (folder / name).string();
        const auto failure = mediaclips::writeClip(path, clip);
        EXPECT_FALSE(failure) << *failure;
        return path;
    }
    static rr::FieldBase base(const std::string& linkName, const std::string& displayName) {
        rr::FieldBase field;
        field.linkName = linkName;
        field.displayName = displayName;
        field.description = {rr::DescriptionType::toolTip, "Keep it short"};
        return field;
    }
    plexora::AudioViewModel audioField(MediaDataState state, const std::string& linkName = "voice_note",
                                       std::optional<int> limit = 120) {
        plexora::AudioViewModel field{rr::AudioField(base(linkName, "Voice note"))};
        field.dataState = state;
        field.mediaDuration = limit;
        if (state == MediaDataState::native)
            field.data = MediaMetaData(linkName, "m4a", rr::Bytes(16, 'a'), std::nullopt,
                                       MediaMetaData::MediaType::audio);
        return field;
    }
    plexora::VideoViewModel videoField(MediaDataState state, bool gallery = true,
                                       const std::string& linkName = "walkthrough") {
        plexora::VideoViewModel field{rr::VideoField(base(linkName, "Walkthrough"))};
        field.dataState = state;
        field.showGallery = gallery;
        field.mediaDuration = 60;
        return field;
    }
    std::vector<std::string> shownActions() {
        advance(1);
        auto alert = driver->alert();
        return alert ? alert->actions : std::vector<std::string>{};
    }
    void dismissAlert() {
        driver->tapAlertAction(t("ui.label.cancel"));
        advance(1);
    }
    std::shared_ptr<plexora::AudioRecorderController> recorderScreen() {
        advance(1);
        auto navigation =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(root->presentedViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<plexora::AudioRecorderController>(
            navigation->viewControllers().front());
    }
    // Wait out the countdown, record for `seconds`, then Done and Finish.
    void recordFor(double seconds) {
        advance(3);
        // A report a little after the whole second shows it.
        advance(seconds + 0.05);
        ASSERT_TRUE(driver->tapBarButton(t("ui.label.done"))) << driver->dump();
        advance(1);
        ASSERT_TRUE(driver->tapAlertAction(t("form.audio.finish")));
        advance(1);
    }

    std::filesystem::path folder;
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<RecordingMediaDelegate> recorder = std::make_shared<RecordingMediaDelegate>();
    plexora::FormAudioManager audio;
    plexora::FormVideoManager video;
};

TEST_F(AudioVideoFieldTest, TheSheetsFollowTheStateTheGalleryAndTheToolTip) {
    const auto cancel = t("ui.label.cancel");
    struct AudioCase {
        MediaDataState state;
        std::vector<std::string> actions;
    } audioCases[] = {
        {MediaDataState::empty, {t("form.label.startrecording"), cancel}},
        {MediaDataState::native,
         {t("form.label.playrecording"), t("form.label.recordagain"), t("form.label.removerecording"),
          cancel}},
        {MediaDataState::corrupted, {t("form.label.recordagain"), t("form.label.removerecording"), cancel}},
        {MediaDataState::fetching, {}},
    };
    for (const auto& c : audioCases) {
        SCOPED_TRACE(int(c.state));
        audio.viewModel = plexora::FieldViewModel(audioField(c.state));
        audio.present();
        EXPECT_EQ(shownActions(), c.actions);
        if (c.actions.empty()) continue;
        EXPECT_EQ(driver->alert()->title, "Keep it short") << "the tool tip titles the compact sheet";
        dismissAlert();
    }
    struct VideoCase {
        MediaDataState state;
        bool gallery;
        std::vector<std::string> actions;
    } videoCases[] = {
        {MediaDataState::empty, true, {t("form.label.takevideo"), t("form.label.choosevideo"), cancel}},
        {MediaDataState::empty, false, {t("form.label.takevideo"), cancel}},
        {MediaDataState::native, true, {t("form.label.playvideo"), t("form.label.deletevideo"), cancel}},
        {MediaDataState::corrupted, true, {t("form.label.deletevideo"), cancel}},
        {MediaDataState::image, true, {}},
    };
    for (const auto& c : videoCases) {
        SCOPED_TRACE(int(c.state));
        video.viewModel = plexora::FieldViewModel(videoField(c.state, c.gallery));
        video.present();
        EXPECT_EQ(shownActions(), c.actions);
        if (!c.actions.empty()) dismissAlert();
    }
    // Without a tool tip to show (regular mode) and without the gallery, the
    // camera opens at once; an empty audio field opens the recorder at once.
    recorder->mode = plexora::FormViewMode::regular;
    video.viewModel = plexora::FieldViewModel(videoField(MediaDataState::empty, false));
    video.present();
    advance(1);
    EXPECT_FALSE(driver->alert());
    auto camera = std::dynamic_pointer_cast<UIKit::UIImagePickerController>(root->presentedViewController());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->sourceType(), UIKit::UIImagePickerControllerSourceType::camera);
    EXPECT_EQ(camera->videoMaximumDuration(), 60);
    root->dismiss(false);
    advance(1);
    audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::empty, "voice_note", 90));
    audio.present();
    auto screen = recorderScreen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(driver->alert());
    EXPECT_EQ(screen->recordingLimit(), (RecordLimit{1, 30}));
    EXPECT_EQ(root->presentedViewController()->modalPresentationStyle(),
              UIKit::UIModalPresentationStyle::fullScreen);
}

TEST_F(AudioVideoFieldTest, ATakeGoesToTheFieldTheRecorderWasOpenedForAndStopsAtTheLimit) {
    UIKit::PlatformSettings::setMicrophoneRecording(clip("take.m4a", {.width = 0, .container = "ipod"}));
    audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::empty, "voice_note", 2));
    audio.present();
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.startrecording")));
    auto screen = recorderScreen();
    ASSERT_TRUE(screen);
    // Another field is served before the take arrives.
    audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::empty, "other_note"));
    advance(3);
    advance(1);
    EXPECT_TRUE(screen->isRecording()) << "after the countdown";
    advance(1.2);
    EXPECT_FALSE(screen->isRecording()) << "two seconds reach a two-second limit";
    EXPECT_TRUE(screen->recordingCompleted());
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());

    ASSERT_EQ(recorder->uploads.size(), 1u);
    const auto& take = recorder->uploads.front();
    EXPECT_EQ(take.field, "voice_note");
    EXPECT_EQ(take.file.fileNameWithExtension, "voice_note.m4a");
    EXPECT_EQ(take.file.fileType, MediaMetaData::MediaType::audio);
    EXPECT_FALSE(take.file.previewData);
    EXPECT_EQ(take.seconds, 1) << "the length measured from the one-second file the microphone heard";

    // Cancel and Discard hand nothing over.
    audio.present();
    advance(1);
    driver->tapAlertAction(t("form.label.startrecording"));
    ASSERT_TRUE(recorderScreen());
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.discardrecording")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(recorder->uploads.size(), 1u);
}

TEST_F(AudioVideoFieldTest, RecordAgainKeepsTheStoredTakeUntilTheNewOneArrives) {
    UIKit::PlatformSettings::setMicrophoneRecording(clip("again.m4a", {.width = 0, .container = "ipod"}));
    audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::native));
    audio.present();
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.recordagain")));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.startrecording")));
    ASSERT_TRUE(recorderScreen());
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.discardrecording")));
    advance(1);
    EXPECT_THAT(recorder->deleted, IsEmpty()) << "a cancelled recorder loses nothing";

    // A refused microphone loses nothing either.
    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::microphone,
                                           UIKit::AuthorizationStatus::restricted);
    audio.showRecordAgainAlert();
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.startrecording")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_THAT(recorder->deleted, IsEmpty());

    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::microphone,
                                           UIKit::AuthorizationStatus::authorized);
    audio.showRecordAgainAlert();
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.startrecording")));
    ASSERT_TRUE(recorderScreen());
    recordFor(1);
    ASSERT_EQ(recorder->uploads.size(), 1u) << "the new take replaces the stored one";
    EXPECT_EQ(recorder->uploads.front().field, "voice_note");
}

TEST_F(AudioVideoFieldTest, RemovalAsksWithItsOwnTitleAndRemovesTheFieldItWasAskedFor) {
    audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::native));
    audio.present(plexora::MediaOutputType::delete_);
    EXPECT_THAT(shownActions(), ElementsAre(t("form.label.removerecording"), t("ui.label.cancel")));
    EXPECT_EQ(driver->alert()->title, "Are you sure you want to remove this Recording?");
    audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::native, "other_note"));
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.removerecording")));
    advance(1);
    video.viewModel = plexora::FieldViewModel(videoField(MediaDataState::native));
    video.present(plexora::MediaOutputType::delete_);
    advance(1);
    EXPECT_EQ(driver->alert()->title, t("form.videofield.removalconformation"));
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.deletevideo")));
    advance(1);
    EXPECT_THAT(recorder->deleted, ElementsAre("voice_note", "walkthrough"));
    // The menus offer actions on a stored value only.
    EXPECT_TRUE(audio.menu());
    EXPECT_EQ(audio.previewActionItems().size(), 3u);
    audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::corrupted));
    EXPECT_FALSE(audio.menu());
    EXPECT_THAT(audio.previewActionItems(), IsEmpty());
}

// A one-second recording padded with an ISO-BMFF "free" box to a given size:
// still a file whose length reads.
std::string paddedRecording(const std::string& source, const std::string& path, std::size_t size) {
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t box = size - bytes.size();
    const unsigned char header[8] = {static_cast<unsigned char>(box >> 24),
                                     static_cast<unsigned char>(box >> 16),
                                     static_cast<unsigned char>(box >> 8),
                                     static_cast<unsigned char>(box),
                                     'f',
                                     'r',
                                     'e',
                                     'e'};
    bytes.append(reinterpret_cast<const char*>(header), 8);
    bytes.append(box - 8, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST_F(AudioVideoFieldTest, ARecordingOfExactly50MiBGoesAndOneByteMoreShowsTheSizeAlert) {
    const auto take = clip("short.m4a", {.width = 0, .container = "ipod"});
    struct Case {
        std::size_t size;
        bool uploaded;
    } cases[] = {{52'428'800, true}, {52'428'801, false}};
    recorder->mode = plexora::FormViewMode::regular;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        recorder->uploads.clear();
        UIKit::PlatformSettings::setMicrophoneRecording(
            paddedRecording(take, (folder / ("padded-" + std::to_string(c.size) + ".m4a")).string(), c.size));
        audio.viewModel = plexora::FieldViewModel(audioField(MediaDataState::empty));
        audio.present();
        ASSERT_TRUE(recorderScreen());
        recordFor(1);
        EXPECT_EQ(recorder->uploads.size(), c.uploaded ? 1u : 0u);
        if (c.uploaded) {
            EXPECT_EQ(recorder->uploads.front().file.data->size(), c.size);
            continue;
        }
        ASSERT_TRUE(driver->alert());
        EXPECT_EQ(driver->alert()->message, "The file is larger than 50 MB.");
        driver->tapAlertAction(t("ui.label.done"));
        advance(1);
    }
}

TEST_F(AudioVideoFieldTest, APickedMovieIsCopiedIntoMpeg4AndGoesToTheFieldItWasPickedFor) {
    // The library keeps the movie under a name with two dots and an upper-case extension.
    const auto movie = clip("clip.final.MOV", {.seconds = 1.5, .container = "mp4"});
    UIKit::PlatformSettings::setPhotoLibrary({{"clip.final.MOV", {}, movie, std::nullopt, true},
                                              {"IMG_0001.JPG", {}, std::nullopt, std::nullopt}});
    video.viewModel = plexora::FieldViewModel(videoField(MediaDataState::empty));
    video.present();
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.choosevideo")));
    advance(1);
    EXPECT_FALSE(driver->findView("IMG_0001.JPG")) << "a movie picker lists no photos";
    ASSERT_TRUE(driver->tapButton("clip.final.MOV")) << driver->dump();
    // Another field is served while the copy runs.
    video.viewModel = plexora::FieldViewModel(videoField(MediaDataState::empty, true, "other_clip"));
    settle();
    advance(1);

    ASSERT_EQ(recorder->uploads.size(), 1u);
    const auto& upload = recorder->uploads.front();
    EXPECT_EQ(upload.field, "walkthrough");
    EXPECT_EQ(upload.file.fileName, "clip.final");
    EXPECT_EQ(upload.file.fileExtension, "MOV");
    EXPECT_EQ(upload.file.fileType, MediaMetaData::MediaType::video);
    EXPECT_EQ(upload.seconds, 1);
    ASSERT_TRUE(upload.file.data && upload.file.data->size() > 8);
    EXPECT_EQ(std::string(upload.file.data->begin() + 4, upload.file.data->begin() + 8), "ftyp");
    ASSERT_TRUE(upload.file.previewData);
    EXPECT_EQ((*upload.file.previewData)[0], 0xFF) << "the thumbnail is a JPEG";
    // The copy's folder is gone once the file is handed over.
    const auto exports =
        std::filesystem::path(Foundation::FileManager::defaultManager().cachesDirectory()) / "VideoExports";
    EXPECT_TRUE(!std::filesystem::exists(exports) || std::filesystem::is_empty(exports));
}

TEST_F(AudioVideoFieldTest, TheCameraAskedForAMovieRecordsOneThoughItHoldsAPhoto) {
    const auto movie = clip("recorded.mp4", {.seconds = 2, .container = "mp4"});
    UIKit::PlatformSettings::setCameraCapture(
        UIKit::LibraryPhoto{"shot.jpg", {1, 2, 3}, std::nullopt, std::nullopt});
    UIKit::PlatformSettings::setCameraRecording(
        UIKit::LibraryPhoto{"recorded.mp4", {}, movie, std::nullopt, true});
    video.viewModel = plexora::FieldViewModel(videoField(MediaDataState::empty));
    video.present();
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.takevideo")));
    advance(1);
    EXPECT_FALSE(driver->findView("Use Photo")) << "a movie camera takes no photo";
    ASSERT_TRUE(driver->tapButton("Use Video")) << driver->dump();
    settle();
    advance(1);
    ASSERT_EQ(recorder->uploads.size(), 1u);
    const auto& upload = recorder->uploads.front();
    EXPECT_EQ(upload.file.fileName, "recorded");
    EXPECT_EQ(upload.seconds, 2);
    ASSERT_TRUE(upload.file.previewData);
    EXPECT_EQ((*upload.file.previewData)[0], 0xFF) << "the thumbnail is a JPEG";
}

TEST_F(AudioVideoFieldTest, AMovieThatCannotBeCopiedTellsSoAndStoresNothing) {
    const auto broken = (folder / "broken.mov").string();
    std::ofstream(broken, std::ios::binary) << "not a movie at all";
    UIKit::PlatformSettings::setPhotoLibrary({{"broken.mov", {}, broken, std::nullopt, true}});
    video.viewModel = plexora::FieldViewModel(videoField(MediaDataState::empty));
    video.present(plexora::MediaInputType::gallery);
    advance(1);
    ASSERT_TRUE(driver->tapButton("broken.mov")) << driver->dump();
    settle();
    advance(1);
    ASSERT_TRUE(driver->alert());
    EXPECT_EQ(driver->alert()->message, t("form.videofield.uploadfailed"));
    EXPECT_THAT(recorder->uploads, IsEmpty());
}

TEST_F(AudioVideoFieldTest, TheModernVideoCardKeepsItsSizeShowsTheLengthAndSwapsRemoveForTheLoader) {
    auto field = videoField(MediaDataState::native);
    field.recordedDuration = RecordLimit{1, 5};
    field.data =
        MediaMetaData("walk", "mp4", rr::Bytes(8, 'v'), rr::Bytes{1, 2, 3}, MediaMetaData::MediaType::video);
    auto cell = std::make_shared<plexora::VideoModernCell>(UIKit::UITableViewCellStyle::default_, "cell");
    cell->setViewModel(plexora::FieldViewModel(field));
    cell->reload();
    cell->setFrame({0, 0, 700, 300});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->durationLabel()->text(), "01:05");
    EXPECT_FALSE(cell->videoImageView()->image()) << "preview bytes that are no picture show none";
    const auto card = cell->videoImageView()->frame();
    EXPECT_EQ(card.size, (UIKit::CGSize{310, 195}));
    EXPECT_EQ(cell->gradientLayer()->frame().size, card.size);
    EXPECT_EQ(cell->removeButtonGradientLayer()->frame().size, card.size);
    cell->showLoader();
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->removeButton()->isHidden());
    EXPECT_EQ(cell->loaderImageView()->frame().size, (UIKit::CGSize{17, 17}));
    cell->hideLoader();
    EXPECT_FALSE(cell->removeButton()->isHidden());
    // Another kind of value clears the length and hides the progress.
    cell->setViewModel(plexora::FieldViewModel(audioField(MediaDataState::native)));
    cell->reload();
    EXPECT_EQ(cell->durationLabel()->text(), "");
    EXPECT_TRUE(cell->progressView()->isHidden());
}

// The every-field form: a recording and a picked movie end up in their rows.
class AudioVideoScreenTest : public FormScreenFixture {
protected:
    plexora::FieldViewModel field(const std::string& linkName) const {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        return presenter->dataSource()->getViewModel(FieldAccessPath::field(linkName));
    }
    // The field's input, scrolled into view whole as a person scrolls to it.
    UIKit::UIView* row(const std::string& displayName) {
        scrollToEnd(*screen->tableView());
        settle();
        auto* view = driver->findViewByAccessibilityId("Value: " + displayName);
        if (!view) return nullptr;
        auto& table = *screen->tableView();
        table.scrollRectToVisible(view->convert(view->bounds(), &table), false);
        settle();
        return driver->findViewByAccessibilityId("Value: " + displayName);
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(AudioVideoScreenTest, ARecordingAndAMovieShowInTheirCellsOnAPhone) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("plexora-avscreen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto take = (folder / "take.m4a").string();
    const auto movie = (folder / "walk.mp4").string();
    ASSERT_FALSE(mediaclips::writeClip(take, {.width = 0, .container = "ipod"}));
    ASSERT_FALSE(mediaclips::writeClip(movie, {}));
    UIKit::PlatformSettings::setMicrophoneRecording(take);
    UIKit::PlatformSettings::setPhotoLibrary({{"walk.mp4", {}, movie, std::nullopt, true}});
    screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);

    auto* voice = row("Voice note");
    ASSERT_TRUE(voice) << driver->dump();
    ASSERT_TRUE(driver->tap(*voice));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.startrecording")));
    advance(1);
    advance(3);  // the countdown
    advance(1.05);
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done"))) << driver->dump();
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.audio.finish")));
    advance(1);
    const auto* stored = field("voice_note").as<plexora::AudioViewModel>();
    ASSERT_TRUE(stored && stored->data);
    EXPECT_EQ(stored->dataState, MediaDataState::native);
    EXPECT_EQ(stored->recordedDuration, (RecordLimit{0, 1}));
    row("Voice note");
    auto* cell = dynamic_cast<plexora::AudioCell*>(driver->findViewByClass("AudioCell"));
    ASSERT_TRUE(cell) << driver->dump();
    EXPECT_EQ(cell->durationLabel()->text(), "Duration:");
    EXPECT_EQ(cell->durationInfoLabel()->text(), "1 second");

    auto* walk = row("Walkthrough");
    ASSERT_TRUE(walk) << driver->dump();
    ASSERT_TRUE(driver->tap(*walk));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.choosevideo")));
    advance(1);
    ASSERT_TRUE(driver->tapButton("walk.mp4")) << driver->dump();
    settle();
    advance(1);
    const auto* clip = field("walkthrough").as<plexora::VideoViewModel>();
    ASSERT_TRUE(clip && clip->data);
    EXPECT_EQ(clip->dataState, MediaDataState::native);
    EXPECT_EQ(clip->data->fileNameWithExtension, "walk.mp4");
    row("Walkthrough");
    auto* videoCell = dynamic_cast<plexora::VideoCell*>(driver->findViewByClass("VideoCell"));
    ASSERT_TRUE(videoCell) << driver->dump();
    ASSERT_TRUE(videoCell->videoImageView()->image()) << "the thumbnail shows";
    EXPECT_EQ(videoCell->videoImageView()->image()->size(), (UIKit::CGSize{64, 48}));
    std::filesystem::remove_all(folder);
}

TEST_F(AudioVideoScreenTest, OnATabletTheRecorderOpensAtOnceAndTheCardRemovesOnlyWhenConfirmed) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("plexora-avtablet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto take = (folder / "take.m4a").string();
    ASSERT_FALSE(mediaclips::writeClip(take, {.seconds = 2, .width = 0, .container = "ipod"}));
    UIKit::PlatformSettings::setMicrophoneRecording(take);
    useTablet();
    screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);

    auto* voice = row("Voice note");
    ASSERT_TRUE(voice) << driver->dump();
    ASSERT_TRUE(driver->tap(*voice));
    advance(1);
    EXPECT_FALSE(driver->alert()) << "no sheet in the regular view mode";
    advance(3);  // the countdown
    advance(1.05);
    ASSERT_TRUE(driver->tap(*driver->findViewByAccessibilityId("audio_recorder_pause")));
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done"))) << "paused, Done finishes without asking";
    advance(1);

    row("Voice note");
    auto* card = dynamic_cast<plexora::AudioModernCell*>(driver->findViewByClass("AudioModernCell"));
    ASSERT_TRUE(card) << driver->dump();
    EXPECT_EQ(card->fileNameLabel()->text(), "voice_note.m4a");
    EXPECT_EQ(card->durationLabel()->text(), "2 seconds");
    EXPECT_EQ(card->audioBackGroundView()->frame().size.width, 310);
    EXPECT_GE(card->audioBackGroundView()->frame().size.height, 112);

    card->showLoader();
    EXPECT_TRUE(card->removeButton()->isHidden());
    card->hideLoader();
    EXPECT_FALSE(card->removeButton()->isHidden());

    ASSERT_TRUE(driver->tap(*card->removeButton()));
    advance(1);
    ASSERT_TRUE(driver->alert());
    EXPECT_EQ(driver->alert()->title, "Are you sure you want to remove this Recording?");
    ASSERT_TRUE(driver->tapOutsidePopover()) << "a tap beside the popover declines";
    advance(1);
    EXPECT_TRUE(field("voice_note").as<plexora::AudioViewModel>()->data);
    ASSERT_TRUE(driver->tap(*card->removeButton()));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.removerecording")));
    advance(1);
    EXPECT_EQ(field("voice_note").as<plexora::AudioViewModel>()->dataState, MediaDataState::empty);
    std::filesystem::remove_all(folder);
}

}  // namespace audiovideofields
