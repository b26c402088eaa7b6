/*
 * Reads and runs the scripted events of a map. CreateFromNode turns an "event" element into an
 * event, converting the file's seconds to clamped milliseconds and logging each clamp with the
 * file's name. In a match, Reset must come before the first GetTime, because GetTime draws a time
 * only when calculatedGameTime is -1; the time drawn then holds until the next Reset. DoNotify
 * shows the announcement through the match's listeners, and Execute dispatches on the lower-cased
 * type.
 */
#include "game/maps/TMapEvent.h"

#include "framework/base/MathHelper.h"
#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/log/TLogger.h"
#include "framework/text/TLocalizedString.h"
#include "framework/xml/TXmlHelper.h"
#include "game/maps/TCampaignCollection.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchListener.h"

#include <algorithm>
#include <cstdio>

ORBIVANE_DEFINE_CLASS(TMapEvent, [](TClassBuilder<TMapEvent>& c) {
    c.Field("eventType", &TMapEvent::eventType);
    c.Field("title", &TMapEvent::title);
    c.Field("text", &TMapEvent::text);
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

namespace {

// A text in the current language with fallback, or the empty text.
std::string current(const std::shared_ptr<TLocalizedString>& text) {
    return text ? text->Get("", 1) : std::string();
}

void warn(const std::string& source, const std::string& message) {
    // Every line starts with the file name and is tagged as an XML warning.
    TLogger::Log("TMapEvent.CreateFromNode", source + ": " + message, LOG_XML | LOG_WARNING);
}

// A time value in seconds read as milliseconds, with a log line when it had to be clamped.
int32_t readMilliseconds(const TxmlNodePtr& node, const char* name, int32_t def, const std::string& source) {
    // A missing value gives `def`; the seconds are read as a float and only then scaled.
    const float seconds = TXmlHelper::FindValueFloat(node, name, def);
    bool clamped = false;
    const int32_t ms = TMapEvent::SecondsToMilliseconds(seconds, &clamped);
    if (clamped) {
        // The logged value is the kept time in whole seconds, for example 1000000 for a file value
        // of 2000000 seconds.
        warn(source, std::string("event value \"") + name + "\" out of range, kept at " +
                         std::to_string(ms / 1000) + " seconds");
    }
    return ms;
}

} // namespace

int32_t TMapEvent::Reset() {
    // -1 marks the time as unknown, so the next GetTime works it out again; an event with a time
    // window then gets a fresh random time.
    calculatedGameTime = -1;
    notifyDone = 0;
    return 0;
}

int32_t TMapEvent::CalculateTime(TRandom& random) {
    // A fixed time wins over the window; the window decides only when gameTime is exactly -1.
    if (gameTime != -1) {
        calculatedGameTime = gameTime;
    } else {
        // Both bounds taken as 32-bit integers; Range accepts either order.
        calculatedGameTime = random.Range(TNumber::ClampInt(gameTimeFrom), TNumber::ClampInt(gameTimeTo));
    }
    return 0;
}

int64_t TMapEvent::GetTime(TRandom& random) {
    // The time is worked out once and kept, so later calls return the same value, even with
    // another generator, until Reset.
    if (calculatedGameTime == -1) {
        CalculateTime(random);
    }
    return calculatedGameTime;
}

int64_t TMapEvent::GetNotifyTime(TRandom& random) {
    // Example: a time of 30000 ms and a delay of 5000 ms give 35000.
    return GetTime(random) + GetNotifyDelay();
}

int32_t TMapEvent::GetNotifyDelay() const {
    return notifyDelay;
}

std::string TMapEvent::GetTitleText() const {
    return current(title);
}

std::string TMapEvent::GetTextText() const {
    return current(text);
}

int32_t TMapEvent::DoNotify(TMatch& match) {
    // In that case notifyDone stays 0, because the listeners are never told.
    if (!title && !text) {
        return 0;
    }
    match.Notify([&](TMatchListener& listener) { listener.OnMapNotice(match, *this); });
    notifyDone = 1;
    return 0;
}

int32_t TMapEvent::Execute(TMatch& match) {
    // The type is lowered for the comparison only; the stored eventType keeps its case, and an
    // unknown type is printed as written.
    const std::string type = TTextCase::Lower(eventType);
    if (type == "rebellion") {
        return Execute_Rebellion(match);
    }
    if (type == "message") {
        return Execute_Message(match);
    }
    if (type == "support") {
        return Execute_Support(match);
    }
    // This goes to standard output, not to the logger; the event does nothing and the result is
    // still 0.
    std::printf("unsupported event :%s\n", eventType.c_str());
    return 0;
}

int32_t TMapEvent::Execute_Rebellion(TMatch& match) {
    // The rebellion is handed to the match's game, which starts the rebels for this match.
    match.game->StartRebels(match);
    return 0;
}

int32_t TMapEvent::Execute_Message(TMatch& match) {
    // Unlike DoNotify, this tells the listeners even when the event has neither a title nor a
    // text.
    match.Notify([&](TMatchListener& listener) { listener.OnMapMessage(match, *this); });
    return 0;
}

int32_t TMapEvent::Execute_Support(TMatch& match) {
    const auto player = match.game->GetPlayer(playerID);
    // A player that is missing or not alive gets nothing; the result is 0 either way.
    if (player && player->IsAlive()) {
        // The ID of the player found (the human for -1), never -1 itself; the
        // fleet size stays within what the map reader admits.
        match.game->StartSolarSupport(match, std::clamp(amount, 0, AMOUNT_MAX), player->playerID, -1);
    }
    return 0;
}

int32_t TMapEvent::SecondsToMilliseconds(float seconds, bool* clamped) {
    const float ms = seconds * 1000.0f;
    const float limit = static_cast<float>(TIME_LIMIT_MS);
    // Example: 2.5 s gives 2500 ms; 2000000 s gives 2000000000 ms, which is kept at 1000000000
    // with `clamped` set.
    const float kept = MathHelper::Clamp(ms, -limit, limit);
    if (clamped) {
        *clamped = !(ms == kept);
    }
    // Truncation goes towards zero, so -0.0015 s, which is -1.5 ms, gives -1.
    return TNumber::TruncInt(kept);
}

std::shared_ptr<TMapEvent> TMapEvent::CreateFromNode(const TxmlNodePtr& node, const std::string& source) {
    auto event = std::make_shared<TMapEvent>();
    // A null node gives an event with all the defaults and an empty type, so Execute only prints
    // it.
    if (!node) {
        return event;
    }
    event->eventType = TXmlHelper::FindValue(node, "type", "");
    event->title = TCampaignCollection::FindLocalizedText(node, "title");
    event->text = TCampaignCollection::FindLocalizedText(node, "text");
    // The flag is stored as an integer.
    event->notifyEnabled = TNumber::TruncInt(TXmlHelper::FindValueBool(node, "notify_enabled", 0));
    event->notifyDelay = readMilliseconds(node, "notify_delay", 0, source);
    // The written value -1 means "no fixed time": the window below decides.
    const float seconds = TXmlHelper::FindValueFloat(node, "game_time", 0);
    // A missing game_time reads as 0 and so fixes the event at the start of the match; only a
    // written -1 (exactly, as a float) leaves the time open.
    event->gameTime = seconds == -1.0f ? -1 : readMilliseconds(node, "game_time", 0, source);
    // The default -1 is read as seconds, so a missing bound becomes -1000 ms.
    event->gameTimeFrom = readMilliseconds(node, "game_time_from", -1, source);
    event->gameTimeTo = readMilliseconds(node, "game_time_to", -1, source);
    event->playerID = TXmlHelper::FindValueInt(node, "player", -1);
    // A missing amount (-1) brings no ships; others are kept within 0..AMOUNT_MAX.
    const int32_t amount = TXmlHelper::FindValueInt(node, "amount", -1);
    // Example: a missing amount (-1) becomes 0 with no log line, while -5 becomes 0 and 150000
    // becomes 99999, both logged.
    event->amount = std::clamp(amount, 0, AMOUNT_MAX);
    if (amount < -1 || amount > AMOUNT_MAX) {
        warn(source, "event amount " + std::to_string(amount) + " out of range, kept at " +
                         std::to_string(event->amount));
    }
    // This value is read as written, with no range check.
    event->amountRelative = TXmlHelper::FindValueInt(node, "amount_relative", 0);
    return event;
}
