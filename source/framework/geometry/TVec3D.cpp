/*
 * Implements the space vector the same way as the plane one. Changing methods update x, y and z
 * directly and return the vector, and methods answering with a new vector work on a Copy. A null
 * pointer argument leaves the vector alone or yields 0. A few methods stay in the plane: Rotate2D
 * turns only x and y, and DistanceTo measures the x-y distance first and adds z only on request.
 */
#include "framework/geometry/TVec3D.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TVec2D.h"

#include <cmath>
#include <utility>

// Registers x, y and z under those names as the class's fields.
ORBIVANE_DEFINE_CLASS(TVec3D, [](TClassBuilder<TVec3D>& c) {
    c.Field("x", &TVec3D::x);
    c.Field("y", &TVec3D::y);
    c.Field("z", &TVec3D::z);
})

namespace {
// Degrees to radians and back, one single-precision constant each.
constexpr float kDegToRad = static_cast<float>(3.14159265358979323846 / 180.0);
constexpr float kRadToDeg = static_cast<float>(180.0 / 3.14159265358979323846);
} // namespace

TVec3D& TVec3D::Init(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
    return *this;
}

std::shared_ptr<TVec2D> TVec3D::ToVec2D() const {
    return std::make_shared<TVec2D>(x, y);
}

std::shared_ptr<TVec3D> TVec3D::Copy() const {
    return std::make_shared<TVec3D>(x, y, z);
}

int32_t TVec3D::GetIntX() const {
    return TNumber::TruncInt(x);
}

int32_t TVec3D::GetIntY() const {
    return TNumber::TruncInt(y);
}

int32_t TVec3D::GetIntZ() const {
    return TNumber::TruncInt(z);
}

TVec3D& TVec3D::SetX(float v) {
    x = v;
    return *this;
}

TVec3D& TVec3D::SetY(float v) {
    y = v;
    return *this;
}

TVec3D& TVec3D::SetZ(float v) {
    z = v;
    return *this;
}

TVec3D& TVec3D::SetXY(float newX, float newY) {
    x = newX;
    y = newY;
    return *this;
}

// Same as Init, under the name that matches SetXY.
TVec3D& TVec3D::SetXYZ(float newX, float newY, float newZ) {
    return Init(newX, newY, newZ);
}

int32_t TVec3D::CopyFrom(const TVec3D* v) {
    if (v) {
        x = v->x;
        y = v->y;
        z = v->z;
    }
    return 0;
}

// z is set to 0 rather than kept, so the result equals the plane vector.
int32_t TVec3D::CopyFromVec2D(const TVec2D* v) {
    if (v) {
        x = v->x;
        y = v->y;
        z = 0.0f;
    }
    return 0;
}

TVec3D& TVec3D::AddX(float d) {
    x += d;
    return *this;
}

TVec3D& TVec3D::AddY(float d) {
    y += d;
    return *this;
}

TVec3D& TVec3D::AddXY(float dx, float dy) {
    x += dx;
    y += dy;
    return *this;
}

TVec3D& TVec3D::AddXYZ(float dx, float dy, float dz) {
    x += dx;
    y += dy;
    z += dz;
    return *this;
}

TVec3D& TVec3D::AddVec(const TVec3D* v) {
    if (v) {
        AddXYZ(v->x, v->y, v->z);
    }
    return *this;
}

TVec3D& TVec3D::SubtractXYZ(float dx, float dy, float dz) {
    x -= dx;
    y -= dy;
    z -= dz;
    return *this;
}

TVec3D& TVec3D::SubtractVec(const TVec3D* v) {
    if (v) {
        SubtractXYZ(v->x, v->y, v->z);
    }
    return *this;
}

TVec3D& TVec3D::MultiplyFactor(float f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
}

TVec3D& TVec3D::MultiplyXYZ(float fx, float fy, float fz) {
    x *= fx;
    y *= fy;
    z *= fz;
    return *this;
}

TVec3D& TVec3D::MultiplyVec(const TVec3D* v) {
    if (v) {
        MultiplyXYZ(v->x, v->y, v->z);
    }
    return *this;
}

TVec3D& TVec3D::Divide(float f) {
    if (f != 0.0f) {
        x /= f;
        y /= f;
        z /= f;
    }
    return *this;
}

float TVec3D::GetDotProductXYZ(float ox, float oy, float oz) const {
    return x * ox + y * oy + z * oz;
}

float TVec3D::GetDotProductVec(const TVec3D* v) const {
    return v ? GetDotProductXYZ(v->x, v->y, v->z) : 0.0f;
}

// Elevation of the vector above the x-z plane, from -90 to 90 degrees: y measured against the
// length of (x, z). Example: (1, 1, 0) gives atan2(1, 1) = 45.
float TVec3D::GetAngle() const {
    return std::atan2(y, std::sqrt(x * x + z * z)) * kRadToDeg;
}

float TVec3D::GetMagnitude() const {
    return std::sqrt(x * x + y * y + z * z);
}

std::shared_ptr<TVec3D> TVec3D::GetReflectedVec(const TVec3D* normal) const {
    auto result = Copy();
    if (!normal) {
        return result;
    }
    const auto n = normal->GetNormalizedVec();
    // Subtracts twice the projection on the unit normal. Example: (1, -1, 0) at normal (0, 2, 0)
    // gives n = (0, 1, 0) and twice = -2, so the result is (1, 1, 0).
    const float twice = 2.0f * n->GetDotProductVec(this);
    result->SubtractXYZ(twice * n->x, twice * n->y, twice * n->z);
    return result;
}

std::shared_ptr<TVec3D> TVec3D::GetNormalizedVec() const {
    auto result = Copy();
    result->Normalize();
    return result;
}

// A zero length is skipped so that 0 / 0 does not give NaN in every component.
TVec3D& TVec3D::Normalize() {
    const float length = GetMagnitude();
    if (length != 0.0f) {
        x /= length;
        y /= length;
        z /= length;
    }
    return *this;
}

TVec3D& TVec3D::CrossProductVec(const TVec3D* v) {
    if (v) {
        CrossProductXYZ(v->x, v->y, v->z);
    }
    return *this;
}

TVec3D& TVec3D::CrossProductXYZ(float ox, float oy, float oz) {
    // All three come from the old values before Init writes any, since each formula reads two of
    // x, y and z. Example: (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1).
    const float cx = y * oz - z * oy;
    const float cy = z * ox - x * oz;
    const float cz = x * oy - y * ox;
    return Init(cx, cy, cz);
}

// Turns about the z axis and leaves z as it is. Example: (1, 0, 5) by 90 gives about (0, 1, 5).
TVec3D& TVec3D::Rotate2D(float angle) {
    const float radians = angle * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float newX = x * c - y * s;
    const float newY = y * c + x * s;
    x = newX;
    y = newY;
    return *this;
}

int32_t TVec3D::isSame(const TVec3D* v, bool approximate) const {
    if (!v) {
        return 0;
    }
    if (approximate) {
        // Each component must differ by less than 1; the bool result becomes 1 or 0.
        return std::fabs(x - v->x) < 1.0f && std::fabs(y - v->y) < 1.0f && std::fabs(z - v->z) < 1.0f;
    }
    return x == v->x && y == v->y && z == v->z;
}

float TVec3D::DistanceTo(const TVec3D* v, bool withZ) const {
    if (!v) {
        return 0.0f;
    }
    const float dx = x - v->x;
    const float dy = y - v->y;
    // Example: from (0, 0, 0) to (3, 4, 12), d = 5 and dz = -12. That gives 13 with withZ and 5
    // without.
    const float d = std::sqrt(dx * dx + dy * dy);
    const float dz = z - v->z;
    // When the z values are equal, the plane distance is returned as it is, with no second square
    // root.
    if (withZ && dz != 0.0f) {
        return std::sqrt(dz * dz + d * d);
    }
    return d;
}

void TVec3D::SwitchVecs(TVec3D* a, TVec3D* b) {
    if (a && b) {
        std::swap(a->x, b->x);
        std::swap(a->y, b->y);
        std::swap(a->z, b->z);
    }
}

std::string TVec3D::ToString() const {
    // Integers only when all three are whole: (1, 2, 0.5) prints all three with FormatFloat.
    if (TNumber::IsWholeInt(x) && TNumber::IsWholeInt(y) && TNumber::IsWholeInt(z)) {
        return TNumber::FormatLong(TNumber::TruncInt(x)) + ", " + TNumber::FormatLong(TNumber::TruncInt(y)) +
               ", " + TNumber::FormatLong(TNumber::TruncInt(z));
    }
    return TNumber::FormatFloat(x) + ", " + TNumber::FormatFloat(y) + ", " + TNumber::FormatFloat(z);
}
