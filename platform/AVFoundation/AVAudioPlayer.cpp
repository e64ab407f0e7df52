/*
 * Measures the bytes once, as the player is made; data without a readable length gives an error,
 * otherwise the player keeps that length.
 */
#include "AVFoundation/AVAudioPlayer.h"

#include "AVFoundation/AVAsset.h"

namespace AVFoundation {

Base::Expected<std::shared_ptr<AVAudioPlayer>, Base::Error> AVAudioPlayer::make(
    const std::vector<std::uint8_t>& data) {
    const auto seconds = AVFoundation::duration(data);
    if (!seconds) return Base::makeUnexpected(Base::makeError<Base::GenericError>("The data is not audio."));
    return std::make_shared<AVAudioPlayer>(*seconds);
}

}  // namespace AVFoundation
