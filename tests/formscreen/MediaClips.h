#pragma once
// Small audio and video files made on the spot with FFmpeg's own encoders,
// so the media tests need no stored clips: a grey-to-white picture with a
// black left quarter (to tell which way it is turned) and a quiet tone.

#include <optional>
#include <string>

namespace mediaclips {

struct Clip {
    double seconds = 1;
    int width = 64;  // 0: no video
    int height = 48;
    bool audio = true;
    // Degrees the picture is turned clockwise when shown (the display matrix).
    int rotation = 0;
    // "mp4" or "ipod" (an M4A file).
    std::string container = "mp4";
};

// The reason when the file cannot be made.
std::optional<std::string> writeClip(const std::string& path, const Clip& clip);

}  // namespace mediaclips
