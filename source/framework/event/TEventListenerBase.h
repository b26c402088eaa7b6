#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>

class TEventBase;

// A listener's sender or receiver limit. A text limit (a sender's name or a
// class name) is kept; any other object is held weakly, so a widget that
// listens to its own events, or to its parts', and keeps the link is not
// kept alive by the listener. A limit whose object is gone matches nothing.
class TEventLimit {
public:
    TEventLimit() = default;
    TEventLimit(TObjectPtr limit); // NOLINT(google-explicit-constructor): a limit is given as an object
    TEventLimit& operator=(TObjectPtr limit) { return *this = TEventLimit(std::move(limit)); }
    // True when a limit was given (also when its object is gone since).
    bool IsSet() const { return _set; }
    // The limit, or null when none was given or its object is gone.
    TObjectPtr Get() const { return _text ? _text : _object.lock(); }

private:
    TObjectPtr _text;
    std::weak_ptr<TObject> _object;
    bool _set = false;
};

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

    TEventLimit _limitToSender;
    TEventLimit _limitToReceiver;
};
