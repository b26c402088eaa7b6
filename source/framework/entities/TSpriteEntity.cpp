/*
 * Builds, sizes, animates and draws an entity that shows one sprite. InitFromConfig reads a record
 * and builds each child record through the same function. SetSprite keeps the area's width and
 * height matching the sprite. Update advances the animation collection before the base entity
 * moves. Render asks the collection's current animation which image frame to draw, and
 * RenderAnimationAt swaps the collection's current name around one render.
 */
#include "framework/entities/TSpriteEntity.h"

#include "framework/base/TTextCase.h"
#include "framework/entities/DataRecords.h"
#include "framework/log/TLogger.h"
#include "framework/sprites/TSprite.h"

ORBIVANE_DEFINE_CLASS(TSpriteEntity, [](TClassBuilder<TSpriteEntity>& c) {
    c.Field("sprite", &TSpriteEntity::sprite, FIELD_NOSAVE);
    c.Field("frameAnimations", &TSpriteEntity::frameAnimations);
})

TSpriteEntity& TSpriteEntity::Init(const std::shared_ptr<TSprite>& newSprite) {
    SetSprite(newSprite);
    return *this;
}

std::shared_ptr<TSpriteEntity> TSpriteEntity::InitFromConfig(const TData* data) {
    if (!data) {
        return nullptr;
    }
    auto entity = std::make_shared<TSpriteEntity>();
    entity->name = data->GetString("name", "unknownSpriteEntity");
    // Position and size are read as integers and widened to float, so "x": 12 becomes 12.0f; the
    // sprite set just below replaces "w" and "h" with its own size.
    entity->area->Init(static_cast<float>(data->GetInt("x", 0)), static_cast<float>(data->GetInt("y", 0)),
                       static_cast<float>(data->GetInt("w", 0)), static_cast<float>(data->GetInt("h", 0)));
    // The sprite is set after the area, so a record with a sprite ends up sized to it. Without a
    // sprite, the area keeps the configured "w" and "h".
    if (auto configSprite = ObjectAs<TSprite>(data->Get("sprite"))) {
        entity->SetSprite(configSprite);
    }
    if (data->Has("frameAnimations")) {
        entity->frameAnimations = std::make_shared<TSpriteFrameAnimationCollection>();
        entity->frameAnimations->InitFromData(data->GetData("frameAnimations").get());
    }
    // Children are built recursively. One child that fails makes this whole entity fail, and the
    // children already added are dropped with it.
    for (const auto& childData : RecordsIn(data->Get("childrenData"))) {
        auto child = InitFromConfig(childData.get());
        if (!child) {
            TLogger::Log("TSpriteEntity.InitFromConfig()",
                         "Child \"" + childData->GetString("name", "unknownSpriteEntity") + "\" of \"" +
                             entity->name + "\" failed to load.",
                         LOG_ERROR);
            return nullptr;
        }
        // The offset stays null when neither key is present. When only one is given, the other is
        // 0, so "offsetLeft": 5 alone gives (5, 0).
        std::shared_ptr<TVec2D> offset;
        if (childData->Has("offsetLeft") || childData->Has("offsetTop")) {
            offset = std::make_shared<TVec2D>(childData->GetFloat("offsetLeft", 0.0f),
                                              childData->GetFloat("offsetTop", 0.0f));
        }
        entity->AddChild(child, offset, -1);
    }
    return entity;
}

void TSpriteEntity::SetSprite(const std::shared_ptr<TSprite>& newSprite) {
    sprite = newSprite;
    if (sprite) {
        area->SetWH(static_cast<float>(sprite->GetWidth(false)),
                    static_cast<float>(sprite->GetHeight(false)));
    } else {
        area->SetWH(0, 0);
    }
}

void TSpriteEntity::RenderAnimationAt(float x, float y, const std::string& animationName,
                                      const TVec2D* alignment) {
    if (animationName.empty() || !frameAnimations) {
        RenderAt(x, y, alignment);
        return;
    }
    // The name is stored in lower case to match the collection's keys. Only the name is swapped,
    // so the animation is neither reset nor started. The old name is restored after the render, so
    // the override lasts for this call only.
    const std::string previous = frameAnimations->currentAnimationName;
    frameAnimations->currentAnimationName = TTextCase::Lower(animationName);
    RenderAt(x, y, alignment);
    frameAnimations->currentAnimationName = previous;
}

std::shared_ptr<TSpriteFrameAnimationCollection> TSpriteEntity::GetFrameAnimations() {
    if (!frameAnimations) {
        frameAnimations = std::make_shared<TSpriteFrameAnimationCollection>();
    }
    return frameAnimations;
}

void TSpriteEntity::Render(float x, float y, const TVec2D* alignment) {
    if (sprite) {
        // Without a current animation, Draw gets -1. A current animation whose image frame is
        // negative skips the draw altogether.
        int32_t frame = -1;
        bool draw = true;
        if (const auto current = frameAnimations ? frameAnimations->GetCurrent() : nullptr) {
            frame = current->GetCurrentImageFrame();
            draw = frame >= 0;
        }
        if (draw) {
            sprite->Draw(x + GetScreenX(), y + GetScreenY(), frame, alignment, 1.0f);
        }
    }
    // Children render even when this entity has no sprite or skipped its draw.
    RenderChildren(x, y, alignment);
}

void TSpriteEntity::Update() {
    if (frameAnimations) {
        // Animations advance first, so the frame chosen this update is the one the next render
        // shows.
        frameAnimations->Update(GetDeltaTime());
    }
    TEntity::Update();
}
