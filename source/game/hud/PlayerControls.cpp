#include "game/hud/PlayerControls.h"

#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "game/TGameHooks.h"
#include "game/hud/FleetShare.h"
#include "game/hud/THud.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

namespace {

// A left press on a planet: deselect, extend, replace, or send ships.
void ClickPlanet(TSpace& space, const std::shared_ptr<TPlanet>& planet) {
    TGame& game = Game();
    if (space.IsSelectedPlanet(planet->ID)) {
        space.DeselectPlanet(planet->ID);
        return;
    }
    const bool ctrl = KeyManager().isDown(KEY_LCONTROL) || KeyManager().isDown(KEY_RCONTROL);
    const auto& first = space.selectedPlanets.empty() ? nullptr : space.selectedPlanets.front();
    const bool ownSelection = first && first->ownerID == game.playerID;
    const bool ownTarget = planet->ownerID == game.playerID;
    if (ctrl && ownTarget && ownSelection) {
        space.AddSelectedPlanet(planet);
    } else if (!ownSelection || game.IsPaused()) {
        space.DeselectPlanets();
        space.AddSelectedPlanet(planet);
    } else if (const auto player = game.GetPlayer(-1); player && !player->isObserving) {
        player->SpawnShareFromPlanets(space.selectedPlanets, planet->ID, FleetShare::Current());
        if (const auto& play = GameHooks().playSound) {
            play("ship_start");
        }
    }
}

} // namespace

namespace PlayerControls {

void Update() {
    TSpace* space = Space();
    if (!space) {
        return;
    }
    TGame& game = Game();
    TMouseManager& mouse = MouseManager();
    const TVec2D pointer(mouse.x, mouse.y);
    const bool inSpace = space->screenArea && space->screenArea->ContainsXY(pointer.x, pointer.y);
    if (mouse.isHit(2) && inSpace) {
        space->DeselectPlanets();
    }
    FleetShare::Update(inSpace);
    const auto local = space->ScreenPosToLocal(pointer);
    const bool ctrl = KeyManager().isDown(KEY_LCONTROL) || KeyManager().isDown(KEY_RCONTROL);
    std::shared_ptr<TPlanet> hovered;
    for (const auto& planet : space->planets) {
        if (planet) {
            planet->SetHovered(0);
        }
    }
    for (const auto& planet : space->planets) {
        if (planet && planet->GetArea()->ContainsXY(local->x, local->y)) {
            planet->SetHovered(1);
            hovered = planet;
            break;
        }
    }
    auto& band = game.groupSelectionArea;
    if (band && inSpace && !mouse.isDown(1)) {
        if (!ctrl) {
            space->DeselectPlanets();
        }
        auto rect = band->Copy();
        rect->MakeDimensionsPositive();
        space->AddSelectedPlanets(rect.get(), game.playerID);
        mouse.ResetKey(1);
        band.reset();
    } else if (mouse.isDown(1)) {
        if (band) {
            band->SetXYWH(band->GetX(), band->GetY(), local->x - band->GetX(), local->y - band->GetY());
        } else if (inSpace) {
            band = std::make_shared<TRectangle>(local->x, local->y, 1, 1);
        }
    }
    if (mouse.isHit(1) && hovered && inSpace) {
        ClickPlanet(*space, hovered);
        mouse.ResetKey(1);
    }
}

void Render() {
    const TSpace* space = Space();
    const auto& band = Game().groupSelectionArea;
    if (!space || !band) {
        return;
    }
    TPlatform& platform = Platform();
    int vx = 0, vy = 0, vw = 0, vh = 0;
    platform.GetViewport(vx, vy, vw, vh);
    if (space->screenArea) {
        platform.SetViewport(space->screenArea->GetIntX(), space->screenArea->GetIntY(),
                             space->screenArea->GetIntW(), space->screenArea->GetIntH());
    }
    const auto corner = space->LocalPosToScreen(TVec2D(band->GetX(), band->GetY()));
    TRectangle rect(corner->x, corner->y, band->GetW(), band->GetH());
    rect.MakeDimensionsPositive();
    TPlanet::RenderFrame(rect.GetX(), rect.GetY(), rect.GetW(), rect.GetH(), TGame::selectionRectCol1.get(),
                         TGame::selectionRectCol2.get());
    if (space->screenArea) {
        platform.SetViewport(vx, vy, vw, vh);
    }
}

void InstallHooks() {
    TGameHooks& hooks = GameHooks();
    hooks.openSlider = [](int32_t restart) { Hud().OpenSlider(restart); };
    hooks.closeSlider = [](int32_t restart) { Hud().CloseSlider(restart); };
    hooks.hasOpenModalWindow = [] { return Hud().HasOpenModalWindow() != 0; };
    hooks.updatePlayerControls = [] { Update(); };
    hooks.renderPlayerControls = [] { Render(); };
    hooks.resetHud = [] { Hud().Reset(); };
    // The level-start, won and lost windows and the maps' messages.
    TMessageWindowCollection::InstallHooks();
}

} // namespace PlayerControls
