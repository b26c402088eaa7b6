/*
 * Keeps a layer's entities in a map keyed by each entity's upper-cased name and draws them in key
 * order, at an offset the caller passes in.
 */
#include "framework/screens/TLayer.h"

#include "framework/base/TTextCase.h"
#include "framework/entities/TRenderableEntity.h"

#include <vector>

ORBIVANE_DEFINE_CLASS(TLayer, [](TClassBuilder<TLayer>& c) {
    c.Field("name", &TLayer::name);
    c.Field("zIndex", &TLayer::zIndex);
})

void TLayer::AddEntity(const std::shared_ptr<TRenderableEntity>& entity) {
    if (entity) {
        // Because the key is upper-cased, "Hero" and "HERO" are the same entry, and the later one
        // replaces the earlier.
        entities[TTextCase::Upper(entity->name)] = entity;
    }
}

std::shared_ptr<TRenderableEntity> TLayer::GetEntity(const std::string& entityName) const {
    const auto found = entities.find(TTextCase::Upper(entityName));
    return found == entities.end() ? nullptr : found->second;
}

void TLayer::Render(float x, float y) {
    // A copy: drawing an entity may add or remove entities of this layer.
    std::vector<std::shared_ptr<TRenderableEntity>> drawn;
    drawn.reserve(entities.size());
    for (const auto& [key, entity] : entities) {
        drawn.push_back(entity);
    }
    for (const auto& entity : drawn) {
        // visible is read at draw time, so an entity hidden by an earlier entity's Render in this
        // same pass is skipped.
        if (entity->visible) {
            entity->Render(x, y);
        }
    }
}
