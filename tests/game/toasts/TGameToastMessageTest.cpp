#include "game/toasts/TGameToastMessage.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/sprites/TSprite.h"
#include "framework/toasts/TToastMessageCollection.h"
#include "framework/toasts/TToastMessageSpawnPoint.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapEvent.h"
#include "game/players/TPlayer.h"
#include "game/time/GameTime.h"
#include "game/toasts/GameToasts.h"
#include "support/DrawCalls.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The running two-player match with the game's toast corners and hook,
// the 3 x 5 pixel face as "small" (and so as the default font), updated
// as the application does: input, the toasts, then the in-game screen.
class TGameToastMessageTest : public MatchInputFixture {
protected:
    void SetUp() override {
        MatchInputFixture::SetUp();
        savedDimension = TToastMessage::defaultDimension;
        TBitmapFontManager::ResetInstance();
        GetBitmapFontManager().Add("small", "assets/fonts/pzim3x5_fixed.ttf", 10, 0, true, -1, 1.0f);
        TToastMessageCollection::ResetInstance();
        GameToasts::CreateSpawnPoints();
    }
    void TearDown() override {
        TToastMessageCollection::ResetInstance();
        TToastMessage::defaultDimension = savedDimension;
        TBitmapFontManager::ResetInstance();
        MatchInputFixture::TearDown();
    }
    static TToastMessageCollection& Toasts() { return *TToastMessageCollection::GetInstance(); }
    static std::shared_ptr<TToastMessageSpawnPoint> TopLeft() { return Toasts().GetSpawnPoint("TOPLEFT"); }
    void Play(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            null->AdvanceClock(UPDATE_MS);
            MouseManager().Update();
            KeyManager().Update();
            GUIManager().StartUpdates();
            Toasts().Update();
            MatchScreen::Update(session);
            GUIManager().EndUpdates();
        }
    }
    std::shared_ptr<TGameToastMessage> Show(const std::string& text, float lifeTime) {
        return GameToasts::Show("TOPLEFT", "Caption", "default", nullptr, text, "small", lifeTime);
    }
    // The width of the life-time bar drawn (palette 14), -1 when none is drawn.
    float BarWidth() {
        null->calls.clear();
        Toasts().Render(0, 0);
        const TColor& bar = *GameColorCollection().basePalette[14];
        for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::RECT)) {
            if (call.state.colorR == bar.r && call.state.colorG == bar.g && call.state.colorB == bar.b) {
                return call.w;
            }
        }
        return -1.0f;
    }

    TVec2D savedDimension;
};

// "Gone..." once for a rival wiped out: the race's name, palette 7, 2.5 s. In a paused
// match it fades in, its bar shrinks to nothing and it leaves, while the
// game clock stands still.
TEST_F(TGameToastMessageTest, GoneRunsDownInAPausedMatch) {
    space()->GetPlanet(3)->SetOwner(*match, 1); // player 2's only planet: wiped out
    Play(1); // the toasts update before the match: the new toast has not moved yet
    match->clock.paused = 1;
    const int64_t gameTime = match->clock.GetTimeGone();
    ASSERT_EQ(TopLeft()->messages.size(), 1u);
    const auto toast = std::dynamic_pointer_cast<TGameToastMessage>(TopLeft()->messages[0]);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->caption, "Gone...");
    EXPECT_EQ(toast->text, game().GetPlayer(2)->name + " was removed from the system.");
    EXPECT_EQ(toast->captionColor->ToRGBString(","), GameColorCollection().basePalette[7]->ToRGBString(","));
    EXPECT_FLOAT_EQ(toast->_lifeTimeStartValue, 2.5f);
    Play(8);
    EXPECT_TRUE(toast->IsOpen());
    EXPECT_EQ(TopLeft()->messages.size(), 1u); // once
    float width = BarWidth();
    EXPECT_GT(width, 0.0f);
    int32_t updates = 8;
    while (toast->IsOpen() && updates < 200) {
        Play(1);
        ++updates;
        const float now = BarWidth();
        EXPECT_LE(now, width);
        width = now;
    }
    EXPECT_NEAR(updates, 75, 1);
    EXPECT_EQ(width, -1.0f); // no bar once the time is used up
    Play(8);
    EXPECT_TRUE(TopLeft()->messages.empty());
    EXPECT_EQ(match->clock.GetTimeGone(), gameTime);
}

// A click on a toast closes it and never reaches the planet under it; a
// click on a planet under the part of a stacked toast that its corner cuts
// off selects the planet and leaves the toast alone.
TEST_F(TGameToastMessageTest, OnlyTheDrawnPartOfAToastTakesClicks) {
    AddPlanet(40, 30, 1, 10);  // ID 5, on screen at (40, 37): under the first toast
    AddPlanet(40, 110, 1, 10); // ID 6, on screen at (40, 117): below the corner (7 to 107)
    const auto first = Show("one", -1);
    const auto second = Show("two", -1);
    first->SetDimension(90, 60);  // 7 to 67
    second->SetDimension(90, 60); // 72 to 132, cut at 107
    Play(9);
    struct Case {
        int32_t planet;
        std::shared_ptr<TGameToastMessage> toast;
        bool selected;
    };
    const std::vector<Case> cases = {{6, second, true}, {5, first, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planet);
        session->DeselectAll();
        const auto planet = space()->GetPlanet(c.planet);
        MoveToGalaxy(planet->position->x, planet->position->y);
        Press();
        Play();
        Release();
        Play(3);
        EXPECT_EQ(SelectedIDs() == std::vector<int32_t>{c.planet}, c.selected);
        EXPECT_EQ(c.toast->IsOpen(), c.selected);
    }
}

// The height: content insets of the nine-patch (none without it), caption
// + 2, text, click text, and 5 for the life-time bar. Setting the same text
// again changes nothing.
TEST_F(TGameToastMessageTest, HeightFollowsTextsInsetsAndLifeTime) {
    const auto toast = Show("one line", -1);
    const auto sprite = GetSpriteFromRegistry("toastmessage.normal");
    ASSERT_TRUE(sprite);
    const auto border = sprite->GetNinePatchContentBorder();
    const float insets = border->GetX() + border->GetW();
    const float withSprite = toast->area->GetH();
    toast->showBackgroundSprite = 0;
    toast->RecalculateHeight();
    EXPECT_EQ(toast->GetContentWidth(), toast->area->GetW());
    EXPECT_EQ(toast->area->GetH(), withSprite - insets);
    const float plain = toast->area->GetH();
    toast->SetLifeTime(3);
    EXPECT_EQ(toast->area->GetH(), plain + 5);
    EXPECT_EQ(toast->SetClickText("Click!"), 1);
    const float clickable = toast->area->GetH();
    EXPECT_GT(clickable, plain + 5);
    toast->SetDimension(90, 999);
    EXPECT_EQ(toast->SetText("one line"), 0);
    EXPECT_EQ(toast->area->GetH(), 999);
    EXPECT_EQ(toast->SetText("two\nlines"), 1);
    EXPECT_GT(toast->area->GetH(), clickable);
    EXPECT_LT(toast->area->GetH(), 999);
}

// Announcements restored from a savegame may carry any life time, and any
// text: none of them stalls or breaks the corner.
TEST_F(TGameToastMessageTest, HostileAnnouncementsAreShownSafely) {
    const std::string huge(10000, 'W');
    struct Case {
        float lifeTime;
        std::string text;
        bool lasts;
    };
    const std::vector<Case> cases = {
        {std::numeric_limits<float>::quiet_NaN(), "nan", true},
        {std::numeric_limits<float>::infinity(), "inf", true},
        {-5, "negative", true},
        {1e9f, "long", true},
        {0.5f, huge, false},
        {-1, "\xF0\x9F\x98\x80 wide", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 10));
        Toasts().RemoveAllMessages();
        const auto toast =
            GameToasts::Show("TOPLEFT", c.text, "default", nullptr, c.text, "small", c.lifeTime);
        ASSERT_TRUE(toast);
        EXPECT_GT(toast->area->GetH(), 0.0f);
        Play(30);
        null->calls.clear();
        Toasts().Render(0, 0);
        EXPECT_EQ(TopLeft()->messages.size(), c.lasts ? 1u : 0u);
    }
    EXPECT_FALSE(GameToasts::Show("NOWHERE", "a", "default", nullptr, "b", "small", 1));
}

// Until the registry has the toast's picture only the texts are drawn; the
// picture is asked for again every frame and drawn once it is there.
TEST_F(TGameToastMessageTest, AMissingPictureIsFetchedAgainEachFrame) {
    TRegistryUnloadedResourceCollection::GetInstance().Reset();
    GetRegistry().Init();
    const auto toast = Show("text", -1);
    Play(9);
    // Sprite draws come from the sheet's toast area (108, 24, 11, 11); glyphs from the font.
    const auto fromToastArea = [this] {
        int32_t n = 0;
        for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT)) {
            n += call.sx >= 108 && call.sx < 119 && call.sy >= 24 && call.sy < 35 ? 1 : 0;
        }
        return n;
    };
    null->calls.clear();
    Toasts().Render(0, 0);
    EXPECT_EQ(fromToastArea(), 0);
    EXPECT_GT(CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT).size(), 0u);
    TRegistryLoader::Create()->LoadFromXML("config/resources/gfx_ui.xml", 1);
    null->calls.clear();
    Toasts().Render(0, 0);
    EXPECT_GT(fromToastArea(), 0);
}

// A toast closes on an event it was told to close on, only when it is the
// event's sender; once gone it no longer listens.
TEST_F(TGameToastMessageTest, ClosesOnItsOwnEvent) {
    const auto toast = Show("text", -1);
    toast->AddCloseOnEvent("quest.done");
    Play(9);
    EventManager().triggerEvent(
        TEventSimple::Create("quest.done", nullptr, std::make_shared<TGameToastMessage>()));
    Play(1);
    EXPECT_TRUE(toast->IsOpen());
    const int32_t listeners = EventManager().GetRegisteredListenersCount();
    EventManager().triggerEvent(TEventSimple::Create("quest.done", nullptr, toast));
    Play(9);
    EXPECT_TRUE(TopLeft()->messages.empty());
    EXPECT_EQ(EventManager().GetRegisteredListenersCount(), listeners - 1);
}

// The sixth map of the campaign announces its rebellion 20 s ahead with a
// toast in the top-left corner carrying the event's title and text.
TEST_F(TGameToastMessageTest, TheSixthCampaignMapAnnouncesItsRebellionAhead) {
    const auto saved = TCampaignCollection::_instance;
    TCampaignCollection::_instance = std::make_shared<TCampaignCollection>();
    CampaignCollection().LoadCampaignsInDirectory("assets/maps");
    const auto campaign = CampaignCollection().GetCampaignByGUID("lantern_reach");
    ASSERT_TRUE(campaign && campaign->maps.size() >= 6);
    match = MatchState::BeginSetUp(-1, 0);
    TGame& game = *match->game;
    ASSERT_NE(game.InitNewMapGame(*match, campaign->maps[5]), 0);
    session = TMatchSession::Create(match);
    game.Start(*match);
    match->clock.paused = 0;
    match->clock.speedFactor = 3.0f;
    std::shared_ptr<TMapEvent> rebellion;
    for (const auto& [time, event] : game.mapEvents) {
        rebellion = event && event->eventType == "rebellion" ? event : rebellion;
    }
    ASSERT_TRUE(rebellion);
    const size_t players = game.players.size();
    int64_t shownAt = -1;
    // The map's opening message pauses the match: the player reads it and goes on.
    for (int32_t i = 0; i < 5000 && match->clock.GetTimeGone() <= 100000 + 200; ++i) {
        match->clock.paused = 0;
        Step();
        Toasts().Update();
        for (const auto& message : TopLeft()->messages) {
            const auto toast = std::dynamic_pointer_cast<TGameToastMessage>(message);
            if (shownAt < 0 && toast && toast->caption == rebellion->GetTitleText()) {
                shownAt = match->clock.GetTimeGone();
                EXPECT_EQ(toast->text, rebellion->GetTextText());
            }
        }
    }
    EXPECT_GT(shownAt, 80000);
    EXPECT_LT(shownAt, 80000 + 200);
    EXPECT_EQ(game.players.size(), players + 1);
    TCampaignCollection::_instance = saved;
}

} // namespace
