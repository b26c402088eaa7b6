/*
 * Implements the event bus from listener lists and an event queue. The lists are keyed by
 * lower-cased trigger, and each entry is a shared link that remembers its position in its list.
 * The queue is guarded by a mutex. registerListener appends links; the unregister calls end in
 * unlink, or drop whole lists after marking their links unlinked. triggerEvent and _processEvents
 * both end in dispatch, and update drives the queue once per pass. A link's linked flag stops a
 * kept link from erasing through an iterator into a list that is gone.
 */
#include "framework/event/TEventManager.h"

#include "framework/base/TClassRegistry.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TText.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventListenerBase.h"
#include "framework/event/TEventListenerRunMethod.h"
#include "framework/log/TLogger.h"
#include "framework/time/Time.h"

#include <algorithm>
#include <array>

ORBIVANE_DEFINE_CLASS(TEventManager, NoMembers<TEventManager>)

namespace {
// True for plain ASCII, whose lower case is a byte-wise mapping.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A non-empty text value, or null.
const TText* nonEmptyText(const TObjectPtr& object) {
    const TText* text = dynamic_cast<const TText*>(object.get());
    // An empty text counts as no text, so it is never matched by value or by class name.
    return text && !text->value.empty() ? text : nullptr;
}
} // namespace

TEventManager& EventManager() {
    static TEventManager manager;
    return manager;
}

TEventManager::TEventManager() : mainThread(std::this_thread::get_id()) {}

void TEventManager::Init() {
    // Runs once: any tick value other than -1, including one set by SetTicks, counts as already
    // started.
    if (getTicks() != -1) {
        return;
    }
    mainThread.store(std::this_thread::get_id());
    {
        const std::lock_guard<std::mutex> lock(eventsMutex);
        // A stable sort keeps events with equal start times in the order they were queued.
        // _processEvents relies on this order because it only looks at the head.
        std::stable_sort(_events.begin(), _events.end(), TEventBase::StartsBefore);
    }
    _ticks.store(Time::GetTimeGone());
    TLogger::Log("TEventManager.Init()", "OK", LOG_LOADING);
}

bool TEventManager::isFinished() const {
    const std::lock_guard<std::mutex> lock(eventsMutex);
    return _events.empty();
}

int32_t TEventManager::GetRegisteredListenersCount() const {
    size_t count = 0;
    for (const auto& [trigger, list] : _listeners) {
        count += list.size();
    }
    return static_cast<int32_t>(count);
}

TEventListenerLinkPtr TEventManager::registerListener(std::string_view trigger,
                                                      std::shared_ptr<TEventListenerBase> listener) {
    if (!listener) {
        return nullptr;
    }
    auto link = std::make_shared<TEventListenerLink>();
    link->trigger = TTextCase::Lower(trigger);
    link->listener = std::move(listener);
    LinkList& list = _listeners[link->trigger];
    // std::list iterators stay valid while other entries are inserted or erased, so the stored
    // position lets unlink erase directly. Registering the same listener twice gives two entries
    // and two links.
    link->position = list.insert(list.end(), link);
    link->linked = true;
    return link;
}

TEventListenerLinkPtr TEventManager::registerListenerFunction(std::string_view trigger,
                                                              TEventFunction function, TObjectPtr limitSender,
                                                              TObjectPtr limitReceiver) {
    return registerListener(trigger,
                            TEventListenerRunFunction::Create(std::move(function), std::move(limitSender),
                                                              std::move(limitReceiver)));
}

TEventListenerLinkPtr TEventManager::registerListenerMethod(std::string_view trigger,
                                                            const TObjectPtr& object,
                                                            std::string_view methodName,
                                                            TObjectPtr limitSender,
                                                            TObjectPtr limitReceiver) {
    return registerListener(trigger,
                            TEventListenerRunMethod::Create(object, methodName, std::move(limitSender),
                                                            std::move(limitReceiver)));
}

TEventManager::LinkList* TEventManager::findList(std::string_view trigger) {
    // Triggers are looked up for every event; the lower-cased key goes into
    // a buffer kept for it, so plain ASCII names cost no allocation.
    std::string& key = _lookupKey;
    // For ASCII, this byte-wise map must give the same key as TTextCase::Lower, or lookups would
    // miss lists that registerListener stored; "OnHit" becomes "onhit" either way.
    if (isAscii(trigger)) {
        key.resize(trigger.size());
        std::transform(trigger.begin(), trigger.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    } else {
        key = TTextCase::Lower(trigger);
    }
    const auto it = _listeners.find(key);
    // The pointer goes into the map and stays valid only until that trigger is erased from
    // _listeners.
    return it == _listeners.end() ? nullptr : &it->second;
}

void TEventManager::unlink(const TEventListenerLinkPtr& link) {
    if (!link || !link->linked) {
        return;
    }
    // A linked link always sits in the list of its trigger.
    if (LinkList* list = findList(link->trigger)) {
        list->erase(link->position);
    }
    link->linked = false;
}

void TEventManager::unregisterListener(std::string_view trigger,
                                       const std::shared_ptr<TEventListenerBase>& listener) {
    LinkList* list = findList(trigger);
    if (!list || !listener) {
        return;
    }
    for (const TEventListenerLinkPtr& link : *list) {
        if (link->listener == listener) {
            // unlink erases the list element that `link` refers to. The temporary copy keeps the
            // link alive during the call, and returning at once avoids stepping the loop's now
            // invalid iterator. Only the first entry holding this listener is removed.
            unlink(TEventListenerLinkPtr(link));
            return;
        }
    }
}

void TEventManager::unlinkByLimit(LinkList& list, const TObjectPtr& limitSender,
                                  const TObjectPtr& limitReceiver) {
    for (auto it = list.begin(); it != list.end();) {
        // The link is copied and the iterator advanced before unlink erases the current element,
        // which would invalidate `it`.
        const TEventListenerLinkPtr link = *it;
        ++it;
        const TEventListenerBase& listener = *link->listener;
        const bool senderMatches =
            !limitSender || ObjectsAreEqual(listener._limitToSender.Get(), limitSender);
        const bool receiverMatches =
            !limitReceiver || ObjectsAreEqual(listener._limitToReceiver.Get(), limitReceiver);
        if (senderMatches && receiverMatches) {
            unlink(link);
        }
    }
}

void TEventManager::unregisterListenerByLimit(const TObjectPtr& limitSender,
                                              const TObjectPtr& limitReceiver) {
    // Both null would match every listener, so the call does nothing rather than clear all lists.
    if (!limitSender && !limitReceiver) {
        return;
    }
    for (auto& [trigger, list] : _listeners) {
        unlinkByLimit(list, limitSender, limitReceiver);
    }
}

void TEventManager::unregisterListenersByTrigger(std::string_view trigger, const TObjectPtr& limitSender,
                                                 const TObjectPtr& limitReceiver) {
    LinkList* list = findList(trigger);
    if (!list) {
        return;
    }
    if (limitSender || limitReceiver) {
        unlinkByLimit(*list, limitSender, limitReceiver);
        return;
    }
    // Links are marked unlinked before the list is destroyed. Later unlink calls through links
    // that callers kept then return early instead of erasing into a freed list.
    for (const TEventListenerLinkPtr& link : *list) {
        link->linked = false;
    }
    _listeners.erase(TTextCase::Lower(trigger));
}

void TEventManager::unregisterListenerByLink(const TEventListenerLinkPtr& link) {
    unlink(link);
}

void TEventManager::unregisterListenersByLinkList(const std::list<TEventListenerLinkPtr>& links) {
    for (const TEventListenerLinkPtr& link : links) {
        unlink(link);
    }
}

void TEventManager::unregisterListenersByLinks(const std::vector<TEventListenerLinkPtr>& links) {
    for (const TEventListenerLinkPtr& link : links) {
        unlink(link);
    }
}

void TEventManager::registerEvent(const std::shared_ptr<TEventBase>& event) {
    if (!event) {
        return;
    }
    const std::lock_guard<std::mutex> lock(eventsMutex);
    _events.push_back(event);
}

int32_t TEventManager::triggerEvent(const std::shared_ptr<TEventBase>& event) {
    if (!event) {
        return 0;
    }
    if (!IsMainThread()) {
        // Listeners belong to the main thread: it dispatches the event in its next update.
        registerEvent(event);
        return 0;
    }
    return dispatch(event);
}

int32_t TEventManager::dispatch(const std::shared_ptr<TEventBase>& event) {
    // The listeners as they are now: a listener linking or unlinking others
    // changes the next event, not this one. Most triggers have a few
    // listeners, which are copied to the stack.
    constexpr size_t FEW = 8;
    // Three listeners fill few[0..2] and `many` stays empty; twelve listeners all go to `many`,
    // which is reserved once. The copies are shared pointers, so a listener unlinked during the
    // loop stays alive until the dispatch ends.
    std::array<std::shared_ptr<TEventListenerBase>, FEW> few;
    std::vector<std::shared_ptr<TEventListenerBase>> many;
    size_t count = 0;
    if (const LinkList* list = findList(event->_trigger)) {
        count = list->size();
        if (count > FEW) {
            many.reserve(count);
        }
        size_t i = 0;
        for (const TEventListenerLinkPtr& link : *list) {
            if (count > FEW) {
                many.push_back(link->listener);
            } else {
                few[i++] = link->listener;
            }
        }
    }
    const std::shared_ptr<TEventListenerBase>* listeners = count > FEW ? many.data() : few.data();
    for (size_t i = 0; i < count; ++i) {
        listeners[i]->OnEvent(event);
        // The veto is checked after each listener, so the listener that vetoes has run and only
        // the rest are skipped.
        if (event->isVeto()) {
            break;
        }
    }
    if (!event->isVeto()) {
        event->onEvent();
    }
    // The count is the list size, not the number of listeners called: with five listeners and a
    // veto in the second, the result is still 5.
    return static_cast<int32_t>(count);
}

void TEventManager::update(int32_t channel) {
    if (!isStarted()) {
        Init();
    }
    _processEvents(channel);
    // Ticks advance only after the queue is processed, so whether an event is due in this pass is
    // judged against the previous pass's time (or Init's).
    _ticks.store(Time::GetTimeGone());
}

void TEventManager::_processEvents(int32_t /*channel*/) {
    // Only the main thread dispatches; an event that must run there waits
    // for it (this also covers the requested channel: on the main thread
    // every event may run).
    if (!IsMainThread()) {
        return;
    }
    while (true) {
        std::shared_ptr<TEventBase> event;
        {
            const std::lock_guard<std::mutex> lock(eventsMutex);
            if (_events.empty()) {
                return;
            }
            // The event is only read under the lock and stays at the head. The lock is released
            // before dispatch because listeners may call registerEvent, which takes the same
            // non-recursive mutex.
            event = _events.front();
        }
        // The head alone decides: an event not yet due holds back the rest.
        if (event->getStartTime() > getTicks()) {
            return;
        }
        // An event with an empty trigger is removed without a dispatch and without its onEvent
        // hook.
        if (!event->_trigger.empty()) {
            dispatch(event);
        }
        const std::lock_guard<std::mutex> lock(eventsMutex);
        // A listener may have replaced the queue meanwhile: remove this event wherever it is.
        const auto it = std::find(_events.begin(), _events.end(), event);
        // Missing when a listener cleared or replaced the queue through SetQueuedEvents; then
        // nothing is erased and the loop goes on with the new head.
        if (it != _events.end()) {
            _events.erase(it);
        }
    }
}

bool TEventManager::ObjectsAreEqual(const TObjectPtr& value, const TObjectPtr& limit) {
    if (!value || !limit) {
        return false;
    }
    if (value == limit) {
        return true;
    }
    const TText* valueText = nonEmptyText(value);
    const TText* limitText = nonEmptyText(limit);
    if (valueText && limitText) {
        return valueText->value == limitText->value;
    }
    // An unregistered class name gives false. A text value never takes this branch, so two texts
    // match only by equal value.
    if (limitText && !dynamic_cast<const TText*>(value.get())) {
        const TClassInfo* limitClass = TClassRegistry::GetInstance().Find(limitText->value);
        return limitClass && value->GetClassInfo().DerivesFrom(*limitClass);
    }
    return false;
}

std::vector<std::shared_ptr<TEventBase>> TEventManager::GetQueuedEvents() const {
    const std::lock_guard<std::mutex> lock(eventsMutex);
    return std::vector<std::shared_ptr<TEventBase>>(_events.begin(), _events.end());
}

void TEventManager::SetQueuedEvents(const std::vector<std::shared_ptr<TEventBase>>& events) {
    const std::lock_guard<std::mutex> lock(eventsMutex);
    _events.clear();
    for (const std::shared_ptr<TEventBase>& event : events) {
        if (event) {
            _events.push_back(event);
        }
    }
}

bool TEventManager::IsMainThread() const {
    return std::this_thread::get_id() == mainThread.load();
}

void TEventManager::Reset() {
    for (auto& [trigger, list] : _listeners) {
        for (const TEventListenerLinkPtr& link : list) {
            // Callers may still hold these links after the map is cleared; the flag makes their
            // later unlink calls do nothing.
            link->linked = false;
        }
    }
    _listeners.clear();
    {
        const std::lock_guard<std::mutex> lock(eventsMutex);
        _events.clear();
    }
    // -1 makes isStarted false, so the next update runs Init again.
    _ticks.store(-1);
    mainThread.store(std::this_thread::get_id());
}
