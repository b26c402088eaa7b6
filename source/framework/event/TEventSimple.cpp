#include "framework/event/TEventSimple.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"

ORBIVANE_DEFINE_CLASS(TEventSimple, NoMembers<TEventSimple>)

std::shared_ptr<TEventSimple> TEventSimple::Create(std::string_view trigger, std::shared_ptr<TData> data,
                                                   TObjectPtr sender, TObjectPtr receiver, int32_t channel) {
    auto event = std::make_shared<TEventSimple>();
    event->_trigger = TTextCase::Lower(trigger);
    event->_data = data ? std::move(data) : TData::Create();
    event->_sender = std::move(sender);
    event->_receiver = std::move(receiver);
    event->_channel = channel;
    event->_startTime = EventManager().getTicks();
    return event;
}
