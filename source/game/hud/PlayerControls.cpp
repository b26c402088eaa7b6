/*
 * Turns the human's mouse into selection changes and orders. Update finds the hovered planet and
 * grows or closes a rubber band kept in the game's groupSelectionArea in space coordinates. It
 * hands left clicks on planets to ClickPlanet, which selects, deselects or sends ships at the
 * fleet share. Render draws the band clipped to the playfield.
 */
#include "game/hud/PlayerControls.h"

#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "game/GameSounds.h"
#include "game/hud/FleetShare.h"
#include "game/hud/TMatchSession.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TOrder.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/view/MatchView.h"
#include "platform/TPlatform.h"

namespace {

// A left press on a planet: deselect, extend, replace, or send ships.
void ClickPlanet(TMatchSession& session, const std::shared_ptr<TPlanet>& planet) {
    TMatch& match = session.Match();
    const TGame& game = *match.game;
    TSelection& selection = session.selection;
    // A click on a planet that is already selected only removes it, whatever the modifier keys.
    if (selection.IsSelected(planet->ID)) {
        session.Deselect(planet->ID);
        return;
    }
    const bool ctrl = KeyManager().isDown(KEY_LCONTROL) || KeyManager().isDown(KEY_RCONTROL);
    const auto first = selection.Empty() ? nullptr : match.space->GetPlanet(selection.planetIDs.front());
    const bool ownSelection = first && first->ownerID == game.playerID;
    const bool ownTarget = planet->ownerID == game.playerID;
    // Ctrl adds an own planet to an own selection, even while paused. Otherwise a foreign or empty
    // selection, or any click while paused, is replaced by this planet alone. An own selection
    // sends ships to the clicked planet, whoever owns it, unless there is no player or that player
    // only observes.
    if (ctrl && ownTarget && ownSelection) {
        session.Select(planet->ID);
    } else if (!ownSelection || match.clock.paused != 0) {
        session.DeselectAll();
        session.Select(planet->ID);
    } else if (const auto player = game.GetPlayer(-1); player && !player->isObserving) {
        match.Issue(TOrder::Send(player->playerID, selection.planetIDs, planet->ID,
                                 static_cast<float>(FleetShare::Current())));
        GameSounds::Play("ship_start");
    }
}

} // namespace

namespace PlayerControls {

void Update(TMatchSession& session) {
    TMatch& match = session.Match();
    TSpace* space = match.space.get();
    if (!space) {
        return;
    }
    TGame& game = *match.game;
    TMouseManager& mouse = MouseManager();
    const TVec2D pointer(mouse.x, mouse.y);
    const bool inSpace = space->screenArea && space->screenArea->ContainsXY(pointer.x, pointer.y);
    if (mouse.isHit(2) && inSpace) {
        session.DeselectAll();
    }
    FleetShare::Update(inSpace);
    const auto local = space->ScreenPosToLocal(pointer);
    const bool ctrl = KeyManager().isDown(KEY_LCONTROL) || KeyManager().isDown(KEY_RCONTROL);
    std::shared_ptr<TPlanet> hovered;
    // Cleared every update, so it is 0 when nothing is under the pointer. Only the first planet in
    // list order whose area holds the point counts.
    session.selection.hoveredID = 0;
    for (const auto& planet : space->planets) {
        if (planet && planet->Area().ContainsXY(local->x, local->y)) {
            session.selection.hoveredID = planet->ID;
            hovered = planet;
            break;
        }
    }
    auto& band = game.groupSelectionArea;
    // The band closes on the first update with button 1 up inside the playfield. Without Ctrl it
    // replaces the selection and with Ctrl it adds to it; then the button is reset and the band
    // dropped.
    if (band && inSpace && !mouse.isDown(1)) {
        if (!ctrl) {
            session.DeselectAll();
        }
        // A band dragged up or left has a negative size. From a start at (50, 40) with the pointer
        // at (30, 20), the size is -20 by -20, and the normalised copy is 20 by 20 at (30, 20).
        auto rect = band->Copy();
        rect->MakeDimensionsPositive();
        session.SelectInRect(*rect, game.playerID);
        mouse.ResetKey(1);
        band.reset();
    } else if (mouse.isDown(1)) {
        if (band) {
            // The start corner stays fixed while the size follows the pointer.
            band->SetXYWH(band->GetX(), band->GetY(), local->x - band->GetX(), local->y - band->GetY());
        } else if (inSpace) {
            band = std::make_shared<TRectangle>(local->x, local->y, 1, 1);
        }
    }
    if (mouse.isHit(1) && hovered && inSpace) {
        ClickPlanet(session, hovered);
        mouse.ResetKey(1);
    }
}

void Render(const TMatchSession& session) {
    const TSpace* space = session.Match().space.get();
    const auto& band = session.Match().game->groupSelectionArea;
    if (!space || !band) {
        return;
    }
    TPlatform& platform = Platform();
    int vx = 0, vy = 0, vw = 0, vh = 0;
    // The viewport is saved and restored around the frame so only the frame is clipped to the
    // playfield.
    platform.GetViewport(vx, vy, vw, vh);
    if (space->screenArea) {
        platform.SetViewport(space->screenArea->GetIntX(), space->screenArea->GetIntY(),
                             space->screenArea->GetIntW(), space->screenArea->GetIntH());
    }
    const auto corner = space->LocalPosToScreen(TVec2D(band->GetX(), band->GetY()));
    TRectangle rect(corner->x, corner->y, band->GetW(), band->GetH());
    rect.MakeDimensionsPositive();
    const MatchView::FrameColours& frames = MatchView::Frames();
    MatchView::DrawFrame(rect.GetX(), rect.GetY(), rect.GetW(), rect.GetH(), frames.selection1,
                         frames.selection2);
    if (space->screenArea) {
        platform.SetViewport(vx, vy, vw, vh);
    }
}

} // namespace PlayerControls
