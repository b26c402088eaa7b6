#pragma once

#include "framework/entities/TEntity.h"
#include "framework/entities/TSpriteFrameAnimationCollection.h"

#include <memory>

class TData;
class TSprite;

// A moving entity that draws a sprite, optionally animated by named frame
// animations (the current animation picks the sprite's frame).
class TSpriteEntity : public TEntity {
    ORBIVANE_CLASS(TSpriteEntity, TEntity)
public:
    TSpriteEntity() { name = "TSpriteEntity"; }

    virtual TSpriteEntity& Init(const std::shared_ptr<TSprite>& newSprite);
    // A new entity from a record: "name" (default "unknownSpriteEntity"),
    // "x", "y", "w", "h", "sprite", "frameAnimations" and the records of
    // "childrenData" as children at ("offsetLeft", "offsetTop"). Null for
    // no record, or when a child fails (logged).
    static std::shared_ptr<TSpriteEntity> InitFromConfig(const TData* data);
    // Also sizes the area to the sprite (0 x 0 for none).
    virtual void SetSprite(const std::shared_ptr<TSprite>& newSprite);
    // RenderAt with the named animation current for this one call.
    virtual void RenderAnimationAt(float x, float y, const std::string& animationName,
                                   const TVec2D* alignment = nullptr);
    // The animations, made on first request.
    virtual std::shared_ptr<TSpriteFrameAnimationCollection> GetFrameAnimations();
    // The sprite at the screen position plus (x, y), in the current
    // animation's frame (nothing for a negative frame); then the children.
    void Render(float x, float y, const TVec2D* alignment = nullptr) override;
    // The animations advance by the entity's delta time, then it moves.
    void Update() override;

    std::shared_ptr<TSprite> sprite;
    std::shared_ptr<TSpriteFrameAnimationCollection> frameAnimations;
};
