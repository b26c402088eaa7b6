#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/event/TEventListenerLink.h"
#include "framework/event/TEventListenerRunFunction.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

class TEventBase;
class TEventListenerBase;

// The game's one event bus (reached through EventManager()). Senders hand it
// events; the listeners registered for the event's trigger are called at
// once, in registration order, each trigger's list copied before the calls
// (a listener added during a dispatch waits for the next event, one removed
// during it is still called for this one). A veto stops the remaining
// listeners. Events can also be queued: once per pass of the main loop
// `update` dispatches the due ones from the head of the queue, oldest
// first, and an event not yet due holds back everything behind it.
//
// Listener lists and dispatching belong to the main thread (the thread that
// first used the manager, or that ran Init). An event triggered on any other
// thread is queued instead and dispatched by the main thread's next update;
// only the queue is guarded for that.
class TEventManager : public TObject {
    ORBIVANE_CLASS(TEventManager, TObject)
public:
    // -1 before Init; then the time-gone clock (ms) at the end of the last update.
    int64_t getTicks() const { return _ticks.load(); }
    // Once: sorts what was queued before start-up by start time and starts the manager.
    void Init();
    bool isStarted() const { return getTicks() >= 0; }
    // True when the queue is empty.
    bool isFinished() const;
    // The number of listener entries over all triggers.
    int32_t GetRegisteredListenersCount() const;

    // Appends the listener to the trigger's list; returns the link that
    // removes it again (null for a null listener).
    TEventListenerLinkPtr registerListener(std::string_view trigger,
                                           std::shared_ptr<TEventListenerBase> listener);
    // Registers a function listener; returns its link.
    TEventListenerLinkPtr registerListenerFunction(std::string_view trigger, TEventFunction function,
                                                   TObjectPtr limitSender = nullptr,
                                                   TObjectPtr limitReceiver = nullptr);
    // Registers a listener calling object's method of that name; returns its link.
    TEventListenerLinkPtr registerListenerMethod(std::string_view trigger, const TObjectPtr& object,
                                                 std::string_view methodName,
                                                 TObjectPtr limitSender = nullptr,
                                                 TObjectPtr limitReceiver = nullptr);
    // Removes that listener object from the trigger's list, if both exist.
    void unregisterListener(std::string_view trigger, const std::shared_ptr<TEventListenerBase>& listener);
    // Removes, from every trigger's list, the listeners whose limits match
    // the given ones (see unregisterListenersByTrigger); with both limits
    // null nothing is removed.
    void unregisterListenerByLimit(const TObjectPtr& limitSender, const TObjectPtr& limitReceiver);
    // With both limits null drops the trigger's whole list. Otherwise
    // removes each listener whose sender limit matches limitSender and whose
    // receiver limit matches limitReceiver (ObjectsAreEqual(listener's
    // limit, given limit)); a null given limit is not compared.
    void unregisterListenersByTrigger(std::string_view trigger, const TObjectPtr& limitSender = nullptr,
                                      const TObjectPtr& limitReceiver = nullptr);
    // Removes the entry of the link; null and already removed links are skipped.
    void unregisterListenerByLink(const TEventListenerLinkPtr& link);
    void unregisterListenersByLinkList(const std::list<TEventListenerLinkPtr>& links);
    void unregisterListenersByLinks(const std::vector<TEventListenerLinkPtr>& links);

    // Appends the event to the queue (null is skipped). Any thread.
    void registerEvent(const std::shared_ptr<TEventBase>& event);
    // Dispatches the event now and returns the number of listeners the
    // trigger had (also when a veto stopped some). Off the main thread the
    // event is queued instead (result 0).
    int32_t triggerEvent(const std::shared_ptr<TEventBase>& event);
    // One pass: Init if needed, the due queued events, then the ticks move
    // to now. The main loop calls update(0) after the timer's steps.
    void update(int32_t channel = 0);
    // Dispatches queued events from the head while they are due (main thread only).
    void _processEvents(int32_t channel = 0);

    // Whether an event's sender or receiver (value) matches a listener's
    // limit: the same object; two equal non-empty texts (case-sensitive); or
    // a limit text naming a class that the value's class is or derives from.
    static bool ObjectsAreEqual(const TObjectPtr& value, const TObjectPtr& limit);

    // The queued events in queue order (savegames store them).
    std::vector<std::shared_ptr<TEventBase>> GetQueuedEvents() const;
    // Replaces the queue (loading a savegame); null entries are left out.
    void SetQueuedEvents(const std::vector<std::shared_ptr<TEventBase>>& events);
    // Sets the ticks (loading a savegame).
    void SetTicks(int64_t ticks) { _ticks.store(ticks); }
    // True on the thread that dispatches.
    bool IsMainThread() const;
    // Forgets every listener (their links become unlinked) and every queued
    // event, returns to the unstarted state and makes the calling thread the
    // main thread.
    void Reset();

private:
    friend TEventManager& EventManager();
    TEventManager();

    using LinkList = std::list<TEventListenerLinkPtr>;

    // Steps 3 to 6 of a dispatch: the copied list, the veto, the hook.
    int32_t dispatch(const std::shared_ptr<TEventBase>& event);
    // The trigger's list, or null.
    LinkList* findList(std::string_view trigger);
    void unlink(const TEventListenerLinkPtr& link);
    // Removes the listeners of one list whose limits match.
    void unlinkByLimit(LinkList& list, const TObjectPtr& limitSender, const TObjectPtr& limitReceiver);

    std::atomic<int64_t> _ticks{-1};
    mutable std::mutex eventsMutex;
    std::deque<std::shared_ptr<TEventBase>> _events;      // guarded by eventsMutex
    std::unordered_map<std::string, LinkList> _listeners; // key: lower-case trigger
    std::string _lookupKey;                               // findList's lower-cased trigger
    std::atomic<std::thread::id> mainThread;
};

// The event manager of the game, created on first use.
TEventManager& EventManager();
