/*
 * Tests TEntity's speed factor and its velocity-driven update at a fixed step, and
 * TEntityCollection's GUID-keyed storage. The fixture sets the shared delta timer to 30 updates
 * per second and afterwards restores it and the static global speed factors. Without that, these
 * shared values would carry over into other tests.
 */
#include "framework/entities/TEntity.h"
#include "framework/entities/TEntityCollection.h"
#include "framework/time/TDeltaTimer.h"

#include <gtest/gtest.h>

namespace {

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRate = TDeltaTimer::GetInstance()._updateRate;
        // A rate of 30 makes the fixed step 1/30 s, which the update test's numbers depend on.
        TDeltaTimer::GetInstance().SetUpdateRate(30);
    }
    void TearDown() override {
        TDeltaTimer::GetInstance()._updateRate = savedRate;
        TEntity::globalWorldSpeedFactor = 1.0f;
        TEntity::globalWorldSpeedFactorMod = 1.0f;
    }
    float savedRate = 0;
};

TEST_F(EntityTest, SpeedFactorsCombineWithTheGlobalModifier) {
    TEntity entity;
    // A negative own factor means none, so the global factor times the modifier applies: 3 * 0.5 =
    // 1.5. An own factor of 0 is used as it is.
    const struct {
        float own, global, mod, expected;
    } cases[] = {
        {2.0f, 1.0f, 0.5f, 1.0f},  // own factor times the modifier
        {0.0f, 3.0f, 0.5f, 0.0f},  // 0 is an own factor too
        {-1.0f, 3.0f, 0.5f, 1.5f}, // none: the global one
    };
    for (const auto& c : cases) {
        entity.worldSpeedFactor = c.own;
        TEntity::globalWorldSpeedFactor = c.global;
        TEntity::globalWorldSpeedFactorMod = c.mod;
        EXPECT_FLOAT_EQ(entity.GetWorldSpeedFactor(), c.expected) << c.own;
    }
}

TEST_F(EntityTest, UpdateMovesByVelocityOverTheFixedStep) {
    auto entity = std::make_shared<TEntity>();
    auto child = std::make_shared<TEntity>();
    entity->AddChild(child);
    entity->area->SetXY(10, 20);
    entity->SetVelocity(30, -60);
    child->SetVelocity(3, 0);
    entity->worldSpeedFactor = 2.0f;
    // x becomes 10 + 30 * (1/30) * 2 = 12 and y becomes 20 - 60 * (1/30) * 2 = 16. The child, at
    // factor 1, moves 3 * (1/30) = 0.1 from 0. The speed is the velocity's magnitude, unscaled by
    // the factor.
    entity->Update();
    EXPECT_FLOAT_EQ(entity->area->GetX(), 12.0f); // 30 units/s for 1/30 s, twice as fast
    EXPECT_FLOAT_EQ(entity->area->GetY(), 16.0f);
    EXPECT_FLOAT_EQ(entity->oldPosition->x, 10.0f);
    EXPECT_FLOAT_EQ(child->area->GetX(), 0.1f);
    EXPECT_FLOAT_EQ(entity->GetSpeed(), std::hypot(30.0f, 60.0f));
}

TEST_F(EntityTest, CollectionKeepsEntitiesByGuidAndRecountsAfterChanges) {
    TEntityCollection collection;
    auto a = std::make_shared<TEntity>(), b = std::make_shared<TEntity>();
    a->SetGUID("b-second");
    b->SetGUID("a-first");
    collection.Add(a);
    collection.Add(b);
    // Adding an entity whose GUID is already stored keeps the count at 2.
    collection.Add(b); // replaces itself
    EXPECT_EQ(collection.GetCount(), 2);
    // Values come back ordered by GUID ("a-first" before "b-second"), not in insertion order.
    EXPECT_EQ(collection.Values(), (std::vector<std::shared_ptr<TEntityBase>>{b, a}));
    EXPECT_EQ(collection.GetByGUID("b-second"), a);
    // Removing returns 1 the first time and 0 once the entity is gone.
    EXPECT_EQ(collection.Remove(a), 1);
    EXPECT_EQ(collection.Remove(a), 0);
    auto unnamed = std::make_shared<TEntity>();
    // An entity with an empty GUID is not found.
    unnamed->GUID.clear();
    EXPECT_EQ(collection.Remove(unnamed), 0);
    EXPECT_EQ(collection.GetCount(), 1);
    // Initialize empties the collection.
    collection.Initialize();
    EXPECT_EQ(collection.GetCount(), 0);
}

} // namespace
