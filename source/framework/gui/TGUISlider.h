#pragma once

#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TSprite;

// A gauge with a handle. The value is the widget's `value` text, the
// Double form ("%#.17lg") of a number clamped to the range, rounded to the
// nearest step (halves down) and clamped to the limit range when that is
// on; each change fires "guiobject.onChangeValue" once. A click sets the
// value where it landed; a press held on the slider drags it.
//
// The relative value is the value / (max - min), clamped to 0..1: the
// minimum is not subtracted. A range of zero width (or a reversed one)
// gives the relative value 0 and the mouse cannot move the slider; a gauge
// too narrow to use is not moved by the mouse either; `steps` of 0 or less
// mean no steps (one cell when drawn discretely); texts that are no finite
// number read as 0.
class TGUISlider : public TGUIobject {
    ORBIVANE_CLASS(TGUISlider, TGUIobject)
public:
    static constexpr int32_t DIRECTION_RIGHT = 0;
    static constexpr int32_t DIRECTION_LEFT = 1;
    static constexpr int32_t DIRECTION_UP = 2;
    static constexpr int32_t DIRECTION_DOWN = 3;
    static constexpr int32_t RENDERMODE_CONTINUOUS = 0;
    static constexpr int32_t RENDERMODE_DISCRETE = 1;
    static constexpr int32_t VALUETYPE_INTEGER = 0;
    static constexpr int32_t VALUETYPE_FLOAT = 1;
    static constexpr int32_t VALUETYPE_DOUBLE = 2;

    std::shared_ptr<TGUISlider> Create(const TVec2D* position, const TVec2D* dimension,
                                       const std::string& text, const std::string& limitState);
    int32_t onClick(const std::shared_ptr<TEventBase>& event) override;
    // The value formatted by `valueType`: integer (truncated), float or double.
    std::string GetValue() const override;
    void SetValue(const std::string& text) override;
    void DrawContent() override;
    void Update() override;
    void SetMinValue(double v) { minValue = v; }
    void SetMaxValue(double v) { maxValue = v; }
    void SetValueRange(double min, double max);
    void SetLimitMinValue(double v);
    void SetLimitMaxValue(double v);
    void SetLimitValueRange(double min, double max);
    void DisableLimitValue() { limitValue = 0; }
    double GetLimitMaxValue() const { return limitValue ? limitMaxValue : maxValue; }
    double GetLimitMinValue() const { return limitValue ? limitMinValue : minValue; }
    double GetCurrentValue() const;
    double GetRelativeValue() const;
    void SetRelativeValue(double relative);
    // The value under the mouse; fires "guislider.setValueByMouse".
    void SetValueByMouse();
    void SetRenderMode(int32_t mode) { renderMode = mode; }
    void SetDirection(int32_t newDirection) { direction = newDirection; }
    std::shared_ptr<TSprite> GetHandleSprite();
    std::string GetHandleSpriteName() const { return handleSpriteName; }
    std::shared_ptr<TSprite> GetGaugeSprite();
    std::string GetGaugeSpriteName() const { return gaugeSpriteName; }
    std::string GetGaugeFilledSpriteName() const { return gaugeFilledSpriteName; }
    std::shared_ptr<TSprite> GetGaugeFilledSprite();
    int32_t GetGaugeW() const;
    int32_t GetGaugeH() const;
    int32_t GetGaugeOffsetX() const { return _gaugeOffset->GetIntX(); }
    int32_t GetGaugeOffsetY() const { return _gaugeOffset->GetIntY(); }
    int32_t GetCurrentStep() const;
    void DrawGauge(const TVec2D& position);
    void DrawGaugeHorizontal(const TVec2D& position, bool reversed);
    void DrawGaugeVertical(const TVec2D& position, bool reversed);
    void DrawHandle(const TVec2D& position);

    double minValue = 0.0;
    double maxValue = 0.0;
    int32_t valueType = VALUETYPE_INTEGER;
    int32_t limitValue = 0;
    double limitMinValue = 0.0;
    double limitMaxValue = 0.0;
    int32_t steps = 0;
    std::string handleSpriteName = "gfx_gui_slider.handle";
    std::string gaugeSpriteName = "gfx_gui_slider.gauge";
    std::string gaugeFilledSpriteName = "gfx_gui_slider.gauge.filled";
    int32_t renderMode = RENDERMODE_CONTINUOUS;
    int32_t direction = DIRECTION_RIGHT;
    std::shared_ptr<TSprite> _gaugeSprite;
    std::shared_ptr<TSprite> _gaugeFilledSprite;
    std::shared_ptr<TSprite> _handleSprite;
    std::shared_ptr<TVec2D> _handleDim = std::make_shared<TVec2D>(0.0f, 0.0f);
    std::shared_ptr<TVec2D> _gaugeOffset = std::make_shared<TVec2D>(3.0f, 3.0f);
    float _gaugeAlpha = 1.0f;
    int32_t _showFilledGauge = 1;

private:
    // Stores the number (clamped, stepped, limited); fires on a change.
    void setNumber(double v);
    // The gauge along one axis, `reversed` filling from the right or bottom.
    void drawGauge(const TVec2D& position, bool horizontal, bool reversed);
    std::shared_ptr<TSprite> _handleActiveSprite;
};
