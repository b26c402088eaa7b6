#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <string>

// One scripted event of a campaign map: at its game time the rebels rise
// ("rebellion"), a message window opens ("message") or a player receives a
// support fleet ("support"); it may announce itself beforehand with a toast.
// The game keeps the armed events by due time and runs each once.
//
// This is the part of the event the match itself needs: timing and
// execution. Reading events from map files, and the localized title and
// text of messages and announcements, come with the campaign support; the
// window and the toast are reached through the game hooks.
class TMapEvent : public TObject {
    ORBIVANE_CLASS(TMapEvent, TObject)
public:
    // calculatedGameTime = -1 (to be calculated) and notifyDone = 0. Result 0.
    virtual int32_t Reset();
    // The fixed time, or a time drawn from gameTimeFrom..gameTimeTo. Result 0.
    virtual int32_t CalculateTime();
    // The effective time (ms), calculated first when still unknown.
    virtual int64_t GetTime();
    // GetTime() + GetNotifyDelay().
    virtual int64_t GetNotifyTime();
    virtual int32_t GetNotifyDelay() const;
    // Shows the announcement (through the hook) and marks it done.
    virtual int32_t DoNotify();
    // Runs the event by its type (letter case ignored). Result 0.
    virtual int32_t Execute();
    // The rebels rise.
    virtual int32_t Execute_Rebellion();
    // The message window opens (through the hook).
    virtual int32_t Execute_Message();
    // The player gets `amount` ships from the edge of the playfield, when it
    // exists and is alive.
    virtual int32_t Execute_Support();

    std::string eventType;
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
