#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TRenderableEntity;

// A named set of entities drawn around a screen: layers with a negative
// zIndex are drawn behind the screen's own drawing, the others in front of
// it. Entities are kept by their upper-cased name, so a later entity of the
// same name replaces an earlier one and drawing follows the names' order.
class TLayer : public TObject {
    ORBIVANE_CLASS(TLayer, TObject)
public:
    // Adds the entity under its name (null is skipped).
    virtual void AddEntity(const std::shared_ptr<TRenderableEntity>& entity);
    // The entity of that name (letter case ignored), or null.
    virtual std::shared_ptr<TRenderableEntity> GetEntity(const std::string& entityName) const;
    // Draws every visible entity moved by (x, y), in the order of their names.
    virtual void Render(float x, float y);
    // Lower zIndex first.
    static bool DrawnBefore(const TLayer& a, const TLayer& b) { return a.zIndex < b.zIndex; }

    std::string name;
    int32_t zIndex = 0;
    std::map<std::string, std::shared_ptr<TRenderableEntity>> entities;
};
