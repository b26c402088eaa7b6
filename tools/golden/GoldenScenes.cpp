#include "GoldenScenes.h"

#include "app/TMain.h"
#include "framework/geometry/TVec2D.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TAssets.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sprites/TSprite.h"
#include "game/TGameHooks.h"
#include "platform/TPlatform.h"

#include <cstdio>
#include <string>

namespace {

// The sixteen colours of the base palette as a row of swatches, with their
// alternation partners below: the first thing to change when a palette is off.
void DrawPalette() {
    TGameColorCollection& colors = GameColorCollection();
    for (size_t i = 0; i < colors.basePalette.size(); ++i) {
        const TGameColor& color = *colors.basePalette[i];
        Platform().SetColor(color.r, color.g, color.b);
        Platform().DrawRect(static_cast<float>(8 + i * 19), 8.0f, 17.0f, 40.0f);
    }
}

// The frames of buttons, message windows, toasts and input fields, each
// stretched to three sizes: corners keep their size, edges and centre
// stretch, the marker pixels never show.
void DrawNinePatches() {
    Platform().SetColor(255, 255, 255);
    Platform().SetAlpha(1.0f);
    const char* names[] = {"button", "messagewindow.bg", "toastmessage.normal", "gui.input"};
    const float sizes[][2] = {{12, 12}, {40, 24}, {90, 45}};
    float y = 6;
    for (const char* name : names) {
        auto sprite = GetSpriteFromRegistry(name);
        float x = 6;
        for (const auto& size : sizes) {
            sprite->DrawArea(x, y, size[0], size[1]);
            x += size[0] + 10;
        }
        y += 49;
    }
}

// Every race's planet as the match draws it (centred on its position).
void DrawPlanets() {
    Platform().SetColor(255, 255, 255);
    Platform().SetAlpha(1.0f);
    for (int race = 0; race <= 6; ++race) {
        GameHooks().drawSprite("planet." + std::to_string(race), static_cast<float>(30 + race * 40), 100.0f,
                               *ALIGN_CENTER_CENTER, -1, 1.0f);
    }
}

} // namespace

const std::vector<TGoldenScene>& GoldenScenes() {
    static const std::vector<TGoldenScene> scenes = {
        {"palette", DrawPalette},
        {"ninepatch", DrawNinePatches},
        {"planets", DrawPlanets},
    };
    return scenes;
}

bool PrepareGoldenResources() {
    TAssets::GetInstance();
    TMain::InstallSpriteHook();
    const int32_t failed = TRegistryUnloadedResourceCollection::GetInstance().GetFailedCount();
    if (failed != 0) {
        std::fprintf(stderr, "golden: %d assets failed to load\n", failed);
        return false;
    }
    return true;
}
