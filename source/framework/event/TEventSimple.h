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
    // An event sent again and again (one per ship of a launch): `spare` is
    // made fresh, like Create, unless it is held by nobody else since its
    // last dispatch, in which case it is reset to what Create would give and
    // handed back with its record. The record keeps its entries for the
    // caller to overwrite; null when it must be filled from scratch.
    static std::shared_ptr<TData> Recycle(std::shared_ptr<TEventSimple>& spare, std::string_view trigger,
                                          TObjectPtr sender, size_t entries);
};
