#pragma once
// Declarations of every class and struct of ARKit, for headers that
// only name them. Written by scripts/forward-headers.py; run it again after
// adding a class.

namespace ARKit {

class ARAnchor;
struct ARCamera;
class ARConfiguration;
struct ARFrame;
struct ARHitTestResult;
class ARImageAnchor;
class ARImageTrackingConfiguration;
class ARPlaneAnchor;
class ARReferenceImage;
class ARSCNView;
class ARSCNViewDelegate;
class ARSession;
class ARSessionDelegate;
class ARSessionRenderer;
struct ARTrackingState;
class ARWorldTrackingConfiguration;

}  // namespace ARKit
