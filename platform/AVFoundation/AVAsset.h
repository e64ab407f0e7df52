#pragma once
// What the media framework tells of an audio or video file, read with
// FFmpeg's libraries: its length, the picture at a moment turned the way
// it is shown, and a copy of its streams in an MPEG-4 file. Inputs are
// files on disk or bytes in memory; a file that is not media, or whose
// length is not a finite number, gives none rather than a guess.

#include "Base/Error.h"
#include "Base/Expected.h"

#include "UIKit/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AVFoundation {

using Bytes = std::vector<std::uint8_t>;

// The length in seconds.
std::optional<double> duration(const std::string& path);
std::optional<double> duration(const Bytes& data);

// The first picture at or after `seconds`, in display orientation (the
// file's rotation applied), at most `maximumPixels` before it is turned;
// null without a video stream or a decodable picture.
std::shared_ptr<UIKit::UIImage> thumbnail(const std::string& path, double seconds = 0,
                                          std::int64_t maximumPixels = 64'000'000);

// The file's audio and video streams copied, without re-encoding, into an
// MPEG-4 file at `destination` (replaced); the reason when it cannot be.
Base::Expected<Base::Unit, Base::Error> exportMPEG4(const std::string& source,
                                                    const std::string& destination);

}  // namespace AVFoundation
