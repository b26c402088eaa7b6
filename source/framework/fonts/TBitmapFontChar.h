#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TRectangle.h"
#include "platform/TImage.h"

#include <memory>

// One glyph of a bitmap font: where its picture sits relative to the pen
// (x, y) and how large it is (w, h), and how far the pen advances.
class TBitmapFontChar : public TObject {
    ORBIVANE_CLASS(TBitmapFontChar, TObject)
public:
    TBitmapFontChar() = default;

    virtual TBitmapFontChar& Init(std::shared_ptr<TImage> image, float x, float y, float w, float h,
                                  float advance);

    std::shared_ptr<TRectangle> area = std::make_shared<TRectangle>();
    float charWidth = 0.0f;
    // The glyph's own picture, used only while the charmap is built.
    std::shared_ptr<TImage> img;
};
