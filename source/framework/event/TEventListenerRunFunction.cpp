/*
 * Wraps a plain function as an event listener. Create stores the function and the optional sender
 * and receiver limits; OnEvent checks the event with the base's ignoreEvent before calling the
 * function.
 */
#include "framework/event/TEventListenerRunFunction.h"

#include "framework/event/TEventBase.h"

ORBIVANE_DEFINE_CLASS(TEventListenerRunFunction, NoMembers<TEventListenerRunFunction>)

std::shared_ptr<TEventListenerRunFunction>
TEventListenerRunFunction::Create(TEventFunction function, TObjectPtr limitSender, TObjectPtr limitReceiver) {
    auto listener = std::make_shared<TEventListenerRunFunction>();
    listener->_function = std::move(function);
    listener->_limitToSender = std::move(limitSender);
    listener->_limitToReceiver = std::move(limitReceiver);
    return listener;
}

int TEventListenerRunFunction::OnEvent(const std::shared_ptr<TEventBase>& event) {
    if (!event) {
        return 0;
    }
    if (ignoreEvent(event)) {
        return 1;
    }
    // An empty std::function would throw std::bad_function_call when called, so it gives 0
    // instead.
    if (!_function) {
        return 0;
    }
    return _function(event);
}
