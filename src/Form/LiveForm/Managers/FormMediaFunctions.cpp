/*
 * Shrinks pictures to a byte limit, writes a place into a photo's tags and deletes cached media.
 * The two-argument compress() only supplies the platform's JPEG encoder; the other overload holds
 * the loop. Nothing is kept between calls, and a failure comes back as an empty result or as the
 * unchanged input.
 */
#include "Form/LiveForm/Managers/FormMediaFunctions.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace plexora {

void deleteData(const std::string& path) {
    std::error_code error;
    // This overload reports a file system failure through `error` instead of throwing;
    // QuickLookFolder gets here from its destructor, where an escaping exception would end the
    // program.
    std::filesystem::remove_all(path, error);
}

namespace {
void logCompressionSize(const char* format, std::size_t bytes) {
    char text[160];
    // The shift drops the fraction before the conversion: 1,536 bytes are logged as 1 KB.
    std::snprintf(text, sizeof text, format, double(bytes >> 10));
    RIRavaRodidirov::printOnDebug(text);
}
}  // namespace

std::optional<RIRavaRodidirov::Bytes> compress(const UIKit::UIImage* image, std::int64_t sizeLimit) {
    return compress(image, sizeLimit, [](const UIKit::UIImage& picture, double quality) {
        return UIKit::jpegData(picture, quality);
    });
}

std::optional<RIRavaRodidirov::Bytes> compress(const UIKit::UIImage* image, std::int64_t sizeLimit,
                                               const JPEGEncoder& encode) {
    if (!image) return std::nullopt;
    auto first = encode(*image, 1.0);
    if (!first) return std::nullopt;
    // Each encoding is moved, not copied: a camera photo's JPEG is megabytes.
    RIRavaRodidirov::Bytes data = std::move(first->mutableVector());
    logCompressionSize("Before Compression File size is : %.2f KB", data.size());
    double quality = 1.0;
    // Repeated subtraction leaves the ninth step a hair above 0.1, so a tenth still runs at a
    // quality of practically 0. A size equal to the limit passes.
    while (std::int64_t(data.size()) > sizeLimit && quality >= 0.1) {
        quality -= 0.1;
        auto smaller = encode(*image, quality);
        // The quality is already lowered, so skipping a failed encoding still moves towards the
        // end of the loop; `data` keeps the last good one.
        if (!smaller) continue;
        data = std::move(smaller->mutableVector());
        char text[160];
        std::snprintf(text, sizeof text,
                      "Durng Compression File size is : %.2f KB having compression rate of %g",
                      double(data.size() >> 10), quality);
        RIRavaRodidirov::printOnDebug(text);
    }
    if (std::int64_t(data.size()) > sizeLimit) return std::nullopt;
    logCompressionSize("After Compression File size is : %.2f KB", data.size());
    return data;
}

RIRavaRodidirov::Bytes insertLocationMetaData(const RIRavaRodidirov::Bytes& imageData, double latitude,
                                              double longitude) {
    logCompressionSize("Before metadata injection %.1f", imageData.size());
    auto written = UIKit::dataWritingLocation(Foundation::Data(imageData), latitude, longitude);
    if (!written) {
        logCompressionSize("After metadata injection failed %.1f", imageData.size());
        return imageData;
    }
    logCompressionSize("After metadata injection %.1f", written->vector().size());
    return written->vector();
}

}  // namespace plexora
