/*
 * Turns a batch of per-image platform checks into a single reply. Each check becomes a promise,
 * and the joined promise leads either to fire or to a refusal. Both end in answer, and the
 * accepted images collected along the way are read only after the join succeeds.
 */
#include "Form/AugmentedReality/ARView/ARImageValidator.h"

#include "ARKit/ARAnchor.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIDevice.h"

namespace plexora {

namespace {
Base::Error invalidMarkers() {
    return Base::makeError<ARMarkerError>(ARMarkerError::Kind::invalidMarkers);
}
}  // namespace

ARImageValidator::ARImageValidator(Images images, Completion completion)
    : m_referenceImages(std::move(images)), m_completionHandler(std::move(completion)) {}

ARImageValidator::~ARImageValidator() = default;

void ARImageValidator::answer(RIRavaRodidirov::Result<Images> result) {
    // Once: a refusal is not followed by a late success.
    auto completion = std::move(m_completionHandler);
    // A moved-from std::function has no specified state, so the member is cleared before the call;
    // a completion that leads back here finds nothing to run.
    m_completionHandler = nullptr;
    if (completion) completion(std::move(result));
}

// An empty set here means no check ran, as on systems before 13, and counts as a refusal.
void ARImageValidator::fire() {
    if (!m_validSet.empty()) return answer(m_validSet);
    answer(Base::makeUnexpected(invalidMarkers()));
}

Promises::Promise<std::shared_ptr<ARKit::ARReferenceImage>> ARImageValidator::promiseValidate(
    const std::shared_ptr<ARKit::ARReferenceImage>& image) {
    auto pending = Promises::Promise<std::shared_ptr<ARKit::ARReferenceImage>>::pending();
    if (!UIKit::UIDevice::isSystemVersionAtLeast(13)) {
        pending.resolver.fulfill(image);
        return pending.promise;
    }
    auto self = shared_from_this();
    image->validate([self, image, resolver = pending.resolver](std::optional<Base::Error> error) {
        // The append runs on the main queue and before fulfilment, so the set is complete when the
        // join reports. Its order is that of finished checks, not of the input.
        Dispatch::DispatchQueue::main().async([self, image, resolver, error] {
            if (error) return resolver.reject(*error);
            self->m_validSet.push_back(image);
            resolver.fulfill(image);
        });
    });
    return pending.promise;
}

void ARImageValidator::validate() {
    if (m_referenceImages.empty()) return answer(Base::makeUnexpected(invalidMarkers()));
    // Systems that cannot check reference images get no marker tracking.
    if (!UIKit::UIDevice::isSystemVersionAtLeast(13)) return fire();
    for (const auto& image : m_referenceImages) m_promises.push_back(promiseValidate(image));
    auto self = shared_from_this();
    // With three images and one refused, the set may already hold two, but only the error is
    // delivered.
    Promises::when(m_promises)
        .done([self](const std::vector<std::shared_ptr<ARKit::ARReferenceImage>>&) { self->fire(); })
        .catch_([self](const Base::Error&) { self->answer(Base::makeUnexpected(invalidMarkers())); });
}

}  // namespace plexora
