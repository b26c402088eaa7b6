/*
 * Switches the slot's union between no vector, a vector in place and a shared pointer. The active
 * member is destroyed before another is constructed, and state is updated to match.
 */
#include "framework/geometry/TVec2DSlot.h"

#include "framework/base/TObject.h"

#include <new>
#include <utility>

void TVec2DSlot::Emplace(float x, float y) {
    if (state == EState::IN_PLACE) {
        storage.inPlace.SetXY(x, y);
        return;
    }
    Reset();
    new (&storage.inPlace) TVec2D(x, y);
    state = EState::IN_PLACE;
}

TVec2DSlot& TVec2DSlot::operator=(std::shared_ptr<TVec2D> vec) {
    if (!vec) {
        Reset();
        return *this;
    }
    // A slot that already shares a vector just reassigns the pointer, dropping its old reference.
    if (state == EState::SHARED) {
        storage.shared = std::move(vec);
        return *this;
    }
    Reset();
    new (&storage.shared) std::shared_ptr<TVec2D>(std::move(vec));
    state = EState::SHARED;
    return *this;
}

void TVec2DSlot::Reset() noexcept {
    switch (state) {
    case EState::IN_PLACE:
        storage.inPlace.~TVec2D();
        break;
    case EState::SHARED:
        storage.shared.~shared_ptr();
        break;
    default:
        break;
    }
    state = EState::NONE;
}

std::shared_ptr<TVec2D> TVec2DSlot::Share() const {
    if (state == EState::IN_PLACE) {
        // The coordinates go into a new allocation, and the pointer takes over the same storage.
        // After this, get() points at the heap vector.
        auto moved = std::make_shared<TVec2D>(storage.inPlace.x, storage.inPlace.y);
        storage.inPlace.~TVec2D();
        new (&storage.shared) std::shared_ptr<TVec2D>(moved);
        state = EState::SHARED;
        return moved;
    }
    return state == EState::SHARED ? storage.shared : nullptr;
}

std::shared_ptr<TVec2D> TVec2DSlot::ToObject(const TObject& owner) const {
    if (state == EState::IN_PLACE) {
        // Aliasing constructor: the pointer shares ownership with owner but points into owner's
        // own storage.
        return std::shared_ptr<TVec2D>(owner.weak_from_this().lock(), &storage.inPlace);
    }
    return state == EState::SHARED ? storage.shared : nullptr;
}

void TVec2DSlot::Settle() {
    if (state != EState::SHARED || storage.shared.use_count() != 1) {
        return;
    }
    // Copied first because Emplace resets the slot, destroying the only reference and the vector
    // with it.
    const float x = storage.shared->x;
    const float y = storage.shared->y;
    Emplace(x, y);
}
