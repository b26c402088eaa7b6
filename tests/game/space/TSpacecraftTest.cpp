/*
 * Tests spacecraft behaviour through TShip and TMissile on a match of two players of race 5: craft
 * numbering from the match's counters, straight flight and landing, courses around planets, the
 * defence fire ships draw, a paused clock, missiles whose ship is gone, and the NearnessOf
 * approach test. Launch puts a ship straight into the match's space at a chosen point and speed,
 * and UpdatesToArrive counts updates until arrival clears the ship's targetPosition. referenceStep
 * recomputes one movement step independently, so the course test can compare positions bit for
 * bit.
 */
#include "game/space/TSpacecraft.h"

#include "framework/base/TNumber.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Crafts flying over a small playfield of two players of race 5.
class TSpacecraftTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({5, 5});
        // The space MakeSpace makes becomes the match's, reached later through space().
        MakeSpace(2);
    }

    // A ship of `owner` at (x, y) flying to the planet, put into the space.
    std::shared_ptr<TShip> Launch(int32_t owner, float x, float y, const std::shared_ptr<TPlanet>& target,
                                  float speed) {
        // sourcePlanetID is left at its default of -1, so the ship has no source planet.
        auto ship = std::make_shared<TShip>();
        ship->ID = match->crafts.NextShip();
        ship->ownerID = owner;
        ship->targetPlanetID = target->ID;
        // A position of its own, and a separate copy as the start point; the target position is
        // the planet's own object, shared.
        ship->position = std::make_shared<TVec2D>(x, y);
        ship->sourcePosition = ship->position->Copy();
        ship->targetPosition = target->position;
        ship->speed = speed;
        space()->AddShip(ship);
        return ship;
    }

    // Updates the ship until it has arrived; the number of updates, or 0 if
    // it has not arrived after `limit`.
    int32_t UpdatesToArrive(TShip& ship, int32_t limit) {
        for (int32_t i = 1; i <= limit; ++i) {
            ship.Update(*match);
            // Arrival clears targetPosition, so its loss marks the update on which the ship
            // landed.
            if (!ship.targetPosition) {
                return i;
            }
        }
        return 0;
    }
};

// The movement step without the landing snap and the sidestep at planets
// whose centre lies on the course: the reference for the courses those
// changes must leave alone.
void referenceStep(TVec2D& position, const TVec2D& target, float speed, float delta,
                   const std::vector<std::shared_ptr<TPlanet>>& planets) {
    // The distance is truncated to an integer. A ship closer than 1 unit does not move, and
    // dividing by the truncated distance never divides by zero.
    const int32_t dist = TNumber::TruncInt(position.DistanceTo(&target));
    if (dist <= 0) {
        return;
    }
    TVec2D dir(target.x - position.x, target.y - position.y);
    dir.MultiplyFactor(1.0f / static_cast<float>(dist));
    TVec2D avoid;
    int32_t near = 0;
    for (const auto& planet : planets) {
        // The target planet itself never pushes the craft away.
        if (planet->position->x == target.x && planet->position->y == target.y) {
            continue;
        }
        TVec2D away(position.x - planet->position->x, position.y - planet->position->y);
        // gap is the distance to the planet's rim; it is negative inside the planet.
        const float gap = position.DistanceTo(planet->position.get()) - static_cast<float>(planet->size);
        if (gap < 3.0f) {
            near += 1;
            // Any gap under 0.0001, including a negative one, uses a fixed push of 0.4. Otherwise
            // the push shrinks as the gap grows: at a gap of 2 it is 0.00002.
            const float f = gap < 0.0001f ? 0.4f : static_cast<float>(0.00004 / static_cast<double>(gap));
            away.MultiplyFactor(f);
            avoid.AddVec(&away);
        }
    }
    // Each near planet makes the heading weigh 4 times more: 4 for one planet, 8 for two, and 1
    // when none is near.
    dir.MultiplyFactor(static_cast<float>(std::max(1, 4 * near)));
    dir.AddVec(&avoid);
    // After normalising, only the direction is kept, so the length is exactly speed times delta.
    dir.Normalize();
    dir.MultiplyFactor(speed);
    dir.MultiplyFactor(delta);
    position.AddVec(&dir);
}

// A craft made by itself has no number: the playfield numbers the crafts it
// launches from its match's counters, ships and missiles in two sequences
// over one common counter.
TEST_F(TSpacecraftTest, ShipAndMissileNumbersAreTwoSequencesOverOneCounterOfTheMatch) {
    const TShip plain;
    const TMissile plainMissile;
    EXPECT_EQ(plain.ID, 0);
    EXPECT_EQ(plainMissile.ID, 0);
    // Defaults of a bare craft: ID 0, speed 10, no source planet, and 10 turns for the missile's
    // target check.
    EXPECT_EQ(plain.speed, 10.0f);
    EXPECT_EQ(plain.sourcePlanetID, -1);
    EXPECT_EQ(plainMissile._targetCheckTurns, 10);
    EXPECT_EQ(match->crafts.craft, 0);

    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    target->missiles = 1;
    source->SpawnShip(*match, target->ID);
    // The missile aims at ship 1 and is numbered 1 in its own sequence, while the common counter
    // has reached 2.
    target->SpawnMissile(*match, 1, -1);
    source->SpawnShip(*match, target->ID);
    ASSERT_EQ(space()->ships.size(), 2u);
    ASSERT_EQ(space()->missiles.size(), 1u);
    EXPECT_NE(space()->GetShip(1), nullptr);
    EXPECT_NE(space()->GetShip(2), nullptr);
    EXPECT_EQ(space()->missiles.begin()->second->ID, 1);
    EXPECT_EQ(match->crafts.ship, 2);
    EXPECT_EQ(match->crafts.missile, 1);
    // Two ships and one missile: the ship counter is at 2, the missile counter at 1, and the
    // common craft counter at 3.
    EXPECT_EQ(match->crafts.craft, 3);

    // Another match numbers its crafts from 1 again.
    TMatch second;
    second.game = match->game;
    second.space = std::make_shared<TSpace>();
    // The second match shares the planets but has its own space and counters, so its first launch
    // is again ship 1.
    second.space->planets = space()->planets;
    second.space->_shipsAlive.assign(3, 0);
    source->SpawnShip(second, target->ID);
    EXPECT_EQ(second.crafts.ship, 1);
    EXPECT_NE(second.space->GetShip(1), nullptr);
    EXPECT_EQ(match->crafts.ship, 2);
}

TEST_F(TSpacecraftTest, AShipAtItsTargetArrivesOnItsFirstUpdateWithoutMoving) {
    auto target = AddPlanet(100, 100, 2, 5);
    auto ship = Launch(1, 100.0f, 100.0f, target, 7.0f);
    ship->Update(*match);
    EXPECT_EQ(ship->position->x, 100.0f);
    EXPECT_EQ(ship->targetPosition, nullptr);
    // Arrival resets the target planet ID to 0 and costs the planet one population.
    EXPECT_EQ(ship->targetPlanetID, 0);
    EXPECT_EQ(target->population, 4);
    EXPECT_TRUE(space()->ships.empty());
}

TEST_F(TSpacecraftTest, FastCraftsLandInsteadOfSwingingAroundTheirTarget) {
    // Speed 24 at game speed 3: 2.4 units per update along a straight line.
    match->clock.speedFactor = 3.0f;
    // Updates needed to land, as distance / 2.4 rounded up: 32.4 gives 13.5, so 14; 31.2 is
    // exactly 13 steps; 33.0 gives 13.75, so 14.
    const std::pair<float, int32_t> cases[] = {{32.4f, 14}, {31.2f, 13}, {33.0f, 14}};
    for (const auto& [distance, expected] : cases) {
        SCOPED_TRACE(distance);
        MakeSpace(2);
        auto target = AddPlanet(100, 100, 2, 500);
        auto ship = Launch(1, 100.0f - distance, 100.0f, target, 24.0f);
        EXPECT_EQ(UpdatesToArrive(*ship, 100), expected);
        // Each ship lands exactly once, costing the planet one population.
        EXPECT_EQ(target->population, 499);
    }
}

TEST_F(TSpacecraftTest, ACraftPassesAPlanetLyingOnItsStraightCourse) {
    auto target = AddPlanet(200, 100, 2, 5);
    // A neutral planet at (60, 100) lies squarely between the start (20, 100) and the target (200,
    // 100).
    AddPlanet(60, 100, 0, 5);
    auto ship = Launch(1, 20.0f, 100.0f, target, 7.0f);
    const int32_t updates = UpdatesToArrive(*ship, 3000);
    EXPECT_GT(updates, 0);
    // The ship gets past within 1500 updates, though the limit allows 3000.
    EXPECT_LT(updates, 1500);
}

TEST_F(TSpacecraftTest, CoursesOffAPlanetsCentreFollowTheFormulaExactly) {
    auto target = AddPlanet(200, 100, 2, 500);
    // Every extra planet lies off the course line, so the reference step and the real one must
    // agree there.
    AddPlanet(60, 101, 0, 5);
    AddPlanet(120, 95, 0, 5, 9);
    AddPlanet(150, 160, 0, 5);
    AddPlanet(30, 10, 0, 5);
    auto ship = Launch(1, 20.0f, 100.0f, target, 7.0f);
    TVec2D reference(20.0f, 100.0f);
    const float delta = match->clock.Delta();
    for (int32_t i = 0; i < 600 && ship->targetPosition; ++i) {
        const float remaining = reference.DistanceTo(target->position.get());
        // Stops short of the final step, where the real craft lands on its target while the
        // reference would step on.
        if (remaining <= 7.0f * delta) {
            break;
        }
        referenceStep(reference, *target->position, 7.0f, delta, space()->planets);
        ship->Update(*match);
        // Exact equality, not a tolerance: the real step must do the same float operations in the
        // same order.
        ASSERT_EQ(ship->position->x, reference.x) << i;
        ASSERT_EQ(ship->position->y, reference.y) << i;
    }
}

TEST_F(TSpacecraftTest, APassingShipDrawsOneMissileFromAnEnemyPlanet) {
    auto target = AddPlanet(200, 100, 0, 5);
    auto enemy = AddPlanet(100, 120, 2, 5);
    // The planet has five missiles, but a single passing ship draws only one of them.
    enemy->missiles = 5;
    auto ship = Launch(1, 20.0f, 100.0f, target, 7.0f);
    for (int32_t i = 0; i < 800 && ship->targetPosition; ++i) {
        ship->Update(*match);
    }
    EXPECT_EQ(enemy->missiles, 4);
    // The ship records which planet fired at it.
    EXPECT_EQ(ship->targetedByPlanetID, enemy->ID);
    EXPECT_EQ(space()->missiles.size(), 1u);
}

TEST_F(TSpacecraftTest, OwnPlanetsAndMissilesTriggerNoDefence) {
    auto target = AddPlanet(200, 100, 0, 5);
    auto own = AddPlanet(100, 120, 1, 5);
    own->missiles = 5;
    auto ship = Launch(1, 20.0f, 100.0f, target, 7.0f);
    auto missile = std::make_shared<TMissile>();
    missile->ID = match->crafts.NextMissile();
    missile->ownerID = 1;
    missile->position = std::make_shared<TVec2D>(20.0f, 130.0f);
    missile->targetPlanetID = target->ID;
    missile->targetPosition = target->position;
    missile->speed = 20.0f;
    // The enemy planet at (100, 145) lies near the owner-1 missile's path, and it still does not
    // fire at a missile.
    auto enemy = AddPlanet(100, 145, 2, 5);
    enemy->missiles = 5;
    space()->AddMissile(missile);
    for (int32_t i = 0; i < 100; ++i) {
        ship->Update(*match);
        missile->Update(*match);
    }
    // The owner's own planet keeps all five missiles while its ship passes, and the enemy keeps
    // all five while the missile passes.
    EXPECT_EQ(own->missiles, 5);
    EXPECT_EQ(enemy->missiles, 5);
}

TEST_F(TSpacecraftTest, PausedCraftsStayButStillDrawFire) {
    auto target = AddPlanet(100, 100, 2, 5);
    target->missiles = 2;
    auto ship = Launch(1, 80.0f, 100.0f, target, 7.0f);
    match->clock.paused = 1;
    // Two paused updates leave the ship where it was, but the target fires once, not twice: 2
    // missiles go down to 1.
    ship->Update(*match);
    ship->Update(*match);
    EXPECT_EQ(ship->position->x, 80.0f);
    EXPECT_EQ(ship->position->y, 100.0f);
    EXPECT_EQ(target->missiles, 1);
    EXPECT_EQ(ship->targetedByPlanetID, target->ID);
}

TEST_F(TSpacecraftTest, AMissileWhoseShipLandedEndsWithinTenUpdates) {
    auto source = AddPlanet(20, 20, 2, 5);
    auto target = AddPlanet(100, 100, 2, 5);
    auto ship = Launch(1, 250.0f, 180.0f, target, 7.0f);
    auto missile = std::make_shared<TMissile>();
    missile->ID = match->crafts.NextMissile();
    missile->ownerID = 2;
    missile->sourcePlanetID = source->ID;
    missile->targetShipID = ship->ID;
    // The missile starts far from the ship's position at speed 1, then the ship is removed before
    // the first update.
    missile->position = std::make_shared<TVec2D>(20.0f, 20.0f);
    missile->targetPosition = ship->position;
    missile->speed = 1.0f;
    space()->AddMissile(missile);
    space()->RemoveShip(ship->ID);
    int32_t updates = 0;
    while (!space()->missiles.empty() && updates < 20) {
        space()->Update(*match);
        ++updates;
    }
    // It arrived (its target let go of), without effect.
    EXPECT_EQ(missile->targetPosition, nullptr);
    EXPECT_LE(updates, 10);
    EXPECT_EQ(target->population, 5);
    EXPECT_EQ(game().GetPlayerGameStats(2)->shipsHit, 0);
}

} // namespace

namespace {

// A ship comes to approach its target (and draws the target's fire) once
// the distance left, truncated, is below the approach distance, also where
// its square alone would seem to decide: exactly at the distance is not
// yet, a hair inside is.
TEST_F(TSpacecraftTest, TheApproachBeginsJustInsideTheApproachDistance) {
    // NearnessOf takes the squared distance. Approaching means the truncated distance is below
    // `approach`; arrived means it truncates to 0. Worked: 18 and 23.999 give 29.99, truncated to
    // 29 < 30, so approaching, while 18 and 24 give exactly 30, which is not.
    struct Case {
        int32_t approach;
        float dx;
        float dy;
        bool approaching;
        bool arrived;
    };
    const Case cases[] = {
        {30, 18.0f, 24.0f, false, false},   {30, 18.0f, 23.999f, true, false},
        {30, 30.0f, 0.0f, false, false},    {30, 29.9999f, 0.0f, true, false},
        {1, 1.0f, 0.0f, false, false},      {1, 0.0f, 0.999f, true, true},
        {5000, 4999.5f, 0.0f, true, false}, {5000, 5000.0f, 0.0f, false, false},
        {0, 0.5f, 0.0f, false, true},       {30, 0.0f, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.approach << " " << c.dx << "," << c.dy);
        const auto nearness = TSpacecraft::NearnessOf(c.dx * c.dx + c.dy * c.dy, c.approach);
        EXPECT_EQ(nearness.approaching, c.approaching);
        EXPECT_EQ(nearness.arrived, c.arrived);
        // Only cases at the target approach distance that have not arrived are flown, since an
        // arrived ship lands instead of drawing fire.
        if (c.approach != TSpacecraft::approachDistanceTarget || c.arrived) {
            continue;
        }
        // In flight: an approaching ship draws its target's fire.
        MakeSpace(2);
        auto target = AddPlanet(100, 100, 2, 5);
        target->missiles = 1;
        // Speed 0: the ship stays where it is.
        auto ship = Launch(1, 100.0f - c.dx, 100.0f - c.dy, target, 0.0f);
        ship->Update(*match);
        // The target fires exactly when NearnessOf says the ship is approaching.
        EXPECT_EQ(space()->missiles.size(), c.approaching ? 1u : 0u);
    }
}

} // namespace
