#include "Form/AugmentedReality/ARView/ARImageValidator.h"

#include "ARKit/ARAnchor.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIImage.h"

namespace plexora {

namespace {
constexpr double kSmallestTrackableSide = 16;
}

ARImageValidator::ARImageValidator(Images images, Completion completion)
    : m_referenceImages(std::move(images)), m_completionHandler(std::move(completion)) {}

bool ARImageValidator::isTrackable(const ARKit::ARReferenceImage& image) {
    if (!image.image()) return false;
    const auto size = image.image()->size();
    const double scale = image.image()->scale();
    return size.width * scale >= kSmallestTrackableSide && size.height * scale >= kSmallestTrackableSide;
}

void ARImageValidator::answer(RIRavaRodidirov::Result<Images> result) {
    auto completion = std::move(m_completionHandler);
    m_completionHandler = nullptr;
    if (completion) completion(std::move(result));
}

void ARImageValidator::validate() {
    if (m_referenceImages.empty())
        return answer(Base::makeUnexpected(Base::makeError<ARMarkerError>("There are no marker images.")));
    if (!UIKit::UIDevice::isSystemVersionAtLeast(13))
        return answer(
            Base::makeUnexpected(Base::makeError<ARMarkerError>("Marker images cannot be checked here.")));
    Images passed;
    for (const auto& image : m_referenceImages)
        if (image && isTrackable(*image)) passed.push_back(image);
    if (passed.empty())
        return answer(
            Base::makeUnexpected(Base::makeError<ARMarkerError>("No marker image can be tracked.")));
    answer(std::move(passed));
}

}  // namespace plexora
