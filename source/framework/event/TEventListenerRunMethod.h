#pragma once

#include "framework/event/TEventListenerBase.h"

#include <memory>
#include <string>
#include <string_view>

// A listener that calls a method of an object by its name, looked up in the
// object's class description (the class's own methods, then its bases')
// when the event arrives. The listener does not keep the object alive: once
// the object is gone the listener does nothing.
class TEventListenerRunMethod : public TEventListenerBase {
    ORBIVANE_CLASS(TEventListenerRunMethod, TEventListenerBase)
public:
    static std::shared_ptr<TEventListenerRunMethod> Create(const TObjectPtr& object,
                                                           std::string_view methodName,
                                                           TObjectPtr limitSender = nullptr,
                                                           TObjectPtr limitReceiver = nullptr);
    // 0 for a null event, 1 for an ignored one; otherwise calls the method
    // with the event (1), or logs a missing method (0). 0 when the object
    // is gone.
    int OnEvent(const std::shared_ptr<TEventBase>& event) override;

    std::string _methodName;
    std::weak_ptr<TObject> _objectInstance;
};
