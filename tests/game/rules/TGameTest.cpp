/*
 * Tests of the game rules held by TGame, each on a match built by GameFixture: AddPlayers takes
 * race IDs, MakeSpace and AddPlanet lay out the playfield, and Step runs updates. MatchEvents, or
 * a listener of the test's own, records what the match tells its listeners, so a test can check
 * both the resulting state and the order of notifications. The cases cover defaults and Reset,
 * player lookup, missile purchases, owner changes, losing and winning, campaign records, the time
 * limit, rebels, solar support, statistics snapshots, the point where orders are applied, map
 * events, and random and skirmish set-ups. Several tests vary a seed or the clock's speed factor
 * to reach late game times in fewer steps.
 */
#include "game/rules/TGame.h"

#include "framework/geometry/TRectangle.h"
#include "framework/resources/TColorVision.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/settings/TGameConfig.h"
#include "framework/text/TLocalizedString.h"
#include "game/ai/TAI.h"
#include "game/maps/TMapEvent.h"
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"
#include "game/players/TTechTree.h"
#include "game/rules/MatchState.h"
#include "game/rules/TMatchListener.h"
#include "game/rules/TOrder.h"
#include "game/space/TShip.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/GameFixture.h"
#include "support/MatchEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

class TGameTest : public GameFixture {
protected:
    // Two players (race 5), each with one planet, and a free planet.
    void TwoPlayerMatch() {
        AddPlayers({5, 5});
        MakeSpace(2);
        // AddPlanet takes x, y, owner and population, and planets get IDs 1, 2 and 3 in the order
        // added. Tests rely on ID 3 being the unowned planet, owner 0.
        AddPlanet(50, 50, 1, 10);
        AddPlanet(200, 100, 2, 10);
        AddPlanet(120, 150, 0, 5);
    }
};

TEST_F(TGameTest, ANewGameHasTheValuesOfTheRules) {
    TGame& game = *match->game;
    EXPECT_EQ(game.playerID, 1);
    EXPECT_TRUE(game.players.empty());
    EXPECT_EQ(game.gameStatsArchive.size(), 6u);
    EXPECT_EQ(game.gameType, TGame::GAMETYPE_RANDOM);
    EXPECT_EQ(game.mapTimeLimit, -1);
    EXPECT_EQ(game.missilesPerPlanetLimit, 50);
    EXPECT_EQ(game.state, TGame::GAMESTATE_INTRO);
    EXPECT_EQ(game.rebelsAllowed, 1);
    EXPECT_EQ(game.gameStatsArchiveTimer, 0.0f);
    EXPECT_EQ(game.racesNames, (std::vector<std::string>{"Credtopus", "Aquaxian", "Blyshyn", "Pinkz'ac",
                                                         "Yobots", "Orantex", "Unknown", "Unknown"}));
    const auto& palette = GameColorCollection().basePalette;
    // Race 0 (nobody) and race 7 (the rebels) share palette entry 12, the grey that the
    // colour-vision test checks again.
    const size_t entries[] = {12, 2, 5, 14, 4, 7, 8, 12};
    ASSERT_EQ(game.racesColors.size(), 8u);
    for (size_t race = 0; race < 8; ++race) {
        EXPECT_EQ(game.racesColors[race], palette[entries[race]]) << race;
    }
    EXPECT_TRUE(TGame::hoverRectCol1);
    EXPECT_EQ(TGame::selectionRectCol1->r, 255);
    // The static RaceNames() must give the same list as the instance's racesNames.
    EXPECT_EQ(game.racesNames, TGame::RaceNames());
}

// The smallest CIEDE2000 distance between two player colours (the six races
// and nobody's grey) under protanopia, deuteranopia and tritanopia, as
// `orbivane-palette` recorded it for the colour-vision palette.
constexpr double COLOUR_VISION_SMALLEST_DISTANCE = 20.6;

// Keeps every race colour but the last. From the eight entries of racesColors that is races 0 to
// 6, nobody's grey and the six races; the rebels' entry is the same grey and would add nothing.
std::vector<TColorVision::TRgb> playerColours(const std::vector<std::shared_ptr<TGameColor>>& byRace) {
    std::vector<TColorVision::TRgb> colours;
    for (size_t race = 0; race + 1 < byRace.size(); ++race) {
        colours.push_back({byRace[race]->r, byRace[race]->g, byRace[race]->b});
    }
    return colours;
}

TEST_F(TGameTest, TheColourVisionPaletteKeepsEveryPlayerApartUnderEachDeficiency) {
    const auto& deficiencies = TColorVision::Deficiencies();
    // The colour-vision palette must reach the recorded minimum and be more than twice as far
    // apart as the designed palette under the same deficiencies.
    const double safe = TColorVision::SmallestDistance(playerColours(TGame::RaceColours(true)), deficiencies);
    const double designed =
        TColorVision::SmallestDistance(playerColours(TGame::RaceColours(false)), deficiencies);
    EXPECT_GE(safe, COLOUR_VISION_SMALLEST_DISTANCE);
    EXPECT_GT(safe, 2.0 * designed);

    // The setting chooses the colours of the next match; nobody and the rebels stay grey.
    GameConfig().colourVision = 1;
    // The colours are taken at Reset. Switching the setting back right after leaves racesColors as
    // Reset built them, and keeps the global config from leaking into later tests.
    game().Reset();
    GameConfig().colourVision = 0;
    const auto& colours = game().racesColors;
    ASSERT_EQ(colours.size(), 8u);
    const auto& grey = GameColorCollection().basePalette[12];
    EXPECT_EQ(colours[0], grey);
    EXPECT_EQ(colours[7], grey);
    for (size_t race = 1; race <= 6; ++race) {
        const auto& rgb = TColorVision::SafeRaceColours()[race - 1];
        EXPECT_EQ((std::vector<int32_t>{colours[race]->r, colours[race]->g, colours[race]->b}),
                  (std::vector<int32_t>{rgb.r, rgb.g, rgb.b}))
            << race;
    }
    // A Reset with the setting off brings back the designed colours: race 1 uses palette entry 2,
    // as in the defaults test.
    game().Reset();
    EXPECT_EQ(game().racesColors[1], GameColorCollection().basePalette[2]);
}

// Reset clears the players, their colours, the selection rectangle, the rebels and the missile
// limit (back to 50), while the map's time limit and GUID survive it.
TEST_F(TGameTest, ResetKeepsTheMapSettings) {
    TGame& game = *match->game;
    AddPlayers({1, 2});
    game.mapTimeLimit = 600;
    game.mapGUID = "map";
    game.rebelsActivated = 1;
    game.missilesPerPlanetLimit = 3;
    game.groupSelectionArea = std::make_shared<TRectangle>();
    game.Reset();
    EXPECT_TRUE(game.players.empty());
    EXPECT_TRUE(game.playerColors.empty());
    EXPECT_EQ(game.groupSelectionArea, nullptr);
    EXPECT_EQ(game.rebelsActivated, 0);
    EXPECT_EQ(game.missilesPerPlanetLimit, 50);
    EXPECT_EQ(game.mapTimeLimit, 600);
    EXPECT_EQ(game.mapGUID, "map");
}

TEST_F(TGameTest, PlayersAreFoundByIDAndMinusOneIsTheHuman) {
    AddPlayers({1, 2, 3});
    TGame& game = *match->game;
    // -1 resolves to game.playerID, so moving playerID to 3 changes the player returned.
    EXPECT_EQ(game.GetPlayer(-1)->playerID, 1);
    game.playerID = 3;
    EXPECT_EQ(game.GetPlayer(-1)->playerID, 3);
    // Names follow the race, one index below it: race 2 gives racesNames[1]. The same rule gives
    // Blyshyn for race 3 further down.
    EXPECT_EQ(game.GetPlayer(2)->name, "Aquaxian");
    EXPECT_EQ(game.GetPlayer(0), nullptr);
    EXPECT_EQ(game.GetPlayer(4), nullptr);
    EXPECT_EQ(game.GetPlayerGameStats(0), nullptr);
    EXPECT_EQ(game.GetPlayerGameStats(7), nullptr);
    // The archive holds six entries from the start, so ID 6 finds one even though only three
    // players exist; the entry is ID minus one.
    EXPECT_EQ(game.GetPlayerGameStatsArchive(6), game.gameStatsArchive[5]);
}

TEST_F(TGameTest, MissileCapacityCostsOneResearchPoint) {
    TwoPlayerMatch();
    TGame& game = *match->game;
    auto player = game.GetPlayer(1);
    player->researchPoints = 0.5f;
    // A purchase is allowed while points are above zero and costs a full point, so 0.5 becomes
    // -0.5. After that, -0.5 and 0 are both refused.
    EXPECT_EQ(game.BuyMissileForPlanet(*match, 1, 1), 1);
    EXPECT_EQ(player->researchPoints, -0.5f);
    EXPECT_EQ(space()->GetPlanet(1)->missilesLimit, 1);
    EXPECT_EQ(game.GetPlayerGameStats(1)->missilesBought, 1);
    EXPECT_EQ(game.BuyMissileForPlanet(*match, 1, 1), 0);
    player->researchPoints = 0.0f;
    EXPECT_EQ(game.BuyMissileForPlanet(*match, 1, 1), 0);
    player->researchPoints = 5.0f;
    // Another player's planet can be equipped too.
    EXPECT_EQ(game.BuyMissileForPlanet(*match, 1, 2), 1);
    space()->GetPlanet(2)->missilesLimit = 50;
    // At the limit of 50 the purchase is refused. Unknown player 9 and planet 9 are refused too,
    // and no calls cost anything: only the one point for planet 2 left 5 at 4.
    EXPECT_EQ(game.BuyMissileForPlanet(*match, 1, 2), 0);
    EXPECT_EQ(game.BuyMissileForPlanet(*match, 9, 1), 0);
    EXPECT_EQ(game.BuyMissileForPlanet(*match, 1, 9), 0);
    EXPECT_EQ(player->researchPoints, 4.0f);
}

// Every change of owner counts in both owners' statistics and is told to
// the match's listeners (the human's session plays its sounds from it).
TEST_F(TGameTest, OwnerChangesCountAndAreToldInOrder) {
    TwoPlayerMatch();
    MatchEvents events(*match);
    auto free = space()->GetPlanet(3);
    free->SetOwner(*match, 1);
    free->SetOwner(*match, 2);
    free->SetOwner(*match, 0);
    space()->GetPlanet(2)->SetOwner(*match, 1);
    // Traced: player 1 won planet 3 (0>1) and planet 2 (2>1) and lost planet 3 once (1>2). Player
    // 2 won planet 3 once and lost it (2>0) and planet 2. Owner 0 keeps no statistics.
    EXPECT_EQ(game().GetPlayerGameStats(1)->planetsWon, 2);
    EXPECT_EQ(game().GetPlayerGameStats(1)->planetsLost, 1);
    EXPECT_EQ(game().GetPlayerGameStats(2)->planetsWon, 1);
    EXPECT_EQ(game().GetPlayerGameStats(2)->planetsLost, 2);
    std::vector<std::string> told;
    for (const auto& change : events.owners) {
        told.push_back(std::to_string(change.planetID) + ":" + std::to_string(change.oldOwner) + ">" +
                       std::to_string(change.newOwner));
    }
    EXPECT_EQ(told, (std::vector<std::string>{"3:0>1", "3:1>2", "3:2>0", "2:2>1"}));
}
TEST_F(TGameTest, AHumanWithShipsInFlightIsNotLostYet) {
    TwoPlayerMatch();
    MatchEvents events(*match);
    auto home = space()->GetPlanet(1);
    home->SetOwner(*match, 2);
    auto ship = std::make_shared<TShip>();
    // The ID comes from the match's craft counter, so it cannot collide with ships the match
    // creates.
    ship->ID = match->crafts.NextShip();
    ship->ownerID = 1;
    ship->position = std::make_shared<TVec2D>(0.0f, 0.0f);
    space()->AddShip(ship);
    game().CheckPlayerStates(*match);
    // Player 1 owns no planet any more, yet a ship of its own in the playfield keeps it alive.
    EXPECT_TRUE(game().GetPlayer(1)->IsAlive());
    space()->RemoveShip(ship->ID);
    game().CheckPlayerStates(*match);
    EXPECT_EQ(game().GetPlayer(1)->state, TPlayer::PLAYERSTATE_LOST);
    EXPECT_EQ(game().GetPlayer(2)->state, TPlayer::PLAYERSTATE_WON);
    EXPECT_EQ(events.lost, 1);
    // The human is not "a player out": the lost window is its news.
    EXPECT_TRUE(events.out.empty());
    // The human neither won nor watches: no won window.
    EXPECT_EQ(events.won, 0);
    // A repeated check tells nothing new: the lost count stays at 1.
    game().CheckPlayerStates(*match);
    EXPECT_EQ(events.lost, 1);
}
TEST_F(TGameTest, TheLastPlayerLeftWinsOnceAndTheOthersAreOut) {
    AddPlayers({5, 3, 5});
    MakeSpace(3);
    AddPlanet(50, 50, 1, 10);
    MatchEvents events(*match);
    // With an empty GUID, the win is recorded under the empty key, which IsCampaignMapWon("") then
    // finds.
    game().mapGUID = "";
    // Players 2 and 3 start without planets, so a single update settles every state.
    Step();
    EXPECT_EQ(game().GetPlayer(2)->state, TPlayer::PLAYERSTATE_LOST);
    EXPECT_EQ(game().GetPlayer(3)->state, TPlayer::PLAYERSTATE_LOST);
    EXPECT_EQ(game().GetPlayer(1)->state, TPlayer::PLAYERSTATE_WON);
    // Each player out is told once, in ID order ("Gone...").
    EXPECT_EQ(events.out, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(game().GetPlayer(2)->name, "Blyshyn");
    EXPECT_EQ(events.won, 1);
    EXPECT_EQ(events.lost, 0);
    EXPECT_EQ(game().GetCampaignMapsWon(), 1);
    EXPECT_EQ(game().IsCampaignMapWon(""), 1);
    // Setting the winner again after the match is decided announces nothing more and records the
    // map only once.
    game().SetPlayerWon(*match, 1);
    Step();
    EXPECT_EQ(events.won, 1);
    EXPECT_EQ(events.out.size(), 2u);
    EXPECT_EQ(game().GetCampaignMapsWon(), 1);
}

// A human out of the match who watches on hears of the winner all the same.
TEST_F(TGameTest, AWatchingHumanIsToldOfTheWinner) {
    AddPlayers({5, 3, 5});
    MakeSpace(3);
    AddPlanet(50, 50, 2, 10);
    AddPlanet(90, 50, 3, 10);
    MatchEvents events(*match);
    Step();
    EXPECT_EQ(events.lost, 1);
    // The lost human may switch to observing; Apply returns 1 when the order is taken.
    EXPECT_EQ(match->Apply(TOrder::Observe(1)), 1);
    EXPECT_EQ(game().GetPlayer(1)->isObserving, 1);
    // Planet 2 belonged to player 3; handing it to player 2 leaves player 2 the only owner, so the
    // next update ends the match. Only player 3 is reported out, since the human had already lost.
    space()->GetPlanet(2)->SetOwner(*match, 2);
    Step();
    EXPECT_EQ(game().GetPlayer(2)->state, TPlayer::PLAYERSTATE_WON);
    EXPECT_EQ(events.out, std::vector<int32_t>{3});
    EXPECT_EQ(events.won, 1);
}
TEST_F(TGameTest, AWonMapIsRecordedOnceWithItsDate) {
    TGame& game = *match->game;
    EXPECT_EQ(game.IsCampaignMapWon("abc"), 0);
    // Winning the same map twice keeps one entry, so two distinct maps count 2.
    game.SetCampaignMapWon("abc");
    game.SetCampaignMapWon("abc");
    game.SetCampaignMapWon("def");
    EXPECT_EQ(game.GetCampaignMapsWon(), 2);
    EXPECT_EQ(game.IsCampaignMapWon("abc"), 1);
    const std::string date = game.campaignMapsWon["abc"];
    // Only the length and two separator positions of the recorded date are checked, not its value.
    ASSERT_EQ(date.size(), 19u);
    EXPECT_EQ(date[4], '/');
    EXPECT_EQ(date[13], ':');
}

TEST_F(TGameTest, TheTimeLimitEndsTheMatchAfterItsLastWholeSecond) {
    TwoPlayerMatch();
    game().mapTimeLimit = 600;
    // Speed 3 reaches ten minutes in a third of the updates.
    match->clock.speedFactor = 3;
    // 600 s is 600000 ms, yet the player must stay alive through 600999 ms: the limit counts whole
    // seconds, and only 601000 ms passes it.
    while (match->clock.GetTimeGone() < 600999) {
        Step();
        if (match->clock.GetTimeGone() < 601000) {
            ASSERT_TRUE(game().GetPlayer(1)->IsAlive()) << match->clock.GetTimeGone();
        }
    }
    while (match->clock.GetTimeGone() < 601000) {
        Step();
    }
    EXPECT_EQ(game().GetPlayer(1)->state, TPlayer::PLAYERSTATE_LOST);
}

TEST_F(TGameTest, RebelsRiseByTimeAndTakeTheFreePlanets) {
    TwoPlayerMatch();
    // The rebels may rise only once the whole seconds gone exceed 2, so every update below 3000 ms
    // must leave them inactive.
    game().rebelsTime = 2;
    match->clock.speedFactor = 3;
    while (match->clock.GetTimeGone() < 3000) {
        Step();
        if (match->clock.GetTimeGone() / 1000 <= 2) {
            ASSERT_EQ(game().rebelsActivated, 0) << match->clock.GetTimeGone();
        }
    }
    EXPECT_EQ(game().rebelsActivated, 1);
    // The rebels join as a new player 3 of race 7 under a computer player of difficulty 100, and
    // take the free planet. Every per-player table grows with them: colours and ship counters to 4
    // entries (index 0 plus three players), and the archive to 7.
    ASSERT_EQ(game().players.size(), 3u);
    auto rebels = game().GetPlayer(3);
    EXPECT_EQ(rebels->raceID, 7);
    EXPECT_EQ(rebels->name, "Unknown");
    ASSERT_TRUE(rebels->AI);
    EXPECT_EQ(rebels->AI->playerID, 3);
    EXPECT_EQ(rebels->difficulty, 100);
    EXPECT_EQ(rebels->AI->difficulty, 100);
    EXPECT_EQ(space()->GetPlanet(3)->ownerID, 3);
    EXPECT_EQ(game().playerColors.size(), 4u);
    EXPECT_EQ(game().playerColors[3], game().racesColors[7]);
    EXPECT_EQ(game().gameStatsArchive.size(), 7u);
    EXPECT_EQ(space()->_shipsAlive.size(), 4u);
    EXPECT_EQ(game().GetPlayerGameStats(3)->planetsWon, 1);
    // A second call finds the rebels already active and returns 0.
    EXPECT_EQ(game().StartRebels(*match), 0);
}

TEST_F(TGameTest, RebelsRiseWhenEnoughPlanetsAreFree) {
    AddPlayers({5, 5});
    MakeSpace(2);
    AddPlanet(50, 50, 1, 10);
    AddPlanet(200, 100, 2, 10);
    AddPlanet(120, 150, 0, 5);
    AddPlanet(160, 150, 0, 5);
    // Two free planets are below the threshold of 3, so the first update raises nothing; the third
    // free planet triggers the rising, and the rebels take all three.
    game().rebelsUnusedPlanets = 3;
    Step();
    EXPECT_EQ(game().rebelsActivated, 0);
    AddPlanet(60, 150, 0, 5);
    Step();
    EXPECT_EQ(game().rebelsActivated, 1);
    EXPECT_EQ(space()->GetPlanets(3).size(), 3u);
    // Not while rebels are not allowed.
    NewMatch(12345);
    AddPlayers({5});
    MakeSpace(1);
    AddPlanet(60, 150, 0, 5);
    game().rebelsUnusedPlanets = 1;
    game().rebelsAllowed = 0;
    Step();
    EXPECT_EQ(game().rebelsActivated, 0);
}

TEST_F(TGameTest, RebelsJoiningSixPlayersAreSeventhWithCountsOfTheirOwn) {
    AddPlayers({1, 2, 3, 4, 5, 6});
    auto space = MakeSpace(6);
    for (int32_t p = 1; p <= 6; ++p) {
        AddPlanet(20 + p * 30, 40, p, 10);
    }
    auto free = AddPlanet(120, 150, 0, 12);
    auto target = space->GetPlanet(1);
    // Six players already hold IDs 1 to 6, so the rebels become player 7 and take the free planet.
    game().StartRebels(*match);
    EXPECT_EQ(free->ownerID, 7);
    ASSERT_GE(target->incomingShips.size(), 8u);
    auto rebels = game().GetPlayer(7);
    // Half of the free planet's population of 12 gives 6 ships.
    EXPECT_EQ(rebels->SpawnShipsFromPlanet(*match, free, target->ID), 6);
    match->clock.speedFactor = 1;
    for (int32_t i = 0; i < 10; ++i) {
        Step();
    }
    // After ten updates all six are in flight and counted under ID 7 in the playfield, in the
    // target's incoming list and in the rebels' own statistics.
    EXPECT_EQ(space->GetShipCount(7), 6);
    EXPECT_EQ(target->GetIncomingShipCountByPlayer(7), 6);
    EXPECT_EQ(game().GetPlayerGameStats(7)->shipsStarted, 6);
}

TEST_F(TGameTest, SolarSupportEntersAtTheNearestEdge) {
    AddPlayers({5, 5});
    auto space = MakeSpace(2);
    AddPlanet(10, 100, 1, 5);
    AddPlanet(250, 100, 1, 5);
    AddPlanet(130, 5, 1, 5);
    AddPlanet(130, 180, 1, 5);
    AddPlanet(100, 92, 1, 5);
    struct Case {
        int32_t planet;
        float x, y;
    };
    // The default playfield is 259 by 185. Ships enter 20 beyond the nearest edge, spread within
    // 10: the right edge gives x = 259 + 20 = 279 and the bottom gives y = 185 + 20 = 205.
    const Case cases[] = {{1, -20.0f, 100.0f},
                          {2, 279.0f, 100.0f},
                          {3, 130.0f, -20.0f},
                          {4, 130.0f, 205.0f},
                          // Left 100, right 159, top 92, bottom 93: the top edge.
                          {5, 100.0f, -20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planet);
        // Ship list and per-player counters are cleared together, so each case counts only its own
        // four ships.
        space->ships.clear();
        space->_shipsAlive.assign(3, 0);
        EXPECT_EQ(game().StartSolarSupport(*match, 4, 1, c.planet), 0);
        ASSERT_EQ(space->ships.size(), 4u);
        for (const auto& [id, ship] : space->ships) {
            EXPECT_GE(ship->position->x, c.x - 10.0f);
            EXPECT_LE(ship->position->x, c.x + 10.0f);
            EXPECT_GE(ship->position->y, c.y - 10.0f);
            EXPECT_LE(ship->position->y, c.y + 10.0f);
            // Ships fly at speed 14 for these players, come from no planet (source -1), and aim at
            // the target planet's own position object.
            EXPECT_EQ(ship->speed, 14.0f);
            EXPECT_EQ(ship->sourcePlanetID, -1);
            EXPECT_EQ(ship->targetPosition, space->GetPlanet(c.planet)->position);
        }
        EXPECT_EQ(space->GetShipCount(1), 4);
    }
    // Solar support ships do not count as ships started in the player's statistics.
    EXPECT_EQ(game().GetPlayerGameStats(1)->shipsStarted, 0);
}

TEST_F(TGameTest, SolarSupportTiesGoToTheLaterEdge) {
    AddPlayers({5});
    auto space = MakeSpace(1, 200, 200);
    // Left and top both 50, right and bottom 150: no edge is strictly nearest,
    // so the last candidate, the bottom edge, is taken.
    AddPlanet(50, 50, 1, 5);
    game().StartSolarSupport(*match, 1, 1, 1);
    const auto& ship = space->ships.begin()->second;
    // 210 is the bottom edge of 200 plus the entry distance of 20, less the spread of 10.
    EXPECT_GE(ship->position->y, 210.0f);
    EXPECT_LE(ship->position->x, 60.0f);
}

TEST_F(TGameTest, SolarSupportForAPlayerWithoutPlanetsUsesItsOwnSpeed) {
    AddPlayers({5, 2});
    auto space = MakeSpace(2);
    AddPlanet(50, 50, 0, 5);
    AddPlanet(150, 50, 0, 5);
    // Player 2 owns no planet and the target -1 lets the call draw one. The fleet's speed follows
    // player 2's ship speed level, set to 1 here.
    game().GetPlayer(2)->techTree->SetShipSpeedLevel(1, 0);
    EXPECT_EQ(game().StartSolarSupport(*match, 3, 2, -1), 0);
    ASSERT_EQ(space->ships.size(), 3u);
    EXPECT_FLOAT_EQ(space->ships.begin()->second->speed, 2.0f * 1.1f * 7.0f * 1.05f);
    // A playfield without planets gets no fleet and draws nothing.
    auto empty = MakeSpace(2);
    const TRandom before = match->random;
    EXPECT_EQ(game().StartSolarSupport(*match, 3, 2, -1), 0);
    EXPECT_TRUE(empty->ships.empty());
    EXPECT_TRUE(match->random == before);
    EXPECT_EQ(game().StartSolarSupport(*match, 3, 9, -1), 0);
}

TEST_F(TGameTest, SolarSupportDrawsItsTargetEvenForNoShips) {
    AddPlayers({5});
    MakeSpace(1);
    AddPlanet(50, 50, 1, 5);
    AddPlanet(150, 50, 1, 5);
    match->random.Seed(9);
    TRandom byHand = match->random;
    // With two planets the target draw is Range(0, 1). It happens even for zero ships, so the
    // match's random sequence does not depend on the fleet's size.
    byHand.Range(0, 1);
    game().StartSolarSupport(*match, 0, 1, -1);
    EXPECT_TRUE(match->random == byHand);
}

TEST_F(TGameTest, StatisticsAreSnapshotEveryFifteenSecondsFromTheFirstUpdate) {
    TwoPlayerMatch();
    Step();
    // The first update already takes a snapshot for both players; archive 3 stays empty because
    // only two players exist.
    EXPECT_EQ(game().GetPlayerGameStatsArchive(1)->stats.size(), 1u);
    EXPECT_EQ(game().GetPlayerGameStatsArchive(2)->stats.size(), 1u);
    EXPECT_EQ(game().GetPlayerGameStatsArchive(3)->stats.size(), 0u);
    EXPECT_EQ(game().gameStatsArchiveTimer, 15.0f);
    // 1 + 449 updates are still short of the next snapshot; two more bring the second.
    Step(449);
    EXPECT_EQ(game().GetPlayerGameStatsArchive(1)->stats.size(), 1u);
    Step(2);
    EXPECT_EQ(game().GetPlayerGameStatsArchive(1)->stats.size(), 2u);
    const auto& current = game().GetPlayerGameStats(1);
    EXPECT_EQ(current->planetsOwned, 1);
    // One planet of three gives a domination of 1/3.
    EXPECT_FLOAT_EQ(current->domination, 1.0f / 3.0f);
    EXPECT_EQ(current->population, space()->GetPlanet(1)->population);
    // Raising the ship speed level shows in techtreeProgress from the next update on.
    game().GetPlayer(1)->techTree->SetShipSpeedLevel(4, 0);
    Step();
    EXPECT_FLOAT_EQ(current->techtreeProgress, 0.1f);
}

// Starting a match resets its clock and tells the listeners (the human's
// session shows the first planet and opens the level-start window).
TEST_F(TGameTest, StartResetsTheClockAndTellsTheListeners) {
    TwoPlayerMatch();
    MatchEvents events(*match);
    match->clock.gameMillisecs = 5000;
    match->clock.paused = 1;
    match->clock.speedFactor = 2.0f;
    // Every clock field is set away from its start value so the test can see Start reset each one:
    // time 0, unpaused, speed 1, no last update (-1).
    match->clock.lastGameMillisecsUpdate = 400;
    game().Start(*match);
    EXPECT_EQ(game().state, TGame::GAMESTATE_RUNNING);
    EXPECT_EQ(match->clock.GetTimeGone(), 0);
    EXPECT_EQ(match->clock.paused, 0);
    EXPECT_EQ(match->clock.speedFactor, 1.0f);
    EXPECT_EQ(match->clock.lastGameMillisecsUpdate, -1);
    EXPECT_EQ(events.levelStarts, 1);
}
// The human's orders come in at one fixed point of the update: those the
// HUD and the windows issued before it (in `beforeGame`) and then those of
// the player's controls (`giveOrders`) are applied in the order given,
// after the map events and before the players and the playfield move.
TEST_F(TGameTest, TheHumansOrdersAreAppliedAtOneFixedPointOfTheUpdate) {
    TwoPlayerMatch();
    space()->GetPlanet(1)->population = 20;
    game().GetPlayer(1)->researchPoints = 3.0f;
    MatchEvents events(*match);
    std::vector<std::string> steps;
    // The clock is set to the same real time passed to RunUpdate.
    SetClock(33);
    MatchState::RunUpdate(
        *match, 33,
        [&] {
            steps.push_back("before");
            // Orders issued here are only queued: nothing is applied until the orders callback has
            // also run.
            match->Issue(TOrder::Research(1, TOrder::RESEARCH_SHIP_SPEED));
            EXPECT_TRUE(events.orders.empty());
        },
        [&](TMatch& given) {
            steps.push_back("orders");
            EXPECT_EQ(&given, match.get());
            // Nothing applied yet, not even what was issued before.
            EXPECT_TRUE(events.orders.empty());
            EXPECT_EQ(given.IssuedOrders().size(), 1u);
            given.Issue(TOrder::Send(1, {1}, 3));
        });
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "orders"}));
    ASSERT_EQ(events.orders.size(), 2u);
    EXPECT_EQ(events.orders[0].kind, TOrder::Kind::RESEARCH);
    EXPECT_EQ(events.orders[1].kind, TOrder::Kind::SEND);
    EXPECT_TRUE(match->IssuedOrders().empty());
    EXPECT_EQ(game().GetPlayer(1)->techTree->shipSpeedLevel, 1);
    // The planets of this very update started the launch.
    const auto home = space()->GetPlanet(1);
    // Sending from planet 1 halves its population of 20 to 10, and the launch has already started
    // in this update. The planets therefore move after the orders are applied.
    EXPECT_EQ(home->population, 10);
    ASSERT_EQ(home->spawnShipsQueue.size(), 1u);
    EXPECT_TRUE(home->spawnShipsQueue[0]->IsStarted());
}
TEST_F(TGameTest, MapEventsRunOnceWhenDueAndAnnounceThemselvesBefore) {
    TwoPlayerMatch();
    struct Log : TMatchListener {
        void OnMapMessage(TMatch& match, const TMapEvent& event) override {
            lines.push_back("run " + event.GetTitleText() + " at " +
                            std::to_string(match.clock.GetTimeGone()));
        }
        void OnMapNotice(TMatch& match, const TMapEvent& event) override {
            lines.push_back("note " + event.GetTitleText() + " at " +
                            std::to_string(match.clock.GetTimeGone()));
        }
        std::vector<std::string> lines;
    } listener;
    match->Subscribe(&listener);
    std::vector<std::string>& log = listener.lines;
    auto early = std::make_shared<TMapEvent>();
    early->eventType = "message";
    // An event time in the past runs at the very first update, at time 0.
    early->gameTime = -5000;
    early->title = TLocalizedString::Create();
    early->title->Set("de", "-5000");
    auto later = std::make_shared<TMapEvent>();
    later->eventType = "message";
    later->gameTime = 1000;
    later->notifyEnabled = 1;
    // A negative notify delay places the notice before the event's own time, so the log shows the
    // notice line ahead of the run line.
    later->notifyDelay = -500;
    later->title = TLocalizedString::Create();
    later->title->Set("de", "1000");
    for (const auto& event : {early, later}) {
        event->Reset();
        // Events are keyed by the integer time that GetTime draws with the match's generator.
        game().mapEvents[static_cast<int32_t>(event->GetTime(match->random))] = event;
    }
    Step();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "run -5000 at 0");
    while (match->clock.GetTimeGone() <= 1000) {
        Step();
    }
    ASSERT_EQ(log.size(), 3u);
    // Only the prefix is compared: the exact game time of the update that crosses 1000 ms depends
    // on the step size.
    EXPECT_EQ(log[1].substr(0, 10), "note 1000 ");
    EXPECT_EQ(log[2].substr(0, 9), "run 1000 ");
    // Each event runs once and is removed from the map after it runs.
    EXPECT_TRUE(game().mapEvents.empty());
    match->Unsubscribe(&listener);
}

TEST_F(TGameTest, ARandomGameAfterAMapMatchInheritsNothingOfIt) {
    TGame& game = *match->game;
    // Every map and campaign field is set away from its default, so the random game must clear
    // each one, including a pending rebellion event.
    game.mapTimeLimit = 60;
    game.mapGUID = "old-map";
    game.campaignGUID = "old-campaign";
    game.campaignName = "Old";
    game.rebelsTime = 5;
    game.rebelsUnusedPlanets = 1;
    game.rebelsAllowed = 0;
    auto event = std::make_shared<TMapEvent>();
    event->eventType = "rebellion";
    event->gameTime = 1000;
    game.mapEvents[1000] = event;

    game.Reset();
    game.InitNewRandomGame(*match, 2, 12, 259, 185);
    game.Start(*match);
    EXPECT_EQ(game.mapTimeLimit, -1);
    EXPECT_TRUE(game.mapEvents.empty());
    EXPECT_TRUE(game.mapGUID.empty());
    EXPECT_TRUE(game.campaignGUID.empty());
    EXPECT_TRUE(game.campaignName.empty());
    EXPECT_EQ(game.rebelsAllowed, 1);
    EXPECT_EQ(game.rebelsTime, 0);
    EXPECT_EQ(game.rebelsUnusedPlanets, 0);
    match->clock.speedFactor = 3;
    // 700 updates at speed 3 pass 61 s, beyond the old 60 s limit: the player is still alive and
    // the old rebel time of 5 raised nothing.
    Step(700);
    EXPECT_GT(match->clock.GetTimeGone(), 61000);
    EXPECT_TRUE(game.GetPlayer(1)->IsAlive());
    EXPECT_EQ(game.rebelsActivated, 0);
}

TEST_F(TGameTest, ARandomGameHasDistinctRacesAndSizesInRange) {
    for (int32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        NewMatch(seed);
        TGame& game = *match->game;
        game.InitNewRandomGame(*match, 2, -1, -1, -1);
        ASSERT_EQ(game.players.size(), 2u);
        EXPECT_NE(game.players[0]->raceID, game.players[1]->raceID);
        for (const auto& player : game.players) {
            EXPECT_GE(player->raceID, 1);
            EXPECT_LE(player->raceID, 6);
        }
        TSpace* space = match->space.get();
        EXPECT_GE(space->width, 259);
        EXPECT_LE(space->width, 518);
        EXPECT_GE(space->height, 185);
        EXPECT_LE(space->height, 370);
        // Planets scale with the area, 12 for 259 by 185: 259 by 185 gives perWidth 12 and 12
        // planets, while 518 by 370 gives perWidth 24 and 48 planets. The casts truncate like the
        // set-up does.
        const float perWidth = static_cast<float>(space->width * 12) / 259.0f;
        const int32_t planets = static_cast<int32_t>(static_cast<float>(space->height) * perWidth / 185.0f);
        EXPECT_EQ(static_cast<int32_t>(space->planets.size()), planets);
        EXPECT_EQ(game.gameType, TGame::GAMETYPE_RANDOM);
        EXPECT_EQ(game.mapName, "Random game in " + game.galaxyName);
        // Three colours: index 0 plus one per player, with player 1's colour indexed directly by
        // its race ID.
        EXPECT_EQ(game.playerColors.size(), 3u);
        EXPECT_EQ(game.playerColors[1], game.racesColors[static_cast<size_t>(game.players[0]->raceID)]);
        EXPECT_EQ(space->screenArea->GetW(), 259.0f);
        EXPECT_EQ(space->screenArea->GetY(), 7.0f);
        EXPECT_EQ(game.players[0]->AI, nullptr);
        ASSERT_TRUE(game.players[1]->AI);
    }
}

TEST_F(TGameTest, TheChosenDifficultyReachesTheComputerPlayers) {
    TGame& game = *match->game;
    // Races {1, 0, 2, 3, 4, 5} with race 0 leaving slot 2 empty, so five players. The difficulty
    // of that slot, 150, is unused.
    game.InitNewGame(*match, TGame::GAMETYPE_SKIRMISH, {1, 0, 2, 3, 4, 5}, {75, 150, 0, 2, 200, 1}, 12, 259,
                     185, "", "");
    ASSERT_EQ(game.players.size(), 5u);
    EXPECT_EQ(game.mapName, "Skirmish game in " + game.galaxyName);
    // The human (player 1) keeps the default; slot 2 was empty.
    EXPECT_EQ(game.players[0]->difficulty, 100);
    EXPECT_EQ(game.players[1]->raceID, 2);
    // Traced: difficulties 0, 2 and 1 become 50, 150 and 100, while 200 passes unchanged. The
    // human's given 75 is ignored.
    EXPECT_EQ(game.players[1]->difficulty, 50);
    EXPECT_EQ(game.players[2]->difficulty, 150);
    EXPECT_EQ(game.players[3]->difficulty, 200);
    EXPECT_EQ(game.players[3]->AI->difficulty, 200);
    EXPECT_EQ(game.players[4]->difficulty, 100);
}

TEST_F(TGameTest, StartPlanetsLoseTheirHandicapByDifficulty) {
    TGame& game = *match->game;
    game.InitNewGame(*match, TGame::GAMETYPE_SKIRMISH, {1, 2, 3, 4}, {0, 0, 200, 2}, 12, 259, 185,
                     "Test Cloud", "Map");
    EXPECT_EQ(game.galaxyName, "Test Cloud");
    EXPECT_EQ(game.mapName, "Map");
    // Difficulty d: 8 + max(0, 4 - d) - min(3, sqrt d).
    EXPECT_EQ(space()->GetPlanet(1)->population, 5);
    EXPECT_EQ(space()->GetPlanet(2)->population, 5);
    EXPECT_EQ(space()->GetPlanet(3)->population, 5);
    NewMatch(12345);
    match->game->InitNewGame(*match, TGame::GAMETYPE_SKIRMISH, {1, 2}, {0, 3}, 4, 259, 185, "", "");
    EXPECT_EQ(match->game->GetPlayer(2)->difficulty, 3);
    // Difficulty 3 stays 3: 8 + 1 - sqrt 3, about 7.27, gives a population of 7.
    EXPECT_EQ(space()->GetPlanet(2)->population, 7);
}

TEST_F(TGameTest, OutOfRangeSetUpsGiveSmallerOrEmptyMatches) {
    TGame& game = *match->game;
    // Seven players are more than the six races, so only six are created.
    game.InitNewRandomGame(*match, 7, 12, 259, 185);
    EXPECT_EQ(game.players.size(), 6u);
    game.Reset();
    // With zero planets, the playfield still gets at least the minimum size, and the human loses
    // within a few updates since it owns nothing.
    game.InitNewRandomGame(*match, 2, 0, 20, 20);
    EXPECT_TRUE(space()->planets.empty());
    EXPECT_GE(space()->width, TGame::MAP_SIZE_MIN);
    Step(3);
    EXPECT_EQ(game.GetPlayer(1)->state, TPlayer::PLAYERSTATE_LOST);
    game.Reset();
    // A hundred planets are still placed in a minimum-sized playfield.
    game.InitNewRandomGame(*match, 2, 100, 20, 20);
    EXPECT_EQ(space()->planets.size(), 100u);
    Step(3);
    game.Reset();
    // Negative sizes are raised to the minimum.
    game.InitNewRandomGame(*match, 3, -1, -50, -80);
    EXPECT_EQ(space()->width, TGame::MAP_SIZE_MIN);
    EXPECT_EQ(space()->height, TGame::MAP_SIZE_MIN);
    Step(3);
    game.Reset();
    // Zero players make a match without a human, so GetPlayer(-1) finds nobody. The match still
    // starts and runs.
    game.InitNewRandomGame(*match, 0, 10, 259, 185);
    EXPECT_TRUE(game.players.empty());
    EXPECT_EQ(space()->planets.size(), 10u);
    game.Start(*match);
    Step(30);
    EXPECT_EQ(game.GetPlayer(-1), nullptr);
    game.Reset();
    // -1 asks for a random count, which stays between 2 and 6.
    game.InitNewRandomGame(*match, -1, -1, -1, -1);
    EXPECT_GE(game.players.size(), 2u);
    EXPECT_LE(game.players.size(), 6u);
}

TEST_F(TGameTest, TheSameSeedSetsUpTheSameMatch) {
    // The description covers the galaxy, its size, each player's race, difficulty and computer
    // character, and each planet's name, position, owner and population. Equal seeds must give
    // equal descriptions.
    auto describe = [this] {
        std::string text =
            game().galaxyName + "|" + std::to_string(space()->width) + "x" + std::to_string(space()->height);
        for (const auto& player : game().players) {
            text += "|p" + std::to_string(player->raceID) + ":" + std::to_string(player->difficulty);
            if (player->AI) {
                text +=
                    ":" + std::to_string(player->AI->riskyness) + std::to_string(player->AI->expansiveness);
            }
        }
        for (const auto& planet : space()->planets) {
            text += "|" + planet->name + "@" + planet->position->ToString() + "#" +
                    std::to_string(planet->ownerID) + "=" + std::to_string(planet->population);
        }
        return text;
    };
    NewMatch(1234);
    game().InitNewRandomGame(*match, 4, -1, -1, -1);
    const std::string first = describe();
    NewMatch(1234);
    game().InitNewRandomGame(*match, 4, -1, -1, -1);
    EXPECT_EQ(describe(), first);
}

} // namespace
