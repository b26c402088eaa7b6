/*
 * Runs the campaign menu. WalkRows lays out every campaign title and map row at fixed heights, and
 * both Update and Render walk those same rows, so hit tests match what is drawn. A click stores
 * the row's index plus its campaign and map GUIDs; StartGame looks the map up again by the GUIDs,
 * sets up a match and hands it to GameScreens. The start button is enabled only while a map is
 * chosen, and PrepareStart clears the choice each time the screen starts. Open message windows
 * take the input before the menu does.
 */
#include "game/screens/TScreen_CampaignMenu.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/log/TLogger.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "framework/text/TLocalizedString.h"
#include "framework/time/Time.h"
#include "game/gui/TGameGUIButton.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/TBackgroundStarsPanel.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

#include <vector>

// All five state fields are reflected, the choice and the GUI state key among them.
ORBIVANE_DEFINE_CLASS(TScreen_CampaignMenu, [](TClassBuilder<TScreen_CampaignMenu>& c) {
    c.Field("lsScreenKey", &TScreen_CampaignMenu::lsScreenKey);
    c.Field("hoveredMapIndex", &TScreen_CampaignMenu::hoveredMapIndex);
    c.Field("selectedMapIndex", &TScreen_CampaignMenu::selectedMapIndex);
    c.Field("selectedMapGUID", &TScreen_CampaignMenu::selectedMapGUID);
    c.Field("selectedCampaignGUID", &TScreen_CampaignMenu::selectedCampaignGUID);
})

namespace {

// A missing localized text becomes the empty string, which DescriptionOf treats as having no
// description.
std::string TextOf(const std::shared_ptr<TLocalizedString>& text) {
    return text ? text->Get("", 1) : "";
}

} // namespace

TScreen& TScreen_CampaignMenu::Init(const std::string& newName) {
    TScreen::Init(newName);
    fadeInEffect = std::make_shared<TScreenFaderRectGrid>();
    fadeOutEffect = std::make_shared<TScreenFaderRectGrid>();
    backgroundStarsPanel = std::make_shared<TBackgroundStarsPanel>();
    // The button is tied to lsScreenKey, the same state the GUI pass in Update and Draw in Render
    // use.
    guiStartButton = MenuWidgets::Button(200, 164, 95, 17, "Start Game", lsScreenKey);
    guiStartButton->_onClickHandler = [this] {
        StartGame();
        return 0;
    };
    return *this;
}

void TScreen_CampaignMenu::PrepareStart() {
    hoveredMapIndex = -1;
    selectedMapIndex = -1;
    selectedMapGUID.clear();
    selectedCampaignGUID.clear();
    // The choice is cleared before the base class prepares the start.
    TScreen::PrepareStart();
}

void TScreen_CampaignMenu::WalkRows(const std::function<void(const TCampaignData&, float y)>& campaignTitle,
                                    const std::function<bool(const TRow&)>& mapRow) {
    // A copy: starting a map may change the collection.
    const std::vector<std::shared_ptr<TCampaignData>> campaigns = CampaignCollection().campaigns;
    const TCampaignCollection& collection = CampaignCollection();
    // Layout: a title at y, its first map 9 below it, each further map 8 lower, and 6 more after a
    // campaign's last map. For example, the first title is at 30 and its maps at 39 and 47; with
    // two maps the next title is at 61.
    float y = 30;
    int32_t index = 0;
    for (const auto& campaign : campaigns) {
        // A null campaign gets no title, no rows and no index.
        if (!campaign) {
            continue;
        }
        if (campaignTitle) {
            campaignTitle(*campaign, y);
        }
        y += 9;
        bool previousWon = false;
        for (size_t m = 0; m < campaign->maps.size(); ++m) {
            const auto& map = campaign->maps[m];
            // A null map counts as not won, so the map after it is selectable only if it is won
            // itself.
            const bool won = map && collection.IsMapWon(map->guid);
            TRow row;
            row.index = index;
            row.campaign = &campaign;
            row.map = &map;
            row.y = y;
            // Example with maps A, B and C, where only A is won: A is selectable as the first, B
            // because A is won, and C is greyed.
            row.selectable = map && (m == 0 || previousWon || won);
            // A false answer ends the whole walk, later campaigns included.
            if (!mapRow(row)) {
                return;
            }
            // previousWon is carried even past a null map, which resets it to false.
            previousWon = won;
            y += 8;
            ++index;
        }
        y += 6;
    }
}

void TScreen_CampaignMenu::Update() {
    // The hover is reset every update, so it stays -1 when the mouse is over no row or a window
    // blocks the menu.
    hoveredMapIndex = -1;
    if (UpdateWindows("campaignmenu", lsScreenKey)) {
        return;
    }
    QuickLoad();
    const auto mouse = MouseManager().GetPosition();
    WalkRows(nullptr, [&](const TRow& row) {
        // The hit box runs from x 30 to 165 and is 7 high from the row's top; rows are 8 apart, so
        // at most one row matches.
        const bool inside =
            mouse && mouse->x >= 30 && mouse->x < 165 && mouse->y >= row.y && mouse->y < row.y + 7;
        if (!row.selectable || !inside) {
            return true;
        }
        hoveredMapIndex = row.index;
        // The GUIDs are stored with the index so that StartGame finds the map by identity rather
        // than by position.
        if (MouseManager().isHit(1)) {
            selectedMapIndex = row.index;
            selectedMapGUID = (*row.map)->guid;
            selectedCampaignGUID = (*row.campaign)->guid;
        }
        // Returning false stops the walk at the first hovered selectable row.
        return false;
    });
    const bool startable = selectedMapIndex != -1;
    // The button's state changes only when it differs from whether a map is chosen.
    if (startable != guiStartButton->IsEnabled()) {
        if (startable) {
            guiStartButton->enable();
        } else {
            guiStartButton->disable();
        }
    }
    // The start button runs through the GUI's pass like every menu widget
    // (hover, press and click need it); its click starts the map.
    GUIManager().Update(lsScreenKey, -1000, -1000, 3);
    if (KeyManager().isHit(KEY_ESCAPE) || MouseManager().isHit(2)) {
        // The Escape press and the right-button press are cleared, and Escape is blocked for 200,
        // before the fade, so this press is consumed here.
        KeyManager().resetKey(KEY_ESCAPE);
        KeyManager().blockKey(KEY_ESCAPE, 200);
        MouseManager().ResetKey(2);
        FadeToNamed("mainmenu");
    }
}

void TScreen_CampaignMenu::StartGame() {
    // A click while the menu fades starts no match that could not be shown.
    if (IsFading()) {
        return;
    }
    // The map is found by the stored GUIDs; a choice whose map has since vanished only logs a
    // warning.
    const auto map = CampaignCollection().GetCampaignMapByGUIDs(selectedCampaignGUID, selectedMapGUID);
    if (!map) {
        TLogger::Log("TScreen_CampaignMenu.StartGame",
                     "map \"" + selectedCampaignGUID + "/" + selectedMapGUID +
                         "\" not found: nothing started",
                     LOG_GAME | LOG_WARNING);
        return;
    }
    auto match = MatchState::BeginSetUp(-1, Time::MilliSecsLong());
    if (!match->game->InitNewMapGame(*match, map)) {
        // The game said why; a refused map starts nothing.
        return;
    }
    TLogger::Log("TScreen_CampaignMenu.StartGame",
                 "Campaign map: campaign=" + selectedCampaignGUID + " map=" + selectedMapGUID, LOG_GAME);
    // The match begins before the fade, so the in-game screen already shows it when it appears.
    GameScreens::BeginMatch(match);
    FadeToNamed("ingame");
}

std::string TScreen_CampaignMenu::DescriptionOf(const TMapData& map) {
    // A map with its own text uses it; an empty one falls back to the campaign found by the map's
    // campaignGUID, and then to "".
    const std::string own = TextOf(map.description);
    if (!own.empty()) {
        return own;
    }
    const auto campaign = CampaignCollection().GetCampaignByGUID(map.campaignGUID);
    return campaign ? TextOf(campaign->description) : "";
}

void TScreen_CampaignMenu::Render() {
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    TPlatform& platform = Platform();
    // The drawing order is ground, framed panel, heading, rows, description and finally the GUI,
    // so the start button is drawn over everything.
    MenuWidgets::DrawMenuGround([this] { backgroundStarsPanel->Render(); });
    MenuWidgets::DrawFramedPanel("pattern.diagonal1", graphics.GetWidth(), graphics.GetHeight());
    MenuWidgets::DrawHeading("Campaigns", 15);
    const auto font = GetBitmapFont("default");
    const auto small = GetBitmapFont("small");
    std::shared_ptr<TMapData> described;
    // Rows below the screen are not drawn.
    const float bottom = static_cast<float>(graphics.GetHeight());
    WalkRows(
        [&](const TCampaignData& campaign, float y) {
            if (font && y < bottom) {
                font->draw(TextOf(campaign.title), 25, y, MenuWidgets::Palette(1));
            }
        },
        [&](const TRow& row) {
            // The walk stops at the first row at or below the screen's bottom; later rows would
            // lie lower still.
            if (row.y >= bottom) {
                return false;
            }
            // Palette entries used for the text: 1 for selectable rows, 15 for greyed ones and 9
            // for the hovered or selected row.
            int32_t textColor = row.selectable ? 1 : 15;
            // The hover wins over the selection. The hovered bar uses whatever drawing colour is
            // current, while the selected bar sets palette 7 and then restores white.
            if (row.index == hoveredMapIndex) {
                platform.DrawRect(28, row.y, 137, 7);
                textColor = 9;
                // Only the hovered row is described, which is the row Update found in this frame.
                described = *row.map;
            } else if (row.index == selectedMapIndex) {
                MenuWidgets::SetPaletteColor(7);
                platform.DrawRect(28, row.y, 137, 7);
                platform.SetColor(255, 255, 255);
                textColor = 9;
            }
            if (small && *row.map) {
                small->draw(TextOf((*row.map)->title), 30, row.y, MenuWidgets::Palette(textColor));
            }
            return true;
        });
    if (described && small) {
        const std::string text = DescriptionOf(*described);
        float h = 0;
        if (!text.empty()) {
            // h is the height of the drawn block, so the counts sit just below the text; with no
            // text they start at y 35.
            h = small->drawBlock(text, 200, 30, 95, 105, ALIGN_LEFT_TOP.get()).y;
        }
        // The players and planets lines show the sizes of the map's player and planet config
        // lists.
        small->draw("players: " + std::to_string(described->playerConfigs.size()), 200, h + 35);
        small->draw("planets: " + std::to_string(described->planetConfigs.size()), 200, h + 42);
    }
    GUIManager().Draw(lsScreenKey, -1000, -1000, 3);
}
