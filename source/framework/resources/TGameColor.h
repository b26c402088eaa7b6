#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/geometry/TColor.h"

#include <cstdint>
#include <memory>

// A colour of the game's palette. A plain entry is one of the 16 base
// colours; a paired entry remembers two base colours and shows one or the
// other (palette alternation, switched every frame) or their average.
class TGameColor : public TColor {
    ORBIVANE_CLASS(TGameColor, TColor)
public:
    TGameColor() = default;
    TGameColor(int32_t r, int32_t g, int32_t b, float a = 1.0f) : TColor(r, g, b, a) {}

    // A new game colour without base colours.
    static std::shared_ptr<TGameColor> Create(int32_t r, int32_t g, int32_t b, float a = 1.0f);
    // A new grey game colour (v, v, v, a) without base colours.
    static std::shared_ptr<TGameColor> CreateGrey(int32_t v, float a = 1.0f);
    // A new game colour with the same values and copies of the base and
    // effective colours.
    std::shared_ptr<TColor> Copy() const override;
    // Copies r, g, b, a; from another game colour also copies of its base
    // and effective colours (nothing for null).
    TColor& CopyFrom(const TColor* color) override;

    // Base colour 1 or 2 when set; anything else gives this colour itself.
    virtual std::shared_ptr<TColor> GetBaseColor(int32_t index);
    // The colour itself unless both base colours are set; then their
    // average (computed once, alpha 1.0).
    virtual std::shared_ptr<TColor> GetEffectiveColor();
    // Sets the colour's own values from base colour 1 (mode 1, or any mode
    // of a plain colour), base colour 2 (mode 2) or the average (mode 0);
    // nothing without base colour 1 or for other modes.
    virtual void ActivateColor(int32_t mode);

    std::shared_ptr<TColor> baseColor1;
    std::shared_ptr<TColor> baseColor2;
    std::shared_ptr<TColor> effectiveColor;

private:
    // This colour as a shared pointer (not owning when it is not shared).
    std::shared_ptr<TColor> self();
};
