#pragma once

#include "framework/event/TEventListenerBase.h"

#include <functional>
#include <memory>

// What a function listener calls: the event in, a result out.
using TEventFunction = std::function<int(const std::shared_ptr<TEventBase>&)>;

// A listener that calls a function.
class TEventListenerRunFunction : public TEventListenerBase {
    ORBIVANE_CLASS(TEventListenerRunFunction, TEventListenerBase)
public:
    static std::shared_ptr<TEventListenerRunFunction>
    Create(TEventFunction function, TObjectPtr limitSender = nullptr, TObjectPtr limitReceiver = nullptr);
    // 0 for a null event, 1 for an ignored one, otherwise the function's
    // result (0 when no function is set).
    int OnEvent(const std::shared_ptr<TEventBase>& event) override;

    TEventFunction _function;
};
