/*
 * Implements the colour class declared in the header: integer channel arithmetic with clamping,
 * conversions between sRGB and HSL, HSV, CIE XYZ and L*a*b*, packed and hexadecimal forms, and a
 * bridge to the platform's drawing and clear colours. Changing methods alter the colour itself and
 * return it so calls can be chained, while the static constructors and Copy produce separate
 * objects. L*a*b* is reached through XYZ in both directions, with small helpers in the unnamed
 * namespace doing the per-channel gamma and companding steps. The static list is the only state
 * shared between calls, used by AddToList and the two lookup functions.
 */
#include "framework/geometry/TColor.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TColor, [](TClassBuilder<TColor>& c) {
    c.Field("r", &TColor::r);
    c.Field("g", &TColor::g);
    c.Field("b", &TColor::b);
    c.Field("a", &TColor::a);
})

namespace {
// Clamps into 0-255; NaN stays NaN and truncates to 0 later.
float clampChannel(float value) {
    return std::clamp(value, 0.0f, 255.0f);
}

// A channel clamped into 0-255.
int32_t clampByte(int64_t value) {
    // Taking int64_t lets callers add an offset to a channel before clamping without wrapping in
    // 32 bits; 250 + 2147483647 clamps to 255.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 255));
}

// The alpha byte ceiling(a * 255).
int32_t alphaByte(float a) {
    // Rounds up, so 0.5 gives ceiling(127.5) = 128 and any alpha above 0 that stays positive after
    // scaling gives at least 1, e.g. 0.001 gives 1.
    return TNumber::CeilInt(a * 255.0f);
}

// One hue value t of FromHSL to a 0-1 channel.
float hueToChannel(float p, float q, float t) {
    // One wrap step is enough for FromHSL's inputs: for h in 0-1, h plus or minus one third lies
    // in -1/3 to 4/3.
    if (t < 0.0f) {
        t += 1.0f;
    } else if (t > 1.0f) {
        t -= 1.0f;
    }
    // Rising ramp below 1/6, plateau q up to 1/2, falling ramp up to 2/3, floor p after; with q =
    // 1, p = 0 the red input 1/3 hits the plateau and gives 1.
    if (t < 1.0f / 6.0f) {
        return p + (q - p) * 6.0f * t;
    }
    if (t < 1.0f / 2.0f) {
        return q;
    }
    if (t < 2.0f / 3.0f) {
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    }
    return p;
}

// sRGB channel (0-255) to linear light on the 0-100 scale.
float linearChannel(int32_t channel) {
    float v = static_cast<float>(channel) / 255.0f;
    // Linear segment near black, 2.4 power curve above 0.04045; channel 255 gives 1.0 and then
    // 100.
    if (v > 0.04045f) {
        v = std::pow((v + 0.055f) / 1.055f, 2.4f);
    } else {
        v = v / 12.92f;
    }
    return v * 100.0f;
}

// Linear light (0-1) to an sRGB channel, truncated without clamping.
int32_t gammaChannel(float v) {
    // Inverse of linearChannel; 3294.6 is 12.92 * 255, so the linear segment lands directly in
    // channel units.
    if (v > 0.0031308f) {
        return TNumber::TruncInt((1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f) * 255.0f);
    }
    return TNumber::TruncInt(v * 3294.6f);
}

// The L*a*b* companding of one XYZ ratio.
float labCompand(float t) {
    // Cube root above 0.008856, linear segment below; a white-point ratio of 1 gives 1, which
    // makes L* = 116 - 16 = 100 in ToLAB.
    if (t > 0.008856f) {
        return std::pow(t, 1.0f / 3.0f);
    }
    return 7.787f * t + 16.0f / 116.0f;
}

// The inverse companding of LAB2XYZ.
float labExpand(float t) {
    const float cube = t * t * t;
    // The threshold is tested on the cube, the value labCompand would have received, so both
    // directions switch segment at the same point.
    if (cube > 0.008856f) {
        return cube;
    }
    return (t - 16.0f / 116.0f) / 7.787f;
}

// Two upper-case hexadecimal figures of the low byte.
std::string hexByte(int32_t value) {
    // Masking to the low byte keeps the text at exactly two figures.
    return TNumber::Format("%02X", static_cast<unsigned>(static_cast<uint32_t>(value) & 0xFFu));
}

// The D65 white point on the 0-100 scale.
constexpr float kWhiteX = 95.047f;
constexpr float kWhiteY = 100.0f;
constexpr float kWhiteZ = 108.883f;
} // namespace

std::shared_ptr<TColor> TColor::Create(int32_t r, int32_t g, int32_t b, float a) {
    return std::make_shared<TColor>(r, g, b, a);
}

std::shared_ptr<TColor> TColor::CreateGrey(int32_t v, float a) {
    return std::make_shared<TColor>(v, v, v, a);
}

std::shared_ptr<TColor> TColor::CreateFromMix(const TColor* c1, const TColor* c2, float weight) {
    if (!c1) {
        return nullptr;
    }
    // Mixing a copy leaves both inputs untouched; with a null c2 the result is an unmixed copy of
    // c1, because Mix ignores null.
    auto result = c1->Copy();
    result->Mix(c2, weight);
    return result;
}

TColor& TColor::InitRGBA(int32_t newR, int32_t newG, int32_t newB, float newA) {
    r = newR;
    g = newG;
    b = newB;
    a = newA;
    return *this;
}

std::string TColor::ToRGBString(const std::string& separator) const {
    return TNumber::FormatLong(r) + separator + TNumber::FormatLong(g) + separator + TNumber::FormatLong(b);
}

std::shared_ptr<TColor> TColor::FromName(const std::string& name, float a) {
    // Lower-casing first makes "RED" and "Red" match too.
    const std::string lower = TTextCase::Lower(name);
    const std::shared_ptr<TColor>* named = nullptr;
    if (lower == "red") {
        named = &clRed;
    } else if (lower == "green") {
        named = &clGreen;
    } else if (lower == "blue") {
        named = &clBlue;
    } else if (lower == "black") {
        named = &clBlack;
    } else if (lower == "white") {
        named = &clWhite;
    }
    if (!named) {
        return clWhite->Copy();
    }
    // The constant is copied before alpha is set, so the shared colour itself never changes.
    auto result = (*named)->Copy();
    result->a = a;
    return result;
}

std::shared_ptr<TColor> TColor::Copy() const {
    return std::make_shared<TColor>(r, g, b, a);
}

TColor& TColor::CopyFrom(const TColor* c) {
    if (c) {
        r = c->r;
        g = c->g;
        b = c->b;
        a = c->a;
    }
    return *this;
}

TColor& TColor::AddToList() {
    // weak_from_this yields null for a colour not owned by a shared pointer, such as one on the
    // stack, and then nothing is listed.
    auto self = std::static_pointer_cast<TColor>(weak_from_this().lock());
    if (!self) {
        return *this;
    }
    // Removing any earlier entry first keeps each colour in the list once and moves it to the end.
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    list.push_back(self);
    return *this;
}

std::shared_ptr<TColor> TColor::getFromList(const TColor* c) {
    if (!c) {
        return nullptr;
    }
    return getFromListByRGBA(c->r, c->g, c->b, c->a);
}

std::shared_ptr<TColor> TColor::getFromListByRGBA(int32_t r, int32_t g, int32_t b, float a) {
    // Linear scan in list order with exact comparison, alpha included, so 0.5 matches only an
    // equal float; with duplicates the earliest entry wins.
    for (const auto& color : list) {
        if (color && color->r == r && color->g == g && color->b == b && color->a == a) {
            return color;
        }
    }
    return nullptr;
}

float TColor::GetBrightness() const {
    const float fr = static_cast<float>(r);
    const float fg = static_cast<float>(g);
    const float fb = static_cast<float>(b);
    // The weights sum to 1, so a grey v gives exactly v: white 255, black 0.
    return std::sqrt(0.299f * (fr * fr) + 0.587f * (fg * fg) + 0.114f * (fb * fb));
}

TColor& TColor::Mix(const TColor* c, float weight) {
    if (!c) {
        return *this;
    }
    // A NaN weight becomes 0 and keeps this colour. Black (0,0,0,1) mixed with (255,255,255,0) at
    // 0.25 gives r = 63.75, truncated to 63, and a = 0.75.
    const float w = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
    const float keep = 1.0f - w;
    r = TNumber::TruncInt(clampChannel(static_cast<float>(c->r) * w + static_cast<float>(r) * keep));
    g = TNumber::TruncInt(clampChannel(static_cast<float>(c->g) * w + static_cast<float>(g) * keep));
    b = TNumber::TruncInt(clampChannel(static_cast<float>(c->b) * w + static_cast<float>(b) * keep));
    a = std::clamp(keep * a + w * c->a, 0.0f, 1.0f);
    return *this;
}

TColor& TColor::AdjustRelative(float f) {
    // f = 0.2 turns 200 into 240 and 250 into 300, clamped to 255; f = -1 gives black.
    const float factor = 1.0f + f;
    r = TNumber::TruncInt(clampChannel(static_cast<float>(r) * factor));
    g = TNumber::TruncInt(clampChannel(static_cast<float>(g) * factor));
    b = TNumber::TruncInt(clampChannel(static_cast<float>(b) * factor));
    return *this;
}

TColor& TColor::AdjustFactor(int32_t d) {
    r = clampByte(static_cast<int64_t>(r) + d);
    g = clampByte(static_cast<int64_t>(g) + d);
    b = clampByte(static_cast<int64_t>(b) + d);
    return *this;
}

TColor& TColor::AdjustSaturationRGB(float f) {
    // The brightness is the pivot: a grey v has brightness v, so its channels stay the same
    // whatever f is.
    const float p = GetBrightness();
    const float factor = 1.0f + f;
    r = TNumber::TruncInt(clampChannel(p + (static_cast<float>(r) - p) * factor));
    g = TNumber::TruncInt(clampChannel(p + (static_cast<float>(g) - p) * factor));
    b = TNumber::TruncInt(clampChannel(p + (static_cast<float>(b) - p) * factor));
    return *this;
}

TColor& TColor::AdjustSaturation(float f) {
    // Going through HSL keeps hue and lightness; FromHSL leaves alpha alone and clamps the
    // channels.
    float h = 0.0f;
    float s = 0.0f;
    float l = 0.0f;
    ToHSL(h, s, l);
    return FromHSL(h, s * (1.0f + f), l);
}

TColor& TColor::AdjustBrightness(float f) {
    // With saturation in 0-1, a lightness above 1 makes q and p at least 1, so every channel
    // clamps to 255.
    float h = 0.0f;
    float s = 0.0f;
    float l = 0.0f;
    ToHSL(h, s, l);
    return FromHSL(h, s, l * (1.0f + f));
}

TColor& TColor::AdjustAlpha(float v, bool absolute) {
    a = absolute ? v : a + v;
    return *this;
}

TColor& TColor::AdjustRGB(int32_t dr, int32_t dg, int32_t db, bool absolute) {
    if (absolute) {
        r = clampByte(dr);
        g = clampByte(dg);
        b = clampByte(db);
    } else {
        r = clampByte(static_cast<int64_t>(r) + dr);
        g = clampByte(static_cast<int64_t>(g) + dg);
        b = clampByte(static_cast<int64_t>(b) + db);
    }
    return *this;
}

int32_t TColor::GetEuclideanDistance(const TColor* c) const {
    if (!c) {
        return 0;
    }
    // In double: channels are not clamped, so their squares may exceed the Int range.
    const double dr = static_cast<double>(r) - c->r;
    const double dg = static_cast<double>(g) - c->g;
    const double db = static_cast<double>(b) - c->b;
    return TNumber::TruncInt(std::sqrt(dr * dr + dg * dg + db * db));
}

float TColor::GetCIELABDelta_ByLAB(float labL, float labA, float labB) const {
    return GetCIELABDelta_CIE76_ByLAB(labL, labA, labB);
}

float TColor::GetCIELABDelta(const TColor* c) const {
    return GetCIELABDelta_CIE76(c);
}

float TColor::GetCIELABDelta_CIE76_ByLAB(float labL, float labA, float labB) const {
    float l = 0.0f;
    float la = 0.0f;
    float lb = 0.0f;
    ToLAB(l, la, lb);
    const float dl = l - labL;
    const float da = la - labA;
    const float db = lb - labB;
    return std::sqrt(dl * dl + da * da + db * db);
}

float TColor::GetCIELABDelta_CIE76(const TColor* c) const {
    if (!c) {
        return 0.0f;
    }
    float l = 0.0f;
    float la = 0.0f;
    float lb = 0.0f;
    // The other colour's L*a*b* is computed here and this colour's inside the ByLAB overload, so
    // both pass through the same conversion.
    c->ToLAB(l, la, lb);
    return GetCIELABDelta_CIE76_ByLAB(l, la, lb);
}

void TColor::ToXYZ(float& outX, float& outY, float& outZ) const {
    const float lr = linearChannel(r);
    const float lg = linearChannel(g);
    const float lb = linearChannel(b);
    // Linear sRGB to XYZ under D65: white has all linear values at 100, giving X = 95.05, Y = 100,
    // Z = 108.9, close to the white point used by ToLAB.
    outX = 0.4124f * lr + 0.3576f * lg + 0.1805f * lb;
    outY = 0.2126f * lr + 0.7152f * lg + 0.0722f * lb;
    outZ = 0.0193f * lr + 0.1192f * lg + 0.9505f * lb;
}

void TColor::ToLAB(float& outL, float& outA, float& outB) const {
    float cx = 0.0f;
    float cy = 0.0f;
    float cz = 0.0f;
    ToXYZ(cx, cy, cz);
    // Dividing by the white point makes white's ratios about 1, so its L* is about 100 and a*, b*
    // about 0.
    const float fx = labCompand(cx / kWhiteX);
    const float fy = labCompand(cy / kWhiteY);
    const float fz = labCompand(cz / kWhiteZ);
    outL = 116.0f * fy - 16.0f;
    outA = 500.0f * (fx - fy);
    outB = 200.0f * (fy - fz);
}

void TColor::LAB2XYZ(float& outX, float& outY, float& outZ, float labL, float labA, float labB) {
    // Reverses the last three lines of ToLAB: fy from L*, then fx and fz by adding or subtracting
    // the a* and b* contributions.
    const float fy = (labL + 16.0f) / 116.0f;
    const float fx = labA / 500.0f + fy;
    const float fz = fy - labB / 200.0f;
    outX = labExpand(fx) * kWhiteX;
    outY = labExpand(fy) * kWhiteY;
    outZ = labExpand(fz) * kWhiteZ;
}

TColor& TColor::FromXYZ(float cx, float cy, float cz) {
    // Scales from 0-100 to 0-1 for the inverse matrix; the white point maps back to linear values
    // about 1 and channels near 255.
    const float vx = cx / 100.0f;
    const float vy = cy / 100.0f;
    const float vz = cz / 100.0f;
    const float lr = 3.2406f * vx - 1.5372f * vy - 0.4986f * vz;
    const float lg = -0.9689f * vx + 1.8758f * vy + 0.0415f * vz;
    const float lb = 0.0557f * vx - 0.204f * vy + 1.057f * vz;
    r = gammaChannel(lr);
    g = gammaChannel(lg);
    b = gammaChannel(lb);
    return *this;
}

TColor& TColor::FromLab(float labL, float labA, float labB) {
    float cx = 0.0f;
    float cy = 0.0f;
    float cz = 0.0f;
    LAB2XYZ(cx, cy, cz, labL, labA, labB);
    return FromXYZ(cx, cy, cz);
}

void TColor::ToHSL(float& outH, float& outS, float& outL) const {
    const float fr = static_cast<float>(r) / 255.0f;
    const float fg = static_cast<float>(g) / 255.0f;
    const float fb = static_cast<float>(b) / 255.0f;
    const float maxC = std::max({fr, fg, fb});
    const float minC = std::min({fr, fg, fb});
    // (255, 0, 0) gives L = 0.5 and d = 1; L is not above 0.5, so S = 1 / (1 + 0) = 1, and red
    // being the maximum with g = b gives H = 0.
    outL = (maxC + minC) / 2.0f;
    // Equal channels would divide by d = 0 below, so every grey gets hue and saturation 0.
    if (maxC == minC) {
        outH = 0.0f;
        outS = 0.0f;
        return;
    }
    const float d = maxC - minC;
    outS = outL > 0.5f ? d / (2.0f - maxC - minC) : d / (maxC + minC);
    float h = 0.0f;
    if (maxC == fr) {
        // Adding 6 keeps the red sector non-negative when blue exceeds green: (255, 0, 128) gives
        // h = -0.502 + 6 = 5.498 and H of about 0.92.
        h = (fg - fb) / d + (fg < fb ? 6.0f : 0.0f);
    } else if (maxC == fg) {
        h = (fb - fr) / d + 2.0f;
    } else {
        h = (fr - fg) / d + 4.0f;
    }
    outH = h / 6.0f;
}

TColor& TColor::FromHSL(float h, float s, float l) {
    // Near-zero saturation is treated as grey: each channel is l * 255, truncated and clamped, so
    // l = 0.5 gives 127.
    if (std::fabs(s) < 0.0001f) {
        const int32_t grey = clampByte(TNumber::TruncInt(l * 255.0f));
        r = grey;
        g = grey;
        b = grey;
        return *this;
    }
    // q and p are the upper and lower channel bounds; h = 0, s = 1, l = 0.5 gives q = 1, p = 0,
    // and the three hue offsets yield (255, 0, 0).
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    r = TNumber::TruncInt(clampChannel(hueToChannel(p, q, h + 1.0f / 3.0f) * 255.0f));
    g = TNumber::TruncInt(clampChannel(hueToChannel(p, q, h) * 255.0f));
    b = TNumber::TruncInt(clampChannel(hueToChannel(p, q, h - 1.0f / 3.0f) * 255.0f));
    return *this;
}

void TColor::ToHSV(float& outH, float& outS, float& outV) const {
    // Computed in double: a grey colour would divide by max - min = 0 and
    // black by max = 0; both get hue and saturation 0 instead.
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double range = maxC - minC;
    double h = 0.0;
    if (range > 0.0) {
        // Strict comparisons settle ties: (255, 255, 0) takes the green branch and gives 60 * (0 -
        // 255) / 255 + 120 = 60 degrees; (255, 128, 0) gives about 30.1.
        if (r > g && r > b) {
            h = 60.0 * (static_cast<double>(g) - b) / range;
        } else if (g > b) {
            h = 60.0 * (static_cast<double>(b) - r) / range + 120.0;
        } else {
            h = 60.0 * (static_cast<double>(r) - g) / range + 240.0;
        }
    }
    outH = static_cast<float>(h);
    outS = maxC != 0.0 && range > 0.0 ? static_cast<float>(range / maxC) : 0.0f;
    outV = static_cast<float>(maxC / 255.0);
}

TColor& TColor::FromHSV(float h, float s, float v, float newA) {
    // h = 90, s = 1, v = 200 gives sector 1.5, i = 1, f = 0.5, p = 0, q = t = 100, and row 1
    // yields (100, 200, 0).
    const float sector = h / 60.0f;
    const int32_t whole = TNumber::TruncInt(sector);
    // C++ % keeps the sign of its left operand, so i is negative whenever the truncated sector is.
    const int32_t i = whole % 6;
    // The fraction within the sector: hues of 360 degrees and more wrap
    // round instead of stretching one sector past full intensity.
    const float f = sector - static_cast<float>(whole);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    const float t = v * (1.0f - (1.0f - f) * s);
    if (i < 0) {
        // A negative sector leaves the channels as they are.
        a = newA;
        return *this;
    }
    // Red, green and blue of the six sectors.
    const float channels[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const float cr = channels[i][0];
    const float cg = channels[i][1];
    const float cb = channels[i][2];
    // v is already in channel units, so no factor of 255 is applied here.
    r = TNumber::TruncInt(cr);
    g = TNumber::TruncInt(cg);
    b = TNumber::TruncInt(cb);
    a = newA;
    return *this;
}

int32_t TColor::isMonochrome(bool tolerant, bool ignoreAlpha) const {
    bool grey = false;
    if (tolerant) {
        grey =
            std::llabs(static_cast<long long>(r) - g) <= 1 && std::llabs(static_cast<long long>(r) - b) <= 1;
    } else {
        grey = r == g && r == b;
    }
    if (grey && (ignoreAlpha || a != 0.0f)) {
        return r;
    }
    return -1;
}

TColor& TColor::FromInt(uint32_t argb) {
    // 0x80FF0000 unpacks to r = 255, g = 0, b = 0 and a = 128 / 255, about 0.502.
    r = static_cast<int32_t>((argb >> 16) & 0xFFu);
    g = static_cast<int32_t>((argb >> 8) & 0xFFu);
    b = static_cast<int32_t>(argb & 0xFFu);
    a = static_cast<float>((argb >> 24) & 0xFFu) / 255.0f;
    return *this;
}

uint32_t TColor::ToInt() const {
    // Each value is clamped before shifting, so an out-of-range channel cannot spill into a
    // neighbouring byte; alpha 1.0 packs as 255.
    const auto alpha = static_cast<uint32_t>(clampByte(alphaByte(a)));
    return (alpha << 24) | (static_cast<uint32_t>(clampByte(r)) << 16) |
           (static_cast<uint32_t>(clampByte(g)) << 8) | static_cast<uint32_t>(clampByte(b));
}

std::string TColor::ToHex() const {
    std::string text = hexByte(r) + hexByte(g) + hexByte(b);
    // Opaque colours get six figures; a = 0.5 appends "80", from ceiling(127.5) = 128.
    if (a < 1.0f) {
        text += hexByte(alphaByte(a));
    }
    return text;
}

TColor& TColor::FromHex(const std::string& text) {
    // For "#FF8000", start is 1 and pairs begin at 1, 3 and 5; the fourth would need characters 7
    // and 8, so the loop stops and alpha keeps its old value.
    const size_t start = !text.empty() && text[0] == '#' ? 1 : 0;
    for (size_t pair = 0; pair < 4; ++pair) {
        const size_t at = start + pair * 2;
        if (at + 2 > text.size()) {
            break;
        }
        const int32_t value = TNumber::ParseInt("$" + text.substr(at, 2));
        switch (pair) {
        case 0:
            r = value;
            break;
        case 1:
            g = value;
            break;
        case 2:
            b = value;
            break;
        default:
            a = static_cast<float>(value) / 255.0f;
            break;
        }
    }
    return *this;
}

TColor& TColor::setRGB() {
    Platform().SetColor(r, g, b);
    return *this;
}

TColor& TColor::setCls() {
    TPlatform& platform = Platform();
    // The clear alpha already set on the platform is read back and passed through unchanged.
    platform.SetClsColor(r, g, b, platform.GetClsAlpha());
    return *this;
}

TColor& TColor::setRGBA() {
    TPlatform& platform = Platform();
    platform.SetColor(r, g, b);
    platform.SetAlpha(a);
    return *this;
}

TColor& TColor::get() {
    TPlatform& platform = Platform();
    platform.GetColor(r, g, b);
    a = platform.GetAlpha();
    return *this;
}

TColor& TColor::getFromClsColor() {
    TPlatform& platform = Platform();
    platform.GetClsColor(r, g, b);
    a = platform.GetAlpha();
    return *this;
}

std::string TColor::ToString() const {
    return TNumber::FormatLong(r) + ", " + TNumber::FormatLong(g) + ", " + TNumber::FormatLong(b) + ", " +
           TNumber::FormatFloat(a);
}
