/*
 * Turns the command line into a running game and returns the process exit status. Run parses the
 * switches, opens a recording or a replay (a replay swaps in the recorded switches), chooses the
 * game and player folders, picks the platform, then seeds the clocks and random generators and
 * sets the input source before building the application and running it. GamePrepare runs later,
 * once the window is open: it readies drawing and screens and, for --play, --watch, --soak and
 * --gallery, sets callbacks on the main menu or the application. Command-line matches start from
 * the main menu's afterFadeIn, and the static commandLineMap, soak and titleScreen carry state
 * between these calls.
 */
#include "app/TMain.h"

#include "app/BuildStamp.h"
#include "app/ReplayFrame.h"
#include "app/TAppOptions.h"
#include "app/TInputRecorder.h"
#include "app/TMyApp.h"
#include "app/TReplayPlayer.h"
#include "framework/base/Random.h"
#include "framework/base/StringHelper.h"
#include "framework/base/TIncBin.h"
#include "framework/base/TNumber.h"
#include "framework/files/TDataFolder.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/fonts/TSpritePackBitmapFont.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/image/ImageFile.h"
#include "framework/input/TInputSource.h"
#include "framework/log/TLogger.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/resources/TRegistry.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenFader.h"
#include "framework/screens/TScreenManager.h"
#include "framework/sound/TSoundManager.h"
#include "framework/sprites/TGameSpritePack.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/Time.h"
#include "game/GameSounds.h"
#include "game/GameVersion.h"
#include "game/hud/THud.h"
#include "game/hud/TMatchSession.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TMapData.h"
#include "game/players/TPlayer.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchPrinter.h"
#include "game/savegame/TSaveGame.h"
#include "game/screens/GameScreens.h"
#include "game/screens/TScreen_Gallery.h"
#include "game/screens/TScreen_InGame.h"
#include "game/screens/TScreen_MainMenu.h"
#include "game/toasts/GameToasts.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_LevelStart.h"
#include "platform/TImageFont.h"
#include "platform/TNullPlatform.h"
#include "platform/TPlatform.h"
#include "platform/TSDLPlatform.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

std::string TMain::VersionText() {
    return GameVersion::Text();
}

// A seed of 0 or more is used as given; any negative value means none was given.
int32_t TMain::StartupSeed(int32_t seedOption) {
    if (seedOption >= 0) {
        return seedOption;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Only the low 31 bits are kept, so the cast never gives a negative seed; for example
    // 0x180000005 ms gives 5.
    return static_cast<int32_t>(ms & 0x7FFFFFFF);
}

void TMain::GamePrepare(TMyApp& app, const TAppOptions& options) {
    app.autoCls = 1;
    Platform().SetBlend(MASKBLEND);
    PrepareDrawing();
    MessageWindows().Reset();
    // CheckCommandLineMatch may already have loaded the campaigns for --map; they are loaded here
    // only when that did not happen.
    if (CampaignCollection().campaigns.empty()) {
        CampaignCollection().LoadCampaignsInDirectory("assets/maps");
    }
    // The screens must exist before ScheduleCommandLineMatch below, which looks up "mainmenu".
    CreateScreens();
    TGraphicsManager::GetInstance().SetVSync(options.noVsync ? 0 : 1);
    // Nobody is at the controls of a watched match: it starts by itself,
    // and its won and lost windows go on by themselves.
    TMessageWindow_LevelStart::startByItself = options.watch != 0;
    // Both static flags are assigned on every call, so a run without --watch sets them to false.
    TMessageWindow::goOnByItself = options.watch != 0;
    if (options.play || options.watch) {
        ScheduleCommandLineMatch(options);
    }
    if (options.soak) {
        InstallSoak(app);
    }
    // The gallery is registered with the screen manager here; the start function runs later and
    // fades to it by its state name.
    if (options.gallery) {
        auto gallery = std::make_shared<TScreen_Gallery>();
        gallery->Init(TScreen_Gallery::STATE);
        TScreenManager::GetInstance().Set(gallery, "");
        app._customStartFunction = [] {
            // The title screen's own fade-in would hold the change back.
            TScreenManager& screens = TScreenManager::GetInstance();
            if (const auto current = screens.GetCurrent(); current && current->fadeInEffect) {
                current->fadeInEffect->Stop();
            }
            screens.FadeTo(TScreen_Gallery::STATE, 0.5f);
        };
    }
}

void TMain::CreateScreens() {
    GameScreens::Register(VersionText());
}

bool TMain::CheckCommandLineMatch(const TAppOptions& options, std::string& error) {
    // Cleared first so that, without --map, StartCommandLineMatch gets a null map and sets up a
    // random galaxy.
    commandLineMap = nullptr;
    if (options.map.empty()) {
        return true;
    }
    // FindMap searches the loaded campaigns, so they are loaded before it; on failure FindMap
    // fills `error` and the null map gives false.
    CampaignCollection().LoadCampaignsInDirectory("assets/maps");
    commandLineMap = MatchState::FindMap(options.map, error);
    return commandLineMap != nullptr;
}

void TMain::ScheduleCommandLineMatch(const TAppOptions& options) {
    // As a start from its buttons, the change of screen waits for the menu's fade-in.
    if (auto menu =
            std::dynamic_pointer_cast<TScreen_MainMenu>(TScreenManager::GetInstance().Get("mainmenu"))) {
        // The lambda holds its own copy of the options. If no "mainmenu" screen of that type
        // exists, nothing is scheduled and no match starts.
        menu->afterFadeIn = [options] { StartCommandLineMatch(options, commandLineMap); };
    }
}

void TMain::StartCommandLineMatch(const TAppOptions& options, const std::shared_ptr<TMapData>& map) {
    int32_t seed = options.seed;
    if (options.soak) {
        // The first soak match takes its seed from --seed or the clock; the menu callback below
        // raises it for each match after that.
        if (soak.seed < 0) {
            soak.seed = StartupSeed(options.seed);
        }
        seed = soak.seed;
        soak.matches += 1;
        // The new match's end is not yet logged; UpdateSoak or the menu callback sets or checks
        // this flag.
        soak.logged = false;
        TLogger::Log("TMain.StartCommandLineMatch",
                     "Soak match " + std::to_string(soak.matches) + ": seed=" + std::to_string(seed),
                     LOG_GAME);
    }
    const auto match = MatchState::BeginSetUp(seed, Time::MilliSecsLong());
    TGame& game = *match->game;
    // A map is tried first, then the stress scenario, then --watch, and finally a random game with
    // counts drawn when not given.
    if (map) {
        game.InitNewMapGame(*match, map);
    } else if (options.scenario == TAppOptions::SCENARIO_STRESS) {
        MatchState::SetUpStressGalaxy(*match, options.players, options.planets, options.width,
                                      options.height);
    } else if (options.watch) {
        // The galaxy of the headless runner with the same options.
        game.InitNewRandomGame(*match, options.players, options.planets, options.width, options.height);
    } else {
        // Counts not given are drawn as the main menu's random game draws them.
        const int32_t players =
            options.players != -1 ? options.players : match->random.Range(2, TGame::PLAYERS_MAX);
        // For example, with players left at -1 and drawn as 4, and Range(1, 2) giving 2, the
        // planets are 4 * 2 + 4 / 2 = 10.
        const int32_t planets =
            options.planets != -1 ? options.planets : players * match->random.Range(1, 2) + players / 2;
        game.InitNewRandomGame(*match, players, planets, options.width, options.height);
    }
    TMatchPrinter printer;
    if (options.dumpStart) {
        printer.DumpStart(*match);
    }
    if (options.watch) {
        MatchState::GiveComputerPlayers(*match);
        // GetPlayer may return null; in that case nothing is marked as observing.
        if (const auto human = game.GetPlayer(game.playerID)) {
            human->isObserving = 1;
        }
    }
    // The view dump needs the started match, so it comes after BeginMatch, while the set-up dump
    // comes before it.
    GameScreens::BeginMatch(match);
    if (options.dumpStart) {
        printer.DumpView(*match);
        printer.Flush();
    }
    TScreenManager::GetInstance().FadeTo("ingame", 0.2f);
    if (options.soak) {
        // Back in the main menu (the match decided), the next seed's match follows.
        if (auto menu =
                std::dynamic_pointer_cast<TScreen_MainMenu>(TScreenManager::GetInstance().Get("mainmenu"))) {
            // The callback is set again for each match, so every return to the main menu starts
            // the next seed's match.
            menu->afterFadeIn = [options] {
                // An undecided match that UpdateSoak sent back gets its line here; a decided one
                // was already logged.
                if (!soak.logged) {
                    LogSoakMatchEnd();
                }
                // The seed wraps from INT32_MAX to 0 rather than overflowing, so it stays
                // non-negative.
                soak.seed = soak.seed == INT32_MAX ? 0 : soak.seed + 1;
                StartCommandLineMatch(options, commandLineMap);
            };
        }
    }
}

std::shared_ptr<TMatch> TMain::ShownMatch() {
    const auto screen = GameScreens::InGame();
    // If there is no in-game screen or no session, this gives null.
    const auto& session = screen ? screen->Session() : nullptr;
    return session ? session->match : nullptr;
}

void TMain::LogSoakMatchEnd() {
    const auto match = ShownMatch();
    if (!match) {
        return;
    }
    const TGame& game = *match->game;
    const int32_t winner = game.GetWinnerID();
    // A winner ID of 0 means no winner, so no name is added.
    const auto player = winner != 0 ? game.GetPlayer(winner) : nullptr;
    TLogger::Log(
        "TMain.LogSoakMatchEnd",
        "Soak match " + std::to_string(soak.matches) + " over: seed=" + std::to_string(soak.seed) +
            " game_ms=" + std::to_string(match->clock.GetTimeGone()) + " winner=" + std::to_string(winner) +
            (player ? " (" + player->name + ")" : std::string()) + (game.IsDecided() ? "" : " undecided"),
        LOG_GAME);
}

void TMain::InstallSoak(TMyApp& app) {
    app._customUpdateFunction = [] { UpdateSoak(); };
}

void TMain::UpdateSoak() {
    // Until StartCommandLineMatch has run once, there is no soak match to watch.
    if (soak.matches == 0) {
        return;
    }
    const auto match = ShownMatch();
    if (!match) {
        return;
    }
    // The soak flag makes sure the end line is written only once per match, even though this runs
    // after every update.
    if (!soak.logged && match->game->IsDecided()) {
        soak.logged = true;
        LogSoakMatchEnd();
    }
    TScreenManager& screens = TScreenManager::GetInstance();
    const auto current = screens.GetCurrent();
    // Only an undecided match, on the unfading in-game screen, with at least 3,600,000 ms of game
    // time gone, is abandoned here.
    if (!current || current->GetName() != "ingame" || current->IsFading() || match->game->IsDecided() ||
        match->clock.GetTimeGone() < SOAK_MATCH_MAX_MS) {
        return;
    }
    // A match that nobody wins in that time would hold the soak for ever.
    MessageWindows().Reset();
    screens.FadeTo("mainmenu", 0.2f);
}

void TMain::PrepareDrawing() {
    // A face the asset files made current becomes current now that loading
    // has ended; the game's own fonts follow.
    GetBitmapFontManager().ApplyPendingImageFont();
    CreatePixelFonts();
    LoadImageFont();
}

std::shared_ptr<TMatchSession> TMain::SetUpObservedMatch(int32_t seed, int32_t players) {
    const auto match = MatchState::BeginSetUp(seed, Time::MilliSecsLong());
    // A -1 is passed for planets, width and height, as for options that were not given.
    match->game->InitNewRandomGame(*match, players, -1, -1, -1);
    MatchState::GiveComputerPlayers(*match);
    return GameScreens::BeginMatch(match);
}

std::shared_ptr<TGameSpritePack> TMain::CreateTitleScreen() {
    constexpr const char* TITLE_SCREEN_FILE = "assets/gfx/title_screen.png";
    std::string why;
    auto image = ImageFile::LoadImage(TITLE_SCREEN_FILE, 0, why);
    if (!image) {
        TLogger::Log("TMain.CreateTitleScreen",
                     "Title screen \"" + std::string(TITLE_SCREEN_FILE) + "\" could not be loaded: " + why,
                     LOG_LOADING | LOG_ERROR);
    }
    // The pack is created and registered even when the image is null, after the error has been
    // logged.
    auto pack = TGameSpritePack::Create(image, "titlescreen");
    GetRegistry().Set(pack->name, pack);
    return pack;
}

void TMain::CreatePixelFonts() {
    // Each suffix names both the font and the sheet it is cut from, for example ".gray" gives
    // "pixelfont.gray" from "pixelfontsprite.gray".
    for (const std::string suffix : {"", ".yellow", ".gray"}) {
        auto font =
            TSpritePackBitmapFont::Create("pixelfont" + suffix, "pixelfontsprite" + suffix, 4, 0, -1, 1.0f);
        font->lineHeightModifier = 1.4f;
        GetBitmapFontManager().AddFont(font);
    }
}

void TMain::LoadImageFont() {
    constexpr const char* IMAGE_FONT_FILE = "assets/fonts/pzim3x5_fixed.ttf";
    auto font = TImageFont::Load(IMAGE_FONT_FILE, 10, 0);
    if (!font) {
        TLogger::Log("TMain.LoadImageFont",
                     "Font \"" + std::string(IMAGE_FONT_FILE) + "\" could not be loaded (" +
                         TImageFont::LastError() + "); plain text keeps the built-in font.",
                     LOG_LOADING | LOG_ERROR);
        // The image font is left unset, so the platform keeps drawing plain text with its built-in
        // font.
        return;
    }
    Platform().SetImageFont(font);
}

std::string TMain::ChooseFolders(const TAppOptions& options, const std::string& workingDir,
                                 const std::string& programDir, const char* xdgDataHome, const char* home) {
    // The folder choice is reset first, so each call starts from no chosen folder and writing
    // allowed state.
    TDataFolder::Reset();
    const std::string tree = TDataFolder::FindTree(workingDir, programDir);
    // A tree found in the working directory itself is a checkout: the game neither changes folder
    // nor uses the user folder.
    const bool installed = !tree.empty() && tree != workingDir;
    // The error_code overloads report failures here instead of throwing.
    std::error_code error;
    if (installed) {
        std::filesystem::current_path(tree, error);
        if (error) {
            return "the game's files in \"" + tree + "\" cannot be opened (" + error.message() + ")";
        }
    }
    std::string folder;
    std::string note;
    if (!options.dataDir.empty()) {
        // Relative to the folder the game was started from.
        folder = (std::filesystem::path(workingDir) / options.dataDir).lexically_normal().string();
    } else if (installed) {
        // UserFolder may leave the folder empty and explain why in `note`.
        folder = TDataFolder::UserFolder(xdgDataHome, home, note);
    }
    // The three outcomes of an empty folder: a note turns writing off; no note leaves the checkout
    // writing in place.
    if (folder.empty()) {
        if (!note.empty()) {
            TDataFolder::TurnWritingOff();
            return note + "; the game runs but saves nothing";
        }
        // A checkout writes beside its own files, as always.
        return std::string();
    }
    // Read from even when it cannot be written: settings and savegames already there are kept.
    TDataFolder::Use(folder);
    std::string problem;
    // Default settings are offered only when a game tree was found; a failed Prepare keeps the
    // folder for reading but turns writing off.
    if (!TDataFolder::Prepare(folder, tree.empty() ? std::string() : TDataFolder::DEFAULT_SETTINGS,
                              problem)) {
        TDataFolder::TurnWritingOff();
        return (note.empty() ? std::string() : note + "; ") + problem + "; the game runs but saves nothing";
    }
    // On success the line is the user folder's note, or "" when there is none.
    return note;
}

bool TMain::ShowsNothing(const std::string& videoDriver) {
    return videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev";
}

// For example, {"--play", "--record", "r.txt", "--seed", "5"} gives {"--play", "--seed", "5"}.
std::vector<std::string> TMain::RecordedSwitches(const std::vector<std::string>& args) {
    std::vector<std::string> kept;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--record") {
            // The value after "--record" is skipped as well; a trailing "--record" moves `i` past
            // the end, and the loop stops.
            i += 1;
            continue;
        }
        if (args[i].rfind("--record=", 0) == 0) {
            continue;
        }
        kept.push_back(args[i]);
    }
    return kept;
}

bool TMain::ReplayOptions(const TAppOptions& given, const TReplayPlayer& player, TAppOptions& replayed,
                          std::string& error) {
    std::string why;
    // The recorded switches are parsed as if typed, so a recording replays the session it came
    // from.
    if (!replayed.Parse(player.Header().switches, why)) {
        error = "--replay: \"" + given.replay + "\": its switches are refused: " + why;
        return false;
    }
    // A recording whose switches would replay, record, or only print help or the version is
    // refused.
    if (!replayed.replay.empty() || !replayed.record.empty() || replayed.help || replayed.version) {
        error = "--replay: \"" + given.replay + "\": its switches are not those of a played session";
        return false;
    }
    // Only these fields come from the replay's own command line; everything else stays as
    // recorded.
    replayed.replay = given.replay;
    replayed.headless = given.headless;
    replayed.updateChecks = given.updateChecks;
    // Read and written where the game was started, whatever folder it changes to.
    std::error_code code;
    replayed.frame =
        given.frame.empty() ? given.frame : std::filesystem::absolute(given.frame, code).string();
    replayed.updateFrame = given.updateFrame;
    // The recording's own folder is not the replay's: the embedded files go to a fresh one.
    replayed.dataDir = given.dataDir;
    if (given.headless) {
        replayed.audio = "null";
    }
    return true;
}

std::string TMain::MakeScratchFolder() {
    std::error_code code;
    const std::string pattern =
        (std::filesystem::temp_directory_path(code) / "orbivane-replay-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        return std::string();
    }
    return std::string(name.data());
}

void TMain::RemoveScratchFolder(const std::string& folder) {
    if (!folder.empty()) {
        std::error_code code;
        // Errors are ignored; an empty name removes nothing.
        std::filesystem::remove_all(folder, code);
    }
}

std::string TMain::WindowTitle() {
    return "Orbivane " + VersionText();
}

// The exit status is 0 after help or version, 2 for refused switches, files or maps, 1 for a
// missing display or an exception, and otherwise the replay's status or 0.
int TMain::Run(int argc, char** argv) {
    try {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i) {
            args.emplace_back(argv[i]);
        }
        // The options are held by a shared pointer because a replay replaces them and the prepare
        // and end callbacks keep them alive.
        auto options = std::make_shared<TAppOptions>();
        std::string error;
        if (!options->Parse(args, error)) {
            std::fprintf(stderr, "orbivane: %s\n", error.c_str());
            return 2;
        }
        // The build stamp is registered before --version, because the version text is made from
        // it.
        TIncBin::Register("source/version.txt", GetEmbeddedBuildStamp());
        if (options->help) {
            std::fputs(options->HelpText().c_str(), stdout);
            return 0;
        }
        if (options->version) {
            std::printf("%s\n", WindowTitle().c_str());
            return 0;
        }
        // A recorded session: the file is opened (or refused) before anything else.
        std::shared_ptr<TInputRecorder> recorder;
        std::shared_ptr<TReplayPlayer> player;
        std::string scratchFolder;
        if (!options->record.empty()) {
            recorder = std::make_shared<TInputRecorder>();
            if (!recorder->Open(options->record, error)) {
                std::fprintf(stderr, "orbivane: %s\n", error.c_str());
                return 2;
            }
        }
        // The recorded switches come from the real command line, before a replay replaces `args`.
        std::vector<std::string> recordedSwitches = RecordedSwitches(args);
        if (!options->replay.empty()) {
            player = std::make_shared<TReplayPlayer>();
            auto replayed = std::make_shared<TAppOptions>();
            if (!player->Open(options->replay, error) ||
                !ReplayOptions(*options, *player, *replayed, error)) {
                std::fprintf(stderr, "orbivane: %s\n", error.c_str());
                return 2;
            }
            // A different version only gives a warning; the replay still runs.
            if (player->Header().version != VersionText()) {
                std::fprintf(
                    stderr, "orbivane: --replay: \"%s\" was recorded by %s, this is %s: played anyway\n",
                    options->replay.c_str(), player->Header().version.c_str(), VersionText().c_str());
            }
            // Without --data-dir, the recorded files go to a fresh scratch folder.
            if (replayed->dataDir.empty()) {
                scratchFolder = MakeScratchFolder();
                replayed->dataDir = scratchFolder;
            }
            // The platform is later given the recorded switches rather than the replay's own.
            args = player->Header().switches;
            options = replayed;
            if (!options->frame.empty()) {
                ReplayFrame::Prepare();
            }
        }
        std::error_code cwdError;
        const std::string workingDir = std::filesystem::current_path(cwdError).string();
        // On failure, read_symlink gives an empty path, and so the program directory is empty too.
        const std::string programDir =
            std::filesystem::read_symlink("/proc/self/exe", cwdError).parent_path().string();
        const std::string folderLine = ChooseFolders(*options, workingDir, programDir,
                                                     std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!folderLine.empty()) {
            std::fprintf(stderr, "orbivane: %s\n", folderLine.c_str());
        }
        std::string filesError;
        // ChooseFolders may have just written default settings into the scratch folder; they are
        // removed before the recorded files are put in place.
        if (!scratchFolder.empty()) {
            // The replay's folder holds the recorded files only: no default settings the recording did not
            // read.
            std::error_code removeError;
            std::filesystem::remove(TDataFolder::Path(TDataFolder::SETTINGS), removeError);
        }
        // The scratch folder is removed again when the recorded files cannot be prepared.
        if (player && !player->PrepareFiles(filesError)) {
            std::fprintf(stderr, "orbivane: %s\n", filesError.c_str());
            RemoveScratchFolder(scratchFolder);
            return 2;
        }
        TLogger::Initialize();
        if (!folderLine.empty()) {
            // The folder line, already printed to stderr, is logged as well now that the logger is
            // initialized.
            TLogger::Log("TMain.Run", folderLine, LOG_LOADING | LOG_WARNING);
        }
        TLogger::Log("TMain.Run",
                     "Game files in \"" + std::filesystem::current_path(cwdError).string() +
                         "\", player's files in \"" +
                         (TDataFolder::Folder().empty() ? std::string(".") : TDataFolder::Folder()) + "\"" +
                         (TDataFolder::WritingAllowed() ? "" : " (nothing is written)"),
                     LOG_LOADING | LOG_INFO);
        if (options->headless) {
            SetPlatform(std::make_unique<TNullPlatform>());
        } else {
            SetPlatform(std::make_unique<TSDLPlatform>());
        }
        Platform().appArgs = args;
        // In headless mode the driver is reported as "none" without asking the platform.
        const std::string driver = options->headless ? std::string("none") : Platform().VideoDriver();
        TLogger::Log("TMain.Run", "Video driver: " + (driver.empty() ? std::string("none") : driver),
                     LOG_LOADING | LOG_INFO);
        const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
        // Run refuses to start only when the driver shows nothing and SDL_VIDEODRIVER was not set
        // to a non-empty value.
        if (!options->headless && ShowsNothing(driver) && !(askedDriver && *askedDriver)) {
            const std::string line = "no display found (DISPLAY and WAYLAND_DISPLAY are not set or cannot be "
                                     "opened); set SDL_VIDEODRIVER=" +
                                     driver + " to run without one";
            TLogger::Log("TMain.Run", line, LOG_LOADING | LOG_ERROR);
            std::fprintf(stderr, "orbivane: %s\n", line.c_str());
            return 1;
        }
        if (!CheckCommandLineMatch(*options, error)) {
            std::fprintf(stderr, "orbivane: %s\n", error.c_str());
            return 2;
        }
        if (!options->audio.empty()) {
            TSoundManager::SetAudioEngine(options->audio);
        }
        // A recorded session holds the clocks from their start on, so the
        // start-up reads the same moment when it is played again.
        if (player) {
            // A replay restarts the clocks from the recorded reading; a recording starts from the
            // platform's current time, which is stored in the header below.
            Time::InitializeFrom(player->Header().clock);
        } else if (recorder) {
            Time::InitializeFrom(Platform().MilliSecs());
        } else {
            Time::Initialize();
        }
        // Random and skirmish galaxies draw from wherever the generator
        // stands, so it is seeded once here; map games seed it themselves.
        const int32_t startupSeed = player ? player->Header().seed : StartupSeed(options->seed);
        // A replay uses the recorded start-up seed, so its random galaxy matches the recorded one.
        SeedRand(startupSeed);
        if (player) {
            Platform().SeedRandom(player->Header().random);
            SetInputSource(player);
        } else if (recorder) {
            TReplayHeader header;
            header.version = VersionText();
            header.switches = recordedSwitches;
            header.seed = startupSeed;
            // The platform's generator gets a fresh value that is kept in the header, so a replay
            // can seed it identically.
            header.random = std::random_device{}();
            // The header reads the clock only after Time has been initialized above.
            header.clock = Time::StartReading();
            Platform().SeedRandom(header.random);
            recorder->Start(header);
            SetInputSource(recorder);
        }
        TGameColorCollection::alternatePalettes = 1;
        titleScreen = CreateTitleScreen();
        // The four toast corners and the game's toast defaults.
        GameToasts::CreateSpawnPoints();
        auto app = std::make_shared<TMyApp>();
        // The application outlives the prepare step, so its raw pointer is captured; the options
        // shared pointer keeps them alive too.
        app->_customPrepareFunction = [app = app.get(), options] { GamePrepare(*app, *options); };
        app->Init(30, 30, 60);
        app->SetTitle(WindowTitle());
        int status = 0;
        // With a replay, the player drives the application instead of app->Run.
        if (player) {
            if (!options->frame.empty()) {
                player->atEnd = [app = app.get(), options] {
                    return ReplayFrame::Finish(*app, options->frame, options->updateFrame != 0);
                };
            }
            // A frame to compare is drawn as fast as it can be, in a window nobody sees.
            const bool paced = !options->headless && options->frame.empty();
            // The update checks compare against the recording's checksums only when
            // --update-checks was given.
            status = player->Play(*app, paced, options->updateChecks != 0);
        } else {
            app->Run();
        }
        if (recorder) {
            // Finish is called after the run ends, so the closing checksum covers the whole
            // session; stdout is flushed so the line is not lost.
            std::printf("%s\n", recorder->Finish().c_str());
            std::fflush(stdout);
        }
        // The input source is released before sound and graphics are shut down.
        SetInputSource(nullptr);
        TSoundManager::Shutdown();
        Platform().CloseGraphics();
        // A scratch folder is kept only after a mismatch, so the replayed files can be looked at;
        // otherwise it is removed, and an empty name does nothing.
        if (status != TReplayPlayer::MISMATCH) {
            RemoveScratchFolder(scratchFolder);
        } else if (!scratchFolder.empty()) {
            std::fprintf(stderr, "orbivane: the replayed session's files are kept in \"%s\"\n",
                         scratchFolder.c_str());
        }
        return status;
    } catch (const std::exception& error) {
        // Sound is shut down on this path as well before the message and exit status 1.
        TSoundManager::Shutdown();
        std::fprintf(stderr, "Orbivane cannot continue: %s\n", error.what());
        return 1;
    }
}
