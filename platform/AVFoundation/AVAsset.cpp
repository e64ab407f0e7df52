/*
 * Reads lengths and still pictures from media, and repacks media as MPEG-4, through FFmpeg. Both
 * duration functions open their source, by path or from memory, and share lengthOf. thumbnail
 * seeks, decodes until a fitting frame appears and sends it through imageOf and turned, while
 * exportMPEG4 copies compressed packets without decoding them. FFmpeg's objects sit in owners that
 * free them on every early return, and failures come back as an empty optional, a null image or an
 * error value.
 */
#include "AVFoundation/AVAsset.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace AVFoundation {

namespace {

// Owners of FFmpeg's objects, each freed the way FFmpeg asks.
struct InputCloser {
    // FFmpeg wants the address of the pointer so that it can null it; here that is only the
    // parameter's own copy.
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerCloser {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct OutputCloser {
    void operator()(AVFormatContext* context) const {
        // A format flagged AVFMT_NOFILE does its own input and output, so there is no file of ours
        // to close. avformat_free_context does not close pb, hence the order.
        if (context->pb && !(context->oformat->flags & AVFMT_NOFILE)) avio_closep(&context->pb);
        avformat_free_context(context);
    }
};

// Bytes in memory read through FFmpeg's own input layer.
struct MemoryReader {
    // Borrowed: the bytes must outlive the reader. read and seek keep position between 0 and the
    // size.
    const Bytes* data = nullptr;
    std::int64_t position = 0;

    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto& reader = *static_cast<MemoryReader*>(opaque);
        const auto left = std::int64_t(reader.data->size()) - reader.position;
        // The end is reported as AVERROR_EOF, not as 0 bytes. With 100 bytes and position 90, a
        // request for 64 returns 10 and the next one ends here.
        if (left <= 0) return AVERROR_EOF;
        const int count = int(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, reader.data->data() + reader.position, std::size_t(count));
        reader.position += count;
        return count;
    }
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto& reader = *static_cast<MemoryReader*>(opaque);
        const auto size = std::int64_t(reader.data->size());
        // FFmpeg asks for the total size through the same callback; the position must not move.
        if (whence & AVSEEK_SIZE) return size;
        std::int64_t target = offset;
        // The mask strips FFmpeg's extra flag bits and leaves SEEK_SET, SEEK_CUR or SEEK_END. With
        // size 100, SEEK_END and offset -10 go to 90.
        if ((whence & 3) == SEEK_CUR) target = reader.position + offset;
        if ((whence & 3) == SEEK_END) target = size + offset;
        // The size itself is a valid target; the next read then reports the end.
        if (target < 0 || target > size) return -1;
        reader.position = target;
        return target;
    }
};

// Ties reader, I/O layer and input together. FFmpeg holds the address of the reader member, so the
// object must stay where it is once openMemory has run.
struct MemoryInput {
    MemoryReader reader;
    AVIOContext* io = nullptr;
    Input input;
    ~MemoryInput() {
        // The input goes first because it still refers to io. FFmpeg does not free an I/O layer
        // the caller supplied, and may have replaced its buffer, so the buffer is freed through io
        // and not through the pointer first allocated.
        input.reset();
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

// FFmpeg writes its own complaints to standard error; failures come back
// as results here instead.
void quietLog() {
    // A static initialiser, so the level is set once even with several threads. It applies to
    // FFmpeg in the whole process.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
}

Input openPath(const std::string& path) {
    quietLog();
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return nullptr;
    Input input(context);
    // Some formats say little in their header; this reads packets ahead to fill in stream
    // parameters and durations. The owner above closes the input if it fails.
    if (avformat_find_stream_info(context, nullptr) < 0) return nullptr;
    return input;
}

// The data must outlive the memory object. On false, whatever was already built stays in it and
// its destructor frees that.
bool openMemory(MemoryInput& memory, const Bytes& data) {
    quietLog();
    memory.reader.data = &data;
    constexpr int bufferSize = 64 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(bufferSize));
    if (!buffer) return false;
    memory.io = avio_alloc_context(buffer, bufferSize, 0, &memory.reader, &MemoryReader::read, nullptr,
                                   &MemoryReader::seek);
    if (!memory.io) {
        // Until the I/O layer exists nobody else owns the buffer.
        av_free(buffer);
        return false;
    }
    AVFormatContext* context = avformat_alloc_context();
    if (!context) return false;
    context->pb = memory.io;
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the context itself, so it is handed to the owner only afterwards.
    if (avformat_open_input(&context, nullptr, nullptr, nullptr) < 0) return false;
    memory.input.reset(context);
    return avformat_find_stream_info(context, nullptr) >= 0;
}

// The container's length, else the longest stream's; none when neither is
// a finite, non-negative number.
std::optional<double> lengthOf(const AVFormatContext& context) {
    double seconds = -1;
    if (context.duration != AV_NOPTS_VALUE && context.duration >= 0) {
        // AV_TIME_BASE is a million ticks a second: 2,500,000 becomes 2.5.
        seconds = double(context.duration) / AV_TIME_BASE;
    } else {
        for (unsigned i = 0; i < context.nb_streams; ++i) {
            const AVStream& stream = *context.streams[i];
            if (stream.duration == AV_NOPTS_VALUE || stream.duration < 0) continue;
            // Stream durations count in the stream's own time base: 450,000 ticks of 1/90,000 are
            // 5 seconds. If no stream knows its length, seconds stays -1 and the result is none.
            seconds = std::max(seconds, double(stream.duration) * av_q2d(stream.time_base));
        }
    }
    if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
    return seconds;
}

// The display matrix's turn, counter-clockwise degrees rounded to a
// quarter: 0, 90, 180 or 270.
int displayRotation(const AVStream& stream) {
    const auto* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix) return 0;
    const double angle = av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
    // A matrix that cannot be inverted yields NaN, which lround could not turn into a meaningful
    // number.
    if (!std::isfinite(angle)) return 0;
    int quarter = int(std::lround(angle / 90.0)) % 4;
    // The remainder keeps the sign in C++: -90 degrees gives -1, then 3, so 270.
    if (quarter < 0) quarter += 4;
    return quarter * 90;
}

std::shared_ptr<UIKit::UIImage> imageOf(const AVFrame& frame) {
    // Width and height stay the same; only the pixel format changes. BGRA bytes are how cairo's
    // 32-bit pixels lie in memory on a little-endian machine.
    std::unique_ptr<SwsContext, ScalerCloser> scaler(
        sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), frame.width, frame.height,
                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler) return nullptr;
    UIKit::Bitmap bitmap(frame.width, frame.height);
    if (bitmap.empty() || !bitmap.surface()) return nullptr;
    // Cairo must finish its own pending drawing before the pixels are written directly, and be
    // told afterwards through mark_dirty, or it may use stale contents.
    cairo_surface_flush(bitmap.surface());
    std::uint8_t* pixels[4] = {cairo_image_surface_get_data(bitmap.surface()), nullptr, nullptr, nullptr};
    int strides[4] = {cairo_image_surface_get_stride(bitmap.surface()), 0, 0, 0};
    if (!pixels[0]) return nullptr;
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, pixels, strides);
    // Video has no transparency: make every pixel opaque for cairo.
    for (int y = 0; y < frame.height; ++y) {
        auto* row = pixels[0] + std::ptrdiff_t(y) * strides[0];
        for (int x = 0; x < frame.width; ++x) row[x * 4 + 3] = 0xFF;
    }
    cairo_surface_mark_dirty(bitmap.surface());
    return std::make_shared<UIKit::UIImage>(std::move(bitmap), 1.0, UIKit::UIImageOrientation::up);
}

// The picture turned counter-clockwise by the display matrix's angle.
std::shared_ptr<UIKit::UIImage> turned(const std::shared_ptr<UIKit::UIImage>& picture, int degrees) {
    if (!picture || degrees == 0) return picture;
    const auto size = picture->size();
    // A quarter turn swaps the sides: a 1920 × 1080 frame turned by 90 is shown as 1080 × 1920.
    const bool sideways = degrees == 90 || degrees == 270;
    const UIKit::CGSize shown = sideways ? UIKit::CGSize{size.height, size.width} : size;
    UIKit::CGContext context(shown, 1.0, true);
    if (context.bitmap().empty()) return nullptr;
    // With the origin in the middle of the canvas, the picture is drawn around it at its unturned
    // size, and the rotation makes it fill the swapped canvas.
    context.translateBy(shown.width / 2, shown.height / 2);
    // The matrix turns counter-clockwise; drawing space has y downwards.
    context.rotate(-degrees * std::numbers::pi / 180.0);
    context.draw(*picture, {-size.width / 2, -size.height / 2, size.width, size.height});
    return context.makeImage();
}

}  // namespace

std::optional<double> duration(const std::string& path) {
    auto input = openPath(path);
    if (!input) return std::nullopt;
    return lengthOf(*input);
}

std::optional<double> duration(const Bytes& data) {
    if (data.empty()) return std::nullopt;
    // Lives only within this call, as does FFmpeg's use of the caller's bytes.
    MemoryInput memory;
    if (!openMemory(memory, data)) return std::nullopt;
    return lengthOf(*memory.input);
}

// Gives the first decoded frame at or after the wanted time, or the first frame at all when
// seconds is zero or less. Null when the file cannot be opened, has no decodable video, exceeds
// the pixel limit or ends before that time.
std::shared_ptr<UIKit::UIImage> thumbnail(const std::string& path, double seconds,
                                          std::int64_t maximumPixels) {
    auto input = openPath(path);
    if (!input) return nullptr;
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return nullptr;
    AVStream& stream = *input->streams[index];
    const auto* parameters = stream.codecpar;
    // Checked before the decoder is opened, so an oversized picture costs no decoding. Widened to
    // 64 bits first, since the product of two ints can overflow.
    if (parameters->width <= 0 || parameters->height <= 0 ||
        std::int64_t(parameters->width) * parameters->height > maximumPixels)
        return nullptr;
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), parameters) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return nullptr;
    // Seconds in stream ticks: 2.5 at 1/90,000 is 225,000. Negative times count as 0.
    const auto wanted = std::int64_t(std::max(0.0, seconds) / av_q2d(stream.time_base));
    // Goes back to a key frame at or before the time, because later frames build on it. The result
    // is not checked: without a seek, reading goes on from the start and take() skips the early
    // frames.
    if (seconds > 0) av_seek_frame(input.get(), index, wanted, AVSEEK_FLAG_BACKWARD);

    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    if (!packet || !frame) return nullptr;
    // Empties the decoder of the frames it has ready. Null usually means that it needs more
    // packets, so the loop below goes on reading.
    auto take = [&]() -> std::shared_ptr<UIKit::UIImage> {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const auto at = frame->best_effort_timestamp;
            // A frame without a timestamp cannot be compared and is accepted.
            if (seconds > 0 && at != AV_NOPTS_VALUE && at < wanted) continue;
            // Checked again for the frame itself, as its size can differ from what the container
            // announced.
            if (std::int64_t(frame->width) * frame->height > maximumPixels) return nullptr;
            return turned(imageOf(*frame), displayRotation(stream));
        }
        return nullptr;
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        const bool ours = packet->stream_index == index;
        if (ours && avcodec_send_packet(decoder.get(), packet.get()) >= 0) {
            // The decoder has taken its own reference, so the packet can be reused at once.
            av_packet_unref(packet.get());
            if (auto image = take()) return image;
            continue;
        }
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that input is over, so it hands out frames it held back for
    // reordering. Without it, a time near the end could find no picture.
    avcodec_send_packet(decoder.get(), nullptr);
    return take();
}

// Repacks the audio and video streams as they are, so quality is kept, but a codec that MPEG-4
// cannot hold makes the export fail.
Base::Expected<Base::Unit, Base::Error> exportMPEG4(const std::string& source,
                                                    const std::string& destination) {
    auto fail = [](std::string why) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(std::move(why)));
    };
    auto input = openPath(source);
    if (!input) return fail("the file is not audio or video");
    AVFormatContext* made = nullptr;
    // The format is named outright, so the destination's extension does not matter.
    if (avformat_alloc_output_context2(&made, nullptr, "mp4", destination.c_str()) < 0 || !made)
        return fail("no MPEG-4 writer");
    std::unique_ptr<AVFormatContext, OutputCloser> output(made);
    // From input stream to output stream, -1 for those left out: video, subtitles, audio become 0,
    // -1, 1.
    std::vector<int> mapping(input->nb_streams, -1);
    int next = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream& from = *input->streams[i];
        const auto kind = from.codecpar->codec_type;
        if (kind != AVMEDIA_TYPE_AUDIO && kind != AVMEDIA_TYPE_VIDEO) continue;
        AVStream* to = avformat_new_stream(output.get(), nullptr);
        if (!to || avcodec_parameters_copy(to->codecpar, from.codecpar) < 0)
            return fail("a stream cannot be copied");
        // The tag belongs to the source's container and may be invalid in MPEG-4; 0 lets the
        // writer choose one.
        to->codecpar->codec_tag = 0;
        // Only a wish: writing the header may change it, so packets are rescaled to whatever the
        // output stream then holds.
        to->time_base = from.time_base;
        // The way the picture is shown travels with it.
        if (const auto* matrix = av_stream_get_side_data(&from, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
            if (auto* copy = av_stream_new_side_data(to, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)))
                std::memcpy(copy, matrix, 9 * sizeof(std::int32_t));
        }
        mapping[i] = next++;
    }
    if (next == 0) return fail("the file has no audio or video");
    // Opened only once there is something to write, so a source without audio or video leaves an
    // existing destination untouched.
    if (avio_open(&output->pb, destination.c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("the export file cannot be written");
    if (avformat_write_header(output.get(), nullptr) < 0)
        return fail("the streams do not fit an MPEG-4 file");
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    if (!packet) return fail("out of memory");
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        // Some formats reveal streams only while being read; those lie beyond the mapping and are
        // dropped.
        const int target = packet->stream_index < int(mapping.size()) ? mapping[packet->stream_index] : -1;
        if (target < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        // Timestamps keep their moment in new ticks: 3,000 at 1/90,000 becomes 512 at 1/15,360.
        // Must come before stream_index is overwritten, which still picks the source's time base.
        av_packet_rescale_ts(packet.get(), input->streams[packet->stream_index]->time_base,
                             output->streams[target]->time_base);
        packet->stream_index = target;
        // The byte position in the source means nothing in the new file; -1 stands for unknown.
        packet->pos = -1;
        // Takes over the packet's data and leaves it blank, so this path needs no unref.
        if (av_interleaved_write_frame(output.get(), packet.get()) < 0)
            return fail("writing the export failed");
    }
    // Completes the file's index, which players need to find the samples.
    if (av_write_trailer(output.get()) < 0) return fail("finishing the export failed");
    return Base::Unit{};
}

}  // namespace AVFoundation
