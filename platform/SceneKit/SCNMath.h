#pragma once
// Vectors and 4×4 transforms of the scene graph, in single precision as the
// platform keeps them. Matrices are column-major: a point is transformed as
// m × (x, y, z, 1), and the translation sits in the last column.

#include <array>

namespace SceneKit {

struct SCNVector3 {
    float x = 0, y = 0, z = 0;
    SCNVector3 operator+(const SCNVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    SCNVector3 operator-(const SCNVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    SCNVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    SCNVector3& operator+=(const SCNVector3& o) { return *this = *this + o; }
    bool operator==(const SCNVector3&) const = default;
    float length() const;
    float dot(const SCNVector3& o) const { return x * o.x + y * o.y + z * o.z; }
    SCNVector3 cross(const SCNVector3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // Unit length; the zero vector stays zero.
    SCNVector3 normalized() const;
};

struct SCNMatrix4 {
    // m[column][row]
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static SCNMatrix4 identity() { return {}; }
    static SCNMatrix4 translation(const SCNVector3& t);
    static SCNMatrix4 scale(const SCNVector3& s);
    static SCNMatrix4 rotationX(float radians);
    static SCNMatrix4 rotationY(float radians);
    static SCNMatrix4 rotationZ(float radians);
    // Roll about z first, then pitch about x, then yaw about y.
    static SCNMatrix4 euler(const SCNVector3& angles);

    SCNMatrix4 operator*(const SCNMatrix4& o) const;
    bool operator==(const SCNMatrix4&) const = default;
    // The inverse of an affine transform; the identity for a singular one.
    SCNMatrix4 inverse() const;
    SCNVector3 transformPoint(const SCNVector3& p) const;
    SCNVector3 transformDirection(const SCNVector3& d) const;
    SCNVector3 translationPart() const { return {m[3][0], m[3][1], m[3][2]}; }
    bool isIdentity() const { return *this == SCNMatrix4{}; }
};

// An axis-aligned box in some node's coordinates.
struct SCNBoundingBox {
    SCNVector3 min;
    SCNVector3 max;
    bool operator==(const SCNBoundingBox&) const = default;
    SCNVector3 center() const { return (min + max) * 0.5F; }
    SCNVector3 extent() const { return max - min; }
    // The box holding this one after the transform.
    SCNBoundingBox transformed(const SCNMatrix4& transform) const;
    SCNBoundingBox merged(const SCNBoundingBox& other) const;
};

struct SCNBoundingSphere {
    SCNVector3 center;
    float radius = 0;
};

}  // namespace SceneKit
