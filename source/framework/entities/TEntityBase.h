#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <string>

// Every scene object with an identity: a number from one counter shared by
// all entities, and a text GUID under which collections and savegames keep
// it. A new entity's GUID is "entitybase-" + id; subclasses name their own
// prefix for GUIDs generated later.
class TEntityBase : public TObject {
    ORBIVANE_CLASS(TEntityBase, TObject)
public:
    TEntityBase();

    virtual int32_t GetID() const { return id; }
    // The stored GUID; an empty one is generated and stored first.
    virtual std::string GetGUID();
    // Stores the text; the empty text stores GenerateGUID().
    virtual void SetGUID(const std::string& text);
    // "entitybase-" + id (subclasses: their own prefix).
    virtual std::string GenerateGUID() const;
    // A hook for entities that leave their container; here it only answers 1.
    virtual int32_t Remove() { return 1; }

    int32_t id = 0;
    std::string GUID;

    // The last number handed out (savegames store it). After the largest
    // Int the count starts again at 1 rather than overflowing.
    static inline int32_t LastID = 0;
};
