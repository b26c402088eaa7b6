/*
 * Shows the galaxy's name and the player portraits before a match and pauses the match from Open
 * until Close restores it. Update runs a countdown from shuffleAnimTimer. Each time the countdown
 * drops below shuffleAnimTime, the portrait offset steps by one and the next threshold falls by a
 * step that grows by 0.01, so the portraits change more and more slowly. When the countdown
 * reaches zero, "Start now" enables. start() unpauses the clock itself before closing, and Render
 * lays out up to 64 portraits in centred rows of three.
 */
#include "game/windows/TMessageWindow_LevelStart.h"

#include "framework/base/TNumber.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/TDeltaTimer.h"
#include "game/gui/TGameGUIButton.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/windows/WindowText.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TMessageWindow_LevelStart, [](TClassBuilder<TMessageWindow_LevelStart>& c) {
    c.Field("shuffleAnimTimer", &TMessageWindow_LevelStart::shuffleAnimTimer);
    c.Field("shuffleAnimTime", &TMessageWindow_LevelStart::shuffleAnimTime);
    c.Field("shuffleAnimStepTime", &TMessageWindow_LevelStart::shuffleAnimStepTime);
    c.Field("shuffleAnimPos", &TMessageWindow_LevelStart::shuffleAnimPos);
})

namespace {
constexpr int32_t PORTRAITS = 6;
constexpr int32_t PER_ROW = 3;
constexpr float PORTRAIT_STEP = 55.0f;
} // namespace

TMessageWindow_LevelStart::TMessageWindow_LevelStart() {
    buttonDone = MakeButton(85, 158, 80, 17, "Start now", "MessageWindowUpgrade");
    buttonDone->disable();
}

void TMessageWindow_LevelStart::Destroy() {
    RemoveWidget(buttonDone);
    TMessageWindow::Destroy();
}

void TMessageWindow_LevelStart::Open() {
    PauseGame();
}

void TMessageWindow_LevelStart::Close() {
    RestorePause();
}

void TMessageWindow_LevelStart::start() {
    ResetClosingInput();
    if (TMatch* match = Match()) {
        match->clock.paused = 0;
    }
    CloseAndDestroy();
}

int32_t TMessageWindow_LevelStart::Update() {
    // With timer 3.0, time 2.99 and step 0.01, the first pass below 2.99 gives pos 1, step 0.02
    // and time 2.97. The next pass below 2.97 gives pos 2, step 0.03 and time 2.94. At most one
    // step happens per update, however large the delta.
    if (shuffleAnimTimer > 0.0) {
        shuffleAnimTimer -= static_cast<double>(TDeltaTimer::GetInstance().GetDelta());
        if (shuffleAnimTimer < shuffleAnimTime) {
            shuffleAnimPos += 1;
            shuffleAnimStepTime += 0.01;
            shuffleAnimTime -= shuffleAnimStepTime;
        }
    }
    // The button enables once the countdown is spent and stays enabled.
    if (shuffleAnimTimer <= 0.0 && !buttonDone->IsEnabled()) {
        buttonDone->enable();
    }
    // The button is placed every update, centred horizontally and 8 above the area's bottom edge,
    // so it follows the window.
    buttonDone->SetPosition(area.GetX() + (area.GetW() - static_cast<float>(buttonDone->GetWidth())) / 2.0f,
                            area.GetY() + area.GetH() - 8.0f - static_cast<float>(buttonDone->GetHeight()));
    UpdateWidget(buttonDone);
    // Waiting for the enabled button means a watched match still runs the whole shuffle before it
    // starts.
    const bool byItself = startByItself && buttonDone->IsEnabled();
    // The right button or Escape start the match even while the button is still disabled.
    if (TakeClick(buttonDone) || RightOrEscapeHit() || byItself) {
        start();
    }
    return 1;
}

std::string TMessageWindow_LevelStart::PortraitName(size_t index) const {
    const int32_t i = static_cast<int32_t>(index);
    // Once shuffleAnimTime is no longer above zero, the real races show. Before that, with pos 4,
    // player 0 shows frame 5 and player 3 shows frame 2, since (3 + 4) % 6 + 1 is 2.
    if (shuffleAnimTime > 0.0) {
        return "characterframe." + std::to_string((i + shuffleAnimPos) % PORTRAITS + 1);
    }
    const TMatch* match = Match();
    // No match or an index past the players gives race 0.
    const auto player = match && index < match->game->players.size() ? match->game->players[index] : nullptr;
    return "characterframe." + std::to_string(player ? player->raceID : 0);
}

void TMessageWindow_LevelStart::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    const TMatch* match = Match();
    // At most 64 portraits are drawn however many players there are.
    const int32_t count = match ? static_cast<int32_t>(std::min<size_t>(match->game->players.size(), 64)) : 0;
    const auto overlay = GetSpriteFromRegistry("characterframe.overlay");
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t column = (i - 1) % PER_ROW;
        const int32_t row = (i - 1) / PER_ROW;
        // inRow is 3 for a full row and the remainder for the last. With 5 players, row 0 is
        // offset by trunc(3 × 27.5) = 82 and row 1 by trunc(2 × 27.5) = 55, so each row is
        // centred.
        const int32_t inRow = std::min(PER_ROW, std::max(0, count - PER_ROW * row));
        const float px = area.GetX() + area.GetW() / 2.0f + PORTRAIT_STEP * static_cast<float>(column) -
                         static_cast<float>(TNumber::TruncInt(static_cast<double>(inRow) * 0.5 * 55.0));
        const float py = PORTRAIT_STEP * static_cast<float>(row) + area.GetY() + 35.0f;
        // A missing portrait sprite skips only the portrait; the overlay frame is still drawn.
        if (const auto portrait = GetSpriteFromRegistry(PortraitName(static_cast<size_t>(i - 1)))) {
            portrait->Draw(px, py, -1, nullptr, 1.0f);
        }
        if (overlay) {
            overlay->Draw(px, py, -1, nullptr, 1.0f);
        }
    }
    // The galaxy name is coloured with palette entry 7 and is empty without a match.
    WindowText::Heading(area,
                        "Fight for the |color=" + WindowText::PaletteRGB(7) + "|" +
                            (match ? match->game->galaxyName : "") + "|/color|",
                        "The following races try to dominate this sector of the galaxy:");
    DrawWidget(buttonDone);
}
