#include "game/maps/TMapEvent.h"

#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "game/TGameHooks.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"

#include <cstdio>

ORBIVANE_DEFINE_CLASS(TMapEvent, [](TClassBuilder<TMapEvent>& c) {
    c.Field("eventType", &TMapEvent::eventType);
    c.Field("notifyEnabled", &TMapEvent::notifyEnabled);
    c.Field("notifyDelay", &TMapEvent::notifyDelay);
    c.Field("notifyDone", &TMapEvent::notifyDone);
    c.Field("notifyLifetime", &TMapEvent::notifyLifetime);
    c.Field("gameTime", &TMapEvent::gameTime);
    c.Field("gameTimeFrom", &TMapEvent::gameTimeFrom);
    c.Field("gameTimeTo", &TMapEvent::gameTimeTo);
    c.Field("playerID", &TMapEvent::playerID);
    c.Field("amount", &TMapEvent::amount);
    c.Field("amountRelative", &TMapEvent::amountRelative);
    c.Field("calculatedGameTime", &TMapEvent::calculatedGameTime);
})

int32_t TMapEvent::Reset() {
    calculatedGameTime = -1;
    notifyDone = 0;
    return 0;
}

int32_t TMapEvent::CalculateTime() {
    if (gameTime != -1) {
        calculatedGameTime = gameTime;
    } else {
        // Both bounds taken as 32-bit integers; RandRange accepts either order.
        calculatedGameTime = RandRange(TNumber::ClampInt(gameTimeFrom), TNumber::ClampInt(gameTimeTo));
    }
    return 0;
}

int64_t TMapEvent::GetTime() {
    if (calculatedGameTime == -1) {
        CalculateTime();
    }
    return calculatedGameTime;
}

int64_t TMapEvent::GetNotifyTime() {
    return GetTime() + GetNotifyDelay();
}

int32_t TMapEvent::GetNotifyDelay() const {
    return notifyDelay;
}

int32_t TMapEvent::DoNotify() {
    if (const auto& notify = GameHooks().notifyMapEvent) {
        notify(*this);
    }
    notifyDone = 1;
    return 0;
}

int32_t TMapEvent::Execute() {
    const std::string type = TTextCase::Lower(eventType);
    if (type == "rebellion") {
        return Execute_Rebellion();
    }
    if (type == "message") {
        return Execute_Message();
    }
    if (type == "support") {
        return Execute_Support();
    }
    std::printf("unsupported event :%s\n", eventType.c_str());
    return 0;
}

int32_t TMapEvent::Execute_Rebellion() {
    Game().StartRebels();
    return 0;
}

int32_t TMapEvent::Execute_Message() {
    if (const auto& show = GameHooks().showMapMessage) {
        show(*this);
    }
    return 0;
}

int32_t TMapEvent::Execute_Support() {
    const auto player = Game().GetPlayer(playerID);
    if (player && player->IsAlive()) {
        // The ID of the player found (the human for -1), never -1 itself.
        Game().StartSolarSupport(amount, player->playerID, -1);
    }
    return 0;
}
