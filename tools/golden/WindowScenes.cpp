/*
 * Draws one message window per scene over the paused match. DrawOver prepares the match afresh,
 * lets a callback open a window, sets every open window to the "ingame" screen, renders the match
 * screen and closes all windows again. The helpers make each window's content repeatable. The
 * level start window is stepped a fixed number of times on a freshly set timer. The load window
 * gets fixture slot summaries in place of files. The settings window opens under temporarily
 * changed config values. The end-of-map windows open while the game briefly poses as a campaign
 * map. Every temporary change is undone before drawing.
 */
#include "WindowScenes.h"

#include "framework/data/TData.h"
#include "framework/settings/TGameConfig.h"
#include "framework/time/TDeltaTimer.h"
#include "game/hud/MatchScreen.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/windows/TMessageWindow.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_LevelStart.h"
#include "game/windows/TMessageWindow_LoadOrSaveGameMenu.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// The paused match with one window opened by `open` as on the in-game
// screen, drawn as that screen draws it; no window is left open afterwards.
using Session = std::shared_ptr<TMatchSession>;

void DrawOver(const std::function<void(const Session&)>& open) {
    const Session session = PreparePausedMatch();
    open(session);
    // Each window's screenLimit is set to "ingame" so that it is drawn on the in-game screen that
    // MatchScreen renders.
    for (const auto& window : MessageWindows().windows) {
        window->screenLimit = "ingame";
    }
    MatchScreen::Render(*session);
    MessageWindows().Reset();
}

// The level start window after `updates` updates of 1/30 s.
void LevelStartAfter(const Session& session, int32_t updates) {
    // The timer is set again so earlier scenes cannot change how far the updates go: 20 steps of
    // 1/30 s are about 0.67 s, and 100 steps are about 3.3 s.
    TDeltaTimer::GetInstance().Init(30, -1, 60);
    MessageWindows().OpenLevelStartWindow(session);
    const auto window = MessageWindows().Find<TMessageWindow_LevelStart>();
    // No update runs when the window is not found.
    for (int32_t i = 0; i < updates && window; ++i) {
        window->Update();
    }
}

// Builds a slot summary holding only the map name, the player name and the save time, as strings.
std::shared_ptr<TData> Summary(const std::string& map, const std::string& player, const std::string& time) {
    auto summary = std::make_shared<TData>();
    summary->AddString("map_name", map);
    summary->AddString("player_name", player);
    summary->AddString("savegame_time", time);
    return summary;
}

// Slots 1 and 3 used, slot 2 empty, slot 3 selected; the files of the
// working directory play no part.
void OpenFixtureSlots(const Session& session) {
    MessageWindows().OpenLoadMenu(session, -1);
    const auto window = MessageWindows().Find<TMessageWindow_LoadOrSaveGameMenu>();
    // The summaries are replaced after the menu opened, so whatever it read from disk is
    // overwritten; nullptr makes slot 2 empty, and the third entry's long name tests fitting.
    window->slotSummaries = {
        Summary("First Light", "Ayla", "2026-12-13 14:05:00"), nullptr,
        Summary("A map name far too long to fit into its slot", "Bren", "2026-12-13 14:06:30")};
    // The index is zero-based, so 2 selects the third slot.
    window->slotSelected = 2;
}

// Effects at 50 %, music muted, 960 x 600 in full screen.
void OpenSettings(const Session& session) {
    TGameConfig& config = GameConfig();
    // A copy of the whole config is restored right after opening. The picture therefore shows the
    // values the window took when it opened, and later scenes see the config unchanged.
    const TGameConfig saved = config;
    config.volumeSFX = 50;
    config.volumeMusic = 0;
    config.screenWidth = 960;
    config.screenHeight = 600;
    config.fullscreen = 1;
    MessageWindows().OpenSettings(session, -1);
    config = saved;
}

// The end of a campaign map: the won window with "Continue Campaign", or
// the lost window with "Try again" (a map to start once more).
void OpenEndOfMap(const Session& session, bool won) {
    TGame& game = *session->Match().game;
    // The game type and map GUID are saved and put back after opening, so the game poses as the
    // "first-light" campaign map only while the window is made.
    const int32_t gameType = game.gameType;
    const std::string mapGUID = game.mapGUID;
    game.gameType = TGame::GAMETYPE_CAMPAIGN;
    game.mapGUID = "first-light";
    if (won) {
        MessageWindows().OpenGameWonWindow(session, -1);
    } else {
        MessageWindows().OpenGameLostWindow(session, -1);
    }
    game.gameType = gameType;
    game.mapGUID = mapGUID;
}

} // namespace

// Each scene wraps DrawOver in a lambda; the names are the stored file names.
void AppendWindowScenes(std::vector<TGoldenScene>& scenes) {
    scenes.push_back({"window_level_start_shuffling",
                      [] { DrawOver([](const Session& session) { LevelStartAfter(session, 20); }); }});
    scenes.push_back({"window_level_start_settled",
                      [] { DrawOver([](const Session& session) { LevelStartAfter(session, 100); }); }});
    scenes.push_back({"window_ingame_menu", [] {
                          DrawOver([](const Session& session) { MessageWindows().OpenIngameMenu(session); });
                      }});
    scenes.push_back({"window_slots", [] { DrawOver(OpenFixtureSlots); }});
    scenes.push_back({"window_message", [] {
                          DrawOver([](const Session& session) {
                              // The numbers place the window box; the markup here uses palette
                              // numbers where the text scene gave r,g,b.
                              MessageWindows().OpenSimpleMessage(
                                  session, 15, 16, 229, 168, "ingame", "Incoming",
                                  "The |color=7|rebels|/color| gather at the rim.\nHold |color=4|your "
                                  "planets|/color| until the fleet arrives.");
                          });
                      }});
    scenes.push_back(
        {"window_upgrade",
         [] { DrawOver([](const Session& session) { MessageWindows().OpenUpgradeWindow(session); }); }});
    scenes.push_back({"window_settings", [] { DrawOver(OpenSettings); }});
    scenes.push_back(
        {"window_won", [] { DrawOver([](const Session& session) { OpenEndOfMap(session, true); }); }});
    scenes.push_back(
        {"window_lost", [] { DrawOver([](const Session& session) { OpenEndOfMap(session, false); }); }});
}
