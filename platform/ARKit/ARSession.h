#pragma once
// The tracking session. The device has no camera here: what the session
// sees is told to it (`simulate…`) by a test or the sample host, and it
// reports that to its delegate and to the scene view that draws it, in the
// platform's order: the renderer hears of anchors first, then the delegate.

#include "ARKit/ARAnchor.h"

#include "Base/Error.h"

#include <memory>
#include <optional>
#include <vector>

namespace ARKit {

class ARSession;

class ARConfiguration {
public:
    virtual ~ARConfiguration();
    bool isLightEstimationEnabled = true;
};

class ARWorldTrackingConfiguration final : public ARConfiguration {
public:
    ~ARWorldTrackingConfiguration() override;
    enum PlaneDetection : unsigned { none = 0, horizontal = 1, vertical = 2 };
    unsigned planeDetection = none;
    std::vector<std::shared_ptr<ARReferenceImage>> detectionImages;
};

class ARImageTrackingConfiguration final : public ARConfiguration {
public:
    ~ARImageTrackingConfiguration() override;
    std::vector<std::shared_ptr<ARReferenceImage>> trackingImages;
    int maximumNumberOfTrackedImages = 1;
};

namespace ARSessionRunOptions {
constexpr unsigned none = 0;
constexpr unsigned resetTracking = 1;
constexpr unsigned removeExistingAnchors = 2;
}  // namespace ARSessionRunOptions

using Anchors = std::vector<std::shared_ptr<ARAnchor>>;

class ARSessionDelegate {
public:
    virtual ~ARSessionDelegate();
    virtual void sessionDidAdd(ARSession& session, const Anchors& anchors);
    virtual void sessionDidUpdate(ARSession& session, const Anchors& anchors);
    virtual void sessionDidRemove(ARSession& session, const Anchors& anchors);
    virtual void sessionCameraDidChangeTrackingState(ARSession& session, const ARCamera& camera);
    virtual void sessionWasInterrupted(ARSession& session);
    virtual void sessionInterruptionEnded(ARSession& session);
    virtual void sessionDidFailWithError(ARSession& session, const Base::Error& error);
};

// The scene view's side: anchors and camera moves, before the delegate.
class ARSessionRenderer {
public:
    virtual ~ARSessionRenderer();
    virtual void sessionAddedAnchor(const std::shared_ptr<ARAnchor>& anchor) = 0;
    virtual void sessionUpdatedAnchor(const std::shared_ptr<ARAnchor>& anchor) = 0;
    virtual void sessionRemovedAnchor(const std::shared_ptr<ARAnchor>& anchor) = 0;
    virtual void sessionMovedCamera(const ARCamera& camera) = 0;
};

class ARSession {
public:
    ARSession();
    ~ARSession();
    ARSession(const ARSession&) = delete;
    ARSession& operator=(const ARSession&) = delete;

    std::shared_ptr<ARSessionDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ARSessionDelegate> delegate) { m_delegate = std::move(delegate); }
    void setRenderer(ARSessionRenderer* renderer) { m_renderer = renderer; }

    // On a device without a camera that tracks, a run fails at once and
    // tells its delegate so; the session does not run.
    void run(std::shared_ptr<ARConfiguration> configuration, unsigned options = ARSessionRunOptions::none);
    void pause();
    bool isRunning() const { return m_running; }
    // How often run(…) was called, and with which options the last time.
    int runCount() const { return m_runCount; }
    unsigned lastRunOptions() const { return m_lastOptions; }
    const std::shared_ptr<ARConfiguration>& configuration() const { return m_configuration; }
    const Anchors& anchors() const { return m_anchors; }
    // None until the camera has been seen.
    std::optional<ARFrame> currentFrame() const;

    // --- What the device sees (tests and the sample host) ---------------------
    // Whether the device has a camera that tracks (it has unless told so):
    // the sample host's device has none, as nothing there tells a session
    // what a camera sees.
    static void setDeviceCanTrack(bool canTrack);
    static bool deviceCanTrack();
    // The camera moves or its tracking changes; a change of tracking state
    // is reported to the delegate.
    void simulateCamera(const ARCamera& camera);
    void simulateTrackingState(ARTrackingState state);
    void simulateAddAnchor(std::shared_ptr<ARAnchor> anchor);
    // After the test changed the anchor's extent, centre or transform.
    void simulateUpdateAnchor(const std::shared_ptr<ARAnchor>& anchor);
    void simulateRemoveAnchor(const std::string& identifier);
    void simulateInterruption();
    void simulateInterruptionEnded();
    void simulateFailure(Base::Error error);

private:
    std::weak_ptr<ARSessionDelegate> m_delegate;
    ARSessionRenderer* m_renderer = nullptr;
    std::shared_ptr<ARConfiguration> m_configuration;
    Anchors m_anchors;
    std::optional<ARCamera> m_camera;
    bool m_running = false;
    int m_runCount = 0;
    unsigned m_lastOptions = 0;
};

}  // namespace ARKit
