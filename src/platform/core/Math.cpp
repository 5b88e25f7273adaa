#include "platform/core/Math.hpp"

namespace eng {

Mat3 Mat3::fromEuler(Vec3 deg) {
    const float a = deg.x * kDeg2Rad, b = deg.y * kDeg2Rad, c = deg.z * kDeg2Rad;
    const float ca = std::cos(a), sa = std::sin(a);
    const float cb = std::cos(b), sb = std::sin(b);
    const float cc = std::cos(c), sc = std::sin(c);
    // R = Ry * Rx * Rz
    Mat3 r;
    r.m[0][0] = cb * cc + sb * sa * sc;
    r.m[0][1] = -cb * sc + sb * sa * cc;
    r.m[0][2] = sb * ca;
    r.m[1][0] = ca * sc;
    r.m[1][1] = ca * cc;
    r.m[1][2] = -sa;
    r.m[2][0] = -sb * cc + cb * sa * sc;
    r.m[2][1] = sb * sc + cb * sa * cc;
    r.m[2][2] = cb * ca;
    // Snap the tiny residues of quarter turns so that mirrored objects compare exactly.
    for (auto& row : r.m)
        for (float& v : row)
            if (std::fabs(v) < 1e-6f) v = 0.0f;
    return r;
}

Vec3 Mat3::toEuler() const {
    // The one decomposition of R = Ry * Rx * Rz with x in [-90, 90]: the same
    // rotation always reads back the same angles, however it was set. Worked in
    // double so that quarter and half turns come out as whole degrees.
    const double m02 = m[0][2], m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
    const double m20 = m[2][0], m22 = m[2][2], m00 = m[0][0];
    const double cosX = std::hypot(m10, m11);
    const double a = std::atan2(-m12, cosX);
    double b, c;
    if (cosX > 1e-6) {
        b = std::atan2(m02, m22);
        c = std::atan2(m10, m11);
    } else {
        // Looking straight up or down only y +- z is defined: put it all in y.
        c = 0;
        b = std::atan2(-m20, m00);
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return normalizeEuler({static_cast<float>(a * kToDeg), static_cast<float>(b * kToDeg),
                           static_cast<float>(c * kToDeg)});
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Mat3 Mat3::transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
}

float normalizeAngle(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Values within rounding of a full turn read as 0, so 359.99998 never leaks out.
    if (r >= 359.9995f) r = 0.0f;
    if (r < 0.0005f) r = 0.0f;
    return r;
}

Vec3 normalizeEuler(Vec3 deg) {
    return {normalizeAngle(deg.x), normalizeAngle(deg.y), normalizeAngle(deg.z)};
}

}  // namespace eng
