#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TVec3D.h"
#include "framework/resources/TGameColor.h"

#include <cstdint>
#include <memory>
#include <vector>

class TRandom;

// One star of the decoration behind the playfield and the menus: a pixel
// pulsing through five brightness levels of its tint, now and then
// twinkling as a small cross. Its depth (z, -0.55 to -1.0) gives it a
// parallax against the playfield. Create() draws its pulse speed, tint and
// twinkle rhythm from a seeded generator, so creating stars is part of a
// galaxy's draw order; the plain constructor draws nothing (a star restored
// from a savegame takes its values from the file).
class TBackgroundStar : public TObject {
    ORBIVANE_CLASS(TBackgroundStar, TObject)
public:
    // Seconds a twinkle lasts.
    static constexpr float twinkleAnimTime = 0.8f;

    TBackgroundStar() = default;
    // A new star whose values are drawn, in this order: the step duration,
    // the tint, the twinkle interval and the extra delay of the first twinkle.
    static std::shared_ptr<TBackgroundStar> Create(TRandom& random);

    // Makes the five brightness levels of the tint from the game palette
    // (the view does when it first draws the star).
    virtual void InitColors() const;
    // Advances the pulse and the twinkle by one update step of `step` seconds.
    virtual void Update(float step);

    std::shared_ptr<TVec3D> position = std::make_shared<TVec3D>();
    int32_t animPos = 0;
    float animTime = 0.0f;
    float animDuration = 0.0f;
    int32_t variant = 0;
    // The brightness levels, made when the star is first drawn: a star never
    // drawn does not pulse (its pulse steps through as many levels as it has).
    mutable std::vector<std::shared_ptr<TGameColor>> colors;
    int32_t twinkleInterval = 0;
    float twinkleTimer = 0.0f;
    float twinkleAnimTimer = 0.0f;
};
