#pragma once
// Checks the marker images before a marker session tracks them: the
// platform checks every image, and the validator answers once, with the
// whole set when every image passed, or with `invalidMarkers` when there
// are none, one was refused, or the system cannot check them.

#include "RIRavaRodidirov/Services.h"
#include "UIKit/Forward.h"

#include "ARKit/Forward.h"
#include "Base/Error.h"
#include "Promise/Promise.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class ARMarkerError final : public Base::ErrorBase {
public:
    enum class Kind { invalidMarkers };
    explicit ARMarkerError(Kind kind = Kind::invalidMarkers) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    std::string localizedDescription() const override { return "The marker images cannot be tracked."; }

private:
    Kind m_kind;
};

class ARImageValidator : public std::enable_shared_from_this<ARImageValidator> {
public:
    using Images = std::vector<std::shared_ptr<ARKit::ARReferenceImage>>;
    using Completion = std::function<void(RIRavaRodidirov::Result<Images>)>;
    // Made with std::make_shared: the checks keep the validator alive.
    ARImageValidator(Images referenceImages, Completion completionHandler);
    virtual ~ARImageValidator();
    virtual void validate();

private:
    Promises::Promise<std::shared_ptr<ARKit::ARReferenceImage>> promiseValidate(
        const std::shared_ptr<ARKit::ARReferenceImage>& image);
    void fire();
    void answer(RIRavaRodidirov::Result<Images> result);

    Images m_referenceImages;
    Completion m_completionHandler;
    Images m_validSet;
    std::vector<Promises::Promise<std::shared_ptr<ARKit::ARReferenceImage>>> m_promises;
};

}  // namespace plexora
