#pragma once

#include "framework/entities/TSpriteFrameAnimation.h"

#include <map>

// Named frame animations of one sprite entity, one of them current. Names
// ignore letter case; an animation named "default" answers for names that
// are not there.
class TSpriteFrameAnimationCollection : public TObject {
    ORBIVANE_CLASS(TSpriteFrameAnimationCollection, TObject)
public:
    // A copy with copies of every animation.
    virtual std::shared_ptr<TSpriteFrameAnimationCollection> Copy() const;
    // Each record of "animations" becomes an animation; a non-empty
    // "currentAnimationName" is made current and started.
    virtual void InitFromData(const TData* data);
    // Stores the animation under the name (its own when empty); unless a
    // "default" animation exists it becomes current (reset, not started).
    virtual void Set(const std::shared_ptr<TSpriteFrameAnimation>& animation,
                     const std::string& animationName);
    // Makes the name current; with reset a change of name resets the new
    // animation; with start it plays.
    virtual void SetCurrent(const std::string& animationName, bool start, bool reset);
    virtual std::shared_ptr<TSpriteFrameAnimation> GetCurrent() const;
    // The animation under the name, else the "default" one, else null.
    virtual std::shared_ptr<TSpriteFrameAnimation> Get(const std::string& animationName) const;
    virtual const std::string& getCurrentAnimationName() const { return currentAnimationName; }
    // Update of the current animation.
    virtual void Update(float deltaTime);

    std::map<std::string, std::shared_ptr<TSpriteFrameAnimation>> animations; // by lower-case name
    std::string currentAnimationName;
};
