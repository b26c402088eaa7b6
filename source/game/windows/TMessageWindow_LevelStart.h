#pragma once

#include "game/windows/TMessageWindow.h"

// The window in front of a new match: the galaxy's name and the portraits
// of the races, which shuffle ever more slowly for three seconds before
// they settle. "Start now" is dead until then; the right button or Escape
// start the match at once. The match stays paused behind it.
class TMessageWindow_LevelStart : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_LevelStart, TMessageWindow)
public:
    TMessageWindow_LevelStart();

    void Destroy() override;
    void Open() override;
    void Close() override;
    int32_t Update() override;
    void Render(float x, float y) override;

    // The portrait of player `index` (0-based) while shuffling or settled.
    std::string PortraitName(size_t index) const;

    // A watched match (no human at the controls) starts by itself as soon
    // as "Start now" enables.
    static inline bool startByItself = false;

    std::shared_ptr<TGameGUIButton> buttonDone;
    double shuffleAnimTimer = 3.0;
    double shuffleAnimTime = 2.99;
    double shuffleAnimStepTime = 0.01;
    int32_t shuffleAnimPos = 0;

private:
    void start();
};
