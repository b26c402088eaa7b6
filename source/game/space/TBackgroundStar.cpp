#include "game/space/TBackgroundStar.h"

#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/time/TDeltaTimer.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cstdlib>

ORBIVANE_DEFINE_CLASS(TBackgroundStar, [](TClassBuilder<TBackgroundStar>& c) {
    c.Field("position", &TBackgroundStar::position);
    c.Field("animPos", &TBackgroundStar::animPos);
    c.Field("animTime", &TBackgroundStar::animTime);
    c.Field("animDuration", &TBackgroundStar::animDuration);
    c.Field("variant", &TBackgroundStar::variant);
    c.Field("colors", &TBackgroundStar::colors);
    c.Field("twinkleInterval", &TBackgroundStar::twinkleInterval);
    c.Field("twinkleTimer", &TBackgroundStar::twinkleTimer);
    c.Field("twinkleAnimTimer", &TBackgroundStar::twinkleAnimTimer);
})

std::shared_ptr<TBackgroundStar> TBackgroundStar::Create() {
    auto star = std::make_shared<TBackgroundStar>();
    // One draw per statement, in the order of the fields.
    const int32_t duration = RandRange(40, 60);
    star->animDuration = static_cast<float>(duration) * 0.01f;
    star->variant = RandRangeWeighted(0, 3, 0.2f);
    star->twinkleInterval = RandRange(20, 40);
    const int32_t delay = RandRange(0, 40);
    star->twinkleTimer = static_cast<float>(star->twinkleInterval + delay);
    return star;
}

void TBackgroundStar::InitColors() {
    colors.clear();
    for (int32_t a = 0; a <= 120; a += 30) {
        const int32_t red = variant == 2 ? a + 50 : a;
        const int32_t green = variant == 1 ? a + 50 : a;
        const int32_t blue = variant == 3 ? a + 50 : a;
        colors.push_back(GameColorCollection().FindSimilarRGB(red, green, blue, nullptr));
    }
}

void TBackgroundStar::Update() {
    const float delta = TDeltaTimer::GetInstance().GetDelta();
    animTime += delta;
    if (animTime > animDuration) {
        animTime = 0.0f;
        const int32_t steps = 2 * static_cast<int32_t>(colors.size());
        animPos = animPos < steps ? animPos + 1 : 0;
    }
    twinkleTimer -= delta;
    if (twinkleTimer <= 0.0f) {
        twinkleTimer = static_cast<float>(twinkleInterval);
        twinkleAnimTimer = twinkleAnimTime;
    }
    if (twinkleAnimTimer >= 0.0f) {
        twinkleAnimTimer -= delta;
    }
}

void TBackgroundStar::Render(int32_t offsetX, int32_t offsetY) {
    if (!position) {
        return;
    }
    if (position->z < 0.0f) {
        // Parallax: deeper stars move less with the view.
        offsetX = TNumber::TruncInt(static_cast<float>(offsetX) * 0.8f - 0.2f / position->z);
        offsetY = TNumber::TruncInt(static_cast<float>(offsetY) * 0.8f - 0.2f / position->z);
    }
    if (colors.empty()) {
        InitColors();
    }
    const int32_t level = animPos < 5 ? animPos : std::max(0, 10 - animPos - 1);
    const float x = static_cast<float>(static_cast<int64_t>(position->GetIntX()) + offsetX);
    const float y = static_cast<float>(static_cast<int64_t>(position->GetIntY()) + offsetY);
    TPlatform& platform = Platform();
    if (twinkleAnimTimer > 0.0f) {
        const int32_t stage = std::abs(2 - TNumber::TruncInt(twinkleAnimTimer / twinkleAnimTime * 3.0f));
        const auto& palette = GameColorCollection().extendedPalette;
        if ((stage == 1 || stage == 2) && palette.size() > 12) {
            const auto& horizontal = palette[stage == 1 ? 11 : 12];
            const auto& vertical = palette[stage == 1 ? 12 : 11];
            platform.SetColor(horizontal->r, horizontal->g, horizontal->b);
            platform.DrawRect(x - 1.0f, y, 3.0f, 1.0f);
            platform.SetColor(vertical->r, vertical->g, vertical->b);
            platform.DrawRect(x, y - 1.0f, 1.0f, 3.0f);
        }
    }
    if (level >= 0 && static_cast<size_t>(level) < colors.size() && colors[static_cast<size_t>(level)]) {
        const auto& color = colors[static_cast<size_t>(level)];
        platform.SetColor(color->r, color->g, color->b);
    }
    platform.DrawRect(x, y, 1.0f, 1.0f);
    platform.SetColor(255, 255, 255);
}
