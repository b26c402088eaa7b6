#pragma once

#include "framework/base/TObject.h"

#include <functional>
#include <memory>
#include <string>

class TEventBase;

// A method that can be called by name with an event as its only argument:
// the event bus calls listeners registered by method name through these.
struct TMethodInfo {
    std::string name;
    std::function<int(TObject&, const std::shared_ptr<TEventBase>&)> invoke;
};
