/*
 * Gives a game colour optional base colours and a cached average of them, and switches its own r,
 * g, b and a between those sources. Copies are deep: each base and effective colour is duplicated,
 * so a copy shares none of them with its source.
 */
#include "framework/resources/TGameColor.h"

#include "framework/base/TNumber.h"

ORBIVANE_DEFINE_CLASS(TGameColor, [](TClassBuilder<TGameColor>& c) {
    c.Field("baseColor1", &TGameColor::baseColor1);
    c.Field("baseColor2", &TGameColor::baseColor2);
    c.Field("effectiveColor", &TGameColor::effectiveColor);
})

namespace {
std::shared_ptr<TColor> copyOrNull(const std::shared_ptr<TColor>& color) {
    return color ? color->Copy() : nullptr;
}

// The average of two channels, truncated.
int32_t average(int32_t first, int32_t second) {
    // The sum is formed in 64 bits so large channels cannot overflow, then halved and truncated:
    // 255 and 0 give 127.
    return TNumber::TruncInt(static_cast<float>(static_cast<int64_t>(first) + second) * 0.5f);
}
} // namespace

std::shared_ptr<TGameColor> TGameColor::Create(int32_t r, int32_t g, int32_t b, float a) {
    return std::make_shared<TGameColor>(r, g, b, a);
}

std::shared_ptr<TGameColor> TGameColor::CreateGrey(int32_t v, float a) {
    return std::make_shared<TGameColor>(v, v, v, a);
}

std::shared_ptr<TColor> TGameColor::Copy() const {
    auto copy = std::make_shared<TGameColor>(r, g, b, a);
    copy->baseColor1 = copyOrNull(baseColor1);
    copy->baseColor2 = copyOrNull(baseColor2);
    copy->effectiveColor = copyOrNull(effectiveColor);
    return copy;
}

TColor& TGameColor::CopyFrom(const TColor* color) {
    if (!color) {
        return *this;
    }
    TColor::CopyFrom(color);
    // A plain TColor source copies only r, g, b and a; this object's base and effective colours
    // then stay as they were.
    if (const auto* game = dynamic_cast<const TGameColor*>(color)) {
        baseColor1 = copyOrNull(game->baseColor1);
        baseColor2 = copyOrNull(game->baseColor2);
        effectiveColor = copyOrNull(game->effectiveColor);
    }
    return *this;
}

std::shared_ptr<TColor> TGameColor::self() {
    if (auto shared = std::static_pointer_cast<TColor>(weak_from_this().lock())) {
        return shared;
    }
    // Aliasing an empty owner gives a pointer that does not keep this object alive, so it must not
    // be held past the object's lifetime.
    return std::shared_ptr<TColor>(std::shared_ptr<TColor>(), this);
}

std::shared_ptr<TColor> TGameColor::GetBaseColor(int32_t index) {
    if (index == 1 && baseColor1) {
        return baseColor1;
    }
    if (index == 2 && baseColor2) {
        return baseColor2;
    }
    return self();
}

std::shared_ptr<TColor> TGameColor::GetEffectiveColor() {
    if (!baseColor1 || !baseColor2) {
        return self();
    }
    // The average is cached on first use and is not refreshed if a base colour changes afterwards.
    if (!effectiveColor) {
        effectiveColor =
            TColor::Create(average(baseColor1->r, baseColor2->r), average(baseColor1->g, baseColor2->g),
                           average(baseColor1->b, baseColor2->b), 1.0f);
    }
    return effectiveColor;
}

void TGameColor::ActivateColor(int32_t mode) {
    if (!baseColor1) {
        return;
    }
    if (mode == 1 || !baseColor2) {
        TColor::CopyFrom(baseColor1.get());
    } else if (mode == 2) {
        TColor::CopyFrom(baseColor2.get());
    } else if (mode == 0) {
        TColor::CopyFrom(GetEffectiveColor().get());
    }
}
