#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TColor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBitmapFont;

// The markup state of one text draw: stacks of font names, sizes and
// colours, and how deep inside bold and italic markup the text is. The
// block routines share one across their lines, so a colour or bold opened
// in one line carries into the next.
class TBitmapFontStyle : public TObject {
    ORBIVANE_CLASS(TBitmapFontStyle, TObject)
public:
    TBitmapFontStyle() = default;

    virtual void Reset();
    // Pushes name, size, style and colour in this order; returns the object.
    virtual TBitmapFontStyle& Push(const std::string& name, float size, int32_t style, const TColor* color);
    // Null pushes a copy of GetColor().
    virtual void PushColor(const TColor* color);
    virtual void PopColor();
    // Bold depth +1 for flag 1, italic depth +1 for flag 2 (smooth is not kept).
    virtual void PushFontStyle(int32_t style);
    // The matching depths -1 (not below 0); returns GetFontStyle().
    virtual int32_t PopFontStyle(int32_t style);
    // 0 pushes the current size again.
    virtual void PushFontSize(float size);
    virtual void PopFontSize();
    virtual void PushFontName(const std::string& name);
    virtual void PopFontname();
    // The last colour pushed, else the platform's current colour and alpha.
    virtual std::shared_ptr<TColor> GetColor() const;
    virtual std::string GetFontName() const;
    virtual float GetFontSize() const;
    // 1 while bold, plus 2 while italic.
    virtual int32_t GetFontStyle() const;
    // The manager's font of the current name, size and style.
    virtual std::shared_ptr<TBitmapFont> GetFont() const;

    std::vector<std::string> fontNames;
    std::vector<std::string> fontSizes;       // numbers kept as texts
    std::vector<int32_t> fontStyles = {0, 0}; // bold depth, italic depth
    std::vector<std::shared_ptr<TColor>> colors;
    int32_t ignoreColorTag = 0; // above 0: colour markup is ignored
    int32_t ignoreStyleTags = 0;
};
