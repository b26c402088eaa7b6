#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TVec2D.h"
#include "framework/geometry/TVec2DSlot.h"
#include "framework/geometry/TVec2DValue.h"

#include <cstdint>
#include <memory>

// Everything that flies: a ship carrying one population unit to a planet,
// or a missile. Each update a craft steers towards its target, bends around
// the planets in its way (a ship also draws fire from the enemy planets it
// passes), tells its target when it comes within 30 units and arrives when
// it is closer than one. Its target position is the target's own position
// object, so a moving target is followed.
//
// Hundreds of thousands of crafts can be in flight: a craft holds its
// position in place (a missile aimed at a ship shares the ship's position,
// which then moves into an allocation of its own) and its launch position
// and its last drawn position as plain values.
class TSpacecraft : public TObject {
    ORBIVANE_CLASS(TSpacecraft, TObject)
public:
    // Takes the next number of the crafts' common counter as ID.
    TSpacecraft();

    // Base part of the arrival (run last by both kinds): no target any more,
    // source and target planet IDs 0.
    virtual void ArriveTarget();
    // The craft is within approachDistanceTarget of its target.
    virtual void ApproachTarget() = 0;
    // The movement step of one simulation update.
    virtual void Update();
    // Draws the craft as one pixel in its owner's colour at its position
    // moved by (ox, oy), and remembers the drawn position.
    virtual void Render(float ox, float oy);
    // The remembering part of Render alone: the playfield calls it for a
    // craft outside the view, which is not drawn but remembered all the same.
    void RememberDrawnPosition();

    // Puts a craft being launched at (x, y): position and sourcePosition
    // become two vectors at that point, held in the craft itself.
    void SetLaunchPosition(float x, float y);

    // True for ships: only ships trigger the missile defence of the planets they pass.
    virtual bool IsShip() const { return false; }

    int32_t ID = 0;
    int32_t ownerID = 0;
    int32_t sourcePlanetID = -1;
    int32_t targetPlanetID = -1;
    TVec2DValue lastPosition;
    TVec2DSlot position;
    float speed = 10.0f;
    TVec2DValue sourcePosition;
    std::shared_ptr<TVec2D> targetPosition;

    // The counter of all crafts (ships and missiles), 0 at start, never reset.
    static inline int32_t lastID = 0;
    // Gap to a planet's edge within which a passing ship draws its defence.
    static inline int32_t approachDistanceFlyBy = 15;
    // Distance to the target within which a craft counts as approaching.
    static inline int32_t approachDistanceTarget = 30;

protected:
    // The next value of a class counter (after the largest Int it wraps to 1).
    static int32_t NextID(int32_t& counter);
};
