/*
 * Moves entities along their velocity: Update runs the children, then Move stores the old position
 * and adds velocity times a step scaled by the own, custom or global speed factor.
 */
#include "framework/entities/TEntity.h"

#include "framework/time/TDeltaTimer.h"

ORBIVANE_DEFINE_CLASS(TEntity, [](TClassBuilder<TEntity>& c) {
    c.Field("oldPosition", &TEntity::oldPosition);
    c.Field("velocity", &TEntity::velocity);
    c.Field("worldSpeedFactor", &TEntity::worldSpeedFactor);
})

std::string TEntity::GenerateGUID() const {
    return "entity-" + std::to_string(id);
}

float TEntity::GetGlobalWorldSpeedFactor() const {
    return globalWorldSpeedFactor * globalWorldSpeedFactorMod;
}

float TEntity::GetWorldSpeedFactor() const {
    // Zero counts as an own factor and stops the entity; only negative values fall through.
    if (worldSpeedFactor >= 0) {
        return worldSpeedFactor * globalWorldSpeedFactorMod;
    }
    if (HasCustomSpeedFactorFunc()) {
        return RunCustomSpeedFactorFunc() * globalWorldSpeedFactorMod;
    }
    return GetGlobalWorldSpeedFactor();
}

float TEntity::GetDeltaTime() const {
    return TDeltaTimer::GetInstance().GetDelta() * GetWorldSpeedFactor();
}

void TEntity::Move() {
    oldPosition->SetXY(area->GetX(), area->GetY());
    const float dt = GetDeltaTime();
    // Example: velocity (10, 0) and a step of 0.5 add 5 to x.
    area->SetXY(area->GetX() + velocity->x * dt, area->GetY() + velocity->y * dt);
}

void TEntity::Update() {
    UpdateChildren();
    Move();
}
