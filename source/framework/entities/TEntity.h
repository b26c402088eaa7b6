#pragma once

#include "framework/entities/TRenderableEntity.h"

#include <memory>

// A renderable entity that moves: its velocity (units per second) is added
// to its position on every update, scaled by the fixed update step and the
// world speed factor (its own, or the global one).
class TEntity : public TRenderableEntity {
    ORBIVANE_CLASS(TEntity, TRenderableEntity)
public:
    TEntity() { name = "TEntity"; }

    std::string GenerateGUID() const override;
    // globalWorldSpeedFactor x globalWorldSpeedFactorMod.
    virtual float GetGlobalWorldSpeedFactor() const;
    virtual int32_t HasCustomSpeedFactorFunc() const { return 0; }
    virtual float RunCustomSpeedFactorFunc() const { return 0.0f; }
    // The own factor (0 or more) or the custom function's result, times the
    // global modifier; otherwise the global factor.
    virtual float GetWorldSpeedFactor() const;
    virtual void SetVelocity(float x, float y) { velocity->SetXY(x, y); }
    virtual std::shared_ptr<TVec2D> GetVelocity() const { return velocity; }
    virtual float GetSpeed() const { return velocity->GetMagnitude(); }
    // The fixed update step in seconds times GetWorldSpeedFactor().
    virtual float GetDeltaTime() const;
    // Remembers the position, then moves by velocity x GetDeltaTime().
    virtual void Move();
    // Children first, then Move().
    void Update() override;

    std::shared_ptr<TVec2D> oldPosition = std::make_shared<TVec2D>();
    std::shared_ptr<TVec2D> velocity = std::make_shared<TVec2D>();
    float worldSpeedFactor = -1.0f; // below 0: use the global factor

    static inline float globalWorldSpeedFactor = 1.0f;
    static inline float globalWorldSpeedFactorMod = 1.0f;
};
