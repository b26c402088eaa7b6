#pragma once

#include "framework/graphics/TGraphicsManager.h"

// The graphics manager the game uses: it opens an OpenGL window through the
// platform's SDL driver.
class TGraphicsManagerNG : public TGraphicsManager {
    ORBIVANE_CLASS(TGraphicsManagerNG, TGraphicsManager)
public:
    int32_t _InitGraphicsDefault() override;
    // Line smoothing exists for the OpenGL renderers.
    int32_t EnableSmoothLines() override;
};
