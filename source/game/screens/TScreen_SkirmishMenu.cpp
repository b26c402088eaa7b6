/*
 * Drives the skirmish setup: one race drop-down per slot (the first for the human), one difficulty
 * drop-down for each later slot, map size inputs with four presets, a planet count and a start
 * button. Selections and typed values go through event handlers into assignedRaces,
 * assignedDifficulties, mapSizeX, mapSizeY and mapPlanets. A race change only sets
 * changedAssignedRaces; Update then rebuilds every race list through UpdateGUIRaceSelects so that
 * no race is offered twice, and ignoreGUIRaceSelectChanges keeps the rebuild from being read as
 * user choices. StartGame clamps the values, sets up the match and fades to the in-game screen.
 */
#include "game/screens/TScreen_SkirmishMenu.h"

#include "framework/base/TNumber.h"
#include "framework/data/TText.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIListItem.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUIinput.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/log/TLogger.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/Time.h"
#include "game/gui/TGameGUIButton.h"
#include "game/gui/TGameGUIDropDown.h"
#include "game/gui/TGameGUIDropDownItem.h"
#include "game/gui/TGameGUIDropDownItem_Race.h"
#include "game/gui/TGameGUIDropDown_Race.h"
#include "game/gui/TGameGUIInput.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/TBackgroundStarsPanel.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

#include <algorithm>

// Only these six fields are registered with the class.
ORBIVANE_DEFINE_CLASS(TScreen_SkirmishMenu, [](TClassBuilder<TScreen_SkirmishMenu>& c) {
    c.Field("lsScreenKey", &TScreen_SkirmishMenu::lsScreenKey);
    c.Field("mapSizeX", &TScreen_SkirmishMenu::mapSizeX);
    c.Field("mapSizeY", &TScreen_SkirmishMenu::mapSizeY);
    c.Field("mapPlanets", &TScreen_SkirmishMenu::mapPlanets);
    c.Field("changedAssignedRaces", &TScreen_SkirmishMenu::changedAssignedRaces);
    c.Field("ignoreGUIRaceSelectChanges", &TScreen_SkirmishMenu::ignoreGUIRaceSelectChanges);
})

namespace {

struct TEntry {
    const char* caption;
    int32_t value;
};
// Each entry pairs a caption with the difficulty value the match receives; the first difficulty
// slot shows the entry matching its stored value.
const TEntry DIFFICULTIES[] = {
    {"NOOB", 50}, {"EASY", 75}, {"NORM", 100}, {"HARD", 150}, {"PRO", 200},
};

// The number an entry stands for (its extra, as text); 0 without entry or extra.
int32_t ValueOf(const std::shared_ptr<TGUIListItem>& entry) {
    // The value is kept as text in the item's extra, so 0 comes back for a missing entry, an extra
    // that is not a TText, or a "NONE" item.
    const auto text = entry ? std::dynamic_pointer_cast<TText>(entry->GetExtra()) : nullptr;
    return text ? TNumber::ParseInt(text->value) : 0;
}

template <class Item>
void AddEntry(TGUIDropDown& dropDown, const std::string& caption, int32_t value) {
    // Both plain items and race items carry their value the same way, so ValueOf reads either
    // kind.
    auto item = std::make_shared<Item>();
    item->Create(nullptr, nullptr, caption);
    item->SetExtra(std::make_shared<TText>(std::to_string(value)));
    dropDown.AddItem(item);
}

// The position of the sender among the drop-downs, or -1.
int32_t IndexOf(const std::vector<std::shared_ptr<TGameGUIDropDown>>& dropDowns, const TObjectPtr& sender) {
    for (size_t i = 0; i < dropDowns.size(); ++i) {
        if (sender && dropDowns[i] == sender) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Comma-separated with no spaces, for example 1,3,0.
std::string Joined(const int32_t* values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::to_string(values[i]);
    }
    return text;
}

// Every input is 32 by 14; maxLength caps the number of typed characters, 4 for sizes and 2 for
// planets below.
std::shared_ptr<TGUIinput> Input(float x, float y, int32_t value, int32_t maxLength,
                                 const std::string& state) {
    const TVec2D position(x, y), dimension(32, 14);
    return std::make_shared<TGameGUIInput>()->Create(&position, &dimension, std::to_string(value), maxLength,
                                                     state);
}

} // namespace

// Binds a member handler to this screen for one trigger and sender; the link is kept in
// _eventListeners.
void TScreen_SkirmishMenu::listen(
    const std::string& trigger, const TObjectPtr& sender,
    int32_t (TScreen_SkirmishMenu::*handler)(const std::shared_ptr<TEventBase>&)) {
    _eventListeners.push_back(EventManager().registerListenerFunction(
        trigger,
        [this, handler](const std::shared_ptr<TEventBase>& event) { return (this->*handler)(event); },
        sender));
}

TScreen& TScreen_SkirmishMenu::Init(const std::string& newName) {
    TScreen::Init(newName);
    fadeInEffect = std::make_shared<TScreenFaderRectGrid>();
    fadeOutEffect = std::make_shared<TScreenFaderRectGrid>();
    backgroundStarsPanel = std::make_shared<TBackgroundStarsPanel>();
    mapSizeX = TGame::defaultMapSizeX;
    mapSizeY = TGame::defaultMapSizeY;
    // Race drop-down i sits at y 46 + 20i, one row per slot.
    for (int32_t i = 0; i < SLOTS; ++i) {
        const TVec2D position(60, 46.0f + 20.0f * static_cast<float>(i)), dimension(65, 15);
        auto dropDown = std::make_shared<TGameGUIDropDown_Race>();
        dropDown->Create(&position, &dimension, "", -1, lsScreenKey);
        dropDown->SetListContentHeight(40);
        guiRaceSelect.push_back(dropDown);
    }
    // One fewer than the slots: difficulty drop-down j sits at y 66 + 20j, on the same row as race
    // slot j + 1, because the human's slot has none.
    for (size_t j = 0; j + 1 < static_cast<size_t>(SLOTS); ++j) {
        const TVec2D position(130, 66.0f + 20.0f * static_cast<float>(j)), dimension(40, 15);
        auto dropDown = std::make_shared<TGameGUIDropDown>();
        dropDown->Create(&position, &dimension, "", -1, lsScreenKey);
        dropDown->SetListContentHeight(50);
        // Shows the entry whose value equals the stored difficulty: 100 selects position 2,
        // "NORM"; a value missing from the table leaves position 0.
        int32_t shown = 0;
        for (const TEntry& entry : DIFFICULTIES) {
            if (entry.value == assignedDifficulties[j]) {
                shown = static_cast<int32_t>(&entry - DIFFICULTIES);
            }
            AddEntry<TGameGUIDropDownItem>(*dropDown, entry.caption, entry.value);
        }
        dropDown->SetSelectedEntryByPos(shown);
        guiDifficultySelect.push_back(dropDown);
    }
    // Must run after both drop-down lists exist, since it shows or hides the difficulty drop-down
    // of each CPU slot.
    UpdateGUIRaceSelects();
    // Preset buttons "1" to "4" sit 16 px apart from x 233.
    for (int32_t k = 0; k < 4; ++k) {
        guiMapSizePresets.push_back(MenuWidgets::Button(233.0f + 16.0f * static_cast<float>(k), 55, 14, 15,
                                                        std::to_string(k + 1), lsScreenKey));
    }
    guiMapSizeXInput = Input(232, 40, mapSizeX, 4, lsScreenKey);
    guiMapSizeYInput = Input(263, 40, mapSizeY, 4, lsScreenKey);
    guiMapPlanetsInput = Input(263, 80, mapPlanets, 2, lsScreenKey);
    guiStartButton = MenuWidgets::Button(200, 164, 95, 17, "Start Game", lsScreenKey);
    for (const auto& dropDown : guiRaceSelect) {
        listen("GUIDropDown.onSelectEntry", dropDown, &TScreen_SkirmishMenu::onRaceDropDownSelectEntry);
    }
    for (const auto& dropDown : guiDifficultySelect) {
        listen("GUIDropDown.onSelectEntry", dropDown, &TScreen_SkirmishMenu::onDifficultyDropDownSelectEntry);
    }
    for (const auto& preset : guiMapSizePresets) {
        listen("guiobject.onclick", preset, &TScreen_SkirmishMenu::onButtonClick);
    }
    listen("guiobject.onclick", guiStartButton, &TScreen_SkirmishMenu::onButtonClick);
    // All three inputs share one handler that tells them apart by sender.
    for (const auto& input : {guiMapSizeXInput, guiMapSizeYInput, guiMapPlanetsInput}) {
        listen("guiinput.onChangeValue", input, &TScreen_SkirmishMenu::onChangeInputValue);
    }
    return *this;
}

void TScreen_SkirmishMenu::Kill() {
    MessageWindows().RemoveByScreenLimit("skirmishmenu");
    TScreen::Kill();
}

// Races run from 1 to SLOTS; a race is offered when no slot holds it or when it is in keep, so a
// slot's own race stays in its list.
std::vector<int32_t> TScreen_SkirmishMenu::GetAvailableRaces(const std::vector<int32_t>& keep) const {
    std::vector<int32_t> races;
    for (int32_t race = 1; race <= SLOTS; ++race) {
        const bool taken = std::find(assignedRaces.begin(), assignedRaces.end(), race) != assignedRaces.end();
        if (!taken || Contains(keep, race)) {
            races.push_back(race);
        }
    }
    return races;
}

// Each race held by any slot is counted once, in race order, and 0 (no race) is never counted.
std::vector<int32_t> TScreen_SkirmishMenu::GetUsedRaces() const {
    std::vector<int32_t> races;
    for (int32_t race = 1; race <= SLOTS; ++race) {
        if (std::find(assignedRaces.begin(), assignedRaces.end(), race) != assignedRaces.end()) {
            races.push_back(race);
        }
    }
    return races;
}

void TScreen_SkirmishMenu::UpdateGUIRaceSelects() {
    // Any select-entry event that reaches onRaceDropDownSelectEntry while the lists are rebuilt is
    // ignored.
    ignoreGUIRaceSelectChanges = 1;
    const auto& names = TGame::RaceNames();
    // Slots are rebuilt in order, and a slot reset below to 0 frees its race for the slots that
    // follow.
    for (size_t i = 0; i < guiRaceSelect.size() && i < assignedRaces.size(); ++i) {
        TGameGUIDropDown& dropDown = *guiRaceSelect[i];
        dropDown.EmptyList();
        int32_t count = 0;
        // CPU slots get "NONE" with value 0 as their first entry; the human's list starts with
        // races.
        if (i >= 1) {
            AddEntry<TGameGUIDropDownItem>(dropDown, "NONE", 0);
            count = 1;
        }
        const std::vector<int32_t> available = GetAvailableRaces({assignedRaces[i]});
        for (const int32_t race : available) {
            // A race number past the end of the name list shows as its number.
            const size_t at = static_cast<size_t>(race - 1);
            AddEntry<TGameGUIDropDownItem_Race>(dropDown,
                                                at < names.size() ? names[at] : std::to_string(race), race);
            ++count;
        }
        // Ten pixels per entry: "NONE" plus three races gives a 40 px list.
        dropDown.SetListContentHeight(static_cast<float>(count) * 10.0f);
        const auto& difficulty = i >= 1 ? guiDifficultySelect[i - 1] : nullptr;
        // Since the slot's own race is always kept, this branch is taken only when the slot holds
        // 0 or a race outside 1..SLOTS; the slot then shows "NONE" and its difficulty drop-down is
        // hidden.
        if (!Contains(available, assignedRaces[i])) {
            dropDown.SetSelectedEntryByPos(0);
            assignedRaces[i] = 0;
            if (difficulty) {
                difficulty->Hide();
            }
        } else {
            // The slot's own race stays the one shown.
            const auto own = std::find(available.begin(), available.end(), assignedRaces[i]);
            // The race's position in the list, plus one past "NONE" for CPU slots: with races 1
            // and 2 in slots 0 and 1 and the rest free, slot 1's list is NONE, 2, 3, and so on, so
            // race 2 is at position 1.
            dropDown.SetSelectedEntryByPos(static_cast<int32_t>(own - available.begin()) + (i >= 1 ? 1 : 0));
            if (difficulty) {
                difficulty->Show();
            }
        }
        // The human always has a race.
        if (i == 0 && assignedRaces[0] == 0 && !available.empty()) {
            dropDown.SetSelectedEntryByPos(0);
            assignedRaces[0] = available.front();
        }
    }
    ignoreGUIRaceSelectChanges = 0;
}

int32_t TScreen_SkirmishMenu::onRaceDropDownSelectEntry(const std::shared_ptr<TEventBase>& event) {
    if (ignoreGUIRaceSelectChanges || !event) {
        return 0;
    }
    const int32_t slot = IndexOf(guiRaceSelect, event->GetSender());
    if (slot < 0) {
        return 0;
    }
    // Only the slot's value is stored here; the other lists are rebuilt in the next Update.
    assignedRaces[static_cast<size_t>(slot)] =
        ValueOf(guiRaceSelect[static_cast<size_t>(slot)]->GetSelectedEntry());
    changedAssignedRaces = 1;
    return 0;
}

int32_t TScreen_SkirmishMenu::onDifficultyDropDownSelectEntry(const std::shared_ptr<TEventBase>& event) {
    // Difficulty drop-down index n writes assignedDifficulties[n], which belongs to race slot n +
    // 1.
    const int32_t index = event ? IndexOf(guiDifficultySelect, event->GetSender()) : -1;
    if (index >= 0) {
        const auto& dropDown = guiDifficultySelect[static_cast<size_t>(index)];
        assignedDifficulties[static_cast<size_t>(index)] = ValueOf(dropDown->GetSelectedEntry());
    }
    return 0;
}

int32_t TScreen_SkirmishMenu::onChangeInputValue(const std::shared_ptr<TEventBase>& event) {
    const TObjectPtr& sender = event ? event->GetSender() : nullptr;
    if (!sender) {
        return 0;
    }
    // The handler is registered only for the three inputs, so the sender is taken as an input.
    const auto input = std::static_pointer_cast<TGUIinput>(sender);
    const int32_t value = TNumber::ParseInt(input->GetValue());
    if (sender == guiMapPlanetsInput) {
        mapPlanets = value;
    } else if (sender == guiMapSizeXInput) {
        mapSizeX = value;
    } else if (sender == guiMapSizeYInput) {
        mapSizeY = value;
    }
    return 0;
}

int32_t TScreen_SkirmishMenu::onButtonClick(const std::shared_ptr<TEventBase>& event) {
    const TObjectPtr& sender = event ? event->GetSender() : nullptr;
    if (!sender) {
        return 0;
    }
    if (sender == guiStartButton) {
        StartGame();
        return 0;
    }
    const int32_t x = TGame::defaultMapSizeX, y = TGame::defaultMapSizeY;
    // Multiples of the default map size: preset "3" sets twice the default width and twice the
    // default height.
    const int32_t sizes[4][2] = {{x, y}, {2 * x, y}, {2 * x, 2 * y}, {3 * x, 2 * y}};
    for (size_t k = 0; k < guiMapSizePresets.size() && k < 4; ++k) {
        if (sender == guiMapSizePresets[k]) {
            // Only the inputs' text is set here; the size fields follow when the inputs raise
            // their change event, and StartGame clamps them.
            guiMapSizeXInput->SetValue(std::to_string(sizes[k][0]));
            guiMapSizeYInput->SetValue(std::to_string(sizes[k][1]));
        }
    }
    return 0;
}

void TScreen_SkirmishMenu::StartGame() {
    // A click while the menu fades starts no match that could not be shown.
    if (IsFading()) {
        return;
    }
    // Keeps a typed value within what a match can take, says so and shows the value used.
    const auto keep = [](int32_t& value, int32_t low, int32_t high, const char* what,
                         const std::shared_ptr<TGUIinput>& input) {
        const int32_t kept = std::clamp(value, low, high);
        if (kept != value) {
            TLogger::Log("TScreen_SkirmishMenu.StartGame",
                         std::string(what) + " " + std::to_string(value) + " is out of " +
                             std::to_string(low) + ".." + std::to_string(high) + ": " + std::to_string(kept) +
                             " is used",
                         LOG_GAME | LOG_WARNING);
            value = kept;
        }
        if (input) {
            input->SetValue(std::to_string(value));
        }
    };
    keep(mapSizeX, SIDE_MIN, SIDE_MAX, "width", guiMapSizeXInput);
    keep(mapSizeY, SIDE_MIN, SIDE_MAX, "height", guiMapSizeYInput);
    const int32_t races = static_cast<int32_t>(GetUsedRaces().size());
    // The lower bound gives each race in use a planet, unless that exceeds PLANETS_MAX.
    keep(mapPlanets, std::min(races, PLANETS_MAX), PLANETS_MAX, "planets", guiMapPlanetsInput);
    // The human gets difficulty 1 ahead of the CPU slots' difficulties, so the list lines up with
    // raceList slot by slot.
    std::vector<int32_t> difficulties{1};
    difficulties.insert(difficulties.end(), assignedDifficulties.begin(), assignedDifficulties.end());
    const std::vector<int32_t> raceList(assignedRaces.begin(), assignedRaces.end());
    TLogger::Log("TScreen_SkirmishMenu.StartGame",
                 "Skirmish: races=" + Joined(raceList.data(), raceList.size()) +
                     " difficulties=" + Joined(difficulties.data(), difficulties.size()) +
                     " planets=" + std::to_string(mapPlanets) + " size=" + std::to_string(mapSizeX) + "x" +
                     std::to_string(mapSizeY),
                 LOG_GAME);
    auto match = MatchState::BeginSetUp(-1, Time::MilliSecsLong());
    match->game->InitNewGame(*match, TGame::GAMETYPE_SKIRMISH, raceList, difficulties, mapPlanets, mapSizeX,
                             mapSizeY, "", "");
    GameScreens::BeginMatch(match);
    FadeToNamed("ingame");
}

void TScreen_SkirmishMenu::Update() {
    // Loops until a rebuild leaves no change pending.
    while (changedAssignedRaces) {
        changedAssignedRaces = 0;
        UpdateGUIRaceSelects();
    }
    backgroundStarsPanel->Update();
    if (UpdateWindows("skirmishmenu", lsScreenKey)) {
        return;
    }
    TGameScreen::Update();
    GUIManager().Update(lsScreenKey, -1000, -1000, 3);
    // A match needs at least two races in use, which with the human's race means at least one CPU
    // slot set; the button's state is changed only when it differs.
    const bool startable = GetUsedRaces().size() > 1;
    if (startable != guiStartButton->IsEnabled()) {
        if (startable) {
            guiStartButton->enable();
        } else {
            guiStartButton->disable();
        }
    }
    // Escape or mouse key 2 returns to the main menu; Escape is reset and blocked for 200 so the
    // same press is not taken again by the next screen.
    if (KeyManager().isHit(KEY_ESCAPE) || MouseManager().isHit(2)) {
        KeyManager().resetKey(KEY_ESCAPE);
        KeyManager().blockKey(KEY_ESCAPE, 200);
        MouseManager().ResetKey(2);
        FadeToNamed("mainmenu");
    }
}

void TScreen_SkirmishMenu::Render() {
    TPlatform& platform = Platform();
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    MenuWidgets::DrawMenuGround([this] { backgroundStarsPanel->Render(); });
    MenuWidgets::DrawFramedPanel("pattern.dots2", graphics.GetWidth(), graphics.GetHeight());
    MenuWidgets::DrawHeading("Skirmish Game", 20);
    const auto font = GetBitmapFont("default");
    const auto small = GetBitmapFont("small");
    const TColor* text = MenuWidgets::Palette(1);
    if (font) {
        font->drawBlock("Player Settings", 25, 30, 150, 20, ALIGN_LEFT_TOP.get(), text);
        font->drawBlock("Map Settings", 200, 30, 150, 20, ALIGN_LEFT_TOP.get(), text);
    }
    if (small) {
        small->drawBlock("Player", 25, 50, 150, 20, ALIGN_LEFT_TOP.get(), text);
        // Label "CPU n" sits at y 50 + 20n, 4 px below the top of race drop-down n at y 46 + 20n,
        // as "Player" at y 50 sits beside drop-down 0.
        for (int32_t n = 1; n < SLOTS; ++n) {
            small->drawBlock("CPU " + std::to_string(n), 25, 70.0f + 20.0f * static_cast<float>(n - 1), 150,
                             20, ALIGN_LEFT_TOP.get(), text);
        }
        small->draw("size:", 200, 44, text);
        small->draw("Planets:", 200, 84, text);
    }
    platform.SetColor(255, 255, 255);
    GUIManager().Draw(lsScreenKey, -1000, -1000, 3);
    MessageWindows().Render("skirmishmenu");
}
