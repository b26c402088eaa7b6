#pragma once

#include <cstdint>
#include <string>

// The message windows as the menus use them: updated and drawn for one
// screen, removed when that screen is left, and the settings and load
// windows opened at a horizontal position. Each call goes to its hook of
// the game's hooks; while the message windows are not installed, updates,
// drawing and removal do nothing and an opening is written to the log.
namespace MenuWindows {

void Update(const std::string& screenLimit);
void Render(const std::string& screenLimit);
void RemoveByScreenLimit(const std::string& screenLimit);
void OpenSettings(int32_t x);
void OpenLoadMenu(int32_t x);

} // namespace MenuWindows
