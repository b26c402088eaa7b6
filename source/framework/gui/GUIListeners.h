#pragma once

#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/gui/TGUIobject.h"

#include <memory>
#include <string_view>

// Registers a widget's method as listener of `trigger` (optionally only for
// events sent by `limitSender`). The listener holds the widget weakly and
// the widget keeps the link, so Remove takes the listener away with it.
template <class T>
TEventListenerLinkPtr ListenWith(T& widget, std::string_view trigger,
                                 int32_t (T::*method)(const std::shared_ptr<TEventBase>&),
                                 const TObjectPtr& limitSender = nullptr) {
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(widget.Self());
    auto link = EventManager().registerListenerFunction(
        trigger,
        [weak, method](const std::shared_ptr<TEventBase>& event) {
            const auto self = weak.lock();
            return self && !self->IsRemoved() ? ((*self).*method)(event) : 0;
        },
        limitSender);
    widget.AddEventListener(link);
    return link;
}
