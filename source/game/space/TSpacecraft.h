#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TVec2D.h"
#include "framework/geometry/TVec2DSlot.h"
#include "framework/geometry/TVec2DValue.h"

#include <cstdint>
#include <memory>

class TMatch;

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
//
// The playfield gives every craft it makes its ID from the match's counters
// (TMatch::crafts); a craft read from a file keeps the ID the file gives.
class TSpacecraft : public TObject {
    ORBIVANE_CLASS(TSpacecraft, TObject)
public:
    // Base part of the arrival (run last by both kinds): no target any more,
    // source and target planet IDs 0.
    virtual void ArriveTarget(TMatch& match);
    // The craft is within approachDistanceTarget of its target.
    virtual void ApproachTarget(TMatch& match) = 0;
    // The movement step of one simulation update.
    virtual void Update(TMatch& match);
    // Remembers the position as the one last drawn: the view calls it for
    // every craft it draws, and for those outside the view all the same.
    // The simulation never reads it.
    void RememberDrawnPosition() const;

    // Puts a craft being launched at (x, y): position and sourcePosition
    // become two vectors at that point, held in the craft itself.
    void SetLaunchPosition(float x, float y);

    // True for ships: only ships trigger the missile defence of the planets they pass.
    virtual bool IsShip() const { return false; }

    int32_t ID = 0;
    int32_t ownerID = 0;
    int32_t sourcePlanetID = -1;
    int32_t targetPlanetID = -1;
    // Where the view last drew the craft (written by drawing only).
    mutable TVec2DValue lastPosition;
    TVec2DSlot position;
    float speed = 10.0f;
    TVec2DValue sourcePosition;
    std::shared_ptr<TVec2D> targetPosition;

    // Gap to a planet's edge within which a passing ship draws its defence.
    static constexpr int32_t approachDistanceFlyBy = 15;
    // Distance to the target within which a craft counts as approaching.
    static constexpr int32_t approachDistanceTarget = 30;

    // Whether a craft `squared` (the square of its distance) away from its
    // target counts as approaching it (`approach`: the approach distance)
    // and whether it has arrived: the distance truncated is below the
    // approach distance, or 0. Far from the target the square decides
    // alone: for an approach distance of 1 to 4096 a square of at least its
    // own square (exact in single precision) has a square root of at least it.
    struct Nearness {
        bool approaching = false;
        bool arrived = false;
    };
    static Nearness NearnessOf(float squared, int32_t approach);
};
