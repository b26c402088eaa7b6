#pragma once

#include "framework/geometry/TVec2D.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class TObject;

// A vector field that holds its vector in place, inside the object it is a
// field of, instead of in an allocation of its own: a craft's position,
// read and moved every update by hundreds of thousands of crafts. It reads
// like the shared vectors elsewhere: -> and * reach the vector, get()
// points at it (null when there is none), and it tests false when there is
// none.
//
// Sharing keeps its meaning. Handed out as a std::shared_ptr, the vector
// moves into an allocation of its own, which the slot and the receiver
// share from then on: a missile follows the position of the ship it was
// fired at, and keeps the last one when the ship is gone. Given a shared
// vector (read from a file, say), the slot shares that vector. Pointers and
// references from get(), -> and * do not survive the vector moving out: hold
// them only while nothing can hand the vector out.
class TVec2DSlot {
public:
    // The class the persistence format writes and reads for the field.
    using Element = TVec2D;

    // No vector.
    TVec2DSlot() noexcept {}
    ~TVec2DSlot() { Reset(); }
    // A slot is a field of its object: neither copied nor moved with it.
    TVec2DSlot(const TVec2DSlot&) = delete;
    TVec2DSlot& operator=(const TVec2DSlot&) = delete;

    // A vector at (x, y) in place (whatever was held before is let go).
    void Emplace(float x, float y);
    // Shares that vector (none for null).
    TVec2DSlot& operator=(std::shared_ptr<TVec2D> vec);
    TVec2DSlot& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    // No vector any more.
    void Reset() noexcept;

    TVec2D* get() const noexcept {
        switch (state) {
        case EState::IN_PLACE:
            return &storage.inPlace;
        case EState::SHARED:
            return storage.shared.get();
        default:
            return nullptr;
        }
    }
    TVec2D* operator->() const noexcept { return get(); }
    TVec2D& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    // True while the vector is held in place (nobody shares it).
    bool IsInPlace() const noexcept { return state == EState::IN_PLACE; }

    // The vector as a shared one, moved out of place first (see the class
    // comment); null when there is none.
    std::shared_ptr<TVec2D> Share() const;
    operator std::shared_ptr<TVec2D>() const { return Share(); }
    // The vector for the persistence format writing `owner`, the object the
    // slot is a field of: a vector in place stays there (the pointer keeps
    // `owner` alive); null when there is none.
    std::shared_ptr<TVec2D> ToObject(const TObject& owner) const;

    // Takes a shared vector that nobody else holds back in place.
    void Settle();

    friend bool operator==(const TVec2DSlot& a, const TVec2DSlot& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const TVec2DSlot& a, const std::shared_ptr<TVec2D>& b) noexcept {
        return a.get() == b.get();
    }
    friend bool operator==(const TVec2DSlot& a, std::nullptr_t) noexcept { return !a; }

private:
    enum class EState : uint8_t { NONE, IN_PLACE, SHARED };
    // One of the two, as the state says; neither while there is no vector.
    union Storage {
        Storage() noexcept {}
        ~Storage() {}
        TVec2D inPlace;
        std::shared_ptr<TVec2D> shared;
    };

    // Sharing moves the vector out of place, also through a const slot.
    mutable Storage storage;
    mutable EState state = EState::NONE;
};
