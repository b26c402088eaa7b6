#include "game/gui/TGameGUIInput.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TGameGUIInput, [](TClassBuilder<TGameGUIInput>&) {})

std::shared_ptr<TGUIinput> TGameGUIInput::Create(const TVec2D* position, const TVec2D* dimension,
                                                 const std::string& text, int32_t length,
                                                 const std::string& limitState) {
    SetFont(GetBitmapFont("small"));
    spriteName = "gui.input";
    return TGUIinput::Create(position, dimension, text, length, limitState);
}

float TGameGUIInput::CaretAlpha(int64_t t) {
    // ceil(sin(t div 4)) with the sine in whole degrees: 1 from 1 to 179
    // degrees, 0 at 0 and 180, -1 from 181 to 359, which as an alpha factor
    // is held at 0. Decided on the degrees, so no rounding of the sine near
    // 180 degrees shows the caret a step longer.
    const int64_t degrees = ((t / 4) % 360 + 360) % 360;
    return degrees > 0 && degrees < 180 ? 1.0f : 0.0f;
}

void TGameGUIInput::DrawCaret(float x, float y) {
    const auto font = GetFont();
    if (!font) {
        return;
    }
    TPlatform& platform = Platform();
    const float saved = platform.GetAlpha();
    platform.SetAlpha(saved * CaretAlpha(Time::GetTimeGone()));
    platform.DrawRect(x, y + 1, 1, static_cast<float>(font->GetMaxCharHeight(1) + 1));
    platform.SetAlpha(saved);
}
