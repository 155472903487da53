// Axis conventions and the small vector helpers shared by physics, drivers, camera and sound.
//
// World: y is up, gravity points down y. A car's own frame: x forward, y up, z to the car's right.
// Wheels: 0 front right, 1 front left, 2 rear right, 3 rear left.
// A rotation's columns are the body's axes in the world: column 0 is the car's forward.
#pragma once

#include <cmath>

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
inline constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Length with the small-value cut: 0 when the squared length is below 0.000001.
inline float vecLength(const Vec3& v) {
    const float sq = dot(v, v);
    return sq < 0.000001f ? 0.0f : std::sqrt(sq);
}
// Unit vector; the zero vector (under the cut) stays zero.
inline Vec3 unitVector(const Vec3& v) {
    const float len = vecLength(v);
    return len == 0.0f ? Vec3{} : v / len;
}
// v shortened to at most `maxLength` (sound velocities are limited to 25 units/s).
inline Vec3 clampLength(const Vec3& v, float maxLength) {
    const float len = std::sqrt(dot(v, v));
    return len > maxLength ? v * (maxLength / len) : v;
}

// A 3x3 rotation stored by columns: axis(0) forward, axis(1) up, axis(2) right for a car.
struct Mat3 {
    Vec3 col[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    const Vec3& axis(int i) const { return col[i]; }
    Vec3 operator*(const Vec3& v) const { return col[0] * v.x + col[1] * v.y + col[2] * v.z; }
    // Rᵀ·v: a world vector in the body's own frame.
    Vec3 transposeTimes(const Vec3& v) const { return {dot(col[0], v), dot(col[1], v), dot(col[2], v)}; }
    static Mat3 identity() { return {}; }
};

// Rotation about the world y axis by `angle` radians (positive turns +x towards −z, to the left of
// a car facing +x).
inline Mat3 rotationAboutY(float angle) {
    Mat3 m;
    const float c = std::cos(angle), s = std::sin(angle);
    m.col[0] = {c, 0, -s};
    m.col[1] = {0, 1, 0};
    m.col[2] = {s, 0, c};
    return m;
}

// Signed angle about the vertical axis from a to b, radians in −π..π. Each heading is
// acos(x / |v|) with the three-dimensional length, negated when z > 0, so a positive result turns
// left. A zero vector (a car at rest) gives 0.
inline float headingDifference(const Vec3& a, const Vec3& b) {
    const auto heading = [](const Vec3& v) {
        float c = v.x / std::sqrt(dot(v, v));   // NaN for a zero vector, and it stays NaN
        if (c > 1.0f)
            c = 1.0f;   // rounding can carry |x| / |v| just past 1
        else if (c < -1.0f)
            c = -1.0f;
        const float h = std::acos(c);
        return v.z > 0.0f ? -h : h;
    };
    float d = heading(b) - heading(a);
    if (d > 3.14159f)
        d = -std::fabs(6.28318f - d);
    if (d < -3.14159f)
        d = std::fabs(6.28318f + d);
    return std::isnan(d) ? 0.0f : d;
}

// Wheel sensor mounts in the car's frame, by wheel number.
constexpr Vec3 wheelMounts[4] = {{2.0f, 0.0f, 1.25f}, {2.0f, 0.0f, -1.25f}, {-2.0f, 0.0f, 1.25f}, {-2.0f, 0.0f, -1.25f}};
