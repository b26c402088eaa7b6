#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/resources/TGameColor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TGameStats;
class TGameStatsArchive;
class TMapData;
class TMapEvent;
class TMatch;
class TPlanet;
class TPlayer;
class TRectangle;

// The rules of a match and its bookkeeping: the players and their colours,
// the statistics, the kind of match, the scripted map events, the time
// limit, the rebels and the missile capacity cap. It sets a match up
// (random, skirmish or from a campaign map), starts it, advances it once per
// simulation update and decides who has won or lost. Each match (TMatch)
// owns its game; the operations that reach beyond the rules (the
// playfield, the clock, the generator, the listeners of the match) are given
// that match.
class TGame : public TObject {
    ORBIVANE_CLASS(TGame, TObject)
public:
    static constexpr int32_t GAMESTATE_INTRO = 0;
    static constexpr int32_t GAMESTATE_RUNNING = 1;
    static constexpr int32_t GAMETYPE_RANDOM = 1;
    static constexpr int32_t GAMETYPE_SKIRMISH = 2;
    static constexpr int32_t GAMETYPE_CAMPAIGN = 3;

    // A new game (Reset included).
    TGame();

    // Prepares for a new match: human ID 1, no players, no selection band,
    // missile cap 50, rebels not risen, six fresh statistics archives, the
    // race colours and names. The other fields keep their values.
    virtual void Reset();
    // A match from a campaign map: seed, names, rules, the map's events armed
    // by due time (copies: the map keeps its own), the players (the human
    // decided first, every other player a computer player), the playfield
    // from the planet records, the difficulty adjustment, a new seed from
    // the match's real time. 1 when set up; 0 (nothing changed) for a null
    // map or a map without players.
    virtual int32_t InitNewMapGame(TMatch& match, const std::shared_ptr<TMapData>& map);
    // A random game: races, difficulties, size and planet count drawn where
    // not given (-1), then InitNewGame. -1 players lets the game draw 2 to 6.
    virtual int32_t InitNewRandomGame(TMatch& match, int32_t playerCount, int32_t planetCount, int32_t width,
                                      int32_t height);
    // A random or skirmish game from race and difficulty choices (race 0 =
    // empty slot): players, computer players, a new random space, the
    // starting handicap.
    virtual int32_t InitNewGame(TMatch& match, int32_t newGameType, const std::vector<int32_t>& races,
                                const std::vector<int32_t>& difficultyLevels, int32_t planetCount,
                                int32_t width, int32_t height, const std::string& newGalaxyName,
                                const std::string& newMapName);
    // Starts the set-up match: clock reset, running; the listeners are told
    // (the human's view goes to its first planet, selected, and the
    // level-start window opens).
    virtual void Start(TMatch& match);
    // Ships of a player arriving from the edge of the playfield nearest to
    // the target planet (-1: a random planet of the player, or of the whole
    // space when it owns none). Result 0.
    virtual int32_t StartSolarSupport(TMatch& match, int32_t amount, int32_t forPlayerID,
                                      int32_t targetPlanetID);
    // The rebels join as a new player and take every planet of nobody. 1, or
    // 0 when they have already risen.
    virtual int32_t StartRebels(TMatch& match);
    // The ID of the player who has won, or 0.
    virtual int32_t GetWinnerID() const;
    // A player has won, or every player has lost.
    virtual bool IsDecided() const;
    virtual int32_t GetCampaignMapsWon() const;
    virtual int32_t IsCampaignMapWon(const std::string& guid) const;
    // Records a map as won (once) with the local date and time. Result 0.
    virtual int32_t SetCampaignMapWon(const std::string& guid);
    // The player with that ID (-1: the human), or null.
    virtual std::shared_ptr<TPlayer> GetPlayer(int32_t id) const;
    // The current statistics of player id, or null for an ID without archive.
    virtual std::shared_ptr<TGameStats> GetPlayerGameStats(int32_t id) const;
    // The statistics archive of player id, or null for an ID without archive.
    virtual std::shared_ptr<TGameStatsArchive> GetPlayerGameStatsArchive(int32_t id) const;
    // One missile of capacity for the planet for one research point. 1 when
    // bought. Players buy through an order (TOrder::MISSILE).
    virtual int32_t BuyMissileForPlanet(TMatch& match, int32_t forPlayerID, int32_t planetID);
    // Players without planets and ships lose; the last one left wins.
    virtual void CheckPlayerStates(TMatch& match);
    // Population, domination, planets owned and tech progress of every player into its statistics.
    virtual void UpdateGameStats(TMatch& match);
    // The player has won (once); for the human the map is recorded as won.
    // The listeners are told when the human has won or watches.
    virtual void SetPlayerWon(TMatch& match, int32_t id);
    // The player has lost (once); the listeners are told (the lost window
    // for the human, a toast for the others).
    virtual void SetPlayerLost(TMatch& match, int32_t id);
    // One simulation update of the match: map events, the human's orders
    // (`giveOrders`, when set, gives them first: the player's controls),
    // players, space, statistics, rebels, time limit, win and loss.
    virtual void Update(TMatch& match, const std::function<void(TMatch&)>& giveOrders = {});
    // Runs the map events that are due (and shows their announcements), and
    // removes the ones that ran.
    virtual void UpdateMapEvents(TMatch& match);
    // A planet changed hands: the statistics of both owners, then the listeners.
    virtual void OnPlanetSetOwner(TMatch& match, const TPlanet& planet, int32_t oldOwnerID,
                                  int32_t newOwnerID);

    int32_t playerID = 1;
    std::vector<std::shared_ptr<TPlayer>> players;
    std::vector<std::shared_ptr<TGameColor>> playerColors;
    int32_t playerState = 0;
    std::vector<std::shared_ptr<TGameStatsArchive>> gameStatsArchive;
    float gameStatsArchiveTimer = 0.0f;
    std::shared_ptr<TRectangle> groupSelectionArea;
    std::vector<std::shared_ptr<TGameColor>> racesColors;
    std::vector<std::string> racesNames;
    int32_t gameType = GAMETYPE_RANDOM;
    int32_t campaignMapsWonCount = 0;
    std::map<std::string, std::string> campaignMapsWon;
    std::string galaxyName;
    std::string mapName;
    std::string campaignName;
    std::string campaignGUID;
    std::string mapGUID;
    int32_t mapTimeLimit = -1;
    std::map<int32_t, std::shared_ptr<TMapEvent>> mapEvents;
    int32_t missilesPerPlanetLimit = 50;
    int32_t state = GAMESTATE_INTRO;
    int32_t rebelsTime = 0;
    int32_t rebelsUnusedPlanets = 0;
    int32_t rebelsAllowed = 1;
    int32_t rebelsActivated = 0;

    // Seconds between population units, research ticks and missile refills at rate 1.
    static constexpr double defaultPopulationGrowthTime = 1.0;
    static constexpr double defaultResearchTime = 1.0;
    static constexpr double defaultMissileRefillTime = 4.0;
    // The default playfield size.
    static constexpr int32_t defaultMapSizeX = 259;
    static constexpr int32_t defaultMapSizeY = 185;

    // The names of the races by race ID - 1: the six races, then the
    // unknown race and the rebels.
    static const std::vector<std::string>& RaceNames();
    // The most players a random or skirmish match takes.
    static constexpr int32_t PLAYERS_MAX = 6;
    // The smallest playfield side: the placement margins fit inside.
    static constexpr int32_t MAP_SIZE_MIN = 31;

    // The palette entries of the colours by race ID: 0 nobody, 1 to 6 the
    // races, 7 the rebels (nobody's grey).
    static constexpr std::array<size_t, 8> RACE_PALETTE_ENTRIES = {12, 2, 5, 14, 4, 7, 8, 12};
    // The colours by race ID: the palette entries above, or, for the
    // colour-vision palette, the races' colours of TColorVision (nobody and
    // the rebels keep their grey).
    static std::vector<std::shared_ptr<TGameColor>> RaceColours(bool colourVision);
    // The colour of a race by its ID; a race without a colour of its own
    // takes nobody's (null while there are no race colours).
    std::shared_ptr<TGameColor> ColourOfRace(int32_t race) const;
    // Takes the race colours of the usual or the colour-vision palette
    // now: every player of the running match (the rebels too) takes its
    // race's new colour, nobody keeps entry 0.
    void ApplyRaceColours(bool colourVision);
};
