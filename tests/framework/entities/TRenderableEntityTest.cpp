/*
 * Tests the parent-child tree of TRenderableEntity. Children and their offset vectors sit in two
 * parallel lists, childEntities and childOffsets, that must stay in step on insertion and removal.
 * The tests also cover GUID generation, screen coordinates and sizes taken from and clipped by
 * ancestors, option flags, and where children are rendered. entityAt builds an entity with a given
 * area, and RecordingEntity logs each position it is rendered at.
 */
#include "framework/entities/TEntity.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TRenderableEntity> entityAt(float x, float y, float w, float h) {
    auto entity = std::make_shared<TRenderableEntity>();
    entity->area->Init(x, y, w, h);
    return entity;
}

// Records the positions it is rendered at.
class RecordingEntity : public TRenderableEntity {
public:
    // The position is recorded before delegating, so the base rendering still runs.
    void Render(float x, float y, const TVec2D* alignment) override {
        rendered.emplace_back(x, y);
        TRenderableEntity::Render(x, y, alignment);
    }
    std::vector<std::pair<float, float>> rendered;
};

TEST(RenderableEntity, GuidsTakeTheClassPrefixOnlyWhenGeneratedLater) {
    auto entity = std::make_shared<TEntity>();
    auto next = std::make_shared<TRenderableEntity>();
    // Ids are consecutive across entity classes.
    EXPECT_EQ(next->id, entity->id + 1);
    // The first GUID carries the "entitybase-" prefix. SetGUID("") makes a new one with the prefix
    // of the object's class.
    EXPECT_EQ(entity->GetGUID(), "entitybase-" + std::to_string(entity->id));
    entity->SetGUID("");
    EXPECT_EQ(entity->GetGUID(), "entity-" + std::to_string(entity->id));
    next->SetGUID("");
    EXPECT_EQ(next->GetGUID(), "renderableentity-" + std::to_string(next->id));
    next->SetGUID("mine");
    EXPECT_EQ(next->GetGUID(), "mine");
    EXPECT_EQ(entity->ToString(), "TEntity");
}

TEST(RenderableEntity, ChildrenKeepTheirOffsetsWhereverTheyAreInserted) {
    auto parent = entityAt(0, 0, 100, 100);
    auto a = entityAt(0, 0, 1, 1), b = entityAt(0, 0, 1, 1), c = entityAt(0, 0, 1, 1),
         d = entityAt(0, 0, 1, 1);
    parent->AddChild(a, std::make_shared<TVec2D>(1, 1));
    parent->AddChild(b, std::make_shared<TVec2D>(2, 2));
    // An index past the end appends. A null offset is stored as (0, 0), and a null child is
    // ignored, leaving 4 children.
    parent->AddChild(c, std::make_shared<TVec2D>(3, 3), 5); // past the end: appended
    parent->AddChild(d, nullptr, 0);                        // inserted first, at (0, 0)
    parent->AddChild(nullptr);
    ASSERT_EQ(parent->childEntities.size(), 4u);
    const std::vector<TRenderableEntity*> order{d.get(), a.get(), b.get(), c.get()};
    const std::vector<float> offsets{0, 1, 2, 3};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(parent->childEntities[i].get(), order[i]) << i;
        EXPECT_EQ(parent->childOffsets[i]->x, offsets[i]) << i;
    }
    EXPECT_EQ(d->parent.lock(), parent);
}

TEST(RenderableEntity, RemovingChildrenByIndexStaysWithinTheChildren) {
    auto parent = entityAt(0, 0, 10, 10);
    auto a = entityAt(0, 0, 1, 1), b = entityAt(0, 0, 1, 1);
    // With no children, removal by index returns 0.
    EXPECT_EQ(parent->RemoveChildAtIndex(0), 0); // no children
    parent->AddChild(a, std::make_shared<TVec2D>(1, 0));
    parent->AddChild(b, std::make_shared<TVec2D>(2, 0));
    // The same entity may be added twice, with separate offsets.
    parent->AddChild(a, std::make_shared<TVec2D>(3, 0));
    EXPECT_EQ(parent->RemoveChildAtIndex(3), 0); // at the count: nothing removed
    EXPECT_EQ(parent->RemoveChildAtIndex(99), 0);
    EXPECT_EQ(parent->childEntities.size(), 3u);
    // Index -1 removes the last child (a at offset 3), so offset 2 is now last.
    EXPECT_EQ(parent->RemoveChildAtIndex(-1), 1); // the last one
    EXPECT_EQ(parent->childOffsets.back()->x, 2.0f);
    parent->AddChild(a);
    // RemoveChild drops every occurrence together with its offset and clears the child's parent
    // link.
    parent->RemoveChild(a.get()); // every occurrence
    ASSERT_EQ(parent->childEntities.size(), 1u);
    EXPECT_EQ(parent->childEntities[0], b);
    EXPECT_EQ(parent->childOffsets.size(), 1u);
    EXPECT_FALSE(a->parent.lock());
    EXPECT_TRUE(parent->HasChild(b.get()));
    EXPECT_FALSE(parent->HasChild(a.get()));
}

TEST(RenderableEntity, ScreenAreaFollowsAndIsCutByTheParent) {
    auto grand = entityAt(5, 7, 200, 200);
    auto parent = entityAt(10, 10, 40, 40);
    auto child = entityAt(20, 30, 30, 30);
    grand->AddChild(parent);
    parent->AddChild(child);
    // Screen x is 5 + 10 + 20 = 35 and y is 7 + 10 + 30 = 47. The parent covers 15 to 55 across
    // and 17 to 57 down, so the 30 x 30 child is cut to 20 wide and 10 high.
    EXPECT_EQ(child->GetScreenX(), 35.0f);
    EXPECT_EQ(child->GetScreenY(), 47.0f);
    EXPECT_EQ(child->GetScreenWidth(), 20.0f); // cut at the parent's right edge
    EXPECT_EQ(child->GetScreenHeight(), 10.0f);
    // With the limit ignored the full width of 30 is back. With parent coordinates ignored x is
    // the child's own 20.
    child->setEntityOption(OPTION_IGNORE_PARENT_SCREENLIMIT, true);
    EXPECT_EQ(child->GetScreenWidth(), 30.0f);
    child->setEntityOption(OPTION_IGNORE_PARENT_SCREENCOORDS, true);
    EXPECT_EQ(child->GetScreenX(), 20.0f);
    EXPECT_TRUE(child->hasEntityOption(OPTION_IGNORE_PARENT_SCREENLIMIT));
    child->setEntityOption(OPTION_IGNORE_PARENT_SCREENLIMIT, false);
    // Options are bit flags; clearing one leaves the other set.
    EXPECT_EQ(child->_entityOptions, OPTION_IGNORE_PARENT_SCREENCOORDS);
    // A child outside its parent has no screen size; a negative size none either.
    auto outside = entityAt(60, 0, 10, 10);
    parent->AddChild(outside);
    // At x 60 the child lies beyond the parent's width of 40, so its screen width is 0. A negative
    // width also gives 0.
    EXPECT_EQ(outside->GetScreenWidth(), 0.0f);
    outside->area->SetX(0);
    outside->area->SetW(-4);
    EXPECT_EQ(outside->GetScreenWidth(), 0.0f);
    EXPECT_TRUE(parent->OverlapsVisually(grand.get()));
    EXPECT_FALSE(parent->OverlapsVisually(nullptr));
}

TEST(RenderableEntity, ChildrenRenderAtTheirOffsetsAndRenderAtRestoresThePosition) {
    auto parent = entityAt(3, 4, 10, 10);
    auto child = std::make_shared<RecordingEntity>();
    parent->AddChild(child, std::make_shared<TVec2D>(5, 6));
    // The expected positions show Render adds the offset to its arguments (105, 206). During
    // RenderAt the child is drawn at its bare offset (5, 6), and the parent's area is back at (3,
    // 4) afterwards.
    parent->Render(100, 200);
    parent->RenderAt(50, 60);
    EXPECT_EQ(child->rendered, (std::vector<std::pair<float, float>>{{105, 206}, {5, 6}}));
    EXPECT_EQ(parent->area->GetX(), 3.0f);
    EXPECT_EQ(parent->area->GetY(), 4.0f);
}

} // namespace
