/*
 * Sets up the game's four toast corners and message defaults, and builds game toasts in them.
 * CreateSpawnPoints registers the corners with the shared toast collection and writes the message
 * class defaults. Show then takes one of those corner names, fills a new game message and hands it
 * to that corner.
 */
#include "game/toasts/GameToasts.h"

#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/toasts/TToastMessageCollection.h"
#include "game/toasts/TGameToastMessage.h"

namespace GameToasts {

void CreateSpawnPoints() {
    TToastMessageCollection& toasts = *TToastMessageCollection::GetInstance();
    // The left corners start at x 2 and the right ones at x 245; the top corners start at y 7 and
    // the bottom ones at y 91.
    const TRectangle topLeft(2, 7, 90, 100), topRight(245, 7, 90, 100);
    const TRectangle bottomLeft(2, 91, 90, 100), bottomRight(245, 91, 90, 100);
    toasts.AddNewSpawnPoint(&topLeft, TVec2D(0, 0), "TOPLEFT");
    toasts.AddNewSpawnPoint(&topRight, TVec2D(1, 0), "TOPRIGHT");
    toasts.AddNewSpawnPoint(&bottomLeft, TVec2D(0, 1), "BOTTOMLEFT");
    toasts.AddNewSpawnPoint(&bottomRight, TVec2D(1, 1), "BOTTOMRIGHT");
    TToastMessage::defaultDimension = TVec2D(90, 20);
    TToastMessage::defaultLifeTimeBarHeight = 2;
    const auto& palette = GameColorCollection().basePalette;
    // Entry 14 is read only when the palette has at least 15 entries and that entry is set;
    // otherwise the bar colour default stays as it was.
    if (palette.size() > 14 && palette[14]) {
        const TColor& bar = *palette[14];
        // A new colour built from the same components, so later changes to the palette entry do
        // not reach the toast default.
        TToastMessage::defaultLifeTimeBarColor = std::make_shared<TColor>(bar.r, bar.g, bar.b, bar.a);
    }
    TToastMessage::defaultLifeTimeBarBottomY = 5;
    TToastMessage::defaultTextOffset = TVec2D(3, 3);
}

std::shared_ptr<TGameToastMessage> Show(const std::string& spawnPoint, const std::string& caption,
                                        const std::string& captionFont, const TColor* captionColor,
                                        const std::string& text, const std::string& textFont,
                                        float lifetime) {
    TToastMessageCollection& toasts = *TToastMessageCollection::GetInstance();
    // An unknown corner name returns null before any message is built or any font is looked up.
    if (!toasts.GetSpawnPoint(spawnPoint)) {
        return nullptr;
    }
    auto message = std::make_shared<TGameToastMessage>();
    message->captionFont = GetBitmapFont(captionFont);
    message->textFont = GetBitmapFont(textFont);
    if (captionColor) {
        message->captionColor->CopyFrom(captionColor);
    }
    // Texts, picture and life time first, then the height once: thousands
    // of announcements may arrive in one update.
    if (!caption.empty()) {
        message->SetCaption(caption, 1);
    }
    message->SetText(text, 1);
    message->backgroundSprite = GetSpriteFromRegistry("toastmessage.normal");
    // The qualified call skips the game message's own SetLifeTime, which would recalculate the
    // height; the single RecalculateHeight below covers it.
    message->TToastMessage::SetLifeTime(lifetime);
    message->RecalculateHeight();
    toasts.AddMessage(message, spawnPoint, 0);
    return message;
}

} // namespace GameToasts
