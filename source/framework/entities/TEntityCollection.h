#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/entities/TEntityBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Entities by GUID. Enumeration runs in key order.
class TEntityCollection : public TObject {
    ORBIVANE_CLASS(TEntityCollection, TObject)
public:
    // Empties the collection; the count is unknown until asked for.
    virtual void Initialize();
    virtual std::shared_ptr<TEntityBase> GetByGUID(const std::string& guid) const;
    // Counted once, then kept until the next change.
    virtual int32_t GetCount();
    // Stores the entity under its GUID (replacing): 1; 0 for null.
    virtual int32_t Add(const std::shared_ptr<TEntityBase>& entity);
    // 0 when the entity's GUID is empty or not stored, else 1.
    virtual int32_t Remove(const std::shared_ptr<TEntityBase>& entity);
    // The stored entities in key order (a copy: safe while entities are removed).
    std::vector<std::shared_ptr<TEntityBase>> Values() const;

    std::map<std::string, std::shared_ptr<TEntityBase>> entries;
    int32_t entriesCount = -1;
};
