#include "game/rules/TGame.h"

#include "framework/persistence/TPersist.h"
#include "framework/persistence/TXMLPersistenceBuilder.h"
#include "game/rules/TMatchChecksum.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpacecraft.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The game object and the playfield in one graph, as a savegame holds them.
class TMatchStateProbe : public TObject {
    ORBIVANE_CLASS(TMatchStateProbe, TObject)
public:
    std::shared_ptr<TGame> game;
    std::shared_ptr<TSpace> space;
};

ORBIVANE_DEFINE_CLASS(TMatchStateProbe, [](TClassBuilder<TMatchStateProbe>& c) {
    c.Field("_Game", &TMatchStateProbe::game);
    c.Field("_Space", &TMatchStateProbe::space);
})

namespace {

// The classes a match in progress is made of.
std::vector<std::string> matchClasses() {
    std::vector<std::string> classes = TPersist::FrameworkClasses();
    for (const char* name :
         {"TMatchStateProbe", "TGame", "TPlayer", "TAI", "TTechTree", "TGameStats", "TGameStatsArchive",
          "TSpace", "TPlanet", "TShip", "TMissile", "TSpawnShipsCommand", "TMapEvent", "TBackgroundStar"}) {
        classes.push_back(name);
    }
    return classes;
}

// A random match with four players, run for 10 s; then every owned planet
// gets missiles and launches at the nearest planet of another owner, and the
// match runs on until ships, launch queues and missiles are all under way.
class TGamePersistenceTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().InitNewRandomGame(*match, 4, 20, 259, 185);
        game().Start(*match);
        Step(300);
        TSpace* space = match->space.get();
        for (const auto& planet : space->planets) {
            planet->missiles = 3;
            planet->missilesLimit = 3;
        }
        for (const auto& planet : space->planets) {
            if (planet->ownerID <= 0) {
                continue;
            }
            std::shared_ptr<TPlanet> target;
            float best = 0.0f;
            for (const auto& other : space->planets) {
                const float distance = planet->position->DistanceTo(other->position.get());
                if (other->ownerID != planet->ownerID && (!target || distance < best)) {
                    target = other;
                    best = distance;
                }
            }
            if (target) {
                game().GetPlayer(planet->ownerID)->SpawnShipsFromPlanet(*match, planet, target->ID);
            }
        }
        Step(20);
    }

    std::shared_ptr<TMatchStateProbe> Current() const {
        auto state = std::make_shared<TMatchStateProbe>();
        state->game = match->game;
        state->space = match->space;
        return state;
    }

    std::shared_ptr<TPersist> persist = TXMLPersistenceBuilder().Build();
};

TEST_F(TGamePersistenceTest, AMatchInProgressReadsBackWithEqualStateAndSharedPositions) {
    const auto original = Current();
    ASSERT_FALSE(original->space->ships.empty());
    const std::string written = persist->SerializeToString(original);
    ASSERT_FALSE(written.empty());
    auto restored = ObjectAs<TMatchStateProbe>(persist->DeSerialize(written, matchClasses()));
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->game, nullptr);
    ASSERT_NE(restored->space, nullptr);
    // Every described field of every object is equal: the restored graph writes the same document.
    EXPECT_EQ(persist->SerializeToString(restored), written);
    EXPECT_NE(restored->game, original->game);
    EXPECT_EQ(restored->space->ships.size(), original->space->ships.size());
    EXPECT_EQ(restored->space->planets.size(), original->space->planets.size());
    // A ship flies at its target planet's own position object again.
    int32_t checked = 0;
    for (const auto& [id, ship] : restored->space->ships) {
        const std::shared_ptr<TPlanet> planet = restored->space->GetPlanet(ship->targetPlanetID);
        ASSERT_NE(planet, nullptr) << id;
        EXPECT_EQ(ship->targetPosition, planet->position) << id;
        EXPECT_NE(ship->targetPosition, original->space->GetPlanet(ship->targetPlanetID)->position);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Missiles fly at the positions of their ships again; settling takes every
// other position back into its craft and changes nothing written.
TEST_F(TGamePersistenceTest, MissilesFollowTheirShipsAgainAndTheRestSettles) {
    const auto original = Current();
    const std::string written = persist->SerializeToString(original);
    auto restored = ObjectAs<TMatchStateProbe>(persist->DeSerialize(written, matchClasses()));
    ASSERT_NE(restored, nullptr);
    persist->Free();
    TSpace& space = *restored->space;
    const auto followed = [&space](const TMissile& missile) {
        const auto ship = missile.targetShipID > 0 ? space.GetShip(missile.targetShipID) : nullptr;
        return ship && missile.targetPosition && missile.targetPosition == ship->position;
    };
    int32_t following = 0;
    std::set<int32_t> followedShips;
    for (const auto& [id, missile] : space.missiles) {
        if (followed(*missile)) {
            ++following;
            followedShips.insert(missile->targetShipID);
        }
    }
    ASSERT_GT(following, 0);
    const int32_t settled = space.SettleCraftPositions();
    EXPECT_EQ(settled,
              static_cast<int32_t>(space.ships.size() + space.missiles.size() - followedShips.size()));
    int32_t stillFollowing = 0;
    for (const auto& [id, missile] : space.missiles) {
        stillFollowing += followed(*missile) ? 1 : 0;
        EXPECT_TRUE(missile->position.IsInPlace()) << id;
    }
    EXPECT_EQ(stillFollowing, following);
    EXPECT_EQ(persist->SerializeToString(restored), written);
}

TEST_F(TGamePersistenceTest, ARestoredMatchContinuesIdentically) {
    const auto original = Current();
    const std::string written = persist->SerializeToString(original);
    auto restored = ObjectAs<TMatchStateProbe>(persist->DeSerialize(written, matchClasses()));
    ASSERT_NE(restored, nullptr);
    // What a savegame keeps beside the graph: the game clock, the craft
    // counters and the match's generator.
    auto resumed = std::make_shared<TMatch>();
    resumed->game = restored->game;
    resumed->space = restored->space;
    resumed->clock = match->clock;
    resumed->crafts = match->crafts;
    resumed->random = match->random;
    const int64_t forkedAt = Time::MilliSecsLong();

    const auto played = match;
    Step(300);
    const std::string playedOn = persist->SerializeToString(original);

    // The restored match takes over at the same game time; the real clock
    // has moved on meanwhile (it never runs backwards), by a whole number of
    // update patterns, so the steps see the same real-time deltas.
    resumed->clock.lastGameMillisecsUpdate += Time::MilliSecsLong() - forkedAt;
    match = resumed;
    Step(300);
    EXPECT_EQ(persist->SerializeToString(restored), playedOn);
    EXPECT_NE(playedOn, written);
    EXPECT_EQ(TMatchChecksum::OfMatch(*resumed, nullptr), TMatchChecksum::OfMatch(*played, nullptr));
    EXPECT_TRUE(resumed->random == played->random);
}

} // namespace
