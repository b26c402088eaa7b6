#include "game/screens/TScreen_MainMenu.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "framework/sprites/TGameSpritePack.h"
#include "game/GameSounds.h"
#include "game/hud/MatchScreen.h"
#include "game/rules/TGame.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TScreen_MainMenu, [](TClassBuilder<TScreen_MainMenu>& c) {
    c.Field("versionText", &TScreen_MainMenu::versionText);
})

TScreen& TScreen_MainMenu::Init(const std::string& newName) {
    fadeInEffect = std::make_shared<TScreenFaderRectGrid>();
    fadeOutEffect = std::make_shared<TScreenFaderRectGrid>();
    return TScreen::Init(newName);
}

void TScreen_MainMenu::PrepareStart() {
    TScreen::PrepareStart();
    GameSounds::OnShowMenu();
}

void TScreen_MainMenu::Update() {
    if (KeyManager().isHit(KEY_F8)) {
        Game().LoadGame(MatchScreen::QUICKSAVE_FILE);
    }
}

void TScreen_MainMenu::Render() {
    TPlatform& platform = Platform();
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    const float w = static_cast<float>(graphics.GetWidth());
    const float h = static_cast<float>(graphics.GetHeight());
    platform.SetAlpha(1.0f);
    platform.SetColor(0, 0, 0);
    platform.DrawRect(0, 0, w, h);
    platform.SetColor(255, 255, 255);
    if (const auto title = GetGameSpritePackFromRegistry("titlescreen")) {
        title->Render(0, 0);
    }
    if (const auto font = GetBitmapFont("pixelfont")) {
        font->drawBlock(versionText, 0, h - 6, w - 1, 8, ALIGN_RIGHT_TOP.get());
    }
}
