/*
 * Keeps animations under lower-cased names and tracks the current one by name only. So the current
 * name may refer to an animation that is not stored, and Get then falls back to "default".
 * InitFromData adds each record through Set and then selects the named current animation. Update
 * advances only the current animation; the others keep their state.
 */
#include "framework/entities/TSpriteFrameAnimationCollection.h"

#include "framework/base/TTextCase.h"
#include "framework/entities/DataRecords.h"

ORBIVANE_DEFINE_CLASS(TSpriteFrameAnimationCollection, [](TClassBuilder<TSpriteFrameAnimationCollection>& c) {
    c.Field("animations", &TSpriteFrameAnimationCollection::animations);
    c.Field("currentAnimationName", &TSpriteFrameAnimationCollection::currentAnimationName);
})

std::shared_ptr<TSpriteFrameAnimationCollection> TSpriteFrameAnimationCollection::Copy() const {
    auto copy = std::make_shared<TSpriteFrameAnimationCollection>();
    for (const auto& [key, animation] : animations) {
        // Null entries stay null in the copy.
        copy->animations[key] = animation ? animation->Copy() : nullptr;
    }
    copy->currentAnimationName = currentAnimationName;
    return copy;
}

void TSpriteFrameAnimationCollection::InitFromData(const TData* data) {
    if (!data) {
        return;
    }
    for (const auto& record : RecordsIn(data->Get("animations"))) {
        // Each animation is stored under its own name. A later record whose lower-cased name
        // matches an earlier one replaces it.
        Set(TSpriteFrameAnimation::InitFromData(record.get()), "");
    }
    const std::string current = data->GetString("currentAnimationName", "");
    if (!current.empty()) {
        SetCurrent(current, true, true);
    }
}

void TSpriteFrameAnimationCollection::Set(const std::shared_ptr<TSpriteFrameAnimation>& animation,
                                          const std::string& animationName) {
    if (!animation) {
        return;
    }
    const std::string key = TTextCase::Lower(animationName.empty() ? animation->name : animationName);
    animations[key] = animation;
    // The check runs after the insert, so storing "default" itself does not make it current. For
    // example, Set "Walk" makes "walk" current. A following Set "default" leaves "walk" current,
    // and after that no Set changes the current animation.
    if (animations.find("default") == animations.end()) {
        SetCurrent(key, false, true);
    }
}

void TSpriteFrameAnimationCollection::SetCurrent(const std::string& animationName, bool start, bool reset) {
    const std::string key = TTextCase::Lower(animationName);
    // The name is assigned before GetCurrent, so the reset hits the new animation, or "default"
    // when that name is missing.
    if (reset && key != currentAnimationName) {
        currentAnimationName = key;
        if (auto current = GetCurrent()) {
            current->Reset();
        }
    }
    // Also covers the path without a reset, or with an unchanged name.
    currentAnimationName = key;
    if (start) {
        if (auto current = GetCurrent()) {
            current->Playback();
        }
    }
}

std::shared_ptr<TSpriteFrameAnimation> TSpriteFrameAnimationCollection::GetCurrent() const {
    return Get(currentAnimationName);
}

std::shared_ptr<TSpriteFrameAnimation>
TSpriteFrameAnimationCollection::Get(const std::string& animationName) const {
    // Every lookup is lower-cased.
    auto it = animations.find(TTextCase::Lower(animationName));
    if (it == animations.end()) {
        it = animations.find("default");
    }
    return it == animations.end() ? nullptr : it->second;
}

void TSpriteFrameAnimationCollection::Update(float deltaTime) {
    if (auto current = GetCurrent()) {
        current->Update(deltaTime);
    }
}
