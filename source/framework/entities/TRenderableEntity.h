#pragma once

#include "framework/entities/TEntityBase.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Options of a renderable entity (bits of `_entityOptions`).
enum : int32_t {
    OPTION_IGNORE_PARENT_SCREENLIMIT = 1,  // width and height are not cut at the parent's edges
    OPTION_IGNORE_PARENT_SCREENCOORDS = 2, // the position is not offset by the parent
};

// An entity with an area that is drawn: children are drawn at offsets from
// their parent, and screen coordinates follow the parent chain. A child's
// screen size is cut at its parent's right and bottom edges. Children are
// owned by their parent; a child only observes its parent, so entities must
// live in shared pointers for the parent link to be kept.
class TRenderableEntity : public TEntityBase {
    ORBIVANE_CLASS(TRenderableEntity, TEntityBase)
public:
    TRenderableEntity() = default;

    std::string GenerateGUID() const override;
    std::string ToString() const override { return name; }

    virtual bool hasEntityOption(int32_t bit) const { return (_entityOptions & bit) != 0; }
    virtual void setEntityOption(int32_t bit, bool on);
    virtual bool HasChild(const TRenderableEntity* child) const;
    // Null child: nothing. A null offset is (0, 0). An index from 0 to
    // count - 1 inserts there, any other index appends; then the child's
    // parent becomes this entity.
    virtual void AddChild(const std::shared_ptr<TRenderableEntity>& child,
                          const std::shared_ptr<TVec2D>& offset = nullptr, int32_t index = -1);
    // Removes every occurrence of the child.
    virtual void RemoveChild(const TRenderableEntity* child);
    // Removes the child at the index (a negative index means the last one)
    // together with its offset and clears its parent: 1. Without children,
    // or for an index at or past the count: 0, nothing removed.
    virtual int32_t RemoveChildAtIndex(int32_t index);
    virtual void Render(float x, float y, const TVec2D* alignment = nullptr);
    // Renders with the area moved to (x, y) for this one call.
    virtual void RenderAt(float x, float y, const TVec2D* alignment = nullptr);
    virtual void Update();
    virtual void RenderChildren(float x, float y, const TVec2D* alignment = nullptr);
    virtual void UpdateChildren();
    // The screen bounding boxes overlap (false for null).
    virtual bool OverlapsVisually(const TRenderableEntity* other) const;
    virtual float GetX() const { return area->GetX(); }
    virtual float GetY() const { return area->GetY(); }
    virtual float GetWidth() const { return area->GetW(); }
    virtual float GetHeight() const { return area->GetH(); }
    virtual std::shared_ptr<TRectangle> GetBoundingBox() const { return area; }
    virtual std::shared_ptr<TRectangle> GetScreenBoundingBox() const { return GetScreenRect(); }
    virtual std::shared_ptr<TRectangle> GetScreenArea() const { return GetScreenRect(); }
    // A new rectangle of the screen position and size.
    virtual std::shared_ptr<TRectangle> GetScreenRect() const;
    // The parent's screen position plus GetChildX of the parent plus the own
    // position; the own position alone without a parent or with option 2.
    virtual float GetScreenX() const;
    virtual float GetScreenY() const;
    // The own size, cut at the parent's right (bottom) edge unless option 1
    // is set; never negative.
    virtual float GetScreenWidth() const;
    virtual float GetScreenHeight() const;
    virtual std::shared_ptr<TVec2D> GetScreenPos() const;
    // Where a container places the child beyond its own offset (0 here).
    virtual float GetChildX(const TRenderableEntity*) const { return 0.0f; }
    virtual float GetChildY(const TRenderableEntity*) const { return 0.0f; }
    virtual void SetParent(const std::shared_ptr<TRenderableEntity>& p) { parent = p; }
    virtual void SetVisible(int32_t v) { visible = v; }
    virtual int32_t IsVisible() const { return visible; }
    virtual void SetSize(float w, float h) { area->SetWH(w, h); }
    virtual void SetPosition(float x, float y) { area->SetXY(x, y); }
    virtual bool HasSize() const { return area->GetW() > 0 && area->GetH() > 0; }

    std::shared_ptr<TRectangle> area = std::make_shared<TRectangle>();
    std::string name = "TRenderableEntity";
    int32_t visible = 1;
    std::weak_ptr<TRenderableEntity> parent;
    std::vector<std::shared_ptr<TRenderableEntity>> childEntities;
    std::vector<std::shared_ptr<TVec2D>> childOffsets; // one per child, same order
    int32_t _entityOptions = 0;

private:
    // The screen extent along one axis (x when horizontal), cut at the parent.
    float screenExtent(bool horizontal) const;
};
