/*
 * Lets the player pick one of three savegame slots with a left click, then save the shown match
 * into it or load a match from it. Open reads each slot file's summary once, and Render draws
 * slots only from those summaries, which are not re-read while the window is open. A save closes
 * the window only when the session's Save reports success. A load hands over to
 * GameScreens::LoadMatch without closing anything here. Cancel, the right button or Escape close
 * the window. placeButtons puts the buttons relative to the window area before each update and
 * each draw.
 */
#include "game/windows/TMessageWindow_LoadOrSaveGameMenu.h"

#include "framework/data/TData.h"
#include "framework/files/TDataFolder.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "game/gui/TGameGUIButton.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/savegame/TSaveGame.h"
#include "game/screens/GameScreens.h"
#include "game/windows/WindowText.h"
#include "platform/TPlatform.h"

#include <filesystem>
#include <system_error>

ORBIVANE_DEFINE_CLASS(TMessageWindow_LoadOrSaveGameMenu,
                      [](TClassBuilder<TMessageWindow_LoadOrSaveGameMenu>& c) {
                          c.Field("slotSelected", &TMessageWindow_LoadOrSaveGameMenu::slotSelected);
                          c.Field("loadMode", &TMessageWindow_LoadOrSaveGameMenu::loadMode);
                      })

namespace {
constexpr const char* LIMIT = "MessageWindowLoadOrSaveGame";

// A slot's file, looked for in the player's folder (not the working
// directory, which an installed game or --data-dir keeps apart).
bool IsFile(const std::string& path) {
    // The error_code overload returns false for a missing or unreadable path instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(TDataFolder::Path(path), error);
}
} // namespace

TMessageWindow_LoadOrSaveGameMenu::TMessageWindow_LoadOrSaveGameMenu() {
    // These positions are overwritten by placeButtons before the buttons are first drawn.
    buttonOK = MakeButton(0, 105, 60, 17, "Load", LIMIT);
    buttonCancel = MakeButton(70, 105, 60, 17, "Cancel", LIMIT);
    // SetLoadMode sets the OK button's caption, so it must run after buttonOK exists.
    SetLoadMode(1);
}

void TMessageWindow_LoadOrSaveGameMenu::Destroy() {
    RemoveWidget(buttonOK);
    RemoveWidget(buttonCancel);
    TMessageWindow::Destroy();
}

void TMessageWindow_LoadOrSaveGameMenu::SetLoadMode(int32_t mode) {
    // Any nonzero mode counts as load and is stored as 1.
    loadMode = mode ? 1 : 0;
    caption = loadMode ? "Load game" : "Save game";
    buttonOK->SetCaption(loadMode ? "Load" : "Save");
}

std::string TMessageWindow_LoadOrSaveGameMenu::SlotPath(int32_t index) {
    // Index 0 gives the name "slot1", so slots are shown 1-based.
    return TSaveGame::GetSavegameURI("slot" + std::to_string(index + 1));
}

void TMessageWindow_LoadOrSaveGameMenu::Open() {
    for (int32_t i = 0; i < SLOTS; ++i) {
        const std::string path = SlotPath(i);
        // A missing file leaves a null summary, which SlotLines turns into the "UNUSED" line.
        slotSummaries[static_cast<size_t>(i)] = IsFile(path) ? TSaveGame::GetGameSummary(path) : nullptr;
    }
}

TRectangle TMessageWindow_LoadOrSaveGameMenu::slotArea(int32_t index) const {
    // Slot i starts 30 below slot i − 1, so index 2 spans from area y + 80 to y + 105 for clicks.
    return TRectangle(area.GetX() + 15.0f, area.GetY() + 20.0f + 30.0f * static_cast<float>(index), 130.0f,
                      25.0f);
}

void TMessageWindow_LoadOrSaveGameMenu::placeButtons() {
    // The buttons sit in a panel at (area x + 20, area y + 10), placed on
    // every update and frame (a window opened during an update is drawn
    // before its first update).
    buttonOK->SetPosition(area.GetX() + 20.0f, area.GetY() + 115.0f);
    buttonCancel->SetPosition(area.GetX() + 90.0f, area.GetY() + 115.0f);
}

int32_t TMessageWindow_LoadOrSaveGameMenu::Update() {
    placeButtons();
    UpdateWidget(buttonOK);
    UpdateWidget(buttonCancel);
    // An OK click with no slot picked still ends the update, so slot picking and Cancel are not
    // checked that frame.
    if (TakeClick(buttonOK)) {
        if (slotSelected >= 0) {
            const std::string path = SlotPath(slotSelected);
            // Saving needs a live session; loading needs an existing file. Otherwise the click
            // does nothing.
            if (!loadMode) {
                const auto shown = session.lock();
                if (shown && shown->Save(path)) {
                    CloseAndDestroy();
                }
            } else if (IsFile(path)) {
                // The load resets every window, this one too.
                GameScreens::LoadMatch(path);
            }
        }
        return 1;
    }
    TMouseManager& mouse = MouseManager();
    // A click outside every slot keeps the current selection.
    if (mouse.isHit(1)) {
        for (int32_t i = 0; i < SLOTS; ++i) {
            if (slotArea(i).ContainsXY(mouse.x, mouse.y)) {
                slotSelected = i;
            }
        }
    }
    if (TakeClick(buttonCancel) || RightOrEscapeHit()) {
        ResetClosingInput();
        CloseAndDestroy();
    }
    return 1;
}

std::vector<std::string> TMessageWindow_LoadOrSaveGameMenu::SlotLines(int32_t index) const {
    // index must be 0 to 2, because it indexes the three-entry array directly.
    const auto& summary = slotSummaries[static_cast<size_t>(index)];
    if (!summary) {
        return {"SLOT " + std::to_string(index + 1) + ": UNUSED"};
    }
    // Only the map name has its own fallback text; the player and time lines use GetString's
    // default.
    return {summary->GetString("map_name", "Unknown map name"),
            "Playing " + summary->GetString("player_name") + ".",
            "Created at " + summary->GetString("savegame_time")};
}

void TMessageWindow_LoadOrSaveGameMenu::RenderSlot(int32_t index, float x, float y, float w, float h) {
    TPlatform& platform = Platform();
    if (index == slotSelected) {
        // Two bars 3 wide flank the selected slot, from 3 below its top to 4 above its bottom.
        platform.DrawRect(x - 5.0f, y + 3.0f, 3.0f, h - 7.0f);
        platform.DrawRect(x + w + 2.0f, y + 3.0f, 3.0f, h - 7.0f);
    }
    if (const auto sprite = GetSpriteFromRegistry("button")) {
        sprite->DrawArea(x, y, w, h);
    }
    const auto font = GetBitmapFont("small");
    // Without the small font the slot frame is drawn but no text.
    if (!font) {
        return;
    }
    const auto lines = SlotLines(index);
    // A single line means an unused slot, which is drawn at the middle text row.
    if (lines.size() == 1) {
        font->draw(lines[0], x + 5.0f, y + 10.0f);
        return;
    }
    // A long map name is cut at the slot's edge.
    font->drawBlock(lines[0], x + 5.0f, y + 3.0f, w - 10.0f, 7.0f, ALIGN_LEFT_TOP.get());
    font->draw(lines[1], x + 5.0f, y + 10.0f, WindowText::Palette(15));
    font->draw(lines[2], x + 5.0f, y + 17.0f, WindowText::Palette(15));
}

void TMessageWindow_LoadOrSaveGameMenu::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    for (int32_t i = 0; i < SLOTS; ++i) {
        // Slots are drawn 140 × 28, slightly larger than the 130 × 25 click area of slotArea.
        RenderSlot(i, area.GetX() + 15.0f, area.GetY() + 20.0f + 30.0f * static_cast<float>(i), 140.0f,
                   28.0f);
    }
    placeButtons();
    DrawWidget(buttonOK);
    DrawWidget(buttonCancel);
}
