#pragma once
// A player of audio in memory; here it only tells the audio's length.

#include "Base/Error.h"
#include "Base/Expected.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AVFoundation {

class AVAudioPlayer {
public:
    // Fails for data that is not audio.
    static Base::Expected<std::shared_ptr<AVAudioPlayer>, Base::Error> make(
        const std::vector<std::uint8_t>& data);
    explicit AVAudioPlayer(double duration) : m_duration(duration) {}
    double duration() const { return m_duration; }

private:
    double m_duration = 0;
};

}  // namespace AVFoundation
