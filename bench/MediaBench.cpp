// A camera-sized photo through the image field's path: compressed to the
// field's 5 MiB limit and to 2 MiB, upright and as a camera stores it (a
// quarter turn to apply), and a stored photo decoded with its JPEG
// thumbnail. The photo is generated (a gradient with fine grain, so that
// JPEG has real work) rather than read from a file. And a 50 MiB video as
// the video field reads it: its length and its thumbnail. Each case reports
// the most heap one run held beyond what was held before it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "HeapPeak.h"
#include "MediaClips.h"

#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Managers/FormMediaFunctions.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "AVFoundation/AVAsset.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

namespace {

// A 4000 × 3000 photo drawn in bands of grain: about 12 megapixels.
const std::shared_ptr<UIKit::UIImage>& photo() {
    static const auto picture = [] {
        UIKit::CGContext context(UIKit::CGSize{4000, 3000}, 1.0, true);
        std::mt19937 random(3);
        for (int y = 0; y < 3000; y += 3)
            for (int x = 0; x < 4000; x += 40) {
                const double grain = double(random() % 64) / 255.0;
                context.setFillColor(UIKit::UIColor(x / 4000.0, y / 3000.0, grain + 0.5));
                context.fill(UIKit::CGRect(x, y, 40, 3));
            }
        return context.makeImage();
    }();
    return picture;
}

// The same pixels as the camera stores them: sideways, with the turn that
// shows them upright.
const std::shared_ptr<UIKit::UIImage>& sidewaysPhoto() {
    static const auto picture =
        std::make_shared<UIKit::UIImage>(photo()->bitmap(), 1.0, UIKit::UIImageOrientation::right);
    return picture;
}

constexpr double kMB = 1 << 20;

// Args: the byte limit; 1 for the sideways photo. A limit of one byte is
// out of reach: every quality step is tried and nothing is handed over.
void BM_CompressPhoto(benchmark::State& state) {
    const auto& picture = state.range(1) ? sidewaysPhoto() : photo();
    const std::int64_t limit = state.range(0);
    const double input = double(picture->bitmap().width) * picture->bitmap().height * 4;
    int encodes = 0;
    const auto counting = [&encodes](const UIKit::UIImage& image, double quality) {
        ++encodes;
        return UIKit::jpegData(image, quality);
    };
    std::size_t peak = 0;
    std::size_t bytes = 0;
    int mostEncodes = 0;
    for (auto _ : state) {
        encodes = 0;
        std::optional<RIRavaRodidirov::Bytes> data;
        {
            heappeak::Measurement heap;
            data = plexora::compress(picture.get(), limit, counting);
            peak = std::max(peak, heap.peakBytes());
        }
        mostEncodes = std::max(mostEncodes, encodes);
        bytes = data ? data->size() : 0;
        benchmark::DoNotOptimize(data);
    }
    state.counters["outputBytes"] = double(bytes);
    state.counters["withinLimit"] = bytes > 0 && std::int64_t(bytes) <= limit;
    state.counters["encodes"] = mostEncodes;
    state.counters["inputMB"] = input / kMB;
    state.counters["peakHeapMB"] = double(peak) / kMB;
    state.counters["peakOverInput"] = double(peak) / input;
}
BENCHMARK(BM_CompressPhoto)
    ->Args({5'242'880, 0})
    ->Args({2'097'152, 0})
    ->Args({5'242'880, 1})
    ->Args({2'097'152, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

void BM_DecodeWithThumbnail(benchmark::State& state) {
    const auto stored = *UIKit::jpegData(*photo(), 0.9);
    std::size_t peak = 0;
    for (auto _ : state) {
        heappeak::Measurement heap;
        auto picture = UIKit::imageWithData(stored);
        auto thumbnail = picture ? UIKit::jpegData(*picture, 0.0) : std::nullopt;
        peak = std::max(peak, heap.peakBytes());
        benchmark::DoNotOptimize(thumbnail);
    }
    // The decoded pixels, not the file (a few per cent of them), are the
    // largest thing the work holds.
    const double pixels = double(photo()->bitmap().width) * photo()->bitmap().height * 4;
    state.counters["inputBytes"] = double(stored.vector().size());
    state.counters["decodedMB"] = pixels / kMB;
    state.counters["peakHeapMB"] = double(peak) / kMB;
    state.counters["peakOverDecoded"] = double(peak) / pixels;
}
BENCHMARK(BM_DecodeWithThumbnail)->Unit(benchmark::kMillisecond);

// A one-minute 1280 × 720 video brought to 50 MiB with an ISO-BMFF "free"
// box after its streams, as a large phone recording would be.
const std::string& largeVideo() {
    static const std::string path = [] {
        const auto file = (std::filesystem::temp_directory_path() /
                           ("plexora-bench-" + std::to_string(::getpid()) + ".mp4"))
                              .string();
        if (mediaclips::writeClip(file, {.seconds = 60, .width = 1280, .height = 720})) return std::string();
        const auto size = std::filesystem::file_size(file);
        const std::uint64_t target = 50ull << 20;
        if (size + 8 < target) {
            const std::uint64_t box = target - size;
            std::ofstream out(file, std::ios::binary | std::ios::app);
            const unsigned char header[8] = {(unsigned char)(box >> 24),
                                             (unsigned char)(box >> 16),
                                             (unsigned char)(box >> 8),
                                             (unsigned char)box,
                                             'f',
                                             'r',
                                             'e',
                                             'e'};
            out.write(reinterpret_cast<const char*>(header), 8);
            const std::string zeros(1 << 20, '\0');
            for (std::uint64_t left = box - 8; left > 0;) {
                const auto step = std::min<std::uint64_t>(left, zeros.size());
                out.write(zeros.data(), std::streamsize(step));
                left -= step;
            }
        }
        return file;
    }();
    // The file goes when the program ends.
    static const struct VideoRemoval {
        const std::string& file;
        ~VideoRemoval() {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    } removal{path};
    return path;
}

void BM_VideoDurationAndThumbnail(benchmark::State& state) {
    const auto& path = largeVideo();
    if (path.empty()) {
        state.SkipWithError("the video could not be made");
        return;
    }
    std::size_t peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        heappeak::Measurement heap;
        seconds = AVFoundation::duration(path).value_or(-1);
        auto thumbnail = plexora::FormVideoManager::imageForVideo(path);
        peak = std::max(peak, heap.peakBytes());
        benchmark::DoNotOptimize(thumbnail);
    }
    const double input = double(std::filesystem::file_size(path));
    state.counters["inputMB"] = input / kMB;
    state.counters["seconds"] = seconds;
    state.counters["peakHeapMB"] = double(peak) / kMB;
    state.counters["peakOverInput"] = double(peak) / input;
}
BENCHMARK(BM_VideoDurationAndThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace
