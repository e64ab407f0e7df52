/*
 * Does the vector, matrix and box arithmetic that node placement, bounds and coordinate conversion
 * rest on. The matrix builders start from the identity and fill in the columns they change, and
 * products combine them with the right-hand factor acting first. Inversion and the box transform
 * reuse the point and direction transforms, so all of them depend on the same [column][row]
 * layout.
 */
#include "SceneKit/SCNMath.h"

#include <algorithm>
#include <cmath>

namespace SceneKit {

float SCNVector3::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

// The test also keeps a zero length from dividing into NaNs.
SCNVector3 SCNVector3::normalized() const {
    const float l = length();
    return l > 0 ? SCNVector3{x / l, y / l, z / l} : SCNVector3{};
}

SCNMatrix4 SCNMatrix4::translation(const SCNVector3& t) {
    SCNMatrix4 r;
    r.m[3] = {t.x, t.y, t.z, 1};
    return r;
}

SCNMatrix4 SCNMatrix4::scale(const SCNVector3& s) {
    SCNMatrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

SCNMatrix4 SCNMatrix4::rotationX(float a) {
    SCNMatrix4 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[1] = {0, c, s, 0};
    r.m[2] = {0, -s, c, 0};
    return r;
}

// A positive quarter turn takes +z to +x and +x to -z, hence the minus sign in the first column
// rather than the third.
SCNMatrix4 SCNMatrix4::rotationY(float a) {
    SCNMatrix4 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[0] = {c, 0, -s, 0};
    r.m[2] = {s, 0, c, 0};
    return r;
}

SCNMatrix4 SCNMatrix4::rotationZ(float a) {
    SCNMatrix4 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[0] = {c, s, 0, 0};
    r.m[1] = {-s, c, 0, 0};
    return r;
}

// The rightmost factor acts first. SCNNode::setTransform recovers the angles from exactly this
// order, so the two must change together.
SCNMatrix4 SCNMatrix4::euler(const SCNVector3& a) {
    return rotationY(a.y) * rotationX(a.x) * rotationZ(a.z);
}

// Column c of the result is this matrix applied to column c of the other. translation(1, 0, 0) *
// scale(2, 2, 2) sends (1, 0, 0) to (3, 0, 0); the opposite order sends it to (4, 0, 0).
SCNMatrix4 SCNMatrix4::operator*(const SCNMatrix4& o) const {
    SCNMatrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    return r;
}

SCNMatrix4 SCNMatrix4::inverse() const {
    // The 3×3 part by its adjugate, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // Very small scales count as singular too: 1e-7 on all three axes has a determinant near 1e-21
    // and yields the identity.
    if (std::fabs(det) < 1e-20F) return {};
    const float k = 1.0F / det;
    SCNMatrix4 r;
    r.m[0][0] = (e * i - f * h) * k;
    r.m[1][0] = (c * h - b * i) * k;
    r.m[2][0] = (b * f - c * e) * k;
    r.m[0][1] = (f * g - d * i) * k;
    r.m[1][1] = (a * i - c * g) * k;
    r.m[2][1] = (c * d - a * f) * k;
    r.m[0][2] = (d * h - e * g) * k;
    r.m[1][2] = (b * g - a * h) * k;
    r.m[2][2] = (a * e - b * d) * k;
    const SCNVector3 t = translationPart();
    // Undoing p' = A p + t gives p = A⁻¹ p' - A⁻¹ t, so the inverted 3×3 part must be complete
    // before this step. Scale 2 with translation (4, 0, 0) inverts to scale 0.5 with translation
    // (-2, 0, 0).
    const SCNVector3 inv = r.transformDirection(t) * -1.0F;
    r.m[3] = {inv.x, inv.y, inv.z, 1};
    return r;
}

SCNVector3 SCNMatrix4::transformPoint(const SCNVector3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves the translation out, but scale still applies, so a unit vector may come back with another
// length.
SCNVector3 SCNMatrix4::transformDirection(const SCNVector3& d) const {
    return {m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z, m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
            m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z};
}

SCNBoundingBox SCNBoundingBox::transformed(const SCNMatrix4& transform) const {
    // Starts from a real corner; a default box would pull the origin into the result.
    SCNBoundingBox out{transform.transformPoint(min), transform.transformPoint(min)};
    // The bits of the counter pick max or min per axis, so 5 is (max.x, min.y, max.z). All eight
    // corners are needed because a rotation can make any of them extreme: (0, 0, 0) to (2, 1, 0)
    // turned a quarter about z becomes (-1, 0, 0) to (0, 2, 0).
    for (int corner = 0; corner < 8; ++corner) {
        const SCNVector3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                           corner & 4 ? max.z : min.z};
        const SCNVector3 q = transform.transformPoint(p);
        out.min = {std::min(out.min.x, q.x), std::min(out.min.y, q.y), std::min(out.min.z, q.z)};
        out.max = {std::max(out.max.x, q.x), std::max(out.max.y, q.y), std::max(out.max.z, q.z)};
    }
    return out;
}

// A default box counts as a point at the origin, not as empty; callers track "no box yet"
// themselves.
SCNBoundingBox SCNBoundingBox::merged(const SCNBoundingBox& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
}

}  // namespace SceneKit
