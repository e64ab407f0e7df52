#pragma once
// Checks the marker images before a marker session uses them, answering
// once: the images that can be tracked, or an error when there are none,
// none can be, or the system is too old to check.

#include "RIRavaRodidirov/Services.h"
#include "UIKit/Forward.h"

#include "ARKit/Forward.h"
#include "Base/Error.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class ARMarkerError final : public Base::ErrorBase {
public:
    explicit ARMarkerError(std::string text) : m_text(std::move(text)) {}
    std::string localizedDescription() const override { return m_text; }

private:
    std::string m_text;
};

class ARImageValidator {
public:
    using Images = std::vector<std::shared_ptr<ARKit::ARReferenceImage>>;
    using Completion = std::function<void(RIRavaRodidirov::Result<Images>)>;
    ARImageValidator(Images referenceImages, Completion completionHandler);
    void validate();

    // An image is trackable when it has pixels enough to find features in.
    static bool isTrackable(const ARKit::ARReferenceImage& image);

private:
    void answer(RIRavaRodidirov::Result<Images> result);
    Images m_referenceImages;
    Completion m_completionHandler;
};

}  // namespace plexora
