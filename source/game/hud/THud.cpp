/*
 * The in-game HUD. Update runs the minimap, edge scrolling, the pause key and clicks on the
 * missile, upgrade and menu buttons. Render moves the slider doors and draws slots, frame sprites,
 * minimap, buttons, title, bars and clock in that order. The selection totals and title are fields
 * filled during Render, so Update's missile check reads the totals from the last frame that
 * counted them. FindProblem vets a loaded HUD's numbers.
 */
#include "game/hud/THud.h"

#include "framework/base/TNumber.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/Time.h"
#include "game/hud/TMatchSession.h"
#include "game/hud/TMinimap.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TOrder.h"
#include "game/savegame/GameStateCheck.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/time/GameTime.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(THud, [](TClassBuilder<THud>& c) {
    c.Field("minimap", &THud::minimap);
    c.Field("sliderOpenPercentage", &THud::sliderOpenPercentage);
    c.Field("sliderDirection", &THud::sliderDirection);
    c.Field("popCount", &THud::popCount);
    c.Field("rpCount", &THud::rpCount);
    c.Field("missileCount", &THud::missileCount);
    c.Field("missileLimit", &THud::missileLimit);
    c.Field("selectionTitle", &THud::selectionTitle);
    // Not saved; drawText and renderClock fetch the small font again when it is empty.
    c.Field("font", &THud::font, FIELD_NOSAVE);
})

namespace {

// Screen rectangles in HUD pixels. The upgrade button's hit and hover rectangles differ by one
// pixel in x, as do the menu row's hit and draw x.
const TRectangle MISSILE_BUTTON(301, 126, 15, 12);
const TRectangle UPGRADE_BUTTON_HIT(271, 141, 40, 17);
const TRectangle UPGRADE_BUTTON_HOVER(270, 141, 40, 17);
constexpr float MENU_ROW_HIT_X = 263.0f;
constexpr float MENU_ROW_DRAW_X = 262.0f;
constexpr float MENU_ROW_Y = 181.0f;
// At 0.02 per rendered frame, the doors go from shut to fully open in 50 frames.
constexpr float DOOR_STEP = 0.02f;
// A pointer within 10 pixels of a playfield edge scrolls the view by 2 per update.
constexpr int32_t EDGE = 10;
constexpr float EDGE_SCROLL = 2.0f;

TVec2D Pointer() {
    const TMouseManager& mouse = MouseManager();
    return mouse.currentPos ? *mouse.currentPos : TVec2D(mouse.x, mouse.y);
}

bool PointerIn(const TRectangle& rect) {
    const TVec2D p = Pointer();
    return rect.ContainsXY(p.x, p.y);
}

// The planet when exactly one is selected and it is the human's.
std::shared_ptr<TPlanet> SingleOwnSelection(const TMatchSession& session) {
    const TMatch& match = session.Match();
    if (!match.space || session.selection.planetIDs.size() != 1) {
        return nullptr;
    }
    const auto planet = match.space->GetPlanet(session.selection.planetIDs.front());
    return planet && planet->ownerID == match.game->playerID ? planet : nullptr;
}

void DrawSprite(const std::string& name, float x, float y) {
    if (const auto sprite = GetSpriteFromRegistry(name)) {
        sprite->Draw(x, y);
    }
}

void DrawSpriteClipped(const std::string& name, float x, float y, const TRectangle& clip) {
    if (const auto sprite = GetSpriteFromRegistry(name)) {
        sprite->DrawInArea(x, y, &clip);
    }
}

} // namespace

// Sets palette colour n; a negative or out-of-range n, or an empty slot, gives white.
void SetPaletteColor(int32_t n) {
    const auto& palette = GameColorCollection().basePalette;
    if (n >= 0 && static_cast<size_t>(n) < palette.size() && palette[static_cast<size_t>(n)]) {
        const auto& color = palette[static_cast<size_t>(n)];
        Platform().SetColor(color->r, color->g, color->b);
    } else {
        Platform().SetColor(255, 255, 255);
    }
}

THud::THud() : minimap(std::make_shared<TMinimap>()) {}

// Also resets the message windows, but leaves sliderDirection as it is.
int32_t THud::Reset() {
    minimap = std::make_shared<TMinimap>();
    sliderOpenPercentage = 0.0f;
    popCount = 0;
    rpCount = 0.0f;
    missileCount = 0;
    missileLimit = 0;
    MessageWindows().Reset();
    selectionTitle.clear();
    return 1;
}

int32_t THud::HasOpenModalWindow() {
    return MessageWindows().HasOpenModalWindow() ? 1 : 0;
}

// Direction 1 opens and -1 closes; Render stops the doors at 0 or 1. With restart the doors jump
// to the start point first, and without it they move on from where they are.
void THud::OpenSlider(int32_t restart) {
    sliderDirection = 1;
    if (restart) {
        sliderOpenPercentage = 0.0f;
    }
}

void THud::CloseSlider(int32_t restart) {
    sliderDirection = -1;
    if (restart) {
        sliderOpenPercentage = 1.0f;
    }
}

void THud::OpenIngameMenu(TMatchSession& session) {
    MessageWindows().OpenIngameMenu(session.shared_from_this());
}

void THud::OpenUpgradeWindow(TMatchSession& session) {
    MessageWindows().OpenUpgradeWindow(session.shared_from_this());
}

// Buttons sit in a row from x, each as wide as its ".normal" sprite plus a 2-pixel gap; a missing
// sprite counts as 0 wide. With widths 10 and 12, index 1 from x 263 is at 275 and 12 wide. An
// index past the row gives a 0 by 0 area at the starting x.
TRectangle THud::MenuButtonArea(size_t index, float x) {
    TRectangle area(x, MENU_ROW_Y, 0, 0);
    for (size_t i = 0; i < MENU_BUTTONS.size() && i <= index; ++i) {
        const auto sprite = GetSpriteFromRegistry(std::string(MENU_BUTTONS[i]) + ".normal");
        const float w = sprite ? static_cast<float>(sprite->GetWidth(false)) : 0.0f;
        const float h = sprite ? static_cast<float>(sprite->GetHeight(false)) : 0.0f;
        if (i == index) {
            area.Init(x, MENU_ROW_Y, w, h);
        }
        x += w + 2.0f;
    }
    return area;
}

// Returns an empty string when no check fails, otherwise a message naming the first failed check.
std::string THud::FindProblem(const TObject& record) {
    const auto* hud = dynamic_cast<const THud*>(&record);
    if (!hud) {
        return "the HUD is of another class";
    }
    if (!hud->minimap || !GameStateCheck::RectangleOk(hud->minimap->area.get())) {
        return "the HUD has no minimap";
    }
    const float limit = GameStateCheck::POSITION_LIMIT;
    for (const float number :
         {hud->sliderOpenPercentage, hud->rpCount, hud->minimap->scaleX, hud->minimap->scaleY,
          hud->minimap->spaceViewportScaleX, hud->minimap->spaceViewportScaleY}) {
        if (!GameStateCheck::Within(number, -limit, limit)) {
            return "a HUD value is out of range";
        }
    }
    return {};
}

// A worked case: 125 seconds gives "02:05", and 6005 seconds gives "00:05", since 100 minutes keep
// only "00".
std::string THud::ClockText(int64_t seconds) {
    // Two figures each: a leading zero below 10, else the last two. Past a
    // time limit the value is negative and shows as such ("00:0-5").
    const auto twoFigures = [](int64_t value) {
        const std::string text = std::to_string(value);
        return value < 10 ? "0" + text : text.substr(text.size() - 2);
    };
    return twoFigures(seconds / 60) + ":" + twoFigures(seconds % 60);
}

// Truncated, not rounded, and held to 0..20: 0.47 gives 9 and 1.3 gives 20.
int32_t THud::ResearchSegments(float percentage) {
    return std::clamp(TNumber::TruncInt(static_cast<double>(percentage) * 20.0), 0, 20);
}

int32_t THud::DominationSegments(float percentage) {
    return std::clamp(TNumber::TruncInt(static_cast<double>(percentage) * 10.0), 0, 10);
}

// With no limit the entry is always 1. With 59 or fewer seconds left, it alternates 10 and 1 every
// half second of app time, and in the minute before that, 7 and 1. With a limit of 300 and 250
// seconds gone, 50 are left, so it blinks in 10.
int32_t THud::ClockPaletteEntry(int32_t timeLimit, int64_t seconds, int64_t appMillis) {
    if (timeLimit <= 0) {
        return 1;
    }
    const int64_t left = timeLimit - seconds;
    const bool oddHalf = (appMillis / 500) % 2 == 1;
    if (left <= 59) {
        return oddHalf ? 10 : 1;
    }
    if (left <= 119) {
        return oddHalf ? 7 : 1;
    }
    return 1;
}

void THud::Update(TMatchSession& session) {
    TMatch& match = session.Match();
    if (minimap) {
        minimap->Update(match);
    }
    // With a modal window open, only the minimap updates; scrolling, pause and buttons wait.
    if (HasOpenModalWindow()) {
        return;
    }
    TSpace* space = match.space.get();
    const TGame& game = *match.game;
    TMouseManager& mouse = MouseManager();
    const TVec2D p = Pointer();
    // Edge scrolling: both axes can apply at once (corners scroll diagonally).
    if (space && space->screenArea && space->screenArea->ContainsXY(p.x, p.y)) {
        const TRectangle& a = *space->screenArea;
        if (p.x <= a.GetX() + EDGE) {
            space->ScrollView(-EDGE_SCROLL, 0.0f);
        }
        if (p.x >= a.GetX2() - EDGE) {
            space->ScrollView(EDGE_SCROLL, 0.0f);
        }
        if (p.y <= a.GetY() + EDGE) {
            space->ScrollView(0.0f, -EDGE_SCROLL);
        }
        if (p.y >= a.GetY2() - EDGE && p.y <= a.GetY2()) {
            space->ScrollView(0.0f, EDGE_SCROLL);
        }
    }
    if (KeyManager().isHit(KEY_SPACE)) {
        match.clock.paused = match.clock.paused ? 0 : 1;
    }
    if (mouse.isHit(1) && MISSILE_BUTTON.ContainsXY(p.x, p.y)) {
        const auto planet = SingleOwnSelection(session);
        const auto player = game.GetPlayer(-1);
        // Needs one own planet, the selection's counted limit unequal to the game's limit, and
        // research points. When the order is not given, the click is not reset here.
        if (planet && missileLimit != game.missilesPerPlanetLimit && player &&
            player->GetResearchPoints() > 0) {
            match.Issue(TOrder::Missile(game.playerID, planet->ID));
            mouse.ResetKey(1);
        }
    }
    if (mouse.isHit(1) && UPGRADE_BUTTON_HIT.ContainsXY(p.x, p.y)) {
        OpenUpgradeWindow(session);
        mouse.ResetKey(1);
    }
    // Button 0 pauses. Buttons 1 to 3 unpause and set the speed factor to their index. Any later
    // button opens the in-game menu.
    for (size_t i = 0; i < MENU_BUTTONS.size(); ++i) {
        if (!mouse.isHit(1) || !MenuButtonArea(i, MENU_ROW_HIT_X).ContainsXY(p.x, p.y)) {
            continue;
        }
        if (i == 0) {
            match.clock.paused = 1;
        } else if (i < 4) {
            match.clock.paused = 0;
            match.clock.speedFactor = static_cast<float>(i);
        } else {
            OpenIngameMenu(session);
        }
        mouse.ResetKey(1);
    }
}

// Draws in palette 15, with a copy in palette 0 one pixel lower underneath when shadow is set. A
// palette too short passes null colours.
void THud::drawText(const std::string& text, float x, float y, float w, float h, const TVec2D* alignment,
                    bool shadow) {
    if (!font) {
        font = GetBitmapFont("small");
    }
    if (!font) {
        return;
    }
    const auto& palette = GameColorCollection().basePalette;
    const TColor* shadowColor = palette.size() > 0 ? palette[0].get() : nullptr;
    const TColor* color = palette.size() > 15 ? palette[15].get() : nullptr;
    if (shadow) {
        font->drawBlock(text, x, y + 1.0f, w, h, alignment, shadowColor);
    }
    font->drawBlock(text, x, y, w, h, alignment, color);
}

// Fills the slot area with palette 11. The totals are recounted only while the slider is at all
// open and there is a selection; otherwise the last totals are drawn. The integer sums are formed
// in 64 bits before ClampInt.
void THud::renderSlots(const TMatchSession& session) {
    TPlatform& platform = Platform();
    SetPaletteColor(11);
    platform.DrawRect(260, 89, 35, 60);
    platform.SetColor(255, 255, 255);
    if (sliderOpenPercentage > 0.0f) {
        if (const TSpace* space = session.Match().space.get(); space && !session.selection.Empty()) {
            popCount = 0;
            rpCount = 0.0f;
            missileCount = 0;
            missileLimit = 0;
            for (const auto& planet : session.selection.Planets(*space)) {
                if (planet) {
                    popCount = TNumber::ClampInt(static_cast<int64_t>(popCount) + planet->population);
                    rpCount += planet->researchPoints;
                    missileCount = TNumber::ClampInt(static_cast<int64_t>(missileCount) + planet->missiles);
                    missileLimit =
                        TNumber::ClampInt(static_cast<int64_t>(missileLimit) + planet->missilesLimit);
                }
            }
        }
        drawText(std::to_string(popCount), 269, 89, 20, 10, ALIGN_RIGHT_CENTER.get(), true);
        drawText(TNumber::Format("%.2f", static_cast<double>(rpCount)), 269, 104, 20, 10,
                 ALIGN_RIGHT_CENTER.get(), true);
        drawText(std::to_string(missileCount), 269, 119, 20, 10, ALIGN_RIGHT_CENTER.get(), true);
    }
    struct Cover {
        float y, k, d;
    };
    // Each cover slides left by up to d pixels as the slider opens, and a larger k makes it finish
    // sooner. At 0.5 open, the covers move 11, 13 and 16 pixels, to x 255, 253 and 250, each
    // clipped to a 27 by 11 window at x 264.
    for (const Cover& cover : {Cover{89, 1.0f, 22}, Cover{104, 1.05f, 26}, Cover{119, 1.1f, 30}}) {
        const float share = std::clamp(sliderOpenPercentage * cover.k, 0.0f, 1.0f);
        const float x = 266.0f + static_cast<float>(TNumber::TruncInt(static_cast<double>(share * -cover.d)));
        DrawSpriteClipped("slot.slider", x, cover.y, TRectangle(264, cover.y, 27, 11));
    }
}

void THud::renderButtons(const TMatchSession& session) {
    const bool upgradeHover = PointerIn(UPGRADE_BUTTON_HOVER);
    DrawSprite(upgradeHover ? "button.upgrade.hover" : "button.upgrade.normal", 270, 141);
    const TGame& game = *session.Match().game;
    const GameTime& clock = session.Match().clock;
    for (size_t i = 0; i < MENU_BUTTONS.size(); ++i) {
        const TRectangle area = MenuButtonArea(i, MENU_ROW_DRAW_X);
        bool active = false;
        if (i == 0) {
            active = clock.paused != 0;
        } else if (i < 4) {
            // A speed button is active while running at a speed factor whose whole part equals its
            // index. Later buttons always show as active unless hovered.
            active = clock.paused == 0 && TNumber::TruncInt(clock.speedFactor) == static_cast<int32_t>(i);
        } else {
            active = true;
        }
        const char* state = PointerIn(area) ? ".hover" : (active ? ".active" : ".normal");
        DrawSprite(std::string(MENU_BUTTONS[i]) + state, area.GetX(), area.GetY());
    }
    if (SingleOwnSelection(session)) {
        const auto player = game.GetPlayer(-1);
        std::string name = "button.missileup.disabled";
        // Shows "max" when the counted limit equals the game's limit. It shows "normal" or "hover"
        // only with research points, otherwise disabled.
        if (missileLimit == game.missilesPerPlanetLimit) {
            name = "button.missileup.max";
        } else if (player && player->GetResearchPoints() > 0) {
            name = PointerIn(MISSILE_BUTTON) ? "button.missileup.hover" : "button.missileup.normal";
        }
        DrawSprite(name, 301, 126);
    }
}

void THud::renderTitleAndDoors(const TMatchSession& session) {
    TPlatform& platform = Platform();
    platform.SetColor(0, 0, 0);
    platform.DrawRect(262, 60, 55, 15);
    platform.SetColor(255, 255, 255);
    if (const TSpace* space = session.Match().space.get()) {
        const auto& selected = session.selection.planetIDs;
        // One planet shows its name and more than one shows "MULTIPLE". An empty selection or
        // unknown planet keeps the previous title.
        if (selected.size() == 1 && space->GetPlanet(selected.front())) {
            selectionTitle = space->GetPlanet(selected.front())->name;
        } else if (selected.size() > 1) {
            selectionTitle = "MULTIPLE";
        }
    }
    drawText(selectionTitle, 263, 62, 52, 11, ALIGN_CENTER_CENTER.get(), false);
    const auto open = static_cast<double>(sliderOpenPercentage);
    // The doors part outward by up to 19 pixels each, clipped to their own halves. At 0.5 open,
    // -9.5 truncates to -9, putting the left door at 255 and the right one at 299.
    DrawSpriteClipped("slider.door.left", 264.0f + static_cast<float>(TNumber::TruncInt(open * -19.0)), 62,
                      TRectangle(264, 62, 26, 11));
    DrawSpriteClipped("slider.door.right", 290.0f + static_cast<float>(TNumber::TruncInt(open * 19.0)), 62,
                      TRectangle(290, 62, 26, 11));
    DrawSprite("slider.top", 262, 60);
}

void THud::renderBars(const TMatchSession& session) {
    const auto player = session.Match().game->GetPlayer(-1);
    const int32_t research = player ? ResearchSegments(player->GetResearchPointsPercentage()) : 0;
    for (int32_t i = 1; i <= research; ++i) {
        // The first ten segments are on row 193 and the next ten on row 197, 4 pixels apart, with
        // one more pixel after every fifth. Segment 13 is column 2 with no gap, at x 111 and y
        // 197. The twentieth also blinks the warning sprite every other half second.
        const int32_t column = i <= 10 ? i - 1 : i - 11;
        const int32_t gap = (i > 5 && i <= 10) || i > 15 ? 1 : 0;
        const auto x = static_cast<float>(103 + 4 * column + gap);
        const float y = i <= 10 ? 193.0f : 197.0f;
        DrawSprite("bar.researchSmall", x, y);
        if (i == 20 && (Time::GetAppTimeGone() / 500) % 2 == 0) {
            DrawSprite("bar.researchWarnSmall", x, y);
        }
    }
    const int32_t domination =
        player ? DominationSegments(player->GetSpaceDominationPercentage(session.Match())) : 0;
    for (int32_t i = 1; i <= domination; ++i) {
        // Up to ten segments in one row from x 199, with the same extra pixel after the fifth.
        DrawSprite("bar.domination", static_cast<float>(199 + 4 * (i - 1) + (i > 5 ? 1 : 0)), 193);
    }
}

void THud::renderClock(const TMatchSession& session) {
    const TGame& game = *session.Match().game;
    const int64_t seconds = session.Match().clock.GetTimeGone() / 1000;
    const int32_t limit = game.mapTimeLimit;
    // With a limit the clock counts down the seconds left, otherwise it counts up. A shadow in
    // palette 11, one pixel lower, goes under the coloured text.
    const std::string text = ClockText(limit > 0 ? limit - seconds : seconds);
    const int32_t entry = ClockPaletteEntry(limit, seconds, Time::GetAppTimeGone());
    if (!font) {
        font = GetBitmapFont("small");
    }
    if (!font) {
        return;
    }
    const auto& palette = GameColorCollection().basePalette;
    const auto colorOf = [&palette](size_t n) { return n < palette.size() ? palette[n].get() : nullptr; };
    font->drawBlock(text, 273, 1, 34, 8, ALIGN_CENTER_TOP.get(), colorOf(11));
    font->drawBlock(text, 273, 0, 34, 8, ALIGN_CENTER_TOP.get(), colorOf(static_cast<size_t>(entry)));
}

void THud::Render(TMatchSession& session) {
    // The doors move once per rendered frame, not per update. Reaching either end clamps the value
    // and stops the movement.
    sliderOpenPercentage += DOOR_STEP * static_cast<float>(sliderDirection);
    if (sliderOpenPercentage <= 0.0f || sliderOpenPercentage >= 1.0f) {
        sliderOpenPercentage = std::clamp(sliderOpenPercentage, 0.0f, 1.0f);
        sliderDirection = 0;
    }
    renderSlots(session);
    for (const char* frame : {"hud.top", "hud.bottom", "hud.right"}) {
        DrawSprite(frame, 0, 0);
    }
    if (minimap) {
        minimap->Render(session.Match());
    }
    renderButtons(session);
    renderTitleAndDoors(session);
    renderBars(session);
    if (session.Match().space && !session.selection.Empty()) {
        // The counted missile limit is drawn only with a selection, after the frame sprites, so it
        // sits on top of them.
        drawText(std::to_string(missileLimit), 282, 119, 20, 10, ALIGN_RIGHT_CENTER.get(), true);
    }
    renderClock(session);
}
