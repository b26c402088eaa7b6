#pragma once

#include <string>

// The fingerprint of a whole session at one moment: the match (as the
// headless runner sums it), the current screen's name, the stack of open
// windows, the selected planets, the view, pause, speed and the settings.
// A recorded session and its replay agree only when all of these agree.
namespace SessionChecksum {
// 16 lower-case hexadecimal digits.
std::string Now();
// The parts beside the match as one trace line:
// "session screen= windows= selected= view= paused= speed= settings= match=".
std::string Describe();
// The name of the current screen ("" when none).
std::string ScreenName();
} // namespace SessionChecksum
