#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An RGBA colour: r, g, b as integers (0-255 by convention; the arithmetic
// methods clamp to that range) and alpha as a float 0.0-1.0. Colours are
// reference objects: changing methods work on the colour itself and return
// it; `Copy` makes an independent one. Besides arithmetic the class converts
// to and from HSL, HSV, CIE XYZ and L*a*b*, packed 32-bit pixels and
// hexadecimal text, and sets or reads the platform's drawing colour.
// Packed colours hold alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
class TColor : public TObject {
    ORBIVANE_CLASS(TColor, TObject)
public:
    TColor() = default;
    TColor(int32_t r, int32_t g, int32_t b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // A new colour.
    static std::shared_ptr<TColor> Create(int32_t r, int32_t g, int32_t b, float a = 1.0f);
    // A new grey (v, v, v, a).
    static std::shared_ptr<TColor> CreateGrey(int32_t v, float a = 1.0f);
    // A copy of c1 mixed with c2 by weight (see Mix); null when c1 is null.
    static std::shared_ptr<TColor> CreateFromMix(const TColor* c1, const TColor* c2, float weight);
    // Sets all four values as given, without clamping.
    virtual TColor& InitRGBA(int32_t newR, int32_t newG, int32_t newB, float newA = 1.0f);
    // r, g and b as integers joined by the separator.
    virtual std::string ToRGBString(const std::string& separator) const;
    // "red", "green", "blue", "black" or "white" in any letter case: a copy
    // of that constant with alpha a. Any other name: a copy of white with
    // alpha 1.0 (the given alpha is not applied).
    static std::shared_ptr<TColor> FromName(const std::string& name, float a = 1.0f);
    // A new, equal colour.
    virtual std::shared_ptr<TColor> Copy() const;
    // Copies r, g, b and a of another colour (nothing for null).
    virtual TColor& CopyFrom(const TColor* c);
    // Puts this colour at the end of the shared `list` (moving it when it
    // is already there). Only colours owned by a shared pointer can be listed.
    virtual TColor& AddToList();
    // The first listed colour with equal r, g, b and a, or null.
    static std::shared_ptr<TColor> getFromList(const TColor* c);
    static std::shared_ptr<TColor> getFromListByRGBA(int32_t r, int32_t g, int32_t b, float a);
    // Perceived brightness sqrt(0.299 r^2 + 0.587 g^2 + 0.114 b^2), 0-255.
    virtual float GetBrightness() const;
    // Blends towards c: weight 0 keeps this colour, 1 gives c (clamped to 0-1).
    virtual TColor& Mix(const TColor* c, float weight);
    // Each channel times (1 + f), clamped.
    virtual TColor& AdjustRelative(float f);
    // Each channel plus d, clamped.
    virtual TColor& AdjustFactor(int32_t d);
    // Pushes the channels away from (f > 0) or towards (f < 0) the brightness.
    virtual TColor& AdjustSaturationRGB(float f);
    // HSL saturation times (1 + f).
    virtual TColor& AdjustSaturation(float f);
    // HSL lightness times (1 + f).
    virtual TColor& AdjustBrightness(float f);
    // Alpha set to v (absolute) or raised by v; not clamped.
    virtual TColor& AdjustAlpha(float v, bool absolute);
    // Channels set (absolute) or raised by the values, each clamped to 0-255.
    virtual TColor& AdjustRGB(int32_t dr, int32_t dg, int32_t db, bool absolute);
    // Truncated sqrt(dr^2 + dg^2 + db^2) (0 for null).
    virtual int32_t GetEuclideanDistance(const TColor* c) const;
    // Same as GetCIELABDelta_CIE76_ByLAB.
    virtual float GetCIELABDelta_ByLAB(float labL, float labA, float labB) const;
    // Same as GetCIELABDelta_CIE76.
    virtual float GetCIELABDelta(const TColor* c) const;
    // CIE76 distance between this colour's L*a*b* values and the given ones.
    virtual float GetCIELABDelta_CIE76_ByLAB(float labL, float labA, float labB) const;
    // CIE76 distance between the L*a*b* values of both colours (0 for null).
    virtual float GetCIELABDelta_CIE76(const TColor* c) const;
    // sRGB to CIE XYZ (D65, 0-100 scale).
    virtual void ToXYZ(float& outX, float& outY, float& outZ) const;
    // sRGB to CIE L*a*b*.
    virtual void ToLAB(float& outL, float& outA, float& outB) const;
    // CIE L*a*b* to XYZ.
    static void LAB2XYZ(float& outX, float& outY, float& outZ, float labL, float labA, float labB);
    // XYZ to sRGB channels, truncated without clamping.
    virtual TColor& FromXYZ(float cx, float cy, float cz);
    // L*a*b* to sRGB channels.
    virtual TColor& FromLab(float labL, float labA, float labB);
    // Hue, saturation and lightness, all 0-1.
    virtual void ToHSL(float& outH, float& outS, float& outL) const;
    // From hue, saturation and lightness in 0-1.
    virtual TColor& FromHSL(float h, float s, float l);
    // Hue in degrees, saturation and value 0-1. Greys (black included) give
    // hue and saturation 0.
    virtual void ToHSV(float& outH, float& outS, float& outV) const;
    // From hue in degrees, saturation 0-1 and value in channel units 0-255.
    virtual TColor& FromHSV(float h, float s, float v, float newA = 1.0f);
    // The grey value r when the colour is grey (tolerant: channels differ
    // by at most 1) and either ignoreAlpha is set or alpha is not 0; else -1.
    virtual int32_t isMonochrome(bool tolerant, bool ignoreAlpha) const;
    // Unpacks a packed colour.
    virtual TColor& FromInt(uint32_t argb);
    // Packs into 32 bits; every byte clamped to 0-255, alpha byte = ceiling(a * 255).
    virtual uint32_t ToInt() const;
    // "RRGGBB", upper case, with "AA" appended when alpha is below 1.
    virtual std::string ToHex() const;
    // Reads "RRGGBB[AA]" (a leading "#" skipped); pairs missing from the
    // text leave their values alone, later pairs are ignored.
    virtual TColor& FromHex(const std::string& text);
    // Makes r, g, b the drawing colour.
    virtual TColor& setRGB();
    // Makes r, g, b the clear colour (the clear alpha is kept).
    virtual TColor& setCls();
    // Makes r, g, b the drawing colour and a the drawing alpha.
    virtual TColor& setRGBA();
    // Reads the current drawing colour and alpha into this colour.
    virtual TColor& get();
    // Reads the clear colour into r, g, b and the drawing alpha into a.
    virtual TColor& getFromClsColor();

    // "r, g, b, a": channels as integers, alpha as "%#.9g".
    std::string ToString() const override;

    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    float a = 1.0f;

    // Shared colours registered with AddToList.
    static inline std::vector<std::shared_ptr<TColor>> list;
    // Shared constants: take a Copy to change one.
    static const std::shared_ptr<TColor> clBlack;
    static const std::shared_ptr<TColor> clWhite;
    static const std::shared_ptr<TColor> clRed;
    static const std::shared_ptr<TColor> clGreen;
    static const std::shared_ptr<TColor> clBlue;
};

// Defined here (inline) rather than in TColor.cpp so that every file that
// includes this header sees them initialised before its own globals.
inline const std::shared_ptr<TColor> TColor::clBlack = std::make_shared<TColor>(0, 0, 0, 1.0f);
inline const std::shared_ptr<TColor> TColor::clWhite = std::make_shared<TColor>(255, 255, 255, 1.0f);
inline const std::shared_ptr<TColor> TColor::clRed = std::make_shared<TColor>(255, 0, 0, 1.0f);
inline const std::shared_ptr<TColor> TColor::clGreen = std::make_shared<TColor>(0, 255, 0, 1.0f);
inline const std::shared_ptr<TColor> TColor::clBlue = std::make_shared<TColor>(0, 0, 255, 1.0f);
