// A camera-sized photo through the image field's path: compressed to the
// field's 5 MiB limit and to 2 MiB, and a stored photo decoded with its
// JPEG thumbnail. The photo is generated (a gradient with fine grain, so
// that JPEG has real work) rather than read from a file.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "Form/LiveForm/Managers/FormMediaFunctions.h"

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

std::size_t heapInUse() {
    return std::size_t(mallinfo2().uordblks);
}

void BM_CompressPhoto(benchmark::State& state) {
    const auto& picture = photo();
    const std::int64_t limit = state.range(0);
    const std::size_t before = heapInUse();
    std::size_t peak = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto data = plexora::compress(picture.get(), limit);
        peak = std::max(peak, heapInUse() - before);
        bytes = data ? data->size() : 0;
        benchmark::DoNotOptimize(data);
    }
    state.counters["outputBytes"] = double(bytes);
    state.counters["withinLimit"] = bytes > 0 && std::int64_t(bytes) <= limit;
    state.counters["heapAfterMB"] = double(peak) / (1 << 20);
}
BENCHMARK(BM_CompressPhoto)->Arg(5'242'880)->Arg(2'097'152)->Unit(benchmark::kMillisecond);

void BM_DecodeWithThumbnail(benchmark::State& state) {
    const auto stored = *UIKit::jpegData(*photo(), 0.9);
    for (auto _ : state) {
        auto picture = UIKit::imageWithData(stored);
        auto thumbnail = picture ? UIKit::jpegData(*picture, 0.0) : std::nullopt;
        benchmark::DoNotOptimize(thumbnail);
    }
    state.counters["inputBytes"] = double(stored.vector().size());
}
BENCHMARK(BM_DecodeWithThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace
