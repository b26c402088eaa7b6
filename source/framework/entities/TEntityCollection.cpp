/*
 * Keeps entities in a map keyed by GUID with a cached count: every change sets it to -1 and
 * GetCount counts again. Add reads the GUID through GetGUID, which fills an empty one, while
 * Remove reads the stored field.
 */
#include "framework/entities/TEntityCollection.h"

#include "framework/base/TNumber.h"

ORBIVANE_DEFINE_CLASS(TEntityCollection, [](TClassBuilder<TEntityCollection>& c) {
    c.Field("entries", &TEntityCollection::entries);
})

void TEntityCollection::Initialize() {
    entries.clear();
    entriesCount = -1;
}

std::shared_ptr<TEntityBase> TEntityCollection::GetByGUID(const std::string& guid) const {
    const auto it = entries.find(guid);
    return it == entries.end() ? nullptr : it->second;
}

int32_t TEntityCollection::GetCount() {
    if (entriesCount < 0) {
        entriesCount = TNumber::ClampInt(static_cast<int64_t>(entries.size()));
    }
    return entriesCount;
}

int32_t TEntityCollection::Add(const std::shared_ptr<TEntityBase>& entity) {
    if (!entity) {
        return 0;
    }
    // A second entity with the same GUID replaces the first, so the count does not grow.
    entries[entity->GetGUID()] = entity;
    entriesCount = -1;
    return 1;
}

int32_t TEntityCollection::Remove(const std::shared_ptr<TEntityBase>& entity) {
    // An entity whose GUID changed after Add is not found under its new one.
    if (!entity || entity->GUID.empty() || entries.erase(entity->GUID) == 0) {
        return 0;
    }
    entriesCount = -1;
    return 1;
}

std::vector<std::shared_ptr<TEntityBase>> TEntityCollection::Values() const {
    std::vector<std::shared_ptr<TEntityBase>> values;
    values.reserve(entries.size());
    for (const auto& [guid, entity] : entries) {
        values.push_back(entity);
    }
    return values;
}
