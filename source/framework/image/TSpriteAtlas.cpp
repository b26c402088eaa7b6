/*
 * Keeps named element rectangles at packed positions inside a w x h area. AddElement asks the root
 * TSpritePacker for room. When there is none, it grows the atlas with IncreaseSize and rebuilds
 * the whole packing with Repack until the new element fits. If both sides reach MAX_SIDE first,
 * the earlier size, packer and positions are restored. Repack places elements in the map's name
 * order, so positions depend on the names as well as the sizes.
 */
#include "framework/image/TSpriteAtlas.h"

#include "framework/base/TNumber.h"
#include "framework/log/TLogger.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <utility>
#include <vector>

ORBIVANE_DEFINE_CLASS(TSpriteAtlas, [](TClassBuilder<TSpriteAtlas>& c) {
    c.Field("elements", &TSpriteAtlas::elements);
    c.Field("w", &TSpriteAtlas::w);
    c.Field("h", &TSpriteAtlas::h);
    c.Field("packer", &TSpriteAtlas::packer);
})

namespace {
int32_t clampSide(int32_t side) {
    // Negative sides become 0, so an atlas never has a negative area.
    return std::clamp(side, 0, TSpriteAtlas::MAX_SIDE);
}

// Outlines a rectangle with four lines.
void outline(TPlatform& platform, float x, float y, float w, float h) {
    platform.DrawLine(x, y, x + w, y);
    platform.DrawLine(x + w, y, x + w, y + h);
    platform.DrawLine(x + w, y + h, x, y + h);
    platform.DrawLine(x, y + h, x, y);
}
} // namespace

std::shared_ptr<TSpriteAtlas> TSpriteAtlas::Create(int32_t w, int32_t h) {
    auto atlas = std::make_shared<TSpriteAtlas>();
    atlas->w = clampSide(w);
    atlas->h = clampSide(h);
    // The packer must cover the area before the first AddElement can place anything.
    atlas->packer->setRect(0, 0, atlas->w, atlas->h);
    return atlas;
}

std::shared_ptr<TRectangle> TSpriteAtlas::AddElement(const std::string& name, int32_t ew, int32_t eh) {
    // The size is checked up front: an element larger than MAX_SIDE could never fit and would
    // otherwise only be refused after growing to the limit.
    if (ew < 0 || eh < 0 || ew > MAX_SIDE || eh > MAX_SIDE) {
        TLogger::Log("TSpriteAtlas.AddElement",
                     "Element \"" + name + "\" of " + TNumber::FormatLong(ew) + " x " +
                         TNumber::FormatLong(eh) + " cannot be placed.",
                     LOG_ERROR);
        return nullptr;
    }
    TSpritePacker* node = packer->pack(ew, eh);
    if (!node) {
        // The layout before growing, restored when the element cannot fit at all.
        const int32_t oldW = w;
        const int32_t oldH = h;
        const std::shared_ptr<TSpritePacker> oldPacker = packer;
        // Repack moves the stored rectangles, so their positions are saved in order to undo that.
        std::vector<std::pair<std::shared_ptr<TRectangle>, TVec2D>> oldPositions;
        for (const auto& [elementName, rect] : elements) {
            oldPositions.emplace_back(rect, TVec2D(rect->GetX(), rect->GetY()));
        }
        while (!node) {
            // Each IncreaseSize call grows a side that is still below MAX_SIDE, so the loop ends
            // here at the latest.
            if (w >= MAX_SIDE && h >= MAX_SIDE) {
                TLogger::Log("TSpriteAtlas.AddElement",
                             "Element \"" + name + "\" of " + TNumber::FormatLong(ew) + " x " +
                                 TNumber::FormatLong(eh) + " does not fit into an atlas of " +
                                 TNumber::FormatLong(MAX_SIDE) + " x " + TNumber::FormatLong(MAX_SIDE) + ".",
                             LOG_ERROR);
                w = oldW;
                h = oldH;
                packer = oldPacker;
                for (const auto& [rect, position] : oldPositions) {
                    rect->SetPosition(&position);
                }
                return nullptr;
            }
            IncreaseSize(0, 0);
            // While the existing elements do not all fit the new size, the new element is not
            // tried yet and the loop grows again.
            if (Repack()) {
                node = packer->pack(ew, eh);
            }
        }
    }
    // The packer node's corner becomes the position. A name already present is replaced in the
    // map, while its old area stays taken in the packer until the next Repack.
    auto rect = std::make_shared<TRectangle>(static_cast<float>(node->x), static_cast<float>(node->y),
                                             static_cast<float>(ew), static_cast<float>(eh));
    elements[name] = rect;
    return rect;
}

int32_t TSpriteAtlas::Repack() {
    // The old tree is discarded, and packing starts again from an empty one.
    packer = std::make_shared<TSpritePacker>();
    packer->setRect(0, 0, w, h);
    int32_t allFit = 1;
    for (const auto& [name, rect] : elements) {
        TSpritePacker* node = packer->pack(rect->GetIntW(), rect->GetIntH());
        if (!node) {
            // An element that fails keeps its previous position, and the rest are still packed.
            allFit = 0;
            continue;
        }
        rect->SetXY(static_cast<float>(node->x), static_cast<float>(node->y));
    }
    return allFit;
}

void TSpriteAtlas::Draw(float x, float y) const {
    TPlatform& platform = Platform();
    outline(platform, x, y, static_cast<float>(w), static_cast<float>(h));
    for (const auto& [name, rect] : elements) {
        outline(platform, x + rect->GetX(), y + rect->GetY(), rect->GetW(), rect->GetH());
    }
}

int32_t TSpriteAtlas::IncreaseSize(int32_t newW, int32_t newH) {
    const int32_t oldW = w;
    const int32_t oldH = h;
    // Example with no target size: 256 x 128 grows the height to 256, and then 256 x 256 grows the
    // width to 512.
    if (newW != 0 || newH != 0) {
        w = clampSide(newW);
        h = clampSide(newH);
    } else if (h < w) {
        h = clampSide(nextPow2(h));
    } else {
        w = clampSide(nextPow2(w));
    }
    // The old packing is dropped, so every element must be packed again through Repack after
    // growing.
    packer = std::make_shared<TSpritePacker>();
    packer->setRect(0, 0, w, h);
    return w != oldW || h != oldH;
}

int32_t TSpriteAtlas::nextPow2(int32_t v) {
    // Stopping at 2^30 keeps the doubling from overflowing int32_t; zero and negative inputs give
    // 1.
    constexpr int32_t largest = 1 << 30;
    int32_t result = 1;
    while (result <= v && result < largest) {
        result *= 2;
    }
    return result;
}
