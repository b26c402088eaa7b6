#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <list>
#include <memory>
#include <string>

class TEventListenerBase;

// The handle that registering a listener returns: it names the entry of the
// listener in its trigger's list, and handing it back to the event manager
// (unregisterListenerByLink and friends) removes exactly that entry. Owners
// of listeners (the game, screens, windows, widgets) keep their links and
// remove them together. A link stays safe to use after its entry is gone:
// removing it again, or after the trigger's whole list was dropped, does
// nothing.
class TEventListenerLink : public TObject {
    ORBIVANE_CLASS(TEventListenerLink, TObject)
public:
    // The listener of the entry (kept after the entry is removed).
    const std::shared_ptr<TEventListenerBase>& GetListener() const { return listener; }
    // The lower-case trigger the listener was registered for.
    const std::string& GetTrigger() const { return trigger; }
    // True while the entry is in the manager's lists.
    bool IsLinked() const { return linked; }

private:
    friend class TEventManager;

    std::string trigger;
    std::shared_ptr<TEventListenerBase> listener;
    bool linked = false;
    // The entry's place in its trigger's list; valid only while linked.
    std::list<std::shared_ptr<TEventListenerLink>>::iterator position;
};

using TEventListenerLinkPtr = std::shared_ptr<TEventListenerLink>;
