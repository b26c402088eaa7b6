/*
 * Keeps one lazily made manager and resolves font requests against its string-keyed map. Get tries
 * the partial keys, then the default font, to find a base, fills a -1 size or style from that
 * base, and makes missing variants through Add. Add stores each new font under its full key,
 * replacing any old one, but under the partial keys only while they are free, so the first font of
 * a name stays its base. Every map access runs under the recursive lock, so Get, Copy and Add can
 * call one another while holding it.
 */
#include "framework/fonts/TBitmapFontManager.h"

#include "framework/base/TTextCase.h"
#include "framework/fonts/TBitmapFont.h"
#include "platform/TPlatform.h"

// The font pointers are reflected but flagged FIELD_NOSAVE; the map, the lock and the pending
// image font are not registered.
ORBIVANE_DEFINE_CLASS(TBitmapFontManager, [](TClassBuilder<TBitmapFontManager>& c) {
    c.Field("baseFont", &TBitmapFontManager::baseFont, FIELD_NOSAVE);
    c.Field("baseFontBold", &TBitmapFontManager::baseFontBold, FIELD_NOSAVE);
    c.Field("baseFontItalic", &TBitmapFontManager::baseFontItalic, FIELD_NOSAVE);
    c.Field("baseFontSmall", &TBitmapFontManager::baseFontSmall, FIELD_NOSAVE);
    c.Field("_defaultFont", &TBitmapFontManager::_defaultFont, FIELD_NOSAVE);
})

namespace {
// A function-local static: ResetInstance empties the manager but keeps this object, so references
// returned earlier by GetInstance stay valid.
std::unique_ptr<TBitmapFontManager>& instanceSlot() {
    static std::unique_ptr<TBitmapFontManager> instance;
    return instance;
}

// For example, key("arial", 20, 5) gives "arial_20_5".
std::string key(const std::string& name, int32_t size, int32_t style) {
    return name + "_" + std::to_string(size) + "_" + std::to_string(style);
}
} // namespace

TBitmapFontManager& TBitmapFontManager::GetInstance() {
    // Guards only the creation, so two threads calling first at once still share one manager.
    static std::mutex creation;
    std::lock_guard<std::mutex> guard(creation);
    auto& instance = instanceSlot();
    if (!instance) {
        instance = std::make_unique<TBitmapFontManager>();
    }
    return *instance;
}

void TBitmapFontManager::ResetInstance() {
    TBitmapFontManager& manager = GetInstance();
    std::lock_guard<std::recursive_mutex> guard(manager.lock);
    manager.fonts.clear();
    manager.baseFont = manager.baseFontBold = manager.baseFontItalic = manager.baseFontSmall = nullptr;
    manager._defaultFont = nullptr;
    manager.pendingImageFont = nullptr;
    systemFont = nullptr;
    _defaultFlags = 0;
}

std::shared_ptr<TBitmapFont> TBitmapFontManager::GetDefaultFont() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Made once, at size 12 and style 4 (smooth) with an empty url, and kept even after
    // _defaultFont is set.
    if (!systemFont) {
        systemFont = TBitmapFont::Create("SystemFont", "", 12, 4, -1, 1.0f);
    }
    return _defaultFont ? _defaultFont : systemFont;
}

std::shared_ptr<TBitmapFont> TBitmapFontManager::find(const std::string& fontKey) const {
    const auto it = fonts.find(fontKey);
    return it == fonts.end() ? nullptr : it->second;
}

void TBitmapFontManager::store(const std::string& fontKey, const std::shared_ptr<TBitmapFont>& font,
                               bool replace) {
    if (replace || fonts.find(fontKey) == fonts.end()) {
        fonts[fontKey] = font;
    }
}

std::shared_ptr<TBitmapFont> TBitmapFontManager::Get(const std::string& name, int32_t size, int32_t style) {
    std::string lower = TTextCase::Lower(name);
    if (lower.empty()) {
        lower = "default";
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Only this exact request skips the lookup; "default" with a size set still builds a variant
    // from the default font's file.
    if (size == -1 && style == -1 && lower == "default") {
        return GetDefaultFont();
    }
    // Get("Arial", 20, 1) tries "arial_-1_1", then "arial", then the default font, then looks for
    // "arial_20_1". With style -1 the first key never exists, because Add stores no font under
    // style -1, so the bare name is used.
    auto base = find(lower + "_-1_" + std::to_string(style));
    if (!base) {
        base = find(lower);
    }
    if (!base) {
        base = GetDefaultFont();
    }
    if (size == -1) {
        size = base->FSize;
    }
    if (style == -1) {
        style = base->FStyle;
    }
    if (auto font = find(key(lower, size, style))) {
        return font;
    }
    // Add also ORs in _defaultFlags, so the made font's style can carry more flags than were asked
    // for. If no font was added yet, this variant also becomes _defaultFont.
    return Add(lower, base->FFile, size, style, false, -1, 1.0f);
}

bool TBitmapFontManager::Has(const std::string& name) const {
    const std::string lower = TTextCase::Lower(name);
    const std::string prefix = lower + "_";
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (find(lower)) {
        return true;
    }
    // lower_bound returns the first key not below "name_", so a match exists only if that key
    // starts with the prefix. "arialbold_12_0" does not match "arial_".
    const auto it = fonts.lower_bound(prefix);
    return it != fonts.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

std::shared_ptr<TBitmapFont> TBitmapFontManager::Copy(const std::string& sourceName,
                                                      const std::string& newName, int32_t size,
                                                      int32_t style) {
    // Held across the whole copy; Get takes the same recursive lock again.
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto base = Get(sourceName, size, style);
    auto font = TBitmapFont::Create(newName, base->FFile, base->FSize, base->FStyle, base->fixedCharWidth,
                                    base->charWidthModifier);
    // Only the full key is stored, so the partial keys of newName stay unset.
    store(key(newName, base->FSize, base->FStyle), font, true);
    return font;
}

std::shared_ptr<TBitmapFont> TBitmapFontManager::Add(const std::string& name, const std::string& url,
                                                     int32_t size, int32_t style, bool ignoreDefaultStyle,
                                                     int32_t fixedCharWidth, float charWidthModifier) {
    const std::string lower = TTextCase::Lower(name);
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!ignoreDefaultStyle) {
        // -1 | flags is still -1, so a style of -1 still reaches the fallback test below.
        style |= _defaultFlags;
    }
    std::string file = url;
    // For example, Add("title", "", -1, 1) takes the default font's size and file, with style 1
    // plus the default flags.
    if (size == -1 || style == -1 || file.empty()) {
        auto fallback = GetDefaultFont();
        size = size == -1 ? fallback->FSize : size;
        style = style == -1 ? fallback->FStyle : style;
        file = file.empty() ? fallback->FFile : file;
    }
    auto font = TBitmapFont::Create(lower, file, size, style, fixedCharWidth, charWidthModifier);
    store(key(lower, size, style), font, true);
    store(lower + "_-1_" + std::to_string(style), font, false);
    store(lower, font, false);
    // A smooth font of style 5 also fills "name_-1_1" and "name_size_1" when they are free, so
    // lookups with style 1 find it.
    if (style & 4) {
        store(lower + "_-1_" + std::to_string(style - 4), font, false);
        store(key(lower, size, style - 4), font, false);
    }
    // The first font added becomes the default, and becomes baseFont unless one was set before.
    if (!_defaultFont) {
        _defaultFont = font;
        baseFont = baseFont ? baseFont : font;
    }
    // The first bold font and the first italic font become the base bold and base italic fonts.
    if ((style & 1) && !baseFontBold) {
        baseFontBold = font;
    }
    if ((style & 2) && !baseFontItalic) {
        baseFontItalic = font;
    }
    return font;
}

void TBitmapFontManager::AddFont(const std::shared_ptr<TBitmapFont>& font) {
    if (!font) {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Only the full key is written, replacing any old entry; the partial keys and the defaults
    // stay as they were.
    store(key(font->FName, font->FSize, font->FStyle), font, true);
}

void TBitmapFontManager::SetPendingImageFont(std::shared_ptr<TImageFont> imageFont) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    pendingImageFont = std::move(imageFont);
}

bool TBitmapFontManager::ApplyPendingImageFont() {
    std::shared_ptr<TImageFont> font;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        // Taken out under the lock and used after it is released, so SetImageFont runs without the
        // manager locked. A later pending font is not lost either: it waits for the next call.
        font = std::move(pendingImageFont);
        pendingImageFont = nullptr;
    }
    if (!font) {
        return false;
    }
    Platform().SetImageFont(font);
    return true;
}

TBitmapFontManager& GetBitmapFontManager() {
    return TBitmapFontManager::GetInstance();
}

std::shared_ptr<TBitmapFont> GetBitmapFont(const std::string& name, int32_t size, int32_t style) {
    return TBitmapFontManager::GetInstance().Get(name, size, style);
}
