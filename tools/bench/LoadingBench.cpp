// Start-up costs of the asset tree: reading "config/assets.xml" with
// everything it includes (pictures decoded, sprites built, packs mapped to
// the palette), and mapping a 320 x 200 picture onto the game palette for a
// game sprite pack, beside the same mapping done with one palette search per
// pixel. Run from the repository root (the asset urls are relative to it).

#include "framework/image/ImageFile.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TGameColor.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sprites/TGameSpritePack.h"
#include "platform/TImage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The title screen when it can be read, else a picture of many colours.
std::shared_ptr<TImage> TitlePicture() {
    std::string why;
    if (auto image = ImageFile::LoadImage("assets/gfx/title_screen.png", 0, why)) {
        return image;
    }
    auto image = TImage::Create(320, 200, 1, 0);
    auto pixels = image->LockFrame(0);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            pixels->WritePixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 251 + y * 13) & 0xFFFFFF));
        }
    }
    return image;
}

void BM_LoadAssetTree(benchmark::State& state) {
    TLogger::setPrintMode(0);
    TRegistryLoader::RegisterStandardLoaders();
    auto& collection = TRegistryUnloadedResourceCollection::GetInstance();
    for (auto _ : state) {
        collection.Reset();
        GetRegistry().Init();
        TRegistryLoader::Create()->LoadFromXML("config/assets.xml", 1);
    }
    state.counters["resources"] = static_cast<double>(GetRegistry().Count());
    state.counters["failed"] = collection.GetFailedCount();
}
BENCHMARK(BM_LoadAssetTree)->Unit(benchmark::kMillisecond);

void BM_GameSpritePackInit_320x200(benchmark::State& state) {
    const auto picture = TitlePicture();
    for (auto _ : state) {
        auto pack = TGameSpritePack::Create(picture, "titlescreen");
        benchmark::DoNotOptimize(pack->image);
    }
}
BENCHMARK(BM_GameSpritePackInit_320x200)->Unit(benchmark::kMillisecond);

// The same mapping with a palette search for every pixel (the nearest-colour
// cache of the collection still applies): what one search per colour saves.
void BM_PaletteMappingPerPixelSearch_320x200(benchmark::State& state) {
    const auto picture = TitlePicture();
    const auto source = picture->Frame(0);
    for (auto _ : state) {
        auto mapped = TPixmap::Create(source->Width(), source->Height());
        for (int y = 0; y < source->Height(); ++y) {
            for (int x = 0; x < source->Width(); ++x) {
                const uint32_t argb = source->ReadPixel(x, y);
                if ((argb >> 24) == 0) {
                    continue;
                }
                const TColor color(static_cast<int32_t>((argb >> 16) & 0xFF),
                                   static_cast<int32_t>((argb >> 8) & 0xFF),
                                   static_cast<int32_t>(argb & 0xFF));
                const auto similar = GameColorCollection().FindSimilar(&color);
                const auto effective = similar->GetEffectiveColor();
                mapped->WritePixel(x, y,
                                   0xFF000000u | (static_cast<uint32_t>(effective->r) << 16) |
                                       (static_cast<uint32_t>(effective->g) << 8) |
                                       static_cast<uint32_t>(effective->b));
            }
        }
        benchmark::DoNotOptimize(mapped);
    }
}
BENCHMARK(BM_PaletteMappingPerPixelSearch_320x200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
