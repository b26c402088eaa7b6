#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>

class TEventBase;

// Something that reacts to events of one trigger. A listener may limit
// itself to one sender and/or one receiver: an object, a text sender, or a
// class name given as a text (every object of that class or of a class
// derived from it), compared by TEventManager::ObjectsAreEqual.
class TEventListenerBase : public TObject {
    ORBIVANE_CLASS(TEventListenerBase, TObject)
public:
    // Reacts to the event; the result is the listener's own business.
    virtual int OnEvent(const std::shared_ptr<TEventBase>& event) = 0;
    // True when the event is null or does not match the sender or receiver limit.
    virtual bool ignoreEvent(const std::shared_ptr<TEventBase>& event) const;

    TObjectPtr _limitToSender;
    TObjectPtr _limitToReceiver;
};
