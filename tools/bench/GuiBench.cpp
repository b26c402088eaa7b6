// The cost of the GUI on the null platform with the asset tree loaded (run
// from the repository root): one simulation update plus one frame of 50
// and of 1,000 widgets (buttons, checkboxes, sliders and labels in a grid,
// the pointer over one of them); creating 1,000 widgets (each added
// widget re-sorts the manager's list); and a click moving the focus from
// one widget to another among 1,000 (the focus re-sorts the list).
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIButton.h"
#include "framework/gui/TGUICheckBox.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUISlider.h"
#include "framework/input/TMouseManager.h"
#include "platform/TNullPlatform.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string STATE = "bench";

TNullPlatform* Prepare() {
    static TNullPlatform* platform = OpenBenchPlatform();
    TGUIManager::ResetInstance();
    MouseManager() = TMouseManager();
    return platform;
}

// `count` widgets in a grid of 10 columns, four kinds in turn.
std::vector<TGUIobjectPtr> MakeWidgets(int32_t count) {
    std::vector<TGUIobjectPtr> widgets;
    for (int32_t i = 0; i < count; ++i) {
        const TVec2D position(static_cast<float>(i % 10) * 32.0f, static_cast<float>((i / 10) % 12) * 16.0f);
        const TVec2D dimension(30, 14);
        switch (i % 4) {
        case 0:
            widgets.push_back(std::make_shared<TGUIButton>()->Create(&position, &dimension, "Button", STATE));
            break;
        case 1:
            widgets.push_back(std::make_shared<TGUICheckBox>()->Create(&position, &dimension, "Box", STATE));
            break;
        case 2: {
            auto slider = std::make_shared<TGUISlider>()->Create(&position, &dimension, "0", STATE);
            slider->SetValueRange(0, 100);
            slider->SetValue("40");
            widgets.push_back(slider);
            break;
        }
        default:
            widgets.push_back(std::make_shared<TGUILabel>()->Create(&position, "Label", nullptr, STATE));
            break;
        }
    }
    return widgets;
}

void UpdateAndDraw(benchmark::State& state) {
    TNullPlatform* platform = Prepare();
    const auto widgets = MakeWidgets(static_cast<int32_t>(state.range(0)));
    MouseManager().x = 40;
    MouseManager().y = 20;
    for (auto _ : state) {
        GUIManager().StartUpdates();
        GUIManager().Update(STATE);
        GUIManager().EndUpdates();
        GUIManager().Draw(STATE);
        state.PauseTiming();
        platform->calls.clear();
        state.ResumeTiming();
    }
    state.counters["widgets"] = static_cast<double>(widgets.size());
}

void Create(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        const auto widgets = MakeWidgets(1000);
        benchmark::DoNotOptimize(widgets.data());
        state.PauseTiming();
        TGUIManager::ResetInstance();
        state.ResumeTiming();
    }
}

void MoveFocus(benchmark::State& state) {
    Prepare();
    const auto widgets = MakeWidgets(1000);
    size_t next = 0;
    for (auto _ : state) {
        next = (next + 137) % widgets.size();
        GUIManager().SetFocus(widgets[next]);
    }
}

} // namespace

BENCHMARK(UpdateAndDraw)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Create)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveFocus)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
