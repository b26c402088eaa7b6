#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

class TRectangle;

// A tooltip a widget may carry. For now only what the GUI calls: the
// option bits, the area it watches, and Update and Render, which do
// nothing yet. The manager sets OPTION_MANUALLY_HOVERED from the widget's
// hover state before every Update, and renders the tooltips of the widgets
// it drew after all of them.
class TTooltipBase : public TObject {
    ORBIVANE_CLASS(TTooltipBase, TObject)
public:
    static constexpr int32_t OPTION_DISABLED = 1;
    static constexpr int32_t OPTION_HOVERED = 2;
    static constexpr int32_t OPTION_MANUAL_HOVER_CHECK = 4;
    static constexpr int32_t OPTION_MANUALLY_HOVERED = 8;
    static constexpr int32_t OPTION_NULL_LIFETIME_WHEN_NOT_HOVERED = 16;
    static constexpr int32_t OPTION_HAS_LIFETIME = 32;
    static constexpr int32_t OPTION_WAS_ACTIVE = 64;
    static constexpr int32_t OPTION_PARENT_OVERLAY_ALLOWED = 128;
    static constexpr int32_t OPTION_MIRRORED_RENDER_POSITION = 256;

    virtual bool HasOption(int32_t option) const { return (_options & option) != 0; }
    virtual void SetOption(int32_t option, bool enable);
    virtual void Render(float x, float y);
    virtual void Update();

    // The area whose hovering shows the tooltip (a widget's rect when it
    // lends its own area).
    std::shared_ptr<TRectangle> parentArea;
    int32_t _options = 0;
};
