#pragma once
// What a session has found in the world: anchors (detected planes, detected
// marker images), the camera with its tracking state, and the frames that
// carry them.

#include "SceneKit/SCNMath.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include "Base/Error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ARKit {

using SceneKit::SCNMatrix4;
using SceneKit::SCNVector3;

class ARAnchor {
public:
    // A fresh identifier unless one is given.
    explicit ARAnchor(SCNMatrix4 transform, std::string identifier = {});
    virtual ~ARAnchor();
    const std::string& identifier() const { return m_identifier; }
    const SCNMatrix4& transform() const { return m_transform; }
    void setTransform(const SCNMatrix4& transform) { m_transform = transform; }

private:
    std::string m_identifier;
    SCNMatrix4 m_transform;
};

enum class ARPlaneAnchorAlignment { horizontal = 0, vertical = 1 };

class ARPlaneAnchor final : public ARAnchor {
public:
    // A plane through the transform's origin; centre and extent in the
    // anchor's own coordinates (the plane is its x–z plane).
    ARPlaneAnchor(SCNMatrix4 transform, SCNVector3 center, SCNVector3 extent,
                  ARPlaneAnchorAlignment alignment = ARPlaneAnchorAlignment::horizontal,
                  std::string identifier = {});
    ~ARPlaneAnchor() override;
    SCNVector3 center;
    SCNVector3 extent;
    ARPlaneAnchorAlignment alignment;
};

enum class CGImagePropertyOrientation { up = 1 };

class ARReferenceImage {
public:
    // The physical height follows the image's aspect.
    ARReferenceImage(std::shared_ptr<const UIKit::UIImage> image, CGImagePropertyOrientation orientation,
                     UIKit::CGFloat physicalWidth);
    std::string name;
    UIKit::CGSize physicalSize() const { return m_physicalSize; }
    // Whether the image can be tracked, answered later on the main queue:
    // no error, or why not (no pixels, under 32 pixels on its shorter
    // side, or too few edges to find again in the camera picture).
    void validate(std::function<void(std::optional<Base::Error>)> completion) const;
    static constexpr int smallestTrackableSide = 32;
    const std::shared_ptr<const UIKit::UIImage>& image() const { return m_image; }

private:
    std::shared_ptr<const UIKit::UIImage> m_image;
    UIKit::CGSize m_physicalSize;
};

class ARImageAnchor final : public ARAnchor {
public:
    ARImageAnchor(SCNMatrix4 transform, std::shared_ptr<ARReferenceImage> referenceImage,
                  std::string identifier = {});
    ~ARImageAnchor() override;
    const std::shared_ptr<ARReferenceImage>& referenceImage() const { return m_referenceImage; }
    bool isTracked = true;

private:
    std::shared_ptr<ARReferenceImage> m_referenceImage;
};

struct ARTrackingState {
    enum class Kind { notAvailable, limited, normal };
    enum class Reason { none, initializing, excessiveMotion, insufficientFeatures, relocalizing };
    Kind kind = Kind::notAvailable;
    Reason reason = Reason::none;
    static ARTrackingState normal() { return {Kind::normal, Reason::none}; }
    static ARTrackingState notAvailable() { return {Kind::notAvailable, Reason::none}; }
    static ARTrackingState limited(Reason reason) { return {Kind::limited, reason}; }
    bool operator==(const ARTrackingState&) const = default;
};

struct ARCamera {
    ARTrackingState trackingState;
    // Where the device is; it looks along its −z axis.
    SCNMatrix4 transform;
};

struct ARFrame {
    ARCamera camera;
    std::vector<std::shared_ptr<ARAnchor>> anchors;
};

}  // namespace ARKit
