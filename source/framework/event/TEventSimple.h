#pragma once

#include "framework/event/TEventBase.h"

#include <memory>
#include <string_view>

class TData;

// The event every part of the game creates and sends.
class TEventSimple : public TEventBase {
    ORBIVANE_CLASS(TEventSimple, TEventBase)
public:
    TEventSimple() = default;
    // A new event: the trigger stored in lower case, an empty record when no
    // data is given, the start time the event manager's current ticks.
    static std::shared_ptr<TEventSimple> Create(std::string_view trigger,
                                                std::shared_ptr<TData> data = nullptr,
                                                TObjectPtr sender = nullptr, TObjectPtr receiver = nullptr,
                                                int32_t channel = 0);
};
