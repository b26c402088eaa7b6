#pragma once

#include "framework/entities/TEntity.h"
#include "framework/geometry/TVec2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TToastMessage;

// One corner of toasts: its messages are stacked from its top edge
// downwards or from its bottom edge upwards, placed left, right or in
// between by `alignment` x, and clipped to its area when drawn.
class TToastMessageSpawnPoint : public TEntity {
    ORBIVANE_CLASS(TToastMessageSpawnPoint, TEntity)
public:
    static constexpr int32_t GROW_DOWN = 0;
    static constexpr int32_t GROW_UP = 1;

    TToastMessageSpawnPoint() { name = "TToastMessageSpawnPoint"; }

    // Appends the message (AddMessageFirst: puts it first) and becomes its
    // parent; with checkContained a message already here is not added
    // again (0). Otherwise 1.
    virtual int32_t AddMessage(const std::shared_ptr<TToastMessage>& message, int32_t checkContained = 1);
    virtual int32_t AddMessageFirst(const std::shared_ptr<TToastMessage>& message,
                                    int32_t checkContained = 1);
    virtual void RemoveAllMessages();
    // 1 when the message was here.
    virtual int32_t RemoveMessage(const TToastMessage* message);
    virtual int32_t ContainsMessage(const TToastMessage* message) const;
    // The first message with that GUID, or null.
    virtual std::shared_ptr<TToastMessage> GetMessageByGUID(const std::string& guid) const;
    // The area in translucent red (a layout aid, with `showBackground`).
    virtual void RenderBackground(float x, float y);

    // Where the stacking puts a message within the area.
    float GetChildX(const TRenderableEntity* child) const override;
    float GetChildY(const TRenderableEntity* child) const override;
    // The messages clipped to the area, then the children.
    void Render(float x, float y, const TVec2D* alignment = nullptr) override;
    // Every message of a copy of the list (a message may leave meanwhile), then the children.
    void Update() override;

    // The stacking is computed again before it is next used.
    void InvalidateLayout() { _layoutValid = false; }

    std::shared_ptr<TVec2D> alignment = std::make_shared<TVec2D>();
    std::vector<std::shared_ptr<TToastMessage>> messages;
    std::shared_ptr<TVec2D> spacerSize = std::make_shared<TVec2D>(0.0f, 5.0f);
    int32_t showBackground = 0;

private:
    // The offsets of all messages in one pass over the list.
    void layout() const;
    int32_t insert(const std::shared_ptr<TToastMessage>& message, int32_t checkContained, bool first);

    mutable bool _layoutValid = false;
};
