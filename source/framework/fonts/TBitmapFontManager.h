#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class TBitmapFont;
class TImageFont;

// Every bitmap font of the game under its name, size and style. Keys are
// name + "_" + size + "_" + style, plus the partial keys name + "_-1_" +
// style and the bare name, which point at the first font added under them;
// names are lower case. A smooth font is also stored under its style
// without the smooth flag, so markup lookups (which never carry it) find
// it. Variants of a font at other sizes or styles are made on demand from
// the same file. The map is locked: fonts are added on the loader thread
// while the main thread draws.
class TBitmapFontManager : public TObject {
    ORBIVANE_CLASS(TBitmapFontManager, TObject)
public:
    // The one manager, made on first use.
    static TBitmapFontManager& GetInstance();
    // Forgets every font, the defaults and the pending image font (a fresh
    // start for tests and a new asset tree).
    static void ResetInstance();

    // The first font added; before any, the system font (made on first
    // need from the platform's current image font).
    virtual std::shared_ptr<TBitmapFont> GetDefaultFont();
    // The font of that name, size and style (-1: the base font's own),
    // made from the base font's file when missing. An empty name is
    // "default"; "default" with size and style -1 is GetDefaultFont().
    virtual std::shared_ptr<TBitmapFont> Get(const std::string& name, int32_t size, int32_t style);
    // Whether a font of that name (in any size or style) was added; Get
    // makes a stand-in from the default font for names that were not.
    bool Has(const std::string& name) const;
    // A new font from the file of Get(sourceName, size, style), stored
    // under newName with the source's size and style.
    virtual std::shared_ptr<TBitmapFont> Copy(const std::string& sourceName, const std::string& newName,
                                              int32_t size, int32_t style);
    // Makes and stores a font (see the keys above); an empty url, size or
    // style -1 take the default font's. Unless ignoreDefaultStyle, the
    // default flags are added to the style.
    virtual std::shared_ptr<TBitmapFont> Add(const std::string& name, const std::string& url, int32_t size,
                                             int32_t style, bool ignoreDefaultStyle, int32_t fixedCharWidth,
                                             float charWidthModifier);
    // Stores a font made elsewhere under FName_FSize_FStyle.
    virtual void AddFont(const std::shared_ptr<TBitmapFont>& font);

    // The image font a font loaded off the main thread asked to make
    // current; the main thread makes it current when loading ends.
    void SetPendingImageFont(std::shared_ptr<TImageFont> imageFont);
    // Makes the pending image font current (main thread only); true when
    // there was one.
    bool ApplyPendingImageFont();

    std::shared_ptr<TBitmapFont> baseFont;
    std::shared_ptr<TBitmapFont> baseFontBold;
    std::shared_ptr<TBitmapFont> baseFontItalic;
    std::shared_ptr<TBitmapFont> baseFontSmall;
    std::shared_ptr<TBitmapFont> _defaultFont;
    std::map<std::string, std::shared_ptr<TBitmapFont>> fonts;

    static inline std::shared_ptr<TBitmapFont> systemFont;
    // Style flags added to every font made by Add unless told not to.
    static inline int32_t _defaultFlags = 0;

private:
    // Stores under the key unless it is taken (replace: always).
    void store(const std::string& key, const std::shared_ptr<TBitmapFont>& font, bool replace);
    std::shared_ptr<TBitmapFont> find(const std::string& key) const;

    mutable std::recursive_mutex lock;
    std::shared_ptr<TImageFont> pendingImageFont;
};

// The manager, and its Get.
TBitmapFontManager& GetBitmapFontManager();
std::shared_ptr<TBitmapFont> GetBitmapFont(const std::string& name, int32_t size = -1, int32_t style = -1);
