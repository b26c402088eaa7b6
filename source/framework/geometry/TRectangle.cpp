/*
 * Implements an axis-aligned rectangle kept as a position vector (x, y) and a dimension vector
 * (width, height); far edges, centres and integer forms are derived on each call. Mutators change
 * the rectangle in place and return it, while Copy and IntersectRect create new ones. The text
 * form is four comma-separated numbers, written by SerializeTRectangleToString and read by
 * DeSerializeTRectangleFromString through the hooks registered below. Intersection goes through
 * computeIntersection, which writes the members ix, iy, iw and ih that IntersectRect and Intersect
 * read straight after the call.
 */
#include "framework/geometry/TRectangle.h"

#include "framework/base/TNumber.h"

#include <algorithm>
#include <functional>
#include <vector>

ORBIVANE_DEFINE_CLASS(TRectangle, [](TClassBuilder<TRectangle>& c) {
    c.Field("position", &TRectangle::position);
    c.Field("dimension", &TRectangle::dimension);
    c.TextHooks(&TRectangle::SerializeTRectangleToString, &TRectangle::DeSerializeTRectangleFromString);
})

namespace {
// A whole value as a plain integer, anything else as "%#.9g".
std::string numberText(float value) {
    if (TNumber::IsWholeInt(value)) {
        return TNumber::FormatLong(TNumber::TruncInt(value));
    }
    return TNumber::FormatFloat(value);
}

// The text split at every comma (an empty text is one empty part).
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        // "1,,3" yields "1", "", "3", and a trailing comma adds a final empty part.
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Truncated value as a float again (the fields stay floats).
float truncated(float value) {
    return static_cast<float>(TNumber::TruncInt(value));
}
} // namespace

TRectangle::TRectangle(float x, float y, float w, float h) {
    Init(x, y, w, h);
}

TRectangle& TRectangle::Init(float x, float y, float w, float h) {
    position->Init(x, y);
    dimension->Init(w, h);
    return *this;
}

std::string TRectangle::SerializeTRectangleToString() const {
    return numberText(position->x) + "," + numberText(position->y) + "," + numberText(dimension->x) + "," +
           numberText(dimension->y);
}

void TRectangle::DeSerializeTRectangleFromString(const std::string& text) {
    const std::vector<std::string> parts = splitAtCommas(text);
    // Parts map in order to x, y, width and height; with "1,2" only x and y change, and parts
    // after the fourth are ignored.
    float* const targets[] = {&position->x, &position->y, &dimension->x, &dimension->y};
    for (size_t i = 0; i < parts.size() && i < 4; ++i) {
        *targets[i] = TNumber::ParseFloat(parts[i]);
    }
}

std::shared_ptr<TRectangle> TRectangle::Copy() const {
    return std::make_shared<TRectangle>(position->x, position->y, dimension->x, dimension->y);
}

TRectangle& TRectangle::CopyFrom(const TRectangle* rect) {
    if (rect) {
        Init(rect->position->x, rect->position->y, rect->dimension->x, rect->dimension->y);
    }
    return *this;
}

bool TRectangle::Intersects(const TRectangle* rect) const {
    if (!rect) {
        return false;
    }
    // Strict comparisons mean rectangles that only share an edge do not intersect: (0,0,10,10) and
    // (10,0,5,5) fail at 10 > 10.
    return GetX() < rect->GetX2() && GetY() < rect->GetY2() && GetX2() > rect->GetX() &&
           GetY2() > rect->GetY();
}

void TRectangle::computeIntersection(const TRectangle& rect) const {
    // The overlap runs from the larger near edge to the smaller far edge; without overlap the
    // width or height comes out zero or negative.
    ix = std::max(GetX(), rect.GetX());
    iy = std::max(GetY(), rect.GetY());
    iw = std::min(GetX2(), rect.GetX2()) - ix;
    ih = std::min(GetY2(), rect.GetY2()) - iy;
}

std::shared_ptr<TRectangle> TRectangle::IntersectRect(const TRectangle* rect) const {
    if (!rect) {
        return nullptr;
    }
    computeIntersection(*rect);
    // (0,0,10,10) with (5,5,10,10) gives ix = iy = 5 and iw = ih = 5; touching or disjoint
    // rectangles give iw or ih of 0 or less, and null.
    if (iw > 0.0f && ih > 0.0f) {
        return std::make_shared<TRectangle>(ix, iy, iw, ih);
    }
    return nullptr;
}

TRectangle& TRectangle::Intersect(const TRectangle* rect) {
    if (rect) {
        computeIntersection(*rect);
        // The sizes are written as computed, so without overlap this rectangle ends up with zero
        // or negative width or height.
        Init(ix, iy, iw, ih);
    }
    return *this;
}

bool TRectangle::Contains(const TVec2D* vec) const {
    return vec && ContainsXY(vec->x, vec->y);
}

bool TRectangle::ContainsVec(const TVec2D* vec) const {
    return Contains(vec);
}

bool TRectangle::ContainsRect(const TRectangle* rect) const {
    // Both corners go through the half-open test, so the far corner must lie strictly inside:
    // (0,0,10,10) does not contain itself, as 10 < 10 fails.
    return rect && ContainsXY(rect->GetX(), rect->GetY()) && ContainsXY(rect->GetX2(), rect->GetY2());
}

bool TRectangle::ContainsX(float px) const {
    // Closed at both ends, unlike ContainsXY, which excludes the far edges.
    return GetX() <= px && px <= GetX2();
}

bool TRectangle::ContainsY(float py) const {
    return GetY() <= py && py <= GetY2();
}

bool TRectangle::ContainsXY(float px, float py) const {
    return GetX() <= px && px < GetX2() && GetY() <= py && py < GetY2();
}

TRectangle& TRectangle::Grow(float left, float top, float right, float bottom) {
    // Positive left and top move the position back and widen by the same amount, so the far edges
    // move only by right and bottom.
    position->x -= left;
    position->y -= top;
    dimension->x += left + right;
    dimension->y += top + bottom;
    return *this;
}

TRectangle& TRectangle::Scale(float fx, float fy) {
    const float w = dimension->x;
    const float h = dimension->y;
    // Half the size change goes to each side, keeping the centre: width 10 with fx = 2 moves x
    // back by 5 and makes the width 20.
    position->x -= (fx - 1.0f) * w / 2.0f;
    position->y -= (fy - 1.0f) * h / 2.0f;
    dimension->x += (fx - 1.0f) * w;
    dimension->y += (fy - 1.0f) * h;
    return *this;
}

TRectangle& TRectangle::MakeDimensionsPositive() {
    // (10, 0, -4, 3) has its far x edge at 6, so it becomes (6, 0, 4, 3), covering the same area.
    const float x1 = std::min(GetX(), GetX2());
    const float x2 = std::max(GetX(), GetX2());
    const float y1 = std::min(GetY(), GetY2());
    const float y2 = std::max(GetY(), GetY2());
    return Init(x1, y1, x2 - x1, y2 - y1);
}

int32_t TRectangle::MoveXY(float dx, float dy) {
    position->AddXY(dx, dy);
    return 0;
}

TRectangle& TRectangle::SetXYWH(float x, float y, float w, float h) {
    return Init(x, y, w, h);
}

float TRectangle::GetX() const {
    return position->x;
}

float TRectangle::GetY() const {
    return position->y;
}

float TRectangle::GetW() const {
    return dimension->x;
}

float TRectangle::GetH() const {
    return dimension->y;
}

float TRectangle::GetXCenter() const {
    return position->x + dimension->x / 2.0f;
}

float TRectangle::GetYCenter() const {
    return position->y + dimension->y / 2.0f;
}

float TRectangle::GetX2() const {
    return position->x + dimension->x;
}

float TRectangle::GetY2() const {
    return position->y + dimension->y;
}

int32_t TRectangle::GetIntX() const {
    return TNumber::TruncInt(position->x);
}

int32_t TRectangle::GetIntY() const {
    return TNumber::TruncInt(position->y);
}

int32_t TRectangle::GetIntW() const {
    return TNumber::TruncInt(dimension->x);
}

int32_t TRectangle::GetIntH() const {
    return TNumber::TruncInt(dimension->y);
}

int32_t TRectangle::GetIntX2() const {
    // The sum is taken in 64 bits before TNumber::ClampInt, so a large x plus width does not
    // overflow 32-bit arithmetic.
    return TNumber::ClampInt(static_cast<int64_t>(GetIntX()) + GetIntW());
}

int32_t TRectangle::GetIntY2() const {
    return TNumber::ClampInt(static_cast<int64_t>(GetIntY()) + GetIntH());
}

TRectangle& TRectangle::setTLBR(float top, float left, float bottom, float right) {
    return Init(top, left, bottom, right);
}

TRectangle& TRectangle::SetPosition(const TVec2D* vec) {
    position->CopyFrom(vec);
    return *this;
}

TRectangle& TRectangle::SetDimension(const TVec2D* vec) {
    dimension->CopyFrom(vec);
    return *this;
}

TRectangle& TRectangle::SetTop(float v) {
    position->x = v;
    return *this;
}

TRectangle& TRectangle::SetLeft(float v) {
    position->y = v;
    return *this;
}

TRectangle& TRectangle::SetBottom(float v) {
    dimension->x = v;
    return *this;
}

TRectangle& TRectangle::SetRight(float v) {
    dimension->y = v;
    return *this;
}

TRectangle& TRectangle::SetX(float v) {
    position->x = v;
    return *this;
}

TRectangle& TRectangle::SetY(float v) {
    position->y = v;
    return *this;
}

TRectangle& TRectangle::SetW(float v) {
    dimension->x = v;
    return *this;
}

TRectangle& TRectangle::SetH(float v) {
    dimension->y = v;
    return *this;
}

TRectangle& TRectangle::SetXY(float x, float y) {
    position->Init(x, y);
    return *this;
}

TRectangle& TRectangle::SetWH(float w, float h) {
    dimension->Init(w, h);
    return *this;
}

TRectangle& TRectangle::SetX2(float x2) {
    // Keeps x and derives the width: with x = 4, SetX2(10) gives width 6.
    dimension->x = x2 - position->x;
    return *this;
}

TRectangle& TRectangle::SetY2(float y2) {
    dimension->y = y2 - position->y;
    return *this;
}

float TRectangle::GetTop() const {
    return position->x;
}

float TRectangle::GetLeft() const {
    return position->y;
}

float TRectangle::GetBottom() const {
    return dimension->x;
}

float TRectangle::GetRight() const {
    return dimension->y;
}

std::shared_ptr<TVec2D> TRectangle::GetAbsoluteCenterVec() const {
    return std::make_shared<TVec2D>(GetXCenter(), GetYCenter());
}

TRectangle& TRectangle::Round() {
    // Adding 0.5 before truncating rounds halves up for non-negative values: 2.5 gives 3 and 2.4
    // gives 2.
    return Init(truncated(position->x + 0.5f), truncated(position->y + 0.5f), truncated(dimension->x + 0.5f),
                truncated(dimension->y + 0.5f));
}

TRectangle& TRectangle::Integerize() {
    // Truncation only, so 2.9 becomes 2.
    return Init(truncated(position->x), truncated(position->y), truncated(dimension->x),
                truncated(dimension->y));
}

std::string TRectangle::ToString() const {
    return "xy=" + position->ToString() + "  wh=" + dimension->ToString();
}

int32_t TRectangle::Compare(const TObject* other) const {
    // The larger area sorts first: a 10x10 rectangle compared with a 5x5 one returns -1.
    if (const auto* rect = dynamic_cast<const TRectangle*>(other)) {
        const float area = GetW() * GetH();
        const float otherArea = rect->GetW() * rect->GetH();
        if (area > otherArea) {
            return -1;
        }
        if (area < otherArea) {
            return 1;
        }
    }
    // The common ordering of objects: by their place in memory.
    const std::less<const TObject*> before;
    // Equal areas and non-rectangles fall through to address order; std::less gives a total order
    // on pointers, so 0 is returned only when other is this object.
    if (before(this, other)) {
        return -1;
    }
    if (before(other, this)) {
        return 1;
    }
    return 0;
}
