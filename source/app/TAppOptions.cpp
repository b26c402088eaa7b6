#include "app/TAppOptions.h"

#include "game/rules/TGame.h"

#include <climits>

ORBIVANE_DEFINE_CLASS(TAppOptions, [](TClassBuilder<TAppOptions>& c) {
    c.Field("seed", &TAppOptions::seed);
    c.Field("players", &TAppOptions::players);
    c.Field("watch", &TAppOptions::watch);
    c.Field("audio", &TAppOptions::audio);
})

TAppOptions::TAppOptions() {
    Add("--seed", true, "N      seed of the game's random numbers (0 to 2147483647)",
        Number("--seed", 0, INT32_MAX, false, seed));
    Add("--players", true, "N   players of the watched match, 2 to 6",
        Number("--players", 2, TGame::PLAYERS_MAX, true, players));
    Add("--watch", false, "       watch a match of computer players", Flag(watch));
    Add("--audio", true, "NAME  audio engine: automatic, linux_alsa, linux_pulse, null, none, ...",
        [this](const std::string& value, std::string&) {
            audio = value;
            return true;
        });
}

bool TAppOptions::Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown) {
    return TOptionTable::Parse(args, error, ignoreUnknown);
}
