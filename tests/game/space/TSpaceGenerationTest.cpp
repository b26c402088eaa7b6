/*
 * Tests galaxy generation. InitRandom places a number of planets in a field, gives the first ones
 * to the players and draws populations for the rest. Init builds planets from key/value records.
 * All randomness comes from the generator passed in, so the tests seed a second TRandom with the
 * same value and compare the draws one by one. That fixes the order: 100 background stars, then
 * each planet's name and position, then the populations. The fixture has three players of races 1
 * to 3, and Describe turns a space into one text line per planet so whole galaxies can be
 * compared.
 */
#include "game/space/TSpace.h"

#include "framework/base/Random.h"
#include "framework/data/TData.h"
#include "game/generation/NameGenerator.h"
#include "game/space/TBackgroundStar.h"
#include "support/GameFixture.h"
#include "support/MatchEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TSpaceGenerationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({1, 2, 3});
    }

    // A record for Init from key/value texts.
    static std::shared_ptr<TData> Record(const std::vector<std::pair<std::string, std::string>>& values) {
        // Every value is stored as text; numeric fields such as researchPoints "1.5" are read from
        // that text by Init.
        auto record = TData::Create();
        for (const auto& [key, value] : values) {
            record->AddString(key, value);
        }
        return record;
    }

    // Every planet as "ID name x,y owner population" lines.
    static std::string Describe(const TSpace& space) {
        std::ostringstream text;
        for (const auto& planet : space.planets) {
            text << planet->ID << ' ' << planet->name << ' ' << planet->position->GetIntX() << ','
                 << planet->position->GetIntY() << ' ' << planet->ownerID << ' ' << planet->population
                 << '\n';
        }
        return text.str();
    }
};

TEST_F(TSpaceGenerationTest, TheSameSeedGivesTheSameGalaxy) {
    match->random.Seed(2024);
    auto first = MakeSpace(3);
    first->InitRandom(*match, 3, 12, 259, 185);
    const std::string once = Describe(*first);
    // Whatever else draws meanwhile (the program, another match) does not
    // reach a match's generator.
    match->random.Seed(2024);
    // Reseeding the program's own generator and drawing from another TRandom with the same seed
    // between the two runs must not change the second galaxy.
    SeedRand(2025);
    RandNext32();
    TRandom elsewhere;
    elsewhere.Seed(2024);
    elsewhere.Next32();
    auto second = MakeSpace(3);
    second->InitRandom(*match, 3, 12, 259, 185);
    EXPECT_EQ(Describe(*second), once);
    // A different seed must give a different galaxy.
    match->random.Seed(2025);
    auto other = MakeSpace(3);
    other->InitRandom(*match, 3, 12, 259, 185);
    EXPECT_NE(Describe(*other), once);
}

TEST_F(TSpaceGenerationTest, ARandomGalaxyFromAFixedSeed) {
    // Produced by this generator for seed 7 and checked by hand against the
    // rules below (margins, spacing, populations, start planets).
    match->random.Seed(7);
    auto space = MakeSpace(3);
    space->InitRandom(*match, 3, 6, 259, 185);
    // Planets 1 to 3 go to players 1 to 3 with population 8. The neutral planets have 7 and 10,
    // within the range 5 to 10.
    EXPECT_EQ(Describe(*space), "1 Ondibi 77,106 1 8\n"
                                "2 Inones 48,57 2 8\n"
                                "3 Soce 33,160 3 8\n"
                                "4 Enrera 127,55 0 7\n"
                                "5 Letire 202,28 0 10\n"
                                "6 Ralexe 212,145 0 10\n");
}

TEST_F(TSpaceGenerationTest, RandomGalaxiesKeepMarginsSpacingAndStartPlanets) {
    for (int32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        match->random.Seed(seed);
        auto space = MakeSpace(4);
        space->InitRandom(*match, 4, 12, 259, 185);
        ASSERT_EQ(space->planets.size(), 12u);
        // The list has five entries for four players.
        EXPECT_EQ(space->_shipsAlive.size(), 5u);
        EXPECT_EQ(space->backgroundStars.size(), 100u);
        for (size_t i = 0; i < space->planets.size(); ++i) {
            const auto& planet = space->planets[i];
            EXPECT_EQ(planet->ID, static_cast<int32_t>(i) + 1);
            EXPECT_EQ(planet->size, 11);
            EXPECT_FALSE(planet->name.empty());
            // Planets keep 15 from every edge: x from 15 to 244 of 259, y from 15 to 170 of 185.
            // Stars below keep 10 from the sides.
            EXPECT_GE(planet->position->x, 15.0f);
            EXPECT_LE(planet->position->x, 244.0f);
            EXPECT_GE(planet->position->y, 15.0f);
            EXPECT_LE(planet->position->y, 170.0f);
            if (i < 4) {
                EXPECT_EQ(planet->ownerID, static_cast<int32_t>(i) + 1);
                EXPECT_EQ(planet->population, 8);
            } else {
                EXPECT_EQ(planet->ownerID, 0);
                EXPECT_GE(planet->population, 5);
                EXPECT_LE(planet->population, 10);
            }
            for (size_t j = 0; j < i; ++j) {
                // Twelve planets fit at the first distance of 50 or close to it.
                EXPECT_GE(planet->position->DistanceTo(space->planets[j]->position.get()), 20.0f);
            }
        }
        for (const auto& star : space->backgroundStars) {
            EXPECT_GE(star->position->x, 10.0f);
            EXPECT_LE(star->position->x, 249.0f);
            // Star depths lie between -1 and -0.55, with a small tolerance for float rounding.
            EXPECT_LE(star->position->z, -0.55f + 0.0001f);
            EXPECT_GE(star->position->z, -1.0f - 0.0001f);
        }
    }
}

TEST_F(TSpaceGenerationTest, TheDrawOrderIsStarsThenNamePlacementForEachPlanetThenPopulations) {
    match->random.Seed(31);
    auto space = MakeSpace(1);
    space->InitRandom(*match, 1, 2, 259, 185);

    TRandom byHand;
    byHand.Seed(31);
    // Each star is a Create followed by x in 10..249, y in 10..175 and one more draw of 1..10.
    // Only after all 100 stars come the planets, each drawing its name and then its x and y before
    // the next planet's name.
    for (int32_t i = 0; i < 100; ++i) {
        TBackgroundStar::Create(byHand);
        byHand.Range(10, 249);
        byHand.Range(10, 175);
        byHand.Range(1, 10);
    }
    const std::string firstName = GenerateRandomName(byHand);
    const int32_t x = byHand.Range(15, 244);
    const int32_t y = byHand.Range(15, 170);
    const std::string secondName = GenerateRandomName(byHand);
    EXPECT_EQ(space->planets[0]->name, firstName);
    EXPECT_EQ(space->planets[0]->position->GetIntX(), x);
    EXPECT_EQ(space->planets[0]->position->GetIntY(), y);
    EXPECT_EQ(space->planets[1]->name, secondName);
}

TEST_F(TSpaceGenerationTest, AssignmentsGiveTheFirstFreePlanets) {
    auto space = MakeSpace(3);
    for (int32_t i = 0; i < 6; ++i) {
        AddPlanet(20 + i * 30, 50, 0, 5);
    }
    space->planets[0]->ownerID = 2;
    MatchEvents events(*match);
    // Planet 1 already has owner 2 and keeps it with population 5. Players 1 to 3 get the free
    // planets 2, 3 and 4 in order, each with population 8, and planet 5 stays free.
    space->RandomizePlanetAssignments(*match, 3, 1, 8);
    EXPECT_EQ(space->planets[0]->ownerID, 2);
    EXPECT_EQ(space->planets[0]->population, 5);
    EXPECT_EQ(space->planets[1]->ownerID, 1);
    EXPECT_EQ(space->planets[2]->ownerID, 2);
    EXPECT_EQ(space->planets[3]->ownerID, 3);
    EXPECT_EQ(space->planets[3]->population, 8);
    EXPECT_EQ(space->planets[4]->ownerID, 0);
    // There is one owner event per assignment and none for the planet that was already owned.
    // Player 1's statistics count the gain as a win.
    ASSERT_EQ(events.owners.size(), 3u);
    EXPECT_EQ(events.owners[0].planetID, 2);
    EXPECT_EQ(events.owners[0].newOwner, 1);
    EXPECT_EQ(events.owners[2].planetID, 4);
    EXPECT_EQ(events.owners[2].newOwner, 3);
    EXPECT_EQ(game().GetPlayerGameStats(1)->planetsWon, 1);
}

TEST_F(TSpaceGenerationTest, MapRecordsPlacePlanetsByEdgesAndMargins) {
    match->random.Seed(5);
    auto space = MakeSpace(3);
    MatchEvents events(*match);
    // x2 and y2 measure from the right and bottom edges: 259 - 20 = 239 and 185 - 30 = 155. The
    // record with y 500 is pulled back to the margins, giving (15, 170). The null record gives a
    // planet with no owner. The key "missileLimit" also sets missilesLimit.
    space->Init(match->random,
                {Record({{"name", "Home"},
                         {"x2", "20"},
                         {"y2", "30"},
                         {"owner", "1"},
                         {"population", "12"},
                         {"missiles", "3"},
                         {"missilesLimit", "7"},
                         {"researchPoints", "1.5"}}),
                 Record({{"x", "5"}, {"y", "500"}}), Record({{"x", "100"}}), nullptr,
                 Record({{"x", "40"}, {"y", "40"}, {"missileLimit", "4"}})},
                3, 259, 185);
    ASSERT_EQ(space->planets.size(), 5u);
    const auto& home = space->planets[0];
    EXPECT_EQ(home->name, "Home");
    EXPECT_EQ(home->position->GetIntX(), 239);
    EXPECT_EQ(home->position->GetIntY(), 155);
    EXPECT_EQ(home->ownerID, 1);
    EXPECT_EQ(home->population, 12);
    EXPECT_EQ(home->missiles, 3);
    EXPECT_EQ(home->missilesLimit, 7);
    EXPECT_EQ(home->researchPoints, 1.5f);
    EXPECT_EQ(home->size, 11);
    EXPECT_TRUE(events.owners.empty()); // a map planet changes no owner

    EXPECT_EQ(space->planets[1]->position->GetIntX(), 15);
    EXPECT_EQ(space->planets[1]->position->GetIntY(), 170);
    EXPECT_FALSE(space->planets[1]->name.empty());
    EXPECT_GE(space->planets[1]->population, 5);
    EXPECT_LE(space->planets[1]->population, 10);
    // "x" without "y": placed at random, away from the planets before it.
    EXPECT_GE(space->planets[2]->position->DistanceTo(home->position.get()), 2.0f);
    EXPECT_EQ(space->planets[3]->ownerID, 0);
    EXPECT_EQ(space->planets[4]->missilesLimit, 4);
}

TEST_F(TSpaceGenerationTest, MapPlanetsDrawNamePlacementAndPopulationInOrder) {
    TRandom random;
    random.Seed(11);
    auto space = MakeSpace(1);
    // The empty record draws its name, then x and y. The fixed record draws nothing until the
    // populations, which come after all placements, first planet first.
    space->Init(random, {Record({}), Record({{"name", "Fixed"}, {"x", "50"}, {"y", "60"}})}, 1, 259, 185);
    TRandom byHand;
    byHand.Seed(11);
    for (int32_t i = 0; i < 100; ++i) {
        TBackgroundStar::Create(byHand);
        byHand.Range(10, 249);
        byHand.Range(10, 175);
        byHand.Range(1, 10);
    }
    const std::string name = GenerateRandomName(byHand);
    const int32_t x = byHand.Range(15, 244);
    const int32_t y = byHand.Range(15, 170);
    const int32_t population = byHand.Range(5, 10);
    const int32_t secondPopulation = byHand.Range(5, 10);
    // The generator given took every draw, and no more.
    EXPECT_TRUE(random == byHand);
    EXPECT_EQ(space->planets[0]->name, name);
    EXPECT_EQ(space->planets[0]->position->GetIntX(), x);
    EXPECT_EQ(space->planets[0]->position->GetIntY(), y);
    EXPECT_EQ(space->planets[0]->population, population);
    EXPECT_EQ(space->planets[1]->population, secondPopulation);
}

TEST_F(TSpaceGenerationTest, AFieldTooSmallForItsPlanetsStillGetsThemAll) {
    match->random.Seed(3);
    auto space = MakeSpace(2);
    // In a 20x20 field the margin of 15 gives Range(15, 5). The 100 planets cannot keep their
    // spacing, yet all of them are placed and the first two still go to players 1 and 2.
    space->InitRandom(*match, 2, 100, 20, 20);
    ASSERT_EQ(space->planets.size(), 100u);
    for (const auto& planet : space->planets) {
        // Range(15, 5) draws from 5 to 15 in either order.
        EXPECT_GE(planet->position->x, 5.0f);
        EXPECT_LE(planet->position->x, 15.0f);
    }
    EXPECT_EQ(space->planets[0]->ownerID, 1);
    EXPECT_EQ(space->planets[1]->ownerID, 2);
}

TEST_F(TSpaceGenerationTest, PlanetCountsOutsideTheRangeAreClamped) {
    auto space = MakeSpace(2);
    // A count of -5 gives no planets. A count of 1500 is cut to PLANETS_MAX even in a 6000x6000
    // field.
    space->InitRandom(*match, 2, -5, 259, 185);
    EXPECT_TRUE(space->planets.empty());
    space->InitRandom(*match, 2, 1500, 6000, 6000);
    EXPECT_EQ(space->planets.size(), static_cast<size_t>(TSpace::PLANETS_MAX));
}

TEST_F(TSpaceGenerationTest, PopulationsAreDrawnInArrayOrder) {
    auto space = MakeSpace(1);
    for (int32_t i = 0; i < 4; ++i) {
        AddPlanet(20 + i * 30, 50, 0, 0);
    }
    TRandom random;
    random.Seed(8);
    // The four neutral planets get one Range(5, 10) draw each, in array order, and the generator
    // stops where the replay stops.
    space->RandomizePlanetPopulation(random, 5, 10);
    TRandom byHand;
    byHand.Seed(8);
    for (const auto& planet : space->planets) {
        EXPECT_EQ(planet->population, byHand.Range(5, 10));
    }
    EXPECT_TRUE(random == byHand);
}

} // namespace
