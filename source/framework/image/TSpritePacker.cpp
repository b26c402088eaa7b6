#include "framework/image/TSpritePacker.h"

#include "framework/base/TNumber.h"

// The two child links are not described: a field of the class's own type
// would need the description while it is being built. Packers are rebuilt
// from their atlas, never saved.
ORBIVANE_DEFINE_CLASS(TSpritePacker, [](TClassBuilder<TSpritePacker>& c) {
    c.Field("x", &TSpritePacker::x);
    c.Field("y", &TSpritePacker::y);
    c.Field("w", &TSpritePacker::w);
    c.Field("h", &TSpritePacker::h);
    c.Field("occupied", &TSpritePacker::occupied);
})

TSpritePacker& TSpritePacker::setRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH) {
    x = newX;
    y = newY;
    w = newW;
    h = newH;
    return *this;
}

TSpritePacker* TSpritePacker::pack(int32_t rw, int32_t rh) {
    if (rw < 0 || rh < 0) {
        return nullptr;
    }
    if (childNode1 || childNode2) {
        // An inner node: the first child, else the second.
        TSpritePacker* node = childNode1 ? childNode1->pack(rw, rh) : nullptr;
        if (!node && childNode2) {
            node = childNode2->pack(rw, rh);
        }
        return node;
    }
    if (occupied || rw > w || rh > h) {
        return nullptr;
    }
    if (rw == w && rh == h) {
        occupied = 1;
        return this;
    }
    splitArea(rw, rh);
    return childNode1->pack(rw, rh);
}

void TSpritePacker::splitArea(int32_t rw, int32_t rh) {
    childNode1 = std::make_shared<TSpritePacker>();
    childNode2 = std::make_shared<TSpritePacker>();
    // Differences in 64 bits: sizes come from fonts and may be large.
    const int64_t spaceBelow = static_cast<int64_t>(h) - rh;
    const int64_t spaceRight = static_cast<int64_t>(w) - rw;
    if (spaceBelow < spaceRight) {
        childNode1->setRect(x, y, rw, h);
        childNode2->setRect(TNumber::ClampInt(static_cast<int64_t>(x) + rw), y, TNumber::ClampInt(spaceRight),
                            h);
    } else {
        childNode1->setRect(x, y, w, rh);
        childNode2->setRect(x, TNumber::ClampInt(static_cast<int64_t>(y) + rh), w,
                            TNumber::ClampInt(spaceBelow));
    }
}

std::string TSpritePacker::ToString() const {
    return "rect : " + TNumber::FormatLong(x) + " " + TNumber::FormatLong(y) + " " + TNumber::FormatLong(w) +
           " " + TNumber::FormatLong(h);
}
