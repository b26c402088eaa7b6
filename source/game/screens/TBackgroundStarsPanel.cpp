/*
 * Makes the menu star field once, drawing from the seeded generator, then steps and draws it each
 * frame. Update advances every star by the frame delta, and Render draws each star through
 * MatchView::DrawStar at no offset.
 */
#include "game/screens/TBackgroundStarsPanel.h"

#include "framework/base/Random.h"
#include "framework/geometry/TVec3D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/time/TDeltaTimer.h"
#include "game/space/TBackgroundStar.h"
#include "game/view/MatchView.h"

// Registers the star list as the class's only reflected field.
ORBIVANE_DEFINE_CLASS(TBackgroundStarsPanel, [](TClassBuilder<TBackgroundStarsPanel>& c) {
    c.Field("stars", &TBackgroundStarsPanel::stars);
})

TBackgroundStarsPanel::TBackgroundStarsPanel() {
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    const int32_t w = graphics.GetWidth();
    const int32_t h = graphics.GetHeight();
    // Reserves STAR_COUNT slots so that filling the vector never reallocates.
    stars.reserve(STAR_COUNT);
    for (int32_t i = 0; i < STAR_COUNT; ++i) {
        auto star = std::make_shared<TBackgroundStar>();
        // One draw per statement: the order is part of every seeded start.
        const int32_t x = RandRange(10, w - 10);
        const int32_t y = RandRange(10, h - 10);
        // The depth in 1..10 becomes z = depth * -0.05 - 0.5; for example, 1 gives -0.55 and 10
        // gives -1.0.
        const int32_t depth = RandRange(1, 10);
        star->position = std::make_shared<TVec3D>(static_cast<float>(x), static_cast<float>(y),
                                                  static_cast<float>(depth) * -0.05f - 0.5f);
        stars.push_back(star);
    }
}

void TBackgroundStarsPanel::Update() {
    const float step = TDeltaTimer::GetInstance().GetDelta();
    for (const auto& star : stars) {
        star->Update(step);
    }
}

void TBackgroundStarsPanel::Render() {
    for (const auto& star : stars) {
        MatchView::DrawStar(*star, 0, 0);
    }
}
