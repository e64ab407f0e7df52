/*
 * Runs the audio recording screen: a countdown, then a take that can be paused, ended by the
 * person or stopped at the limit, and handed to the delegate. The progress view's countdown starts
 * the recorder, and updatedRecordingDuration then drives the ring, the buttons and the limit. Both
 * bar buttons hold the recording or countdown while their alert is open and release it on cancel.
 * Two flags steer the end: m_recordingCompleted means the limit was reached,
 * m_canSendRecordedAudio that the take goes out as soon as its file is read.
 */
#include "Form/MediaCapture/AudioRecorderController.h"

#include "Extensions/TintButton.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "Form/MediaCapture/RecordingProgressView.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "AVFoundation/AVAudioPlayer.h"
#include "Base/WeakCallback.h"
#include "Foundation/FileManager.h"
#include "Foundation/Timer.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <cmath>

namespace plexora {

AudioRecorderDelegate::~AudioRecorderDelegate() = default;

// Part seconds are dropped: 75.9 seconds gives 1 minute and 15 seconds. Data that no player can be
// made from gives a default RecordLimit.
RecordLimit audioPlayerDuration(const RIRavaRodidirov::Bytes& data) {
    auto player = AVFoundation::AVAudioPlayer::make(data);
    if (!player) return {};
    const auto total = int(std::floor((*player)->duration()));
    return {total / 60, total % 60};
}

AudioRecorderController::AudioRecorderController(RecordLimit recordingLimit,
                                                 std::weak_ptr<AudioRecorderDelegate> delegate)
    : m_delegate(std::move(delegate)), m_recordLimit(recordingLimit) {}

AudioRecorderController::~AudioRecorderController() {
    // Tests the member instead of calling progressView(), which would build the view during
    // destruction. A repeating timer stays scheduled until it is invalidated, even when its owner
    // goes.
    if (m_progressView && m_progressView->countDownTimer) m_progressView->countDownTimer->invalidate();
}

// Made at first use and not in the constructor, because the handler is given a shared pointer to
// this controller.
const std::shared_ptr<AudioRecordingHandler>& AudioRecorderController::recorder() {
    if (!m_recorder)
        m_recorder = AudioRecordingHandler::make(
            std::static_pointer_cast<AudioRecorderController>(sharedController()));
    return m_recorder;
}

const std::shared_ptr<RecordingProgressView>& AudioRecorderController::progressView() {
    if (!m_progressView) {
        m_progressView = UIKit::UIView::make<RecordingProgressView>(246, m_recordLimit);
        // Otherwise the autoresizing mask would add constraints of its own that conflict with
        // those set in viewDidLoad.
        m_progressView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_progressView;
}

const std::shared_ptr<UIKit::UILabel>& AudioRecorderController::recordLimitLabel() {
    if (!m_recordLimitLabel) {
        m_recordLimitLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_recordLimitLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_recordLimitLabel->setFont(FontManager::shared().customFont(12, UIKit::UIFontWeight::regular));
        m_recordLimitLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_recordLimitLabel->setNumberOfLines(0);
        m_recordLimitLabel->setTextColor(FormAudioColorConstants::recordLimitLabelColor());
        m_recordLimitLabel->setText(KQLocalizedString("form.audio.limit") + " " +
                                    m_recordLimit.limitString());
    }
    return m_recordLimitLabel;
}

const std::shared_ptr<TintButton>& AudioRecorderController::pauseButton() {
    if (!m_pauseButton) {
        m_pauseButton = UIKit::UIView::make<TintButton>();
        m_pauseButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_pauseButton->setIsSolid(true);
        // Half of the 66 point side set in viewDidLoad, which makes the button a circle; change
        // the two together.
        m_pauseButton->layer().setCornerRadius(33);
        m_pauseButton->setClipsToBounds(true);
        m_pauseButton->setTintColor(view()->tintColor());
        auto image = [](const char* name) {
            // Template rendering lets the tint colour show in the image; an image that is not
            // found stays null.
            auto found = UIKit::UIImage::named(name, frameworkBundle());
            return found ? found->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr;
        };
        m_pauseButton->setImage(image("ic_audio_pause"), UIKit::UIControlState::normal);
        // Selected means paused, and the microphone then offers to go on. rightBarButtonAction
        // reads this state to tell a paused take.
        m_pauseButton->setImage(image("ic_audio_mic"), UIKit::UIControlState::selected);
        m_pauseButton->setAccessibilityIdentifier("audio_recorder_pause");
        // Stays hidden through the countdown; updatedRecordingDuration shows it once a second has
        // been recorded.
        m_pauseButton->setHidden(true);
        m_pauseButton->addTarget(std::static_pointer_cast<AudioRecorderController>(sharedController()),
                                 &AudioRecorderController::pauseButtonPressed,
                                 UIKit::UIControlEvents::touchUpInside);
    }
    return m_pauseButton;
}

void AudioRecorderController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(FormAudioColorConstants::innerViewBackgroundColor());
    auto self = std::static_pointer_cast<AudioRecorderController>(sharedController());
    auto cancel = cancelItem(self, &AudioRecorderController::leftBarButtonAction);
    m_doneItem = doneItem();
    m_doneItem->setTarget(self, &AudioRecorderController::rightBarButtonAction);
    // There is nothing to finish yet; the item is enabled together with the pause button.
    m_doneItem->setEnabled(false);
    navigationItem().setLeftBarButtonItem(cancel);
    navigationItem().setRightBarButtonItem(m_doneItem);

    root->addSubview(progressView());
    root->addSubview(recordLimitLabel());
    root->addSubview(pauseButton());
    const auto guide = root->safeAreaLayoutGuide();
    const auto& ring = *progressView();
    const auto& limit = *recordLimitLabel();
    const auto& pause = *pauseButton();
    activateConstraints({centersEqual(ring, *root),
                         {limit.topAnchor().constraintEqualTo(ring.bottomAnchor(), 20)},
                         horizontalEdgesEqual(limit, *guide, 20),
                         {pause.centerXAnchor().constraintEqualTo(root->centerXAnchor()),
                          pause.topAnchor().constraintEqualTo(limit.bottomAnchor(), 50)},
                         sizeEqualToConstant(pause, {66, 66})});

    // This controller owns the progress view that holds the callback, so a strong pointer here
    // would keep both alive for good.
    std::weak_ptr<AudioRecorderController> weak = self;
    progressView()->countDownCompletion =
        Base::weakCallback<AudioRecorderController>(weak, [](AudioRecorderController& screen) {
            // Recording begins when the countdown ends, and the recorder is configured before it
            // is started.
            screen.recorder()->configureRecorder();
            screen.recorder()->start();
        });
    startCountDownTimer();
}

void AudioRecorderController::startCountDownTimer() {
    // The ring stores the timer and the timer stores the callback, so the callback must hold the
    // ring weakly to avoid a cycle.
    std::weak_ptr<RecordingProgressView> ring = progressView();
    progressView()->countDownTimer = Foundation::Timer::scheduledTimer(
        1.0, true, Base::weakCallback(ring, [](RecordingProgressView& alive, Foundation::Timer& timer) {
            alive.reduceCountDown(timer);
        }));
}

void AudioRecorderController::stopCountDownTimer() {
    // A reference to the view's own field, so the reset clears it there. Invalidating comes first,
    // since dropping the pointer alone does not unschedule the timer. Calling this with no timer
    // does nothing.
    auto& timer = progressView()->countDownTimer;
    if (timer) timer->invalidate();
    timer.reset();
}

void AudioRecorderController::updatedRecordingDuration(int min, int second) {
    // At 1:00 second is 0 again, but the button and item keep the state they got at 0:01.
    if (second >= 1) {
        m_doneItem->setEnabled(true);
        pauseButton()->setHidden(false);
    }
    progressView()->set(min, second);
    const int limit = m_recordLimit.minutes * 60 + m_recordLimit.seconds;
    // A limit of 0:00 is none: the take runs until the person ends it.
    if (limit > 0 && recorder()->isRecording() && min * 60 + second == limit) {
        // Set before finishing, so the bar buttons treat the take as complete from here on.
        // m_canSendRecordedAudio is not set, so recordingFinished keeps the bytes until the person
        // chooses to use them.
        m_recordingCompleted = true;
        recorder()->finishRecording();
        pauseButton()->setHidden(true);
        recordLimitLabel()->setHidden(true);
    }
}

void AudioRecorderController::pauseButtonPressed() {
    auto& button = *pauseButton();
    // The state is flipped first and then acted on: newly selected pauses, newly unselected starts
    // again.
    button.setSelected(!button.isSelected());
    if (button.isSelected())
        recorder()->pause();
    else
        recorder()->start();
}

// Stops whatever is running while an alert is open. The result tells whether a take was paused
// here and must be passed to releaseRecording; false covers the countdown as well as a take that
// the person had already paused.
bool AudioRecorderController::holdRecording() {
    if (recorder()->isRecording()) {
        pauseButtonPressed();
        return true;
    }
    stopCountDownTimer();
    return false;
}

// Undoes holdRecording. A second press flips the button back and resumes the take; a take the
// person had paused beforehand stays paused.
void AudioRecorderController::releaseRecording(bool wasRecording) {
    if (wasRecording) {
        pauseButtonPressed();
        return;
    }
    // The countdown goes on from where it stopped, and only while it runs.
    if (progressView()->mode() == RecordingProgressView::Mode::starting) startCountDownTimer();
}

void AudioRecorderController::showAlert(const std::string& message,
                                        std::shared_ptr<UIKit::UIAlertAction> first,
                                        std::shared_ptr<UIKit::UIAlertAction> second) {
    // On an iPad an action sheet needs an anchor for its popover, and none is set here, so the
    // alert style is used there.
    auto alert = std::make_shared<UIKit::UIAlertController>(
        std::nullopt, message,
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet);
    alert->addAction(std::move(first));
    alert->addAction(std::move(second));
    present(alert, true);
}

void AudioRecorderController::leftBarButtonAction() {
    bool wasRecording = false;
    std::string message = "form.audio.discard";
    // A completed take has nothing to hold. It shares the discard message with a take that was
    // running; the countdown and a paused take get the cancel message.
    if (!m_recordingCompleted) {
        wasRecording = holdRecording();
        if (!wasRecording) message = "form.audio.cancelmessage";
    }
    std::weak_ptr<AudioRecorderController> weak =
        std::static_pointer_cast<AudioRecorderController>(sharedController());
    auto discard = UIKit::UIAlertAction::make(
        KQLocalizedString("form.label.discardrecording"), UIKit::UIAlertActionStyle::destructive,
        Base::weakCallback(weak, [](AudioRecorderController& self, UIKit::UIAlertAction&) {
            // The flag is set before finishRecording so that it is already in place when the
            // recorder ends the take.
            self.recorder()->shouldStopRecording = true;
            self.recorder()->finishRecording();
            self.dismiss(true);
        }));
    // Copied so that the button's title and its action agree even if the member changes while the
    // alert is open.
    const bool completed = m_recordingCompleted;
    auto keep = UIKit::UIAlertAction::make(
        KQLocalizedString(completed ? "form.audio.userecording" : "ui.label.cancel"),
        UIKit::UIAlertActionStyle::cancel,
        Base::weakCallback(weak,
                           [completed, wasRecording](AudioRecorderController& self, UIKit::UIAlertAction&) {
                               if (completed) return self.sendAndDismiss();
                               self.releaseRecording(wasRecording);
                           }));
    showAlert(KQLocalizedString(message), std::move(discard), std::move(keep));
}

void AudioRecorderController::rightBarButtonAction() {
    // A completed take is sent at once and a paused one is finished without asking. In the
    // remaining case the recording is held and the person has to confirm.
    if (m_recordingCompleted) return sendAndDismiss();
    if (pauseButton()->isSelected()) return finish();
    const bool wasRecording = holdRecording();
    std::weak_ptr<AudioRecorderController> weak =
        std::static_pointer_cast<AudioRecorderController>(sharedController());
    auto finishAction = UIKit::UIAlertAction::make(
        KQLocalizedString("form.audio.finish"), UIKit::UIAlertActionStyle::default_,
        Base::weakCallback(weak,
                           [](AudioRecorderController& self, UIKit::UIAlertAction&) { self.finish(); }));
    auto cancel = UIKit::UIAlertAction::make(
        KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel,
        Base::weakCallback(weak, [wasRecording](AudioRecorderController& self, UIKit::UIAlertAction&) {
            self.releaseRecording(wasRecording);
        }));
    showAlert(KQLocalizedString("form.audio.finishmessage"), std::move(finishAction), std::move(cancel));
}

void AudioRecorderController::finish() {
    // Has to come before finishRecording, because recordingFinished reads the flag to decide
    // whether to send.
    m_canSendRecordedAudio = true;
    recorder()->finishRecording();
}

void AudioRecorderController::recordingFinished(const std::optional<std::string>& fileURL) {
    std::optional<Foundation::Data> contents;
    if (fileURL) contents = Foundation::FileManager::defaultManager().contents(*fileURL);
    if (!contents) {
        // With no file or an unreadable one, the delegate hears of it if the person asked to send
        // the take; after a discard or at the limit nothing is reported.
        if (m_canSendRecordedAudio) {
            if (auto owner = m_delegate.lock()) owner->audioControllerDidFailToReadRecording(*this);
        }
        return;
    }
    // Kept as a member because a take stopped by the limit waits here until sendAndDismiss is
    // called from a button.
    m_recordedAudio = contents->vector();
    if (m_canSendRecordedAudio) sendAndDismiss();
}

void AudioRecorderController::sendAndDismiss() {
    // The take is handed over once the screen has gone, so whatever the
    // delegate shows next (the size alert) has the form to show on.
    auto self = std::static_pointer_cast<AudioRecorderController>(sharedController());
    // The strong self keeps the controller and its bytes alive until the dismissal completes. The
    // length is measured from the bytes, not taken from the ring. With no bytes or no delegate,
    // the screen just closes.
    dismiss(true, [self] {
        auto owner = self->m_delegate.lock();
        if (owner && self->m_recordedAudio)
            owner->audioController(*self, audioPlayerDuration(*self->m_recordedAudio),
                                   *self->m_recordedAudio);
    });
}

void AudioRecorderController::recordingInterrupted() {}
void AudioRecorderController::recordingResumed() {}

}  // namespace plexora
