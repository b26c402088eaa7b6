#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TGUIobject;
class TSprite;

// Sprites of widgets, fetched lazily from the registry by name and cached.
namespace GUISprites {

// The name of the registry's placeholder while a sprite is not loaded.
inline constexpr const char* PLACEHOLDER = "defaultsprite";

// The sprite of `name` (null for an empty name): the cache answers while
// its sprite carries that name, otherwise the registry is asked again (so
// a placeholder is asked for again on every use). With a watcher, a sprite
// fetched anew that is not the placeholder marks the watcher's appearance
// changed, so sizes that depend on it are computed again.
std::shared_ptr<TSprite> Cached(std::shared_ptr<TSprite>& cache, const std::string& name,
                                TGUIobject* watcher = nullptr);
// The sprite baseName + suffix when the registry has one, else `fallback`
// (an empty suffix gives `fallback` at once).
std::shared_ptr<TSprite> Variant(std::shared_ptr<TSprite>& cache, const std::string& baseName,
                                 const std::string& suffix, const std::shared_ptr<TSprite>& fallback);
// True for the sprite called `name` (ignoring case) or the placeholder.
bool IsNamed(const TSprite* sprite, const std::string& name);

} // namespace GUISprites

// While alive: the drawing colour is white and the alpha the saved one
// times `factor`; colour and alpha are restored at the end. Every basic
// widget draws inside one.
class TGUIDrawScope {
public:
    explicit TGUIDrawScope(float factor);
    ~TGUIDrawScope();
    TGUIDrawScope(const TGUIDrawScope&) = delete;
    TGUIDrawScope& operator=(const TGUIDrawScope&) = delete;
    float SavedAlpha() const { return alpha; }

private:
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;
};
