#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class TColor;
class TRectangle;
class TVec2D;

// One saved drawing state: clear colour, drawing colour and alpha, blend
// mode, scale, origin, rotation and the viewport in virtual pixels. Drawing
// code that narrows the viewport (a panel clipping its children) pushes a
// state, sets its viewport and pops it again; the stacked viewport is the
// overlap of every pushed viewport, so nested clips never widen.
class TRenderConfig : public TObject {
    ORBIVANE_CLASS(TRenderConfig, TObject)
public:
    // A new state holding the current drawing state, appended to `list`.
    static std::shared_ptr<TRenderConfig> Push();
    // Removes the newest state and restores the drawing state from it
    // (viewport through TGraphicsManager::SetViewport); null and no change
    // when the stack is empty.
    static std::shared_ptr<TRenderConfig> Pop();
    // Takes one state out of the stack without restoring anything.
    static void RemoveConfig(const std::shared_ptr<TRenderConfig>& config);
    // Null when nothing is pushed; otherwise the oldest viewport narrowed
    // by every later one in turn: (0, 0, 100, 100) then (50, 50, 100, 100)
    // give (50, 50, 50, 50).
    static std::shared_ptr<TRectangle> GetStackedViewPort();
    // Sets the stacked viewport, or the whole window when nothing is pushed.
    static void SetStackedViewPort();

    std::shared_ptr<TColor> clsColor;
    std::shared_ptr<TColor> color;
    int32_t blendMode = 0;
    std::shared_ptr<TVec2D> scale;
    std::shared_ptr<TVec2D> origin;
    float rotation = 0.0f;
    std::shared_ptr<TRectangle> viewPort;

    // The saved states, newest last.
    static inline std::vector<std::shared_ptr<TRenderConfig>> list;
};
