/*
 * Drives the main menu: Init creates the star panel and six buttons, each tied through its own
 * click listener to onButtonClick, which starts a random game, fades to another screen, opens a
 * settings or load window, or quits. PrepareStart relabels the campaign button after a won map and
 * starts the menu sound. Update lets open message windows take the input first and skips the menu
 * widgets when they do; Render draws the background, title, version line, widgets and windows in
 * that order. afterFadeIn holds one deferred action that RunAfterFadeIn runs and clears.
 */
#include "game/screens/TScreen_MainMenu.h"

#include "framework/base/Random.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIManager.h"
#include "framework/log/TLogger.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "framework/sprites/TGameSpritePack.h"
#include "framework/time/Time.h"
#include "game/GameSounds.h"
#include "game/gui/TGameGUIButton.h"
#include "game/maps/TCampaignCollection.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/TBackgroundStarsPanel.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

// The buttons and the star panel are registered with FIELD_NOSAVE; the screen key and version text
// are registered without it.
ORBIVANE_DEFINE_CLASS(TScreen_MainMenu, [](TClassBuilder<TScreen_MainMenu>& c) {
    c.Field("guiStartCampaignButton", &TScreen_MainMenu::guiStartCampaignButton, FIELD_NOSAVE);
    c.Field("guiStartRandomButton", &TScreen_MainMenu::guiStartRandomButton, FIELD_NOSAVE);
    c.Field("guiSkirmishButton", &TScreen_MainMenu::guiSkirmishButton, FIELD_NOSAVE);
    c.Field("guiLoadButton", &TScreen_MainMenu::guiLoadButton, FIELD_NOSAVE);
    c.Field("guiSettingsButton", &TScreen_MainMenu::guiSettingsButton, FIELD_NOSAVE);
    c.Field("guiQuitButton", &TScreen_MainMenu::guiQuitButton, FIELD_NOSAVE);
    c.Field("backgroundStarsPanel", &TScreen_MainMenu::backgroundStarsPanel, FIELD_NOSAVE);
    c.Field("lsScreenKey", &TScreen_MainMenu::lsScreenKey);
    c.Field("versionText", &TScreen_MainMenu::versionText);
})

TScreen& TScreen_MainMenu::Init(const std::string& newName) {
    TScreen::Init(newName);
    fadeInEffect = std::make_shared<TScreenFaderRectGrid>();
    fadeOutEffect = std::make_shared<TScreenFaderRectGrid>();
    backgroundStarsPanel = std::make_shared<TBackgroundStarsPanel>();
    // Each row holds a reference to a button member, so assigning row.button in the loop below
    // fills the member itself.
    struct Row {
        float x;
        std::shared_ptr<TGameGUIButton>& button;
        const char* caption;
    };
    const Row rows[] = {
        {17, guiStartCampaignButton, "New\nCampaign"}, {66, guiLoadButton, "Load\nGame"},
        {115, guiStartRandomButton, "Random\nGame"},   {164, guiSkirmishButton, "Skirmish\nGame"},
        {213, guiSettingsButton, "Settings"},          {262, guiQuitButton, "Quit"},
    };
    for (const Row& row : rows) {
        // The rows are 49 px apart with buttons 43 wide, leaving a 6 px gap; all sit at y 160.
        row.button = MenuWidgets::Button(row.x, 160, 43, 17, row.caption, lsScreenKey);
        // Each listener is tied to its button, and onButtonClick then tells the buttons apart by
        // comparing the sender.
        _eventListeners.push_back(EventManager().registerListenerFunction(
            "guiobject.onclick",
            [this](const std::shared_ptr<TEventBase>& event) { return onButtonClick(event); }, row.button));
    }
    return *this;
}

void TScreen_MainMenu::PrepareStart() {
    TScreen::PrepareStart();
    // Only the change to "Continue" is made here; the caption is never set back.
    if (!CampaignCollection().mapsWon.empty()) {
        guiStartCampaignButton->SetCaption("Continue\nCampaign");
    }
    GameSounds::OnShowMenu();
}

void TScreen_MainMenu::RunAfterFadeIn() {
    if (afterFadeIn) {
        // Cleared first: the start changes screens.
        const std::function<void()> run = std::move(afterFadeIn);
        afterFadeIn = nullptr;
        run();
    }
}

void TScreen_MainMenu::Kill() {
    MessageWindows().RemoveByScreenLimit("mainmenu");
    TScreen::Kill();
}

int32_t TScreen_MainMenu::onButtonClick(const std::shared_ptr<TEventBase>& event) {
    const TObjectPtr& sender = event ? event->GetSender() : nullptr;
    if (!sender) {
        return 0;
    }
    // Windows opened from the menu get half the screen width.
    const int32_t w = TGraphicsManager::GetInstance().GetWidth();
    if (sender == guiStartRandomButton) {
        StartRandomGame();
    } else if (sender == guiStartCampaignButton) {
        FadeToNamed("campaignmenu");
    } else if (sender == guiSkirmishButton) {
        FadeToNamed("skirmishmenu");
    } else if (sender == guiSettingsButton) {
        MessageWindows().OpenSettings(nullptr, w / 2);
    } else if (sender == guiLoadButton) {
        MessageWindows().OpenLoadMenu(nullptr, w / 2);
    } else if (sender == guiQuitButton) {
        GameScreens::Quit();
    }
    return 0;
}

void TScreen_MainMenu::StartRandomGame() {
    // A click while the menu fades (a second click of a double click) starts no second match.
    if (IsFading()) {
        return;
    }
    // Each statement below draws once from the match's generator, so their order fixes which
    // number each draw produces.
    auto match = MatchState::BeginSetUp(-1, Time::MilliSecsLong());
    // Two draws in this order, each in its own statement.
    const int32_t players = match->random.Range(2, 6);
    const int32_t factor = match->random.Range(1, 2);
    // Players times factor plus half the players, rounded down: 5 players with factor 2 give 10 +
    // 2 = 12 planets, and 2 players with factor 1 give 3.
    const int32_t planets = players * factor + players / 2;
    TLogger::Log("TScreen_MainMenu.StartRandomGame",
                 "Random game: players=" + std::to_string(players) + " planets=" + std::to_string(planets),
                 LOG_GAME);
    match->game->InitNewRandomGame(*match, players, planets, -1, -1);
    GameScreens::BeginMatch(match);
    FadeToNamed("ingame");
}

void TScreen_MainMenu::Update() {
    backgroundStarsPanel->Update();
    // When a message window takes the update, the menu buttons and quick load are skipped for that
    // frame.
    if (UpdateWindows("mainmenu", lsScreenKey)) {
        return;
    }
    GUIManager().Update(lsScreenKey, -1000, -1000, 3);
    QuickLoad();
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
    backgroundStarsPanel->Render();
    if (const auto title = GetGameSpritePackFromRegistry("titlescreen")) {
        title->Render(0, 0);
    }
    if (const auto font = GetBitmapFont("pixelfont", 4)) {
        // The credit is appended to the version text and drawn right-aligned along the bottom 6 px
        // of the screen.
        font->drawBlock(versionText + CREDIT, 0, h - 6, w - 1, 8, ALIGN_RIGHT_TOP.get());
    }
    GUIManager().Draw(lsScreenKey, -1000, -1000, 3);
    MessageWindows().Render("mainmenu");
}
