#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TData;

// Flags of a frame animation.
enum : int32_t {
    FLAG_IGNORE_DELTATIME_PARAM = 1, // Update always uses the fixed update step
};

// A named sequence of steps, each showing an image frame (and optionally a
// sprite name) for some seconds, repeated `repeatTimes` further times (for
// ever when negative). A step time may be varied by up to `randomness`
// seconds either way, drawn from the unseeded general generator so seeded
// matches stay reproducible. Inputs in milliseconds are stored as seconds.
//
// A step time of 0 or less still shows that step for one update, and one
// update never advances more than one whole cycle, so a zero-time sequence
// cannot stall the game. Randomness is kept within 0 to 60 seconds.
class TSpriteFrameAnimation : public TObject {
    ORBIVANE_CLASS(TSpriteFrameAnimation, TObject)
public:
    static constexpr float MAX_RANDOMNESS = 60.0f;
    // The step time given to steps that have none in a data record.
    static constexpr float DEFAULT_FRAME_TIME = 0.1f;

    // frames: pairs of image frame and milliseconds.
    static std::shared_ptr<TSpriteFrameAnimation>
    Create(const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& frames,
           int32_t repeatTimes, int32_t paused, int32_t randomnessMs);
    // One step per sprite name, image frames all 0.
    static std::shared_ptr<TSpriteFrameAnimation>
    CreateWithSpriteNames(const std::string& name, const std::vector<std::string>& spriteNames,
                          const std::vector<int32_t>& framesTimeMs, int32_t repeatTimes, int32_t paused,
                          int32_t randomnessMs);
    // Image frames 0 to frameCount - 1, each lasting frameTimeMs.
    static std::shared_ptr<TSpriteFrameAnimation> CreateSimple(const std::string& name, int32_t frameCount,
                                                               int32_t frameTimeMs, int32_t repeatTimes,
                                                               int32_t paused, int32_t randomnessMs);
    static std::shared_ptr<TSpriteFrameAnimation>
    CreateSimpleWithSpriteNames(const std::string& name, const std::vector<std::string>& spriteNames,
                                int32_t frameTimeMs, int32_t repeatTimes, int32_t paused,
                                int32_t randomnessMs);
    // From a record: "frames", "spriteNames" and "framesTime" are texts
    // split at "::"; missing step times repeat the last one (or the default).
    static std::shared_ptr<TSpriteFrameAnimation> InitFromData(const TData* data);

    // An independent copy.
    virtual std::shared_ptr<TSpriteFrameAnimation> Copy() const;
    virtual void SetFlag(int32_t bit, bool on);
    virtual bool HasFlag(int32_t bit) const { return (flags & bit) != 0; }
    // The fixed update step in seconds.
    virtual float GetDeltaTime() const;
    // Advances by deltaTime seconds (a negative value, or the flag, takes
    // GetDeltaTime()). Nothing while paused or with fewer than two steps.
    virtual void Update(float deltaTime);
    virtual void Reset() { SetCurrentFrame(0); }
    // The current step's time plus the random variation.
    virtual void ResetFrameTimer();
    virtual int32_t GetFrameCount() const { return static_cast<int32_t>(frames.size()); }
    virtual int32_t GetCurrentImageFrame() const { return currentImageFrame; }
    virtual void SetCurrentImageFrame(int32_t frame);
    virtual int32_t GetCurrentFrame() const { return currentFrame; }
    // Moves to the step (clamped to the steps) and shows its frame and sprite.
    virtual void SetCurrentFrame(int32_t index);
    virtual void SetCurrentSpriteName(const std::string& spriteName);
    virtual const std::string& GetCurrentSpriteName() const { return currentSpriteName; }
    virtual bool isPaused() const { return paused != 0; }
    // Paused on the last step.
    virtual bool isFinished() const;
    virtual void Playback() { paused = 0; }
    virtual void Pause() { paused = 1; }

    std::string name;
    int32_t repeatTimes = 0;
    int32_t currentImageFrame = 0;
    std::string currentSpriteName;
    int32_t currentFrame = 0;
    std::vector<int32_t> frames;
    std::vector<std::string> spriteNames;
    std::vector<float> framesTime; // seconds per step
    int32_t paused = 0;
    float frameTimer = 0.0f;
    float randomness = 0.0f; // seconds
    int32_t flags = 0;

private:
    // The time of a step in seconds (0 for a step without one).
    float stepTime(int32_t step) const;
};
