#pragma once

#include "framework/geometry/TVec2D.h"
#include "framework/geometry/TVec2DSlot.h"

#include <cstddef>
#include <memory>

class TObject;

// A vector field kept as a plain value: two floats and whether there is a
// vector at all (a craft's launch position, written once and read by the
// checksum and the savegame). Nothing shares it: given a vector, it keeps a
// copy; the persistence format writes it as a vector object of its own and
// reads one back. -> reads the coordinates ((0, 0) when there is none).
class TVec2DValue {
public:
    // The class the persistence format writes and reads for the field.
    using Element = TVec2D;

    struct Coordinates {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Holds (x, y).
    void Set(float x, float y) {
        coordinates = {x, y};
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
        coordinates = {};
        present = false;
    }
    explicit operator bool() const { return present; }
    const Coordinates* operator->() const { return &coordinates; }
    // A new vector equal to the value, or null when there is none.
    std::shared_ptr<TVec2D> Copy() const {
        return present ? std::make_shared<TVec2D>(coordinates.x, coordinates.y) : nullptr;
    }
    // The vector for the persistence format writing the object the field is
    // a part of: a new one each time (nothing shares it).
    std::shared_ptr<TVec2D> ToObject(const TObject& /*owner*/) const { return Copy(); }

    // The same vector as the slot's? Never: a value is a vector of its own.
    friend bool operator==(const TVec2DValue& a, const TVec2DSlot& b) {
        return static_cast<const void*>(&a.coordinates) == static_cast<const void*>(b.get());
    }

private:
    Coordinates coordinates;
    bool present = false;
};
