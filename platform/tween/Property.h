// What a tween animates: a property of a target object, read and written as 1 to 4 floats
// through two plain function pointers. Facilities declare their own properties once (at
// namespace scope, so they outlive every tween) with the helpers below; nothing allocates.
//
//   inline float& LampGlow(Lamp& l) { return l.glow; }                // a plain float
//   inline constexpr PropertyOf<Lamp> kLampGlow = FloatField<Lamp, &LampGlow>("lamp glow");
//   inline constexpr PropertyOf<Lamp> kLampCentre =                    // through getter and setter
//       Vec2Property<Lamp, &Lamp::Centre, &Lamp::SetCentre>("lamp centre");
//
// PropertyOf<T> ties a property to its target type, so Tweens::To(target, property, ...)
// only compiles with a matching target. Depends on math and Ref.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace zuno {

struct Property {
    const char* name;                               // for error lines
    int channels;                                   // floats per value, 1..4
    void (*get)(Object& target, float* out);        // reads `channels` floats
    void (*set)(Object& target, const float* in);   // writes `channels` floats
    bool angles = false;                            // degrees: a tween turns the shorter way
    // Optional, for one plain float that can be written without side effects: its address
    // inside the target. A running tween then writes it directly, after checking each frame
    // that the target is alive (the address stays valid for as long as the target lives).
    float* (*field)(Object& target) = nullptr;
};

template <class T> struct PropertyOf {
    Property property;
};

// One plain float of T, reached by an accessor `float& Access(T&)`; written directly.
template <class T, float& (*Access)(T&)>
constexpr PropertyOf<T> FloatField(const char* name) {
    return {{name, 1, [](Object& o, float* v) { v[0] = Access(static_cast<T&>(o)); },
             [](Object& o, const float* v) { Access(static_cast<T&>(o)) = v[0]; }, false,
             [](Object& o) { return &Access(static_cast<T&>(o)); }}};
}

// A float through a getter and a setter of T.
template <class T, float (T::*Get)() const, void (T::*Set)(float)>
constexpr PropertyOf<T> FloatProperty(const char* name) {
    return {{name, 1, [](Object& o, float* v) { v[0] = (static_cast<T&>(o).*Get)(); },
             [](Object& o, const float* v) { (static_cast<T&>(o).*Set)(v[0]); }, false}};
}

// A Vec2 through a getter and a setter of T.
template <class T, Vec2 (T::*Get)() const, void (T::*Set)(Vec2)>
constexpr PropertyOf<T> Vec2Property(const char* name) {
    return {{name, 2,
             [](Object& o, float* v) {
                 const Vec2 p = (static_cast<T&>(o).*Get)();
                 v[0] = p.x;
                 v[1] = p.y;
             },
             [](Object& o, const float* v) { (static_cast<T&>(o).*Set)(Vec2{v[0], v[1]}); }, false}};
}

// A Vec3 through a getter and a setter of T; `angles` for Euler angles in degrees.
template <class T, Vec3 (T::*Get)() const, void (T::*Set)(Vec3)>
constexpr PropertyOf<T> Vec3Property(const char* name, bool angles = false) {
    return {{name, 3,
             [](Object& o, float* v) {
                 const Vec3 p = (static_cast<T&>(o).*Get)();
                 v[0] = p.x;
                 v[1] = p.y;
                 v[2] = p.z;
             },
             [](Object& o, const float* v) { (static_cast<T&>(o).*Set)(Vec3{v[0], v[1], v[2]}); }, angles}};
}

namespace property_detail {
template <int Axis, class V> constexpr float& AxisOf(V& v) {
    if constexpr (Axis == 0) return v.x;
    else if constexpr (Axis == 1) return v.y;
    else return v.z;
}
}  // namespace property_detail

// One axis (0 = x, 1 = y, 2 = z) of a Vec2 or Vec3 property; the other axes are kept.
template <class T, class V, V (T::*Get)() const, void (T::*Set)(V), int Axis>
constexpr PropertyOf<T> AxisProperty(const char* name) {
    static_assert(Axis >= 0 && Axis < static_cast<int>(sizeof(V) / sizeof(float)), "axis out of range");
    return {{name, 1,
             [](Object& o, float* v) {
                 V p = (static_cast<T&>(o).*Get)();
                 v[0] = property_detail::AxisOf<Axis>(p);
             },
             [](Object& o, const float* v) {
                 T& t = static_cast<T&>(o);
                 V p = (t.*Get)();
                 property_detail::AxisOf<Axis>(p) = v[0];
                 (t.*Set)(p);
             },
             false}};
}

}  // namespace zuno
