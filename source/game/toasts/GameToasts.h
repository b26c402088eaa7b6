#pragma once

#include <memory>
#include <string>

class TColor;
class TGameToastMessage;

// The game's toast corners and the notices it shows in them.
namespace GameToasts {

// The four corners "TOPLEFT", "TOPRIGHT", "BOTTOMLEFT" and "BOTTOMRIGHT",
// 90 x 100 each, and the game's message defaults: 90 x 20, a life-time bar
// 2 high and 5 above the bottom in palette 14, text inset (3, 3).
void CreateSpawnPoints();
// A game toast with a caption (none when empty) in the caption font, a
// text in the text font (fonts by name), the caption colour copied and
// the life time in seconds, added to the named spawn point; null when
// there is no such point.
std::shared_ptr<TGameToastMessage> Show(const std::string& spawnPoint, const std::string& caption,
                                        const std::string& captionFont, const TColor* captionColor,
                                        const std::string& text, const std::string& textFont, float lifetime);

} // namespace GameToasts
