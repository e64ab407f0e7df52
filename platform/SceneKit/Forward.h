#pragma once
// Declarations of every class and struct of SceneKit, for headers that
// only name them. Written by scripts/forward-headers.py; run it again after
// adding a class.

namespace SceneKit {

class SCNBillboardConstraint;
struct SCNBoundingBox;
struct SCNBoundingSphere;
class SCNBox;
class SCNCamera;
class SCNCameraController;
class SCNConstraint;
class SCNGeometry;
struct SCNHitTestOptions;
struct SCNHitTestResult;
class SCNMaterial;
class SCNMaterialProperty;
struct SCNMatrix4;
class SCNNode;
class SCNPlane;
class SCNScene;
class SCNSceneRendererDelegate;
class SCNSceneSource;
class SCNShape;
class SCNTransaction;
struct SCNVector3;
class SCNView;

}  // namespace SceneKit
