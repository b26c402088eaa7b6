#include "game/screens/GameScreens.h"

#include "framework/screens/TScreenManager.h"
#include "game/screens/TScreen_CampaignMenu.h"
#include "game/screens/TScreen_InGame.h"
#include "game/screens/TScreen_MainMenu.h"
#include "game/screens/TScreen_SkirmishMenu.h"

#include <memory>

namespace GameScreens {

void Register(const std::string& versionText) {
    TScreenManager& screens = TScreenManager::GetInstance();
    auto mainMenu = std::make_shared<TScreen_MainMenu>();
    mainMenu->versionText = versionText;
    mainMenu->Init("mainmenu");
    screens.Set(mainMenu, "");
    auto inGame = std::make_shared<TScreen_InGame>();
    inGame->Init("ingame");
    screens.Set(inGame, "");
    auto skirmish = std::make_shared<TScreen_SkirmishMenu>();
    skirmish->Init("skirmishmenu");
    screens.Set(skirmish, "");
    auto campaign = std::make_shared<TScreen_CampaignMenu>();
    campaign->Init("campaignmenu");
    screens.Set(campaign, "");
    screens.SetCurrent(screens.Get("mainmenu"));
}

} // namespace GameScreens
