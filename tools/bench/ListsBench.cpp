// The cost of text fields, drop-downs and lists on the null platform with
// the asset tree loaded (run from the repository root): one update plus
// one frame of a skirmish-like menu of 19 game widgets (six race and five
// difficulty drop-downs, three number fields, five buttons); drawing a
// field of 2,048 code points being edited with the caret at its start and
// at its end (leading characters are dropped until the text fits); and
// filling a list with 1,000 entries and drawing it.
#include "framework/data/TText.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/fonts/TSpritePackBitmapFont.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUISelectList.h"
#include "framework/gui/TGUISelectListItem.h"
#include "framework/gui/TGUIinput.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/TAssets.h"
#include "framework/sound/TSoundManager.h"
#include "game/gui/TGameGUIButton.h"
#include "game/gui/TGameGUIDropDown.h"
#include "game/gui/TGameGUIDropDownItem.h"
#include "game/gui/TGameGUIDropDownItem_Race.h"
#include "game/gui/TGameGUIDropDown_Race.h"
#include "game/gui/TGameGUIInput.h"
#include "platform/TNullPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string STATE = "bench";

TNullPlatform* nullPlatform = nullptr;

void Prepare() {
    static const bool prepared = [] {
        auto owned = std::make_unique<TNullPlatform>();
        TNullPlatform* raw = owned.get();
        nullPlatform = raw;
        SetPlatform(std::move(owned));
        raw->OpenGraphics(640, 400, 0, 60, 0);
        TSoundManager::SetAudioEngine("NULL");
        TAssets::GetInstance();
        // The buttons' caption faces, as the game makes them at start-up.
        for (const std::string suffix : {"", ".yellow", ".gray"}) {
            GetBitmapFontManager().AddFont(TSpritePackBitmapFont::Create(
                "pixelfont" + suffix, "pixelfontsprite" + suffix, 4, 0, -1, 1.0f));
        }
        return true;
    }();
    (void)prepared;
    TGUIManager::ResetInstance();
    MouseManager() = TMouseManager();
}

// The null platform's record of draw calls is emptied first, as a frame would.
void UpdateAndDraw() {
    nullPlatform->calls.clear();
    GUIManager().StartUpdates();
    GUIManager().Update(STATE);
    GUIManager().EndUpdates();
    GUIManager().Draw(STATE);
}

void SkirmishMenu(benchmark::State& state) {
    Prepare();
    std::vector<TGUIobjectPtr> widgets;
    for (int i = 0; i < 6; ++i) {
        const TVec2D position(60, 46.0f + 20.0f * static_cast<float>(i)), size(65, 15);
        auto race = std::static_pointer_cast<TGameGUIDropDown>(
            std::make_shared<TGameGUIDropDown_Race>()->Create(&position, &size, "", -1, STATE));
        for (int r = 1; r <= 6; ++r) {
            auto item = std::make_shared<TGameGUIDropDownItem_Race>()->Create(nullptr, nullptr, "Race");
            item->SetExtra(std::make_shared<TText>(std::to_string(r)));
            race->AddItem(item);
        }
        race->SetListContentHeight(40);
        race->SetSelectedEntryByPos(i);
        widgets.push_back(race);
    }
    for (int j = 0; j < 5; ++j) {
        const TVec2D position(130, 66.0f + 20.0f * static_cast<float>(j)), size(40, 15);
        auto difficulty = std::static_pointer_cast<TGameGUIDropDown>(
            std::make_shared<TGameGUIDropDown>()->Create(&position, &size, "", -1, STATE));
        for (const char* level : {"NOOB", "EASY", "NORM", "HARD", "PRO"}) {
            difficulty->AddItem(std::make_shared<TGameGUIDropDownItem>()->Create(nullptr, nullptr, level));
        }
        difficulty->SetListContentHeight(50);
        difficulty->SetSelectedEntryByPos(1);
        widgets.push_back(difficulty);
    }
    for (const float x : {232.0f, 263.0f}) {
        const TVec2D position(x, 40), size(32, 14);
        widgets.push_back(std::make_shared<TGameGUIInput>()->Create(&position, &size, "2000", 4, STATE));
    }
    const TVec2D planetsAt(263, 80), inputSize(32, 14);
    widgets.push_back(std::make_shared<TGameGUIInput>()->Create(&planetsAt, &inputSize, "20", 2, STATE));
    for (int k = 0; k < 4; ++k) {
        const TVec2D position(233.0f + 16.0f * static_cast<float>(k), 55), size(14, 15);
        widgets.push_back(
            std::make_shared<TGameGUIButton>()->Create(&position, &size, std::to_string(k + 1), STATE));
    }
    const TVec2D startAt(240, 160), startSize(60, 17);
    widgets.push_back(std::make_shared<TGameGUIButton>()->Create(&startAt, &startSize, "Start Game", STATE));
    MouseManager().x = 80;
    MouseManager().y = 70;
    for (auto _ : state) {
        UpdateAndDraw();
    }
    state.counters["widgets"] = static_cast<double>(widgets.size());
}
BENCHMARK(SkirmishMenu)->Unit(benchmark::kMicrosecond);

// Arg 0: the caret at the start; 1: at the end.
void LongFieldEdited(benchmark::State& state) {
    Prepare();
    const TVec2D position(10, 10), size(200, 14);
    std::u32string codes;
    for (int i = 0; i < 2048; ++i) {
        codes.push_back(i % 3 == 0 ? U'ü' : static_cast<char32_t>(U'a' + i % 26));
    }
    std::string text;
    for (const char32_t code : codes) {
        text += code == U'ü' ? "ü" : std::string(1, static_cast<char>(code));
    }
    auto input = std::make_shared<TGUIinput>()->Create(&position, &size, text, -1, STATE);
    GUIManager().SetFocus(input);
    input->SetCursorPosition(state.range(0) == 0 ? 0 : 2048);
    for (auto _ : state) {
        nullPlatform->calls.clear();
        GUIManager().Draw(STATE);
    }
}
BENCHMARK(LongFieldEdited)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FillAndDrawList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        nullPlatform->calls.clear();
        state.ResumeTiming();
        const TVec2D position(10, 10), size(200, 150), itemSize(170, 12);
        auto list = std::make_shared<TGUISelectList>()->Create(&position, &size, STATE);
        for (int i = 0; i < 1000; ++i) {
            list->AddItem(std::make_shared<TGUISelectListItem>()->Create(nullptr, &itemSize, "Entry"));
        }
        GUIManager().Draw(STATE);
    }
}
BENCHMARK(FillAndDrawList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
