#include "framework/event/TEventListenerBase.h"

#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"

ORBIVANE_DEFINE_CLASS(TEventListenerBase, [](TClassBuilder<TEventListenerBase>& c) {
    c.Field("_limitToSender", &TEventListenerBase::_limitToSender);
    c.Field("_limitToReceiver", &TEventListenerBase::_limitToReceiver);
})

bool TEventListenerBase::ignoreEvent(const std::shared_ptr<TEventBase>& event) const {
    if (!event) {
        return true;
    }
    if (_limitToSender &&
        (!event->GetSender() || !TEventManager::ObjectsAreEqual(event->GetSender(), _limitToSender))) {
        return true;
    }
    if (_limitToReceiver &&
        (!event->GetReceiver() || !TEventManager::ObjectsAreEqual(event->GetReceiver(), _limitToReceiver))) {
        return true;
    }
    return false;
}
