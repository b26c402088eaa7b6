#include "GoldenScenes.h"

#include "TextScenes.h"

#include "framework/resources/TGameColorCollection.h"
#include "platform/TPlatform.h"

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

} // namespace

const std::vector<TGoldenScene>& GoldenScenes() {
    static const std::vector<TGoldenScene> scenes = [] {
        std::vector<TGoldenScene> all = {
            {"palette", DrawPalette},
        };
        AppendTextScenes(all);
        return all;
    }();
    return scenes;
}

bool PrepareGoldenResources() {
    return PrepareTextResources();
}
