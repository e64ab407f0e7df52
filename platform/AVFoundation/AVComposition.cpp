/*
 * Joins ranges of audio files into one new file by copying packets. AVURLAsset finds a file's
 * audio streams, and insertTimeRange notes which seconds of them go where without reading the
 * file. The export session then walks the pieces of the composition's first track, in the order
 * they were inserted, on a background queue. It opens each source again by its path, so the
 * sources must still be there at that time.
 */
#include "AVFoundation/AVComposition.h"

#include "Dispatch/DispatchQueue.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "AVFoundation/FFmpegOwners.h"

#include <cmath>
#include <filesystem>

namespace AVFoundation {

namespace {

Base::Error compositionError(std::string why) {
    return Base::makeError<Base::GenericError>(std::move(why));
}

ffmpeg::Input openJoinInput(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return nullptr;
    ffmpeg::Input input(context);
    if (avformat_find_stream_info(context, nullptr) < 0) return nullptr;
    return input;
}

// Takes the stream's own length first: 441000 ticks of 1/44100 s make 10 s. Without one it uses
// the container's length, counted in microseconds, and with neither it gives 0.
double streamSeconds(const AVFormatContext& context, const AVStream& stream) {
    if (stream.duration != AV_NOPTS_VALUE && stream.duration >= 0)
        return double(stream.duration) * av_q2d(stream.time_base);
    if (context.duration != AV_NOPTS_VALUE && context.duration >= 0)
        return double(context.duration) / AV_TIME_BASE;
    return 0;
}

}  // namespace

AVURLAsset::AVURLAsset(std::string path) : m_path(std::move(path)) {
    auto input = openJoinInput(m_path);
    if (!input) return;
    if (input->duration != AV_NOPTS_VALUE && input->duration >= 0)
        m_duration = double(input->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream& stream = *input->streams[i];
        if (stream.codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
        const double seconds = streamSeconds(*input, stream);
        // The index counts all streams of the file, not just the audio ones, because the export
        // looks the stream up by it.
        m_audioTracks.push_back({m_path, int(i), seconds});
        m_duration = std::max(m_duration, seconds);
    }
}

Base::Expected<Base::Unit, Base::Error> AVMutableCompositionTrack::insertTimeRange(double start,
                                                                                   double duration,
                                                                                   const AVAssetTrack& of,
                                                                                   double at) {
    // The negated comparisons also refuse NaN. A tenth of a second over is let through: for a 10 s
    // track, 4 + 6.05 passes and 4 + 6.2 does not.
    if (!(start >= 0) || !(duration >= 0) || !(at >= 0) || start + duration > of.duration + 0.1)
        return Base::makeUnexpected(compositionError("The range lies outside the track."));
    m_pieces.push_back({of, start, duration, at});
    return Base::Unit{};
}

double AVMutableCompositionTrack::duration() const {
    double end = 0;
    for (const auto& piece : m_pieces) end = std::max(end, piece.at + piece.duration);
    return end;
}

std::shared_ptr<AVMutableCompositionTrack> AVMutableComposition::addMutableTrack(const std::string& mediaType,
                                                                                 int) {
    if (mediaType != AVMediaTypeAudio) return nullptr;
    m_tracks.push_back(std::make_shared<AVMutableCompositionTrack>());
    return m_tracks.back();
}

std::shared_ptr<AVAssetExportSession> AVAssetExportSession::make(
    std::shared_ptr<const AVMutableComposition> asset, const std::string& presetName) {
    if (!asset || presetName != AVAssetExportPresetAppleM4A) return nullptr;
    return std::make_shared<AVAssetExportSession>(std::move(asset), presetName);
}

AVAssetExportSession::AVAssetExportSession(std::shared_ptr<const AVMutableComposition> asset,
                                           std::string presetName)
    : m_asset(std::move(asset)), m_preset(std::move(presetName)) {}

void AVAssetExportSession::exportAsynchronously(std::function<void()> completion) {
    m_status = AVAssetExportSessionStatus::waiting;
    // The captured pointer keeps the session alive while the work runs. The completion is called
    // after a failure too, so callers must look at status().
    Dispatch::DispatchQueue::global().async([self = shared_from_this(), completion = std::move(completion)] {
        self->run();
        if (completion) completion();
    });
}

void AVAssetExportSession::run() {
    m_status = AVAssetExportSessionStatus::exporting;
    auto fail = [this](std::string why) {
        m_error = compositionError(std::move(why));
        m_status = AVAssetExportSessionStatus::failed;
    };
    if (!outputURL || outputFileType != AVFileTypeAppleM4A) return fail("No output file of a known type.");
    if (m_asset->tracks().empty() || m_asset->tracks().front()->pieces().empty())
        return fail("The composition is empty.");
    const auto& pieces = m_asset->tracks().front()->pieces();
    // As on the platform, an export never writes over a file.
    std::error_code ignored;
    // Checked before avio_open, which would empty an existing file.
    if (std::filesystem::exists(*outputURL, ignored)) return fail("Cannot Save: the file already exists.");

    AVFormatContext* made = nullptr;
    if (avformat_alloc_output_context2(&made, nullptr, "ipod", outputURL->c_str()) < 0 || !made)
        return fail("No MPEG-4 audio writer.");
    ffmpeg::Output output(made);
    AVStream* target = nullptr;
    ffmpeg::Packet packet(av_packet_alloc());
    if (!packet) return fail("Out of memory.");
    for (const auto& piece : pieces) {
        auto input = openJoinInput(piece.track.path);
        if (!input || piece.track.streamIndex >= int(input->nb_streams))
            return fail("A piece cannot be read.");
        const AVStream& from = *input->streams[piece.track.streamIndex];
        // The stream and header are made from the first piece, as the muxer needs the codec's
        // parameters before any packet.
        if (!target) {
            target = avformat_new_stream(output.get(), nullptr);
            if (!target || avcodec_parameters_copy(target->codecpar, from.codecpar) < 0)
                return fail("The audio cannot be copied.");
            // A tag from the source's container may not suit this one; zero lets the muxer choose.
            target->codecpar->codec_tag = 0;
            target->time_base = from.time_base;
            if (avio_open(&output->pb, outputURL->c_str(), AVIO_FLAG_WRITE) < 0)
                return fail("The output file cannot be written.");
            if (avformat_write_header(output.get(), nullptr) < 0)
                return fail("The audio does not fit the file.");
        } else if (from.codecpar->codec_id != target->codecpar->codec_id ||
                   from.codecpar->sample_rate != target->codecpar->sample_rate) {
            // One header describes all packets, so later pieces must match the first in codec and
            // sample rate.
            return fail("The pieces differ in format.");
        }
        const AVRational base = from.time_base;
        // With ticks of 1/44100 s in both files, start 1, duration 2 and at 5 give first 44100 and
        // last 132300. The shift is 176400 ticks, so the packet at 44100 lands at 220500, which is
        // 5 s.
        const auto first = std::int64_t(std::llround(piece.start / av_q2d(base)));
        const auto last = std::int64_t(std::llround((piece.start + piece.duration) / av_q2d(base)));
        // Read after avformat_write_header, which may have changed it.
        const AVRational out = target->time_base;
        const auto shift = av_rescale_q(std::llround((piece.at - piece.start) / av_q2d(base)), base, out);
        while (av_read_frame(input.get(), packet.get()) >= 0) {
            // Packets are taken whole by their start time, so cuts fall on packet borders. The end
            // is exclusive, which keeps adjoining ranges from copying a packet twice.
            const bool ours = packet->stream_index == piece.track.streamIndex &&
                              packet->pts != AV_NOPTS_VALUE && packet->pts >= first && packet->pts < last;
            if (!ours) {
                av_packet_unref(packet.get());
                continue;
            }
            av_packet_rescale_ts(packet.get(), base, out);
            packet->pts += shift;
            // Audio packets decode in the order they play, so both stamps can be equal.
            packet->dts = packet->pts;
            packet->stream_index = target->index;
            packet->pos = -1;
            // A successful write takes over the packet's data and leaves it blank for the next
            // read, so only skipped packets need av_packet_unref.
            if (av_interleaved_write_frame(output.get(), packet.get()) < 0)
                return fail("Writing the audio failed.");
        }
    }
    // The trailer completes the file's index, so success is reported only after it.
    if (av_write_trailer(output.get()) < 0) return fail("The output file cannot be finished.");
    m_status = AVAssetExportSessionStatus::completed;
}

}  // namespace AVFoundation
