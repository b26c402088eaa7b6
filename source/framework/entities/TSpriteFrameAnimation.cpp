/*
 * Creates frame animations from code or from data records and steps them through time. The
 * factories share makeAnimation, which sets the common settings and turns milliseconds into
 * seconds. Update counts frameTimer down by the delta and moves between steps with
 * SetCurrentFrame. That call sets the image frame and the sprite name, and each of those restarts
 * the timer through ResetFrameTimer with the step's time plus random variation. Repeat counting,
 * and the pause at the end of the last cycle, happen in Update.
 */
#include "framework/entities/TSpriteFrameAnimation.h"

#include "framework/base/StringHelper.h"
#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/time/TDeltaTimer.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TSpriteFrameAnimation, [](TClassBuilder<TSpriteFrameAnimation>& c) {
    c.Field("name", &TSpriteFrameAnimation::name);
    c.Field("repeatTimes", &TSpriteFrameAnimation::repeatTimes);
    c.Field("currentImageFrame", &TSpriteFrameAnimation::currentImageFrame);
    c.Field("currentSpriteName", &TSpriteFrameAnimation::currentSpriteName);
    c.Field("currentFrame", &TSpriteFrameAnimation::currentFrame);
    c.Field("frames", &TSpriteFrameAnimation::frames);
    c.Field("spriteNames", &TSpriteFrameAnimation::spriteNames);
    c.Field("framesTime", &TSpriteFrameAnimation::framesTime);
    c.Field("paused", &TSpriteFrameAnimation::paused);
    c.Field("frameTimer", &TSpriteFrameAnimation::frameTimer);
    c.Field("randomness", &TSpriteFrameAnimation::randomness);
    c.Field("flags", &TSpriteFrameAnimation::flags);
})

namespace {

// For example, 250 ms becomes 0.25f.
float millisToSeconds(int32_t ms) {
    return static_cast<float>(ms) * 0.001f;
}

float clampRandomness(float seconds) {
    // NaN or infinity gives 0. Otherwise the value is held between 0 and 60, so 90 becomes 60 and
    // -1 becomes 0.
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0f, TSpriteFrameAnimation::MAX_RANDOMNESS) : 0.0f;
}

std::shared_ptr<TSpriteFrameAnimation> makeAnimation(const std::string& name, int32_t repeatTimes,
                                                     int32_t paused, int32_t randomnessMs) {
    auto animation = std::make_shared<TSpriteFrameAnimation>();
    animation->name = name;
    animation->repeatTimes = repeatTimes;
    animation->paused = paused;
    animation->randomness = clampRandomness(millisToSeconds(randomnessMs));
    return animation;
}

} // namespace

std::shared_ptr<TSpriteFrameAnimation>
TSpriteFrameAnimation::Create(const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& steps,
                              int32_t repeatTimes, int32_t paused, int32_t randomnessMs) {
    auto animation = makeAnimation(name, repeatTimes, paused, randomnessMs);
    // Each pair adds one step, so frames and framesTime always have the same length.
    for (const auto& [frame, ms] : steps) {
        animation->frames.push_back(frame);
        animation->framesTime.push_back(millisToSeconds(ms));
    }
    return animation;
}

std::shared_ptr<TSpriteFrameAnimation> TSpriteFrameAnimation::CreateWithSpriteNames(
    const std::string& name, const std::vector<std::string>& spriteNames,
    const std::vector<int32_t>& framesTimeMs, int32_t repeatTimes, int32_t paused, int32_t randomnessMs) {
    auto animation = makeAnimation(name, repeatTimes, paused, randomnessMs);
    animation->spriteNames = spriteNames;
    // There is one step per name, each with image frame 0. framesTime takes its length from
    // framesTimeMs and may differ; stepTime gives 0 to steps without a time.
    animation->frames.assign(spriteNames.size(), 0);
    for (int32_t ms : framesTimeMs) {
        animation->framesTime.push_back(millisToSeconds(ms));
    }
    return animation;
}

std::shared_ptr<TSpriteFrameAnimation>
TSpriteFrameAnimation::CreateSimple(const std::string& name, int32_t frameCount, int32_t frameTimeMs,
                                    int32_t repeatTimes, int32_t paused, int32_t randomnessMs) {
    auto animation = makeAnimation(name, repeatTimes, paused, randomnessMs);
    // A frameCount of 0 or less gives no steps. For example, 3 frames at 100 ms gives frames {0,
    // 1, 2} and times {0.1, 0.1, 0.1}.
    for (int32_t i = 0; i < frameCount; ++i) {
        animation->frames.push_back(i);
        animation->framesTime.push_back(millisToSeconds(frameTimeMs));
    }
    return animation;
}

std::shared_ptr<TSpriteFrameAnimation> TSpriteFrameAnimation::CreateSimpleWithSpriteNames(
    const std::string& name, const std::vector<std::string>& spriteNames, int32_t frameTimeMs,
    int32_t repeatTimes, int32_t paused, int32_t randomnessMs) {
    return CreateWithSpriteNames(name, spriteNames, std::vector<int32_t>(spriteNames.size(), frameTimeMs),
                                 repeatTimes, paused, randomnessMs);
}

std::shared_ptr<TSpriteFrameAnimation> TSpriteFrameAnimation::InitFromData(const TData* data) {
    auto animation = std::make_shared<TSpriteFrameAnimation>();
    // No record gives an animation with no steps and repeatTimes 0.
    if (!data) {
        return animation;
    }
    animation->name = data->GetString("name", "");
    // A record without "repeatTimes" loops for ever, unlike the field's default of 0.
    animation->repeatTimes = data->GetInt("repeatTimes", -1);
    animation->currentImageFrame = data->GetInt("currentImageFrame", 0);
    animation->currentFrame = data->GetInt("currentFrame", 0);
    animation->currentSpriteName = data->GetString("currentSpriteName", "");
    animation->paused = data->GetInt("paused", 0);
    animation->frameTimer = data->GetFloat("frameTimer", 0.0f);
    // The record's randomness is already in seconds, unlike the factories' milliseconds.
    animation->randomness = clampRandomness(data->GetFloat("randomness", 0.0f));
    animation->flags = data->GetInt("flags", 0);
    animation->frames = StringHelper::StringToIntArray(data->GetString("frames", ""), "::");
    animation->spriteNames = StringHelper::Split(data->GetString("spriteNames", ""), "::");
    for (const std::string& part : StringHelper::Split(data->GetString("framesTime", ""), "::")) {
        animation->framesTime.push_back(TNumber::ParseFloat(part));
    }
    // Short time lists are padded with their last value. For example, frames "0::1::2" with
    // framesTime "0.2" gives {0.2, 0.2, 0.2}, and no times at all gives 0.1 each. Times beyond the
    // step count are kept.
    const float last = animation->framesTime.empty() ? DEFAULT_FRAME_TIME : animation->framesTime.back();
    if (animation->framesTime.size() < animation->frames.size()) {
        animation->framesTime.resize(animation->frames.size(), last);
    }
    return animation;
}

std::shared_ptr<TSpriteFrameAnimation> TSpriteFrameAnimation::Copy() const {
    // The vectors and strings are copied, so the copy steps on its own.
    return std::make_shared<TSpriteFrameAnimation>(*this);
}

void TSpriteFrameAnimation::SetFlag(int32_t bit, bool on) {
    flags = on ? (flags | bit) : (flags & ~bit);
}

float TSpriteFrameAnimation::GetDeltaTime() const {
    return TDeltaTimer::GetInstance().GetDelta();
}

void TSpriteFrameAnimation::Update(float deltaTime) {
    const int32_t count = GetFrameCount();
    if (paused || count < 2) {
        return;
    }
    // A negative delta, or the flag, uses the delta timer's value instead.
    const float dt = (deltaTime < 0 || HasFlag(FLAG_IGNORE_DELTATIME_PARAM)) ? GetDeltaTime() : deltaTime;
    // A timer of exactly 0, as on a new or freshly read animation, is first filled with the
    // current step's time.
    if (frameTimer == 0) {
        ResetFrameTimer();
    }
    frameTimer -= dt;
    // At most one whole cycle per update, and a step of no time is shown
    // for one update, so such steps cannot loop for ever; the overshoot of
    // a longer update carries over.
    for (int32_t steps = 0; frameTimer <= 0 && steps < count; ++steps) {
        const float overshoot = frameTimer;
        // The next index is taken before SetCurrentFrame clamps it. When it reaches the count, the
        // clamp keeps the last step, and only the wrap below moves to step 0.
        const int32_t next = currentFrame + 1;
        SetCurrentFrame(next);
        if (next >= count) {
            // A count of 0 pauses on the last step, which isFinished then reports. A negative
            // count moves further from zero with each wrap.
            if (repeatTimes == 0) {
                Pause();
                return;
            }
            SetCurrentFrame(0);
            repeatTimes -= 1;
        }
        // Moving to the step restarted the timer with its time.
        frameTimer += overshoot;
        // With a time of 0 (or NaN), adding the overshoot would leave the timer at 0 or below and
        // the loop would go on at once. Breaking shows the step for this update.
        if (!(stepTime(currentFrame) > 0)) {
            break;
        }
    }
}

void TSpriteFrameAnimation::ResetFrameTimer() {
    int32_t variation = 0;
    if (randomness > 0) {
        // A randomness of 0.25 s gives a range of 250, so the step time is varied by between -250
        // and 250 ms. With enough randomness the timer can start at 0 or below.
        const int32_t range = TNumber::TruncInt(1000.0 * static_cast<double>(randomness));
        variation = Platform().Rand(-range, range);
    }
    frameTimer = stepTime(currentFrame) + static_cast<float>(variation) * 0.001f;
}

void TSpriteFrameAnimation::SetCurrentImageFrame(int32_t frame) {
    currentImageFrame = frame;
    ResetFrameTimer();
}

void TSpriteFrameAnimation::SetCurrentFrame(int32_t index) {
    const int32_t count = GetFrameCount();
    if (count == 0) {
        currentFrame = 0;
        return;
    }
    // The index is clamped, so 5 with three steps becomes 2 and -1 becomes 0.
    currentFrame = std::clamp(index, 0, count - 1);
    SetCurrentImageFrame(frames[static_cast<size_t>(currentFrame)]);
    // Steps without a sprite name keep the previous name. When both setters run, each restarts the
    // timer, and the last draw of variation stands.
    if (static_cast<size_t>(currentFrame) < spriteNames.size()) {
        SetCurrentSpriteName(spriteNames[static_cast<size_t>(currentFrame)]);
    }
}

void TSpriteFrameAnimation::SetCurrentSpriteName(const std::string& spriteName) {
    currentSpriteName = spriteName;
    ResetFrameTimer();
}

float TSpriteFrameAnimation::stepTime(int32_t step) const {
    // Negative steps, and steps past the time list, give 0.
    return step >= 0 && static_cast<size_t>(step) < framesTime.size() ? framesTime[static_cast<size_t>(step)]
                                                                      : 0.0f;
}

bool TSpriteFrameAnimation::isFinished() const {
    // With no steps, the last index is -1, so currentFrame 0 never matches.
    return paused != 0 && currentFrame == GetFrameCount() - 1;
}
