/*
 * Builds and animates one background star. Create draws its timings and tint from the generator.
 * InitColors turns the tint into five palette colors. Update, called once per step, moves the
 * pulse through those colors and starts a twinkle at a fixed interval.
 */
#include "game/space/TBackgroundStar.h"

#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/time/TDeltaTimer.h"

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

std::shared_ptr<TBackgroundStar> TBackgroundStar::Create(TRandom& random) {
    auto star = std::make_shared<TBackgroundStar>();
    // One draw per statement, in the order of the fields.
    const int32_t duration = random.Range(40, 60);
    // A draw of 50 gives a pulse step of 0.5 seconds.
    star->animDuration = static_cast<float>(duration) * 0.01f;
    star->variant = random.RangeWeighted(0, 3, 0.2f);
    star->twinkleInterval = random.Range(20, 40);
    const int32_t delay = random.Range(0, 40);
    // The first twinkle waits the interval plus the delay, so stars made together do not twinkle
    // in step; interval 30 and delay 15 give 45.
    star->twinkleTimer = static_cast<float>(star->twinkleInterval + delay);
    return star;
}

void TBackgroundStar::InitColors() const {
    colors.clear();
    // Five levels, a = 0, 30, 60, 90, 120. The variant adds 50 to one channel (1 green, 2 red, 3
    // blue, 0 none), so variant 2 at a = 60 asks for (110, 60, 60).
    for (int32_t a = 0; a <= 120; a += 30) {
        const int32_t red = variant == 2 ? a + 50 : a;
        const int32_t green = variant == 1 ? a + 50 : a;
        const int32_t blue = variant == 3 ? a + 50 : a;
        colors.push_back(GameColorCollection().FindSimilarRGB(red, green, blue, nullptr));
    }
}

void TBackgroundStar::Update(float step) {
    const float delta = step;
    animTime += delta;
    if (animTime > animDuration) {
        animTime = 0.0f;
        // animPos runs from 0 up to twice the number of levels and then wraps: with five colors it
        // takes 11 values, and with none it stays 0.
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
