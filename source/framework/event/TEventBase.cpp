/*
 * Implements the event's start-time, status-flag and trigger helpers, and hands the event to the
 * event manager either for immediate dispatch or for queueing. Methods that return the event go
 * through self, so calls can be chained.
 */
#include "framework/event/TEventBase.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"

#include <limits>

ORBIVANE_DEFINE_CLASS(TEventBase, [](TClassBuilder<TEventBase>& c) {
    c.Field("_startTime", &TEventBase::_startTime);
    c.Field("_trigger", &TEventBase::_trigger);
    c.Field("_sender", &TEventBase::_sender);
    c.Field("_receiver", &TEventBase::_receiver);
    c.Field("_data", &TEventBase::_data);
    c.Field("_status", &TEventBase::_status);
    c.Field("_channel", &TEventBase::_channel);
})

std::shared_ptr<TEventBase> TEventBase::self() {
    // This is null unless the event is owned by a shared_ptr, and then every chained return and
    // every event handed to the manager is null too.
    return std::static_pointer_cast<TEventBase>(weak_from_this().lock());
}

std::shared_ptr<TEventBase> TEventBase::setStartTime(int64_t ms) {
    _startTime = ms;
    return self();
}

std::shared_ptr<TEventBase> TEventBase::delayStart(int64_t ms) {
    int64_t sum = 0;
    // The sum saturates instead of wrapping: max - 10 plus 20 gives max, and a negative ms past
    // the minimum gives min.
    if (__builtin_add_overflow(_startTime, ms, &sum)) {
        sum = ms > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    _startTime = sum;
    return self();
}

// The flag may hold several bits; all of them are set or cleared together.
void TEventBase::setStatus(int32_t flag, bool enable) {
    if (enable) {
        _status |= flag;
    } else {
        _status &= ~flag;
    }
}

std::shared_ptr<TData> TEventBase::GetData() const {
    return ObjectAs<TData>(_data);
}

std::string TEventBase::getTrigger() const {
    return TTextCase::Lower(_trigger);
}

bool TEventBase::isTrigger(std::string_view name) const {
    return TTextCase::EqualsIgnoreCase(_trigger, name);
}

std::shared_ptr<TEventBase> TEventBase::Trigger() {
    std::shared_ptr<TEventBase> event = self();
    EventManager().triggerEvent(event);
    return event;
}

std::shared_ptr<TEventBase> TEventBase::Register() {
    std::shared_ptr<TEventBase> event = self();
    EventManager().registerEvent(event);
    return event;
}

bool TEventBase::StartsBefore(const std::shared_ptr<TEventBase>& a, const std::shared_ptr<TEventBase>& b) {
    // Equal start times place neither event before the other.
    return a->_startTime < b->_startTime;
}
