/*
 * Turns elapsed clock time into an audio file. No sound is captured while recording runs: the
 * recorder keeps the seconds of finished spans and the start of the current one. Both pause and
 * stop write the whole file anew, either through writeTone, which encodes a sine wave of that
 * length with FFmpeg, or by copying the file named in the platform settings. The delegate is held
 * weakly, so it may be gone when there is something to report.
 */
#include "AVFoundation/AVAudioRecorder.h"

#include "Foundation/Clock.h"
#include "UIKit/PlatformSettings.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include "AVFoundation/FFmpegOwners.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace AVFoundation {

AVAudioRecorderDelegate::~AVAudioRecorderDelegate() = default;
void AVAudioRecorderDelegate::audioRecorderEncodeErrorDidOccur(AVAudioRecorder&, const Base::Error&) {}

namespace {

Base::Unexpected<Base::Error> toneFailure(std::string why) {
    return Base::makeUnexpected(Base::makeError<Base::GenericError>(std::move(why)));
}

// AV_CODEC_ID_NONE stands for an unknown format: make refuses it, and writeTone finds no encoder
// for it.
AVCodecID toneCodec(std::uint32_t formatID) {
    if (formatID == kAudioFormatAppleLossless) return AV_CODEC_ID_ALAC;
    if (formatID == kAudioFormatMPEG4AAC) return AV_CODEC_ID_AAC;
    return AV_CODEC_ID_NONE;
}

double clockUptime() {
    return Foundation::currentClock()->uptime();
}

}  // namespace

Base::Expected<Base::Unit, Base::Error> writeTone(const std::string& path, double seconds,
                                                  const AVAudioRecorderSettings& settings) {
    av_log_set_level(AV_LOG_QUIET);
    const AVCodec* codec = avcodec_find_encoder(toneCodec(settings.formatID));
    if (!codec) return toneFailure("no encoder for the audio format");
    AVFormatContext* made = nullptr;
    if (avformat_alloc_output_context2(&made, nullptr, "ipod", path.c_str()) < 0 || !made)
        return toneFailure("no MPEG-4 audio writer");
    ffmpeg::Output output(made);
    ffmpeg::Codec encoder(avcodec_alloc_context3(codec));
    if (!encoder) return toneFailure("out of memory");
    const int rate = int(settings.sampleRate);
    const int channels = std::clamp(settings.numberOfChannels, 1, 2);
    encoder->sample_rate = rate;
    encoder->sample_fmt = codec->id == AV_CODEC_ID_ALAC ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&encoder->ch_layout, channels);
    encoder->time_base = AVRational{1, rate};
    if (codec->id != AV_CODEC_ID_ALAC) encoder->bit_rate = settings.encoderBitRate;
    // Such a container keeps the codec's setup data in its header and not in the packets; the
    // encoder must know this before it is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0) return toneFailure("the encoder cannot start");
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0)
        return toneFailure("no audio stream");
    stream->time_base = encoder->time_base;
    if (avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return toneFailure("the file cannot be written");
    if (avformat_write_header(output.get(), nullptr) < 0) return toneFailure("the header cannot be written");

    ffmpeg::Packet packet(av_packet_alloc());
    ffmpeg::Frame frame(av_frame_alloc());
    if (!packet || !frame) return toneFailure("out of memory");
    // Moves finished packets to the file until the encoder wants more input or has ended; false
    // means a write failed. Timestamps are rescaled because avformat_write_header may have
    // replaced the stream's time base.
    auto drain = [&]() -> bool {
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(output.get(), packet.get()) < 0) return false;
        }
        return true;
    };
    // Half a second at 44100 Hz gives 22050 samples; with frames of 4096 the loop sends five full
    // frames and a last one of 1570. Negative seconds count as zero.
    const std::int64_t total = std::llround(std::max(0.0, seconds) * rate);
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 4096;
    for (std::int64_t at = 0; at < total; at += frameSize) {
        const int count = int(std::min<std::int64_t>(frameSize, total - at));
        // The encoder may still hold the previous buffer, so each pass lets go of it and gets a
        // new one. The call also clears the frame's fields, which is why they are set again.
        av_frame_unref(frame.get());
        frame->nb_samples = count;
        frame->format = encoder->sample_fmt;
        frame->sample_rate = rate;
        av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0) return toneFailure("out of memory");
        for (int channel = 0; channel < channels; ++channel) {
            // The phase comes from the absolute sample index at + i, so the wave runs on unbroken
            // across frames. Its peak of 0.2 becomes 6553 in 16-bit samples.
            for (int i = 0; i < count; ++i) {
                // A quiet 440 Hz tone.
                const double value = 0.2 * std::sin(2 * std::numbers::pi * 440.0 * double(at + i) / rate);
                if (encoder->sample_fmt == AV_SAMPLE_FMT_S16P)
                    reinterpret_cast<std::int16_t*>(frame->data[channel])[i] = std::int16_t(value * 32767);
                else
                    reinterpret_cast<float*>(frame->data[channel])[i] = float(value);
            }
        }
        frame->pts = at;
        if (avcodec_send_frame(encoder.get(), frame.get()) < 0 || !drain())
            return toneFailure("encoding failed");
    }
    // A null frame tells the encoder that the input has ended; packets it still holds must be
    // drained before the trailer is written.
    avcodec_send_frame(encoder.get(), nullptr);
    if (!drain()) return toneFailure("encoding failed");
    if (av_write_trailer(output.get()) < 0) return toneFailure("the file cannot be finished");
    return Base::Unit{};
}

Base::Expected<std::shared_ptr<AVAudioRecorder>, Base::Error> AVAudioRecorder::make(
    std::string path, AVAudioRecorderSettings settings) {
    std::error_code error;
    // A bare file name has an empty parent path, which is no directory, so it is refused too.
    const auto folder = std::filesystem::path(path).parent_path();
    if (!std::filesystem::is_directory(folder, error))
        return toneFailure("The operation couldn't be completed: no folder at " + folder.string());
    if (toneCodec(settings.formatID) == AV_CODEC_ID_NONE)
        return toneFailure("The operation couldn't be completed: unknown audio format");
    return std::make_shared<AVAudioRecorder>(std::move(path), settings);
}

AVAudioRecorder::AVAudioRecorder(std::string path, AVAudioRecorderSettings settings)
    : m_path(std::move(path)), m_settings(settings) {}

AVAudioRecorder::~AVAudioRecorder() = default;

bool AVAudioRecorder::prepareToRecord() {
    return !m_stopped;
}

bool AVAudioRecorder::record() {
    if (m_stopped) {
        // Recording after a stop starts the file again.
        m_stopped = false;
        m_recorded = 0;
    }
    // A call while already recording keeps the running start time. A start of -1 marks a recorder
    // that is not running, so uptime must not be negative.
    if (!isRecording()) m_recordingSince = clockUptime();
    return true;
}

double AVAudioRecorder::currentTime() const {
    if (m_stopped) return 0;
    return m_recorded + (isRecording() ? clockUptime() - m_recordingSince : 0);
}

void AVAudioRecorder::pause() {
    if (!isRecording()) return;
    // currentTime must be read before the start is cleared, or the running span is lost: 2 s kept,
    // started at 10, now 13, gives 5.
    m_recorded = currentTime();
    m_recordingSince = -1;
    writeFile();
}

void AVAudioRecorder::stop() {
    if (m_stopped) return;
    m_recorded = currentTime();
    m_recordingSince = -1;
    const bool written = writeFile();
    // Set before the finish call, so a delegate that asks there gets a currentTime of 0, and
    // record begins a new file.
    m_stopped = true;
    // Keeps the recorder alive even if the delegate drops the last other reference. This needs a
    // recorder owned by a shared_ptr, as make returns.
    auto self = shared_from_this();
    if (auto owner = delegate.lock()) owner->audioRecorderDidFinishRecording(*self, written);
}

bool AVAudioRecorder::writeFile() {
    // A microphone given a file hears that file; otherwise the tone.
    const auto& heard = UIKit::PlatformSettings::current().microphoneRecording;
    if (heard) {
        std::error_code error;
        std::filesystem::copy_file(*heard, m_path, std::filesystem::copy_options::overwrite_existing, error);
        if (!error) return true;
        if (auto owner = delegate.lock())
            owner->audioRecorderEncodeErrorDidOccur(*this,
                                                    Base::makeError<Base::GenericError>(error.message()));
        return false;
    }
    auto written = writeTone(m_path, m_recorded, m_settings);
    if (written) return true;
    if (auto owner = delegate.lock()) owner->audioRecorderEncodeErrorDidOccur(*this, written.error());
    return false;
}

}  // namespace AVFoundation
