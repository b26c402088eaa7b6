#pragma once

#include "game/windows/TMessageWindow.h"

class TSprite;

// A scripted message of a map: caption, an optional picture and a text
// with colour markup, closed by "OK" or the right button. Escape leaves it
// open (in a match it opens the in-game menu above it). Pauses the match.
class TMessageWindow_SimpleMessage : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_SimpleMessage, TMessageWindow)
public:
    void Destroy() override;
    void Open() override;
    void Close() override;
    int32_t Update() override;
    void Render(float x, float y) override;

    std::shared_ptr<TSprite> sprite;
    std::string text;
    std::shared_ptr<TGameGUIButton> guiButtonDone;
};
