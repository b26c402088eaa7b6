#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAppOptions;
class TGameSpritePack;
class TMapData;
class TMatch;
class TMatchSession;
class TMyApp;
class TReplayPlayer;

// The main routine: builds the global objects in their fixed order, runs
// the application and returns the process exit status.
class TMain {
public:
    static int Run(int argc, char** argv);
    // The game's own prepare step, run once the window is open.
    static void GamePrepare(TMyApp& app, const TAppOptions& options);
    // The main menu (current, so the exit screen for the whole run) and the
    // in-game screen, registered; changes of screen asked by the match.
    static void CreateScreens();
    // Before the window opens: the campaign map of --map, found among the
    // campaigns (then loaded); false with a one-line reason when it is
    // malformed, unknown or cannot be started.
    static bool CheckCommandLineMatch(const TAppOptions& options, std::string& error);
    // --play and --watch: the match starts once the main menu has faded in
    // (StartCommandLineMatch with the checked map).
    static void ScheduleCommandLineMatch(const TAppOptions& options);
    // --play and --watch, from the faded-in main menu: what the main menu's random game
    // (or, with a map, the campaign menu) does: HUD reset, the game reset
    // and paused, --seed when given, the set-up, the start, a change to
    // "ingame". --watch sets up the headless runner's galaxy and gives
    // every player a computer player, the player only watching.
    // --dump-start prints the set-up and, after the start, the view.
    static void StartCommandLineMatch(const TAppOptions& options, const std::shared_ptr<TMapData>& map);
    // --soak: one line for the soak's match, once decided (or when left
    // undecided): its number, seed, game time and winner.
    static void LogSoakMatchEnd();
    // --soak: the application runs UpdateSoak after every update.
    static void InstallSoak(TMyApp& app);
    // Logs the match's end once it is decided; a match in game for
    // SOAK_MATCH_MAX_MS of game time without a winner goes back to the main
    // menu (and so on to the next).
    static void UpdateSoak();
    static constexpr int64_t SOAK_MATCH_MAX_MS = 60LL * 60 * 1000;
    // The random match of `orbivane-sim --seed seed --players players`, every
    // player computer-controlled, begun (the in-game screen shows its
    // session) and not yet updated.
    static std::shared_ptr<TMatchSession> SetUpObservedMatch(int32_t seed, int32_t players);
    // The match the in-game screen shows or showed last, or null.
    static std::shared_ptr<TMatch> ShownMatch();
    // The start-up seed of the game's random generator: the "--seed N"
    // option when given (0 or more), else a non-negative value from the wall clock.
    static int32_t StartupSeed(int32_t seedOption);
    // Where the game reads its own files and writes the player's (see
    // TDataFolder): a checkout is used as it is; an installed game changes to
    // its read-only tree and writes under $XDG_DATA_HOME/orbivane; --data-dir
    // chooses the folder. A folder that cannot be used gives one line on
    // `err` and a run that writes nothing. Returns the line ("" when none).
    static std::string ChooseFolders(const TAppOptions& options, const std::string& workingDir,
                                     const std::string& programDir, const char* xdgDataHome,
                                     const char* home);
    // True for the video drivers that show nothing ("offscreen", "dummy", "evdev").
    static bool ShowsNothing(const std::string& videoDriver);
    // The command line as a recording stores it: without "--record FILE".
    static std::vector<std::string> RecordedSwitches(const std::vector<std::string>& args);
    // The options of a replay: the recorded switches, with the replay's
    // own (--replay, --headless, --update-checks, --data-dir); false with a
    // one-line `error` when the recorded switches are refused.
    static bool ReplayOptions(const TAppOptions& given, const TReplayPlayer& player, TAppOptions& replayed,
                              std::string& error);
    // A fresh folder under the temporary directory ("" when none can be made), and its removal.
    static std::string MakeScratchFolder();
    static void RemoveScratchFolder(const std::string& folder);
    // "v1.0 Build "<stamp>"" from the embedded build stamp.
    static std::string VersionText();
    // The window title: "Orbivane " and the version text.
    static std::string WindowTitle();
    // The title-screen pack "titlescreen" of "assets/gfx/title_screen.png"
    // (image flags 0), also registered under its name for the menus. It is
    // made before the window opens: its texture follows on the first draw.
    static std::shared_ptr<TGameSpritePack> CreateTitleScreen();
    // Once the assets are loaded: the fonts the asset files made current, the
    // pixel fonts and the image font. The game's prepare step, the golden
    // images and the frame benchmarks draw with exactly this.
    static void PrepareDrawing();
    // The three caption fonts "pixelfont", "pixelfont.yellow" and
    // "pixelfont.gray", cut from the sheets "pixelfontsprite" + the same suffix.
    static void CreatePixelFonts();
    // "assets/fonts/pzim3x5_fixed.ttf" at size 10 becomes the current image
    // font (plain text: "PAUSED", the debug overlay).
    static void LoadImageFont();
    static inline std::shared_ptr<TGameSpritePack> titleScreen;
    // The map of --map, found before the window opened.
    static inline std::shared_ptr<TMapData> commandLineMap;
    // The soak of --watch --soak: the seed of the current match (-1 before
    // the first), the matches started, and whether the current one's end is logged.
    struct Soak {
        int32_t seed = -1;
        int64_t matches = 0;
        bool logged = false;
    };
    static inline Soak soak{-1, 0, false};
};
