/*
 * Calls a method by name on a weakly held object when an event arrives. Create stores the object,
 * the name and the limits. OnEvent locks the object, looks the name up in its class description
 * for each event, and invokes the found method with the event.
 */
#include "framework/event/TEventListenerRunMethod.h"

#include "framework/base/TClassInfo.h"
#include "framework/event/TEventBase.h"
#include "framework/log/TLogger.h"

ORBIVANE_DEFINE_CLASS(TEventListenerRunMethod, [](TClassBuilder<TEventListenerRunMethod>& c) {
    // Only the method name is described as a field; the weak object pointer is not.
    c.Field("_methodName", &TEventListenerRunMethod::_methodName);
})

std::shared_ptr<TEventListenerRunMethod> TEventListenerRunMethod::Create(const TObjectPtr& object,
                                                                         std::string_view methodName,
                                                                         TObjectPtr limitSender,
                                                                         TObjectPtr limitReceiver) {
    auto listener = std::make_shared<TEventListenerRunMethod>();
    listener->_objectInstance = object;
    listener->_methodName = std::string(methodName);
    listener->_limitToSender = std::move(limitSender);
    listener->_limitToReceiver = std::move(limitReceiver);
    return listener;
}

int TEventListenerRunMethod::OnEvent(const std::shared_ptr<TEventBase>& event) {
    if (!event) {
        return 0;
    }
    if (ignoreEvent(event)) {
        return 1;
    }
    // Locking gives a strong pointer for the whole call, so the object cannot be destroyed while
    // its method runs.
    const TObjectPtr object = _objectInstance.lock();
    if (!object) {
        return 0;
    }
    const TMethodInfo* method = object->GetClassInfo().FindMethod(_methodName);
    if (!method || !method->invoke) {
        TLogger::Log("TEventListener.OnEvent", "Tried to call non-existing method \"" + _methodName + "\".",
                     LOG_WARNING | LOG_DEBUG);
        return 0;
    }
    method->invoke(*object, event);
    return 1;
}
