#include "GoldenScenes.h"

#include "GalleryScenes.h"
#include "MenuScenes.h"
#include "TextScenes.h"
#include "ToastScenes.h"
#include "WindowScenes.h"

#include "app/TMain.h"
#include "framework/base/Random.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TVec2D.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TAssets.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sound/TSoundManager.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/Time.h"
#include "game/hud/MatchScreen.h"
#include "game/hud/THud.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/view/MatchView.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

#include <cstdio>
#include <string>

namespace {

// The sixteen colours of the base palette as a row of swatches, with their
// alternation partners below: the first thing to change when a palette is off.
void DrawPalette() {
    TGameColorCollection& colors = GameColorCollection();
    for (size_t i = 0; i < colors.basePalette.size(); ++i) {
        const TGameColor& color = *colors.basePalette[i];
        Platform().SetColor(color.r, color.g, color.b);
        Platform().DrawRect(static_cast<float>(8 + i * 19), 8.0f, 17.0f, 40.0f);
    }
}

// The frames of buttons, message windows, toasts and input fields, each
// stretched to three sizes: corners keep their size, edges and centre
// stretch, the marker pixels never show.
void DrawNinePatches() {
    Platform().SetColor(255, 255, 255);
    Platform().SetAlpha(1.0f);
    const char* names[] = {"button", "messagewindow.bg", "toastmessage.normal", "gui.input"};
    const float sizes[][2] = {{12, 12}, {40, 24}, {90, 45}};
    float y = 6;
    for (const char* name : names) {
        auto sprite = GetSpriteFromRegistry(name);
        float x = 6;
        for (const auto& size : sizes) {
            sprite->DrawArea(x, y, size[0], size[1]);
            x += size[0] + 10;
        }
        y += 49;
    }
}

// Every race's planet as the match draws it (centred on its position).
void DrawPlanets() {
    Platform().SetColor(255, 255, 255);
    Platform().SetAlpha(1.0f);
    for (int race = 0; race <= 6; ++race) {
        GetSpriteFromRegistry("planet." + std::to_string(race))
            ->Draw(static_cast<float>(30 + race * 40), 100.0f, -1, ALIGN_CENTER_CENTER.get(), 1.0f);
    }
}

// The opening of the watched match of seed 7 with four players: planets of
// two races and neutral ones in view, their populations and one planet
// hovered. The hover frame's marks crawl with the application clock, which
// is started afresh just before drawing, so the picture shows their first
// phase.
void DrawHoveredPlanet() {
    const auto session = TMain::SetUpObservedMatch(7, 4);
    session->selection.hoveredID = session->Match().space->planets[0]->ID;
    Time::Initialize();
    MatchView::DrawSpace(session->Match(), &session->selection);
}

// The paused match with the HUD complete (see PreparePausedMatch).
void DrawHud() {
    MatchScreen::Render(*PreparePausedMatch());
}

// A large galaxy seen through the playfield scrolled into its middle, with
// the HUD: planets and crafts lie across every edge of the view and most of
// them far outside it.
void DrawLargeGalaxyView() {
    PreparePausedMatch();
    const auto match = MatchState::BeginSetUp(5, Time::MilliSecsLong());
    MatchState::SetUpStressGalaxy(*match, -1, 300, 1200, 900);
    MatchState::GiveComputerPlayers(*match);
    const auto session = GameScreens::BeginMatch(match);
    MessageWindows().Reset();
    match->clock.paused = 1;
    TSpace* space = match->space.get();
    TRandom& random = match->random;
    const int32_t count = static_cast<int32_t>(space->planets.size());
    for (int32_t i = 0; i < 4000; ++i) {
        const auto& source = space->planets[static_cast<size_t>(random.Range(0, count - 1))];
        source->SpawnShip(*match, space->planets[static_cast<size_t>(random.Range(0, count - 1))]->ID);
    }
    // Strewn over the whole field, as on their way.
    for (const auto& entry : space->ships) {
        entry.second->position->Init(static_cast<float>(random.Range(0, space->width)),
                                     static_cast<float>(random.Range(0, space->height)));
    }
    space->ScrollViewTo(500.0f, 380.0f);
    THud& hud = *session->hud;
    hud.Update(*session);
    // The info panel's doors fully open, as in the paused match.
    while (hud.sliderDirection != 0) {
        hud.Render(*session);
    }
    Platform().Cls();
    Time::Initialize();
    MatchScreen::Render(*session);
}

} // namespace

std::shared_ptr<TMatchSession> PreparePausedMatch() {
    MessageWindows().Reset();
    MouseManager() = TMouseManager();
    const auto session = TMain::SetUpObservedMatch(7, 4);
    // The start opens the level start window; the HUD is seen without it.
    MessageWindows().Reset();
    session->Match().clock.paused = 1;
    THud& hud = *session->hud;
    hud.Update(*session); // the minimap learns the playfield's size
    while (hud.sliderDirection != 0) {
        hud.Render(*session);
    }
    Platform().Cls();
    Time::Initialize();
    return session;
}

const std::vector<TGoldenScene>& GoldenScenes() {
    static const std::vector<TGoldenScene> scenes = [] {
        std::vector<TGoldenScene> all = {
            {"palette", DrawPalette},
            {"ninepatch", DrawNinePatches},
            {"planets", DrawPlanets},
            {"hovered_planet", DrawHoveredPlanet},
        };
        AppendTextScenes(all);
        all.push_back({"hud", DrawHud});
        all.push_back({"large_galaxy_view", DrawLargeGalaxyView});
        AppendGalleryScenes(all);
        AppendMenuScenes(all);
        AppendWindowScenes(all);
        AppendToastScenes(all);
        return all;
    }();
    return scenes;
}

bool PrepareGoldenResources() {
    // Sounds load with the asset tree; the mixer runs without a device.
    TSoundManager::SetAudioEngine("NULL");
    TAssets::GetInstance();
    TMain::PrepareDrawing();
    const int32_t failed = TRegistryUnloadedResourceCollection::GetInstance().GetFailedCount();
    if (failed != 0) {
        std::fprintf(stderr, "orbivane-golden: %d assets failed to load\n", failed);
        return false;
    }
    if (!GetBitmapFontManager().baseFont) {
        std::fprintf(stderr, "orbivane-golden: the fonts of the asset tree did not load\n");
        return false;
    }
    return true;
}
