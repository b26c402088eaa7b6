/*
 * Gives every modal window its common behaviour: closing on Escape, drawing the background and
 * caption, and protected helpers for subclasses. Subclasses can own buttons outside the GUI
 * manager, consume their clicks and pause or resume the match through the weak session. Destroy
 * only unregisters listeners and sets the flag; the collection erases destroyed windows later.
 */
#include "game/windows/TMessageWindow.h"

#include "framework/event/TEventManager.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/TDeltaTimer.h"
#include "game/gui/TGameGUIButton.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TMatch.h"
#include "platform/TPlatform.h"

// Only these four fields are registered with the class system; the area, the listeners and the
// session are not.
ORBIVANE_DEFINE_CLASS(TMessageWindow, [](TClassBuilder<TMessageWindow>& c) {
    c.Field("caption", &TMessageWindow::caption);
    c.Field("screenLimit", &TMessageWindow::screenLimit);
    c.Field("_destroyed", &TMessageWindow::_destroyed);
    c.Field("wasPaused", &TMessageWindow::wasPaused);
})

namespace {
// After the Escape that closed a window is reset, it stays blocked this long, so it cannot be
// taken again right away.
constexpr int32_t ESCAPE_BLOCK_MS = 200;

const TColor* PaletteColor(size_t entry) {
    const auto& palette = GameColorCollection().basePalette;
    // Null for an index past the palette or an empty entry.
    return entry < palette.size() && palette[entry] ? palette[entry].get() : nullptr;
}
} // namespace

TMessageWindow::~TMessageWindow() = default;

void TMessageWindow::Destroy() {
    if (!_eventListeners.empty()) {
        // The list is cleared after unregistering, so a second Destroy unregisters nothing.
        EventManager().unregisterListenersByLinks(_eventListeners);
        _eventListeners.clear();
    }
    _destroyed = 1;
}

int32_t TMessageWindow::Update() {
    if (KeyManager().isHit(KEY_ESCAPE)) {
        // Close runs before Destroy, while the window's listeners are still registered.
        Close();
        Destroy();
        KeyManager().resetKey(KEY_ESCAPE);
        KeyManager().blockKey(KEY_ESCAPE, ESCAPE_BLOCK_MS);
    }
    return 1;
}

void TMessageWindow::Render(float x, float y) {
    // A captioned window gets the bigger background.
    const std::string background = caption.empty() ? "messagewindow.bg" : "messagewindow.big.bg";
    if (const auto sprite = GetSpriteFromRegistry(background)) {
        sprite->DrawArea(area.GetX() + x + animOffset.x, area.GetY() + y + animOffset.y, area.GetW(),
                         area.GetH());
    }
    if (caption.empty()) {
        return;
    }
    if (const auto font = GetBitmapFont("small", -1, 1)) {
        // Drawn twice: in entry 0 one pixel lower, then in entry 1 on top, so the first copy shows
        // under the second as an edge.
        font->drawBlock(caption, area.GetX(), area.GetY() + 5, area.GetW() - 2, 20, ALIGN_CENTER_TOP.get(),
                        PaletteColor(0));
        font->drawBlock(caption, area.GetX(), area.GetY() + 4, area.GetW() - 2, 20, ALIGN_CENTER_TOP.get(),
                        PaletteColor(1));
    }
}

std::shared_ptr<TGameGUIButton> TMessageWindow::MakeButton(float x, float y, float w, float h,
                                                           const std::string& text,
                                                           const std::string& limitState) {
    auto button = std::make_shared<TGameGUIButton>();
    const TVec2D position(x, y), dimension(w, h);
    button->Create(&position, &dimension, text, limitState);
    // Taken off the GUI manager's list right after Create, so only the owning window updates and
    // draws it.
    GUIManager().Remove(button);
    return button;
}

bool TMessageWindow::TakeClick(const std::shared_ptr<TGameGUIButton>& button) {
    if (!button || !button->IsVisible() || !button->isClicked()) {
        return false;
    }
    // The click flag and mouse button 1 are cleared, so the same click cannot also trigger another
    // button or window in this update.
    button->mouseIsClicked = nullptr;
    MouseManager().ResetKey(1);
    return true;
}

void TMessageWindow::UpdateWidget(const std::shared_ptr<TGameGUIButton>& button) {
    if (button && button->IsVisible()) {
        button->Update();
    }
}

void TMessageWindow::DrawWidget(const std::shared_ptr<TGameGUIButton>& button) {
    if (button && button->IsVisible()) {
        button->Draw();
    }
}

void TMessageWindow::RemoveWidget(const std::shared_ptr<TGameGUIButton>& button) {
    if (button && !button->IsRemoved()) {
        button->Remove();
    }
}

void TMessageWindow::ResetClosingInput() {
    KeyManager().resetKey(KEY_ESCAPE);
    KeyManager().blockKey(KEY_ESCAPE, ESCAPE_BLOCK_MS);
    MouseManager().ResetKey(1);
    MouseManager().ResetKey(2);
}

bool TMessageWindow::RightOrEscapeHit() {
    return MouseManager().isHit(2) || KeyManager().isHit(KEY_ESCAPE);
}

void TMessageWindow::CloseAndDestroy() {
    Close();
    Destroy();
}

TMatch* TMessageWindow::Match() const {
    const auto shown = session.lock();
    // Null once the session has expired, so every helper that needs the match does nothing after
    // the match is gone.
    return shown ? shown->match.get() : nullptr;
}

void TMessageWindow::PauseGame() {
    TMatch* match = Match();
    if (!match) {
        return;
    }
    // The earlier state is kept so RestorePause does not unpause a match that was already paused.
    wasPaused = match->clock.paused;
    match->clock.paused = 1;
}

bool TMessageWindow::WaitedToGoOn() {
    if (!goOnByItself) {
        return false;
    }
    // The time only adds up while goOnByItself is set: with a delta of 0.016 per update, 4.0 is
    // reached after 250 updates.
    shownSeconds += static_cast<double>(TDeltaTimer::GetInstance().GetDelta());
    return shownSeconds >= GO_ON_SECONDS;
}

void TMessageWindow::RestorePause() const {
    TMatch* match = Match();
    if (match && !wasPaused) {
        match->clock.paused = 0;
    }
}

void TMessageWindow::StackButtons(const std::vector<std::shared_ptr<TGameGUIButton>>& buttons) const {
    if (buttons.empty() || !buttons.front()) {
        return;
    }
    // Every button is centred by the first one's width; an empty list or a null first entry places
    // nothing.
    const float width = static_cast<float>(buttons.front()->GetWidth());
    const float x = area.GetX() + (area.GetW() - width) / 2.0f;
    // Stacking starts 8 pixels above the area's bottom: an area at y 20 and 150 high gives 162, so
    // a 20-high button goes to 142 and the next bottom is 140.
    float bottom = area.GetY() + area.GetH() - 8.0f;
    for (const auto& button : buttons) {
        // Hidden buttons take no room in the stack.
        if (!button || !button->IsVisible()) {
            continue;
        }
        const float h = static_cast<float>(button->GetHeight());
        button->SetPosition(x, bottom - h);
        bottom -= h + 2.0f;
    }
}
