#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/fonts/TBitmapFontChar.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBitmapFontStyle;
class TData;
class TImageFont;
class TPixmap;
class TSprite;
class TSpriteAtlas;
class TSpritePack;

// A font whose glyphs are sprites cut from one packed picture, the
// "charmap": drawing a text is a run of sprite draws from one texture. The
// glyphs come from a TrueType face rendered by the platform (codes 0-255
// and a dozen typographic extras at first; the whole face once a character
// from 256 up is drawn) or, for sprite-pack fonts, from a sheet of pixel
// glyphs.
//
// Text is UTF-8 and decoded to code points before glyphs are looked up;
// malformed bytes count as U+FFFD. Drawn text understands markup between
// "|": "|color=r,g,b[,a]|" ... "|/color|", "|b|" ... "|/b|" and "|i|" ...
// "|/i|" (bold and italic switch to the manager's variants of the font);
// "\|" draws a "|". y is the top of the capital letters: every glyph is
// drawn `displaceY` higher, the smallest top offset among the capitals.
//
// Advances and glyph offsets follow the platform's current rotation and
// scale (its transform matrix), read when the text is drawn.
class TBitmapFont : public TObject {
    ORBIVANE_CLASS(TBitmapFont, TObject)
public:
    // Effect styles of drawStyled and the block routines.
    static constexpr int32_t STYLE_NONE = 0;
    static constexpr int32_t STYLE_EMBOSS = 1;
    static constexpr int32_t STYLE_SHADOW = 2;
    static constexpr int32_t STYLE_GLOW = 3;
    // Style flags.
    static constexpr int32_t FLAG_BOLD = 1;
    static constexpr int32_t FLAG_ITALIC = 2;
    static constexpr int32_t FLAG_SMOOTH = 4;
    // The extra characters loaded at their own codes when ExtraChars is empty.
    static const std::string DEFAULT_EXTRA_CHARS;

    using CharsEffectFunc = std::function<std::shared_ptr<TBitmapFontChar>(
        TBitmapFont& font, int32_t code, const std::shared_ptr<TBitmapFontChar>& glyph, const TData* config)>;

    TBitmapFont() = default;

    // A font from the TrueType file at `size` pixels with the style flags.
    // A file that cannot be loaded (missing, not a font, a size outside
    // 1-256) is logged with its name and the platform's current image font
    // stands in; without one, the built-in pixel font (logged as an error).
    static std::shared_ptr<TBitmapFont> Create(const std::string& name, const std::string& url, int32_t size,
                                               int32_t style, int32_t fixedCharWidth,
                                               float charWidthModifier);

    // --- glyphs and charmap ---
    // Stores a glyph hook at position index - 1 (1-based).
    virtual void SetCharsEffectFunction(int32_t index, CharsEffectFunc func, std::shared_ptr<TData> config);
    // Runs every hook, in position order, over every glyph present.
    virtual void ApplyCharsEffect(const TData* config);
    // The manager's font of the same name at another size or style (-1: this one's).
    virtual std::shared_ptr<TBitmapFont> GetVariant(int32_t size, int32_t style);
    // Loads the glyphs, applies the hooks and builds the charmap.
    virtual void InitFont(const TData* config);
    // Loads every glyph of the face and rebuilds the charmap (once).
    virtual void LoadExtendedCharacters();
    // Fills `chars` from the image font (null: FImageFont).
    virtual void LoadCharsFromSource(TImageFont* source);
    virtual void resizeChars(int32_t code);
    virtual void resizeCharsSprites(int32_t code);
    // An atlas with one element per glyph (named by its code), each the
    // glyph's size plus the padding.
    virtual std::shared_ptr<TSpriteAtlas> CreateCharmap(int32_t padding);
    // Composites the glyph pictures into one 8-bit alpha picture laid out by
    // the atlas and makes a sprite per glyph over it.
    virtual void CreateCharmapImage(const TSpriteAtlas* atlas);
    virtual int32_t IsBold() const { return FStyle & FLAG_BOLD; }
    virtual int32_t IsSmooth() const { return FStyle & FLAG_SMOOTH; }

    // --- measuring ---
    // Non-zero when the font has the ellipsis glyph (its width, computed once).
    virtual int32_t HasEllipsis();
    // "…" when the font has it, else "...".
    virtual std::string GetEllipsis();
    // Tallest glyph of "gQ'_" (with descenders) or of "abCDE" (without),
    // computed once.
    virtual int32_t GetMaxCharHeight(int32_t withDescender);
    virtual float GetWidth(const std::string& text);
    virtual float GetHeight(const std::string& text);
    virtual float GetBlockHeight(const std::string& text, float w, float h, float fixedLineHeight = -1);
    virtual float GetBlockWidth(const std::string& text, float w, float h, float fixedLineHeight = -1);
    // Width and height of the block, with fixedLineHeight as line height (when above 0).
    virtual TVec2D GetBlockDimension(const std::string& text, float w, float h, float fixedLineHeight = -1);

    // --- drawing ---
    // Null: draw to the screen again (1). A pixmap: text is drawn into it (0).
    virtual int32_t SetRenderTarget(const std::shared_ptr<TPixmap>& target);
    // An image: text is drawn into its first frame (0; 1 for null, as above).
    virtual int32_t SetRenderTarget(const std::shared_ptr<TImage>& target);
    int32_t SetRenderTarget(std::nullptr_t) { return SetRenderTarget(std::shared_ptr<TPixmap>()); }
    // The lines of a text wrapped into w (0 or less: unlimited) within h
    // (0 or less: unlimited); a text cut short ends in the ellipsis. Every
    // line holds at least one character, so a glyph wider than the box
    // makes a line of its own instead of stalling the wrap.
    // GetWidth of every beginning of a one-line text at once: entry k is the
    // width of its first k characters (k from 0 to its length). Empty when
    // the text is not measured character by character.
    virtual std::vector<float> prefixWidths(const std::u32string& line);
    virtual std::vector<std::string> TextToMultiLine(const std::string& text, float w, float h,
                                                     float lineHeight, int32_t wrapLastAtWords);
    // Lines placed in the box with the alignment (x: of each line in w,
    // y: of the block in h); returns (widest line, height used).
    virtual TVec2D drawLinesBlock(const std::vector<std::string>& lines, float x, float y, float w, float h,
                                  const TVec2D* alignment, const TColor* color, int32_t style, int32_t doDraw,
                                  float effectAlpha, int32_t wrapLastAtWords, int32_t singleLineCapHeight,
                                  float fixedLineHeight);
    // drawLinesBlock of the text wrapped by TextToMultiLine.
    virtual TVec2D drawBlock(const std::string& text, float x, float y, float w, float h,
                             const TVec2D* alignment = nullptr, const TColor* color = nullptr,
                             int32_t style = STYLE_NONE, int32_t doDraw = 1, float effectAlpha = 1.0f,
                             int32_t wrapLastAtWords = 1, int32_t singleLineCapHeight = 0,
                             float fixedLineHeight = -1);
    // The text on a grey box of its size.
    virtual TVec2D drawWithBG(const std::string& text, float x, float y, float bgAlpha, int32_t bgGrey,
                              int32_t style);
    // One markup command ("color", "/color", "b", "/b", "i", "/i"); returns 0.
    virtual int32_t ProcessCommand(const std::string& command, const std::string& payload,
                                   TBitmapFontStyle& fontStyle);
    // The text at (x, y) in the colour (null: the current one); doDraw 0
    // only measures. Returns (widest line, total height).
    virtual TVec2D draw(const std::string& text, float x, float y, const TColor* color = nullptr,
                        int32_t doDraw = 1);
    virtual TVec2D drawStyled(const std::string& text, float x, float y, const TColor* color = nullptr,
                              int32_t style = STYLE_NONE, int32_t doDraw = 1, float effectAlpha = -1);
    // The effect passes (emboss, shadow, glow), then the text.
    virtual TVec2D __drawStyled(const std::string& text, float x, float y, const TColor* color, int32_t style,
                                int32_t doDraw, float effectAlpha, TBitmapFontStyle& fontStyle);
    // The one routine that lays text out, draws and measures.
    virtual TVec2D __draw(const std::string& text, float x, float y, const TColor* color, int32_t doDraw,
                          TBitmapFontStyle& fontStyle);

    std::string FName;
    std::string FFile;
    int32_t FSize = 0;
    int32_t FStyle = 0;
    std::shared_ptr<TImageFont> FImageFont;
    std::vector<std::shared_ptr<TBitmapFontChar>> chars = std::vector<std::shared_ptr<TBitmapFontChar>>(256);
    std::vector<std::shared_ptr<TSprite>> charsSprites;
    std::shared_ptr<TSpritePack> spriteSet;
    int32_t MaxSigns = 256; // codes loaded from 0; -1: every glyph of the source
    int32_t glyphCount = 0;
    std::string ExtraChars;
    std::string uniqueID;
    float displaceY = 100.0f;
    float lineHeightModifier = 1.05f;
    float spaceWidthModifier = 1.0f;
    float charWidthModifier = 1.0f;
    int32_t fixedCharWidth = -1;
    int32_t tabWidth = 15;
    int32_t drawAtFixedPoints = 1;
    std::vector<CharsEffectFunc> _charsEffectFunc;
    std::vector<std::shared_ptr<TData>> _charsEffectFuncConfig;
    int32_t _pixmapFormat = 2; // 8-bit alpha
    int32_t _maxCharHeight = 0;
    int32_t _maxCharHeightAboveBaseline = 0;
    int32_t _hasEllipsis = -1;

    // When set, text is drawn into this pixmap instead of onto the screen,
    // moved by pixmapOrigin.
    static inline std::shared_ptr<TPixmap> drawToPixmap;
    static inline TVec2D pixmapOrigin;
    static inline std::shared_ptr<TColor> shadowColor = TColor::clBlack->Copy();
    static inline std::shared_ptr<TColor> embossColor = TColor::clWhite->Copy();

protected:
    // Sets the fields Create sets (name, file, size, style, id, width rules).
    void initFields(const std::string& name, const std::string& url, int32_t size, int32_t style,
                    int32_t newFixedCharWidth, float newCharWidthModifier);
    // The glyph at a code of this font (the "?" glyph for an empty slot
    // inside the array); null when there is none.
    std::shared_ptr<TBitmapFontChar> glyphAt(int32_t code, std::shared_ptr<TSprite>* sprite) const;
    // Loads one code from the source into `chars`; false when it has no glyph.
    bool loadChar(TImageFont& source, int32_t code, bool updateDisplace);

private:
    // While set, __draw records the width of each beginning of the text.
    std::vector<float>* recordPrefixWidths = nullptr;
};
