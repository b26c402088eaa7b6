#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TVec2D.h"

#include <cstdint>
#include <memory>
#include <string>

// An axis-aligned rectangle: `position` is the top-left corner (x to the
// right, y downwards), `dimension` the width and height, which may be
// negative until MakeDimensionsPositive. The same four numbers also serve as
// a four-sides record for borders and paddings: top = position.x, left =
// position.y, bottom = dimension.x, right = dimension.y (sprites rely on
// exactly this mapping). The right edge is X2 = x + w, the bottom Y2 = y + h.
// Changing methods return the rectangle itself so calls chain.
class TRectangle : public TObject {
    ORBIVANE_CLASS(TRectangle, TObject)
public:
    TRectangle() = default;
    TRectangle(float x, float y, float w, float h);

    // Sets all four values.
    virtual TRectangle& Init(float x, float y, float w, float h);
    // "x,y,w,h": whole values as integers, others as "%#.9g". Saved games
    // store rectangles in this form.
    virtual std::string SerializeTRectangleToString() const;
    // Reads that text back: the first four parts present go into x, y, w
    // and h (a part that is no number reads 0); missing parts leave their
    // values alone, further parts are ignored.
    virtual void DeSerializeTRectangleFromString(const std::string& text);
    // A new, equal rectangle with vectors of its own.
    virtual std::shared_ptr<TRectangle> Copy() const;
    // Copies position and size of another rectangle (nothing for null).
    virtual TRectangle& CopyFrom(const TRectangle* rect);
    // True when the rectangles overlap; touching edges do not count.
    virtual bool Intersects(const TRectangle* rect) const;
    // A new rectangle of the overlap, or null when there is none.
    virtual std::shared_ptr<TRectangle> IntersectRect(const TRectangle* rect) const;
    // Replaces this rectangle by the overlap, which may be empty or negative.
    virtual TRectangle& Intersect(const TRectangle* rect);
    // ContainsXY of the vector (false for null).
    virtual bool Contains(const TVec2D* vec) const;
    virtual bool ContainsVec(const TVec2D* vec) const;
    // True when the top-left and bottom-right corner of rect both pass
    // ContainsXY, so no rectangle contains itself (false for null).
    virtual bool ContainsRect(const TRectangle* rect) const;
    // X <= x <= X2, both edges included.
    virtual bool ContainsX(float px) const;
    // Y <= y <= Y2, both edges included.
    virtual bool ContainsY(float py) const;
    // X <= x < X2 and Y <= y < Y2: the right and bottom edges are outside.
    virtual bool ContainsXY(float px, float py) const;
    // Widens the rectangle by the given amount on each side.
    virtual TRectangle& Grow(float left, float top, float right, float bottom);
    // Scales width and height by the factors about the centre.
    virtual TRectangle& Scale(float fx, float fy);
    // Reorders the corners so that width and height are not negative.
    virtual TRectangle& MakeDimensionsPositive();
    // Moves the position; returns 0.
    virtual int32_t MoveXY(float dx, float dy);
    virtual TRectangle& SetXYWH(float x, float y, float w, float h);
    virtual float GetX() const;
    virtual float GetY() const;
    virtual float GetW() const;
    virtual float GetH() const;
    // x + w / 2 and y + h / 2.
    virtual float GetXCenter() const;
    virtual float GetYCenter() const;
    // x + w and y + h.
    virtual float GetX2() const;
    virtual float GetY2() const;
    // Values truncated toward zero.
    virtual int32_t GetIntX() const;
    virtual int32_t GetIntY() const;
    virtual int32_t GetIntW() const;
    virtual int32_t GetIntH() const;
    // Truncated x plus truncated w (likewise for y), clamped to the Int range.
    virtual int32_t GetIntX2() const;
    virtual int32_t GetIntY2() const;
    // Four-sides view: sets top, left, bottom and right.
    virtual TRectangle& setTLBR(float top, float left, float bottom, float right);
    // Copy the values of vec (nothing for null).
    virtual TRectangle& SetPosition(const TVec2D* vec);
    virtual TRectangle& SetDimension(const TVec2D* vec);
    // Four-sides view.
    virtual TRectangle& SetTop(float v);
    virtual TRectangle& SetLeft(float v);
    virtual TRectangle& SetBottom(float v);
    virtual TRectangle& SetRight(float v);
    virtual TRectangle& SetX(float v);
    virtual TRectangle& SetY(float v);
    virtual TRectangle& SetW(float v);
    virtual TRectangle& SetH(float v);
    virtual TRectangle& SetXY(float x, float y);
    virtual TRectangle& SetWH(float w, float h);
    // Moves the right (bottom) edge: w = x2 - x, h = y2 - y; position kept.
    virtual TRectangle& SetX2(float x2);
    virtual TRectangle& SetY2(float y2);
    // Four-sides view.
    virtual float GetTop() const;
    virtual float GetLeft() const;
    virtual float GetBottom() const;
    virtual float GetRight() const;
    // A new vector at the centre.
    virtual std::shared_ptr<TVec2D> GetAbsoluteCenterVec() const;
    // Each value becomes truncate(value + 0.5): -1.7 gives -1.
    virtual TRectangle& Round();
    // Each value truncated toward zero.
    virtual TRectangle& Integerize();

    // "xy=" + position text + "  wh=" + dimension text.
    std::string ToString() const override;
    // Orders rectangles by area, larger first: -1 when this one is larger,
    // 1 when smaller. Equal areas and other objects fall back to the order
    // of the objects in memory (0 only for the same object).
    virtual int32_t Compare(const TObject* other) const;

    std::shared_ptr<TVec2D> position = std::make_shared<TVec2D>();
    std::shared_ptr<TVec2D> dimension = std::make_shared<TVec2D>();

    // The last intersection computed (IntersectRect, Intersect).
    static inline float ix = 0.0f;
    static inline float iy = 0.0f;
    static inline float iw = 0.0f;
    static inline float ih = 0.0f;

private:
    // Computes the intersection with rect into ix, iy, iw, ih.
    void computeIntersection(const TRectangle& rect) const;
};
