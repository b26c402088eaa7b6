#include "game/screens/TScreen_SkirmishMenu.h"

#include "framework/base/TNumber.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIButton.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUIinput.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/log/TLogger.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "framework/sprites/TSprite.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/MenuWindows.h"
#include "game/screens/TBackgroundStarsPanel.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TScreen_SkirmishMenu, [](TClassBuilder<TScreen_SkirmishMenu>& c) {
    c.Field("lsScreenKey", &TScreen_SkirmishMenu::lsScreenKey);
    c.Field("mapSizeX", &TScreen_SkirmishMenu::mapSizeX);
    c.Field("mapSizeY", &TScreen_SkirmishMenu::mapSizeY);
    c.Field("mapPlanets", &TScreen_SkirmishMenu::mapPlanets);
    c.Field("changedAssignedRaces", &TScreen_SkirmishMenu::changedAssignedRaces);
    c.Field("ignoreGUIRaceSelectChanges", &TScreen_SkirmishMenu::ignoreGUIRaceSelectChanges);
})

namespace {

const TScreen_SkirmishMenu::TEntry DIFFICULTIES[] = {
    {"NOOB", 50}, {"EASY", 75}, {"NORM", 100}, {"HARD", 150}, {"PRO", 200},
};

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Joined(const int32_t* values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::to_string(values[i]);
    }
    return text;
}

std::shared_ptr<TGUIinput> Input(float x, float y, int32_t value, int32_t maxLength,
                                 const std::string& state) {
    const TVec2D position(x, y), dimension(32, 14);
    auto input = std::make_shared<TGUIinput>();
    input->spriteName = "gui.input";
    input->Create(&position, &dimension, std::to_string(value), maxLength, state);
    if (const auto font = GetBitmapFont("small")) {
        input->SetFont(font);
    }
    return input;
}

} // namespace

int32_t TScreen_SkirmishMenu::TChoice::Value() const {
    if (selected < 0 || static_cast<size_t>(selected) >= entries.size()) {
        return 0;
    }
    return entries[static_cast<size_t>(selected)].value;
}

void TScreen_SkirmishMenu::TChoice::Select(int32_t position) {
    selected = position >= 0 && static_cast<size_t>(position) < entries.size() ? position : -1;
    if (button) {
        button->SetCaption(selected >= 0 ? entries[static_cast<size_t>(selected)].caption : "");
    }
}

TScreen_SkirmishMenu::~TScreen_SkirmishMenu() {
    EventManager().unregisterListenersByLinks(_eventListeners);
}

void TScreen_SkirmishMenu::listen(const std::string& trigger, const std::shared_ptr<TGUIButton>& sender) {
    _eventListeners.push_back(EventManager().registerListenerFunction(
        trigger, [this](const std::shared_ptr<TEventBase>& event) { return onButtonClick(event); }, sender));
}

TScreen& TScreen_SkirmishMenu::Init(const std::string& newName) {
    TScreen::Init(newName);
    fadeInEffect = std::make_shared<TScreenFaderRectGrid>();
    fadeOutEffect = std::make_shared<TScreenFaderRectGrid>();
    backgroundStarsPanel = std::make_shared<TBackgroundStarsPanel>();
    mapSizeX = TGame::defaultMapSizeX;
    mapSizeY = TGame::defaultMapSizeY;
    for (int32_t i = 0; i < SLOTS; ++i) {
        guiRaceSelect[static_cast<size_t>(i)].button =
            MenuWidgets::Button(60, 46.0f + 20.0f * static_cast<float>(i), 65, 15, "", lsScreenKey);
    }
    for (int32_t j = 0; j < SLOTS - 1; ++j) {
        TChoice& choice = guiDifficultySelect[static_cast<size_t>(j)];
        choice.button =
            MenuWidgets::Button(130, 66.0f + 20.0f * static_cast<float>(j), 40, 15, "", lsScreenKey);
        choice.entries.assign(std::begin(DIFFICULTIES), std::end(DIFFICULTIES));
        const auto shown =
            std::find_if(choice.entries.begin(), choice.entries.end(), [&](const TEntry& entry) {
                return entry.value == assignedDifficulties[static_cast<size_t>(j)];
            });
        choice.Select(static_cast<int32_t>(shown - choice.entries.begin()));
    }
    UpdateGUIRaceSelects();
    for (int32_t k = 0; k < 4; ++k) {
        guiMapSizePresets.push_back(MenuWidgets::Button(233.0f + 16.0f * static_cast<float>(k), 55, 14, 15,
                                                        std::to_string(k + 1), lsScreenKey));
    }
    guiMapSizeXInput = Input(232, 40, mapSizeX, 4, lsScreenKey);
    guiMapSizeYInput = Input(263, 40, mapSizeY, 4, lsScreenKey);
    guiMapPlanetsInput = Input(263, 80, mapPlanets, 2, lsScreenKey);
    guiStartButton = MenuWidgets::Button(200, 164, 95, 17, "Start Game", lsScreenKey);
    for (const TChoice& choice : guiRaceSelect) {
        listen("guiobject.onclick", choice.button);
    }
    for (const TChoice& choice : guiDifficultySelect) {
        listen("guiobject.onclick", choice.button);
    }
    for (const auto& preset : guiMapSizePresets) {
        listen("guiobject.onclick", preset);
    }
    listen("guiobject.onclick", guiStartButton);
    for (const auto& input : {guiMapSizeXInput, guiMapSizeYInput, guiMapPlanetsInput}) {
        _eventListeners.push_back(EventManager().registerListenerFunction(
            "guiinput.onChangeValue",
            [this](const std::shared_ptr<TEventBase>& event) { return onChangeInputValue(event); }, input));
    }
    return *this;
}

void TScreen_SkirmishMenu::Kill() {
    MenuWindows::RemoveByScreenLimit("skirmishmenu");
    TScreen::Kill();
}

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
    ignoreGUIRaceSelectChanges = 1;
    const auto& names = Game().racesNames;
    for (size_t i = 0; i < static_cast<size_t>(SLOTS); ++i) {
        TChoice& choice = guiRaceSelect[i];
        choice.entries.clear();
        if (i >= 1) {
            choice.entries.push_back({"NONE", 0});
        }
        const std::vector<int32_t> available = GetAvailableRaces({assignedRaces[i]});
        for (const int32_t race : available) {
            const size_t at = static_cast<size_t>(race - 1);
            choice.entries.push_back({at < names.size() ? names[at] : std::to_string(race), race});
        }
        TChoice* difficulty = i >= 1 ? &guiDifficultySelect[i - 1] : nullptr;
        if (!Contains(available, assignedRaces[i])) {
            choice.Select(0);
            assignedRaces[i] = 0;
            if (difficulty) {
                difficulty->button->Hide();
            }
        } else {
            const auto shown =
                std::find_if(choice.entries.begin(), choice.entries.end(),
                             [&](const TEntry& entry) { return entry.value == assignedRaces[i]; });
            choice.Select(static_cast<int32_t>(shown - choice.entries.begin()));
            if (difficulty) {
                difficulty->button->Show();
            }
        }
        // The human always has a race.
        if (i == 0 && assignedRaces[0] == 0 && !available.empty()) {
            choice.Select(0);
            assignedRaces[0] = available.front();
        }
    }
    ignoreGUIRaceSelectChanges = 0;
}

void TScreen_SkirmishMenu::onRaceSelectEntry(int32_t slot, int32_t race) {
    if (ignoreGUIRaceSelectChanges || slot < 0 || slot >= SLOTS) {
        return;
    }
    assignedRaces[static_cast<size_t>(slot)] = race;
    changedAssignedRaces = 1;
}

void TScreen_SkirmishMenu::onDifficultySelectEntry(int32_t index, int32_t difficulty) {
    if (index >= 0 && index < SLOTS - 1) {
        assignedDifficulties[static_cast<size_t>(index)] = difficulty;
    }
}

int32_t TScreen_SkirmishMenu::onChangeInputValue(const std::shared_ptr<TEventBase>& event) {
    const TObjectPtr& sender = event ? event->GetSender() : nullptr;
    if (!sender) {
        return 0;
    }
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
    // A slot's button shows its next entry.
    for (size_t i = 0; i < guiRaceSelect.size(); ++i) {
        TChoice& choice = guiRaceSelect[i];
        if (sender == choice.button && !choice.entries.empty()) {
            choice.Select((choice.selected + 1) % static_cast<int32_t>(choice.entries.size()));
            onRaceSelectEntry(static_cast<int32_t>(i), choice.Value());
            return 0;
        }
    }
    for (size_t j = 0; j < guiDifficultySelect.size(); ++j) {
        TChoice& choice = guiDifficultySelect[j];
        if (sender == choice.button) {
            choice.Select((choice.selected + 1) % static_cast<int32_t>(choice.entries.size()));
            onDifficultySelectEntry(static_cast<int32_t>(j), choice.Value());
            return 0;
        }
    }
    const int32_t x = TGame::defaultMapSizeX, y = TGame::defaultMapSizeY;
    const int32_t sizes[4][2] = {{x, y}, {2 * x, y}, {2 * x, 2 * y}, {3 * x, 2 * y}};
    for (size_t k = 0; k < guiMapSizePresets.size() && k < 4; ++k) {
        if (sender == guiMapSizePresets[k]) {
            guiMapSizeXInput->SetValue(std::to_string(sizes[k][0]));
            guiMapSizeYInput->SetValue(std::to_string(sizes[k][1]));
        }
    }
    return 0;
}

void TScreen_SkirmishMenu::StartGame() {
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
    keep(mapPlanets, std::min(races, PLANETS_MAX), PLANETS_MAX, "planets", guiMapPlanetsInput);
    std::vector<int32_t> difficulties{1};
    difficulties.insert(difficulties.end(), assignedDifficulties.begin(), assignedDifficulties.end());
    const std::vector<int32_t> raceList(assignedRaces.begin(), assignedRaces.end());
    TLogger::Log("TScreen_SkirmishMenu.StartGame",
                 "Skirmish: races=" + Joined(raceList.data(), raceList.size()) +
                     " difficulties=" + Joined(difficulties.data(), difficulties.size()) +
                     " planets=" + std::to_string(mapPlanets) + " size=" + std::to_string(mapSizeX) + "x" +
                     std::to_string(mapSizeY),
                 LOG_GAME);
    ResetHud();
    MatchState::BeginSetUp(-1);
    Game().InitNewGame(TGame::GAMETYPE_SKIRMISH, raceList, difficulties, mapPlanets, mapSizeX, mapSizeY, "",
                       "");
    Game().Start();
    FadeToNamed("ingame");
}

void TScreen_SkirmishMenu::Update() {
    TGameScreen::Update();
    while (changedAssignedRaces) {
        changedAssignedRaces = 0;
        UpdateGUIRaceSelects();
    }
    backgroundStarsPanel->Update();
    MenuWindows::Update("skirmishmenu");
    GUIManager().Update(lsScreenKey, -1000, -1000, 3);
    const bool startable = GetUsedRaces().size() > 1;
    if (startable != guiStartButton->IsEnabled()) {
        if (startable) {
            guiStartButton->enable();
        } else {
            guiStartButton->disable();
        }
    }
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
        for (int32_t n = 1; n < SLOTS; ++n) {
            small->drawBlock("CPU " + std::to_string(n), 25, 70.0f + 20.0f * static_cast<float>(n - 1), 150,
                             20, ALIGN_LEFT_TOP.get(), text);
        }
        small->draw("size:", 200, 44, text);
        small->draw("Planets:", 200, 84, text);
    }
    platform.SetColor(255, 255, 255);
    GUIManager().Draw(lsScreenKey, -1000, -1000, 3);
    MenuWindows::Render("skirmishmenu");
}
