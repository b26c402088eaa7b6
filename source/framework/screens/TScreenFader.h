#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

class TRectangle;

// The effect that covers a change of screen. A covering effect (fadeOut 1)
// darkens the leaving screen; an uncovering one (fadeOut 0) reveals the
// entering screen. It advances one simulation step per update and, when its
// time is up, tells the current screen: RunAfterFadeOut after covering,
// RunAfterFadeIn after uncovering. The plain effect is a black veil whose
// alpha follows the progress; subclasses draw other patterns.
class TScreenFader : public TObject {
    ORBIVANE_CLASS(TScreenFader, TObject)
public:
    // Ignored while running; otherwise starts from 0 with these values.
    virtual void Start(float duration, int32_t fadeOut, int32_t allowScreenUpdate);
    virtual void Stop();
    // The covered area; the whole graphics area unless set.
    virtual std::shared_ptr<TRectangle> GetArea();
    virtual void SetArea(const std::shared_ptr<TRectangle>& rect);
    // Time gone over duration, within 0 to 1; an effect without duration is complete.
    virtual float GetProgress() const;
    virtual void Update();
    virtual void Render();

    float duration = 0;
    float timeGone = 0;
    int32_t fadeOut = 1;
    int32_t active = 0;
    std::shared_ptr<TRectangle> _area;
    // Whether the screen keeps updating while this effect runs.
    int32_t allowScreenUpdate = 1;

protected:
    // The share of the effect that is covered now: the progress when
    // covering, what is left of it when uncovering.
    float CoveredShare() const;
    // Draws in black with the given alpha for its lifetime, then restores the colour and
    // alpha it found.
    class TBlackPen {
    public:
        explicit TBlackPen(float alpha);
        ~TBlackPen();
        TBlackPen(const TBlackPen&) = delete;
        TBlackPen& operator=(const TBlackPen&) = delete;

    private:
        int r = 0, g = 0, b = 0;
        float alpha = 1.0f;
    };
};
