/*
 * Draws and updates trees of entities: a parent keeps children and offsets in parallel vectors and
 * renders each child at the given origin plus its offset. Screen position and size are computed on
 * each call by walking the weak parent links, adding container placement and cutting sizes at the
 * parent's far edge, unless an option bit opts out.
 */
#include "framework/entities/TRenderableEntity.h"

#include "framework/base/TNumber.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TRenderableEntity, [](TClassBuilder<TRenderableEntity>& c) {
    c.Field("area", &TRenderableEntity::area);
    c.Field("name", &TRenderableEntity::name);
    c.Field("visible", &TRenderableEntity::visible);
    c.Field("parent", &TRenderableEntity::parent);
    c.Field("childEntities", &TRenderableEntity::childEntities);
    c.Field("childOffsets", &TRenderableEntity::childOffsets);
    c.Field("_entityOptions", &TRenderableEntity::_entityOptions);
})

std::string TRenderableEntity::GenerateGUID() const {
    return "renderableentity-" + std::to_string(id);
}

void TRenderableEntity::setEntityOption(int32_t bit, bool on) {
    _entityOptions = on ? (_entityOptions | bit) : (_entityOptions & ~bit);
}

bool TRenderableEntity::HasChild(const TRenderableEntity* child) const {
    return std::any_of(childEntities.begin(), childEntities.end(),
                       [child](const auto& entry) { return entry.get() == child; });
}

void TRenderableEntity::AddChild(const std::shared_ptr<TRenderableEntity>& child,
                                 const std::shared_ptr<TVec2D>& offset, int32_t index) {
    if (!child) {
        return;
    }
    auto childOffset = offset ? offset : std::make_shared<TVec2D>();
    if (index >= 0 && static_cast<size_t>(index) < childEntities.size()) {
        childEntities.insert(childEntities.begin() + index, child);
        childOffsets.insert(childOffsets.begin() + index, childOffset);
    } else {
        childEntities.push_back(child);
        childOffsets.push_back(childOffset);
    }
    // When this entity is not held by a shared pointer the lock yields null and the child is left
    // without a parent.
    child->SetParent(std::static_pointer_cast<TRenderableEntity>(weak_from_this().lock()));
}

void TRenderableEntity::RemoveChild(const TRenderableEntity* child) {
    // Walking backwards keeps the indices not yet visited valid after an erase; a child added
    // twice loses both entries.
    for (size_t i = childEntities.size(); i-- > 0;) {
        if (childEntities[i].get() == child) {
            RemoveChildAtIndex(static_cast<int32_t>(i));
        }
    }
}

int32_t TRenderableEntity::RemoveChildAtIndex(int32_t index) {
    if (childEntities.empty()) {
        return 0;
    }
    // Example: with three children, index -1 removes the one at 2; the empty check above keeps
    // size() - 1 from wrapping.
    const size_t at = index < 0 ? childEntities.size() - 1 : static_cast<size_t>(index);
    if (at >= childEntities.size()) {
        return 0;
    }
    // The parent is cleared first, while the vector still holds the child alive.
    childEntities[at]->SetParent(nullptr);
    childEntities.erase(childEntities.begin() + static_cast<ptrdiff_t>(at));
    // The vectors are public and may differ in length, so the offset is erased only if present.
    if (at < childOffsets.size()) {
        childOffsets.erase(childOffsets.begin() + static_cast<ptrdiff_t>(at));
    }
    return 1;
}

void TRenderableEntity::Render(float x, float y, const TVec2D* alignment) {
    RenderChildren(x, y, alignment);
}

void TRenderableEntity::RenderAt(float x, float y, const TVec2D* alignment) {
    // Render gets (0, 0) as the extra origin, the position being carried by the area; restoring it
    // afterwards limits the move to this call.
    const float oldX = area->GetX(), oldY = area->GetY();
    area->SetXY(x, y);
    Render(0, 0, alignment);
    area->SetXY(oldX, oldY);
}

void TRenderableEntity::Update() {
    UpdateChildren();
}

void TRenderableEntity::RenderChildren(float x, float y, const TVec2D* alignment) {
    // A copy: a child may add or remove children while it is drawn.
    const auto children = childEntities;
    const auto offsets = childOffsets;
    for (size_t i = 0; i < children.size(); ++i) {
        // A child without an offset entry draws at the origin given. Example: origin (10, 20) and
        // offset (5, 0) give (15, 20).
        const TVec2D* offset = i < offsets.size() ? offsets[i].get() : nullptr;
        children[i]->Render(x + (offset ? offset->x : 0.0f), y + (offset ? offset->y : 0.0f), alignment);
    }
}

void TRenderableEntity::UpdateChildren() {
    // A copy again: children removed during the loop still update once, children added wait for
    // the next call.
    const auto children = childEntities;
    for (const auto& child : children) {
        child->Update();
    }
}

bool TRenderableEntity::OverlapsVisually(const TRenderableEntity* other) const {
    if (!other) {
        return false;
    }
    const auto own = GetScreenRect();
    const auto theirs = other->GetScreenRect();
    return own->Intersects(theirs.get());
}

std::shared_ptr<TRectangle> TRenderableEntity::GetScreenRect() const {
    return std::make_shared<TRectangle>(GetScreenX(), GetScreenY(), GetScreenWidth(), GetScreenHeight());
}

float TRenderableEntity::GetScreenX() const {
    const auto p = parent.lock();
    if (!p || hasEntityOption(OPTION_IGNORE_PARENT_SCREENCOORDS)) {
        return area->GetX();
    }
    // Example: parent at screen x 100, GetChildX 0, own x 10: 110. Each ancestor resolves the same
    // way up to the root.
    return p->GetScreenX() + p->GetChildX(this) + area->GetX();
}

float TRenderableEntity::GetScreenY() const {
    const auto p = parent.lock();
    if (!p || hasEntityOption(OPTION_IGNORE_PARENT_SCREENCOORDS)) {
        return area->GetY();
    }
    return p->GetScreenY() + p->GetChildY(this) + area->GetY();
}

float TRenderableEntity::screenExtent(bool horizontal) const {
    const float own = horizontal ? area->GetW() : area->GetH();
    const auto p = parent.lock();
    // Here only a negative size is raised to 0.
    if (!p || hasEntityOption(OPTION_IGNORE_PARENT_SCREENLIMIT)) {
        return std::max(0.0f, own);
    }
    const float parentOwn = horizontal ? p->area->GetW() : p->area->GetH();
    if (parentOwn < 0) {
        return std::max(0.0f, own);
    }
    if (own < 0) {
        return 0.0f;
    }
    const float start = horizontal ? GetScreenX() : GetScreenY();
    // The parent's end uses its own cut width, so limits chain up through every ancestor.
    const float parentEnd =
        horizontal ? p->GetScreenX() + p->GetScreenWidth() : p->GetScreenY() + p->GetScreenHeight();
    // Example: start 10, width 100, parent ending at 60: end is 60 and the width 50; a child
    // starting past the edge gets 0.
    const int64_t end = TNumber::TruncLong(std::min(start + own, parentEnd));
    return static_cast<float>(std::max<int64_t>(0, end - TNumber::TruncLong(start)));
}

float TRenderableEntity::GetScreenWidth() const {
    return screenExtent(true);
}

float TRenderableEntity::GetScreenHeight() const {
    return screenExtent(false);
}

std::shared_ptr<TVec2D> TRenderableEntity::GetScreenPos() const {
    return std::make_shared<TVec2D>(GetScreenX(), GetScreenY());
}
