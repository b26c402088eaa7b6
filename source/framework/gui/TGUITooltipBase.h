#pragma once

#include "framework/gui/TTooltipBase.h"

#include <memory>
#include <string>

class TSprite;

// The tooltip of widgets: a nine-patch box ("gfx_gui_tooltip.bg") with a
// small arrow pointing from the side that faces the widget. Its padding is
// the larger, side by side, of the base padding and the sprite's content
// border. Without an offset it sits 5 pixels above its widget.
class TGUITooltipBase : public TTooltipBase {
    ORBIVANE_CLASS(TGUITooltipBase, TTooltipBase)
public:
    static constexpr int32_t ARROW_NONE = 0;
    static constexpr int32_t ARROW_LEFT = 1;
    static constexpr int32_t ARROW_RIGHT = 2;
    static constexpr int32_t ARROW_UP = 3;
    static constexpr int32_t ARROW_DOWN = 4;
    // Length of the arrow in pixels.
    static constexpr int32_t ARROW_SIZE = 3;

    void Initialize(const std::string& title, const std::string& content,
                    const std::shared_ptr<TRectangle>& area) override;
    std::shared_ptr<TVec2D> GetOffset() const override;
    std::shared_ptr<TRectangle> GetContentPadding() override;
    void SetOrientationPreset(const std::string& direction, float distance) override;
    void Update() override;
    void _DrawBackground(float x, float y, float w, float h) override;
    // The registry sprite of `bgSpriteName` (fetched again when the name changes).
    virtual std::shared_ptr<TSprite> GetBGSprite();
    virtual void _DrawArrow(float x, float y, float w, float h);

    std::string bgSpriteName = "gfx_gui_tooltip.bg";
    std::shared_ptr<TSprite> _bgSprite;
    std::shared_ptr<TRectangle> _effectiveContentPadding;
    int32_t _arrowType = ARROW_DOWN;

    static inline std::shared_ptr<TVec2D> _defaultOffset;
};
