#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>

class TVec3D;

// A point or direction in the plane (x to the right, y downwards on screen).
// Vectors are reference objects: the changing methods work on the vector
// itself and return it so calls chain; `Copy` makes an independent one.
// All arithmetic is single precision, rounded step by step as written, so
// the same inputs give the same bits on every build. Angles are degrees.
class TVec2D : public TObject {
    ORBIVANE_CLASS(TVec2D, TObject)
public:
    TVec2D() = default;
    TVec2D(float x, float y) : x(x), y(y) {}

    // Sets both components.
    virtual TVec2D& Init(float newX, float newY);
    // A new 3D vector (x, y, 0).
    virtual std::shared_ptr<TVec3D> ToVec3D() const;
    // A new, equal vector.
    virtual std::shared_ptr<TVec2D> Copy() const;
    // Components truncated toward zero (NaN gives 0, huge values clamp).
    virtual int32_t GetIntX() const;
    virtual int32_t GetIntY() const;
    virtual float GetX() const { return x; }
    virtual float GetY() const { return y; }
    virtual TVec2D& SetX(float v);
    virtual TVec2D& SetY(float v);
    virtual TVec2D& SetXY(float newX, float newY);
    // Copies x and y of another vector (nothing for null); returns 0.
    virtual int32_t CopyFrom(const TVec2D* v);
    // Copies x and y of a 3D vector (nothing for null); returns 0.
    virtual int32_t CopyFromVec3D(const TVec3D* v);
    virtual TVec2D& AddX(float d);
    virtual TVec2D& AddY(float d);
    virtual TVec2D& AddXY(float dx, float dy);
    // Adds another vector (nothing for null).
    virtual TVec2D& AddVec(const TVec2D* v);
    virtual TVec2D& SubtractXY(float dx, float dy);
    // Subtracts another vector (nothing for null).
    virtual TVec2D& SubtractVec(const TVec2D* v);
    // Multiplies both components by the factor.
    virtual TVec2D& MultiplyFactor(float f);
    // Multiplies componentwise.
    virtual TVec2D& MultiplyXY(float fx, float fy);
    virtual TVec2D& MultiplyVec(const TVec2D* v);
    // Divides both components by f; a factor of 0 leaves the vector alone.
    virtual TVec2D& Divide(float f);
    virtual float GetDotProductXY(float ox, float oy) const;
    // Dot product with another vector (0 for null).
    virtual float GetDotProductVec(const TVec2D* v) const;
    // Direction in degrees, -180 to 180 (atan2(y, x)).
    virtual float GetAngle() const;
    // Length.
    virtual float GetMagnitude() const;
    // Smallest angle between this direction and (ox, oy), 0 to 180 degrees.
    virtual float GetAngleDifference(float ox, float oy) const;
    // The same against another vector (0 for null).
    virtual float GetAngleDifferenceVec(const TVec2D* v) const;
    // A new vector: this one reflected at the (normalised) normal. A null
    // normal gives a plain copy.
    virtual std::shared_ptr<TVec2D> GetReflectedVec(const TVec2D* normal) const;
    // A new vector of length 1 in this direction (the zero vector stays zero).
    virtual std::shared_ptr<TVec2D> GetNormalizedVec() const;
    // Divides by the length; the zero vector is left alone.
    virtual TVec2D& Normalize();
    // Rotates about the origin by the angle in degrees.
    virtual TVec2D& Rotate(float angle);
    // Rotates about the point p (nothing for null).
    virtual TVec2D& RotateAroundPoint(const TVec2D* p, float angle);
    // 1 when both components are equal (approximate: each differs by less
    // than 1), else 0; 0 for null.
    virtual int32_t isSame(const TVec2D* v, bool approximate) const;
    // Euclidean distance to another point (0 for null).
    virtual float DistanceTo(const TVec2D* v) const;
    // Exchanges the contents of a and b (nothing when either is null).
    static void SwitchVecs(TVec2D* a, TVec2D* b);

    // "x, y": both as integers when both are whole, else both as "%#.9g".
    std::string ToString() const override;

    float x = 0.0f;
    float y = 0.0f;
};

// Alignment vectors: the fraction of a picture's width and height by which
// drawing is shifted left and up. Shared constants: take a Copy to change one.
inline const std::shared_ptr<TVec2D> ALIGN_LEFT_TOP = std::make_shared<TVec2D>(0.0f, 0.0f);
inline const std::shared_ptr<TVec2D> ALIGN_CENTER_TOP = std::make_shared<TVec2D>(0.5f, 0.0f);
inline const std::shared_ptr<TVec2D> ALIGN_RIGHT_TOP = std::make_shared<TVec2D>(1.0f, 0.0f);
inline const std::shared_ptr<TVec2D> ALIGN_LEFT_CENTER = std::make_shared<TVec2D>(0.0f, 0.5f);
inline const std::shared_ptr<TVec2D> ALIGN_CENTER_CENTER = std::make_shared<TVec2D>(0.5f, 0.5f);
inline const std::shared_ptr<TVec2D> ALIGN_RIGHT_CENTER = std::make_shared<TVec2D>(1.0f, 0.5f);
inline const std::shared_ptr<TVec2D> ALIGN_LEFT_BOTTOM = std::make_shared<TVec2D>(0.0f, 1.0f);
inline const std::shared_ptr<TVec2D> ALIGN_CENTER_BOTTOM = std::make_shared<TVec2D>(0.5f, 1.0f);
inline const std::shared_ptr<TVec2D> ALIGN_RIGHT_BOTTOM = std::make_shared<TVec2D>(1.0f, 1.0f);
