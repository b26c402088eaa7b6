#pragma once

#include "game/windows/TMessageWindow.h"

#include <array>

class TData;

// Three savegame slots ("savegames/slot1.xml" to "slot3.xml") to load from
// or save to: each shows its map, player and time, or "UNUSED". A save
// that cannot be written keeps the window open.
class TMessageWindow_LoadOrSaveGameMenu : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_LoadOrSaveGameMenu, TMessageWindow)
public:
    static constexpr int32_t SLOTS = 3;

    TMessageWindow_LoadOrSaveGameMenu();

    void Destroy() override;
    void Open() override;
    int32_t Update() override;
    void Render(float x, float y) override;
    // 1: load, 0: save (caption and OK button follow).
    virtual void SetLoadMode(int32_t mode);
    virtual void RenderSlot(int32_t index, float x, float y, float w, float h);

    // "savegames/slot" + (index + 1) + ".xml".
    static std::string SlotPath(int32_t index);
    // The texts a slot shows, top down.
    std::vector<std::string> SlotLines(int32_t index) const;

    std::shared_ptr<TGameGUIButton> buttonOK;
    std::shared_ptr<TGameGUIButton> buttonCancel;
    int32_t slotSelected = -1;
    std::array<std::shared_ptr<TData>, SLOTS> slotSummaries;
    int32_t loadMode = 1;

private:
    TRectangle slotArea(int32_t index) const;
    void placeButtons();
};
