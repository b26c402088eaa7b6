/*
 * Keeps the markup stacks. Pushes append, pops remove the top but do nothing on an empty stack,
 * and the getters read the top, falling back to an empty name, size 0 or the platform's current
 * colour. Bold and italic are counters, not stacks, so nested opening tags need as many closing
 * ones before the style ends. GetFont turns the current top into a manager lookup.
 */
#include "framework/fonts/TBitmapFontStyle.h"

#include "framework/base/TNumber.h"
#include "framework/fonts/TBitmapFontManager.h"

ORBIVANE_DEFINE_CLASS(TBitmapFontStyle, [](TClassBuilder<TBitmapFontStyle>& c) {
    c.Field("fontNames", &TBitmapFontStyle::fontNames);
    c.Field("fontSizes", &TBitmapFontStyle::fontSizes);
    c.Field("fontStyles", &TBitmapFontStyle::fontStyles);
    c.Field("colors", &TBitmapFontStyle::colors);
    c.Field("ignoreColorTag", &TBitmapFontStyle::ignoreColorTag);
    c.Field("ignoreStyleTags", &TBitmapFontStyle::ignoreStyleTags);
})

void TBitmapFontStyle::Reset() {
    fontNames.clear();
    fontSizes.clear();
    // GetFontStyle reads indexes 0 and 1, so the reset keeps both counters.
    fontStyles = {0, 0};
    colors.clear();
    ignoreColorTag = 0;
    ignoreStyleTags = 0;
}

TBitmapFontStyle& TBitmapFontStyle::Push(const std::string& name, float size, int32_t style,
                                         const TColor* color) {
    PushFontName(name);
    PushFontSize(size);
    PushFontStyle(style);
    PushColor(color);
    return *this;
}

void TBitmapFontStyle::PushColor(const TColor* color) {
    // Null repeats the current top, or the platform's colour when the stack is empty or its top is
    // null.
    colors.push_back(color ? color->Copy() : GetColor());
}

void TBitmapFontStyle::PopColor() {
    if (!colors.empty()) {
        colors.pop_back();
    }
}

void TBitmapFontStyle::PushFontStyle(int32_t style) {
    if (style & 1) {
        ++fontStyles[0];
    }
    if (style & 2) {
        ++fontStyles[1];
    }
}

int32_t TBitmapFontStyle::PopFontStyle(int32_t style) {
    // An unmatched closing tag leaves a depth at 0 instead of making it negative.
    if ((style & 1) && fontStyles[0] > 0) {
        --fontStyles[0];
    }
    if ((style & 2) && fontStyles[1] > 0) {
        --fontStyles[1];
    }
    return GetFontStyle();
}

void TBitmapFontStyle::PushFontSize(float size) {
    // Push 14 then 0: both entries read back as 14. Pushing 0 on an empty stack stores 0.
    fontSizes.push_back(TNumber::FormatFloat(size == 0 ? GetFontSize() : size));
}

void TBitmapFontStyle::PopFontSize() {
    if (!fontSizes.empty()) {
        fontSizes.pop_back();
    }
}

void TBitmapFontStyle::PushFontName(const std::string& name) {
    fontNames.push_back(name);
}

void TBitmapFontStyle::PopFontname() {
    if (!fontNames.empty()) {
        fontNames.pop_back();
    }
}

std::shared_ptr<TColor> TBitmapFontStyle::GetColor() const {
    if (!colors.empty() && colors.back()) {
        return colors.back();
    }
    auto current = std::make_shared<TColor>();
    // A null top also ends up here, at the platform's current colour.
    current->get();
    return current;
}

std::string TBitmapFontStyle::GetFontName() const {
    return fontNames.empty() ? std::string() : fontNames.back();
}

float TBitmapFontStyle::GetFontSize() const {
    return fontSizes.empty() ? 0.0f : TNumber::ParseFloat(fontSizes.back());
}

int32_t TBitmapFontStyle::GetFontStyle() const {
    // Depths {2, 1} give 3; {0, 3} give 2.
    return (fontStyles[0] > 0 ? 1 : 0) + (fontStyles[1] > 0 ? 2 : 0);
}

std::shared_ptr<TBitmapFont> TBitmapFontStyle::GetFont() const {
    // TruncInt drops the fraction: 12.7 asks for 12. With empty stacks the name becomes "default"
    // in Get, but size 0 is not -1, so 0 is passed on.
    return GetBitmapFont(GetFontName(), TNumber::TruncInt(GetFontSize()), GetFontStyle());
}
