#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/xml/TxmlNode.h"

#include <cstdint>
#include <memory>
#include <string>

class TLocalizedString;
class TMatch;
class TRandom;

// One scripted event of a campaign map: at its game time the rebels rise
// ("rebellion"), a message window opens ("message") or a player receives a
// support fleet ("support"); it may announce itself beforehand with a toast.
// The game keeps the armed events by due time and runs each once. Times are
// game milliseconds; the map file gives them in seconds.
//
// The message window and the toast are the listeners' of the match
// (TMatchListener), so the events run the same without a screen.
class TMapEvent : public TObject {
    ORBIVANE_CLASS(TMapEvent, TObject)
public:
    // The message window of a "message" event, in virtual pixels.
    static constexpr int32_t MESSAGE_X = 15;
    static constexpr int32_t MESSAGE_Y = 16;
    static constexpr int32_t MESSAGE_W = 229;
    static constexpr int32_t MESSAGE_H = 168;
    // The most ships a support fleet brings.
    static constexpr int32_t AMOUNT_MAX = 99999;
    // Times from a map file are kept within plus or minus this many milliseconds.
    static constexpr int32_t TIME_LIMIT_MS = 1000000000;

    // calculatedGameTime = -1 (to be calculated) and notifyDone = 0. Result 0.
    virtual int32_t Reset();
    // The fixed time, or a time drawn from gameTimeFrom..gameTimeTo. Result 0.
    virtual int32_t CalculateTime(TRandom& random);
    // The effective time (ms), calculated first when still unknown.
    virtual int64_t GetTime(TRandom& random);
    // GetTime() + GetNotifyDelay().
    virtual int64_t GetNotifyTime(TRandom& random);
    virtual int32_t GetNotifyDelay() const;
    // The announcement toast shows (the match's listeners are told; title
    // and text in the current language) and is marked done; an event with
    // neither title nor text shows nothing.
    virtual int32_t DoNotify(TMatch& match);
    // Runs the event by its type (letter case ignored). Result 0.
    virtual int32_t Execute(TMatch& match);
    // The rebels rise.
    virtual int32_t Execute_Rebellion(TMatch& match);
    // The message window opens with the title and text in the current
    // language (the match's listeners are told).
    virtual int32_t Execute_Message(TMatch& match);
    // The player gets `amount` ships from the edge of the playfield, when it
    // exists and is alive.
    virtual int32_t Execute_Support(TMatch& match);

    // The title and the text in the current language (with fallback); the
    // empty text when the event has none.
    std::string GetTitleText() const;
    std::string GetTextText() const;

    // An event read from an "event" element of a map file. `source` names the
    // file in the log lines about values that had to be clamped.
    static std::shared_ptr<TMapEvent> CreateFromNode(const TxmlNodePtr& node, const std::string& source);
    // Seconds from a map file as milliseconds: Float(seconds) x 1000 in
    // Float, kept within +-TIME_LIMIT_MS, then truncated. `clamped` (if
    // given) tells whether the limit applied.
    static int32_t SecondsToMilliseconds(float seconds, bool* clamped = nullptr);

    std::string eventType;
    std::shared_ptr<TLocalizedString> title;
    std::shared_ptr<TLocalizedString> text;
    int32_t notifyEnabled = 0;
    int32_t notifyDelay = 0;
    int32_t notifyDone = 0;
    float notifyLifetime = 5.0f;
    int64_t gameTime = -1;
    int64_t gameTimeFrom = -1;
    int64_t gameTimeTo = -1;
    int32_t playerID = -1;
    int32_t amount = 0;
    int32_t amountRelative = 0;
    int64_t calculatedGameTime = 0;
};
