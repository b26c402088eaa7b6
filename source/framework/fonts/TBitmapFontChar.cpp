/*
 * Registers the glyph's rectangle and advance as reflected fields, and fills a glyph in place with
 * its picture, its rectangle relative to the pen and its advance.
 */
#include "framework/fonts/TBitmapFontChar.h"

ORBIVANE_DEFINE_CLASS(TBitmapFontChar, [](TClassBuilder<TBitmapFontChar>& c) {
    c.Field("area", &TBitmapFontChar::area);
    c.Field("charWidth", &TBitmapFontChar::charWidth);
})

TBitmapFontChar& TBitmapFontChar::Init(std::shared_ptr<TImage> image, float x, float y, float w, float h,
                                       float advance) {
    img = std::move(image);
    area->Init(x, y, w, h);
    charWidth = advance;
    return *this;
}
