/*
 * Keeps a session's anchors, last camera and run state, and turns simulated events into calls to
 * the renderer and the delegate. An event first changes the stored state, then reaches the
 * renderer where it concerns anchors or the camera, then the delegate, so both listeners see the
 * session as it is after the event. The delegate is held weakly and locked for each call, so one
 * that has gone is simply skipped. Calls are made directly, before the simulating method returns.
 */
#include "ARKit/ARSession.h"

#include <algorithm>

namespace ARKit {

ARConfiguration::~ARConfiguration() = default;
ARWorldTrackingConfiguration::~ARWorldTrackingConfiguration() = default;
ARImageTrackingConfiguration::~ARImageTrackingConfiguration() = default;

ARSessionDelegate::~ARSessionDelegate() = default;
void ARSessionDelegate::sessionDidAdd(ARSession&, const Anchors&) {}
void ARSessionDelegate::sessionDidUpdate(ARSession&, const Anchors&) {}
void ARSessionDelegate::sessionDidRemove(ARSession&, const Anchors&) {}
void ARSessionDelegate::sessionCameraDidChangeTrackingState(ARSession&, const ARCamera&) {}
void ARSessionDelegate::sessionWasInterrupted(ARSession&) {}
void ARSessionDelegate::sessionInterruptionEnded(ARSession&) {}
void ARSessionDelegate::sessionDidFailWithError(ARSession&, const Base::Error&) {}

ARSessionRenderer::~ARSessionRenderer() = default;

namespace {

// One flag shared by all sessions in the process. Changing it does not stop a running session; the
// next run() reads it.
bool& canTrack() {
    static bool can = true;
    return can;
}

}  // namespace

ARSession::ARSession() = default;
ARSession::~ARSession() = default;

void ARSession::setDeviceCanTrack(bool can) {
    canTrack() = can;
}

bool ARSession::deviceCanTrack() {
    return canTrack();
}

void ARSession::run(std::shared_ptr<ARConfiguration> configuration, unsigned options) {
    m_configuration = std::move(configuration);
    // Counted and recorded before the camera check, so a run that fails still shows in runCount()
    // and lastRunOptions().
    ++m_runCount;
    m_lastOptions = options;
    if (!canTrack()) {
        // A failed run also ends an earlier one that was still going. The return comes before the
        // options are applied, so existing anchors stay.
        m_running = false;
        if (auto d = delegate())
            d->sessionDidFailWithError(
                *this, Base::makeError<Base::GenericError>("This device has no camera to track with."));
        return;
    }
    m_running = true;
    if (options & ARSessionRunOptions::removeExistingAnchors) {
        // The list is emptied before the renderer is called, so anchors() is already empty during
        // those calls. The delegate gets no sessionDidRemove for this.
        auto removed = std::move(m_anchors);
        m_anchors.clear();
        if (m_renderer)
            for (const auto& anchor : removed) m_renderer->sessionRemovedAnchor(anchor);
    }
}

void ARSession::pause() {
    // Anchors and camera are kept. While paused, new anchors are ignored, but updates and removals
    // still go through.
    m_running = false;
}

std::optional<ARFrame> ARSession::currentFrame() const {
    if (!m_camera) return std::nullopt;
    return ARFrame{*m_camera, m_anchors};
}

void ARSession::simulateCamera(const ARCamera& camera) {
    // Compared before m_camera is overwritten. The first camera counts as a change whatever its
    // state; later moves with an equal state reach only the renderer.
    const bool changed = !m_camera || !(m_camera->trackingState == camera.trackingState);
    m_camera = camera;
    if (m_renderer) m_renderer->sessionMovedCamera(camera);
    if (changed)
        if (auto d = delegate()) d->sessionCameraDidChangeTrackingState(*this, camera);
}

void ARSession::simulateTrackingState(ARTrackingState state) {
    // Starts from the last camera so that its transform survives a change of state; before any
    // camera was seen, a default one is used.
    ARCamera camera = m_camera.value_or(ARCamera{});
    camera.trackingState = state;
    simulateCamera(camera);
}

void ARSession::simulateAddAnchor(std::shared_ptr<ARAnchor> anchor) {
    if (!anchor || !m_running) return;
    m_anchors.push_back(anchor);
    if (m_renderer) m_renderer->sessionAddedAnchor(anchor);
    if (auto d = delegate()) d->sessionDidAdd(*this, {anchor});
}

void ARSession::simulateUpdateAnchor(const std::shared_ptr<ARAnchor>& anchor) {
    // Matches the very object, not its identifier, so an equal copy of an anchor is ignored.
    if (!anchor || std::find(m_anchors.begin(), m_anchors.end(), anchor) == m_anchors.end()) return;
    if (m_renderer) m_renderer->sessionUpdatedAnchor(anchor);
    if (auto d = delegate()) d->sessionDidUpdate(*this, {anchor});
}

void ARSession::simulateRemoveAnchor(const std::string& identifier) {
    auto found = std::find_if(m_anchors.begin(), m_anchors.end(),
                              [&](const auto& a) { return a->identifier() == identifier; });
    if (found == m_anchors.end()) return;
    // Keeps the anchor alive for the two calls after it has left the list.
    auto anchor = *found;
    m_anchors.erase(found);
    if (m_renderer) m_renderer->sessionRemovedAnchor(anchor);
    if (auto d = delegate()) d->sessionDidRemove(*this, {anchor});
}

void ARSession::simulateInterruption() {
    if (auto d = delegate()) d->sessionWasInterrupted(*this);
}

void ARSession::simulateInterruptionEnded() {
    if (auto d = delegate()) d->sessionInterruptionEnded(*this);
}

void ARSession::simulateFailure(Base::Error error) {
    // Cleared first, so a delegate that calls run() again from its callback leaves the session
    // running.
    m_running = false;
    if (auto d = delegate()) d->sessionDidFailWithError(*this, error);
}

}  // namespace ARKit
