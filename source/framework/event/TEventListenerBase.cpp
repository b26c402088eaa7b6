/*
 * Builds the sender and receiver limits of a listener and checks an event against them.
 */
#include "framework/event/TEventListenerBase.h"

#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"

#include "framework/data/TText.h"

ORBIVANE_DEFINE_CLASS(TEventListenerBase, NoMembers<TEventListenerBase>)

TEventLimit::TEventLimit(TObjectPtr limit) : _set(limit != nullptr) {
    if (dynamic_cast<const TText*>(limit.get())) {
        _text = std::move(limit);
    } else {
        _object = limit;
    }
}

namespace {
// True when the limit is set and the value does not match it.
bool outsideLimit(const TObjectPtr& value, const TEventLimit& limit) {
    // An unset limit never excludes an event.
    return limit.IsSet() && !TEventManager::ObjectsAreEqual(value, limit.Get());
}
} // namespace

bool TEventListenerBase::ignoreEvent(const std::shared_ptr<TEventBase>& event) const {
    if (!event) {
        return true;
    }
    return outsideLimit(event->GetSender(), _limitToSender) ||
           outsideLimit(event->GetReceiver(), _limitToReceiver);
}
