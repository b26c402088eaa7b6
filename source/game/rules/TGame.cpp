/*
 * Sets up, runs and judges the rules of one match. One of three set-up paths (a campaign map, a
 * random draw, or explicit race choices) fills the players, their colours and the playfield; Start
 * then begins the clock, and Update is called once per simulation step. Update fixes the order of
 * a step: map events, the human's orders, players, space, statistics snapshots, rebels, time
 * limit, then CheckPlayerStates, whose SetPlayerWon and SetPlayerLost tell the match's listeners.
 * Players sit at ID - 1 in players and in gameStatsArchive, while playerColors is indexed by ID
 * with entry 0 for nobody. StartRebels, which adds a player mid-match, therefore appends to all
 * three lists and to the space's counters.
 */
#include "game/rules/TGame.h"

#include "framework/base/MathHelper.h"
#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/geometry/TRectangle.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TColorVision.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/settings/TGameConfig.h"
#include "framework/text/TLocalizedString.h"
#include "framework/time/Time.h"
#include "game/ai/TAI.h"
#include "game/generation/NameGenerator.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "game/maps/TMapEvent.h"
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"
#include "game/players/TPlayer.h"
#include "game/players/TTechTree.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchListener.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"

#include <algorithm>
#include <cmath>

// Registers the listed fields with the class system by name; a new field that must take part in
// that registration has to be added here as well.
ORBIVANE_DEFINE_CLASS(TGame, [](TClassBuilder<TGame>& c) {
    c.Field("playerID", &TGame::playerID);
    c.Field("players", &TGame::players);
    c.Field("playerColors", &TGame::playerColors);
    c.Field("playerState", &TGame::playerState);
    c.Field("gameStatsArchive", &TGame::gameStatsArchive);
    c.Field("gameStatsArchiveTimer", &TGame::gameStatsArchiveTimer);
    c.Field("groupSelectionArea", &TGame::groupSelectionArea);
    c.Field("racesColors", &TGame::racesColors);
    c.Field("racesNames", &TGame::racesNames);
    c.Field("gameType", &TGame::gameType);
    c.Field("campaignMapsWonCount", &TGame::campaignMapsWonCount);
    c.Field("campaignMapsWon", &TGame::campaignMapsWon);
    c.Field("galaxyName", &TGame::galaxyName);
    c.Field("mapName", &TGame::mapName);
    c.Field("campaignName", &TGame::campaignName);
    c.Field("campaignGUID", &TGame::campaignGUID);
    c.Field("mapGUID", &TGame::mapGUID);
    c.Field("mapTimeLimit", &TGame::mapTimeLimit);
    c.Field("mapEvents", &TGame::mapEvents);
    c.Field("missilesPerPlanetLimit", &TGame::missilesPerPlanetLimit);
    c.Field("state", &TGame::state);
    c.Field("rebelsTime", &TGame::rebelsTime);
    c.Field("rebelsUnusedPlanets", &TGame::rebelsUnusedPlanets);
    c.Field("rebelsAllowed", &TGame::rebelsAllowed);
    c.Field("rebelsActivated", &TGame::rebelsActivated);
})

namespace {

// The race of the rebels.
constexpr int32_t RACE_REBELS = 7;
// Seconds between two statistics snapshots.
constexpr float STATS_ARCHIVE_INTERVAL = 15.0f;

// A seed from the match's real milliseconds: never negative.
int32_t realMillisecondsSeed(const TMatch& match) {
    // Masking off the sign bit keeps the low 31 bits of the milliseconds, so the cast to int32_t
    // cannot wrap to a negative value.
    return static_cast<int32_t>(match.realMillis & 0x7FFFFFFF);
}

// A new computer player for the player, made as every computer player is:
// its player ID, its character drawn, then given to the player.
void giveComputerPlayer(TMatch& match, TPlayer& player) {
    auto ai = std::make_shared<TAI>();
    ai->playerID = player.playerID;
    // Draws from the match's generator, so during a seeded map set-up the computer characters
    // follow the map's seed too.
    ai->RandomizeCharacter(match.random);
    player.AI = ai;
}
} // namespace

TGame::TGame() {
    // Reset fills the statistics archives and race colours, which the member initialisers leave
    // empty.
    Reset();
}

std::vector<std::shared_ptr<TGameColor>> TGame::RaceColours(bool colourVision) {
    const auto& palette = GameColorCollection().basePalette;
    std::vector<std::shared_ptr<TGameColor>> colours;
    // One colour per entry of RACE_PALETTE_ENTRIES, eight in all, so the result is indexed by race
    // ID 0 to 7; entries 0 and 7 both use palette entry 12.
    for (const size_t entry : RACE_PALETTE_ENTRIES) {
        colours.push_back(palette[entry]);
    }
    if (colourVision) {
        const auto& safe = TColorVision::SafeRaceColours();
        // Safe colour race - 1 replaces the colour of race. Entry 0 is never replaced, and the
        // colours.size() bound stops at entry 7, so at most seven entries change, and fewer when
        // the safe list is shorter.
        for (size_t race = 1; race <= safe.size() && race < colours.size(); ++race) {
            const auto& rgb = safe[race - 1];
            // A new colour object takes the slot in the returned list, so the palette's own entry
            // is left as it was.
            colours[race] = TGameColor::Create(rgb.r, rgb.g, rgb.b);
        }
    }
    return colours;
}

std::shared_ptr<TGameColor> TGame::ColourOfRace(int32_t race) const {
    if (racesColors.empty()) {
        return nullptr;
    }
    const bool known = race >= 0 && static_cast<size_t>(race) < racesColors.size();
    // Any race outside 0 to size - 1 falls back to entry 0: race -1 and race 9 both get nobody's
    // colour.
    return racesColors[known ? static_cast<size_t>(race) : 0];
}

void TGame::ApplyRaceColours(bool colourVision) {
    racesColors = RaceColours(colourVision);
    if (playerColors.empty()) {
        return;
    }
    // Entry 0 is nobody's colour; entry p belongs to player ID p, which is players[p - 1].
    playerColors[0] = ColourOfRace(0);
    for (size_t p = 1; p < playerColors.size(); ++p) {
        // A playerColors entry with no matching player, or with a null one, keeps its old colour.
        const auto player = p <= players.size() ? players[p - 1] : nullptr;
        if (player) {
            playerColors[p] = ColourOfRace(player->raceID);
        }
    }
}

void TGame::Reset() {
    // Player 1 is the human until a map game chooses otherwise; InitNewGame keeps whatever value
    // is here.
    playerID = 1;
    players.clear();
    playerColors.clear();
    groupSelectionArea = nullptr;
    missilesPerPlanetLimit = 50;
    rebelsActivated = 0;
    gameStatsArchive.clear();
    // One archive per player ID 1 to 6, matching PLAYERS_MAX; StartRebels appends one more for the
    // rebels.
    for (int32_t i = 0; i < 6; ++i) {
        gameStatsArchive.push_back(std::make_shared<TGameStatsArchive>());
    }
    // Colours by race ID 0 (nobody) to 7 (the rebels share nobody's colour).
    racesColors = RaceColours(GameConfig().colourVision != 0);
    racesNames = RaceNames();
}

// A function-local static, built on the first call and shared by every game; Reset copies it into
// racesNames.
const std::vector<std::string>& TGame::RaceNames() {
    static const std::vector<std::string> names = {"Credtopus", "Aquaxian", "Blyshyn", "Pinkz'ac",
                                                   "Yobots",    "Orantex",  "Unknown", "Unknown"};
    return names;
}

int32_t TGame::InitNewMapGame(TMatch& match, const std::shared_ptr<TMapData>& map) {
    // Both early returns come before the seeding, so the fields, the match and its generator are
    // left untouched.
    if (!map) {
        TLogger::Log("TGame.InitNewMapGame", "no map to start", LOG_GAME | LOG_WARNING);
        return 0;
    }
    if (map->playerConfigs.empty()) {
        TLogger::Log("TGame.InitNewMapGame", "map \"" + map->guid + "\" has no players: not started",
                     LOG_GAME | LOG_WARNING);
        return 0;
    }
    // 1. The map's seed, or one from the clock.
    match.random.Seed(map->randomSeed > 0 ? map->randomSeed : realMillisecondsSeed(match));

    // 2. Names.
    galaxyName = map->galaxyName.empty() ? GenerateGalaxyName(match.random) : map->galaxyName;
    mapName = map->title ? map->title->Get("", 1) : "";
    // If no campaign matches the map's campaign GUID, or the campaign has no title, campaignName
    // is left empty.
    const auto campaign = CampaignCollection().GetCampaignByGUID(map->campaignGUID);
    campaignName = campaign && campaign->title ? campaign->title->Get("", 1) : "";
    if (mapName.empty()) {
        // The fallback is built from the galaxy name, so it follows the seed as well.
        mapName = "Mission in " + galaxyName;
    }

    // 3. Rules and identity.
    mapTimeLimit = map->time;
    mapGUID = map->guid;
    campaignGUID = map->campaignGUID;
    // A map game is always recorded as a campaign game, whatever campaign GUID the map carries.
    gameType = GAMETYPE_CAMPAIGN;
    rebelsAllowed = map->rebelsAllowed;
    rebelsTime = map->rebelsTime;
    rebelsUnusedPlanets = map->rebelsUnusedPlanets;

    // 4. The events, armed afresh: nothing pending from an earlier run stays,
    // and every event forgets its earlier time and announcement. An event due
    // at the same time as an earlier one replaces it. The match keeps copies:
    // the map's own events stay as the map file gave them.
    mapEvents.clear();
    for (const auto& mapEvent : map->events) {
        if (!mapEvent) {
            continue;
        }
        auto event = std::make_shared<TMapEvent>(*mapEvent);
        // The order matters: Reset clears what the copy carried over, then CalculateTime draws the
        // new due time from the map-seeded generator.
        event->Reset();
        event->CalculateTime(match.random);
        // The key is the due time truncated to 32 bits (map times stay far inside).
        const auto key = static_cast<int32_t>(static_cast<uint32_t>(event->GetTime(match.random)));
        mapEvents[key] = event;
    }

    // 5. Players: the human first (the last record marked "human", else
    // player 1), then every other player gets its computer player in order.
    const size_t count = std::min(map->playerConfigs.size(), static_cast<size_t>(PLAYERS_MAX));
    // Read in place of any null record, so such a slot gets race 0, difficulty 100 and no human
    // control.
    const auto empty = TData::Create();
    playerID = 1;
    for (size_t i = 0; i < count; ++i) {
        const TData& record = map->playerConfigs[i] ? *map->playerConfigs[i] : *empty;
        // The comparison ignores case, and the loop does not stop at a match, so with two human
        // records the later one becomes the human.
        if (TTextCase::Lower(record.GetString("control", "")) == "human") {
            playerID = static_cast<int32_t>(i) + 1;
        }
    }
    players.clear();
    playerColors.clear();
    // Entry 0 is nobody; the loop then appends one entry per player, so playerColors ends one
    // longer than players.
    playerColors.push_back(ColourOfRace(0));
    for (size_t i = 0; i < count; ++i) {
        const TData& record = map->playerConfigs[i] ? *map->playerConfigs[i] : *empty;
        const auto p = static_cast<int32_t>(i) + 1;
        const int32_t race = record.GetInt("race", 0);
        playerColors.push_back(ColourOfRace(race));
        auto player = TPlayer::New(p);
        player->SetRace(*this, race);
        players.push_back(player);
        // The human gets no computer player and keeps its default difficulty; a record with no
        // difficulty gives its computer player 100.
        if (p != playerID) {
            giveComputerPlayer(match, *player);
            player->SetDifficulty(record.GetInt("difficulty", 100));
        }
    }

    // 6. Size.
    const int32_t width = map->GetMatchWidth();
    const int32_t height = map->GetMatchHeight();

    // 7. The playfield from the planet records.
    auto space = std::make_shared<TSpace>();
    match.space = space;
    space->Init(match.random, map->planetConfigs, static_cast<int32_t>(count), width, height);
    space->SetScreenArea(0, 7, 259, 185);
    for (const auto& planet : space->planets) {
        // Owners are checked against count, not PLAYERS_MAX: with three players, an owner 5 from
        // the file goes to nobody.
        if (planet && (planet->ownerID < 0 || planet->ownerID > static_cast<int32_t>(count))) {
            TLogger::Log("TGame.InitNewMapGame",
                         "planet " + std::to_string(planet->ID) + " of map \"" + map->guid + "\" has owner " +
                             std::to_string(planet->ownerID) + ", who is no player: it belongs to nobody",
                         LOG_GAME | LOG_WARNING);
            planet->ownerID = 0;
        }
    }

    // 8. Difficulty adjustment of the owned planets (single precision, not clamped).
    for (const auto& planet : space->planets) {
        if (!planet || planet->ownerID <= 0) {
            continue;
        }
        const auto owner = GetPlayer(planet->ownerID);
        if (!owner) {
            continue;
        }
        // Example: difficulty 50 gives share 0.5, malus trunc(0.5 * 6) = 3 and bonus max(0, 0 - 1)
        // = 0, so three fewer. Difficulty 100 gives share 1, malus 0 and bonus 0, so no change.
        // Difficulty 200 gives malus max(0, -6) = 0 and bonus 2 - 1 = 1, so one more.
        const float share = static_cast<float>(owner->difficulty) * 0.01f;
        const int32_t malus = std::max(0, TNumber::TruncInt((1.0f - share) * 6.0f));
        const int32_t bonus = std::min(3, std::max(0, TNumber::TruncInt(share) - 1));
        // The sum is formed in 64 bits before ClampInt brings it back to int32_t, so the
        // subtraction itself cannot overflow.
        planet->population = TNumber::ClampInt(static_cast<int64_t>(planet->population) - malus + bonus);
    }

    // 9. The rest of the match draws from the clock again.
    match.random.Seed(realMillisecondsSeed(match));
    return 1;
}

int32_t TGame::InitNewRandomGame(TMatch& match, int32_t playerCount, int32_t planetCount, int32_t width,
                                 int32_t height) {
    // A reference, so every draw here advances the match's own generator.
    TRandom& random = match.random;
    if (playerCount == -1) {
        // The main menu's choice for a random game.
        playerCount = random.Range(2, PLAYERS_MAX);
    }
    // The check only logs; playerCount goes on to UniqueRange unchanged.
    if (playerCount < 1 || playerCount > PLAYERS_MAX) {
        TLogger::Log("TGame.InitNewRandomGame",
                     "a random game takes 1 to 6 players, not " + std::to_string(playerCount), LOG_WARNING);
    }
    const std::vector<int32_t> races = random.UniqueRange(1, PLAYERS_MAX, playerCount);
    std::vector<int32_t> difficulties;
    for (size_t i = 0; i < races.size(); ++i) {
        const int32_t level = random.Range(0, 3);
        // Levels 0 to 3 become 50, 100, 150 or 200. Each is at least 3, so InitNewGame takes it in
        // its last branch as the difficulty itself, not through its 0, 1, 2 mapping.
        difficulties.push_back(level * 50 + 50);
    }
    if (width == -1) {
        // With the default width 259, the draw lies between 209 and 518. The clamp raises every
        // draw below 259 to 259, so the default width comes up far more often than any other size.
        const int32_t drawn = random.Range(defaultMapSizeX - 50, 2 * defaultMapSizeX);
        width = TNumber::TruncInt(MathHelper::Clamp(static_cast<float>(drawn),
                                                    static_cast<float>(defaultMapSizeX),
                                                    static_cast<float>(2 * defaultMapSizeX)));
    }
    if (height == -1) {
        // The height works the same way: a draw between 135 and 370, raised to at least 185.
        const int32_t drawn = random.Range(defaultMapSizeY - 50, 2 * defaultMapSizeY);
        height = TNumber::TruncInt(MathHelper::Clamp(static_cast<float>(drawn),
                                                     static_cast<float>(defaultMapSizeY),
                                                     static_cast<float>(2 * defaultMapSizeY)));
    }
    if (planetCount == -1) {
        // Twelve planets per default-sized area, in single precision.
        const float perWidth =
            static_cast<float>(static_cast<int64_t>(width) * 12) / static_cast<float>(defaultMapSizeX);
        planetCount =
            TNumber::TruncInt(static_cast<float>(height) * perWidth / static_cast<float>(defaultMapSizeY));
    }
    // No galaxy or map name is given, so InitNewGame generates the galaxy name and builds "Random
    // game in ...". The result is InitNewGame's, which is always 0.
    return InitNewGame(match, GAMETYPE_RANDOM, races, difficulties, planetCount, width, height, "", "");
}

int32_t TGame::InitNewGame(TMatch& match, int32_t newGameType, const std::vector<int32_t>& races,
                           const std::vector<int32_t>& difficultyLevels, int32_t planetCount, int32_t width,
                           int32_t height, const std::string& newGalaxyName, const std::string& newMapName) {
    // A random or skirmish match inherits nothing of an earlier map match:
    // no time limit, no scripted events, no map identity, default rebels.
    mapTimeLimit = -1;
    mapEvents.clear();
    campaignGUID.clear();
    mapGUID.clear();
    campaignName.clear();
    rebelsAllowed = 1;
    rebelsTime = 0;
    rebelsUnusedPlanets = 0;

    // Only the slots with a race take part, with the difficulty of the same slot.
    std::vector<int32_t> takingPart;
    std::vector<int32_t> levels;
    for (size_t i = 0; i < races.size(); ++i) {
        // Race 0 or below marks an empty slot, which is dropped. The later players close up, so
        // player IDs follow the kept slots, not the slot numbers.
        if (races[i] <= 0) {
            continue;
        }
        // The check runs before adding, so the seventh slot with a race stops the loop and later
        // slots are never looked at.
        if (takingPart.size() == static_cast<size_t>(PLAYERS_MAX)) {
            TLogger::Log("TGame.InitNewGame", "more than 6 players: the others are left out", LOG_WARNING);
            break;
        }
        takingPart.push_back(races[i]);
        // -1 when no difficulty was given for the slot; that computer player then gets no
        // SetDifficulty call.
        levels.push_back(i < difficultyLevels.size() ? difficultyLevels[i] : -1);
    }
    if (width < MAP_SIZE_MIN || height < MAP_SIZE_MIN) {
        TLogger::Log("TGame.InitNewGame",
                     "playfield " + std::to_string(width) + " x " + std::to_string(height) +
                         " too small, using at least " + std::to_string(MAP_SIZE_MIN),
                     LOG_WARNING);
        // Each side is raised on its own: 20 x 300 becomes 31 x 300.
        width = std::max(width, MAP_SIZE_MIN);
        height = std::max(height, MAP_SIZE_MIN);
    }
    if (planetCount < 0) {
        TLogger::Log("TGame.InitNewGame",
                     "negative planet count " + std::to_string(planetCount) + ", using 0", LOG_WARNING);
        planetCount = 0;
    }

    // The galaxy name is drawn from the generator as it stands; this method does not seed it.
    galaxyName = newGalaxyName.empty() ? GenerateGalaxyName(match.random) : newGalaxyName;
    // A given map name always wins; otherwise the name follows the game type, and an unknown type
    // leaves mapName empty.
    if (!newMapName.empty()) {
        mapName = newMapName;
    } else if (newGameType == GAMETYPE_RANDOM) {
        mapName = "Random game in " + galaxyName;
    } else if (newGameType == GAMETYPE_SKIRMISH) {
        mapName = "Skirmish game in " + galaxyName;
    } else if (newGameType == GAMETYPE_CAMPAIGN) {
        mapName = "Mission in " + galaxyName;
    } else {
        mapName.clear();
    }
    gameType = newGameType;

    const int32_t count = static_cast<int32_t>(takingPart.size());
    players.clear();
    playerColors.clear();
    playerColors.push_back(ColourOfRace(0));
    for (int32_t p = 1; p <= count; ++p) {
        const int32_t race = takingPart[static_cast<size_t>(p - 1)];
        playerColors.push_back(ColourOfRace(race));
        auto player = TPlayer::New(p);
        player->SetRace(*this, race);
        players.push_back(player);
        // The human is whichever player has the current playerID, which this method does not set:
        // it is 1 after Reset, or the value a map game chose. With playerID beyond count, every
        // player is a computer player.
        if (p == playerID) {
            continue;
        }
        giveComputerPlayer(match, *player);
        const int32_t level = levels[static_cast<size_t>(p - 1)];
        if (level == 0) {
            player->SetDifficulty(50);
        } else if (level == 1) {
            player->SetDifficulty(100);
        } else if (level == 2) {
            player->SetDifficulty(150);
        } else if (level >= 3) {
            // The menus pass the chosen difficulty itself (50 to 200).
            player->SetDifficulty(level);
        }
    }

    auto space = std::make_shared<TSpace>();
    match.space = space;
    space->InitRandom(match, count, planetCount, width, height);
    space->SetScreenArea(0, 7, 259, 185);

    // The starting handicap by the owner's difficulty (double precision).
    for (const auto& planet : space->planets) {
        if (!planet || planet->ownerID <= 0) {
            continue;
        }
        const auto owner = GetPlayer(planet->ownerID);
        if (!owner) {
            continue;
        }
        // Example: difficulty 100 gives bonus max(0, 4 - 100) = 0 and malus min(3, 10) = 3, so a
        // population of 20 becomes 17. Any difficulty of 9 or more takes exactly 3 away, and only
        // difficulties under 4 add anything.
        const int32_t d = owner->difficulty;
        const double bonus = static_cast<double>(std::max(0, 4 - d));
        const double malus = std::min(3.0, std::sqrt(static_cast<double>(d)));
        // TruncInt drops the fraction, so a difficulty of 2 turns 20 + 2 - 1.414 into 20.
        planet->population = TNumber::TruncInt(static_cast<double>(planet->population) + bonus - malus);
    }
    // Always 0, unlike InitNewMapGame, which returns 1 once set up.
    return 0;
}

void TGame::Start(TMatch& match) {
    // The clock is reset before the state changes and before the listeners run, so they see a
    // freshly reset clock.
    match.clock.Reset();
    state = GAMESTATE_RUNNING;
    match.Notify([&](TMatchListener& listener) { listener.OnLevelStart(match); });
}

int32_t TGame::StartSolarSupport(TMatch& match, int32_t amount, int32_t forPlayerID, int32_t targetPlanetID) {
    // A missing space means there are no planets to aim at, so it fails the same way as a missing
    // player.
    TSpace* space = match.space.get();
    const auto player = GetPlayer(forPlayerID);
    if (!space || !player) {
        TLogger::Log("TGame.StartSolarSupport", "no player " + std::to_string(forPlayerID) + " to support",
                     LOG_WARNING);
        return 0;
    }
    std::shared_ptr<TPlanet> target;
    if (targetPlanetID == -1) {
        // A random owned planet is chosen. A player with none is sent to any planet of the space,
        // which may belong to nobody or to another player.
        const auto own = space->GetPlanets(forPlayerID);
        if (!own.empty()) {
            const int32_t index = match.random.Range(0, static_cast<int32_t>(own.size()) - 1);
            target = own[static_cast<size_t>(index)];
        } else if (!space->planets.empty()) {
            const int32_t index = match.random.Range(0, static_cast<int32_t>(space->planets.size()) - 1);
            target = space->planets[static_cast<size_t>(index)];
        }
    } else {
        // An explicit ID is used as given; if GetPlanet finds nothing, the check below returns 0.
        target = space->GetPlanet(targetPlanetID);
    }
    if (!target || !target->position) {
        // No planet at all to fly to.
        return 0;
    }

    // Enter at the nearest edge; ties go to the later candidate.
    const float x = target->position->x;
    const float y = target->position->y;
    const int32_t left = TNumber::TruncInt(x);
    const int32_t right = TNumber::TruncInt(static_cast<float>(space->width) - x);
    const int32_t top = TNumber::TruncInt(y);
    const int32_t bottom = TNumber::TruncInt(static_cast<float>(space->height) - y);
    float startX = x;
    float startY = static_cast<float>(space->height) + 20.0f;
    if (left < right && left < top && left < bottom) {
        startX = -20.0f;
        startY = y;
    } else if (right < left && right < top && right < bottom) {
        startX = static_cast<float>(space->width) + 20.0f;
        startY = y;
    } else if (top < left && top < right && top < bottom) {
        startX = x;
        startY = -20.0f;
    }

    // The target's owner's ship speed; a target of nobody (the player owns
    // no planet) takes the supported player's own speed instead.
    const bool targetOwned = target->ownerID > 0 && GetPlayer(target->ownerID) != nullptr;
    const float speed =
        targetOwned ? static_cast<float>(2 * target->GetShipSpeed(*this)) : 2.0f * player->GetShipSpeed();

    // A fleet beyond the ship budget arrives cut down.
    const int32_t fleet = space->FitShipBudget(amount, "TGame.StartSolarSupport");
    for (int32_t i = 0; i < fleet; ++i) {
        // Each ship is offset by -10 to 10 on each axis around the shared start point.
        const int32_t rx = match.random.Range(-10, 10);
        const int32_t ry = match.random.Range(-10, 10);
        auto ship = std::make_shared<TShip>();
        ship->ID = match.crafts.NextShip();
        ship->ownerID = forPlayerID;
        // -1 as the source: these ships leave from no planet.
        ship->sourcePlanetID = -1;
        ship->targetPlanetID = target->ID;
        ship->SetLaunchPosition(startX + static_cast<float>(rx), startY + static_cast<float>(ry));
        ship->speed = speed;
        ship->targetPosition = target->position;
        space->AddShip(ship);
    }
    return 0;
}

int32_t TGame::StartRebels(TMatch& match) {
    // This guard makes the two triggers in Update, and any other caller, add the rebels at most
    // once.
    if (rebelsActivated) {
        return 0;
    }
    // The rebels take the next free ID: 7 after six players, 4 after three.
    const int32_t rebelID = static_cast<int32_t>(players.size()) + 1;
    // The archive list grows by one on top of the six from Reset, so after a six-player match the
    // rebels, ID 7, find the seventh archive through GetPlayerGameStatsArchive.
    gameStatsArchive.push_back(std::make_shared<TGameStatsArchive>());
    TSpace* space = match.space.get();
    if (space) {
        // Appends a zero to the space's _shipsAlive list for the new player.
        space->_shipsAlive.push_back(0);
        // Every planet gets counters for the new player ID (7 in a six-player match).
        for (const auto& planet : space->planets) {
            if (planet) {
                planet->EnsurePlayerSlots(rebelID + 1);
            }
        }
    }
    // The colour is appended and so lands at index rebelID, because every set-up path leaves
    // playerColors exactly one longer than players.
    playerColors.push_back(ColourOfRace(RACE_REBELS));
    auto rebels = TPlayer::New(rebelID);
    rebels->SetRace(*this, RACE_REBELS);
    players.push_back(rebels);
    giveComputerPlayer(match, *rebels);
    // The difficulty is fixed at 100, whatever the map's difficulties are.
    rebels->SetDifficulty(100);
    if (space) {
        for (size_t i = 0; i < space->planets.size(); ++i) {
            const auto planet = space->planets[i];
            // Only planets of nobody, ownerID 0, are taken. SetOwner is given the match, so the
            // change goes through the planet's own handling rather than a direct field write.
            if (planet && planet->ownerID == 0) {
                planet->SetOwner(match, rebelID);
            }
        }
    }
    // The flag is set only after the planets are taken, so it still reads 0 during the SetOwner
    // calls.
    rebelsActivated = 1;
    return 1;
}

int32_t TGame::GetWinnerID() const {
    // The first winner in ID order is returned; 0 is never a player ID, so it means no winner.
    for (const auto& player : players) {
        if (player && player->state == TPlayer::PLAYERSTATE_WON) {
            return player->playerID;
        }
    }
    return 0;
}

bool TGame::IsDecided() const {
    if (GetWinnerID() != 0) {
        return true;
    }
    // An empty player list is not decided, and null entries count as lost.
    return !players.empty() && std::all_of(players.begin(), players.end(), [](const auto& player) {
        return !player || player->state == TPlayer::PLAYERSTATE_LOST;
    });
}

int32_t TGame::GetCampaignMapsWon() const {
    // Returns the stored counter, not campaignMapsWon.size(); SetCampaignMapWon raises both
    // together.
    return campaignMapsWonCount;
}

int32_t TGame::IsCampaignMapWon(const std::string& guid) const {
    return campaignMapsWon.count(guid) > 0 ? 1 : 0;
}

int32_t TGame::SetCampaignMapWon(const std::string& guid) {
    // Only the first win of a GUID is stored: a later win keeps the first date and leaves the
    // count alone.
    if (campaignMapsWon.count(guid) == 0) {
        campaignMapsWon[guid] = Time::GetSystemTime("%Y/%m/%d %H:%M:%S");
        campaignMapsWonCount += 1;
    }
    return 0;
}

std::shared_ptr<TPlayer> TGame::GetPlayer(int32_t id) const {
    // -1 means the human (playerID); any other ID outside 1 to players.size(), 0 included, gives
    // null.
    if (id == -1) {
        id = playerID;
    }
    if (id < 1 || static_cast<size_t>(id) > players.size()) {
        return nullptr;
    }
    // Players are stored by ID - 1, so ID 1 is players[0].
    return players[static_cast<size_t>(id - 1)];
}

std::shared_ptr<TGameStats> TGame::GetPlayerGameStats(int32_t id) const {
    const auto archive = GetPlayerGameStatsArchive(id);
    return archive ? archive->GetCurrent() : nullptr;
}

std::shared_ptr<TGameStatsArchive> TGame::GetPlayerGameStatsArchive(int32_t id) const {
    // Only IDs 1 to the number of archives have statistics (nobody, player 0, has none).
    if (id < 1 || static_cast<size_t>(id) > gameStatsArchive.size()) {
        return nullptr;
    }
    return gameStatsArchive[static_cast<size_t>(id - 1)];
}

int32_t TGame::BuyMissileForPlanet(TMatch& match, int32_t forPlayerID, int32_t planetID) {
    const auto player = GetPlayer(forPlayerID);
    TSpace* space = match.space.get();
    const auto planet = space ? space->GetPlanet(planetID) : nullptr;
    // The cap check comes before the research check, and the negated comparison also refuses a NaN
    // balance.
    if (!player || !planet || planet->IsMissileMaxReached(*this) || !(player->researchPoints > 0.0f)) {
        return 0;
    }
    player->researchPoints -= 1.0f;
    // Only the planet's capacity rises; no missile is added here.
    planet->missilesLimit += 1;
    if (const auto stats = GetPlayerGameStats(player->playerID)) {
        stats->missilesBought += 1;
    }
    return 1;
}

void TGame::CheckPlayerStates(TMatch& match) {
    const int32_t count = static_cast<int32_t>(players.size());
    // Without a space nobody is marked lost, but the winner check below still runs.
    if (TSpace* space = match.space.get()) {
        for (int32_t id = 1; id <= count; ++id) {
            const auto player = GetPlayer(id);
            // A player is out only when both its planets and its ships are gone, so a fleet in
            // flight keeps it alive.
            if (player && player->IsAlive() && space->GetPlanetCount(id) == 0 &&
                space->GetShipCount(id) <= 0) {
                SetPlayerLost(match, id);
            }
        }
    }
    // Null players count as remaining, not lost.
    int32_t lost = 0;
    int32_t remaining = 0;
    for (int32_t id = 1; id <= count; ++id) {
        const auto player = GetPlayer(id);
        if (player && player->state == TPlayer::PLAYERSTATE_LOST) {
            ++lost;
        } else {
            remaining = id;
        }
    }
    // Exactly one player must be left: with players 1 and 3 of three lost, lost is 2 and remaining
    // is 2, so player 2 wins. In a one-player match lost is 0 = count - 1, so that player wins on
    // the first check unless already lost.
    if (count > 0 && lost == count - 1 && remaining > 0) {
        SetPlayerWon(match, remaining);
    }
}

void TGame::UpdateGameStats(TMatch& match) {
    const TSpace* space = match.space.get();
    for (const auto& player : players) {
        if (!player) {
            continue;
        }
        const auto stats = GetPlayerGameStats(player->playerID);
        if (!stats) {
            continue;
        }
        // These values are overwritten each update, while OnPlanetSetOwner adds to the planetsWon
        // and planetsLost counters.
        stats->population = player->GetTotalPopulation(match);
        stats->domination = space ? space->GetDomination(player->playerID) : 0.0f;
        stats->planetsOwned = space ? space->GetPlanetCount(player->playerID) : 0;
        stats->techtreeProgress = player->techTree ? player->techTree->GetTotalProgress() : 0.0f;
    }
}

void TGame::SetPlayerWon(TMatch& match, int32_t id) {
    const auto player = GetPlayer(id);
    // A second call for a winner returns at once, so the map is recorded only once per player.
    if (!player || player->state == TPlayer::PLAYERSTATE_WON) {
        return;
    }
    player->state = TPlayer::PLAYERSTATE_WON;
    if (id == playerID) {
        // Recorded under mapGUID, which InitNewGame clears for random and skirmish games.
        SetCampaignMapWon(mapGUID);
    }
    const auto human = GetPlayer(-1);
    // When a computer player wins while the human is neither winner nor observer, no listener is
    // told.
    if (human && (human->state == TPlayer::PLAYERSTATE_WON || human->isObserving != 0)) {
        match.Notify([&](TMatchListener& listener) { listener.OnMatchWon(match); });
    }
}

void TGame::SetPlayerLost(TMatch& match, int32_t id) {
    const auto player = GetPlayer(id);
    if (!player || player->state == TPlayer::PLAYERSTATE_LOST) {
        return;
    }
    player->state = TPlayer::PLAYERSTATE_LOST;
    // The human gets OnMatchLost and every other player gets OnPlayerOut, never both from one
    // call.
    if (id == playerID) {
        match.Notify([&](TMatchListener& listener) { listener.OnMatchLost(match); });
        return;
    }
    match.Notify([&](TMatchListener& listener) { listener.OnPlayerOut(match, *player); });
}

void TGame::UpdateMapEvents(TMatch& match) {
    if (mapEvents.empty()) {
        return;
    }
    // Elapsed time in the same units as the event keys; Update divides it by 1000 to get seconds.
    const int64_t now = match.clock.GetTimeGone();
    // The keys are copied and each is looked up again, so an entry erased while an event runs is
    // skipped and the loop never walks a map that changed under it. Entries added during the loop
    // wait for the next update.
    std::vector<int32_t> keys;
    keys.reserve(mapEvents.size());
    for (const auto& entry : mapEvents) {
        keys.push_back(entry.first);
    }
    std::vector<int32_t> done;
    for (const int32_t key : keys) {
        const auto found = mapEvents.find(key);
        if (found == mapEvents.end()) {
            continue;
        }
        const std::shared_ptr<TMapEvent> event = found->second;
        // A null event is dropped without running.
        if (!event) {
            done.push_back(key);
            continue;
        }
        // The announcement has its own time, checked with a strict less-than, and fires only while
        // notifyDone is 0. It can fire in the same update as the event itself.
        if (event->notifyEnabled != 0 && event->notifyDone == 0 && event->GetNotifyTime(match.random) < now) {
            event->DoNotify(match);
        }
        // Keys are visited in ascending order, so the events due in one update run in order of
        // their due time.
        if (key <= now) {
            event->Execute(match);
            done.push_back(key);
        }
    }
    // The finished events are erased by key only after the loop.
    for (const int32_t key : done) {
        mapEvents.erase(key);
    }
}

void TGame::Update(TMatch& match, const std::function<void(TMatch&)>& giveOrders) {
    // 1. Scripted map events.
    UpdateMapEvents(match);
    // 2. The human's orders: those the HUD and the windows gave before this
    // update, then those of the player's controls, each checked and applied.
    if (giveOrders) {
        giveOrders(match);
    }
    // Orders from the callback and from earlier are applied before any player or the space
    // updates.
    match.ApplyIssuedOrders();
    // 3. The players in ID order (research collection, computer players).
    for (size_t i = 0; i < players.size(); ++i) {
        if (const auto player = players[i]) {
            player->Update(match);
        }
    }
    // 4. The space: stars, missiles, ships, planets.
    TSpace* space = match.space.get();
    if (space) {
        space->Update(match);
    }
    // 5. The statistics snapshots of the players still alive, every 15 seconds.
    gameStatsArchiveTimer -= match.clock.Delta();
    if (gameStatsArchiveTimer <= 0.0f) {
        for (const auto& player : players) {
            if (!player || !player->IsAlive()) {
                continue;
            }
            if (const auto archive = GetPlayerGameStatsArchive(player->playerID)) {
                // Players that are not IsAlive get no snapshot, so their archives stop at their
                // last one.
                archive->ArchiveCurrent(match.clock.GetTimeGone());
            }
        }
        gameStatsArchiveTimer = STATS_ARCHIVE_INTERVAL;
    }
    // Whole seconds, truncated: 61999 becomes 61.
    const int64_t seconds = match.clock.GetTimeGone() / 1000;
    // 6. The rebels rise by time or by the number of free planets.
    if (rebelsAllowed != 0 && rebelsActivated == 0) {
        // Strict comparison: with rebelsTime 60 the rebels rise once seconds reaches 61. Both
        // triggers can hold in one update; StartRebels' own guard makes the second call do
        // nothing.
        if (rebelsTime > 0 && rebelsTime < seconds) {
            StartRebels(match);
        }
        // GetPlanetCount(0) counts the planets of nobody.
        if (rebelsUnusedPlanets > 0 && space && space->GetPlanetCount(0) >= rebelsUnusedPlanets) {
            StartRebels(match);
        }
    }
    // 7. The time limit: the human loses once it has passed (whole seconds).
    if (mapTimeLimit > 0 && seconds > mapTimeLimit) {
        if (const auto human = GetPlayer(-1)) {
            SetPlayerLost(match, human->playerID);
        }
    }
    // 8. Win and loss.
    CheckPlayerStates(match);
    // 9. Statistics of the moment.
    UpdateGameStats(match);
}

void TGame::OnPlanetSetOwner(TMatch& match, const TPlanet& planet, int32_t oldOwnerID, int32_t newOwnerID) {
    // Owner 0 is nobody and has no statistics; an ID without an archive is skipped too.
    if (oldOwnerID > 0) {
        if (const auto stats = GetPlayerGameStats(oldOwnerID)) {
            stats->planetsLost += 1;
        }
    }
    if (newOwnerID > 0) {
        if (const auto stats = GetPlayerGameStats(newOwnerID)) {
            stats->planetsWon += 1;
        }
    }
    // The listeners are told even when the old and new owners are the same.
    match.Notify([&](TMatchListener& listener) {
        listener.OnPlanetOwnerChanged(match, planet, oldOwnerID, newOwnerID);
    });
}
