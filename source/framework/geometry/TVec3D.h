#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>

class TVec2D;

// A point or direction in space. Like TVec2D a reference object whose
// changing methods return the vector itself; single-precision arithmetic,
// angles in degrees.
class TVec3D : public TObject {
    ORBIVANE_CLASS(TVec3D, TObject)
public:
    TVec3D() = default;
    TVec3D(float x, float y, float z) : x(x), y(y), z(z) {}

    // Sets all three components.
    virtual TVec3D& Init(float newX, float newY, float newZ);
    // A new 2D vector (x, y).
    virtual std::shared_ptr<TVec2D> ToVec2D() const;
    // A new, equal vector.
    virtual std::shared_ptr<TVec3D> Copy() const;
    // Components truncated toward zero (NaN gives 0, huge values clamp).
    virtual int32_t GetIntX() const;
    virtual int32_t GetIntY() const;
    virtual int32_t GetIntZ() const;
    virtual float GetX() const { return x; }
    virtual float GetY() const { return y; }
    virtual float GetZ() const { return z; }
    virtual TVec3D& SetX(float v);
    virtual TVec3D& SetY(float v);
    virtual TVec3D& SetZ(float v);
    virtual TVec3D& SetXY(float newX, float newY);
    virtual TVec3D& SetXYZ(float newX, float newY, float newZ);
    // Copies another vector (nothing for null); returns 0.
    virtual int32_t CopyFrom(const TVec3D* v);
    // Copies x and y of a 2D vector and sets z to 0 (nothing for null); returns 0.
    virtual int32_t CopyFromVec2D(const TVec2D* v);
    virtual TVec3D& AddX(float d);
    virtual TVec3D& AddY(float d);
    virtual TVec3D& AddXY(float dx, float dy);
    virtual TVec3D& AddXYZ(float dx, float dy, float dz);
    // Adds another vector (nothing for null).
    virtual TVec3D& AddVec(const TVec3D* v);
    virtual TVec3D& SubtractXYZ(float dx, float dy, float dz);
    // Subtracts another vector (nothing for null).
    virtual TVec3D& SubtractVec(const TVec3D* v);
    virtual TVec3D& MultiplyFactor(float f);
    virtual TVec3D& MultiplyXYZ(float fx, float fy, float fz);
    virtual TVec3D& MultiplyVec(const TVec3D* v);
    // Divides every component by f; a factor of 0 leaves the vector alone.
    virtual TVec3D& Divide(float f);
    virtual float GetDotProductXYZ(float ox, float oy, float oz) const;
    // Dot product with another vector (0 for null).
    virtual float GetDotProductVec(const TVec3D* v) const;
    // Elevation in degrees: atan2(y, sqrt(x * x + z * z)).
    virtual float GetAngle() const;
    // Length.
    virtual float GetMagnitude() const;
    // A new vector: this one reflected at the (normalised) normal. A null
    // normal gives a plain copy.
    virtual std::shared_ptr<TVec3D> GetReflectedVec(const TVec3D* normal) const;
    // A new vector of length 1 in this direction (the zero vector stays zero).
    virtual std::shared_ptr<TVec3D> GetNormalizedVec() const;
    // Divides by the length; the zero vector is left alone.
    virtual TVec3D& Normalize();
    // Replaces this vector by this x v (nothing for null).
    virtual TVec3D& CrossProductVec(const TVec3D* v);
    // Replaces this vector by this x (ox, oy, oz).
    virtual TVec3D& CrossProductXYZ(float ox, float oy, float oz);
    // Rotates x and y about the origin by the angle in degrees; z is kept.
    virtual TVec3D& Rotate2D(float angle);
    // 1 when all components are equal (approximate: each differs by less
    // than 1), else 0; 0 for null.
    virtual int32_t isSame(const TVec3D* v, bool approximate) const;
    // Distance in the x/y plane, or in space when withZ is set and the
    // heights differ (0 for null).
    virtual float DistanceTo(const TVec3D* v, bool withZ) const;
    // Exchanges the contents of a and b (nothing when either is null).
    static void SwitchVecs(TVec3D* a, TVec3D* b);

    // "x, y, z": all as integers when all are whole, else all as "%#.9g".
    std::string ToString() const override;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
