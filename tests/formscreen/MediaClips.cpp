#include "MediaClips.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
}

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace mediaclips {

namespace {

struct ClipOutput {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~ClipOutput() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

bool drain(ClipOutput& out, AVCodecContext* codec, AVStream* stream) {
    while (true) {
        const int got = avcodec_receive_packet(codec, out.packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        av_packet_rescale_ts(out.packet, codec->time_base, stream->time_base);
        out.packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out.format, out.packet) < 0) return false;
    }
}

}  // namespace

std::optional<std::string> writeClip(const std::string& path, const Clip& clip) {
    av_log_set_level(AV_LOG_QUIET);
    ClipOutput out;
    if (avformat_alloc_output_context2(&out.format, nullptr, clip.container.c_str(), path.c_str()) < 0)
        return "no writer for " + clip.container;
    out.packet = av_packet_alloc();
    out.frame = av_frame_alloc();
    const bool video = clip.width > 0;
    if (video) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (!codec) return "no MPEG-4 video encoder";
        out.video = avcodec_alloc_context3(codec);
        out.video->width = clip.width;
        out.video->height = clip.height;
        out.video->pix_fmt = AV_PIX_FMT_YUV420P;
        out.video->time_base = {1, 10};
        out.video->framerate = {10, 1};
        out.video->gop_size = 5;
        if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(out.video, codec, nullptr) < 0) return "the video encoder does not open";
        out.videoStream = avformat_new_stream(out.format, nullptr);
        avcodec_parameters_from_context(out.videoStream->codecpar, out.video);
        out.videoStream->time_base = out.video->time_base;
        if (clip.rotation != 0) {
            auto* matrix = reinterpret_cast<std::int32_t*>(av_stream_new_side_data(
                out.videoStream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)));
            av_display_rotation_set(matrix, clip.rotation);
        }
    }
    if (clip.audio) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return "no AAC encoder";
        out.audio = avcodec_alloc_context3(codec);
        out.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        out.audio->sample_rate = 8000;
        out.audio->bit_rate = 16000;
        av_channel_layout_default(&out.audio->ch_layout, 1);
        out.audio->time_base = {1, out.audio->sample_rate};
        if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(out.audio, codec, nullptr) < 0) return "the audio encoder does not open";
        out.audioStream = avformat_new_stream(out.format, nullptr);
        avcodec_parameters_from_context(out.audioStream->codecpar, out.audio);
        out.audioStream->time_base = out.audio->time_base;
    }
    if (avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write " + path;
    if (avformat_write_header(out.format, nullptr) < 0) return "the header cannot be written";

    if (video) {
        const int frames = int(std::lround(clip.seconds * 10));
        for (int i = 0; i < frames; ++i) {
            av_frame_unref(out.frame);
            out.frame->format = AV_PIX_FMT_YUV420P;
            out.frame->width = clip.width;
            out.frame->height = clip.height;
            if (av_frame_get_buffer(out.frame, 0) < 0) return "no frame memory";
            for (int y = 0; y < clip.height; ++y)
                for (int x = 0; x < clip.width; ++x)
                    out.frame->data[0][y * out.frame->linesize[0] + x] =
                        std::uint8_t(x < clip.width / 4 ? 16 : 128 + 100 * y / clip.height);
            for (int plane = 1; plane < 3; ++plane)
                for (int y = 0; y < clip.height / 2; ++y)
                    std::memset(out.frame->data[plane] + y * out.frame->linesize[plane], 128,
                                std::size_t(clip.width / 2));
            out.frame->pts = i;
            if (avcodec_send_frame(out.video, out.frame) < 0 || !drain(out, out.video, out.videoStream))
                return "encoding a picture failed";
        }
        avcodec_send_frame(out.video, nullptr);
        if (!drain(out, out.video, out.videoStream)) return "finishing the pictures failed";
    }
    if (clip.audio) {
        const int size = out.audio->frame_size;
        const int total = int(clip.seconds * out.audio->sample_rate);
        for (int at = 0; at < total; at += size) {
            av_frame_unref(out.frame);
            out.frame->format = AV_SAMPLE_FMT_FLTP;
            out.frame->nb_samples = size;
            out.frame->sample_rate = out.audio->sample_rate;
            av_channel_layout_copy(&out.frame->ch_layout, &out.audio->ch_layout);
            if (av_frame_get_buffer(out.frame, 0) < 0) return "no sample memory";
            auto* samples = reinterpret_cast<float*>(out.frame->data[0]);
            for (int i = 0; i < size; ++i) samples[i] = 0.1f * std::sin(float(at + i) * 0.3f);
            out.frame->pts = at;
            if (avcodec_send_frame(out.audio, out.frame) < 0 || !drain(out, out.audio, out.audioStream))
                return "encoding sound failed";
        }
        avcodec_send_frame(out.audio, nullptr);
        if (!drain(out, out.audio, out.audioStream)) return "finishing the sound failed";
    }
    if (av_write_trailer(out.format) < 0) return "the file cannot be finished";
    return std::nullopt;
}

}  // namespace mediaclips
