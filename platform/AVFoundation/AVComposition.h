#pragma once
// Audio files joined back to back: an asset opened from a file, a
// composition of audio tracks made of ranges of assets' tracks, and an
// export session that writes a composition to one new file (it fails when
// the file is there already, as the platform's does). The export copies
// the packets without re-encoding, so the joined ranges must share one
// format, as segments of one recorder do; it runs on a background queue and
// its completion runs there.

#include "Base/Error.h"
#include "Base/Expected.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AVFoundation {

inline constexpr const char* AVMediaTypeAudio = "soun";
inline constexpr const char* AVAssetExportPresetAppleM4A = "AVAssetExportPresetAppleM4A";
inline constexpr const char* AVFileTypeAppleM4A = "com.apple.m4a-audio";

// One track of a file.
struct AVAssetTrack {
    std::string path;
    int streamIndex = 0;
    double duration = 0;
};

class AVURLAsset {
public:
    explicit AVURLAsset(std::string path);
    const std::string& path() const { return m_path; }
    // Seconds; 0 for a file that is not media.
    double duration() const { return m_duration; }
    const std::vector<AVAssetTrack>& audioTracks() const { return m_audioTracks; }

private:
    std::string m_path;
    double m_duration = 0;
    std::vector<AVAssetTrack> m_audioTracks;
};

class AVMutableCompositionTrack {
public:
    struct Piece {
        AVAssetTrack track;
        double start = 0, duration = 0, at = 0;
    };
    // The range [start, start + duration) of the track placed at `at`.
    Base::Expected<Base::Unit, Base::Error> insertTimeRange(double start, double duration,
                                                            const AVAssetTrack& of, double at);
    double duration() const;
    const std::vector<Piece>& pieces() const { return m_pieces; }

private:
    std::vector<Piece> m_pieces;
};

class AVMutableComposition {
public:
    // Track identifier 0 asks for none in particular.
    std::shared_ptr<AVMutableCompositionTrack> addMutableTrack(const std::string& mediaType, int trackID = 0);
    const std::vector<std::shared_ptr<AVMutableCompositionTrack>>& tracks() const { return m_tracks; }

private:
    std::vector<std::shared_ptr<AVMutableCompositionTrack>> m_tracks;
};

enum class AVAssetExportSessionStatus { unknown, waiting, exporting, completed, failed, cancelled };

class AVAssetExportSession : public std::enable_shared_from_this<AVAssetExportSession> {
public:
    // Null for a preset it does not know.
    static std::shared_ptr<AVAssetExportSession> make(std::shared_ptr<const AVMutableComposition> asset,
                                                      const std::string& presetName);
    AVAssetExportSession(std::shared_ptr<const AVMutableComposition> asset, std::string presetName);

    std::optional<std::string> outputURL;
    std::string outputFileType;
    AVAssetExportSessionStatus status() const { return m_status; }
    const Base::Error& error() const { return m_error; }
    void exportAsynchronously(std::function<void()> completion);

private:
    void run();

    std::shared_ptr<const AVMutableComposition> m_asset;
    std::string m_preset;
    AVAssetExportSessionStatus m_status = AVAssetExportSessionStatus::unknown;
    Base::Error m_error;
};

}  // namespace AVFoundation
