/*
 * Implements the plane vector's arithmetic. Changing methods work on x and y directly and return
 * the vector. Methods that answer with a new vector build it with Copy and run the changing
 * methods on that copy, so the receiver stays as it was. A null pointer argument leaves the vector
 * alone or yields 0. Angles pass through the two degree constants below, and integer views and
 * text go through TNumber.
 */
#include "framework/geometry/TVec2D.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TVec3D.h"

#include <cmath>
#include <utility>

// Registers x and y under those names as the class's fields.
ORBIVANE_DEFINE_CLASS(TVec2D, [](TClassBuilder<TVec2D>& c) {
    c.Field("x", &TVec2D::x);
    c.Field("y", &TVec2D::y);
})

namespace {
// Degrees to radians and back, one single-precision constant each.
constexpr float kDegToRad = static_cast<float>(3.14159265358979323846 / 180.0);
constexpr float kRadToDeg = static_cast<float>(180.0 / 3.14159265358979323846);
} // namespace

TVec2D& TVec2D::Init(float newX, float newY) {
    x = newX;
    y = newY;
    return *this;
}

std::shared_ptr<TVec3D> TVec2D::ToVec3D() const {
    return std::make_shared<TVec3D>(x, y, 0.0f);
}

std::shared_ptr<TVec2D> TVec2D::Copy() const {
    return std::make_shared<TVec2D>(x, y);
}

int32_t TVec2D::GetIntX() const {
    return TNumber::TruncInt(x);
}

int32_t TVec2D::GetIntY() const {
    return TNumber::TruncInt(y);
}

TVec2D& TVec2D::SetX(float v) {
    x = v;
    return *this;
}

TVec2D& TVec2D::SetY(float v) {
    y = v;
    return *this;
}

TVec2D& TVec2D::SetXY(float newX, float newY) {
    x = newX;
    y = newY;
    return *this;
}

// Returns 0 whether or not v was null, so the result carries no information.
int32_t TVec2D::CopyFrom(const TVec2D* v) {
    if (v) {
        x = v->x;
        y = v->y;
    }
    return 0;
}

// Takes x and y only; the 3D vector's z is dropped.
int32_t TVec2D::CopyFromVec3D(const TVec3D* v) {
    if (v) {
        x = v->x;
        y = v->y;
    }
    return 0;
}

TVec2D& TVec2D::AddX(float d) {
    x += d;
    return *this;
}

TVec2D& TVec2D::AddY(float d) {
    y += d;
    return *this;
}

TVec2D& TVec2D::AddXY(float dx, float dy) {
    x += dx;
    y += dy;
    return *this;
}

TVec2D& TVec2D::AddVec(const TVec2D* v) {
    if (v) {
        x += v->x;
        y += v->y;
    }
    return *this;
}

TVec2D& TVec2D::SubtractXY(float dx, float dy) {
    x -= dx;
    y -= dy;
    return *this;
}

TVec2D& TVec2D::SubtractVec(const TVec2D* v) {
    if (v) {
        x -= v->x;
        y -= v->y;
    }
    return *this;
}

TVec2D& TVec2D::MultiplyFactor(float f) {
    x *= f;
    y *= f;
    return *this;
}

TVec2D& TVec2D::MultiplyXY(float fx, float fy) {
    x *= fx;
    y *= fy;
    return *this;
}

TVec2D& TVec2D::MultiplyVec(const TVec2D* v) {
    if (v) {
        x *= v->x;
        y *= v->y;
    }
    return *this;
}

// The check skips dividing by zero, which would turn both components into infinities or NaN.
TVec2D& TVec2D::Divide(float f) {
    if (f != 0.0f) {
        x /= f;
        y /= f;
    }
    return *this;
}

float TVec2D::GetDotProductXY(float ox, float oy) const {
    return x * ox + y * oy;
}

float TVec2D::GetDotProductVec(const TVec2D* v) const {
    return v ? GetDotProductXY(v->x, v->y) : 0.0f;
}

float TVec2D::GetAngle() const {
    return std::atan2(y, x) * kRadToDeg;
}

float TVec2D::GetMagnitude() const {
    return std::sqrt(x * x + y * y);
}

// Shifts the difference of the two directions by 180, wraps it into 0 to 360 and measures its
// distance from 180. fmod keeps the sign, hence the correction below. Example: directions 170 and
// -170 give fmod(520, 360) = 160 and |160 - 180| = 20. Directions -170 and 170 give -160, then
// 200, then 20 again.
float TVec2D::GetAngleDifference(float ox, float oy) const {
    const float other = std::atan2(oy, ox) * kRadToDeg;
    float d = std::fmod(GetAngle() + 180.0f - other, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return std::fabs(d - 180.0f);
}

float TVec2D::GetAngleDifferenceVec(const TVec2D* v) const {
    return v ? GetAngleDifference(v->x, v->y) : 0.0f;
}

std::shared_ptr<TVec2D> TVec2D::GetReflectedVec(const TVec2D* normal) const {
    auto result = Copy();
    if (!normal) {
        return result;
    }
    // The normal is normalised first so its length does not scale the reflection. Example: (1, -1)
    // at normal (0, 5) gives n = (0, 1) and twice = -2, so the result is (1, 1).
    const auto n = normal->GetNormalizedVec();
    // (2 (n' . this)) n', each step in single precision.
    const float twice = 2.0f * n->GetDotProductVec(this);
    result->SubtractXY(twice * n->x, twice * n->y);
    return result;
}

std::shared_ptr<TVec2D> TVec2D::GetNormalizedVec() const {
    auto result = Copy();
    result->Normalize();
    return result;
}

// A zero length is skipped so that 0 / 0 does not give NaN.
TVec2D& TVec2D::Normalize() {
    const float length = GetMagnitude();
    if (length != 0.0f) {
        x /= length;
        y /= length;
    }
    return *this;
}

// Example: (1, 0) by 90 gives about (0, 1), which points downwards on screen. The result is only
// about (0, 1) because cos of 90 degrees in single precision is only near 0.
TVec2D& TVec2D::Rotate(float angle) {
    const float radians = angle * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float newX = x * c - y * s;
    const float newY = y * c + x * s;
    x = newX;
    y = newY;
    return *this;
}

TVec2D& TVec2D::RotateAroundPoint(const TVec2D* p, float angle) {
    if (!p) {
        return *this;
    }
    // The point is read into locals first. If p is this very vector, SubtractXY would zero it, and
    // the point added back would be (0, 0).
    const float px = p->x;
    const float py = p->y;
    SubtractXY(px, py);
    Rotate(angle);
    AddXY(px, py);
    return *this;
}

int32_t TVec2D::isSame(const TVec2D* v, bool approximate) const {
    if (!v) {
        return 0;
    }
    if (approximate) {
        return std::fabs(x - v->x) < 1.0f && std::fabs(y - v->y) < 1.0f;
    }
    return x == v->x && y == v->y;
}

float TVec2D::DistanceTo(const TVec2D* v) const {
    if (!v) {
        return 0.0f;
    }
    const float dx = x - v->x;
    const float dy = y - v->y;
    return std::sqrt(dx * dx + dy * dy);
}

void TVec2D::SwitchVecs(TVec2D* a, TVec2D* b) {
    if (a && b) {
        std::swap(a->x, b->x);
        std::swap(a->y, b->y);
    }
}

// Both components always share one format: (1, 2.5) prints both with FormatFloat, not 1 as an
// integer.
std::string TVec2D::ToString() const {
    if (TNumber::IsWholeInt(x) && TNumber::IsWholeInt(y)) {
        return TNumber::FormatLong(TNumber::TruncInt(x)) + ", " + TNumber::FormatLong(TNumber::TruncInt(y));
    }
    return TNumber::FormatFloat(x) + ", " + TNumber::FormatFloat(y);
}
