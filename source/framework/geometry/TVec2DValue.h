#pragma once

#include "framework/geometry/TVec2D.h"

#include <cstddef>
#include <memory>

class TObject;

// A vector field kept as a plain value: two floats and whether there is a
// vector at all (a craft's launch position, written once and read by the
// checksum and the savegame). Nothing shares it: given a vector, it keeps a
// copy; the persistence format writes it as a vector object of its own and
// reads one back.
class TVec2DValue {
public:
    // The class the persistence format writes and reads for the field.
    using Element = TVec2D;

    // Holds (x, y).
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
        present = true;
    }
    // A copy of that vector (none for null).
    TVec2DValue& operator=(const std::shared_ptr<TVec2D>& vec);
    TVec2DValue& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    // No vector any more.
    void Reset() {
        x = 0.0f;
        y = 0.0f;
        present = false;
    }
    explicit operator bool() const { return present; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    // A new vector equal to the value, or null when there is none.
    std::shared_ptr<TVec2D> Copy() const { return present ? std::make_shared<TVec2D>(x, y) : nullptr; }
    // The vector for the persistence format writing the object the field is
    // a part of: a new one each time (nothing shares it).
    std::shared_ptr<TVec2D> ToObject(const TObject& /*owner*/) const { return Copy(); }

private:
    float x = 0.0f;
    float y = 0.0f;
    bool present = false;
};
