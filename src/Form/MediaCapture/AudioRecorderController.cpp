#include "Form/MediaCapture/AudioRecorderController.h"

#include "PluginController/NavigationBarPopProtocol.h"
#include "Utilities/Translator.h"

#include "AVFoundation/AVAsset.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/Timer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

#include <cstdio>

namespace plexora {

AudioRecorderDelegate::~AudioRecorderDelegate() = default;

AudioRecorderController::AudioRecorderController(RecordLimit recordingLimit,
                                                 std::weak_ptr<AudioRecorderDelegate> delegate)
    : m_recordingLimit(recordingLimit), m_delegate(std::move(delegate)) {}

AudioRecorderController::~AudioRecorderController() {
    if (m_timer) m_timer->invalidate();
}

bool AudioRecorderController::isRecording() const {
    return m_timer != nullptr;
}

void AudioRecorderController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(UIKit::UIColor::systemGroupedBackground());
    m_limitLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_elapsedLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_recordButton = UIKit::UIButton::button(UIKit::UIButtonType::system);
    for (const std::shared_ptr<UIKit::UIView>& part :
         {std::static_pointer_cast<UIKit::UIView>(m_limitLabel),
          std::static_pointer_cast<UIKit::UIView>(m_elapsedLabel),
          std::static_pointer_cast<UIKit::UIView>(m_recordButton)}) {
        part->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(part);
    }
    m_limitLabel->setText(m_recordingLimit.limitString());
    auto self = std::static_pointer_cast<AudioRecorderController>(sharedController());
    m_recordButton->addTarget(self, &AudioRecorderController::toggleRecording,
                              UIKit::UIControlEvents::touchUpInside);
    const auto guide = root->safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({
        m_limitLabel->topAnchor().constraintEqualTo(guide->topAnchor(), 20),
        m_limitLabel->centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
        m_elapsedLabel->centerYAnchor().constraintEqualTo(guide->centerYAnchor()),
        m_elapsedLabel->centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
        m_recordButton->topAnchor().constraintEqualTo(m_elapsedLabel->bottomAnchor(), 20),
        m_recordButton->centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
    });

    auto doneItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"),
                                                      UIKit::UIBarButtonItemStyle::done);
    doneItem->setTarget(self, &AudioRecorderController::done);
    auto cancelItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                        UIKit::UIBarButtonItemStyle::plain);
    cancelItem->setTarget(self, &AudioRecorderController::cancel);
    navigationItem().setRightBarButtonItem(doneItem);
    navigationItem().setLeftBarButtonItem(cancelItem);
    refresh();
}

void AudioRecorderController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    if (!toolTip) return;
    auto owner = m_delegate.lock();
    if (owner && owner->viewMode() == FormViewMode::regular) return;
    showPop(*this, toolTip, toolTipDuration);
}

void AudioRecorderController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (m_timer) stopRecording();
    if (toolTip) hidePop();
}

void AudioRecorderController::refresh() {
    if (!m_recordButton) return;
    m_recordButton->setTitle(
        KQLocalizedString(isRecording() ? "form.audio.recorder.stop" : "form.audio.recorder.record"));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", m_elapsed / 60, m_elapsed % 60);
    m_elapsedLabel->setText(text);
}

void AudioRecorderController::toggleRecording() {
    if (isRecording())
        stopRecording();
    else
        startRecording();
}

void AudioRecorderController::startRecording() {
    // A new take replaces the last one only once it is stopped.
    m_elapsed = 0;
    std::weak_ptr<AudioRecorderController> weak =
        std::static_pointer_cast<AudioRecorderController>(sharedController());
    m_timer = Foundation::Timer::scheduledTimer(1.0, true, [weak](Foundation::Timer&) {
        if (auto self = weak.lock()) self->tick();
    });
    refresh();
}

void AudioRecorderController::tick() {
    ++m_elapsed;
    const int limit = m_recordingLimit.minutes * 60 + m_recordingLimit.seconds;
    // A take that has reached the limit ends; 0 allows any length.
    if (limit > 0 && m_elapsed >= limit) return stopRecording();
    refresh();
}

void AudioRecorderController::stopRecording() {
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
    // The simulated microphone's take is the file it was given.
    const auto& source = UIKit::PlatformSettings::current().microphoneRecording;
    if (source) {
        if (auto bytes = Foundation::FileManager::defaultManager().contents(*source))
            m_recording = bytes->vector();
    }
    refresh();
}

void AudioRecorderController::done() {
    if (isRecording()) stopRecording();
    // The take is handed over once the screen has gone, so whatever the
    // delegate shows next (the size alert) has the form to show on.
    std::optional<RecordLimit> length;
    if (m_recording) {
        // The length comes from the recorded file; a file whose length
        // cannot be read is no recording.
        const auto seconds = AVFoundation::duration(*m_recording);
        if (seconds) length = RecordLimit::fromDuration(*seconds);
    }
    auto self = std::static_pointer_cast<AudioRecorderController>(sharedController());
    dismiss(true, [self, length] {
        auto owner = self->m_delegate.lock();
        if (owner && length && self->m_recording) owner->audioController(*self, *length, *self->m_recording);
    });
}

void AudioRecorderController::cancel() {
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
    dismiss(true);
}

}  // namespace plexora
