// Costs of the framework services that run many times per update: a record
// lookup, an event dispatch, one draw of the seeded generator, and reading
// the mouse and the keyboard at the start of an update.
#include "framework/base/Random.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/log/TLogger.h"
#include "platform/TPlatform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TDataLookup(benchmark::State& state) {
    TData data;
    for (int i = 0; i < 20; ++i) {
        data.AddNumber("key" + std::to_string(i), i);
    }
    data.AddString("Population", "42");
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.GetInt("population", 0));
    }
}
BENCHMARK(BM_TDataLookup);

void BM_EventDispatchToTenListeners(benchmark::State& state) {
    TLogger::setPrintMode(0);
    TEventManager& events = EventManager();
    int calls = 0;
    for (int i = 0; i < 10; ++i) {
        events.registerListenerFunction(
            "bench.event", [&calls](const std::shared_ptr<TEventBase>&) { return ++calls; }, nullptr,
            nullptr);
    }
    for (auto _ : state) {
        auto data = TData::Create();
        data->AddNumber("planetID", 3);
        TEventSimple::Create("Bench.Event", data)->Trigger();
    }
    benchmark::DoNotOptimize(calls);
    events.unregisterListenersByTrigger("bench.event", nullptr, nullptr);
}
BENCHMARK(BM_EventDispatchToTenListeners);

void BM_RandRange(benchmark::State& state) {
    SeedRand(5489);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RandRange(-10, 10));
    }
}
BENCHMARK(BM_RandRange);

// The input step of one simulation update: the mouse (wheel, pointer, three
// buttons) and the 255 keys, with a button and a key held.
void BM_InputUpdate(benchmark::State& state) {
    Platform().InjectMouseButton(1, true);
    Platform().InjectKey(65, true);
    for (auto _ : state) {
        MouseManager().Update();
        KeyManager().Update();
    }
    benchmark::DoNotOptimize(KeyManager().isDown(65));
}
BENCHMARK(BM_InputUpdate);

} // namespace

BENCHMARK_MAIN();
