#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TData;

// Something that happened, told through the event manager: a trigger name
// ("Planet.SetOwner", matched without regard to letter case), an optional
// sender and receiver, a data record with the details and a status that
// listeners may change (a veto stops the remaining listeners). Queued events
// become due at their start time (milliseconds of the time-gone clock).
class TEventBase : public TObject {
    ORBIVANE_CLASS(TEventBase, TObject)
public:
    static constexpr int32_t STATUS_VETO = 1;
    static constexpr int32_t STATUS_ACCEPTED = 2;

    // When the event becomes due in the queue.
    int64_t getStartTime() const { return _startTime; }
    // Sets the start time; returns the event.
    std::shared_ptr<TEventBase> setStartTime(int64_t ms);
    // Moves the start time later by ms; returns the event.
    std::shared_ptr<TEventBase> delayStart(int64_t ms);
    // Sets the flag bits when enable is true, clears them otherwise.
    void setStatus(int32_t flag, bool enable);
    // A veto stops the dispatch after the listener that set it.
    void setVeto(bool enable = true) { setStatus(STATUS_VETO, enable); }
    bool isVeto() const { return (_status & STATUS_VETO) != 0; }
    void setAccepted(bool enable = true) { setStatus(STATUS_ACCEPTED, enable); }
    bool isAccepted() const { return (_status & STATUS_ACCEPTED) != 0; }
    // Runs after a dispatch that no listener vetoed; nothing here.
    virtual void onEvent() {}
    const TObjectPtr& GetReceiver() const { return _receiver; }
    const TObjectPtr& GetSender() const { return _sender; }
    // The data record, or null when the data is something else.
    std::shared_ptr<TData> GetData() const;
    // The trigger name in lower case.
    std::string getTrigger() const;
    // True when the trigger is `name`, ignoring letter case.
    bool isTrigger(std::string_view name) const;
    // Dispatches the event now through the event manager; returns the event.
    std::shared_ptr<TEventBase> Trigger();
    // Queues the event in the event manager; returns the event.
    std::shared_ptr<TEventBase> Register();
    // Queue order: an event with an earlier start time comes first.
    static bool StartsBefore(const std::shared_ptr<TEventBase>& a, const std::shared_ptr<TEventBase>& b);

    int64_t _startTime = 0;
    std::string _trigger;
    TObjectPtr _sender;
    TObjectPtr _receiver;
    TObjectPtr _data;
    int32_t _status = 0;
    // 1: must be dispatched on the main thread; 0: any thread.
    int32_t _channel = 0;

protected:
    TEventBase() = default;

private:
    std::shared_ptr<TEventBase> self();
};
