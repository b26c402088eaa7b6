// Text layout: a block of 1,000 characters wrapped into a 150-pixel column
// and drawn in the small pixel face on the null platform (the draw calls
// are recorded, not rasterised), and the same block only measured. Run from
// the repository root (the font file is relative to it). Also a hostile
// message of 100,000 characters wrapped.

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/log/TLogger.h"
#include "platform/TNullPlatform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// 1,000 characters of words of varied length with a few colour commands.
std::string ThousandCharacters() {
    const std::string words[] = {"Upgrading", "fertility", "to",     "|color=114,177,75|level",
                                 "3|/color|", "takes",     "the",    "fleet",
                                 "across",    "Lantern",   "Reach,", "while",
                                 "rebels",    "gather",    "near",   "Ford."};
    std::string text;
    for (size_t i = 0; text.size() < 1000; ++i) {
        text += words[i % std::size(words)];
        text += ' ';
    }
    return text.substr(0, 1000);
}

struct TextSetUp {
    TNullPlatform* platform = nullptr;
    std::shared_ptr<TBitmapFont> font;
    TextSetUp() {
        TLogger::setPrintMode(0);
        auto owned = std::make_unique<TNullPlatform>();
        platform = owned.get();
        SetPlatform(std::move(owned));
        font = GetBitmapFontManager().Add("small", "assets/fonts/pzim3x5_fixed.ttf", 10, 0, true, -1, 1.0f);
        font->lineHeightModifier = 1.4f;
    }
};

TextSetUp& setUp() {
    static TextSetUp instance;
    return instance;
}

void BM_DrawBlock1000Characters(benchmark::State& state) {
    TextSetUp& s = setUp();
    const std::string text = ThousandCharacters();
    size_t glyphs = 0;
    for (auto _ : state) {
        s.platform->calls.clear();
        const TVec2D size = s.font->drawBlock(text, 10, 10, 150, 0);
        benchmark::DoNotOptimize(size);
        glyphs = s.platform->calls.size();
    }
    state.counters["glyph_draws"] = static_cast<double>(glyphs);
    state.counters["lines"] = static_cast<double>(s.font->TextToMultiLine(text, 150, 0, 5, 1).size());
}
BENCHMARK(BM_DrawBlock1000Characters)->Unit(benchmark::kMillisecond);

void BM_MeasureBlock1000Characters(benchmark::State& state) {
    TextSetUp& s = setUp();
    const std::string text = ThousandCharacters();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.font->GetBlockHeight(text, 150, 0));
    }
}
BENCHMARK(BM_MeasureBlock1000Characters)->Unit(benchmark::kMillisecond);

// A hostile map's message: 100,000 characters wrapped into a 200-pixel box.
void BM_Wrap100000Characters(benchmark::State& state) {
    TextSetUp& s = setUp();
    std::string text;
    while (text.size() < 100000) {
        text += ThousandCharacters();
    }
    text.resize(100000);
    size_t lines = 0;
    for (auto _ : state) {
        lines = s.font->TextToMultiLine(text, 200, 0, 5, 1).size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Wrap100000Characters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
