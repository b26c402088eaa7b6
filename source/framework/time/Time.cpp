#include "framework/time/Time.h"

#include "platform/TPlatform.h"

#include <ctime>

namespace {
int64_t shiftedReading() {
    return static_cast<int64_t>(Platform().MilliSecs()) + 2147483648LL;
}
} // namespace

void Time::Initialize() {
    initialized = true;
    startTime = 0;
    startTimeSet = false;
    appStartTime = 0;
    MilliSeconds = 0;
    LastMilliSeconds = shiftedReading();
    appStartTime = MilliSecsLong();
}

void Time::ensureInitialized() {
    if (!initialized) {
        Initialize();
    }
}

int64_t Time::MilliSecsLong() {
    ensureInitialized();
    const int64_t c = shiftedReading();
    if (c < LastMilliSeconds) {
        MilliSeconds += 4294967296LL;
    }
    LastMilliSeconds = c;
    return MilliSeconds + c;
}

int Time::SetTimeGone(int64_t ms) {
    startTime = MilliSecsLong() - ms;
    startTimeSet = true;
    return 0;
}

int64_t Time::GetTimeGone() {
    if (!startTimeSet) {
        startTime = MilliSecsLong();
        startTimeSet = true;
    }
    return MilliSecsLong() - startTime;
}

int64_t Time::GetAppTimeGone() {
    return MilliSecsLong() - appStartTime;
}

std::string Time::GetSystemTime(const std::string& format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[256];
    const size_t length = std::strftime(buffer, sizeof(buffer), format.c_str(), &local);
    return std::string(buffer, length);
}
