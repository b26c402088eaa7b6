/*
 * Tests TSpriteEntity drawing on a null platform that records draw calls. The sprite cuts a 64 x
 * 16 image into four 16 x 16 frames, so frame n is read from source x 16 * n. Tests cover drawing
 * in the current animation's frame, showing another animation for one call, and building entities
 * with children from config records. draws() keeps only the sub-image rectangle calls.
 */
#include "framework/entities/TSpriteEntity.h"
#include "framework/data/TData.h"
#include "framework/data/TObjectArray.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "support/DrawCalls.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class SpriteEntityTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        pack = TSpritePack::Create(TImage::Create(64, 16, 1, 0), "pack");
        const TRectangle area(0, 0, 64, 16);
        sprite = std::make_shared<TSprite>();
        sprite->Init(pack, "ship", &area, nullptr, 4, nullptr, 0); // four frames of 16 x 16
    }
    std::vector<TDrawCall> draws() const { return CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT); }
    std::shared_ptr<TSpritePack> pack;
    std::shared_ptr<TSprite> sprite;
};

TEST_F(SpriteEntityTest, DrawsItsSpriteInTheCurrentAnimationsFrame) {
    auto entity = std::make_shared<TSpriteEntity>();
    entity->Init(sprite);
    EXPECT_TRUE(entity->HasSize()); // sized to the sprite
    entity->SetPosition(5, 6);
    // Without an animation frame 0 is drawn, at the render position plus the entity's position:
    // 105, 206.
    entity->Render(100, 200);
    auto animations = entity->GetFrameAnimations();
    // This animation shows frame 2 and then a step of -1, which draws nothing.
    animations->Set(TSpriteFrameAnimation::Create("pulse", {{2, 100}, {-1, 100}}, -1, 0, 0), "");
    entity->Render(0, 0);
    animations->GetCurrent()->SetCurrentFrame(1); // frame -1: nothing drawn
    entity->Render(0, 0);
    const auto calls = draws();
    // Three renders give only two draws because the -1 step drew nothing.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].x, 105.0f);
    EXPECT_EQ(calls[0].y, 206.0f);
    EXPECT_EQ(calls[0].sx, 0.0f);
    EXPECT_EQ(calls[1].sx, 32.0f); // frame 2
    entity->SetSprite(nullptr);
    EXPECT_FALSE(entity->HasSize());
}

TEST_F(SpriteEntityTest, RenderAnimationAtShowsAnotherAnimationForOneCall) {
    auto entity = std::make_shared<TSpriteEntity>();
    entity->Init(sprite);
    auto animations = entity->GetFrameAnimations();
    animations->Set(TSpriteFrameAnimation::Create("idle", {{0, 100}}, -1, 0, 0), "");
    animations->Set(TSpriteFrameAnimation::Create("hit", {{3, 100}}, -1, 0, 0), "");
    animations->SetCurrent("idle", false, true);
    // The animation name is matched case-insensitively. Frame 3 is read from source x 48 and drawn
    // at the given position. The current animation and the entity's area stay unchanged.
    entity->RenderAnimationAt(40, 50, "HIT");
    const auto calls = draws();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sx, 48.0f);
    EXPECT_EQ(calls[0].x, 40.0f);
    EXPECT_EQ(animations->getCurrentAnimationName(), "idle");
    EXPECT_EQ(entity->area->GetX(), 0.0f);
}

TEST_F(SpriteEntityTest, ConfigRecordsBuildEntitiesWithChildren) {
    auto child = TData::Create();
    child->AddString("name", "turret");
    child->AddNumber("offsetLeft", 3);
    auto plain = TData::Create();
    plain->AddString("name", "flag");
    auto children = std::make_shared<TObjectArray>();
    children->items = {child, plain};
    TData data;
    data.AddString("name", "base");
    data.AddNumber("x", 7);
    data.Add("sprite", sprite);
    // Each record in childrenData becomes a child. Its offsetLeft sets the child's offset x, and a
    // missing one gives 0.
    data.Add("childrenData", children);
    auto entity = TSpriteEntity::InitFromConfig(&data);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->name, "base");
    EXPECT_EQ(entity->sprite, sprite);
    EXPECT_EQ(entity->area->GetX(), 7.0f);
    ASSERT_EQ(entity->childEntities.size(), 2u);
    EXPECT_EQ(entity->childEntities[0]->name, "turret");
    EXPECT_EQ(entity->childOffsets[0]->x, 3.0f);
    EXPECT_EQ(entity->childOffsets[1]->x, 0.0f); // no offset given
    EXPECT_EQ(entity->childEntities[1]->parent.lock(), entity);
    // A null config gives no entity, and a record without children still builds one.
    EXPECT_FALSE(TSpriteEntity::InitFromConfig(nullptr));
    EXPECT_EQ(TSpriteEntity::InitFromConfig(child.get())->name, "turret");
}

} // namespace
