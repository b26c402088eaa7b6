/*
 * Shows a map's scripted message and waits for the player to close it. Open builds the OK button
 * once and turns palette-number colour markup into RGB, Update closes on OK or the right button,
 * and Render stacks the optional sprite above the wrapped text. Open and Close pair PauseGame with
 * RestorePause.
 */
#include "game/windows/TMessageWindow_SimpleMessage.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/sprites/TSprite.h"
#include "game/gui/TGameGUIButton.h"
#include "game/windows/WindowText.h"

ORBIVANE_DEFINE_CLASS(TMessageWindow_SimpleMessage, [](TClassBuilder<TMessageWindow_SimpleMessage>& c) {
    c.Field("text", &TMessageWindow_SimpleMessage::text);
})

void TMessageWindow_SimpleMessage::Destroy() {
    RemoveWidget(guiButtonDone);
    TMessageWindow::Destroy();
}

void TMessageWindow_SimpleMessage::Open() {
    // The button is made only on the first Open, so reopening keeps the same widget.
    if (!guiButtonDone) {
        guiButtonDone =
            MakeButton(85, area.GetY() + area.GetH() - 25.0f, 80, 17, "OK", "MessageWindowSimpleMessage");
    }
    // Running this again on each Open changes nothing: the expanded "|color=r,g,b|" form contains
    // commas, so it never matches "|color=n|".
    text = WindowText::ExpandPaletteColors(text);
    PauseGame();
}

void TMessageWindow_SimpleMessage::Close() {
    RestorePause();
}

int32_t TMessageWindow_SimpleMessage::Update() {
    UpdateWidget(guiButtonDone);
    // Both mouse keys are cleared before closing, so the press that closed the window is not
    // handled again this frame.
    if (TakeClick(guiButtonDone) || MouseManager().isHit(2)) {
        MouseManager().ResetKey(1);
        MouseManager().ResetKey(2);
        CloseAndDestroy();
    }
    return 1;
}

void TMessageWindow_SimpleMessage::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    float top = area.GetY() + 20.0f;
    if (sprite) {
        sprite->Draw(area.GetX() + area.GetW() / 2.0f, top, -1, ALIGN_CENTER_TOP.get(), 1.0f);
        // The text starts right below the picture, at the sprite's height, so a picture pushes the
        // text down.
        top += static_cast<float>(sprite->GetHeight(false));
    }
    if (const auto font = GetBitmapFont("small")) {
        font->drawBlock(text, area.GetX() + 10.0f, top, area.GetW() - 20.0f, area.GetH() - top - 10.0f,
                        ALIGN_LEFT_TOP.get(), nullptr, 0, 1, 1.0f, 1, 0, 7.0f);
    }
    DrawWidget(guiButtonDone);
}
