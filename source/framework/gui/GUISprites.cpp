/*
 * Looks up widget sprites in the registry by name and keeps the last result in a slot the caller
 * owns, comparing names without regard to case. State variants fall back to a plain sprite when
 * the registry lacks them. TGUIDrawScope saves the platform's colour and alpha, draws white at a
 * scaled alpha while alive, and restores both when destroyed.
 */
#include "framework/gui/GUISprites.h"

#include "framework/base/TTextCase.h"
#include "framework/gui/TGUIobject.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TRegistry.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

namespace GUISprites {

namespace {

// The exact comparison runs first; case is ignored only when it fails, so "Gfx_A" and "gfx_a"
// still match.
bool SameName(const std::string& a, const std::string& b) {
    return a == b || TTextCase::EqualsIgnoreCase(a, b);
}

} // namespace

std::shared_ptr<TSprite> Cached(std::shared_ptr<TSprite>& cache, const std::string& name,
                                TGUIobject* watcher) {
    // An empty name returns null and leaves the cache untouched.
    if (name.empty()) {
        return nullptr;
    }
    if (cache && SameName(cache->GetName(), name)) {
        return cache;
    }
    // Whatever comes back is stored. A placeholder carries another name, so every later call asks
    // the registry again until the real sprite arrives.
    cache = GetSpriteFromRegistry(name);
    // The watcher is told only when a non-placeholder sprite arrives, so sizes measured against
    // the placeholder are computed again once.
    if (watcher && cache && !SameName(cache->GetName(), PLACEHOLDER)) {
        watcher->SetAppearanceChanged(true);
    }
    return cache;
}

std::shared_ptr<TSprite> Variant(std::shared_ptr<TSprite>& cache, const std::string& baseName,
                                 const std::string& suffix, const std::shared_ptr<TSprite>& fallback) {
    if (suffix.empty() || baseName.empty()) {
        return fallback;
    }
    // For example, "gfx_gui_button.default" with ".hover" gives "gfx_gui_button.default.hover".
    const std::string name = baseName + suffix;
    if (cache && SameName(cache->GetName(), name)) {
        return cache;
    }
    // An absent variant returns `fallback` without calling GetSpriteFromRegistry, and the cache
    // keeps its previous sprite.
    if (!GetRegistry().Contains(name)) {
        return fallback;
    }
    cache = GetSpriteFromRegistry(name);
    return cache ? cache : fallback;
}

bool IsNamed(const TSprite* sprite, const std::string& name) {
    // The placeholder counts as a match, so a sprite still loading is treated like the named one.
    return sprite && (SameName(sprite->GetName(), name) || SameName(sprite->GetName(), PLACEHOLDER));
}

} // namespace GUISprites

TGUIDrawScope::TGUIDrawScope(float factor) {
    TPlatform& platform = Platform();
    // Colour and alpha are saved before being overridden. With a saved alpha of 0.8 and a factor
    // of 0.5, drawing runs at 0.4.
    platform.GetColor(r, g, b);
    alpha = platform.GetAlpha();
    platform.SetColor(255, 255, 255);
    platform.SetAlpha(alpha * factor);
}

// The destructor restores the saved state, so nested scopes unwind in reverse order.
TGUIDrawScope::~TGUIDrawScope() {
    TPlatform& platform = Platform();
    platform.SetColor(r, g, b);
    platform.SetAlpha(alpha);
}
