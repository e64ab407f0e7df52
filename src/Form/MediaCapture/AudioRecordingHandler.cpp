#include "Form/MediaCapture/AudioRecordingHandler.h"

#include "RIRavaRodidirov/Plexora.h"

#include "AVFoundation/AVAudioSession.h"
#include "AVFoundation/AVComposition.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/FileManager.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Timer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace plexora {

AudioRecordingHandlerDelegate::~AudioRecordingHandlerDelegate() = default;

namespace {

void audioDebug(const std::string& text) {
    RIRavaRodidirov::printOnDebug(text);
}

// The shared session in the category, made active; a failure is only logged.
void activateAudioSession(const std::string& category, unsigned options) {
    auto& session = *AVFoundation::AVAudioSession::sharedInstance();
    if (auto set = session.setCategory(category, AVFoundation::AVAudioSessionModeDefault, options); !set)
        audioDebug("could not set session category " + set.error()->localizedDescription());
    if (auto active = session.setActive(true); !active)
        audioDebug("could not make session active " + active.error()->localizedDescription());
}

std::string recordingSegmentName() {
    Foundation::DateFormatter format;
    format.setDateFormat("yyyy-MM-dd-HH-mm-ss");
    return "recording-" + format.string(Foundation::Date::now()) + ".m4a";
}

}  // namespace

std::shared_ptr<AudioRecordingHandler> AudioRecordingHandler::make(
    std::weak_ptr<AudioRecordingHandlerDelegate> delegate) {
    return std::make_shared<AudioRecordingHandler>(std::move(delegate));
}

AudioRecordingHandler::AudioRecordingHandler(std::weak_ptr<AudioRecordingHandlerDelegate> delegate)
    : delegate(std::move(delegate)) {}

AudioRecordingHandler::~AudioRecordingHandler() {
    if (m_meterTimer) m_meterTimer->invalidate();
    Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
    // A take still being recorded or joined is never reported: its files go too.
    std::error_code ignored;
    for (const auto& file : m_joinedFiles) std::filesystem::remove(file, ignored);
    for (const auto& file : m_recordings) std::filesystem::remove(file, ignored);
}

void AudioRecordingHandler::reportTake(const std::optional<std::string>& file,
                                       const std::vector<std::string>& takeFiles) {
    if (auto owner = delegate.lock()) owner->recordingFinished(file);
    std::error_code ignored;
    for (const auto& used : takeFiles) std::filesystem::remove(used, ignored);
    if (file) {
        std::filesystem::remove(*file, ignored);
        std::erase(m_joinedFiles, *file);
    }
}

const AVFoundation::AVAudioRecorderSettings& AudioRecordingHandler::recorderSettings() {
    static const AVFoundation::AVAudioRecorderSettings settings{
        .formatID = AVFoundation::kAudioFormatAppleLossless,
        .encoderAudioQuality = AVFoundation::AVAudioQualityMax,
        .encoderBitRate = 32000,
        .numberOfChannels = 2,
        .sampleRate = 44100.0,
    };
    return settings;
}

void AudioRecordingHandler::configureRecorder() {
    setSessionPlayback();
    setupObservers();
}

void AudioRecordingHandler::start() {
    audioDebug("start()");
    if (m_recorder && m_recorder->isRecording()) {
        audioDebug("pausing");
        m_recorder->pause();
        return;
    }
    audioDebug(m_recorder ? "recording" : "recording. recorder nil");
    recordWithPermission(m_recorder == nullptr);
}

void AudioRecordingHandler::pause() {
    audioDebug("pausing");
    if (m_recorder) m_recorder->pause();
}

bool AudioRecordingHandler::isRecording() const {
    return m_recorder && m_recorder->isRecording();
}

void AudioRecordingHandler::setSessionPlayback() {
    audioDebug("setSessionPlayback()");
    activateAudioSession(AVFoundation::AVAudioSessionCategoryPlayback,
                         AVFoundation::AVAudioSessionCategoryOptionDefaultToSpeaker);
}

void AudioRecordingHandler::setSessionPlayAndRecord() {
    audioDebug("setSessionPlayAndRecord()");
    activateAudioSession(AVFoundation::AVAudioSessionCategoryRecord, 0);
}

void AudioRecordingHandler::setupObservers() {
    audioDebug("setupObservers()");
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Once per handler, however often the screen configures it.
    center.removeObserver(
        Foundation::ObjectIdentity(this),
        Foundation::Notification::Name(AVFoundation::AVAudioSessionInterruptionNotification));
    center.addObserver(weak_from_this(),
                       Foundation::Notification::Name(AVFoundation::AVAudioSessionInterruptionNotification),
                       Foundation::ObjectIdentity(AVFoundation::AVAudioSession::sharedInstance()),
                       &AudioRecordingHandler::handleInterruption);
}

void AudioRecordingHandler::recordWithPermission(bool setup) {
    audioDebug("recordWithPermission(_:)");
    auto& session = *AVFoundation::AVAudioSession::sharedInstance();
    std::weak_ptr<AudioRecordingHandler> weak = weak_from_this();
    session.requestRecordPermission([weak, setup](bool granted) {
        if (!granted) {
            audioDebug("Permission to record not granted");
            return;
        }
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(weak, [weak, setup](AudioRecordingHandler& self) {
                audioDebug("Permission to record granted");
                self.setSessionPlayAndRecord();
                if (setup) self.setupRecorder();
                if (!self.m_recorder) return;
                self.m_recorder->record();
                if (self.m_meterTimer) self.m_meterTimer->invalidate();
                self.m_meterTimer = Foundation::Timer::scheduledTimer(
                    0.1, true, Base::weakCallback(weak, [](AudioRecordingHandler& alive, Foundation::Timer&) {
                        alive.updateAudioMeter();
                    }));
            }));
    });
    if (session.recordPermission() == AVFoundation::AVAudioSessionRecordPermission::denied)
        audioDebug("permission denied");
}

void AudioRecordingHandler::setupRecorder() {
    audioDebug("setupRecorder()");
    const auto documents = Foundation::FileManager::defaultManager()
                               .urls(Foundation::SearchPathDirectory::documentDirectory)
                               .front();
    auto url = (std::filesystem::path(documents) / recordingSegmentName()).string();
    // Two segments begun within one second would share the name, and the
    // second would overwrite the first: the later one gets a number.
    for (int copy = 1; std::find(m_recordings.begin(), m_recordings.end(), url) != m_recordings.end();
         ++copy) {
        auto name = recordingSegmentName();
        name.insert(name.size() - 4, "-" + std::to_string(copy));
        url = (std::filesystem::path(documents) / name).string();
    }
    m_soundFileURL = url;
    m_recordings.push_back(url);
    audioDebug("writing to soundfile url: '" + url + "'");
    auto made = AVFoundation::AVAudioRecorder::make(url, recorderSettings());
    if (!made) {
        m_recorder.reset();
        audioDebug(made.error()->localizedDescription());
        return;
    }
    m_recorder = *made;
    m_recorder->delegate = weak_from_this();
    m_recorder->setMeteringEnabled(true);
    m_recorder->prepareToRecord();
}

void AudioRecordingHandler::updateAudioMeter() {
    if (!m_recorder || !m_recorder->isRecording()) return;
    const double total = m_recorder->currentTime() + m_intervalTimeElapsed;
    const int minutes = int(std::floor(total / 60));
    const int seconds = int(std::floor(std::fmod(total, 60)));
    if (auto owner = delegate.lock()) owner->updatedRecordingDuration(minutes, seconds);
    // The report may have finished the take (the record limit).
    if (m_recorder) m_recorder->updateMeters();
}

void AudioRecordingHandler::handleInterruption(const Foundation::Notification& notification) {
    audioDebug("handleInterruption(_:)");
    const auto* type = notification.value(AVFoundation::AVAudioSessionInterruptionTypeKey);
    const auto* raw = type ? type->asInteger() : nullptr;
    if (!raw) return;
    if (*raw == std::int64_t(AVFoundation::AVAudioSessionInterruptionType::began)) {
        if (!m_recorder) return;
        m_preInterruptionDuration += m_recorder->currentTime();
        // This recorder never reports a finish: the take goes on in a new segment.
        m_recorder->delegate.reset();
        audioDebug("pausing");
        m_recorder->pause();
        if (auto owner = delegate.lock()) owner->recordingInterrupted();
        return;
    }
    if (*raw != std::int64_t(AVFoundation::AVAudioSessionInterruptionType::ended)) return;
    const auto* option = notification.value(AVFoundation::AVAudioSessionInterruptionOptionKey);
    const auto* options = option ? option->asInteger() : nullptr;
    if (!options || !(*options & AVFoundation::AVAudioSessionInterruptionOptionShouldResume)) return;
    m_intervalTimeElapsed = m_preInterruptionDuration;
    setupRecorder();
    start();
    if (auto owner = delegate.lock()) owner->recordingResumed();
}

void AudioRecordingHandler::finishRecording(std::function<void(bool deactivated)> completion) {
    m_shouldFinishRecording = true;
    audioDebug("finishRecording(completion:)");
    // Stopping reports the take through the recorder's finish callback.
    if (auto recorder = m_recorder) recorder->stop();
    if (m_meterTimer) m_meterTimer->invalidate();
    m_meterTimer.reset();
    auto deactivated = AVFoundation::AVAudioSession::sharedInstance()->setActive(false);
    if (!deactivated) {
        audioDebug("could not make session inactive " + deactivated.error()->localizedDescription());
        if (completion) completion(false);
        return;
    }
    m_preInterruptionDuration = 0;
    m_intervalTimeElapsed = 0;
    Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
    m_recorder.reset();
    if (completion) completion(true);
}

void AudioRecordingHandler::audioRecorderDidFinishRecording(AVFoundation::AVAudioRecorder&,
                                                            bool successfully) {
    if (shouldStopRecording) {
        // A discarded take leaves no file behind.
        std::error_code ignored;
        for (const auto& file : m_recordings) std::filesystem::remove(file, ignored);
        m_recordings.clear();
        return;
    }
    if (!m_shouldFinishRecording) return;
    m_shouldFinishRecording = false;
    audioDebug("audioRecorderDidFinishRecording(_:successfully:)");
    audioDebug(std::string("finished playing ") + (successfully ? "true" : "false"));
    if (m_recordings.size() >= 2) {
        // A file of its own for every join: an export fails on a file that
        // is there already, such as one a join before left.
        static unsigned joins = 0;
        const std::string output =
            (std::filesystem::path(Foundation::FileManager::defaultManager().temporaryDirectory()) /
             ("temp-" + std::to_string(++joins) + ".m4a"))
                .string();
        m_joinedFiles.push_back(output);
        std::weak_ptr<AudioRecordingHandler> weak = weak_from_this();
        appendAudiosAtURLs(m_recordings, output,
                           [weak, segments = m_recordings](bool success, std::optional<std::string> url) {
                               std::error_code ignored;
                               auto self = weak.lock();
                               if (!self) {
                                   for (const auto& file : segments) std::filesystem::remove(file, ignored);
                                   if (url) std::filesystem::remove(*url, ignored);
                                   return;
                               }
                               if (success && url) self->m_soundFileURL = url;
                               self->reportTake(success ? url : std::nullopt, segments);
                           });
        m_recordings.clear();
        return;
    }
    if (m_recordings.size() == 1) {
        m_soundFileURL = m_recordings.front();
        const auto take = std::exchange(m_recordings, {});
        reportTake(m_soundFileURL, take);
    }
}

void AudioRecordingHandler::audioRecorderEncodeErrorDidOccur(AVFoundation::AVAudioRecorder&,
                                                             const Base::Error& error) {
    audioDebug("audioRecorderEncodeErrorDidOccur(_:error:) " + (error ? error->localizedDescription() : ""));
}

void AudioRecordingHandler::appendAudiosAtURLs(
    const std::vector<std::string>& urls, const std::string& output,
    std::function<void(bool, std::optional<std::string>)> completion) {
    if (urls.empty()) return;
    auto onMain = [completion](bool success, std::optional<std::string> url) {
        Dispatch::DispatchQueue::main().async([completion, success, url = std::move(url)] {
            if (completion) completion(success, url);
        });
    };
    auto composition = std::make_shared<AVFoundation::AVMutableComposition>();
    auto track = composition->addMutableTrack(AVFoundation::AVMediaTypeAudio, 0);
    for (std::size_t i = 0; i < urls.size(); ++i) {
        const AVFoundation::AVURLAsset asset(urls[i]);
        if (!track || asset.audioTracks().empty()) return onMain(false, std::nullopt);
        const double at = i == 0 ? 0 : track->duration();
        if (!track->insertTimeRange(0, asset.duration(), asset.audioTracks().front(), at))
            return onMain(false, std::nullopt);
    }
    auto exporter =
        AVFoundation::AVAssetExportSession::make(composition, AVFoundation::AVAssetExportPresetAppleM4A);
    if (!exporter) return onMain(false, std::nullopt);
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    exporter->outputURL = output;
    exporter->outputFileType = AVFoundation::AVFileTypeAppleM4A;
    exporter->exportAsynchronously([exporter, onMain] {
        const bool completed = exporter->status() == AVFoundation::AVAssetExportSessionStatus::completed;
        // A failed export leaves no part of a file behind.
        std::error_code ignoredError;
        if (!completed && exporter->outputURL) std::filesystem::remove(*exporter->outputURL, ignoredError);
        onMain(completed, exporter->outputURL);
    });
}

}  // namespace plexora
