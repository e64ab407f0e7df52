// EXIF of encoded pictures through exiv2: the orientation a JPEG asks to
// be shown in, and GPS positions written into (and read from) the EXIF
// block without touching the compressed picture.

#include "UIKit/UIImageData.h"

#include "Foundation/Data.h"

// exiv2 0.27 hands images out as std::auto_ptr.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace UIKit {

namespace {

// The log level is one setting for the whole process, so it is set once, and call_once keeps
// simultaneous first callers from racing on it.
void quietExiv2() {
    static std::once_flag once;
    std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

// Answers null for empty bytes. Bytes exiv2 can't recognise make it throw instead, so callers need
// both the null check and their catch. The image reads straight from the caller's bytes, which
// must therefore outlive it.
Exiv2::Image::AutoPtr openImage(const Foundation::Data& data) {
    quietExiv2();
    const auto& bytes = data.vector();
    if (bytes.empty()) return Exiv2::Image::AutoPtr();
    auto image = Exiv2::ImageFactory::open(bytes.data(), long(bytes.size()));
    if (image.get()) image->readMetadata();
    return image;
}

// "d/1 m/1 s/100" of an angle's magnitude.
std::string rationalDegrees(double degrees) {
    // The sign is dropped here; the caller has to carry it in the matching Ref tag.
    double magnitude = std::fabs(degrees);
    long whole = long(magnitude);
    double minutes = (magnitude - double(whole)) * 60;
    long wholeMinutes = long(minutes);
    long hundredthsOfSeconds = std::lround((minutes - double(wholeMinutes)) * 60 * 100);
    // Rounding can fill up a minute, and then an hour of arc, so both carry over. For 9.999999 the
    // parts are 9 degrees, 59 minutes and 6000 hundredths, which become 9, 60, 0 and then "10/1
    // 0/1 0/100".
    if (hundredthsOfSeconds >= 6000) {
        hundredthsOfSeconds -= 6000;
        ++wholeMinutes;
    }
    if (wholeMinutes >= 60) {
        wholeMinutes -= 60;
        ++whole;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%ld/1 %ld/1 %ld/100", whole, wholeMinutes, hundredthsOfSeconds);
    return text;
}

std::optional<double> signedDegrees(const Exiv2::ExifData& exif, const char* key, const char* refKey) {
    const auto value = exif.findKey(Exiv2::ExifKey(key));
    if (value == exif.end() || value->count() < 3) return std::nullopt;
    double degrees = 0;
    double unit = 1;
    // The unit grows 1, 60, 3600, so "12/1 30/1 1800/100" gives 12 + 0.5 + 0.005 = 12.505. A zero
    // denominator rejects the whole angle.
    for (long i = 0; i < 3; ++i, unit *= 60) {
        const auto part = value->toRational(i);
        if (part.second == 0) return std::nullopt;
        degrees += double(part.first) / double(part.second) / unit;
    }
    // EXIF stores magnitudes only, so the hemisphere letter supplies the sign. A missing letter
    // leaves the angle positive.
    const auto ref = exif.findKey(Exiv2::ExifKey(refKey));
    if (ref != exif.end()) {
        const std::string text = ref->toString();
        if (text == "S" || text == "W") degrees = -degrees;
    }
    return degrees;
}

}  // namespace

std::optional<int> exifOrientation(const Foundation::Data& data) {
    try {
        auto image = openImage(data);
        if (!image.get()) return std::nullopt;
        const auto& exif = image->exifData();
        const auto found = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (found == exif.end() || found->count() < 1) return std::nullopt;
        const long value = found->toLong();
        // EXIF defines orientations 1 to 8; another value is treated like a missing tag, so
        // callers never have to handle it.
        if (value < 1 || value > 8) return std::nullopt;
        return int(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Foundation::Data> dataWritingLocation(const Foundation::Data& data, double latitude,
                                                    double longitude) {
    // The finite test is needed beside the range test, because a NaN compares false with 90 and
    // 180 and would pass.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 ||
        std::fabs(longitude) > 180)
        return std::nullopt;
    try {
        auto image = openImage(data);
        if (!image.get()) return std::nullopt;
        // Editing a copy of the existing block keeps its other tags when setExifData puts it back.
        Exiv2::ExifData exif = image->exifData();
        exif["Exif.GPSInfo.GPSVersionID"].setValue("2 2 0 0");
        // Zero counts as "N" and "E". These letters hold the sign that rationalDegrees leaves out
        // and signedDegrees restores.
        exif["Exif.GPSInfo.GPSLatitudeRef"] = latitude < 0 ? "S" : "N";
        exif["Exif.GPSInfo.GPSLongitudeRef"] = longitude < 0 ? "W" : "E";
        Exiv2::URationalValue lat;
        lat.read(rationalDegrees(latitude));
        exif["Exif.GPSInfo.GPSLatitude"] = lat;
        Exiv2::URationalValue lon;
        lon.read(rationalDegrees(longitude));
        exif["Exif.GPSInfo.GPSLongitude"] = lon;
        image->setExifData(exif);
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        // The rewritten picture is now in the image's own io, whose position must return to the
        // start before the full size is read.
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf written = io.read(long(io.size()));
        if (written.size_ <= 0) return std::nullopt;
        return Foundation::Data(written.pData_, std::size_t(written.size_));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ImageLocation> exifLocation(const Foundation::Data& data) {
    try {
        auto image = openImage(data);
        if (!image.get()) return std::nullopt;
        const auto& exif = image->exifData();
        const auto latitude = signedDegrees(exif, "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef");
        const auto longitude =
            signedDegrees(exif, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef");
        // Half a position is no position: both angles must be readable.
        if (!latitude || !longitude) return std::nullopt;
        return ImageLocation{*latitude, *longitude};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace UIKit
