#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>

// One node of the rectangle packer behind a sprite atlas: a free area that
// is either a leaf (empty or taken by exactly one rectangle) or split into
// two children. Rectangles are placed by walking down from the root.
class TSpritePacker : public TObject {
    ORBIVANE_CLASS(TSpritePacker, TObject)
public:
    TSpritePacker() = default;

    // Sets the area of this node.
    virtual TSpritePacker& setRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH);
    // Places a rectangle of rw x rh below this node: the node that received
    // it (an observer owned by the tree), or null when it does not fit.
    // Negative sizes never fit.
    virtual TSpritePacker* pack(int32_t rw, int32_t rh);
    // Splits this leaf for a rectangle of rw x rh: the first child takes the
    // strip the rectangle sits in, the second the rest, cut along the side
    // with more room left.
    virtual void splitArea(int32_t rw, int32_t rh);
    // "rect : x y w h".
    std::string ToString() const override;

    std::shared_ptr<TSpritePacker> childNode1;
    std::shared_ptr<TSpritePacker> childNode2;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t occupied = 0;
};
