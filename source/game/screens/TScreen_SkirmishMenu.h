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
class TGameGUIButton;
class TGameGUIDropDown;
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

    TScreen& Init(const std::string& newName) override;
    void Kill() override;
    void Render() override;
    void Update() override;
    int32_t onButtonClick(const std::shared_ptr<TEventBase>& event);
    int32_t onChangeInputValue(const std::shared_ptr<TEventBase>& event);
    // A slot chose a race (0: nobody); the lists are rebuilt in the next update.
    int32_t onRaceDropDownSelectEntry(const std::shared_ptr<TEventBase>& event);
    // A computer slot chose a difficulty.
    int32_t onDifficultyDropDownSelectEntry(const std::shared_ptr<TEventBase>& event);
    // Starts the match with the choices (sizes and planets kept within
    // what a match can take first, written back into the inputs); nothing
    // while the menu fades.
    void StartGame();
    // The races 1 to 6 not taken by any slot, or in `keep`.
    std::vector<int32_t> GetAvailableRaces(const std::vector<int32_t>& keep) const;
    // The races 1 to 6 taken by a slot.
    std::vector<int32_t> GetUsedRaces() const;
    // Rebuilds every slot's races: its own and those nobody took.
    void UpdateGUIRaceSelects();

    // Slot 0 is the human's.
    std::vector<std::shared_ptr<TGameGUIDropDown>> guiRaceSelect;
    // Computer slots 1 to 5.
    std::vector<std::shared_ptr<TGameGUIDropDown>> guiDifficultySelect;
    std::shared_ptr<TGameGUIButton> guiStartButton;
    std::shared_ptr<TGUIinput> guiMapSizeXInput;
    std::shared_ptr<TGUIinput> guiMapSizeYInput;
    std::vector<std::shared_ptr<TGameGUIButton>> guiMapSizePresets;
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
    void listen(const std::string& trigger, const TObjectPtr& sender,
                int32_t (TScreen_SkirmishMenu::*handler)(const std::shared_ptr<TEventBase>&));
};
