// Small vector, colour and matrix types shared by the whole engine.
// Positions are in world units unless a field says otherwise; angles in degrees.
#pragma once

#include <cmath>

namespace zuno {

// Supplies plain value types whose arithmetic returns new values and leaves the operands alone.
// Matrices act on column vectors, so the right-hand factor of a product applies first; TRS, Rotate
// and Inverse all rest on that. Point moves a position through a matrix, while Vector leaves the
// translation out. Equality compares the floats exactly, without a tolerance.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and then lies at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;  // 0..1 each
    constexpr bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so two rectangles that share an edge both contain the points
    // on it.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// t is not clamped: Lerp(2, 6, 1.5) gives 8, beyond b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

// Column-major 4x4 affine transform (m[col][row]).
struct Mat4 {
    // Starts as the identity, which is why the factories below write only the elements that
    // differ.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Translate(Vec3 t) {
        Mat4 r;
        r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
        return r;
    }
    static Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
        return r;
    }
    // Rotation from Euler angles in degrees, applied z first, then x, then y.
    static Mat4 Rotate(Vec3 euler);
    // Translation * rotation * scale.
    static Mat4 TRS(Vec3 t, Vec3 euler, Vec3 s) { return Translate(t) * Rotate(euler) * Scale(s); }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float v = 0;
                // Row rr of this matrix times column c of `o`. Translate by 5 in x times Scale by
                // 2 takes x = 1 to 7; the other way round gives 12.
                for (int k = 0; k < 4; ++k) v += m[k][rr] * o.m[c][k];
                r.m[c][rr] = v;
            }
        return r;
    }
    Vec3 Point(Vec3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    Vec3 Vector(Vec3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
    // Inverse of an affine matrix (upper 3x3 invertible).
    Mat4 Inverse() const;
};

inline Mat4 Mat4::Rotate(Vec3 e) {
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    Mat4 rx, ry, rz;
    rx.m[1][1] = cx; rx.m[1][2] = sx; rx.m[2][1] = -sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[0][2] = -sy; ry.m[2][0] = sy; ry.m[2][2] = cy;
    rz.m[0][0] = cz; rz.m[0][1] = sz; rz.m[1][0] = -sz; rz.m[1][1] = cz;
    // The order of the factors sets the order of the turns. With 90 degrees on each axis, (1, 0,
    // 0) goes to y by the z turn, to z by the x turn and back to x by the y turn.
    return ry * rx * rz;
}

inline Mat4 Mat4::Inverse() const {
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    // Cofactors used twice: for the determinant and as the first column of the inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // The limit is on the determinant, which shrinks with the cube of a uniform scale: 0.00001
    // gives about 1e-15 and also returns the identity.
    if (std::fabs(det) < 1e-12f) return r;  // degenerate (a zero scale): identity keeps callers safe
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv; r.m[1][0] = -(b * i - c * h) * inv; r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv; r.m[1][1] = (a * i - c * g) * inv;  r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv; r.m[1][2] = -(a * h - b * g) * inv; r.m[2][2] = (a * e - b * d) * inv;
    Vec3 t = Translation();
    // Undoing p * R + t needs the translation carried through the inverted 3x3 part and negated.
    // With scale 2 and translation 6, the inverse has scale 0.5 and translation -3, so 8 goes back
    // to 1.
    Vec3 it = r.Vector(t);
    r.m[3][0] = -it.x; r.m[3][1] = -it.y; r.m[3][2] = -it.z;
    return r;
}

}  // namespace zuno
