#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TRectangle.h"
#include "framework/image/TSpritePacker.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Packs named rectangles (glyphs of a bitmap font) into one picture that
// grows as needed: when an element does not fit, the smaller side doubles
// to the next power of two and everything is packed again. Sides never grow
// beyond MAX_SIDE; an element that cannot fit even then is refused.
class TSpriteAtlas : public TObject {
    ORBIVANE_CLASS(TSpriteAtlas, TObject)
public:
    // The largest side an atlas grows to (the largest picture the game loads).
    static constexpr int32_t MAX_SIDE = 8192;

    TSpriteAtlas() = default;

    // A new atlas of w x h whose packer covers the whole area.
    static std::shared_ptr<TSpriteAtlas> Create(int32_t w, int32_t h);
    // Places a rectangle of w x h under the name, growing and repacking the
    // atlas until it fits. The stored rectangle, or null (logged) when the
    // size is negative or it cannot fit within MAX_SIDE x MAX_SIDE.
    virtual std::shared_ptr<TRectangle> AddElement(const std::string& name, int32_t ew, int32_t eh);
    // Packs every element again, in ascending order of names, into a new
    // packer over the current size. 1 when all fit, else 0 (the atlas must grow).
    virtual int32_t Repack();
    // Debug view: outlines the atlas and every element, top-left at (x, y).
    virtual void Draw(float x, float y) const;
    // With a non-zero argument the size becomes (newW, newH); otherwise the
    // smaller side (the height when smaller than the width, else the width)
    // grows to the next power of two. Sides are capped at MAX_SIDE. The root
    // packer starts afresh over the new size. 1 when the size changed, else 0.
    virtual int32_t IncreaseSize(int32_t newW, int32_t newH);
    // The smallest power of two above v, starting from 1 (64 gives 128);
    // 2^30 for v of 2^30 and more.
    static int32_t nextPow2(int32_t v);

    // Element rectangles by name.
    std::map<std::string, std::shared_ptr<TRectangle>> elements;
    int32_t w = 0;
    int32_t h = 0;
    std::shared_ptr<TSpritePacker> packer = std::make_shared<TSpritePacker>();
};
