#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

class TBitmapFont;
class TData;
class TColor;
class TRectangle;
class TVec2D;

// A small box with an optional bold title and a text, shown after the
// pointer has rested on its parent area for a while (the dwell time), kept
// while the pointer stays (or for a fixed lifetime) and faded out. A widget
// carries at most one; the GUI manager sets OPTION_MANUALLY_HOVERED from
// the widget's hover state before every Update and renders the tooltips of
// the widgets it drew after all of them.
//
// The dwell time is `dwellTime` plus `sharedDwellTime`, but only
// `dwellTime` while some tooltip was showing less than
// `sharedDwellTimeSkipTime` ago: moving along a row of widgets shows their
// tips quickly. The box sizes itself to title and text plus padding
// (wrapping the text at `_maxContentDim` x when set) and is shifted, never
// resized, to stay inside the designed area.
class TTooltipBase : public TObject {
    ORBIVANE_CLASS(TTooltipBase, TObject)
public:
    static constexpr int32_t STEP_INACTIVE = 1;
    static constexpr int32_t STEP_DWELLING = 2;
    static constexpr int32_t STEP_ACTIVE = 3;
    static constexpr int32_t STEP_FADING_OUT = 4;
    static constexpr int32_t OPTION_DISABLED = 1;
    static constexpr int32_t OPTION_HOVERED = 2;
    static constexpr int32_t OPTION_MANUAL_HOVER_CHECK = 4;
    static constexpr int32_t OPTION_MANUALLY_HOVERED = 8;
    static constexpr int32_t OPTION_NULL_LIFETIME_WHEN_NOT_HOVERED = 16;
    static constexpr int32_t OPTION_HAS_LIFETIME = 32;
    static constexpr int32_t OPTION_WAS_ACTIVE = 64;
    static constexpr int32_t OPTION_PARENT_OVERLAY_ALLOWED = 128;
    static constexpr int32_t OPTION_MIRRORED_RENDER_POSITION = 256;

    using DrawHook = std::function<void(TTooltipBase&, float x, float y, float w, float h)>;

    TTooltipBase();

    virtual void Initialize(const std::string& title, const std::string& content,
                            const std::shared_ptr<TRectangle>& area);
    // "LEFT", "RIGHT", "BOTTOM" (any case) or above; |distance| away.
    virtual void SetOrientationPreset(const std::string& direction, float distance);
    virtual bool HasOption(int32_t option) const { return (_options & option) != 0; }
    virtual void SetOption(int32_t option, bool enable);
    // -1: no lifetime.
    virtual void SetActiveTime(int32_t ms);
    virtual int32_t SetStep(int32_t step);
    virtual bool IsStep(int32_t step) const { return _step == step; }
    virtual bool IsStepTimeGone() const;
    virtual std::shared_ptr<TRectangle> GetContentPadding();
    virtual std::shared_ptr<TRectangle> GetScreenRect();
    virtual float GetScreenX();
    virtual float GetScreenY();
    virtual float GetScreenWidth() { return GetWidth(); }
    virtual float GetScreenHeight() { return GetHeight(); }
    virtual std::shared_ptr<TVec2D> GetOffset() const;
    virtual float GetWidth();
    virtual float GetHeight();
    virtual float GetContentWidth();
    virtual float GetContentHeight();
    virtual float GetInnerWidth();
    // Shifts the box into the designed area (1) or lets it be (0).
    virtual void MoveToVisibleScreenArea(int32_t enable);
    virtual void SetTitle(const std::string& text);
    virtual void SetContent(const std::string& text);
    virtual void SetTitleAndContentMinLimits(float titleW, float titleH, float contentW, float contentH);
    virtual float GetTitleHeight();
    virtual float GetTitleWidth();
    // 0 for an unlimited step, 1 for a step of 0 ms, else the part gone.
    virtual float GetStepProgress() const;
    virtual std::shared_ptr<TBitmapFont> GetFont();
    virtual std::shared_ptr<TBitmapFont> GetFontBold();
    virtual int32_t GetDwellTime() const;
    virtual void onMouseOver();
    virtual void onMouseOut();
    virtual void StartFadeOut();
    virtual void FinishFadeOut();
    virtual bool IsFadingOut() const;
    virtual void _DrawForeground(float x, float y, float w, float h);
    virtual void _DrawHeader(float x, float y, float w, float h);
    virtual void _DrawContent(float x, float y, float w, float h);
    virtual void _DrawBackground(float x, float y, float w, float h);
    virtual void Render(float x, float y);
    virtual void Update();

    std::shared_ptr<TRectangle> area;
    std::shared_ptr<TVec2D> alignment;
    std::shared_ptr<TVec2D> offset;
    std::shared_ptr<TRectangle> parentArea;
    std::shared_ptr<TVec2D> parentAlignment;
    std::shared_ptr<TVec2D> _renderPosition;
    int64_t _stepStartTime = -1;
    int32_t _stepTime = 0;
    int32_t dwellTime = 250;
    int32_t activeTime = 5000;
    int32_t fadeTime = 100;
    std::shared_ptr<TData> data;
    std::string title;
    std::string content;
    std::shared_ptr<TVec2D> _minTitleDim;
    std::shared_ptr<TVec2D> _maxTitleDim;
    std::shared_ptr<TVec2D> _minContentDim;
    std::shared_ptr<TVec2D> _maxContentDim;
    std::shared_ptr<TColor> titleColor;
    std::shared_ptr<TColor> contentColor;
    std::shared_ptr<TRectangle> _contentPadding;
    int32_t _options = 0;
    int32_t _step = 0;
    int32_t _contentChanged = 0;
    DrawHook _customDrawBackground;
    DrawHook _customDrawForeground;
    DrawHook _customDrawHeader;
    DrawHook _customDrawContent;

    static inline int32_t sharedDwellTime = 1000;
    static inline int32_t sharedDwellTimeSkipTime = 1000;
    static inline int64_t _lastTooltipActiveTime = std::numeric_limits<int64_t>::min() / 4;
    static inline std::shared_ptr<TBitmapFont> _useFont;
    static inline std::shared_ptr<TBitmapFont> _useFontBold;
    // Class globals back to their start values.
    static void ResetClassGlobals();

protected:
    // Title and text measured again after a change.
    void measure();
    float _titleW = 0, _titleH = 0, _contentW = 0, _contentH = 0;
    // The shift that keeps the box inside the designed area.
    float _visibleShiftX = 0, _visibleShiftY = 0;

private:
    float screenAxis(bool horizontal);
};
