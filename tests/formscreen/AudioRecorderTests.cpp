// The audio recorder as a person uses it, and the recording engine under
// it: the countdown, the ring and the elapsed time, pausing, finishing and
// discarding through their alerts, the stop at the record limit, takes
// split by an interruption and joined into one file, and the wordings of a
// limit.

#include "FormScreenFixture.h"

#include "Extensions/TintButton.h"
#include "Form/MediaCapture/AudioRecorderController.h"
#include "Form/MediaCapture/AudioRecordingHandler.h"
#include "Form/MediaCapture/RecordingProgressView.h"
#include "Parent/ParentNavigationController.h"
#include "ToolTip/Pop.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "AVFoundation/AVAsset.h"
#include "AVFoundation/AVAudioSession.h"
#include "Foundation/FileManager.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Timer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace audiorecorder {

using namespace formscreen;
using plexora::FormViewMode;
using plexora::KQLocalizedString;
using plexora::RecordLimit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string t(const char* key) {
    return KQLocalizedString(key);
}

void postInterruption(AVFoundation::AVAudioSessionInterruptionType type,
                      std::optional<unsigned> options = {}) {
    Foundation::UserInfo info;
    info.set(AVFoundation::AVAudioSessionInterruptionTypeKey,
             Foundation::PropertyListValue(std::int64_t(type)));
    if (options)
        info.set(AVFoundation::AVAudioSessionInterruptionOptionKey,
                 Foundation::PropertyListValue(std::int64_t(*options)));
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name(AVFoundation::AVAudioSessionInterruptionNotification),
        Foundation::AnyObject(AVFoundation::AVAudioSession::sharedInstance()), std::move(info));
}

class AudioTestBase : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        AVFoundation::AVAudioSession::sharedInstance()->reset();
        RIRavaRodidirov::setDebugSink([this](std::string_view line) { debug.emplace_back(line); });
    }
    void TearDown() override {
        RIRavaRodidirov::setDebugSink(nullptr);
        AVFoundation::AVAudioSession::sharedInstance()->reset();
        FormScreenFixture::TearDown();
    }
    std::vector<std::string> debug;
};

// --- The engine --------------------------------------------------------------------------

class RecordingHandlerReports : public plexora::AudioRecordingHandlerDelegate {
public:
    void updatedRecordingDuration(int min, int second) override { times.push_back({min, second}); }
    // The file lives for the report only: its length, and the lengths of
    // the watched files, are read then, as the recorder screen reads it.
    void recordingFinished(const std::optional<std::string>& fileURL) override {
        finished.push_back(fileURL);
        lengths.push_back(fileURL ? AVFoundation::duration(*fileURL).value_or(-1) : -1);
        std::vector<double> watchedNow;
        for (const auto& file : watched) watchedNow.push_back(AVFoundation::duration(file).value_or(-1));
        watchedLengths.push_back(std::move(watchedNow));
    }
    void recordingInterrupted() override { ++interruptions; }
    void recordingResumed() override { ++resumes; }
    std::vector<RecordLimit> times;
    std::vector<std::optional<std::string>> finished;
    std::vector<double> lengths;
    std::vector<std::string> watched;
    std::vector<std::vector<double>> watchedLengths;
    int interruptions = 0, resumes = 0;
};

class AudioRecordingHandlerTest : public AudioTestBase {
protected:
    void begin() {
        handler->configureRecorder();
        handler->start();
        advance(0);
    }
    std::shared_ptr<RecordingHandlerReports> reports = std::make_shared<RecordingHandlerReports>();
    std::shared_ptr<plexora::AudioRecordingHandler> handler = plexora::AudioRecordingHandler::make(reports);
};

TEST_F(AudioRecordingHandlerTest, PausesKeepOneFileAndItsLengthIsTheTimeRecorded) {
    begin();
    ASSERT_TRUE(handler->isRecording());
    EXPECT_EQ(AVFoundation::AVAudioSession::sharedInstance()->category(),
              AVFoundation::AVAudioSessionCategoryRecord);
    advance(1.05);
    handler->pause();
    advance(5);
    handler->start();
    advance(0);
    advance(1);
    handler->start();  // toggles to paused
    EXPECT_FALSE(handler->isRecording());
    advance(2);
    handler->start();
    advance(0);
    advance(0.5);
    handler->finishRecording();
    advance(0);
    ASSERT_EQ(reports->finished.size(), 1u);
    ASSERT_TRUE(reports->finished.front());
    const auto& file = *reports->finished.front();
    EXPECT_EQ(std::filesystem::path(file).parent_path(),
              Foundation::FileManager::defaultManager().documentsDirectory());
    EXPECT_THAT(
        std::filesystem::path(file).filename().string(),
        ::testing::MatchesRegex("recording-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{2}\\.m4a"));
    EXPECT_NEAR(reports->lengths.front(), 2.55, 0.15) << "pauses are not recorded";
    EXPECT_FALSE(std::filesystem::exists(file)) << "the take's file goes once it has been read";
    EXPECT_EQ(reports->times.back(), (RecordLimit{0, 2}));
    EXPECT_THAT(handler->recordings(), IsEmpty());
    EXPECT_FALSE(handler->recorder()) << "back at idle";
    EXPECT_FALSE(AVFoundation::AVAudioSession::sharedInstance()->isActive());
}

TEST_F(AudioRecordingHandlerTest, TimeIsReportedTenTimesASecondOnlyWhileRecordingWithOneTimer) {
    begin();
    for (int i = 0; i < 5; ++i) {
        handler->pause();
        handler->start();
        advance(0);
    }
    reports->times.clear();
    advance(1.0);
    EXPECT_NEAR(double(reports->times.size()), 10, 1) << "one timer, however often it resumed";
    handler->pause();
    reports->times.clear();
    advance(1);
    EXPECT_THAT(reports->times, IsEmpty()) << "a paused take reports nothing";
    // 125.9 s in all reads 2:05.
    handler->start();
    advance(0);
    advance(124.8);
    ASSERT_FALSE(reports->times.empty());
    EXPECT_EQ(reports->times.back(), (RecordLimit{2, 5}));
}

TEST_F(AudioRecordingHandlerTest, AnInterruptionThatResumesSplitsTheTakeAndTheSegmentsAreJoinedInOrder) {
    begin();
    advance(2.05);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::began);
    EXPECT_EQ(reports->interruptions, 1);
    EXPECT_FALSE(handler->isRecording());
    advance(3);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::ended,
                     AVFoundation::AVAudioSessionInterruptionOptionShouldResume);
    advance(0);
    EXPECT_EQ(reports->resumes, 1);
    ASSERT_EQ(handler->recordings().size(), 2u);
    EXPECT_NE(handler->recordings()[0], handler->recordings()[1]) << "each segment has a file of its own";
    reports->times.clear();
    advance(1.05);
    ASSERT_FALSE(reports->times.empty());
    EXPECT_EQ(reports->times.back(), (RecordLimit{0, 3})) << "the time goes on from before the interruption";
    const auto segments = handler->recordings();
    reports->watched = segments;
    handler->finishRecording();
    settle();
    advance(0);
    ASSERT_EQ(reports->finished.size(), 1u);
    ASSERT_TRUE(reports->finished.front());
    const auto joined = *reports->finished.front();
    const std::filesystem::path temporary = Foundation::FileManager::defaultManager().temporaryDirectory();
    EXPECT_EQ(std::filesystem::path(joined).parent_path(), temporary);
    EXPECT_EQ(std::filesystem::path(joined).extension(), ".m4a");
    const auto& segmentLengths = reports->watchedLengths.front();
    EXPECT_NEAR(reports->lengths.front(), segmentLengths[0] + segmentLengths[1], 0.15);
    EXPECT_NEAR(reports->lengths.front(), 3.1, 0.2);
    // Once read, the take leaves nothing behind: neither its segments nor the join.
    EXPECT_FALSE(std::filesystem::exists(segments[0]));
    EXPECT_FALSE(std::filesystem::exists(segments[1]));
    EXPECT_FALSE(std::filesystem::exists(joined));
    reports->watched.clear();

    // A second interrupted take joins too: the first take's file is still there.
    begin();
    advance(1);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::began);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::ended,
                     AVFoundation::AVAudioSessionInterruptionOptionShouldResume);
    advance(0);
    advance(1);
    handler->finishRecording();
    settle();
    advance(0);
    ASSERT_EQ(reports->finished.size(), 2u);
    ASSERT_TRUE(reports->finished.back()) << "the second join made a file";
    const auto second = *reports->finished.back();
    EXPECT_NE(second, joined);
    EXPECT_NEAR(reports->lengths.back(), 2, 0.2);
    EXPECT_FALSE(std::filesystem::exists(second));

    // A take the handler never reported goes with the handler.
    begin();
    advance(1);
    const auto unfinished = handler->recordings();
    ASSERT_EQ(unfinished.size(), 1u);
    handler.reset();
    EXPECT_FALSE(std::filesystem::exists(unfinished[0]));
}

TEST_F(AudioRecordingHandlerTest, WithoutTheResumeHintDiscardedOrUnjoinableTakesReportAtMostAnEmptyTake) {
    // An interruption that ends without the hint leaves the take paused and
    // detached: finishing reports nothing.
    begin();
    advance(1);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::began);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::ended, 0);
    advance(1);
    EXPECT_EQ(reports->resumes, 0);
    EXPECT_FALSE(handler->isRecording());
    handler->finishRecording();
    settle();
    EXPECT_THAT(reports->finished, IsEmpty());

    // Discarding reports nothing and removes the segments.
    begin();
    advance(1);
    const auto discarded = handler->recordings();
    handler->shouldStopRecording = true;
    handler->finishRecording();
    settle();
    EXPECT_THAT(reports->finished, IsEmpty());
    EXPECT_THAT(handler->recordings(), IsEmpty());
    for (const auto& file : discarded) EXPECT_FALSE(std::filesystem::exists(file)) << file;

    // A join that cannot read a segment reports the take once, with no file.
    handler = plexora::AudioRecordingHandler::make(reports);
    begin();
    advance(1);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::began);
    postInterruption(AVFoundation::AVAudioSessionInterruptionType::ended,
                     AVFoundation::AVAudioSessionInterruptionOptionShouldResume);
    advance(1);
    std::filesystem::remove(handler->recordings().front());
    handler->finishRecording();
    settle();
    advance(1);
    EXPECT_THAT(reports->finished, ElementsAre(std::nullopt));
}

TEST_F(AudioRecordingHandlerTest, RefusedPermissionAndSessionFailuresAreLoggedOnly) {
    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::microphone,
                                           UIKit::AuthorizationStatus::denied);
    begin();
    advance(1);
    EXPECT_FALSE(handler->recorder());
    EXPECT_THAT(reports->times, IsEmpty());
    EXPECT_THAT(debug, ::testing::Contains("Permission to record not granted"));
    EXPECT_THAT(debug, ::testing::Contains("permission denied"));

    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::microphone,
                                           UIKit::AuthorizationStatus::authorized);
    auto& session = *AVFoundation::AVAudioSession::sharedInstance();
    session.failures.category = true;
    session.failures.activation = true;
    handler->start();
    advance(1.05);
    EXPECT_TRUE(handler->isRecording()) << "recording is still attempted";
    EXPECT_THAT(debug, ::testing::Contains(HasSubstr("could not set session category")));
    EXPECT_THAT(debug, ::testing::Contains(HasSubstr("could not make session active")));

    // A session that stays active still gives the take, and says so.
    session.failures.deactivation = true;
    std::optional<bool> deactivated;
    handler->finishRecording([&](bool done) { deactivated = done; });
    EXPECT_EQ(deactivated, false);
    ASSERT_EQ(reports->finished.size(), 1u);
    EXPECT_TRUE(reports->finished.front());
    EXPECT_THAT(debug, ::testing::Contains(HasSubstr("could not make session inactive")));
}

// --- The screen --------------------------------------------------------------------------

class RecordedTakes : public plexora::AudioRecorderDelegate {
public:
    FormViewMode viewMode() const override { return mode; }
    void audioController(plexora::AudioRecorderController&, const RecordLimit& duration,
                         const RIRavaRodidirov::Bytes& audio) override {
        takes.push_back({duration, audio.size()});
    }
    void audioControllerDidFailToReadRecording(plexora::AudioRecorderController&) override { ++unreadable; }
    FormViewMode mode = FormViewMode::compact;
    std::vector<std::pair<RecordLimit, std::size_t>> takes;
    int unreadable = 0;
};

class AudioRecorderScreenTest : public AudioTestBase {
protected:
    void open(RecordLimit limit, bool tablet = false) {
        if (tablet) useTablet();
        root = std::make_shared<UIKit::UIViewController>();
        show(root);
        auto made = UIKit::UIViewController::make<plexora::AudioRecorderController>(limit, delegate);
        made->setTitle("Voice note");
        made->toolTip = toolTip;
        made->toolTipDuration = 3;
        root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(made), false);
        advance(0);
        screen = made;
    }
    plexora::RecordingProgressView& ring() { return *screen->progressView(); }
    bool doneEnabled() { return screen->navigationItem().rightBarButtonItem()->isEnabled(); }
    bool pauseShown() { return driver->isVisible(*screen->pauseButton()); }
    // The audio files left in the folders the recorder writes to.
    static std::vector<std::string> recordingFiles() {
        std::vector<std::string> files;
        auto& manager = Foundation::FileManager::defaultManager();
        for (const auto& folder : {std::filesystem::path(manager.documentsDirectory()),
                                   std::filesystem::path(manager.temporaryDirectory())}) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().extension() == ".m4a") files.push_back(entry.path().string());
        }
        return files;
    }
    std::string alertMessage() {
        advance(0.5);
        auto alert = driver->alert();
        return alert ? alert->message : "";
    }

    std::optional<std::string> toolTip;
    std::shared_ptr<RecordedTakes> delegate = std::make_shared<RecordedTakes>();
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<plexora::AudioRecorderController> screen;
};

TEST_F(AudioRecorderScreenTest, TheCountdownLeadsIntoRecordingAndTheRingStopsTheTakeAtTheLimit) {
    open({1, 0});
    EXPECT_EQ(screen->recordLimitLabel()->text(), t("form.audio.limit") + " 1 " + t("form.audio.minute"));
    EXPECT_EQ(ring().countDownLabel()->text(), "3");
    EXPECT_FALSE(doneEnabled());
    EXPECT_FALSE(pauseShown());
    std::vector<std::string> counted;
    for (int i = 0; i < 3; ++i) {
        advance(1);
        counted.push_back(ring().countDownLabel()->text());
    }
    EXPECT_THAT(counted, ElementsAre("2", "1", "0"));
    EXPECT_EQ(ring().mode(), plexora::RecordingProgressView::Mode::recording);
    EXPECT_TRUE(screen->isRecording());
    advance(0.5);
    EXPECT_FALSE(doneEnabled()) << "nothing worth keeping yet";
    advance(1);
    EXPECT_TRUE(doneEnabled());
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(ring().timerLabel()->text(), "00:01");
    advance(28.6);
    EXPECT_NEAR(ring().progressLayer()->strokeEnd(), 0.5, 0.02) << "half the minute, half the ring";

    advance(30.2);
    EXPECT_TRUE(screen->recordingCompleted());
    EXPECT_FALSE(screen->isRecording());
    EXPECT_EQ(ring().mode(), plexora::RecordingProgressView::Mode::finished);
    EXPECT_EQ(ring().timeElapsedLabel()->text(), t("form.audio.complete"));
    EXPECT_EQ(ring().backgroundColor(), ring().tintColor());
    EXPECT_FALSE(pauseShown());
    EXPECT_FALSE(driver->isVisible(*screen->recordLimitLabel()));
    EXPECT_TRUE(delegate->takes.empty()) << "a take at the limit waits for Done";
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    ASSERT_EQ(delegate->takes.size(), 1u);
    EXPECT_EQ(delegate->takes.front().first, (RecordLimit{1, 0}));
}

TEST_F(AudioRecorderScreenTest, CancelHoldsTheCountdownOrTheTakeAndItsCancelPicksUpWhereItWas) {
    open({2, 0});
    advance(1);
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    EXPECT_EQ(alertMessage(), t("form.audio.cancelmessage"));
    advance(5);
    EXPECT_EQ(ring().countDownLabel()->text(), "2") << "the countdown waits for the answer";
    ASSERT_TRUE(driver->tapAlertAction(t("ui.label.cancel")));
    advance(1.5);
    EXPECT_EQ(ring().countDownLabel()->text(), "1") << "and goes on from where it stopped";
    advance(1);
    EXPECT_TRUE(screen->isRecording());

    // While recording, Cancel pauses and asks to discard; its Cancel resumes.
    advance(1.5);
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    EXPECT_EQ(alertMessage(), t("form.audio.discard"));
    EXPECT_FALSE(screen->isRecording());
    EXPECT_TRUE(screen->pauseButton()->isSelected());
    ASSERT_TRUE(driver->tapAlertAction(t("ui.label.cancel")));
    advance(0.5);
    EXPECT_TRUE(screen->isRecording());
    EXPECT_FALSE(screen->pauseButton()->isSelected());

    // Paused by the button, Cancel asks to cancel and its Cancel leaves it paused.
    ASSERT_TRUE(driver->tap(*screen->pauseButton()));
    advance(0.5);
    EXPECT_FALSE(screen->isRecording());
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    EXPECT_EQ(alertMessage(), t("form.audio.cancelmessage"));
    ASSERT_TRUE(driver->tapAlertAction(t("ui.label.cancel")));
    advance(2);
    EXPECT_FALSE(screen->isRecording());
    EXPECT_FALSE(ring().countDownTimer && ring().countDownTimer->isValid()) << "no countdown restarts";

    // Discard closes and sends nothing.
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(0.5);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.discardrecording")));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(delegate->takes.empty());
    EXPECT_THAT(recordingFiles(), IsEmpty()) << "a discarded take leaves no file";
}

TEST_F(AudioRecorderScreenTest, DoneAsksWhileRecordingAndFinishesAtOnceWhilePaused) {
    open({0, 0});
    EXPECT_EQ(screen->recordLimitLabel()->text(), t("form.audio.limit") + " ");
    advance(3);
    advance(2.05);
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    EXPECT_EQ(alertMessage(), t("form.audio.finishmessage"));
    EXPECT_FALSE(screen->isRecording());
    ASSERT_TRUE(driver->tapAlertAction(t("ui.label.cancel")));
    advance(0.5);
    EXPECT_TRUE(screen->isRecording()) << "recording resumes";
    EXPECT_FALSE(screen->pauseButton()->isSelected());
    advance(2);
    EXPECT_FALSE(screen->recordingCompleted()) << "a limit of 0:00 stops nothing";

    ASSERT_TRUE(driver->tap(*screen->pauseButton()));
    advance(0.5);
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    advance(1);
    EXPECT_FALSE(driver->alert()) << "no question while paused";
    EXPECT_FALSE(root->presentedViewController());
    ASSERT_EQ(delegate->takes.size(), 1u);
    EXPECT_EQ(delegate->takes.front().first, (RecordLimit{0, 4}));
    EXPECT_THAT(recordingFiles(), IsEmpty()) << "the take lives on in what was sent only";
}

TEST_F(AudioRecorderScreenTest, AnUnreadableTakeKeepsTheScreenAndTellsTheDelegate) {
    open({0, 30});
    advance(3);
    advance(1.5);
    // Something else takes the recorder's file place: there is no file to read.
    ASSERT_TRUE(screen->recorder()->soundFileURL());
    const auto file = *screen->recorder()->soundFileURL();
    ASSERT_TRUE(driver->tap(*screen->pauseButton()));
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.done")));
    advance(1);
    EXPECT_EQ(delegate->unreadable, 1);
    EXPECT_TRUE(root->presentedViewController()) << "the screen stays";
    EXPECT_TRUE(delegate->takes.empty());
    std::filesystem::remove(file);
}

TEST_F(AudioRecorderScreenTest, TheToolTipShowsOnlyForACompactForm) {
    toolTip = "Keep it short";
    delegate->mode = FormViewMode::regular;
    open({0, 30}, true);
    EXPECT_FALSE(plexora::Pop::shared()->superview());
    ASSERT_TRUE(
        driver->fireGesture<UIKit::UITapGestureRecognizer>(screen->navigationController()->navigationBar()));
    advance(0.5);
    EXPECT_FALSE(plexora::Pop::shared()->superview());
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(0.5);
    auto question = std::dynamic_pointer_cast<UIKit::UIAlertController>(driver->presentedController());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->preferredStyle(), UIKit::UIAlertControllerStyle::alert)
        << "an alert, not a sheet, on a tablet";
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.discardrecording")));
    advance(1);

    delegate->mode = FormViewMode::compact;
    open({0, 30}, true);
    EXPECT_TRUE(plexora::Pop::shared()->superview());
}

TEST_F(AudioRecorderScreenTest, TheScreenIsFreedOnceItHasGone) {
    open({0, 30});
    advance(4.5);
    std::weak_ptr<plexora::AudioRecorderController> gone = screen;
    std::weak_ptr<plexora::AudioRecordingHandler> engine = screen->recorder();
    screen.reset();
    ASSERT_TRUE(driver->tapBarButton(t("ui.label.cancel")));
    advance(0.5);
    ASSERT_TRUE(driver->tapAlertAction(t("form.label.discardrecording")));
    advance(1);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(engine.expired());
}

}  // namespace audiorecorder
