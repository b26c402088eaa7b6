/*
 * Two helpers shared by the input managers: a clock stamp that is never 0, and a latch that
 * reports each stay in the background only once.
 */
#include "framework/input/InputStates.h"

#include "framework/input/TInputSource.h"
#include "framework/time/Time.h"

#include <algorithm>

int64_t InputStampNow() {
    return std::max<int64_t>(1, Time::GetAppTimeGone());
}

bool InputEntersBackground(int32_t& processedAppSuspend) {
    if (!InputSource().Background()) {
        processedAppSuspend = 0;
        return false;
    }
    if (processedAppSuspend != 0) {
        return false;
    }
    processedAppSuspend = 1;
    return true;
}
