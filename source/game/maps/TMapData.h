#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TData;
class TLocalizedString;
class TMapEvent;

// One hand-made map of a campaign as its file describes it: titles and
// briefing, the size and rules of the match ("config"), the players and
// planets the match starts with, the stored messages and the scripted
// events. Read once at start-up and shared read-only by the campaign menu
// and the game, which sets a match up from it.
class TMapData : public TObject {
    ORBIVANE_CLASS(TMapData, TObject)
public:
    // The largest playfield side a map may ask for.
    static constexpr int32_t SIDE_MAX = 100000;

    // Appends a scripted event. Result 1.
    virtual int32_t AddEvent(const std::shared_ptr<TMapEvent>& event);

    // The playfield width and height of a match on this map (see MatchSize).
    int32_t GetMatchWidth() const;
    int32_t GetMatchHeight() const;
    // A playfield side: `size` when positive, else trunc(defaultSize x
    // (relative x 0.01)) in Float. A map that gives neither a size nor a
    // relative size gets `defaultSize`, and every result is kept within
    // 31..SIDE_MAX so that planets and stars fit inside their margins.
    static int32_t MatchSize(int32_t size, int32_t relative, int32_t defaultSize);

    std::string guid;
    std::string campaignGUID;
    std::shared_ptr<TLocalizedString> title;
    std::shared_ptr<TLocalizedString> description;
    std::vector<std::shared_ptr<TLocalizedString>> messageTitles;
    std::vector<std::shared_ptr<TLocalizedString>> messageTexts;
    std::vector<int64_t> messageGameTime;
    std::string winCondition = "win";
    int32_t time = -1;
    int32_t width = -1;
    int32_t height = -1;
    int32_t width_relative = -1;
    int32_t height_relative = -1;
    int32_t randomSeed = 0;
    std::string galaxyName;
    std::vector<std::shared_ptr<TData>> playerConfigs;
    std::vector<std::shared_ptr<TData>> planetConfigs;
    int32_t rebelsAllowed = 0;
    int32_t rebelsUnusedPlanets = 0;
    int32_t rebelsTime = 0;
    std::vector<std::shared_ptr<TMapEvent>> events;
};
