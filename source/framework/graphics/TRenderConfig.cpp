/*
 * Saves and restores the platform drawing state on a stack held in the static list. Push reads the
 * colours, blend, rotation, origin, scale and viewport into a new config, and Pop writes the
 * newest one back, so pushes and pops are expected to pair up. The stacked viewport intersects all
 * the saved viewports, oldest first.
 */
#include "framework/graphics/TRenderConfig.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TRenderConfig, [](TClassBuilder<TRenderConfig>& c) {
    c.Field("clsColor", &TRenderConfig::clsColor);
    c.Field("color", &TRenderConfig::color);
    c.Field("blendMode", &TRenderConfig::blendMode);
    c.Field("scale", &TRenderConfig::scale);
    c.Field("origin", &TRenderConfig::origin);
    c.Field("rotation", &TRenderConfig::rotation);
    c.Field("viewPort", &TRenderConfig::viewPort);
})

std::shared_ptr<TRenderConfig> TRenderConfig::Push() {
    TPlatform& platform = Platform();
    auto config = std::make_shared<TRenderConfig>();
    config->clsColor = std::make_shared<TColor>();
    config->clsColor->getFromClsColor();
    config->color = std::make_shared<TColor>();
    config->color->get();
    config->blendMode = platform.GetBlend();
    config->rotation = platform.GetRotation();
    float ox = 0, oy = 0, sx = 1, sy = 1;
    platform.GetOrigin(ox, oy);
    platform.GetScale(sx, sy);
    config->origin = std::make_shared<TVec2D>(ox, oy);
    config->scale = std::make_shared<TVec2D>(sx, sy);
    int32_t x = 0, y = 0, w = 0, h = 0;
    // Read through the manager, so the viewport is stored in virtual pixels, the same units that
    // Pop hands back to SetViewport.
    TGraphicsManager::GetInstance().GetViewport(x, y, w, h);
    config->viewPort = std::make_shared<TRectangle>(static_cast<float>(x), static_cast<float>(y),
                                                    static_cast<float>(w), static_cast<float>(h));
    // The stack holds one owner of the config, and the returned pointer shares it.
    list.push_back(config);
    return config;
}

std::shared_ptr<TRenderConfig> TRenderConfig::Pop() {
    if (list.empty()) {
        return nullptr;
    }
    auto config = list.back();
    list.pop_back();
    TPlatform& platform = Platform();
    // Each saved field is written back to the platform or manager; Pop leaves the stack one entry
    // shorter.
    config->color->setRGBA();
    config->clsColor->setCls();
    platform.SetBlend(config->blendMode);
    platform.SetOrigin(config->origin->x, config->origin->y);
    platform.SetScale(config->scale->x, config->scale->y);
    platform.SetRotation(config->rotation);
    const TRectangle& view = *config->viewPort;
    TGraphicsManager::GetInstance().SetViewport(view.GetIntX(), view.GetIntY(), view.GetIntW(),
                                                view.GetIntH());
    return config;
}

void TRenderConfig::RemoveConfig(const std::shared_ptr<TRenderConfig>& config) {
    // Removes every entry holding this pointer, wherever it sits. The platform state is not
    // touched, so the next Pop restores an older state.
    list.erase(std::remove(list.begin(), list.end(), config), list.end());
}

std::shared_ptr<TRectangle> TRenderConfig::GetStackedViewPort() {
    if (list.empty()) {
        return nullptr;
    }
    // Works on a copy, so the intersections never change a saved viewport.
    auto stacked = list.front()->viewPort->Copy();
    for (size_t i = 1; i < list.size(); ++i) {
        stacked->Intersect(list[i]->viewPort.get());
    }
    return stacked;
}

void TRenderConfig::SetStackedViewPort() {
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    if (const auto stacked = GetStackedViewPort()) {
        graphics.SetViewport(stacked->GetIntX(), stacked->GetIntY(), stacked->GetIntW(), stacked->GetIntH());
    } else {
        // SetViewport still clips this size to the designed area and adds the bar offsets.
        graphics.SetViewport(0, 0, graphics.realWidth, graphics.realHeight);
    }
}
