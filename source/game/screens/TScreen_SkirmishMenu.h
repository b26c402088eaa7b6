#pragma once

#include "game/screens/TGameScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBackgroundStarsPanel;
class TEventBase;
class TEventListenerLink;
class TGUIButton;
class TGUIinput;

// The skirmish menu: a race for the human and for up to five computer
// players with their difficulties, the playfield's size (with four
// presets) and the number of planets. A race taken by one slot is offered
// to no other; "Start Game" needs at least two races. Escape or the right
// mouse button goes back to the main menu. The choices are kept between visits.
class TScreen_SkirmishMenu : public TGameScreen {
    ORBIVANE_CLASS(TScreen_SkirmishMenu, TGameScreen)
public:
    static constexpr int32_t SLOTS = 6;
    static constexpr int32_t SIDE_MIN = 31;
    static constexpr int32_t SIDE_MAX = 9999;
    static constexpr int32_t PLANETS_MAX = 99;

    // One entry of a slot's choice: its caption and the value it stands for.
    struct TEntry {
        std::string caption;
        int32_t value = 0;
    };
    // A slot's choice: its entries, the one shown, and its button.
    struct TChoice {
        std::vector<TEntry> entries;
        int32_t selected = -1;
        std::shared_ptr<TGUIButton> button;
        // The value of the entry shown (0 without one).
        int32_t Value() const;
        void Select(int32_t position);
    };

    ~TScreen_SkirmishMenu() override;

    TScreen& Init(const std::string& newName) override;
    void Kill() override;
    void Render() override;
    void Update() override;
    int32_t onButtonClick(const std::shared_ptr<TEventBase>& event);
    int32_t onChangeInputValue(const std::shared_ptr<TEventBase>& event);
    // Slot `slot` chose the race `race` (0: nobody); the lists are rebuilt in the next update.
    void onRaceSelectEntry(int32_t slot, int32_t race);
    // Computer slot `index` (0 to 4) chose a difficulty.
    void onDifficultySelectEntry(int32_t index, int32_t difficulty);
    // Starts the match with the choices (sizes and planets kept within
    // what a match can take first, written back into the inputs).
    void StartGame();
    // The races 1 to 6 not taken by any slot, or in `keep`.
    std::vector<int32_t> GetAvailableRaces(const std::vector<int32_t>& keep) const;
    // The races 1 to 6 taken by a slot.
    std::vector<int32_t> GetUsedRaces() const;
    // Rebuilds every slot's races: its own and those nobody took.
    void UpdateGUIRaceSelects();

    std::array<TChoice, SLOTS> guiRaceSelect;
    std::array<TChoice, SLOTS - 1> guiDifficultySelect;
    std::shared_ptr<TGUIButton> guiStartButton;
    std::shared_ptr<TGUIinput> guiMapSizeXInput;
    std::shared_ptr<TGUIinput> guiMapSizeYInput;
    std::vector<std::shared_ptr<TGUIButton>> guiMapSizePresets;
    std::shared_ptr<TGUIinput> guiMapPlanetsInput;
    std::shared_ptr<TBackgroundStarsPanel> backgroundStarsPanel;
    std::string lsScreenKey = "SKIRMISHMENU";
    std::array<int32_t, SLOTS> assignedRaces{};
    // As shown at first: "EASY".
    std::array<int32_t, SLOTS - 1> assignedDifficulties{75, 75, 75, 75, 75};
    int32_t mapSizeX = 0;
    int32_t mapSizeY = 0;
    int32_t mapPlanets = 10;
    int32_t changedAssignedRaces = 0;
    int32_t ignoreGUIRaceSelectChanges = 0;
    std::vector<std::shared_ptr<TEventListenerLink>> _eventListeners;

private:
    void listen(const std::string& trigger, const std::shared_ptr<TGUIButton>& sender);
};
